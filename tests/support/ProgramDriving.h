#pragma once

#include <QString>
#include <Qt>

class QAbstractButton;
class QWidget;

namespace lunvexa {

class LocalHttpServer;
class Program;

// Driving the program on its real window as a user does, for the window tests. The helpers
// check with QtTest's macros: a failure is recorded and the helper returns.
namespace ProgramDriving {

// Makes the server a time server whose Date header is Wed, 23 Mar 2022 02:51:32 GMT.
void serveTime(LocalHttpServer& server);
// The time stamp of that Date at UTC+8, as the status line shows it.
inline const QString servedStamp = QStringLiteral("2022年3月23日10时51分32秒");

// Waits until nothing runs, handling events meanwhile (the actions hand their control changes
// to this thread), then handles what they left for it.
void waitUntilIdle(Program& program);
void click(Program& program, QAbstractButton* button);
// Makes the window the active one, so that its keys work, and puts the focus on the control.
void focusOn(Program& program, QWidget* control);
// The key on the control with the focus, as the keyboard gives it.
void pressKey(Program& program, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Ends a program that may still be busy with a heavy test's work: after a failure, actions may
// still run; they end at once once the page is closed, but one may wait for this thread, so it
// keeps handling events meanwhile.
void shutDownBusy(Program& program);

} // namespace ProgramDriving

} // namespace lunvexa
