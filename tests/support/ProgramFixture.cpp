/*
 * Provides the window-test fixture. setUpServer collects thread warnings and starts the local
 * server once. setUpFolder gives each test a fresh temporary folder and AppState and routes the
 * time answer again. startProgram builds Program on that folder with the server's URLs, shows the
 * window and waits. tearDown waits, shuts the program down and requires that no cross-thread
 * warning was collected. Controls are found by object name on the window, and each click or key
 * waits until the program is idle.
 */
#include "ProgramFixture.h"

#include "FileBytes.h"
#include "ProgramDriving.h"
#include "ThreadWarnings.h"

#include "bank/Category.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace lunvexa {

void ProgramFixture::setUpServer()
{
    ThreadWarnings::install();
    QVERIFY(m_server.start());
}

void ProgramFixture::setUpFolder()
{
    serveDate();
    m_dir = std::make_unique<QTemporaryDir>();
    m_state = std::make_unique<AppState>();
}

void ProgramFixture::tearDown()
{
    if (m_program) {
        waitUntilIdle();
        QVERIFY(m_program->shutDown(5000));
    }
    // Program is built from *m_state and the folder's path, so it is released before them.
    m_program.reset();
    m_state.reset();
    m_dir.reset();
    QCOMPARE(ThreadWarnings::take(), QStringList());
}

void ProgramFixture::serveDate()
{
    ProgramDriving::serveTime(m_server);
}

Endpoints ProgramFixture::endpoints() const
{
    // The server's root, "/notice" and "/download", all on the one local server.
    return {m_server.url("/"), m_server.url("/notice"), m_server.url("/download")};
}

void ProgramFixture::startProgram()
{
    // m_recordClock is read here, so a test has to set it before calling startProgram.
    m_program = std::make_unique<Program>(*m_state, m_dir->path(), endpoints(), monotonicMilliseconds,
        DocumentReader(QStringLiteral(LUNVEXA_DOCUMENT_READER)), m_recordClock);
    m_program->onWindowCreated();
    m_program->window().show();
    waitUntilIdle();
}

void ProgramFixture::restartProgram()
{
    waitUntilIdle();
    QVERIFY(m_program->shutDown(5000));
    m_program.reset();
    // The restarted program gets a fresh state, so only the files in the folder carry over from
    // the first run.
    m_state = std::make_unique<AppState>();
    startProgram();
}

void ProgramFixture::importInSequence()
{
    control<QComboBox>(u"组合框1")->setCurrentIndex(2);
    control<QLineEdit>(u"编辑框1")->setText(QStringLiteral("1"));
    click(QStringLiteral("按钮4"));
}

void ProgramFixture::writeBank(const std::string& caption, const std::string& bytes)
{
    QVERIFY(writeFileBytes(bankFilePath(m_dir->path(), caption), bytes));
}

std::string ProgramFixture::bankBytes(const std::string& caption) const
{
    return fileBytes(bankFilePath(m_dir->path(), caption));
}

void ProgramFixture::waitUntilIdle()
{
    ProgramDriving::waitUntilIdle(*m_program);
}

void ProgramFixture::click(const QString& name)
{
    auto* button = m_program->window().findChild<QAbstractButton*>(name);
    QVERIFY2(button, qPrintable(name));
    ProgramDriving::click(*m_program, button);
}

void ProgramFixture::tickOption(int tag)
{
    QCheckBox* box = m_program->window().optionBox(tag);
    // A hidden box fails the test. Unlike click(name), this doesn't wait until the program is
    // idle.
    QVERIFY(box->isVisible());
    box->click();
}

void ProgramFixture::focusOn(const QString& name)
{
    auto* control = m_program->window().findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    ProgramDriving::focusOn(*m_program, control);
}

void ProgramFixture::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    ProgramDriving::pressKey(*m_program, key, modifiers);
}

QLabel* ProgramFixture::statusLabel()
{
    return control<QLabel>(u"透明标签1指示");
}

QString ProgramFixture::statusText()
{
    return statusLabel()->text();
}

QString ProgramFixture::answerText()
{
    return control<QLabel>(u"标签1显示答案")->text();
}

QColor ProgramFixture::answerColour()
{
    // The answer label's background is read from its palette's Window role.
    return control<QLabel>(u"标签1显示答案")->palette().color(QPalette::Window);
}

QString ProgramFixture::submitCaption()
{
    return control<QPushButton>(u"按钮1")->text();
}

QString ProgramFixture::question()
{
    return control<QPlainTextEdit>(u"编辑框1问题")->toPlainText();
}

QStringList ProgramFixture::visibleOptions()
{
    QStringList captions;
    for (int tag = 1; tag <= 5; ++tag) {
        // isVisibleTo the parent judges the box's own visibility, independent of whether the
        // window itself is shown.
        if (QCheckBox* box = m_program->window().optionBox(tag); box->isVisibleTo(box->parentWidget()))
            captions << box->text();
    }
    return captions;
}

} // namespace lunvexa
