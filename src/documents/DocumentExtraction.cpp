/*
 * Extracts a document's text inside the current process. extractDocumentText creates the
 * ProgressMeter, and fileText picks a reader by the lowercased file suffix: a plain decode for txt
 * and csv, a ZipPackage for docx and xlsx, or the PDF reader. Any reader may throw
 * DocumentFailure, and running out of memory throws bad_alloc; both are caught only at the top and
 * turned into the fault that DocumentText returns.
 */
#include "DocumentExtraction.h"

#include "DocumentFailure.h"
#include "DocxText.h"
#include "PdfText.h"
#include "ProgressMeter.h"
#include "TextFileDecoding.h"
#include "XlsxText.h"
#include "ZipPackage.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>

namespace lunvexa {

namespace {

QString textFileText(const QString& path, qint64 size, qint64 maxBytes, ProgressMeter& meter)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DocumentFailure(DocumentFault::damaged);
    // The file is read in pieces of 8 MiB, and the meter is advanced after each piece.
    constexpr qint64 chunk = 8 << 20;
    meter.setTotal(size);
    QByteArray bytes;
    // One byte more than the bound is reserved, for the single extra byte that proves a file too
    // large.
    bytes.reserve(std::min(size, maxBytes) + 1);
    // Reading on past the size shows a file that grew beyond the bound meanwhile.
    while (bytes.size() <= maxBytes) {
        // The request never goes past maxBytes + 1 in total. With a bound of 10 and 10 bytes
        // already read, the loop runs once more and asks for 1 byte; if that byte arrives, the
        // size becomes 11 and the file is too large.
        const QByteArray piece = file.read(std::min(chunk, maxBytes + 1 - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
        meter.reach(bytes.size());
    }
    if (bytes.size() > maxBytes)
        throw DocumentFailure(DocumentFault::tooLarge);
    // A decoding fault, such as a failed decode, is rethrown so that it leaves through the same
    // catch as every other failure.
    DocumentText decoded = decodeTextFile(bytes);
    if (decoded.fault != DocumentFault::none)
        throw DocumentFailure(decoded.fault);
    return std::move(decoded.text);
}

QString fileText(const QString& path, qint64 maxBytes, ProgressMeter& meter)
{
    const QFileInfo info(path);
    // A folder, a device or a pipe is no document, whatever its name.
    if (!info.isFile())
        throw DocumentFailure(DocumentFault::damaged);
    // The size is checked before opening anything, so an oversized file fails without being read.
    if (info.size() > maxBytes)
        throw DocumentFailure(DocumentFault::tooLarge);
    // The suffix is compared in lower case; any suffix not handled below counts as damaged.
    const QString suffix = info.suffix().toLower();
    if (suffix == u"txt" || suffix == u"csv")
        return textFileText(path, info.size(), maxBytes, meter);
    if (suffix == u"docx") {
        // The package lives only for this read and is closed when the branch returns.
        ZipPackage package(path, maxBytes);
        return docxText(package, meter, maxBytes);
    }
    if (suffix == u"xlsx") {
        ZipPackage package(path, maxBytes);
        return xlsxText(package, meter, maxBytes);
    }
    if (suffix == u"pdf")
        return pdfText(path, meter, maxBytes);
    throw DocumentFailure(DocumentFault::damaged);
}

} // namespace

DocumentText extractDocumentText(
    const QString& path, qint64 maxBytes, const std::function<void(int permille)>& progress)
{
    try {
        ProgressMeter meter(progress);
        QString text = fileText(path, maxBytes, meter);
        // Text that is empty, or made only of whitespace, becomes noText rather than an empty
        // success.
        if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }))
            return {QString(), DocumentFault::noText};
        return {std::move(text), DocumentFault::none};
    } catch (const DocumentFailure& failure) {
        return {QString(), failure.fault()};
    } catch (const std::bad_alloc&) {
        // An allocation failure anywhere in the readers is reported as too large.
        return {QString(), DocumentFault::tooLarge};
    }
}

} // namespace lunvexa
