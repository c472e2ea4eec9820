#pragma once

#include "bank/QuestionRow.h"

#include <string>

namespace lunvexa {

// Told of every answer the submit button judges, on the thread that judged it, once the
// judgement is on screen; it keeps the answer, a wrong one's row in the wrong-answer list.
// Pressing "提交" with nothing ticked judges nothing and tells nothing.
class AnswerObserver
{
public:
    virtual ~AnswerObserver() = default;

    // The question's four texts, the ticked option texts joined by "|", and whether they were right.
    virtual void answerJudged(const QuestionRow& question, const std::string& ticked, bool correct) = 0;
};

} // namespace lunvexa
