/*
 * Wires the main window's controls to the program's parts and keeps the heavy work off the
 * window's thread. Most handlers read what they need from the controls and post the rest to the
 * action queue, which runs it in order with the judgements and draws. The constructor builds the
 * parts, gathers each background worker into m_workers with its idle check, stop and timed wait,
 * and connects the signals; onWindowCreated then restores the remembered state and starts the
 * first import. shutDown saves the mock exam's progress, closes the page, stops each worker and
 * waits for it, and flushes the record. The category state in AppState, which is guarded by its
 * mutex, decides whether saving and capturing are refused.
 */
#include "Program.h"

#include "PracticeKeys.h"
#include "RememberedExamSettings.h"

#include "bank/BankImport.h"
#include "bank/BankSave.h"
#include "bank/Category.h"
#include "bank/QuestionTable.h"
#include "capture/BankSearch.h"
#include "capture/Capture.h"
#include "common/AppState.h"
#include "common/GbkCodec.h"
#include "common/ShownText.h"
#include "net/NetworkTime.h"
#include "net/VersionNotice.h"
#include "practice/Draw.h"
#include "practice/Judge.h"
#include "record/LearningRecord.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFrame>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QtConcurrent>

#include <algorithm>

namespace lunvexa {

Endpoints Endpoints::defaults()
{
    return {defaultTimeServer, defaultNoticeAddress, downloadPageAddress};
}

Program::Program(AppState& state, QString programDir, Endpoints endpoints, ExamClock examClock,
    DocumentReader documentReader, LearningRecord::Clock recordClock)
    : m_state(state)
    , m_programDir(std::move(programDir))
    , m_endpoints(std::move(endpoints))
    , m_status(m_window.controls().top.status, m_endpoints.timeServer)
    , m_page(&m_window, [this] { startDraw(); })
    , m_record(std::make_unique<LearningRecord>(
          m_programDir, [this](const std::string& notice) { onRecordNoticeChanged(notice); }, recordClock))
    , m_wrongAnswers(*m_window.wrongAnswerTable(), *m_record)
    , m_practice(*m_record, m_wrongAnswers, std::move(recordClock))
    , m_statistics(m_window.controls().statistics, *m_record, m_actions, *m_window.bankTable(), m_programDir)
    , m_mockExam(
          m_window, *m_record, m_practice, m_actions, m_random, m_status, [this] { return m_practice.category(); },
          std::move(examClock))
    , m_documentImport(
          m_window.controls().documentImport, *m_window.bankTable(), m_actions, m_status,
          [this] { return m_mockExam.isRunning(); }, std::move(documentReader))
    , m_bookExports(m_window, *m_record, m_actions, m_status, [this] { return m_practice.category(); })
{
    // With at most one thread, version checks run one at a time.
    m_versionCheck.setMaxThreadCount(1);
    // isIdle and shutDown work through this list. The version check and the statistics have
    // nothing to stop, so they are only waited for.
    m_workers = {
        {[this] { return m_actions.isIdle(); }, [this] { m_actions.dropPending(); },
            [this](int ms) { return m_actions.waitUntilIdle(ms); }},
        {[this] { return m_status.isIdle(); }, [this] { m_status.dropPending(); },
            [this](int ms) { return m_status.waitUntilIdle(ms); }},
        {[this] { return m_versionCheck.activeThreadCount() == 0; }, [] {},
            [this](int ms) { return m_versionCheck.waitForDone(ms); }},
        {[this] { return m_statistics.isIdle(); }, [] {}, [this](int ms) { return m_statistics.waitUntilIdle(ms); }},
        {[this] { return m_documentImport.isIdle(); }, [this] { m_documentImport.cancel(); },
            [this](int ms) { return m_documentImport.waitUntilIdle(ms); }},
        {[this] { return m_bookExports.isIdle(); }, [this] { m_bookExports.stop(); },
            [this](int ms) { return m_bookExports.waitUntilIdle(ms); }},
    };
    // The window is its parent and owns it, so no member keeps a pointer to it.
    new PracticeKeys(m_window.controls(), &m_window);

    const MainWindow::Controls& controls = m_window.controls();
    // Selecting the wrong answers leaves the category state as it is.
    for (size_t index = 0; index < categories.size(); ++index) {
        if (!categories[index].wrongAnswers)
            connect(controls.top.categoryButtons[index], &QRadioButton::clicked, this, &Program::onCategoryClicked);
    }
    connect(controls.top.importButton, &QPushButton::clicked, this, &Program::onImportClicked);
    connect(controls.top.saveButton, &QPushButton::clicked, this, &Program::onSaveClicked);
    connect(controls.top.openButton, &QPushButton::clicked, this, &Program::onOpenClicked);
    connect(controls.wrongAnswers.clearButton, &QPushButton::clicked, this, &Program::onClearWrongAnswersClicked);
    connect(controls.wrongAnswers.rightInARow, &QSpinBox::valueChanged, this, &Program::onRightInARowChanged);
    connect(controls.exam.submitButton, &QPushButton::clicked, this, &Program::onSubmitClicked);
    connect(controls.download.downloadButton, &QPushButton::clicked, this, &Program::onDownloadClicked);
    connect(controls.top.captureButton, &QPushButton::clicked, this, &Program::onCaptureClicked);
    connect(controls.search.searchButton, &QPushButton::clicked, this, &Program::startSearch);
    connect(&m_window, &MainWindow::searchRequested, this, &Program::startSearch);
    connect(&m_window, &MainWindow::searchResultsClicked, this, &Program::showSearchHit);
    connect(&m_window, &MainWindow::searchBoxRightClicked, this, &Program::pasteSearchText);
    for (QCheckBox* box : controls.exam.optionBoxes)
        connect(box, &QCheckBox::clicked, this, &Program::onOptionClicked);
    connect(&m_window, &MainWindow::optionRightClicked, this, &Program::onOptionRightClicked);
    // Only a click by the user is stored: setChecked in restoreShuffledOptions emits no clicked
    // signal, so restoring the setting does not write it back.
    connect(controls.exam.shuffledOptions, &QCheckBox::clicked, this, [this](bool shuffled) {
        RememberedExamSettings::keep(*m_record, RememberedExamSettings::Setting::shuffledPracticeOptions, shuffled);
    });
    connect(&m_window, &MainWindow::firstActivated, this, &Program::onFirstActivated);
    connect(&m_statistics, &StatisticsPage::practiseRequested, this, &Program::practiseQuestionOnExamPage);
    connect(this, &Program::recordNoticeChanged, &m_statistics, &StatisticsPage::showRecordNotice);
    // The rule reaches the practice on the action thread, in order with the draws that use it.
    connect(&m_statistics, &StatisticsPage::newQuestionRuleChanged, this,
        [this](const NewQuestionRule& rule) { m_actions.post([this, rule] { m_practice.setNewQuestionRule(rule); }); });
}

Program::~Program()
{
    // The destructor runs the same shut-down and passes -1 as the time limit to every worker's
    // wait.
    shutDown(-1);
}

void Program::onWindowCreated()
{
    // The actions are posted in this order: wrong answers, shuffle setting, import, then the held
    // notice. Any record notice raised during the start-up work is therefore held until the
    // import's action has run.
    restoreWrongAnswers();
    restoreShuffledOptions();
    startImport();
    m_actions.post([this] { sayHeldRecordNotice(); });
    m_mockExam.loadFromRecord();
    m_statistics.loadFromRecord();
    {
        // Reset under the mutex because actions on the queue read these values. A categoryState of
        // 1 makes save and capture refuse until the import button sets it to 2.
        std::lock_guard lock(m_state.mutex);
        m_state.rightCount = 0;
        m_state.wrongCount = 0;
        m_state.categoryState = 1;
    }
    // The download panel waits below the visible area until a newer version is published.
    QFrame* panel = m_window.controls().download.panel;
    panel->move(panel->x(), 800);
    m_window.setWindowTitle(QStringLiteral("Lunvexa"));
}

void Program::onFirstActivated()
{
    // The notice is fetched off the window's thread; the window is reduced when the answer is there.
    auto* watcher = new QFutureWatcher<bool>(this);
    // Once its result is read the watcher deletes itself, and a true result reduces the window to
    // the download panel.
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
        if (watcher->result())
            reduceToDownloadPanel();
        watcher->deleteLater();
    });
    // The check runs on the m_versionCheck pool so that shutDown can wait for it; the address is
    // copied into the task.
    watcher->setFuture(QtConcurrent::run(
        &m_versionCheck, [address = m_endpoints.noticeAddress] { return checkLatestVersion(address); }));
}

bool Program::isIdle() const
{
    return std::all_of(m_workers.begin(), m_workers.end(), [](const Worker& worker) { return worker.isIdle(); });
}

bool Program::shutDown(int milliseconds)
{
    // Saved before anything is stopped.
    m_mockExam.saveProgress();
    // The page's calls from the actions do nothing from now on, so the running action ends soon.
    m_page.close();
    for (const Worker& worker : m_workers)
        worker.stop();
    // The workers are waited for in turn, each with the same limit. all_of stops at the first one
    // that does not become idle, which leaves the rest unwaited and the result false.
    const bool done = std::all_of(m_workers.begin(), m_workers.end(),
        [milliseconds](const Worker& worker) { return worker.waitUntilIdle(milliseconds); });
    // The database is closed with the record; until then every answer given is on disk.
    m_record->flush();
    return done;
}

void Program::onRecordNoticeChanged(const std::string& notice)
{
    {
        std::lock_guard lock(m_noticeMutex);
        // Until the start-up notice has been said, only the latest notice is kept, including an
        // empty one. After that, each non-empty notice is shown at once.
        if (!m_startupReported)
            m_heldNotice = notice;
        else if (!notice.empty())
            m_status.showStamped(notice);
    }
    // Queued, so the signal is emitted on this object's thread whatever thread the record calls
    // from. The text is converted from GBK and trimmed.
    QMetaObject::invokeMethod(
        this, [this, text = fromGbk(notice).trimmed()] { emit recordNoticeChanged(text); }, Qt::QueuedConnection);
}

void Program::sayHeldRecordNotice()
{
    std::lock_guard lock(m_noticeMutex);
    // From now on onRecordNoticeChanged shows notices itself. The held notice is taken and cleared
    // in one step under the same lock.
    m_startupReported = true;
    if (!m_heldNotice.empty())
        m_status.showStamped(std::exchange(m_heldNotice, {}));
}

void Program::onCategoryClicked()
{
    std::lock_guard lock(m_state.mutex);
    // A category click marks the list as not imported for that category, so save and capture
    // refuse until the import button is used.
    m_state.categoryState = 1;
}

void Program::onImportClicked()
{
    // A refusal shows its message stamped in the status line and does nothing else.
    if (refusedDuringExam(" 模拟考试进行中, 交卷后才能导入题库"))
        return;
    {
        std::lock_guard lock(m_state.mutex);
        // The value 2 lifts the refusal in refusedUntilImported, which refuses only on 1.
        m_state.categoryState = 2;
    }
    startImport();
}

bool Program::refusedUntilImported()
{
    bool refused = false;
    {
        std::lock_guard lock(m_state.mutex);
        refused = m_state.categoryState == 1;
    }
    if (refused)
        m_status.showStamped(" 分类错误, 重新导入题库");
    return refused;
}

bool Program::refusedDuringExam(const char* message)
{
    if (!m_mockExam.isRunning())
        return false;
    m_status.showStamped(message);
    return true;
}

void Program::onSaveClicked()
{
    if (refusedDuringExam(" 模拟考试进行中, 交卷后才能保存"))
        return;
    // Rows of one category must never go into the file of another.
    if (refusedUntilImported())
        return;
    const Category& category = selectedCategory();
    m_actions.post(
        [this, &category] { saveCategoryBank(category, m_programDir, m_state, *m_window.bankTable(), m_status); });
}

void Program::onOpenClicked()
{
    const Category& category = selectedCategory();
    // The wrong-answer category has no bank file to open.
    if (category.wrongAnswers)
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(bankFilePath(m_programDir, category.caption)));
}

void Program::onClearWrongAnswersClicked()
{
    // In order with the judgements, which append to the list and its stored copy one after the other.
    m_actions.post([this] { m_wrongAnswers.clear(); });
}

void Program::onRightInARowChanged(int count)
{
    // Once the user has chosen a value, the value restored from the record no longer replaces what
    // the box shows.
    m_rightInARowChosen = true;
    m_actions.post([this, count] { m_wrongAnswers.setRightInARowToLeave(count); });
}

void Program::showRightInARow(int count)
{
    if (m_rightInARowChosen)
        return;
    QSpinBox* box = m_window.controls().wrongAnswers.rightInARow;
    // Blocked so that showing the restored value does not fire onRightInARowChanged, which would
    // mark it as chosen and post it back.
    const QSignalBlocker blocker(box);
    box->setValue(count);
}

void Program::onSubmitClicked()
{
    m_actions.post([this] { submitOrNext(m_page, m_state, m_practice); });
}

void Program::onOptionClicked()
{
    // Ticking or unticking an option clears the answer shown.
    clearAnswerLabel(m_page);
}

void Program::onOptionRightClicked(int tag)
{
    // The caption is stored in GBK; it goes to the clipboard converted and to the status line
    // through shownText.
    const std::string caption = m_page.optionCaption(tag);
    QGuiApplication::clipboard()->setText(fromGbk(caption));
    m_status.showProgress("已复制: " + shownText(caption));
}

void Program::onDownloadClicked()
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(m_endpoints.downloadPage)));
}

void Program::onCaptureClicked()
{
    if (refusedDuringExam(" 模拟考试进行中, 交卷后才能录入"))
        return;
    // Captured rows belong to the bank the list was imported from.
    if (refusedUntilImported())
        return;
    // Only reading the controls stays here: converting a large page takes a while.
    QString page = QGuiApplication::clipboard()->text();
    QString pattern = m_window.controls().bank.capturePattern->text();
    m_actions.post([this, page = std::move(page), pattern = std::move(pattern)] {
        captureFromClipboard(toGbk(page), toGbk(pattern), *m_window.bankTable(), m_status);
    });
}

void Program::startSearch()
{
    // The box holds its line breaks as LF; the program's texts end lines with CR LF.
    QString boxText = m_window.controls().search.searchBox->toPlainText();
    // For example, the box's "a\nb" becomes "a\r\nb" before it is converted to GBK.
    std::string searchText = toGbk(boxText.replace(u'\n', QStringLiteral(u"\r\n")));
    m_actions.post([this, searchText = std::move(searchText)] {
        searchBank(searchText, *m_window.bankTable(), *m_window.searchTable(), m_status);
    });
}

void Program::showSearchHit()
{
    const QModelIndexList selected = m_window.controls().search.results->selectionModel()->selectedRows();
    // With no row selected, the box gets whatever searchHitText makes of an empty row.
    QuestionRow hit = selected.isEmpty() ? QuestionRow {} : m_window.searchTable()->row(selected.front().row());
    // A huge hit is shown cut, as in the lists.
    for (std::string* cell : {&hit.question, &hit.answer, &hit.options})
        *cell = shownText(*cell);
    m_window.controls().search.searchBox->setPlainText(fromGbk(searchHitText(hit)));
}

void Program::pasteSearchText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Through GBK, so the box holds only what a search can find.
    m_window.controls().search.searchBox->setPlainText(fromGbk(toGbk(clipboard->text())));
    // The clipboard is emptied once its text is in the box.
    clipboard->setText(QString());
}

void Program::practiseQuestionOnExamPage(const QuestionRow& question)
{
    const MainWindow::Controls& controls = m_window.controls();
    // The tab switch and the focus stay on the window's thread; only the practice itself is
    // posted.
    controls.tabs->setCurrentWidget(controls.exam.page);
    // The keys of the exam page answer it at once.
    controls.exam.submitButton->setFocus();
    m_actions.post([this, question] { practiseQuestion(m_page, m_state, question, m_random); });
}

const Category& Program::selectedCategory() const
{
    const auto& buttons = m_window.controls().top.categoryButtons;
    for (size_t index = 0; index < categories.size(); ++index) {
        if (buttons[index]->isChecked())
            return categories[index];
    }
    // When no button is checked, the first category is used.
    return categories.front();
}

void Program::restoreWrongAnswers()
{
    // The read waits for the record's thread, so it runs on the action thread.
    m_actions.post([this] {
        // The count that restore returns goes back to the window's thread, where showRightInARow
        // shows it unless the user has already chosen a value.
        const int count = m_wrongAnswers.restore();
        QMetaObject::invokeMethod(
            this, [this, count] { showRightInARow(count); }, Qt::QueuedConnection);
    });
}

void Program::restoreShuffledOptions()
{
    // Read on the action thread, ahead of the start-up import, whose draw shows the options.
    m_actions.post([this] {
        const bool shuffled = RememberedExamSettings::readShuffledPracticeOptions(*m_record);
        QMetaObject::invokeMethod(
            this, [this, shuffled] { m_window.controls().exam.shuffledOptions->setChecked(shuffled); },
            Qt::QueuedConnection);
    });
}

void Program::startImport()
{
    const Category& category = selectedCategory();
    m_actions.post([this, &category] {
        // The practice is told the category inside the same action, ahead of the import.
        m_practice.categoryImported(category.caption);
        importCategoryBank(
            category, m_programDir, m_state, *m_window.bankTable(), *m_window.wrongAnswerTable(), m_page, m_status);
    });
}

void Program::startDraw()
{
    // The page calls this back; the draw runs on the action queue, as the judgements do.
    m_actions.post(
        [this] { drawNextQuestion(m_page, *m_window.bankTable(), m_state, m_random, m_practice, m_practice); });
}

void Program::reduceToDownloadPanel()
{
    const DownloadPanel& download = m_window.controls().download;
    QFrame* panel = download.panel;
    // The panel covers what is left of the window: the controls under it or beyond the
    // window's edge take no focus, key or click from now on, and its button takes the focus.
    for (QWidget* control : m_window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setEnabled(control == panel);
    download.downloadButton->setFocusPolicy(Qt::StrongFocus);
    download.downloadButton->setFocus();
    panel->move(0, 0);
    // With the panel moved to the top-left corner, the window is fixed at 400 by 240 pixels.
    m_window.setFixedSize(400, 240);
}

} // namespace lunvexa
