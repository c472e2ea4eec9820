#pragma once

#include "ActionQueue.h"
#include "BookExports.h"
#include "DocumentImportPage.h"
#include "MainWindow.h"
#include "MockExamController.h"
#include "RecordedPractice.h"
#include "StatisticsPage.h"
#include "StatusLine.h"
#include "WindowExamPage.h"
#include "exam/ExamClock.h"
#include "practice/RandomSource.h"
#include "record/LearningRecord.h"
#include "record/WrongAnswerList.h"

#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lunvexa {

struct AppState;
class LearningRecord;
struct Category;

// The addresses the program talks to. Tests point them at a server on 127.0.0.1.
struct Endpoints
{
    std::string timeServer;
    std::string noticeAddress;
    std::string downloadPage;

    static Endpoints defaults();
};

// The running program: the window, the state and the actions its controls start. Actions
// that read or change the question tables and the state run one after the other on one
// worker thread, in the order the user started them; the window never waits for them.
class Program final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Program)

public:
    // The mock exam's time runs by the clock given.
    // Documents are read by the reader given.
    // The learning record stamps answers, and the order "到期复习" and the plan look, by the record's clock.
    Program(AppState& state, QString programDir, Endpoints endpoints = Endpoints::defaults(),
        ExamClock examClock = monotonicMilliseconds, DocumentReader documentReader = DocumentReader(),
        LearningRecord::Clock recordClock = LearningRecord::systemClock);
    ~Program() override;

    MainWindow& window() { return m_window; }

    void onWindowCreated();
    void onFirstActivated();

    // True when no action, status stamp or version check is running.
    bool isIdle() const;
    // Stops taking work and waits up to the time for the running work, then for the record's
    // writes queued so far; false when some work is still running.
    bool shutDown(int milliseconds);

signals:
    // On the window's thread, each time the learning record's fault notice changes: the text to
    // show on the page "学习记录" until the record works again, empty once it does.
    void recordNoticeChanged(const QString& notice);

private:
    // On the record's thread: a new notice is also said in the status line, after the start-up
    // import's message, which would otherwise hide it.
    void onRecordNoticeChanged(const std::string& notice);
    // On the action queue, once the start-up import has reported.
    void sayHeldRecordNotice();
    void onCategoryClicked();
    void onImportClicked();
    void onSaveClicked();
    void onOpenClicked();
    void onClearWrongAnswersClicked();
    // "连对移出": the count chosen, in order with the answers.
    void onRightInARowChanged(int count);
    // The count the record remembers, unless one was chosen since the start.
    void showRightInARow(int count);
    void onSubmitClicked();
    void onOptionClicked();
    void onOptionRightClicked(int tag);
    void onDownloadClicked();
    void onCaptureClicked();
    void startSearch();
    void showSearchHit();
    void pasteSearchText();
    // Shows the question on the page "考试题" to be answered, as a draw would.
    void practiseQuestionOnExamPage(const QuestionRow& question);

    const Category& selectedCategory() const;
    // Refuses an action on the bank list while the category shown is not the one imported.
    bool refusedUntilImported();
    // Refuses import, capture and save while a mock exam runs: the bank stays as the exam drew from it.
    bool refusedDuringExam(const char* message);
    // Puts the wrong-answer list of the last run back, ahead of the start-up import.
    void restoreWrongAnswers();
    // Ticks "选项乱序" on the page "考试题" as it was left, ahead of the start-up import's draw.
    void restoreShuffledOptions();
    void startImport();
    void startDraw();
    void reduceToDownloadPanel();

    AppState& m_state;
    const QString m_programDir;
    const Endpoints m_endpoints;
    MainWindow m_window;
    StatusLine m_status;
    WindowExamPage m_page;
    RandomSource m_random;
    // Outlives the actions that record into it; its faults are shown in the status line.
    // Before the record, whose thread may report its notice while the program is being made.
    std::mutex m_noticeMutex;
    bool m_startupReported = false; // guarded by m_noticeMutex
    std::string m_heldNotice; // made before the start-up import reported; guarded by m_noticeMutex
    std::unique_ptr<LearningRecord> m_record;
    WrongAnswerList m_wrongAnswers;
    RecordedPractice m_practice;
    StatisticsPage m_statistics;
    QThreadPool m_versionCheck;
    ActionQueue m_actions;
    MockExamController m_mockExam;
    DocumentImportPage m_documentImport;
    BookExports m_bookExports;
    bool m_rightInARowChosen = false;
    // What runs off the window's thread, each listed once for isIdle() and shutDown(): whether it
    // is idle, how it stops taking work, and the wait until it is done; the action queue first.
    struct Worker
    {
        std::function<bool()> isIdle;
        std::function<void()> stop;
        std::function<bool(int milliseconds)> waitUntilIdle;
    };
    std::vector<Worker> m_workers;
};

} // namespace lunvexa
