/*
 * Forwards each ExamStore call unchanged to the ExamInProgress it owns.
 */
#include "RecordedExamStore.h"

#include <utility>

namespace lunvexa {

RecordedExamStore::RecordedExamStore(ExamInProgress held)
    : m_held(std::move(held))
{
}

void RecordedExamStore::savePaper(std::string paper)
{
    m_held.savePaper(std::move(paper));
}

void RecordedExamStore::saveChange(std::string change)
{
    m_held.saveChange(std::move(change));
}

void RecordedExamStore::remove()
{
    m_held.remove();
}

} // namespace lunvexa
