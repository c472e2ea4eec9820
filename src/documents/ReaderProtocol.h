#pragma once

#include "DocumentText.h"

#include <QByteArray>
#include <QStringView>

#include <string_view>

namespace lunvexa::readerProtocol {

// The reader process is started as: lunvexa-document-reader --max-bytes N -- FILE
// and answers on its standard output in frames, ASCII apart from the text:
//   "LVXR1\n"             first, so that the output of any other program is refused
//   "P<permille>\n"       progress, 0 to 1000, any number of times
//   "L<n>\n"              the length of the text in UTF-16 units, before its pieces, so that
//                         the program holds it without growing it step by step
//   "T<n>\n", n bytes     a piece of the text in UTF-8, n at most maxPieceBytes
//   "R<fault>\n"          last: the number of a DocumentFault; the text counts only with 0
// then ends with exit code 0. Anything else is a reader that failed.
inline constexpr std::string_view greeting = "LVXR1\n";
inline constexpr std::string_view maxBytesOption = "--max-bytes";
// A piece holds at most this many UTF-16 units, so its UTF-8 form is at most three times as long.
inline constexpr qsizetype pieceLength = 64 * 1024;
inline constexpr qsizetype maxPieceBytes = 3 * pieceLength;

QByteArray progressFrame(int permille);
QByteArray lengthFrame(qsizetype length);
QByteArray textFrame(QStringView piece);
QByteArray resultFrame(DocumentFault fault);

} // namespace lunvexa::readerProtocol
