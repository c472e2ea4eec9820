#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace lunvexa {

// Reading back what the exports wrote, through other libraries than the ones that wrote it.

// A workbook's first sheet read through QuaZip, in a process of its own (SheetCellsTool.cpp): its
// rows by their row number from 1, each cell's text under its column, shared strings, strings in
// the cells and numbers alike. Empty when the file is no workbook.
struct SheetCells
{
    std::vector<QStringList> rows;
    bool sharedStrings = false; // the workbook has a table of shared strings
};
SheetCells sheetCells(const QString& path);

// A PDF read through Poppler.
struct PdfText
{
    QStringList pages; // the text of each page without white space, so a wrapped text reads as one
    QStringList embeddedFonts; // the names of the fonts embedded in it
};
PdfText pdfText(const QString& path);

// The text without its white space, to be compared with a page's.
QString withoutSpaces(const QString& text);

} // namespace lunvexa
