#pragma once

#include "ExamStore.h"

#include "record/ExamInProgress.h"

namespace lunvexa {

// The exam in progress kept in the learning record, in the place the held exam has there.
class RecordedExamStore final : public ExamStore
{
public:
    explicit RecordedExamStore(ExamInProgress held);

    void savePaper(std::string paper) override;
    void saveChange(std::string change) override;
    void remove() override;

private:
    ExamInProgress m_held;
};

} // namespace lunvexa
