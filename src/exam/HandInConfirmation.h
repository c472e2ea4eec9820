#pragma once

#include <string>

namespace lunvexa {

// Asks the candidate whether to hand in. The question stays open while the exam goes on, its
// clock included; the answer comes back through ExamSession::answerHandIn.
class HandInConfirmation
{
public:
    virtual ~HandInConfirmation() = default;

    // The question (GBK): how many questions are still unanswered.
    virtual void ask(const std::string& question) = 0;
    // The exam was handed in without the answer (the time is up): the question goes.
    virtual void withdraw() = 0;
};

} // namespace lunvexa
