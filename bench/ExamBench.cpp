/*
 * Times the mock exam on a paper drawn from the whole 100,000-question bank. It measures drawing
 * and encoding the paper, beginning a session whose store lives in a learning record in a
 * temporary folder, each answer and move, and the record's flush after the last answer. It then
 * opens a new record on the same folder and, in each run, takes the left exam, replays its paper
 * and changes, and offers and resumes it in a fresh session. It checks that every question comes
 * back answered. One no-op object serves as both the hand-in confirmation and the recording, and
 * the results print as medians, percentiles and verdicts against fixed targets.
 */
#include "ExamBench.h"

#include "BenchSupport.h"

#include "bank/QuestionTable.h"
#include "exam/ExamDraw.h"
#include "exam/ExamSession.h"
#include "exam/HandInConfirmation.h"
#include "exam/HandInRecording.h"
#include "exam/RecordedExamStore.h"
#include "practice/RandomSource.h"
#include "record/ExamInProgress.h"
#include "record/LearningRecord.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <time.h>

namespace lunvexa {

namespace {

// The paper holds every question of the 100,000-question bank; the check after drawing requires
// exactly this count.
constexpr int paperSize = 100'000;
constexpr double answerTargetMs = 5.0;
constexpr double resumeTargetMs = 200.0;

// The hand-in is not timed: nothing is asked and nothing recorded.
class Unasked final : public HandInConfirmation, public HandInRecording
{
public:
    void ask(const std::string&) override { }
    void withdraw() override { }
    void recordHandIn(std::vector<AnswerEntry>, ExamResult) override { }
};

// The processor time of every thread of the program: the machine is shared, and a read waits for
// the record's thread.
double processorMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <typename Step> double processorMsOf(Step step)
{
    const double start = processorMs();
    step();
    return processorMs() - start;
}

double percentile(std::vector<double> times, double share)
{
    std::sort(times.begin(), times.end());
    // The vector is taken by value, so sorting leaves the caller's times unchanged. The index is
    // share * (n - 1), truncated: with 100,000 answers, 0.99 gives index 98,999 and 1.0 gives the
    // largest; with 7 runs, 0.5 gives index 3.
    return times[static_cast<size_t>(share * static_cast<double>(times.size() - 1))];
}

} // namespace

void benchExam(const QuestionTable& bank)
{
    QTemporaryDir dir;
    ExamRequest request;
    request.settings = {paperSize, 120, 80};
    request.shuffledOptions = true;
    RandomSource random;
    std::optional<PreparedExam> prepared;
    const double prepareMs = elapsedMs([&] {
        prepared = PreparedExam::begin(drawPaper(bank.snapshot(), request, random), request.settings, "安全管理");
    });
    // If the draw fails or comes up short, nothing else is timed.
    if (!prepared || prepared->progress().questions.size() != static_cast<size_t>(paperSize)) {
        std::printf("exam: no paper of %d questions drawn\n", paperSize);
        return;
    }
    // What each answer cost while the whole exam was saved after every change.
    std::string paper;
    // The cost of encoding the whole progress at once, printed as the "before" figure beside the
    // cost of each answer.
    const double snapshotMs = medianMs([&] { paper = prepared->progress().toBytes(); });
    const double paperMb = static_cast<double>(paper.size()) / 1048576.0;

    Unasked unasked;
    std::vector<double> answerMs;
    double beginMs = 0;
    double writtenMs = 0;
    {
        LearningRecord record(dir.path());
        ExamSession session(unasked, unasked);
        beginMs = elapsedMs([&] {
            session.begin(std::move(*prepared), std::make_unique<RecordedExamStore>(ExamInProgress::begin(record)));
        });
        // Every question answered, then shown: two changes kept for each.
        answerMs.reserve(paperSize);
        for (int question = 0; question < paperSize; ++question) {
            // The ticked box alternates between 1 and 2, so each question gets an answer; goTo
            // then moves on, which counts as a second change.
            const int box = 1 + question % 2;
            answerMs.push_back(elapsedMs([&] {
                session.setTicked(box, true);
                session.goTo(question + 1);
            }));
        }
        // The record and session go out of scope at the end of this block, so the record below
        // opens the same folder only after this one is gone.
        writtenMs = elapsedMs([&] { record.flush(); });
    }

    // Each step of a start that resumes the exam: read on the action queue, then sat on the
    // window's thread; what it leaves is freed outside the times.
    LearningRecord record(dir.path());
    // Opened and checked first: the record does that at every start, an exam left or not.
    const double openMs = elapsedMs([&] { record.flush(); });
    size_t changes = 0;
    bool resumed = true;
    std::vector<double> readMs;
    std::vector<double> replayMs;
    std::vector<double> sitMs;
    std::vector<double> resumeMs;
    std::vector<double> resumeProcessorMs;
    // Each run takes the left exam from the same record again, and a new session resumes it.
    for (int run = 0; run < repetitions; ++run) {
        std::optional<LeftExam> left;
        std::optional<PreparedExam> readBack;
        ExamSession session(unasked, unasked);
        const double processorStart = processorMs();
        readMs.push_back(elapsedMs([&] { left = ExamInProgress::takeLeft(record); }));
        replayMs.push_back(elapsedMs([&] { readBack = PreparedExam::left(left->saved.paper, left->saved.changes); }));
        sitMs.push_back(elapsedMs([&] {
            // resumed is combined with &&, so a single failed run marks the whole result as
            // missed.
            resumed = session.offerLeft(std::move(readBack), std::make_unique<RecordedExamStore>(left->exam))
                && session.resumeLeft() && resumed;
        }));
        // Processor time of all threads, from before the read to after the sit.
        resumeProcessorMs.push_back(processorMs() - processorStart);
        changes = left->saved.changes.size();
        // Every question was ticked, so a correct resume leaves no question unanswered.
        resumed = resumed && session.exam() && session.exam()->unansweredCount() == 0;
        // The resume time is the sum of its three wall-clock steps.
        resumeMs.push_back(readMs.back() + replayMs.back() + sitMs.back());
    }
    const auto median = [](const std::vector<double>& times) { return percentile(times, 0.5); };
    std::printf("exam: %d questions, options shuffled, a paper of %.1f MB\n", paperSize, paperMb);
    std::printf("paper drawn and encoded (action queue)            : %7.1f ms\n", prepareMs);
    std::printf("exam begun (window thread, the paper queued)      : %7.1f ms\n", beginMs);
    std::printf("an answer and a move kept (window thread), median : %7.3f ms, 99%% %.3f ms, most %.3f ms   "
                "target < %.0f ms: %s\n",
        percentile(answerMs, 0.5), percentile(answerMs, 0.99), percentile(answerMs, 1.0), answerTargetMs,
        verdict(percentile(answerMs, 0.99) < answerTargetMs));
    std::printf("  before: the whole exam encoded at each change   : %7.1f ms\n", snapshotMs);
    std::printf(
        "  %zu changes written by the record's thread     : %7.0f ms after the last answer\n", changes, writtenMs);
    std::printf("resumed with every question answered             : %7.1f ms (%.1f ms processor; the first run %.1f ms)"
                "   target < %.0f ms: %s\n",
        median(resumeMs), median(resumeProcessorMs), resumeMs.front(), resumeTargetMs,
        verdict(median(resumeMs) < resumeTargetMs && resumed));
    std::printf("  the record opened and checked before, at start    : %7.1f ms\n", openMs);
    std::printf("  read from the record (action queue)             : %7.1f ms\n", median(readMs));
    std::printf("  paper and changes replayed, checked (action queue): %5.1f ms\n", median(replayMs));
    std::printf("  offered and sat (window thread)                 : %7.1f ms\n", median(sitMs));
}

} // namespace lunvexa
