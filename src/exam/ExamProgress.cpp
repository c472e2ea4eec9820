#include "ExamProgress.h"

#include "ExamChange.h"
#include "ExamPaper.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <utility>

namespace lunvexa {

namespace {

constexpr quint32 magic = 0x4C584D45; // "LXME"
// Version 1 knew only papers drawn at random; version 2 adds the composition, and for each
// question its points and its option order.
constexpr quint16 randomPaperVersion = 1;
constexpr quint16 version = 2;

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

QByteArray orderBytes(const OptionOrder& order)
{
    QByteArray bytes;
    for (const int index : order)
        bytes.append(static_cast<char>(index));
    return bytes;
}

OptionOrder readOrder(QDataStream& in)
{
    QByteArray bytes;
    in >> bytes;
    OptionOrder order;
    for (const char index : bytes)
        order.push_back(static_cast<unsigned char>(index));
    return order;
}

void writeComposition(QDataStream& out, const PaperComposition& composition)
{
    out << quint8(composition.mode);
    for (const int count : composition.counts)
        out << qint32(count);
    for (const int points : composition.pointHalves)
        out << qint32(points);
}

bool readComposition(QDataStream& in, PaperComposition& composition)
{
    quint8 mode = 0;
    in >> mode;
    for (int& count : composition.counts)
        in >> count;
    for (int& points : composition.pointHalves)
        in >> points;
    if (mode > quint8(PaperMode::byType))
        return false;
    composition.mode = static_cast<PaperMode>(mode);
    return true;
}

bool withinPointBounds(int pointHalves)
{
    return pointHalves >= PaperComposition::minPointHalves && pointHalves <= PaperComposition::maxPointHalves;
}

} // namespace

std::optional<ExamProgress> ExamProgress::begun(ExamPaper paper, const ExamSettings& settings, std::string category)
{
    const int count = static_cast<int>(paper.questions.size());
    ExamProgress progress;
    progress.category = std::move(category);
    progress.settings = settings.bounded(count);
    progress.settings.questionCount = count;
    progress.composition = paper.composition;
    progress.questions = std::move(paper.questions);
    progress.timeLeftMs = progress.settings.limitMs();
    for (ExamQuestion& question : progress.questions) {
        question.ticks = 0;
        question.flagged = false;
    }
    if (!progress.isConsistent())
        return std::nullopt;
    return progress;
}

std::string ExamProgress::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << magic << version << bytesOf(category) << qint32(settings.minutes) << qint32(settings.passMark)
        << qint32(current) << qint64(timeLeftMs);
    writeComposition(out, composition);
    out << quint32(questions.size());
    for (const ExamQuestion& question : questions) {
        out << bytesOf(question.row.number) << bytesOf(question.row.question) << bytesOf(question.row.options)
            << bytesOf(question.row.answer) << quint8(question.ticks) << question.flagged
            << qint32(question.pointHalves) << orderBytes(question.order);
    }
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::optional<ExamProgress> ExamProgress::fromBytes(std::string_view bytes, std::span<const std::string> changes)
{
    const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 foundMagic = 0;
    quint16 foundVersion = 0;
    in >> foundMagic >> foundVersion;
    if (in.status() != QDataStream::Ok || foundMagic != magic
        || (foundVersion != version && foundVersion != randomPaperVersion))
        return std::nullopt;
    const bool byComposition = foundVersion == version;

    ExamProgress progress;
    qint32 minutes = 0;
    qint32 passMark = 0;
    qint32 current = 0;
    qint64 timeLeftMs = 0;
    quint32 count = 0;
    progress.category = readText(in);
    in >> minutes >> passMark >> current >> timeLeftMs;
    if (byComposition && !readComposition(in, progress.composition))
        return std::nullopt;
    in >> count;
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
        if (byComposition) {
            qint32 pointHalves = 0;
            in >> pointHalves;
            question.pointHalves = pointHalves;
            question.order = readOrder(in);
        }
        progress.questions.push_back(std::move(question));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;

    if (!byComposition)
        progress.composition = randomPaperComposition(progress.questions);
    progress.settings = {static_cast<int>(progress.questions.size()), minutes, passMark};
    progress.current = current;
    progress.timeLeftMs = timeLeftMs;
    for (const std::string& changeBytes : changes) {
        const std::optional<ExamChange> change = ExamChange::fromBytes(changeBytes);
        if (!change || !change->applyTo(progress))
            return std::nullopt;
    }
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
    const auto negative = [](int value) { return value < PaperComposition::minCount; };
    if (std::any_of(composition.counts.begin(), composition.counts.end(), negative)
        || composition.questionCount() != count
        || !std::all_of(composition.pointHalves.begin(), composition.pointHalves.end(), withinPointBounds))
        return false;
    return std::all_of(questions.begin(), questions.end(), [](const ExamQuestion& question) {
        return withinPointBounds(question.pointHalves) && question.hasValidOrder()
            && (question.ticks >> question.shownOptions().size()) == 0;
    });
}

} // namespace lunvexa
