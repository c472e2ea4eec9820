/*
 * Saves an exam in progress as a versioned snapshot and restores it, applying the changes recorded
 * since. toBytes writes through QDataStream. fromBytes reads the same layout with SnapshotReader,
 * accepts versions 1 to 3, fills in what older versions lack, replays each change in order through
 * ExamChange::applyTo, and finally checks the whole exam with isConsistent. begun makes the
 * starting state of a fresh exam and applies the same check, so every returned ExamProgress has
 * passed it.
 */
#include "ExamProgress.h"

#include "ExamChange.h"
#include "ExamPaper.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace lunvexa {

namespace {

constexpr quint32 magic = 0x4C584D45; // "LXME"
// Version 1 knew only papers drawn at random; version 2 adds the composition, and for each
// question its points and its option order; version 3 the forecast made as the exam began.
constexpr quint16 randomPaperVersion = 1;
constexpr quint16 compositionVersion = 2;
// The version toBytes writes; fromBytes accepts every version from randomPaperVersion up to this.
constexpr quint16 version = 3;

QByteArray bytesOf(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Each index becomes one byte, so indexes 0 to 255 survive the trip through readOrder. As a
// QByteArray the order is streamed with a length, like the texts.
QByteArray orderBytes(const OptionOrder& order)
{
    QByteArray bytes;
    for (const int index : order)
        bytes.append(static_cast<char>(index));
    return bytes;
}

// Reads the layout QDataStream writes (numbers big-endian, a text as its length and bytes)
// straight from the bytes: a paper of 100,000 questions is read as its exam resumes, and a
// stream would make a QByteArray of each text on the way. Past the end, it reads zeros and empty
// texts and is no longer ok.
class SnapshotReader final
{
public:
    explicit SnapshotReader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    // Big-endian: the bytes 00 00 01 02 read as a quint32 give 258. Signed numbers are assembled
    // as unsigned bits and then cast.
    template <typename Number> Number number()
    {
        // Once any read falls short, m_ok stays false and every later read returns zero or empty.
        if (!has(sizeof(Number)))
            return 0;
        std::make_unsigned_t<Number> bits = 0;
        for (std::size_t i = 0; i < sizeof(Number); ++i)
            bits = static_cast<std::make_unsigned_t<Number>>((bits << 8) | static_cast<unsigned char>(m_bytes[m_at++]));
        return static_cast<Number>(bits);
    }

    // A null text (length 0xFFFFFFFF) reads as empty.
    std::string_view text()
    {
        const auto size = number<quint32>();
        // A null text leaves the reader ok; a length beyond the bytes left makes it fail.
        if (size == 0xFFFFFFFF || !has(size))
            return {};
        const std::string_view text = m_bytes.substr(m_at, size);
        m_at += size;
        return text;
    }

    bool ok() const { return m_ok; }
    std::size_t left() const { return m_bytes.size() - m_at; }

private:
    bool has(std::size_t size)
    {
        // Sticky: a single failed check keeps m_ok false for the rest of the read.
        m_ok = m_ok && size <= left();
        return m_ok;
    }

    std::string_view m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
};

OptionOrder readOrder(SnapshotReader& in)
{
    const std::string_view bytes = in.text();
    OptionOrder order;
    order.reserve(bytes.size());
    for (const char index : bytes)
        order.push_back(static_cast<unsigned char>(index));
    return order;
}

// The mode byte, then every count and then every point value as qint32, in array order;
// readComposition reads them in the same order.
void writeComposition(QDataStream& out, const PaperComposition& composition)
{
    out << quint8(composition.mode);
    for (const int count : composition.counts)
        out << qint32(count);
    for (const int points : composition.pointHalves)
        out << qint32(points);
}

bool readComposition(SnapshotReader& in, PaperComposition& composition)
{
    const auto mode = in.number<quint8>();
    for (int& count : composition.counts)
        count = in.number<qint32>();
    for (int& points : composition.pointHalves)
        points = in.number<qint32>();
    // Read fully before the check; a mode byte above byType rejects the snapshot.
    if (mode > quint8(PaperMode::byType))
        return false;
    composition.mode = static_cast<PaperMode>(mode);
    return true;
}

void writeForecast(QDataStream& out, const std::optional<ExamForecast>& forecast)
{
    // All four figures are written even without a forecast, so the layout has one length either
    // way.
    out << quint8(forecast ? 1 : 0);
    const ExamForecast figures = forecast.value_or(ExamForecast {});
    out << qint32(figures.expectedTenths) << qint32(figures.lowTenths) << qint32(figures.highTenths)
        << qint32(figures.passTenths);
}

bool readForecast(SnapshotReader& in, std::optional<ExamForecast>& forecast)
{
    const auto present = in.number<quint8>();
    ExamForecast figures;
    figures.expectedTenths = in.number<qint32>();
    figures.lowTenths = in.number<qint32>();
    figures.highTenths = in.number<qint32>();
    figures.passTenths = in.number<qint32>();
    // A presence byte above 1 rejects the snapshot; 0 leaves the forecast unset and ignores the
    // figures.
    if (present > 1)
        return false;
    if (present == 1)
        forecast = figures;
    return true;
}

bool withinPointBounds(int pointHalves)
{
    return pointHalves >= PaperComposition::minPointHalves && pointHalves <= PaperComposition::maxPointHalves;
}

} // namespace

// Settings are first bounded for the paper's size and then given its exact question count. The
// clock starts at the full limit, and any ticks or flags the paper carried are cleared. A paper
// that fails isConsistent, for instance one with fewer than minQuestionCount questions, gives
// none.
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
    // The stream format is fixed so the layout does not change with the Qt version; SnapshotReader
    // reads exactly this layout.
    out.setVersion(QDataStream::Qt_6_0);
    // The question count of the settings is not written, since it is the number of questions
    // stored.
    out << magic << version << bytesOf(category) << qint32(settings.minutes) << qint32(settings.passMark)
        << qint32(current) << qint64(timeLeftMs);
    writeComposition(out, composition);
    writeForecast(out, forecast);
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
    SnapshotReader in(bytes);
    const auto foundMagic = in.number<quint32>();
    const auto foundVersion = in.number<quint16>();
    // The magic and version are checked before anything else is read; unknown versions give none.
    if (!in.ok() || foundMagic != magic || foundVersion < randomPaperVersion || foundVersion > version)
        return std::nullopt;
    // Versions 1 and 2 lack the forecast, and version 1 also lacks composition, points and orders.
    const bool byComposition = foundVersion >= compositionVersion;

    ExamProgress progress;
    progress.category = in.text();
    const auto minutes = in.number<qint32>();
    const auto passMark = in.number<qint32>();
    const auto current = in.number<qint32>();
    const auto timeLeftMs = in.number<qint64>();
    if (byComposition && !readComposition(in, progress.composition))
        return std::nullopt;
    if (foundVersion == version && !readForecast(in, progress.forecast))
        return std::nullopt;
    const auto count = in.number<quint32>();
    // The count is trusted for an allocation only as far as the bytes left can hold questions.
    const std::size_t leastQuestionBytes = byComposition ? 4 * 4 + 1 + 1 + 4 + 4 : 4 * 4 + 1 + 1;
    progress.questions.reserve(std::min<std::size_t>(count, in.left() / leastQuestionBytes));
    // The loop stops at the first short read, so a false count cannot add questions forever.
    for (quint32 i = 0; i < count && in.ok(); ++i) {
        ExamQuestion& question = progress.questions.emplace_back();
        question.row.number = in.text();
        question.row.question = in.text();
        question.row.options = in.text();
        question.row.answer = in.text();
        question.ticks = in.number<quint8>();
        question.flagged = in.number<qint8>() != 0;
        if (byComposition) {
            question.pointHalves = in.number<qint32>();
            question.order = readOrder(in);
        }
    }
    // Leftover bytes reject the snapshot as surely as missing ones.
    if (!in.ok() || in.left() != 0)
        return std::nullopt;

    // A version 1 snapshot held only random papers, so its composition is derived from its
    // questions.
    if (!byComposition)
        progress.composition = randomPaperComposition(progress.questions);
    // Built from the questions read and the stored minutes and pass mark; isConsistent later
    // rejects settings that bounding would change.
    progress.settings = {static_cast<int>(progress.questions.size()), minutes, passMark};
    // Set before replay, because every change is checked against the exam as the earlier ones left
    // it, and the last change sets the final time.
    progress.current = current;
    progress.timeLeftMs = timeLeftMs;
    for (const std::string& changeBytes : changes) {
        const std::optional<ExamChange> change = ExamChange::fromBytes(changeBytes);
        // A single unreadable or unfitting change rejects the whole exam, not just that change.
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
    // The settings must already be bounded for the count: bounding them again must change nothing.
    if (count < ExamSettings::minQuestionCount || settings.questionCount != count
        || settings.bounded(count) != settings)
        return false;
    if (current < 0 || current >= count || timeLeftMs < 0 || timeLeftMs > settings.limitMs())
        return false;
    // Counts below minCount count as negative.
    const auto negative = [](int value) { return value < PaperComposition::minCount; };
    if (std::any_of(composition.counts.begin(), composition.counts.end(), negative)
        || composition.questionCount() != count
        || !std::all_of(composition.pointHalves.begin(), composition.pointHalves.end(), withinPointBounds))
        return false;
    return std::all_of(questions.begin(), questions.end(), [](const ExamQuestion& question) {
        const std::optional<int> boxes = question.shownBoxCount();
        // No tick may lie at or beyond the boxes shown. Example: with 3 boxes, ticks 0b01000 shift
        // to 1 and fail. A question whose box count is unknown fails too.
        return withinPointBounds(question.pointHalves) && boxes && (question.ticks >> *boxes) == 0;
    });
}

} // namespace lunvexa
