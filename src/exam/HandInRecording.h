#pragma once

#include "record/RecordEntries.h"

#include <vector>

namespace lunvexa {

// Keeps what a hand-in leaves, as practice keeps its answers and in order with them: each answer
// (a wrong one's row joins the wrong-answer list), then the result. Queues the work and returns
// at once.
class HandInRecording
{
public:
    virtual ~HandInRecording() = default;

    virtual void recordHandIn(std::vector<AnswerEntry> answers, ExamResult result) = 0;
};

} // namespace lunvexa
