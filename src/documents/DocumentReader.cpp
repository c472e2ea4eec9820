#include "DocumentReader.h"

#include "ReaderProtocol.h"
#include "ReaderReplyParser.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace lunvexa {

namespace {

// How often a waiting read looks at the cancel flag and the clock.
constexpr int pollMilliseconds = 10;
// At most this much of the reader's output is taken in one step.
constexpr qint64 chunkBytes = 256 * 1024;

// Runs in the child between fork and exec, so it only makes system calls. The processor time
// bounds a reader the program can no longer watch (a stopped program); a crash leaves no core
// file; the reader dies with the thread that started it.
void limitReader(const DocumentReaderLimits& limits)
{
    const auto seconds = static_cast<rlim_t>((limits.time.count() + 999) / 1000);
    const rlimit cpu {seconds, seconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit noCore {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#ifndef __SANITIZE_ADDRESS__
    const rlimit memory {static_cast<rlim_t>(limits.memoryBytes), static_cast<rlim_t>(limits.memoryBytes)};
    setrlimit(RLIMIT_AS, &memory);
#endif
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer reserves terabytes of address space, so RLIMIT_AS would stop it from
// starting: a sanitized reader is held to its resident memory by the sanitizer itself.
void limitSanitizedMemory(QProcess& process, qint64 memoryBytes)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
    if (!options.isEmpty())
        options += u':';
    options += QStringLiteral("hard_rss_limit_mb=%1").arg(memoryBytes / (1024 * 1024));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), options);
    process.setProcessEnvironment(environment);
}
#endif

void stop(QProcess& process)
{
    process.kill();
    process.waitForFinished(-1);
}

} // namespace

DocumentReader::DocumentReader(QString readerProgram, Limits limits)
    : m_program(std::move(readerProgram))
    , m_limits(limits)
{
}

QString DocumentReader::defaultProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lunvexa-document-reader");
}

bool DocumentReader::isReadable(const QString& path)
{
    static const QStringList suffixes {QStringLiteral("txt"), QStringLiteral("csv"), QStringLiteral("docx"),
        QStringLiteral("xlsx"), QStringLiteral("pdf")};
    return suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

DocumentText DocumentReader::read(
    const QString& path, const std::function<void(int permille)>& progress, const std::atomic<bool>& cancelled) const
{
    const DocumentText damaged {QString(), DocumentFault::damaged};
    const DocumentText cancel {QString(), DocumentFault::cancelled};
    if (cancelled)
        return cancel;

    QProcess process;
    process.setProgram(m_program);
    process.setArguments({QString::fromLatin1(readerProtocol::maxBytesOption), QString::number(m_limits.maxBytes),
        QStringLiteral("--"), path});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const Limits limits = m_limits;
    process.setChildProcessModifier([limits] { limitReader(limits); });
#ifdef __SANITIZE_ADDRESS__
    limitSanitizedMemory(process, m_limits.memoryBytes);
#endif
    const QDeadlineTimer deadline(m_limits.time);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1))))
        return damaged;

    ReaderReplyParser parser(m_limits.maxBytes);
    int shownProgress = -1;
    while (true) {
        if (cancelled) {
            stop(process);
            return cancel;
        }
        if (deadline.hasExpired()) {
            stop(process);
            return damaged;
        }
        if (process.bytesAvailable() == 0)
            process.waitForReadyRead(pollMilliseconds);
        const bool ended = process.state() == QProcess::NotRunning;
        while (process.bytesAvailable() > 0 && parser.state() != ReaderReplyParser::State::refused)
            parser.feed(process.read(chunkBytes));
        if (parser.state() == ReaderReplyParser::State::refused) {
            stop(process);
            return damaged;
        }
        if (progress && parser.progress() > shownProgress) {
            shownProgress = parser.progress();
            progress(shownProgress);
        }
        if (ended)
            break;
    }
    const bool clean = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return clean ? parser.result() : damaged;
}

} // namespace lunvexa
