/*
 * Runs one exam over an ExamProgress. Factories build the progress from a paper, random rows, a
 * prepared exam or a snapshot, and the private constructor notes the clock's reading as m_since.
 * Reads address questions through questionAt and boxes through hasOption, so an index or box out
 * of range reads as empty. The time left is the stored time left minus the clock time since
 * m_since. handIn freezes that time into the progress, judges every question once and keeps the
 * outcome. From then on answering is refused and every cell shows right or wrong.
 */
#include "MockExam.h"

#include "ExamScore.h"

#include "practice/AnswerJudging.h"
#include "practice/Draw.h"
#include "practice/Judge.h"
#include "practice/OptionOrder.h"
#include "practice/QuestionType.h"

#include <algorithm>
#include <utility>

namespace lunvexa {

namespace {

std::uint8_t boxBit(int box)
{
    // Box b is bit b - 1: box 1 is 0x01 and box 5 is 0x10.
    return static_cast<std::uint8_t>(1U << (box - 1));
}

bool hasOption(const ExamQuestion& question, int box)
{
    // A box exists only if the shown options reach it: with three options, boxes 1 to 3 exist and
    // boxes 4 and 5 do not.
    return box >= 1 && box <= static_cast<int>(question.shownOptions().size());
}

std::vector<std::string_view> tickedTexts(const ExamQuestion& question)
{
    // Collects the texts of the ticked boxes, box 1 first, as the boxes show them; handIn judges
    // these against the stored answer.
    const std::vector<std::string_view> shown = question.shownOptions();
    std::vector<std::string_view> ticked;
    for (int box = 1; box <= static_cast<int>(shown.size()); ++box) {
        if ((question.ticks & boxBit(box)) != 0)
            ticked.push_back(shown[static_cast<size_t>(box - 1)]);
    }
    return ticked;
}

// The ticked texts in the order the question stores its options, whatever order the boxes show.
std::string chosenOf(const ExamQuestion& question)
{
    const std::vector<std::string_view> options = optionPieces(question.row.options);
    const OptionOrder order
        = question.order.empty() ? storedOptionOrder(static_cast<int>(options.size())) : question.order;
    std::vector<int> tickedIndexes;
    for (int box = 1; box <= static_cast<int>(order.size()); ++box) {
        if ((question.ticks & boxBit(box)) != 0)
            tickedIndexes.push_back(order[static_cast<size_t>(box - 1)]);
    }
    // Sorting restores stored order: 2 and 0 become 0 then 2. The joined answer is therefore the
    // same however the boxes were arranged.
    std::sort(tickedIndexes.begin(), tickedIndexes.end());
    std::vector<std::string> ticked;
    for (const int index : tickedIndexes)
        ticked.emplace_back(options[static_cast<size_t>(index)]);
    return joinedAnswer(ticked);
}

} // namespace

std::optional<MockExam> MockExam::start(
    std::vector<QuestionRow> questions, const ExamSettings& settings, std::string category, ExamClock clock)
{
    // Random rows first become a paper, so both start overloads share one path.
    return start(randomPaper(std::move(questions)), settings, std::move(category), std::move(clock));
}

std::optional<MockExam> MockExam::start(
    ExamPaper paper, const ExamSettings& settings, std::string category, ExamClock clock)
{
    std::optional<ExamProgress> progress = ExamProgress::begun(std::move(paper), settings, std::move(category));
    // begun refuses an empty or inconsistent paper, so an exam started here has at least one
    // question, which goTo's clamp and setTicked's indexing need.
    if (!progress)
        return std::nullopt;
    return MockExam(std::move(*progress), std::move(clock));
}

MockExam MockExam::sit(PreparedExam exam, ExamClock clock)
{
    // No check is made here: the prepared exam's progress is sat as it stands, time left included.
    return MockExam(std::move(exam.m_progress), std::move(clock));
}

std::optional<MockExam> MockExam::restore(std::string_view snapshot, ExamClock clock)
{
    std::optional<ExamProgress> progress = ExamProgress::fromBytes(snapshot);
    if (!progress)
        return std::nullopt;
    return MockExam(std::move(*progress), std::move(clock));
}

MockExam::MockExam(ExamProgress progress, ExamClock clock)
    : m_progress(std::move(progress))
    , m_clock(clock ? std::move(clock) : monotonicMilliseconds)
    , m_since(m_clock())
{
}

std::string MockExam::snapshot() const
{
    if (isHandedIn())
        return {};
    // Works on a copy, so the stored time left stays the value at m_since while the bytes carry
    // the time left now.
    ExamProgress now = m_progress;
    now.timeLeftMs = timeLeftMs();
    return now.toBytes();
}

int MockExam::questionCount() const
{
    return static_cast<int>(m_progress.questions.size());
}

QuestionRow MockExam::question(int index) const
{
    const ExamQuestion* question = questionAt(index);
    // An index without a question gives an empty row.
    return question ? question->row : QuestionRow();
}

std::vector<std::string> MockExam::options(int index) const
{
    const ExamQuestion* question = questionAt(index);
    if (!question)
        return {};
    const std::vector<std::string_view> shown = question->shownOptions();
    return {shown.begin(), shown.end()};
}

bool MockExam::isTicked(int index, int box) const
{
    const ExamQuestion* question = questionAt(index);
    return question && hasOption(*question, box) && (question->ticks & boxBit(box)) != 0;
}

std::uint8_t MockExam::ticks(int index) const
{
    const ExamQuestion* question = questionAt(index);
    return question ? question->ticks : 0;
}

QuestionType MockExam::questionType(int index) const
{
    const ExamQuestion* question = questionAt(index);
    // An index without a question reads as a single-choice question.
    return question ? questionTypeOf(question->row) : QuestionType::single;
}

bool MockExam::isCorrectOption(int index, int box) const
{
    const ExamQuestion* question = questionAt(index);
    if (!question || !hasOption(*question, box))
        return false;
    // Checks the text the box shows, not its stored position, so the verdict is unaffected by how
    // the options are arranged.
    return isAnswerPiece(question->shownOptions()[static_cast<size_t>(box - 1)], question->row.answer);
}

std::string MockExam::chosenAnswer(int index) const
{
    const ExamQuestion* question = questionAt(index);
    return question ? chosenOf(*question) : std::string();
}

bool MockExam::isAnswered(int index) const
{
    const ExamQuestion* question = questionAt(index);
    return question && question->ticks != 0;
}

bool MockExam::isFlagged(int index) const
{
    const ExamQuestion* question = questionAt(index);
    return question && question->flagged;
}

MockExam::Cell MockExam::cell(int index) const
{
    if (!questionAt(index))
        return Cell::Unanswered;
    // After the hand-in, right or wrong replaces every other state, flags included.
    if (m_outcome)
        return m_outcome->right[static_cast<size_t>(index)] ? Cell::Right : Cell::Wrong;
    // The flag is checked before the answer, so a flagged question that is answered shows as
    // flagged.
    if (isFlagged(index))
        return Cell::Flagged;
    return isAnswered(index) ? Cell::Answered : Cell::Unanswered;
}

int MockExam::unansweredCount() const
{
    return static_cast<int>(std::count_if(m_progress.questions.begin(), m_progress.questions.end(),
        [](const ExamQuestion& question) { return question.ticks == 0; }));
}

int MockExam::currentIndex() const
{
    return m_progress.current;
}

bool MockExam::next()
{
    return goTo(m_progress.current + 1);
}

bool MockExam::previous()
{
    return goTo(m_progress.current - 1);
}

bool MockExam::goTo(int index)
{
    // The index is clamped, so next() on the last question or previous() on the first returns
    // false without moving, and goTo(-3) goes to question 0.
    const int clamped = std::clamp(index, 0, questionCount() - 1);
    if (clamped == m_progress.current)
        return false;
    m_progress.current = clamped;
    return true;
}

bool MockExam::setTicked(int box, bool ticked)
{
    // current is always within the questions, because goTo clamps it and a restored progress has
    // been checked for consistency.
    ExamQuestion& question = m_progress.questions[static_cast<size_t>(m_progress.current)];
    // Refuses after the hand-in, for a box without an option, or when the box is already in the
    // requested state. A true result therefore always means exactly one bit flipped.
    if (m_outcome || !hasOption(question, box) || isTicked(m_progress.current, box) == ticked)
        return false;
    // XOR flips only this box's bit; the check above guarantees the flip moves it to the requested
    // state.
    question.ticks ^= boxBit(box);
    return true;
}

bool MockExam::toggleTicked(int box)
{
    // A box without an option reads as unticked, so the request is to tick it, and setTicked then
    // refuses it.
    return setTicked(box, !isTicked(m_progress.current, box));
}

bool MockExam::toggleFlag()
{
    // After the hand-in flags are fixed; before it, every call flips the flag and returns true.
    if (m_outcome)
        return false;
    ExamQuestion& question = m_progress.questions[static_cast<size_t>(m_progress.current)];
    question.flagged = !question.flagged;
    return true;
}

int MockExam::pointHalves(int index) const
{
    const ExamQuestion* question = questionAt(index);
    return question ? question->pointHalves : 0;
}

const ExamSettings& MockExam::settings() const
{
    return m_progress.settings;
}

const PaperComposition& MockExam::composition() const
{
    return m_progress.composition;
}

const std::string& MockExam::category() const
{
    return m_progress.category;
}

const std::optional<ExamForecast>& MockExam::forecast() const
{
    return m_progress.forecast;
}

std::int64_t MockExam::timeLeftMs() const
{
    // After the hand-in the time left was frozen into the progress, so the clock no longer
    // matters.
    if (m_outcome)
        return m_progress.timeLeftMs;
    // A clock that steps back does not give time back.
    const std::int64_t passed = std::max<std::int64_t>(m_clock() - m_since, 0);
    // Floored at 0: 30000 ms left with 45000 ms passed gives 0, not -15000.
    return std::max<std::int64_t>(m_progress.timeLeftMs - passed, 0);
}

std::string MockExam::countdownText() const
{
    return lunvexa::countdownText(timeLeftMs());
}

bool MockExam::isInLastFiveMinutes() const
{
    // At exactly 300000 ms (05:00) this is already true.
    return timeLeftMs() <= lastMinutesMs;
}

bool MockExam::isHandedIn() const
{
    return m_outcome.has_value();
}

const ExamOutcome& MockExam::handIn()
{
    // A repeated call returns the fixed outcome unchanged, even if the clock has moved on.
    if (m_outcome)
        return *m_outcome;
    // Freezes the time left while m_outcome is still empty, so it comes from the clock. From then
    // on timeLeftMs() reads this stored value, and timeUsedMs below is derived from it.
    m_progress.timeLeftMs = timeLeftMs();

    ExamOutcome outcome;
    for (const ExamQuestion& question : m_progress.questions) {
        // An unanswered question is wrong, also against an empty stored answer.
        const bool right = isAnswerRight(tickedTexts(question), question.row.answer);
        outcome.right.push_back(right);
        outcome.pointHalves.push_back(question.pointHalves);
        outcome.rightCount += right ? 1 : 0;
        outcome.unansweredCount += question.ticks == 0 ? 1 : 0;
        outcome.earnedHalves += right ? question.pointHalves : 0;
        // Full marks add every question's points, answered or not. For example, halves 2, 2 and 4
        // with the last one wrong give 4 of 8 halves, which is 500 tenths.
        outcome.fullMarkHalves += question.pointHalves;
    }
    // The wrong count includes the unanswered questions.
    outcome.wrongCount = questionCount() - outcome.rightCount;
    outcome.composition = m_progress.composition;
    outcome.scoreTenths = examScoreTenths(outcome.earnedHalves, outcome.fullMarkHalves);
    outcome.scoreText = examScoreText(outcome.scoreTenths);
    outcome.passed = examPassed(outcome.scoreTenths, m_progress.settings.passMark);
    outcome.resultText = examResultText(outcome.scoreTenths, m_progress.settings.passMark);
    // The limit minus the frozen time left: 120 minutes with 30 minutes left gives 5400000 ms.
    outcome.timeUsedMs = m_progress.settings.limitMs() - m_progress.timeLeftMs;
    m_outcome = std::move(outcome);
    return *m_outcome;
}

bool MockExam::handInIfTimeIsUp()
{
    // Hands in only once the time left has reached 0; an exam already handed in returns false.
    if (m_outcome || timeLeftMs() > 0)
        return false;
    handIn();
    return true;
}

const std::optional<ExamOutcome>& MockExam::outcome() const
{
    return m_outcome;
}

const ExamQuestion* MockExam::questionAt(int index) const
{
    // The one bounds check behind every read that takes an index.
    if (index < 0 || index >= questionCount())
        return nullptr;
    return &m_progress.questions[static_cast<size_t>(index)];
}

} // namespace lunvexa
