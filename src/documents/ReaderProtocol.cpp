/*
 * Builds the reader's output frames: a one-letter tag, a decimal number and a newline; a text
 * frame follows its header with that many UTF-8 bytes.
 */
#include "ReaderProtocol.h"

namespace lunvexa::readerProtocol {

namespace {

QByteArray numberFrame(char tag, qint64 number)
{
    return tag + QByteArray::number(number) + '\n';
}

} // namespace

QByteArray progressFrame(int permille)
{
    return numberFrame('P', permille);
}

QByteArray lengthFrame(qsizetype length)
{
    return numberFrame('L', length);
}

QByteArray textFrame(QStringView piece)
{
    const QByteArray bytes = piece.toUtf8();
    // The header counts UTF-8 bytes, not UTF-16 units.
    return numberFrame('T', bytes.size()) + bytes;
}

QByteArray resultFrame(DocumentFault fault)
{
    return numberFrame('R', static_cast<int>(fault));
}

} // namespace lunvexa::readerProtocol
