/*
 * Drives the program's window from the test thread the way a user does. After each click or key,
 * waitUntilIdle polls isIdle for up to 10 seconds while handling events, then handles the events
 * that are left. When a QVERIFY or QCOMPARE fails, the helper returns at once.
 */
#include "ProgramDriving.h"

#include "LocalHttpServer.h"
#include "app/Program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace lunvexa::ProgramDriving {

void serveTime(LocalHttpServer& server)
{
    LocalHttpServer::Response dated;
    dated.headers = {"Date: Wed, 23 Mar 2022 02:51:32 GMT"};
    server.setRoute("/", dated);
}

void waitUntilIdle(Program& program)
{
    QVERIFY(QTest::qWaitFor([&program] { return program.isIdle(); }, 10000));
    QCoreApplication::processEvents();
}

void click(Program& program, QAbstractButton* button)
{
    QVERIFY(button);
    button->click();
    waitUntilIdle(program);
}

void focusOn(Program& program, QWidget* control)
{
    QVERIFY(control);
    MainWindow& window = program.window();
    if (!window.isActiveWindow()) {
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        waitUntilIdle(program); // the first activation checks the version
    }
    control->setFocus();
    // Confirms that the focus really reached the control before any key is sent to it.
    QCOMPARE(QApplication::focusWidget(), control);
}

void pressKey(Program& program, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key, modifiers);
    waitUntilIdle(program);
}

void shutDownBusy(Program& program)
{
    // shutDown is first called with 0. Idleness is then polled for up to a minute while events are
    // handled, and only then must a 10-second shutDown succeed.
    program.shutDown(0);
    QVERIFY(QTest::qWaitFor([&program] { return program.isIdle(); }, 60000));
    QVERIFY(program.shutDown(10000));
}

} // namespace lunvexa::ProgramDriving
