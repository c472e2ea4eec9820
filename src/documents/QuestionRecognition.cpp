/*
 * Turns a document's text into recognised questions. A text whose every non-blank line has the
 * bank's three-column form is read line by line through bankLineQuestion; any other text goes
 * through one QuestionScan. Only drafts that pass isQuestion are finished into rows.
 * markHeldQuestions then flags rows already held or repeated, and problemText joins a question's
 * problems for display.
 */
#include "QuestionRecognition.h"

#include "QuestionScan.h"

#include <algorithm>
#include <unordered_set>

namespace lunvexa {

std::vector<RecognisedQuestion> recogniseQuestions(QStringView text)
{
    std::vector<DraftQuestion> drafts;
    if (isBankLayout(text)) {
        for (qsizetype pos = 0; pos < text.size();) {
            const qsizetype end = lineEndFrom(text, pos);
            if (auto question = bankLineQuestion(text.sliced(pos, end - pos)))
                drafts.push_back(std::move(*question));
            pos = nextLineStart(text, end);
        }
    } else {
        QuestionScan scan;
        scan.read(text);
        drafts = scan.takeDrafts();
    }
    std::vector<RecognisedQuestion> questions;
    questions.reserve(drafts.size());
    for (DraftQuestion& draft : drafts) {
        if (isQuestion(draft))
            questions.push_back(finishQuestion(draft));
        draft = {}; // its memory, freed, takes the next questions' texts
    }
    return questions;
}

void markHeldQuestions(
    std::vector<RecognisedQuestion>& questions, const std::function<bool(std::string_view question)>& isHeld)
{
    const std::string held(RecognitionProblem::alreadyHeld);
    std::unordered_set<std::string_view> added;
    for (RecognisedQuestion& question : questions) {
        const std::string_view text = question.row.question;
        std::vector<std::string>& problems = question.problems;
        const bool marked = std::find(problems.begin(), problems.end(), held) != problems.end();
        // Only a question without problems enters the set, so only its repeats count as held. The
        // views point into the questions' own strings, which this loop never changes.
        if (!marked && (added.contains(text) || isHeld(text)))
            problems.push_back(held);
        else if (problems.empty())
            added.insert(text);
    }
}

std::string problemText(const RecognisedQuestion& question)
{
    std::string text;
    for (const std::string& problem : question.problems)
        text += (text.empty() ? "" : "; ") + problem;
    return text;
}

} // namespace lunvexa
