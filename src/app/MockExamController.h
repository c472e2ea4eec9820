#pragma once

#include "exam/ExamClock.h"
#include "exam/ExamSettings.h"
#include "exam/MockExam.h"
#include "record/ExamInProgress.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

class QMessageBox;

namespace lunvexa {

class ActionQueue;
class ExamGridModel;
class LearningRecord;
class MainWindow;
class RandomSource;
class RecordedPractice;
class StatusReporter;
struct MockExamTab;

// The page "模拟考试": the settings, the exam with its countdown, the hand-in and the review.
// The exam lives on the window's thread; it is drawn from the bank list on the action queue.
// Until the hand-in it touches neither the practice score, the draw pool nor the wrong-answer
// list; at the hand-in every wrong question joins the wrong-answer list, as a wrong practice
// answer does, and the answers and the result go into the record. An exam in progress is saved
// to the record after every change and every few seconds, so the next start can resume it; each
// copy of the program in the folder keeps its exam apart (ExamInProgress).
class MockExamController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MockExamController)

public:
    // The snapshot is saved at least this often while the clock runs.
    static constexpr std::int64_t saveEveryMs = 15'000;

    // Called on the action queue: the category the bank list was imported from (GBK).
    using BankCategory = std::function<std::string()>;

    // The random source is used on the action queue only, as the practice draws use it.
    // The answers of a handed-in exam are kept as practice keeps its answers.
    MockExamController(MainWindow& window, LearningRecord& record, RecordedPractice& practice, ActionQueue& actions,
        RandomSource& random, StatusReporter& status, BankCategory bankCategory,
        ExamClock clock = monotonicMilliseconds);
    ~MockExamController() override;

    // Reads the remembered settings and an exam left in progress, on the action queue.
    void loadFromRecord();
    // An exam has begun and is not handed in: the bank list must not change under it.
    bool isRunning() const;
    // Saves the exam in progress with the time it has left now; for the end of the program.
    void saveProgress();

private:
    struct Remembered
    {
        ExamSettings settings;
        std::optional<LeftExam> left;
    };

    const MockExamTab& controls() const;
    void applyRemembered(Remembered remembered);
    void offerToResume(LeftExam left);
    void limitQuestionCount();

    void startExam();
    void begin(std::optional<MockExam> exam, ExamInProgress held);
    void resume();
    void discardLeftExam();
    void newExam();

    void onOptionClicked(int box, bool ticked);
    void onFlagClicked();
    void step(int by); // to the previous or next question
    void goTo(int index);
    void onTick();
    void confirmHandIn();
    void handIn(bool timeIsUp);
    void record(const ExamOutcome& outcome);

    // Every change is shown, then saved.
    void changed(int question);
    void showQuestion();
    void showClock();
    void showCounts();
    void showView();

    MainWindow& m_window;
    LearningRecord& m_record;
    RecordedPractice& m_practice;
    ActionQueue& m_actions;
    RandomSource& m_random;
    StatusReporter& m_status;
    const BankCategory m_bankCategory;
    const ExamClock m_clock;

    ExamGridModel* m_sheet = nullptr;
    QColor m_optionBackground; // of an option box outside the review
    QTimer m_ticker;
    std::optional<MockExam> m_exam;
    std::optional<ExamInProgress> m_held; // the exam's place in the record until the hand-in
    std::int64_t m_savedAt = 0; // the clock's reading at the last snapshot saved
    std::optional<LeftExam> m_left; // an exam a former run left in progress, offered to resume
    int m_wantedCount = ExamSettings().questionCount; // the count chosen, before the bank list bounds it
    bool m_drawing = false;
    QPointer<QMessageBox> m_confirmation;
};

} // namespace lunvexa
