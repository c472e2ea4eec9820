#include "ProgramFixture.h"

#include "FileBytes.h"
#include "ThreadWarnings.h"

#include "bank/Category.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace lunvexa {

const QString ProgramFixture::stamp = QStringLiteral("2022年3月23日10时51分32秒");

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
    m_program.reset();
    m_state.reset();
    m_dir.reset();
    QCOMPARE(ThreadWarnings::take(), QStringList());
}

void ProgramFixture::serveDate()
{
    LocalHttpServer::Response dated;
    dated.headers = {"Date: Wed, 23 Mar 2022 02:51:32 GMT"};
    m_server.setRoute("/", dated);
}

Endpoints ProgramFixture::endpoints() const
{
    return {m_server.url("/"), m_server.url("/notice"), m_server.url("/download")};
}

void ProgramFixture::startProgram()
{
    m_program = std::make_unique<Program>(*m_state, m_dir->path(), endpoints());
    m_program->onWindowCreated();
    m_program->window().show();
    waitUntilIdle();
}

void ProgramFixture::restartProgram()
{
    waitUntilIdle();
    QVERIFY(m_program->shutDown(5000));
    m_program.reset();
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
    // The actions hand their control changes to this thread, so it must keep handling events.
    QVERIFY(QTest::qWaitFor([this] { return m_program->isIdle(); }, 10000));
    QCoreApplication::processEvents();
}

void ProgramFixture::click(const QString& name)
{
    auto* button = m_program->window().findChild<QAbstractButton*>(name);
    QVERIFY2(button, qPrintable(name));
    button->click();
    waitUntilIdle();
}

void ProgramFixture::tickOption(int tag)
{
    QCheckBox* box = m_program->window().optionBox(tag);
    QVERIFY(box->isVisible());
    box->click();
}

void ProgramFixture::focusOn(const QString& name)
{
    MainWindow& window = m_program->window();
    if (!window.isActiveWindow()) {
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        waitUntilIdle(); // the first activation checks the version
    }
    auto* control = window.findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    control->setFocus();
    QCOMPARE(QApplication::focusWidget(), control);
}

void ProgramFixture::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key, modifiers);
    waitUntilIdle();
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
        if (QCheckBox* box = m_program->window().optionBox(tag); box->isVisibleTo(box->parentWidget()))
            captions << box->text();
    }
    return captions;
}

} // namespace lunvexa
