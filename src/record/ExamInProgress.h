#pragma once

#include "RecordEntries.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace lunvexa {

class ExamLock;
class LearningRecord;
struct LeftExam;

// A mock exam in progress as this copy of the program keeps it in the record: a row of its own
// with its paper and its changes since, and an ExamLock that keeps the other copies in the folder
// from offering it while this copy sits it or offers it. A hand-in or a discard removes this
// exam's rows only; when the program ends (or crashes) before, they stay, to be offered at a
// later start.
class ExamInProgress final
{
public:
    // A new exam's place in the record, held from the start. Where the lock file cannot be used
    // the exam goes on unheld.
    static ExamInProgress begin(LearningRecord& record);
    // Of the exams left in progress that no running copy holds, the one saved last, with its
    // paper and changes, held from now on; none when there is none. Reads the record, so it must
    // not be called on the window's thread.
    static std::optional<LeftExam> takeLeft(LearningRecord& record);

    // Queues the paper (opaque bytes of the exam code) as the exam's state as it begins; the
    // changes kept before go.
    void savePaper(std::string paper) const;
    // Queues a change (opaque bytes of the exam code) after those kept before.
    void saveChange(std::string change) const;
    // Queues the removal of the exam from the record. The hold ends once the removal is written,
    // so that no other copy offers the exam in between.
    void remove();

private:
    ExamInProgress(LearningRecord& record, std::int64_t id, std::shared_ptr<const ExamLock> lock);

    LearningRecord* m_record;
    std::int64_t m_id;
    std::shared_ptr<const ExamLock> m_lock; // none once removed, or where it could not be taken
};

struct LeftExam
{
    ExamInProgress exam;
    SavedExam saved;
};

} // namespace lunvexa
