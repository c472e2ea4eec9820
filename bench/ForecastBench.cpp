// The score forecast against simulated candidates whose memory is not FSRS's, and its time.

#include "BenchSupport.h"
#include "SimulatedCandidate.h"

#include "exam/ExamScore.h"
#include "exam/ScoreForecast.h"
#include "record/DueReview.h"
#include "record/ExamDayRecall.h"
#include "record/RecallCalibration.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

using namespace lunvexa;

namespace {

// Each population below is simulated with this many candidates, one after another on one random
// source.
constexpr int candidateCount = 1'000;
constexpr int practiceDays = 14;
constexpr int paperSize = 100;
constexpr int passMark = 80;
constexpr std::int64_t minuteMs = 60 * 1000;
// The forecast's mean absolute error against the simulated paper's score must stay under this.
constexpr double maeGoal = 5.0; // points
constexpr double forecastTargetMs = 50.0;

// One candidate's results; scores arrive in tenths and are stored in points, so 734 tenths becomes
// 73.4.
struct Outcome
{
    double uncalibrated = 0; // points, from FSRS's predictions alone
    double forecast = 0; // points
    double expected = 0; // the true expected score of a random paper
    double scored = 0; // the simulated paper's score
    bool inInterval = false;
    double passChance = 0;
    bool passed = false;
    double forecastMs = 0;
    int answers = 0;
    int unanswered = 0;
};

// Two weeks of practice in the order 到期复习, one session on most days, then the forecast and a
// simulated paper at 9:00 on the exam day.
Outcome simulate(const std::vector<SimulatedQuestion>& bank, const SimulatedForgetting& forgetting,
    const std::vector<std::string_view>& questions, Random& random)
{
    const MemoryModel model;
    const QDate firstDay(2026, 3, 2);
    const QDate examDate = firstDay.addDays(practiceDays);
    SimulatedCandidate candidate(bank, forgetting, random, QDateTime(firstDay, QTime(0, 0)).toMSecsSinceEpoch());
    // Between 0.6 and 1; a day is skipped when its draw reaches this share.
    const double diligence = 0.6 + 0.4 * random.unit(); // the share of days with a session
    const int sessionAnswers = random.between(60, 200);
    // Half of the candidates give the new-question rule the exam date, the other half leave it
    // unset.
    NewQuestionRule rule;
    if (random.unit() < 0.5)
        rule.examDate = examDate;

    Outcome outcome;
    MemoryStates states;
    RecallCalibration calibration;
    for (int day = 0; day < practiceDays; ++day) {
        if (random.unit() >= diligence)
            continue;
        // Each session starts at a random hour and minute of the day, from the morning to the
        // evening.
        std::int64_t now
            = QDateTime(firstDay.addDays(day), QTime(random.between(7, 21), random.between(0, 59))).toMSecsSinceEpoch();
        int answered = 0;
        // The order is asked for again after each pass, because the answers change what is due;
        // practice ends when an order comes back empty or the session's cap is reached.
        for (bool more = true; more && answered < sessionAnswers;) {
            const DueReviewOrder order = dueReviewOrder(model, questions, states, now, rule);
            more = !order.questions.empty();
            for (size_t index = 0; index < order.questions.size() && answered < sessionAnswers; ++index) {
                const int question = order.questions[index];
                // States are keyed by the question's text; operator[] creates a default state the
                // first time a question is answered.
                MemoryState& state = states[std::string(questions[static_cast<size_t>(question)])];
                const bool right = candidate.answer(question, now);
                // Only questions answered before are noted, and with the prediction made before
                // this answer updates the state, so calibration compares what the model expected
                // with what happened.
                if (state.answered())
                    calibration.note(model.recall(state, now), right);
                state = model.reviewed(state, right, now);
                // Each answer takes 15 to 60 seconds of the session's clock.
                now += random.between(15, 60) * 1000;
                ++answered;
            }
        }
        outcome.answers += answered;
    }

    const std::int64_t examMs = forecastMomentMs(0, examDate);
    ScoreForecast forecast;
    // Only the calibrated forecast is timed; the uncalibrated one below is computed for comparison
    // alone.
    outcome.forecastMs = elapsedMs([&] {
        const std::vector<PaperSection> paper {
            {recallsAt(model, questions, states, examMs, calibration.fitted()), paperSize, 1}};
        forecast = forecastScore(paper, passMark);
    });
    const std::vector<PaperSection> uncalibrated {{recallsAt(model, questions, states, examMs), paperSize, 1}};
    outcome.uncalibrated = forecastScore(uncalibrated, passMark).expectedTenths / 10.0;
    // Every entry in states was created by an answer, so this is the number of pool questions
    // never answered.
    outcome.unanswered = static_cast<int>(questions.size() - states.size());

    std::vector<int> pool(questions.size());
    std::iota(pool.begin(), pool.end(), 0);
    // Summed over the whole pool, the true chances give the expected score of a random paper:
    // chances totalling 240 in a pool of 300 give 100 × 240 / 300 = 80 points.
    double chances = 0;
    for (const int question : pool)
        chances += candidate.chanceRight(question, examMs);
    // A pool smaller than the paper, such as 30, makes the whole pool the paper.
    const int drawn = std::min(paperSize, static_cast<int>(pool.size()));
    int right = 0;
    // A partial Fisher–Yates shuffle: each step swaps a random later question into place, so the
    // paper holds distinct questions, each answered right with its true chance.
    for (int index = 0; index < drawn; ++index) {
        std::swap(pool[static_cast<size_t>(index)],
            pool[static_cast<size_t>(random.between(index, static_cast<int>(pool.size()) - 1))]);
        right += random.unit() < candidate.chanceRight(pool[static_cast<size_t>(index)], examMs) ? 1 : 0;
    }
    const int scoredTenths = examScoreTenths(right, drawn);
    outcome.forecast = forecast.expectedTenths / 10.0;
    outcome.expected = 100 * chances / static_cast<double>(pool.size());
    outcome.scored = scoredTenths / 10.0;
    // Both bounds of the interval count as inside.
    outcome.inInterval = scoredTenths >= forecast.lowTenths && scoredTenths <= forecast.highTenths;
    // passTenths is in tenths of a percent, so 875 becomes a chance of 0.875.
    outcome.passChance = forecast.passTenths / 1000.0;
    outcome.passed = examPassed(scoredTenths, passMark);
    return outcome;
}

// Takes a copy, so the caller's order is kept; for an even count it returns the upper of the two
// middle values, and it needs at least one value.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Simulates every candidate of one population on one pool, then prints the forecast's errors, its
// bias, its interval coverage and pass chance, and its time.
void benchCandidates(int poolSize, const SimulatedForgetting& forgetting)
{
    Random random;
    const std::vector<SimulatedQuestion> bank = simulatedBank(poolSize, random);
    std::vector<std::string> texts;
    // Each text differs by its index, and the string_views below point into texts, which must
    // outlive them.
    for (int index = 0; index < poolSize; ++index)
        texts.push_back("题" + std::to_string(index));
    const std::vector<std::string_view> questions(texts.begin(), texts.end());

    std::vector<Outcome> outcomes;
    const double totalMs = elapsedMs([&] {
        for (int candidate = 0; candidate < candidateCount; ++candidate)
            outcomes.push_back(simulate(bank, forgetting, questions, random));
    });

    std::vector<double> errors, paperLuck, forecastTimes;
    double uncalibrated = 0, bias = 0, aimError = 0, covered = 0, passChance = 0, passed = 0, brier = 0, answers = 0,
           unanswered = 0;
    for (const Outcome& each : outcomes) {
        errors.push_back(std::fabs(each.forecast - each.scored));
        // The distance between the true expected score and the drawn paper's score is the error
        // left even to a perfect forecast, the floor against which the forecast's error is read.
        paperLuck.push_back(std::fabs(each.expected - each.scored));
        forecastTimes.push_back(each.forecastMs);
        // Signed, so a positive mean means forecasts above the scores.
        bias += each.forecast - each.scored;
        uncalibrated += std::fabs(each.uncalibrated - each.scored);
        aimError += std::fabs(each.forecast - each.expected);
        covered += each.inInterval ? 1 : 0;
        passChance += each.passChance;
        passed += each.passed ? 1 : 0;
        // The squared gap between the pass chance and the 0 or 1 outcome: 0.8 for a candidate who
        // passed adds 0.04, for one who failed 0.64.
        brier += std::pow(each.passChance - (each.passed ? 1 : 0), 2);
        answers += each.answers;
        unanswered += each.unanswered;
    }
    const double n = candidateCount;
    const double mae = std::accumulate(errors.begin(), errors.end(), 0.0) / n;
    std::printf("\n%d candidates who %s, a pool of %d questions, %d days of practice, a paper of %d, pass mark %d\n",
        candidateCount, forgetting.name, poolSize, practiceDays, std::min(paperSize, poolSize), passMark);
    std::printf(
        "  answers per candidate %.0f, questions never answered at the exam %.1f\n", answers / n, unanswered / n);
    std::printf(
        "  forecast against the paper's score: mean absolute error %5.2f points, median %5.2f   goal < %.0f: %s\n", mae,
        median(errors), maeGoal, verdict(mae < maeGoal));
    std::printf(
        "  mean error (forecast - score) %+5.2f points; FSRS's predictions uncalibrated: mean absolute error %5.2f\n",
        bias / n, uncalibrated / n);
    std::printf("  forecast against the true expected score: mean absolute error %5.2f points\n", aimError / n);
    std::printf("  the paper's luck alone (true expected score against the score): %5.2f points\n",
        std::accumulate(paperLuck.begin(), paperLuck.end(), 0.0) / n);
    std::printf("  scores within the 80%% interval %.1f%%; pass chance forecast %.1f%%, passed %.1f%%, Brier %.3f\n",
        100 * covered / n, 100 * passChance / n, 100 * passed / n, brier / n);
    std::printf("  forecast time median %.3f ms; all %d candidates simulated in %.1f s\n", median(forecastTimes),
        candidateCount, totalMs / 1000);
}

// Times the forecast alone on random recalls between 0.5 and 1, so the pool's size is the only
// thing that varies.
void benchForecastTime(int poolSize)
{
    Random random;
    std::vector<double> recalls;
    for (int index = 0; index < poolSize; ++index)
        recalls.push_back(0.5 + 0.5 * random.unit());
    const std::vector<PaperSection> paper {{recalls, paperSize, 1}};
    const double ms = medianMs([&] { forecastScore(paper, passMark); });
    std::printf("forecast of a paper of %d from a pool of %7d, recalls 0.5 to 1: %8.2f ms", paperSize, poolSize, ms);
    // The target is checked only for pools of up to 10,000 questions; the larger pool is printed
    // for its time alone.
    if (poolSize <= 10'000)
        std::printf("   target < %.0f ms: %s", forecastTargetMs, verdict(ms < forecastTargetMs));
    std::printf("\n");
}

} // namespace

int main()
{
    benchForecastTime(300);
    benchForecastTime(10'000);
    benchForecastTime(100'000);
    // The strengths are in days: a question first learnt during practice starts at 1.2 or 5, one
    // known before at 40 or 120.
    const SimulatedForgetting fast {"forget fast", 1.2, 40};
    const SimulatedForgetting slow {"forget slowly", 5, 120};
    benchCandidates(300, fast);
    benchCandidates(300, slow);
    // A pool of 30 makes the paper the whole pool, so only the recalls, not the draw, separate the
    // score from its expected value.
    benchCandidates(30, fast);
    return 0;
}
