/*
 * Runs the document import page over the controls of placeDocumentImportTab. openFile and
 * recognise each start a numbered request with its own cancel flag on a one-thread pool. The pool
 * reads or recognises the text, marks the questions the bank list already holds, and queues the
 * result back to show. show keeps only the latest request's result and records it as the shown
 * one. addToBank counts the preview's rows and posts the append to the action queue. When it
 * finishes, markAdded marks the added questions as held in the preview, provided that preview is
 * still the same one. Drops of one readable file are caught by an event filter on the page and the
 * box.
 */
#include "DocumentImportPage.h"

#include "ActionQueue.h"
#include "RecognitionTableModel.h"
#include "bank/QuestionTable.h"
#include "common/NumberText.h"
#include "common/StatusReporter.h"
#include "documents/QuestionRecognition.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include <unordered_set>

namespace lunvexa {

namespace {

// Shown at first, and after a recognition that found no question.
const QString usage = QStringLiteral("粘贴或打开题目文档, 识别后逐题检查, 没有问题的题目可加入题库。"
                                     "按键: Ctrl+O 打开文件, Ctrl+R 识别, Ctrl+Enter 加入题库");

// The one file a drag carries, when the page can read it.
QString readableFile(const QMimeData* data)
{
    // Only a drag of exactly one local file counts; several files or a link are left to the box.
    if (!data || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    const QString path = data->urls().front().toLocalFile();
    return DocumentReader::isReadable(path) ? path : QString();
}

// A question whose only problem is that the bank list holds it is counted as held, apart from
// those with real problems.
bool onlyHeld(const RecognisedQuestion& question)
{
    return question.problems.size() == 1 && question.problems.front() == RecognitionProblem::alreadyHeld;
}

} // namespace

DocumentImportPage::DocumentImportPage(const DocumentImportTab& controls, QuestionTable& bank, ActionQueue& actions,
    StatusReporter& status, std::function<bool()> examIsRunning, DocumentReader reader)
    : m_controls(controls)
    , m_bank(bank)
    , m_actions(actions)
    , m_status(status)
    , m_examIsRunning(std::move(examIsRunning))
    , m_reader(std::move(reader))
    , m_textBox(new DocumentTextBox(controls.text))
{
    // With one thread, requests run one after another. A new request cancels the older one, so the
    // older one ends early instead of delaying the new one.
    m_worker.setMaxThreadCount(1);
    connect(m_controls.openButton, &QPushButton::clicked, this, &DocumentImportPage::chooseFile);
    connect(m_controls.recogniseButton, &QPushButton::clicked, this, &DocumentImportPage::recognise);
    connect(m_controls.addButton, &QPushButton::clicked, this, &DocumentImportPage::addToBank);
    addKeys();
    m_controls.summary->setText(usage);
    // A file dropped anywhere on the page, the box included, is opened; other drops are the box's.
    m_controls.page->setAcceptDrops(true);
    // The filter sits on the box too, since the box would otherwise take a dropped file itself.
    m_controls.page->installEventFilter(this);
    m_controls.text->installEventFilter(this);
}

DocumentImportPage::~DocumentImportPage()
{
    // The flag stops a reading at once; the wait then keeps the worker from using the page after
    // it is gone.
    cancel();
    m_worker.waitForDone();
}

void DocumentImportPage::addKeys()
{
    struct PageKey
    {
        QPushButton* button;
        QString name;
        QList<QKeySequence> keys;
    };
    // Ctrl+Enter is bound to both the main Return key and the keypad's Enter.
    const PageKey pageKeys[] = {
        {m_controls.openButton, QStringLiteral("Ctrl+O"), {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {m_controls.recogniseButton, QStringLiteral("Ctrl+R"), {QKeySequence(Qt::CTRL | Qt::Key_R)}},
        {m_controls.addButton, QStringLiteral("Ctrl+Enter"),
            {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}},
    };
    for (const PageKey& key : pageKeys) {
        key.button->setToolTip(QStringLiteral("按键 ") + key.name);
        for (const QKeySequence& sequence : key.keys) {
            // A shortcut of the page is live only while the page is shown.
            auto* shortcut = new QShortcut(sequence, m_controls.page);
            shortcut->setContext(Qt::WindowShortcut);
            // Without repeat, holding the keys clicks the button once.
            shortcut->setAutoRepeat(false);
            // Each key clicks its button, so the keys and the mouse take the same path.
            connect(shortcut, &QShortcut::activated, key.button, &QPushButton::click);
        }
    }
}

void DocumentImportPage::chooseFile()
{
    // Only one dialog at a time. The QPointer turns null when the dialog deletes itself on
    // closing, which allows the next one.
    if (m_fileDialog)
        return;
    // Opened, not run: the window goes on while the dialog asks.
    auto* dialog = new QFileDialog(m_controls.page->window(), QStringLiteral("打开文件"), QString(),
        QStringLiteral("题目文档 (*.txt *.csv *.docx *.xlsx *.pdf)"));
    dialog->setObjectName(QStringLiteral("打开文件对话框"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &DocumentImportPage::openFile);
    m_fileDialog = dialog;
    dialog->open();
}

std::shared_ptr<std::atomic<bool>> DocumentImportPage::startRequest()
{
    // The old request's flag is set before a new one is made, so a task still queued or running
    // keeps its own flag and sees it set.
    cancel();
    ++m_request;
    m_cancelled = std::make_shared<std::atomic<bool>>(false);
    return m_cancelled;
}

void DocumentImportPage::cancel()
{
    if (m_cancelled)
        *m_cancelled = true;
}

bool DocumentImportPage::isIdle() const
{
    return m_worker.activeThreadCount() == 0;
}

void DocumentImportPage::openFile(const QString& path)
{
    const std::shared_ptr<std::atomic<bool>> cancelled = startRequest();
    // A task that starts after a newer request already cancelled it does nothing.
    m_worker.start([this, path, cancelled, request = m_request] {
        if (*cancelled)
            return;
        // Starting at -1 makes the first report show 0 %. After that, only a change of a whole
        // percent updates the status: permille 0 to 9 all give 0.
        int shownPercent = -1;
        DocumentText document = m_reader.read(
            path,
            [this, &shownPercent](int permille) {
                if (permille / 10 != shownPercent)
                    m_status.showProgress("文档读取中..." + integerText(shownPercent = permille / 10) + "%");
            },
            *cancelled);
        // A cancelled read shows nothing; the newer request reports instead.
        if (document.fault == DocumentFault::cancelled || *cancelled)
            return;
        // Any other fault is only reported; the box and the preview keep what they showed.
        if (document.fault != DocumentFault::none) {
            m_status.showStamped(documentFaultMessage(document.fault));
            return;
        }
        std::vector<RecognisedQuestion> questions = recognised(document.text);
        // The result is moved to this object's thread; show then drops it if a newer request was
        // made meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this, request, text = std::move(document.text), questions = std::move(questions)]() mutable {
                show(request, &text, std::move(questions));
            },
            Qt::QueuedConnection);
    });
}

void DocumentImportPage::recognise()
{
    const std::shared_ptr<std::atomic<bool>> cancelled = startRequest();
    // The text is copied when the request is made, so typing during the work does not change what
    // is recognised.
    m_worker.start([this, cancelled, request = m_request, text = m_textBox->text()] {
        if (*cancelled)
            return;
        std::vector<RecognisedQuestion> questions = recognised(text);
        QMetaObject::invokeMethod(
            this,
            [this, request, questions = std::move(questions)]() mutable {
                // No text, so the box keeps what was typed.
                show(request, nullptr, std::move(questions));
            },
            Qt::QueuedConnection);
    });
}

std::vector<RecognisedQuestion> DocumentImportPage::recognised(const QString& text) const
{
    std::vector<RecognisedQuestion> questions = recogniseQuestions(text);
    // The bank list as it is now; "加入题库" tests every row against it again.
    const RowStore rows = m_bank.snapshot();
    // The views point into the snapshot's rows, which live until this function returns, after the
    // marking has used them.
    std::unordered_set<std::string_view> held;
    held.reserve(rows.size());
    for (size_t row = 0; row < rows.size(); ++row)
        held.insert(rows.view(row).question);
    markHeldQuestions(questions, [&held](std::string_view question) { return held.contains(question); });
    return questions;
}

void DocumentImportPage::show(quint64 request, const QString* text, std::vector<RecognisedQuestion> questions)
{
    // Open a file as request 3, then press recognise as request 4: the file's result comes back
    // with 3 and is dropped.
    if (request != m_request)
        return;
    if (text)
        m_textBox->showDocument(*text);
    m_controls.table->setQuestions(std::move(questions));
    // Remembered so a later markAdded can tell whether the preview is still this one.
    m_shown = request;
    showSummary();
    emit recognised();
}

void DocumentImportPage::showSummary()
{
    const std::vector<RecognisedQuestion>& questions = m_controls.table->questions();
    const auto fine = std::count_if(
        questions.begin(), questions.end(), [](const RecognisedQuestion& q) { return q.problems.empty(); });
    const auto held = std::count_if(questions.begin(), questions.end(), onlyHeld);
    // 10 questions with 6 fine and 3 held leave 1 with a problem.
    const auto doubtful = static_cast<qsizetype>(questions.size()) - fine - held;
    m_controls.summary->setText(questions.empty()
            ? QStringLiteral("没有识别出题目。") + usage
            : QStringLiteral("识别出 %1 题: 可加入 %2 题, 题库中已有 %3 题, 有问题 %4 题 (红色, 不加入)")
                  .arg(questions.size())
                  .arg(fine)
                  .arg(held)
                  .arg(doubtful));
}

void DocumentImportPage::addToBank()
{
    // While an exam runs nothing joins the bank list, not even the fine rows.
    if (m_examIsRunning()) {
        m_status.showStamped(" 模拟考试进行中, 交卷后才能加入题库");
        return;
    }
    std::vector<QuestionRow> rows;
    long long held = 0;
    long long doubtful = 0;
    // Counted from the preview as it is when the button is pressed; later changes to the preview
    // do not touch these rows.
    for (const RecognisedQuestion& question : m_controls.table->questions()) {
        if (question.problems.empty())
            rows.push_back(question.row);
        else if (onlyHeld(question))
            ++held;
        else
            ++doubtful;
    }
    // The shown request is captured now, so the marking after the append applies only to this
    // preview.
    m_actions.post([this, rows = std::move(rows), held, doubtful, request = m_shown]() mutable {
        // The questions are copied before the rows are moved into the bank list, for the marking
        // afterwards.
        std::vector<std::string> questions;
        for (const QuestionRow& row : rows)
            questions.push_back(row.question);
        const std::vector<bool> appended = m_bank.appendNewQuestions(std::move(rows));
        const auto added = std::count(appended.begin(), appended.end(), true);
        // Rows not appended count as repeats along with those already held: 3 held and 6 rows of
        // which 5 were added give 4.
        const auto repeated = held + static_cast<long long>(appended.size()) - added;
        m_status.showStamped(" 文档导入完成,新增" + integerText(added) + "题,重复题目" + integerText(repeated)
            + "个,有问题未加入" + integerText(doubtful) + "题");
        // The marking runs back on the page's thread, where the preview's model lives.
        QMetaObject::invokeMethod(
            this, [this, request, questions = std::move(questions)] { markAdded(request, questions); },
            Qt::QueuedConnection);
    });
}

void DocumentImportPage::markAdded(quint64 request, const std::vector<std::string>& questions)
{
    // A preview replaced since the button was pressed is left alone.
    if (request != m_shown)
        return;
    const std::unordered_set<std::string_view> added(questions.begin(), questions.end());
    // The model's questions are copied, marked and set back, and the summary is recomputed. The
    // added questions then count as held, so a second press adds nothing more.
    std::vector<RecognisedQuestion> shown = m_controls.table->questions();
    markHeldQuestions(shown, [&added](std::string_view question) { return added.contains(question); });
    m_controls.table->setQuestions(std::move(shown));
    showSummary();
}

bool DocumentImportPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // A drag enter event is also a drag move event, so one cast serves both.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!readableFile(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            // Accepting and returning true keeps the box from taking the drag itself.
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = readableFile(drop->mimeData());
        if (!path.isEmpty()) {
            drop->acceptProposedAction();
            openFile(path);
            return true;
        }
    }
    // Drags of text or of unreadable files go on to the box or page as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace lunvexa
