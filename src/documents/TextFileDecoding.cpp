#include "TextFileDecoding.h"

#include <QStringDecoder>

#include <optional>

namespace lunvexa {

namespace {

// In one pass over the text, in place: QString::replace moves the rest of the text again for
// every batch of matches, which takes minutes for a text of 100 million characters.
QString withLineFeeds(QString text)
{
    QChar* const data = text.data();
    const qsizetype size = text.size();
    qsizetype written = 0;
    for (qsizetype read = 0; read < size; ++read) {
        QChar c = data[read];
        if (c == u'\r') {
            c = u'\n';
            if (read + 1 < size && data[read + 1] == u'\n')
                ++read;
        }
        data[written++] = c;
    }
    text.truncate(written);
    return text;
}

// UTF-32 first: its little-endian mark begins with UTF-16's.
std::optional<QStringConverter::Encoding> markedEncoding(QByteArrayView bytes)
{
    const auto startsWith = [bytes](std::string_view mark) {
        return bytes.startsWith(QByteArrayView(mark.data(), static_cast<qsizetype>(mark.size())));
    };
    using namespace std::string_view_literals;
    if (startsWith("\xFF\xFE\0\0"sv))
        return QStringConverter::Utf32LE;
    if (startsWith("\0\0\xFE\xFF"sv))
        return QStringConverter::Utf32BE;
    if (startsWith("\xEF\xBB\xBF"sv))
        return QStringConverter::Utf8;
    if (startsWith("\xFF\xFE"sv))
        return QStringConverter::Utf16LE;
    if (startsWith("\xFE\xFF"sv))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

DocumentText decodeTextFile(QByteArrayView bytes)
{
    if (const auto encoding = markedEncoding(bytes)) {
        // The decoder drops the mark itself.
        QStringDecoder decoder(*encoding);
        return {withLineFeeds(decoder.decode(bytes)), DocumentFault::none};
    }
    if (bytes.contains('\0'))
        return {QString(), DocumentFault::damaged};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder gb18030("GB18030");
        text = gb18030.decode(bytes);
    }
    return {withLineFeeds(std::move(text)), DocumentFault::none};
}

} // namespace lunvexa
