/*
 * Turns the two question tables into files or printouts. The buttons and the Ctrl+E and Ctrl+P
 * shortcuts open dialogs that do not block the window. A chosen file or printer becomes a Job,
 * which start() posts to the action queue. There the table is copied and the title read, and the
 * job then goes to the one-thread m_worker. The worker builds a QuestionBook, writes or prints it,
 * reports a percentage while it works, and shows a stamped outcome at the end. Each new job sets
 * the cancel flag of the one before it, and stop() keeps queued jobs from reaching the worker.
 */
#include "BookExports.h"

#include "ActionQueue.h"
#include "MainWindow.h"
#include "bank/QuestionTable.h"
#include "common/GbkCodec.h"
#include "common/NumberText.h"
#include "common/StatusReporter.h"
#include "export/BookPages.h"
#include "export/QuestionBookExport.h"
#include "export/WrongAnswerBook.h"
#include "record/LearningRecord.h"
#include "record/RecordWrongAnswers.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>

#include <algorithm>
#include <array>

namespace lunvexa {

namespace {

// What the status line and the dialog call each table's output.
struct Kind
{
    const char* name; // "错题本": " 错题本已导出...共3题"
    const char* empty; // the table holds no question
    const char16_t* dialogTitle;
    const char16_t* fileName; // offered in the dialog, before the extension
};

// Any source other than wrongAnswers gets the bank's names.
const Kind& kindOf(BookExports::Source source)
{
    static const Kind wrongAnswers {"错题本", " 已答错题为空", u"导出错题本", u"错题本"};
    static const Kind bank {"题库", " 题库列表为空", u"导出题库", u"题库"};
    return source == BookExports::Source::wrongAnswers ? wrongAnswers : bank;
}

// The formats offered in the file dialog, the first one chosen.
struct FileType
{
    const char16_t* filter;
    const char16_t* extension;
};
constexpr std::array<FileType, 3> fileTypes {{
    {u"PDF 文档 (*.pdf)", u"pdf"},
    {u"Excel 工作簿 (*.xlsx)", u"xlsx"},
    {u"CSV 文件 (*.csv)", u"csv"},
}};

// An unknown filter falls back to the first file type's extension.
QString extensionOfFilter(const QString& filter)
{
    for (const FileType& type : fileTypes) {
        if (filter == QString::fromUtf16(type.filter))
            return QString::fromUtf16(type.extension);
    }
    return QString::fromUtf16(fileTypes.front().extension);
}

// Said instead of writing out a table that holds no question.
std::string emptyMessage(const Kind& kind, bool printing)
{
    return std::string(kind.empty) + (printing ? ", 未打印" : ", 未导出");
}

// The final status message, after the time stamp.
std::string outcomeMessage(const Kind& kind, bool printing, ExportResult result, size_t questions)
{
    // written builds the count message, as in " 错题本已导出...共3题". failed, and any value not listed,
    // falls through to the failure message below the switch.
    switch (result) {
    case ExportResult::written: {
        std::string message = " ";
        message += kind.name;
        message += printing ? "已打印...共" : "已导出...共";
        return message + integerText(static_cast<long long>(questions)) + "题";
    }
    case ExportResult::cancelled:
        return printing ? " 打印已取消" : " 导出已取消";
    case ExportResult::failed:
        break;
    }
    return printing ? " 打印失败" : " 导出失败";
}

} // namespace

BookExports::BookExports(
    MainWindow& window, LearningRecord& record, ActionQueue& actions, StatusReporter& status, BankCategory category)
    : m_window(window)
    , m_record(record)
    , m_actions(actions)
    , m_status(status)
    , m_category(std::move(category))
    , m_folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{
    // One thread, so at most one export or printout runs at a time, in the order the jobs were
    // started.
    m_worker.setMaxThreadCount(1);
    const MainWindow::Controls& controls = m_window.controls();
    connect(
        controls.wrongAnswers.exportButton, &QPushButton::clicked, this, [this] { chooseFile(Source::wrongAnswers); });
    connect(controls.wrongAnswers.printButton, &QPushButton::clicked, this, &BookExports::choosePrinter);
    connect(controls.bank.exportButton, &QPushButton::clicked, this, [this] { chooseFile(Source::bank); });
    addKeys();
}

BookExports::~BookExports()
{
    // Sets the cancel flag before waiting, so a running export can end early instead of writing
    // out the whole book.
    stop();
    m_worker.waitForDone();
}

void BookExports::addKeys()
{
    const MainWindow::Controls& controls = m_window.controls();
    struct PageKey
    {
        QWidget* page;
        QPushButton* button;
        QKeySequence keys;
    };
    const PageKey pageKeys[] = {
        {controls.wrongAnswers.page, controls.wrongAnswers.exportButton, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {controls.wrongAnswers.page, controls.wrongAnswers.printButton, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {controls.bank.page, controls.bank.exportButton, QKeySequence(Qt::CTRL | Qt::Key_E)},
    };
    for (const PageKey& key : pageKeys) {
        // The tooltip shows the key sequence in the platform's own text.
        key.button->setToolTip(QStringLiteral("按键 ") + key.keys.toString());
        // A shortcut of the page is live only while the page is shown.
        auto* shortcut = new QShortcut(key.keys, key.page);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        // The shortcut clicks the button, so it goes through the same slot and the same
        // empty-table check as a mouse click.
        connect(shortcut, &QShortcut::activated, key.button, &QPushButton::click);
    }
}

void BookExports::chooseFile(Source source)
{
    // A dialog closed is deleted later: only one still shown keeps another from opening.
    if ((m_fileDialog && m_fileDialog->isVisible()) || !isWritable(source, false))
        return;
    const Kind& kind = kindOf(source);
    QStringList filters;
    for (const FileType& type : fileTypes)
        filters.append(QString::fromUtf16(type.filter));
    // Opened, not run: the window goes on while the dialog asks.
    auto* dialog = new QFileDialog(&m_window, QString::fromUtf16(kind.dialogTitle), m_folder, filters.join(u";;"));
    dialog->setObjectName(QStringLiteral("导出文件对话框"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setDefaultSuffix(QString::fromUtf16(fileTypes.front().extension));
    dialog->selectFile(QString::fromUtf16(kind.fileName) + u'.' + QString::fromUtf16(fileTypes.front().extension));
    // A name typed without an extension takes the one of the filter chosen: the dialog adds it
    // before it asks whether to replace a file of that name.
    connect(dialog, &QFileDialog::filterSelected, dialog,
        [dialog](const QString& filter) { dialog->setDefaultSuffix(extensionOfFilter(filter)); });
    // Remembers the chosen folder for the next dialog, then exports there.
    connect(dialog, &QFileDialog::fileSelected, this, [this, source](const QString& path) {
        m_folder = QFileInfo(path).absolutePath();
        exportTo(source, path);
    });
    m_fileDialog = dialog;
    dialog->open();
}

void BookExports::exportTo(Source source, const QString& path)
{
    // The format comes from the path's extension; an unsupported extension gives none.
    const std::optional<ExportFormat> format = exportFormatForPath(path);
    if (!format) {
        m_status.showStamped(" 未导出...文件类型须为.pdf、.xlsx或.csv");
        return;
    }
    start({source, format, path, nullptr, {}, {}, {}});
}

void BookExports::choosePrinter()
{
    // The same guard as chooseFile: no second dialog while one is shown, and nothing for an empty
    // table.
    if ((m_printDialog && m_printDialog->isVisible()) || !isWritable(Source::wrongAnswers, true))
        return;
    // Each printout has a printer of its own: the worker may still print on the last one.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("已答错题"));
    printer->setCreator(QStringLiteral("Lunvexa"));
    auto* dialog = new QPrintDialog(printer.get(), &m_window);
    dialog->setObjectName(QStringLiteral("打印对话框"));
    // The whole book is printed: no choice of pages.
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies
        | QAbstractPrintDialog::PrintShowPageSize);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda holds a share of the printer, so the printer outlives the dialog and is passed on
    // to the job.
    connect(
        dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), this, [this, printer](QPrinter*) { print(printer); });
    m_printDialog = dialog;
    dialog->open();
}

void BookExports::print(std::shared_ptr<QPrinter> printer)
{
    // A job with a printer and no format is a printout; run() tells the two apart by the printer.
    start({Source::wrongAnswers, std::nullopt, {}, std::move(printer), {}, {}, {}});
}

bool BookExports::isIdle() const
{
    return m_worker.activeThreadCount() == 0;
}

void BookExports::stop()
{
    m_stopped = true;
    if (m_cancelled)
        *m_cancelled = true;
}

bool BookExports::isWritable(Source source, bool printing)
{
    const QuestionTable* table = source == Source::wrongAnswers ? m_window.wrongAnswerTable() : m_window.bankTable();
    if (table->rowCount() > 0)
        return true;
    m_status.showStamped(emptyMessage(kindOf(source), printing));
    return false;
}

void BookExports::start(Job job)
{
    // Cancels the previous job through the flag its Job shares, even if that job is already on the
    // worker.
    if (m_cancelled)
        *m_cancelled = true;
    // Gives this job a new flag and stores it as the latest, for the next start() or stop() to
    // set.
    job.cancelled = m_cancelled = std::make_shared<std::atomic<bool>>(false);
    m_actions.post([this, job = std::move(job)]() mutable {
        const bool wrongAnswers = job.source == Source::wrongAnswers;
        // Reading the table on the action queue keeps the copy in order with answers and imports
        // posted before it.
        job.rows = (wrongAnswers ? m_window.wrongAnswerTable() : m_window.bankTable())->snapshot();
        job.title = wrongAnswers ? QStringLiteral("已答错题") : fromGbk(m_category());
        // Checked on the action queue, so after stop() no further job is handed to the worker.
        if (!m_stopped)
            m_worker.start([this, job = std::move(job)] { run(job); });
    });
}

QuestionBook BookExports::bookOf(const Job& job) const
{
    const QDate today = QDate::currentDate();
    if (job.source == Source::bank)
        return {job.title, today, job.rows, {}};
    // The wrong-answer book asks the record how many times each of its questions was answered
    // wrong.
    return wrongAnswerBook(job.title, today, job.rows, [this](const std::vector<std::string>& questions) {
        return m_record.read(RecordWrongAnswers::timesWrong, questions);
    });
}

void BookExports::run(const Job& job)
{
    const Kind& kind = kindOf(job.source);
    const bool printing = job.printer != nullptr;
    // The table may have emptied between the click and the copy taken on the action queue.
    if (job.rows.size() == 0) {
        m_status.showStamped(emptyMessage(kind, printing));
        return;
    }
    // Starts as cancelled, so a job cancelled before it began reports cancelled with 0 questions.
    ExportResult result = ExportResult::cancelled;
    size_t questions = 0;
    if (!*job.cancelled) {
        const QuestionBook book = bookOf(job);
        questions = book.rows.size();
        const std::string doing = std::string(kind.name) + (printing ? "打印中..." : "导出中...");
        int shownPercent = -1;
        ExportProgress progress;
        progress.cancel = job.cancelled.get();
        progress.report = [&](long long done, long long total) {
            // Example: 37 of 250 done gives 14%. A total of 0 divides by 1 instead. The status
            // line is updated only when the percentage changes, so at most 101 times.
            const auto percent = static_cast<int>(done * 100 / std::max(total, 1LL));
            if (percent != shownPercent)
                m_status.showProgress(doing + integerText(shownPercent = percent) + "%");
        };
        result = printing ? paintQuestionBook(book, *job.printer, progress)
                          : exportQuestionBook(book, job.path, *job.format, progress);
    }
    m_status.showStamped(outcomeMessage(kind, printing, result, questions));
}

} // namespace lunvexa
