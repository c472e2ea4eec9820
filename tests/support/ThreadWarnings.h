#pragma once

#include <QStringList>

namespace lunvexa {

// Qt reports a widget, timer or socket notifier used from the wrong thread only as a warning,
// and the program goes on in an undefined state. The window tests install this collector in
// initTestCase and fail in cleanup on what it caught, so such a fault cannot pass unnoticed.
namespace ThreadWarnings {

// Collects Qt's cross-thread warnings from every thread; each message still reaches the
// handler that was in place (QtTest's log).
void install();

// The cross-thread warnings caught since the last call.
QStringList take();

} // namespace ThreadWarnings

} // namespace lunvexa
