/*
 * Turns each row of the book into one CSV line: the header first, then every row's template texts,
 * with a times-wrong cell appended when the book counts them. Each line is quoted as needed,
 * encoded to UTF-8 and written in one call, so a refused write stops the export at that line.
 */
#include "CsvExport.h"

#include "BookEntry.h"
#include "QuestionBook.h"

#include "common/NumberText.h"

#include <QIODevice>

namespace lunvexa {

namespace {

void appendCell(QString& line, const QString& cell)
{
    if (!line.isEmpty())
        line += u',';
    // A cell with no comma, quote or line break goes bare; otherwise x,"y is written as "x,""y""".
    if (!cell.contains(u',') && !cell.contains(u'"') && !cell.contains(u'\r') && !cell.contains(u'\n')) {
        line += cell;
        return;
    }
    line += u'"';
    line += QString(cell).replace(u'"', QStringLiteral("\"\""));
    line += u'"';
}

bool writeLine(QIODevice& out, const QStringList& cells)
{
    QString line;
    for (const QString& cell : cells)
        appendCell(line, cell);
    line += QStringLiteral("\r\n");
    const QByteArray bytes = line.toUtf8();
    // A short write counts as failure; nothing is retried.
    return out.write(bytes) == bytes.size();
}

} // namespace

ExportResult writeCsv(const QuestionBook& book, QIODevice& out, const ExportProgress& progress)
{
    const long long rows = static_cast<long long>(book.rows.size());
    if (out.write("\xEF\xBB\xBF", 3) != 3 || !writeLine(out, templateHeader(book.countsTimesWrong())))
        return ExportResult::failed;
    for (size_t row = 0; row < book.rows.size(); ++row) {
        if (progress.cancelled())
            return ExportResult::cancelled;
        QStringList cells = templateTexts(bookEntry(book.rows.view(row)));
        if (book.countsTimesWrong()) {
            const std::optional<long long> times = book.timesWrongAt(row);
            // A row past the counts gets an empty cell, so every line keeps the header's column
            // count.
            cells += times ? QString::fromStdString(integerText(*times)) : QString();
        }
        if (!writeLine(out, cells))
            return ExportResult::failed;
        progress.step(static_cast<long long>(row) + 1, rows);
    }
    return ExportResult::written;
}

} // namespace lunvexa
