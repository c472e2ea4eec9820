#pragma once

#include "DocumentImportControls.h"
#include "DocumentTextBox.h"
#include "documents/DocumentReader.h"
#include "documents/RecognisedQuestion.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QFileDialog;

namespace lunvexa {

class ActionQueue;
class QuestionTable;
class StatusReporter;

// The page "文档导入": a question document is pasted or typed into the box, or read from a file
// (the file dialog, or a file dropped on the page), and the questions recognised in it are
// previewed with their problems; "加入题库" then appends those without a problem to the bank list.
//
// Reading and recognising run on a worker of the page's own: a file is read by the reader
// process, and a new request stops the reading under way at once; only the latest request's
// result is shown. Questions join the bank list on the action queue, in order with captures,
// imports and saves, and not at all while a mock exam runs. Nothing is written to a file: "保存"
// does that, as after a capture.
class DocumentImportPage final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentImportPage)

public:
    DocumentImportPage(const DocumentImportTab& controls, QuestionTable& bank, ActionQueue& actions,
        StatusReporter& status, std::function<bool()> examIsRunning, DocumentReader reader = DocumentReader());
    // Stops a reading under way and waits for the worker.
    ~DocumentImportPage() override;

    // Reads the file into the box and recognises its questions.
    void openFile(const QString& path);
    // Recognises the questions of the box's text.
    void recognise();
    void addToBank();

    bool isIdle() const;
    // Stops a reading under way; a result not shown yet is dropped.
    void cancel();
    bool waitUntilIdle(int milliseconds) { return m_worker.waitForDone(milliseconds); }

signals:
    // The preview shows the questions of the latest request.
    void recognised();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addKeys();
    void chooseFile();
    // A new request: the one under way is stopped and its result will be dropped.
    std::shared_ptr<std::atomic<bool>> startRequest();
    // On the worker: the questions of the text, those the bank list holds marked.
    std::vector<RecognisedQuestion> recognised(const QString& text) const;
    // On the window's thread, for the latest request only.
    void show(quint64 request, const QString* text, std::vector<RecognisedQuestion> questions);
    void showSummary();
    // Marks the questions just added, as the bank list now holds them.
    void markAdded(quint64 request, const std::vector<std::string>& questions);

    const DocumentImportTab m_controls;
    QuestionTable& m_bank;
    ActionQueue& m_actions;
    StatusReporter& m_status;
    const std::function<bool()> m_examIsRunning;
    const DocumentReader m_reader;
    DocumentTextBox* m_textBox;
    QPointer<QFileDialog> m_fileDialog;
    quint64 m_request = 0; // the latest read or recognition asked for
    quint64 m_shown = 0; // the request whose questions the preview shows
    std::shared_ptr<std::atomic<bool>> m_cancelled; // of the latest request
    // Last: its destructor waits for the work, which uses the members above.
    mutable QThreadPool m_worker;
};

} // namespace lunvexa
