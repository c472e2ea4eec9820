#include "ExamProgress.h"

#include "practice/Draw.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

namespace lunvexa {

namespace {

constexpr quint32 magic = 0x4C584D45; // "LXME"
constexpr quint16 version = 1;

QByteArray bytesOf(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string readText(QDataStream& in)
{
    QByteArray bytes;
    in >> bytes;
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace

std::string ExamProgress::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << magic << version << bytesOf(category) << qint32(settings.minutes) << qint32(settings.passMark)
        << qint32(current) << qint64(timeLeftMs) << quint32(questions.size());
    for (const ExamQuestion& question : questions) {
        out << bytesOf(question.row.number) << bytesOf(question.row.question) << bytesOf(question.row.options)
            << bytesOf(question.row.answer) << quint8(question.ticks) << question.flagged;
    }
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::optional<ExamProgress> ExamProgress::fromBytes(std::string_view bytes)
{
    const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 foundMagic = 0;
    quint16 foundVersion = 0;
    in >> foundMagic >> foundVersion;
    if (in.status() != QDataStream::Ok || foundMagic != magic || foundVersion != version)
        return std::nullopt;

    ExamProgress progress;
    qint32 minutes = 0;
    qint32 passMark = 0;
    qint32 current = 0;
    qint64 timeLeftMs = 0;
    quint32 count = 0;
    progress.category = readText(in);
    in >> minutes >> passMark >> current >> timeLeftMs >> count;
    // The count is not trusted for an allocation: a damaged one ends at the end of the bytes.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        ExamQuestion question;
        question.row.number = readText(in);
        question.row.question = readText(in);
        question.row.options = readText(in);
        question.row.answer = readText(in);
        quint8 ticks = 0;
        in >> ticks >> question.flagged;
        question.ticks = ticks;
        progress.questions.push_back(std::move(question));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;

    progress.settings = {static_cast<int>(progress.questions.size()), minutes, passMark};
    progress.current = current;
    progress.timeLeftMs = timeLeftMs;
    if (!progress.isConsistent())
        return std::nullopt;
    return progress;
}

bool ExamProgress::isConsistent() const
{
    const int count = static_cast<int>(questions.size());
    if (count < ExamSettings::minQuestionCount || settings.questionCount != count
        || settings.bounded(count) != settings)
        return false;
    if (current < 0 || current >= count || timeLeftMs < 0 || timeLeftMs > settings.limitMs())
        return false;
    for (const ExamQuestion& question : questions) {
        if (question.ticks >> optionPieces(question.row.options).size() != 0)
            return false;
    }
    return true;
}

} // namespace lunvexa
