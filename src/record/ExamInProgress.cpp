#include "ExamInProgress.h"

#include "ExamLock.h"
#include "LearningRecord.h"
#include "RecordExams.h"

#include <QRandomGenerator>

namespace lunvexa {

ExamInProgress::ExamInProgress(LearningRecord& record, std::int64_t id, std::shared_ptr<const ExamLock> lock)
    : m_record(&record)
    , m_id(id)
    , m_lock(std::move(lock))
{
}

ExamInProgress ExamInProgress::begin(LearningRecord& record)
{
    // Chosen at random from 2^62 ids, so two copies never choose the same; the id 1 is left to
    // the exam a record of the first version kept.
    const auto id = static_cast<std::int64_t>(QRandomGenerator::system()->generate64() >> 2) + 2;
    return {record, id, ExamLock::take(record.folder(), id)};
}

std::optional<LeftExam> ExamInProgress::takeLeft(LearningRecord& record)
{
    for (const std::int64_t id : record.read(RecordExams::inProgress)) {
        std::shared_ptr<const ExamLock> lock = ExamLock::take(record.folder(), id);
        if (!lock)
            continue;
        // Read again under the lock: a copy lets go of its exam only once the exam is removed.
        if (std::optional<SavedExam> saved = record.read(RecordExams::savedInProgress, id))
            return LeftExam {{record, id, std::move(lock)}, std::move(*saved)};
    }
    return std::nullopt;
}

void ExamInProgress::savePaper(std::string paper) const
{
    m_record->write(RecordExams::savePaper, m_id, std::move(paper));
}

void ExamInProgress::saveChange(std::string change) const
{
    m_record->write(RecordExams::addChange, m_id, std::move(change));
}

void ExamInProgress::remove()
{
    // The lock goes with the write, which lets go of it once it is carried out.
    RecordWork removal = [id = m_id, held = std::move(m_lock)](
                             RecordDatabase& database) { RecordExams::removeInProgress(database, id); };
    m_record->write(std::move(removal));
}

} // namespace lunvexa
