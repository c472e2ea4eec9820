#pragma once

#include "exam/ExamClock.h"
#include "exam/ExamSession.h"
#include "exam/HandInConfirmation.h"
#include "exam/HandInRecording.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMessageBox;

namespace lunvexa {

class ActionQueue;
class ExamGridModel;
class ExamStore;
class LearningRecord;
class MainWindow;
class MockExamSettings;
class RandomSource;
class RecordedPractice;
class StatusReporter;
struct MockExamTab;

// The page "模拟考试" over an exam session (ExamSession), which holds the exam's rules: this
// wires the page's controls to the session and shows its state, asks for the hand-in in a
// message box, and records the hand-in on the action queue. The paper is drawn and encoded on
// the action queue; the session lives on the window's thread. Until the hand-in the exam touches
// neither the practice score, the draw pool nor the wrong-answer list; at the hand-in every wrong
// question joins the wrong-answer list, as a wrong practice answer does, and the answers and the
// result go into the record. The exam in progress is kept in the record as it goes, so the next
// start can resume it; each copy of the program in the folder keeps its exam apart
// (ExamInProgress).
class MockExamController final : public QObject, private HandInConfirmation, private HandInRecording
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MockExamController)

public:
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
    // Keeps the time the exam in progress has left now; for the end of the program.
    void saveProgress();

private:
    void ask(const std::string& question) override;
    void withdraw() override;
    void recordHandIn(std::vector<AnswerEntry> answers, ExamResult result) override;

    const MockExamTab& controls() const;
    void offerToResume(std::optional<PreparedExam> left, std::unique_ptr<ExamStore> store);

    void startExam();
    void began();
    void resume();
    void discardLeftExam();
    void newExam();

    void onOptionClicked(int box, bool ticked);
    void onFlagClicked();
    void step(int by); // to the previous or next question
    void goTo(int index);
    void onTick();
    void handedIn();

    // Every change is shown; the session keeps it.
    void changed(int question);
    void showSheet();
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

    MockExamSettings* m_settings = nullptr;
    ExamGridModel* m_sheet = nullptr;
    ExamSession m_session;
    QColor m_optionBackground; // of an option box outside the review
    QTimer m_ticker;
    bool m_drawing = false;
    QPointer<QMessageBox> m_confirmation;
};

} // namespace lunvexa
