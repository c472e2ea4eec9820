/*
 * Writes the book through libxlsxwriter: a workbook is created on the path, its one sheet gets
 * column widths, a bold header and a row per question, and only a complete sheet is closed, which
 * is when the file is written. A failure or cancel frees the workbook instead. Large books switch
 * to constant-memory mode, which the strictly increasing row order allows.
 */
#include "XlsxExport.h"

#include "BookEntry.h"
#include "QuestionBook.h"

#include <QFile>

#include <xlsxwriter.h>

#include <array>

namespace lunvexa {

namespace {

// The width of each column, in characters.
constexpr auto columnWidths = std::to_array<double>({60, 8, 24, 24, 24, 24, 24, 10, 10});

bool writeText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const QString& text, lxw_format* format = nullptr)
{
    // left counts QString characters, UTF-16 units, before the text is encoded.
    const QByteArray bytes = text.left(xlsxCellCharacters).toUtf8();
    return worksheet_write_string(sheet, row, column, bytes.constData(), format) == LXW_NO_ERROR;
}

bool writeRow(lxw_worksheet* sheet, lxw_row_t row, const QStringList& texts, lxw_format* format = nullptr)
{
    for (qsizetype column = 0; column < texts.size(); ++column) {
        if (!writeText(sheet, row, static_cast<lxw_col_t>(column), texts[column], format))
            return false;
    }
    return true;
}

ExportResult writeSheet(
    const QuestionBook& book, lxw_workbook* workbook, lxw_worksheet* sheet, const ExportProgress& progress)
{
    const QStringList header = templateHeader(book.countsTimesWrong());
    for (qsizetype column = 0; column < header.size(); ++column) {
        const auto index = static_cast<lxw_col_t>(column);
        // The header may have no more columns than columnWidths holds, nine.
        if (worksheet_set_column(sheet, index, index, columnWidths[static_cast<size_t>(column)], nullptr)
            != LXW_NO_ERROR)
            return ExportResult::failed;
    }
    // The format belongs to the workbook and is freed with it.
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    if (!writeRow(sheet, 0, header, bold))
        return ExportResult::failed;

    const long long rows = static_cast<long long>(book.rows.size());
    // The times-wrong count goes in the header's last column, written as a number rather than
    // text.
    const auto timesColumn = static_cast<lxw_col_t>(header.size() - 1);
    for (size_t row = 0; row < book.rows.size(); ++row) {
        if (progress.cancelled())
            return ExportResult::cancelled;
        // Sheet row 0 is the header, so question n lands in row n + 1; at the limit the last
        // question fills row 1,048,575, the sheet's final row.
        const auto sheetRow = static_cast<lxw_row_t>(row + 1);
        if (!writeRow(sheet, sheetRow, templateTexts(bookEntry(book.rows.view(row)))))
            return ExportResult::failed;
        const std::optional<long long> times = book.timesWrongAt(row);
        if (times
            && worksheet_write_number(sheet, sheetRow, timesColumn, static_cast<double>(*times), nullptr)
                != LXW_NO_ERROR)
            return ExportResult::failed;
        progress.step(static_cast<long long>(row) + 1, rows);
    }
    return ExportResult::written;
}

} // namespace

ExportResult writeXlsx(const QuestionBook& book, const QString& path, const ExportProgress& progress)
{
    // Checked before any workbook is made.
    if (book.rows.size() > xlsxQuestionLimit)
        return ExportResult::failed;
    lxw_workbook_options options {};
    // Above 10,000 rows each row is flushed as the next begins, with texts stored inline rather
    // than shared.
    options.constant_memory = book.rows.size() > xlsxSharedStringRows ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    // A null workbook yields a null sheet, so one check covers both.
    lxw_worksheet* sheet = workbook != nullptr ? workbook_add_worksheet(workbook, nullptr) : nullptr;
    if (sheet == nullptr) {
        if (workbook != nullptr)
            lxw_workbook_free(workbook);
        return ExportResult::failed;
    }
    const ExportResult result = writeSheet(book, workbook, sheet, progress);
    if (result != ExportResult::written) {
        // Freed without writing the file, which is thrown away.
        lxw_workbook_free(workbook);
        return result;
    }
    // workbook_close writes and frees the workbook in one call; its error alone decides the
    // result.
    return workbook_close(workbook) == LXW_NO_ERROR ? ExportResult::written : ExportResult::failed;
}

} // namespace lunvexa
