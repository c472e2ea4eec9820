// The reader process: takes one question document apart into text and hands the text to the
// program on its standard output (ReaderProtocol.h), so that the libraries that parse zip, XML
// and PDF never run in the program's own process. The program starts it for each document,
// with limits on its memory and time.

#include "documents/DocumentExtraction.h"
#include "documents/ReaderProtocol.h"

#include <QFile>

#include <cstdio>
#include <cstring>

using namespace lunvexa;

namespace {

bool put(const QByteArray& bytes)
{
    return std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout)
        == static_cast<size_t>(bytes.size());
}

bool putText(const QString& text)
{
    if (!put(readerProtocol::lengthFrame(text.size())))
        return false;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype length = std::min(readerProtocol::pieceLength, text.size() - from);
        // A piece ends at a whole character, never between the halves of a surrogate pair.
        if (from + length < text.size() && text[from + length - 1].isHighSurrogate())
            --length;
        if (!put(readerProtocol::textFrame(QStringView(text).sliced(from, length))))
            return false;
        from += length;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // lunvexa-document-reader --max-bytes N -- FILE
    if (argc != 5 || std::strcmp(argv[1], readerProtocol::maxBytesOption.data()) != 0
        || std::strcmp(argv[3], "--") != 0) {
        std::fputs("usage: lunvexa-document-reader --max-bytes N -- FILE\n", stderr);
        return 2;
    }
    bool ok = false;
    const qint64 maxBytes = QByteArray(argv[2]).toLongLong(&ok);
    if (!ok || maxBytes < 0)
        return 2;

    if (!put(QByteArray(readerProtocol::greeting.data(), static_cast<qsizetype>(readerProtocol::greeting.size()))))
        return 1;
    const DocumentText document = extractDocumentText(QFile::decodeName(argv[4]), maxBytes, [](int permille) {
        put(readerProtocol::progressFrame(permille));
        std::fflush(stdout);
    });
    const bool written = putText(document.text) && put(readerProtocol::resultFrame(document.fault));
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
