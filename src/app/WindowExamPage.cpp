/*
 * Passes the action routines' ExamPage calls on to the window's controls. Each method puts its
 * widget access in a lambda and hands it to onWindowThread, which runs it at once on the window's
 * thread, or queues it there and blocks until it has run. Text goes both ways as GBK bytes: toGbk
 * and fromGbk convert at the widgets. Option captions also keep the raw bytes in a property, so
 * optionCaption returns exactly what setOptionCaption was given. Reads start from a default (-1,
 * empty, false) and return it unchanged when the lambda never runs.
 */
#include "WindowExamPage.h"

#include "ControlText.h"
#include "MainWindow.h"
#include "NumberBox.h"
#include "ProgressLabel.h"
#include "common/GbkCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

namespace lunvexa {

namespace {

// The option texts are kept as the bytes the bank holds, so judging and copying use them exactly
// and whole, even where a byte sequence has no Unicode form or the box shows them cut.
constexpr const char* gbkCaptionProperty = "gbkCaption";

} // namespace

WindowExamPage::WindowExamPage(MainWindow* window, std::function<void()> startDraw)
    : m_window(window)
    , m_startDraw(std::move(startDraw))
{
}

std::optional<DrawOrder> WindowExamPage::drawOrder()
{
    int index = -1;
    // When the window is closed or gone, index stays -1, and that is what drawOrderAt receives.
    onWindowThread([&](MainWindow& w) { index = w.controls().top.drawOrder->currentIndex(); });
    return drawOrderAt(index);
}

std::string WindowExamPage::numberBoxText()
{
    std::string text;
    onWindowThread([&](MainWindow& w) { text = toGbk(w.controls().top.numberBox->text()); });
    return text;
}

void WindowExamPage::setNumberBoxText(const std::string& text)
{
    onWindowThread([&](MainWindow& w) { w.controls().top.numberBox->setText(fromGbk(text)); });
}

void WindowExamPage::setProgressText(const std::string& text)
{
    onWindowThread([&](MainWindow& w) { w.controls().top.progress->setText(fromGbk(text)); });
}

void WindowExamPage::setQuestionText(const std::string& text)
{
    onWindowThread([&](MainWindow& w) { w.controls().exam.question->setPlainText(shownQString(text)); });
}

void WindowExamPage::setOptionVisible(int tag, bool visible)
{
    onWindowThread([&](MainWindow& w) {
        if (QCheckBox* box = w.optionBox(tag))
            box->setVisible(visible);
    });
}

std::string WindowExamPage::optionCaption(int tag)
{
    std::string caption;
    onWindowThread([&](MainWindow& w) {
        if (QCheckBox* box = w.optionBox(tag)) {
            const QVariant stored = box->property(gbkCaptionProperty);
            // The stored bytes win; converting the shown text is used only for a box whose caption
            // was never set here.
            caption = stored.isValid() ? stored.toByteArray().toStdString() : toGbk(box->text());
        }
    });
    return caption;
}

void WindowExamPage::setOptionCaption(int tag, const std::string& caption)
{
    onWindowThread([&](MainWindow& w) {
        if (QCheckBox* box = w.optionBox(tag)) {
            // The bytes are stored before the text is shown, so a caption that captionText alters
            // or cuts still reads back whole.
            box->setProperty(gbkCaptionProperty, QByteArray::fromStdString(caption));
            box->setText(captionText(caption));
        }
    });
}

bool WindowExamPage::isOptionTicked(int tag)
{
    bool ticked = false;
    onWindowThread([&](MainWindow& w) {
        if (QCheckBox* box = w.optionBox(tag))
            ticked = box->isChecked();
    });
    return ticked;
}

void WindowExamPage::setOptionTicked(int tag, bool ticked)
{
    onWindowThread([&](MainWindow& w) {
        if (QCheckBox* box = w.optionBox(tag))
            box->setChecked(ticked);
    });
}

bool WindowExamPage::shufflesOptions()
{
    bool shuffled = false;
    onWindowThread([&](MainWindow& w) { shuffled = w.controls().exam.shuffledOptions->isChecked(); });
    return shuffled;
}

std::string WindowExamPage::submitCaption()
{
    std::string caption;
    onWindowThread([&](MainWindow& w) { caption = toGbk(w.controls().exam.submitButton->text()); });
    return caption;
}

void WindowExamPage::setSubmitCaption(const std::string& caption)
{
    onWindowThread([&](MainWindow& w) { w.controls().exam.submitButton->setText(captionText(caption)); });
}

void WindowExamPage::setAnswerLabel(const std::string& text, Rgb background)
{
    onWindowThread([&](MainWindow& w) {
        QLabel* label = w.controls().exam.answer;
        label->setText(shownQString(text));
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(background));
        label->setPalette(palette);
    });
}

void WindowExamPage::setScoreText(const std::string& text)
{
    onWindowThread([&](MainWindow& w) { w.controls().top.score->setText(fromGbk(text)); });
}

void WindowExamPage::startDraw()
{
    // Runs on the caller's thread, not through onWindowThread, and is skipped once the page is
    // closed.
    if (!m_closed)
        m_startDraw();
}

void WindowExamPage::onWindowThread(const std::function<void(MainWindow&)>& call)
{
    if (m_closed || !m_window)
        return;
    // Reads the QPointer once, so the thread check and the direct call use the same object.
    MainWindow* window = m_window;
    // A blocking queued call from the window's own thread would wait on itself forever, so that
    // case calls directly.
    if (QThread::currentThread() == window->thread()) {
        call(*window);
        return;
    }
    // Capturing call by reference is sound only because BlockingQueuedConnection keeps this frame
    // alive until the lambda has run.
    QMetaObject::invokeMethod(
        window,
        [this, &call] {
            // Checked again because the window may close or be destroyed between queuing and
            // running.
            if (!m_closed && m_window)
                call(*m_window);
        },
        Qt::BlockingQueuedConnection);
}

} // namespace lunvexa
