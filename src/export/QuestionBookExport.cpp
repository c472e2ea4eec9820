/*
 * Routes a book to one of three writers inside replaceFile, which hands over a descriptor and a
 * temporary path and puts the file in place only when the callback returns true. PDF and CSV write
 * through a QFile on that descriptor; XLSX writes by path, as its library opens the file itself. A
 * PDF is flushed and then has its text maps mended through the temporary path, which reads the
 * written bytes back.
 */
#include "QuestionBookExport.h"

#include "BookPages.h"
#include "BookStyle.h"
#include "CsvExport.h"
#include "PdfTextMapping.h"
#include "QuestionBook.h"
#include "XlsxExport.h"

#include "bank/FileReplacement.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace lunvexa {

namespace {

// Margins of the printed page, in millimetres: left, top, right, bottom.
const QMarginsF pageMargins(20, 15, 20, 15);

ExportResult writePdf(const QuestionBook& book, QFile& file, const ExportProgress& progress)
{
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(pageMargins, QPageLayout::Millimeter);
    writer.setTitle(book.title);
    writer.setCreator(QStringLiteral("Lunvexa"));
    return paintQuestionBook(book, writer, progress);
}

ExportResult writeFormat(
    const QuestionBook& book, ExportFormat format, int fd, const QString& temporaryPath, const ExportProgress& progress)
{
    if (format == ExportFormat::xlsx)
        return writeXlsx(book, temporaryPath, progress);
    QFile file;
    // DontCloseHandle: closing this QFile leaves the descriptor open for the code that gave it.
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return ExportResult::failed;
    const ExportResult result
        = format == ExportFormat::pdf ? writePdf(book, file, progress) : writeCsv(book, file, progress);
    if (result != ExportResult::written)
        return result;
    // The flush must come first, or the mending would map a file still missing the writer's
    // buffered bytes.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return ExportResult::failed;
    if (format == ExportFormat::pdf && !mendTextMapping(temporaryPath, bookFace()))
        return ExportResult::failed;
    return ExportResult::written;
}

} // namespace

ExportResult exportQuestionBook(
    const QuestionBook& book, const QString& path, ExportFormat format, const ExportProgress& progress)
{
    ExportResult result = ExportResult::failed;
    // result lives outside the callback so that, when replaceFile returns false, a cancel can be
    // told apart from a failure.
    const bool replaced = replaceFile(path, [&](int fd, const QString& temporaryPath) {
        result = writeFormat(book, format, fd, temporaryPath, progress);
        return result == ExportResult::written;
    });
    if (replaced)
        return ExportResult::written;
    // Cancelled, failed, or written and then not put in the old file's place.
    return result == ExportResult::cancelled ? ExportResult::cancelled : ExportResult::failed;
}

} // namespace lunvexa
