#pragma once

#include <string>

namespace lunvexa {

// Where an exam in progress is kept so that a later run can resume it: its paper once, as the exam
// begins, then each change as a small record of its own. Each call queues its write and returns
// at once.
class ExamStore
{
public:
    virtual ~ExamStore() = default;

    virtual void savePaper(std::string paper) = 0;
    virtual void saveChange(std::string change) = 0;
    // The exam is handed in or discarded: nothing is left to resume.
    virtual void remove() = 0;
};

} // namespace lunvexa
