#pragma once

#include "bank/RowStore.h"
#include "export/ExportFormat.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QFileDialog;
class QPrintDialog;
class QPrinter;

namespace lunvexa {

class ActionQueue;
class LearningRecord;
class MainWindow;
class StatusReporter;
struct QuestionBook;

// The question tables written out: "导出错题本" and "打印" on the page "已答错题", "导出题库" on
// the page "题库". The wrong-answer book holds each question of the list once, with the times the
// record counts it answered wrong, under the title "已答错题"; the bank list's book is titled
// with the category last imported. A file takes the format its name's extension names (PDF,
// Excel workbook or CSV); a name typed without one gets the extension of the filter chosen in
// the dialog.
//
// The tables are read on the action queue, in order with the answers and imports started before,
// and written or printed on a worker of the page's own, with the progress in the status line.
// Printing runs there too: Qt paints on a QPrinter from any thread, as the PDF export does, and
// a long book leaves the window free. One export or printout runs at a time: a new one cancels
// the one under way, which leaves the file that was there as it was.
class BookExports final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookExports)

public:
    // The category last imported (GBK); asked on the action queue.
    using BankCategory = std::function<std::string()>;
    enum class Source { wrongAnswers, bank };

    BookExports(MainWindow& window, LearningRecord& record, ActionQueue& actions, StatusReporter& status,
        BankCategory category);
    // Stops the work under way and waits for the worker.
    ~BookExports() override;

    // Asks for a file in a dialog, then writes the table there.
    void chooseFile(Source source);
    // Writes the table to the file in the format its name's extension names.
    void exportTo(Source source, const QString& path);
    // Asks for a printer in the print dialog, then prints the wrong-answer book there.
    void choosePrinter();
    // Prints the wrong-answer book on the printer, which nothing else may use meanwhile.
    void print(std::shared_ptr<QPrinter> printer);

    bool isIdle() const;
    // Stops the work under way and starts none from now on.
    void stop();
    bool waitUntilIdle(int milliseconds) { return m_worker.waitForDone(milliseconds); }

private:
    struct Job
    {
        Source source = Source::wrongAnswers;
        std::optional<ExportFormat> format; // none for a printout
        QString path;
        std::shared_ptr<QPrinter> printer;
        std::shared_ptr<std::atomic<bool>> cancelled;
        // Read on the action queue.
        RowStore rows;
        QString title;
    };

    void addKeys();
    // False, after saying so, when the table is empty.
    bool isWritable(Source source, bool printing);
    // Reads the table on the action queue, then hands the job to the worker.
    void start(Job job);
    // On the worker.
    QuestionBook bookOf(const Job& job) const;
    void run(const Job& job);

    MainWindow& m_window;
    LearningRecord& m_record;
    ActionQueue& m_actions;
    StatusReporter& m_status;
    const BankCategory m_category;
    QPointer<QFileDialog> m_fileDialog;
    QPointer<QPrintDialog> m_printDialog;
    QString m_folder; // where the file dialog opens: the one last chosen
    std::shared_ptr<std::atomic<bool>> m_cancelled; // of the latest job
    std::atomic<bool> m_stopped = false;
    // Last: its destructor waits for the work, which uses the members above.
    mutable QThreadPool m_worker;
};

} // namespace lunvexa
