/*
 * Reads exported files back for tests: workbook cells come from a separate tool process whose JSON
 * output is parsed, and a PDF is loaded through Poppler to collect each page's text without white
 * space and the names of its embedded fonts. Any failure to run the tool or load the document
 * yields an empty result.
 */
#include "ExportedFiles.h"

#include <poppler-document.h>
#include <poppler-font.h>
#include <poppler-page.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>
#include <iterator>
#include <memory>

namespace lunvexa {

SheetCells sheetCells(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral(LUNVEXA_SHEET_CELLS), {path});
    // A tool that takes over a minute, crashes or exits nonzero gives empty cells, the same as a
    // file that is no workbook.
    if (!tool.waitForFinished(60'000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    const QJsonObject sheet = QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
    SheetCells cells;
    cells.sharedStrings = sheet.value(u"sharedStrings").toBool();
    for (const QJsonValue row : sheet.value(u"rows").toArray())
        cells.rows.push_back(row.toVariant().toStringList());
    return cells;
}

PdfText pdfText(const QString& path)
{
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_file(QFile::encodeName(path).toStdString()));
    if (!document)
        return {};
    PdfText pdf;
    for (int i = 0; i < document->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        const poppler::byte_array utf8 = page->text().to_utf8();
        // Spaces are dropped so that text wrapped over lines compares as one string with
        // withoutSpaces output.
        pdf.pages += withoutSpaces(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }
    for (const poppler::font_info& font : document->fonts()) {
        // Fonts that are not embedded are left out.
        if (font.is_embedded())
            pdf.embeddedFonts += QString::fromStdString(font.name());
    }
    return pdf;
}

QString withoutSpaces(const QString& text)
{
    QString kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](QChar c) { return !c.isSpace(); });
    return kept;
}

} // namespace lunvexa
