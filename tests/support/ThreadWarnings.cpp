#include "ThreadWarnings.h"

#include <QRegularExpression>

#include <mutex>
#include <utility>

namespace lunvexa {

namespace {

QtMessageHandler previousHandler = nullptr;
std::mutex mutex;
QStringList caught; // guarded by mutex

// The wording of Qt's warnings about an object used outside its thread, such as "Cannot
// create children for a parent that is in a different thread", "Timers cannot be started
// from another thread" or "QBasicTimer can only be used with threads started with QThread".
bool isCrossThreadWarning(const QString& message)
{
    static const QRegularExpression pattern(
        QStringLiteral("(in|to|by|from) (a different|another) thread|threads started with QThread"
                       "|outside the (GUI|main) thread|is not the object's thread"));
    return pattern.match(message).hasMatch();
}

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && isCrossThreadWarning(message)) {
        std::lock_guard lock(mutex);
        caught.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void ThreadWarnings::install()
{
    QtMessageHandler handler = qInstallMessageHandler(collect);
    if (handler != collect)
        previousHandler = handler;
}

QStringList ThreadWarnings::take()
{
    std::lock_guard lock(mutex);
    return std::exchange(caught, {});
}

} // namespace lunvexa
