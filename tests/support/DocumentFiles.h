#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace lunvexa {

// Real documents as Word, a spreadsheet program and a PDF printer would write them, made by the
// tests and the benchmark with the zip library and Qt's PDF writer. Each returns false when the
// file could not be written.

// Creates or truncates the file with the bytes.
bool writeFile(const QString& path, const QByteArray& bytes);

struct ZipEntry
{
    QString name;
    QByteArray content;
};

bool writeZip(const QString& path, const std::vector<ZipEntry>& entries);
// A zip entry whose content comes in pieces (for an entry larger than the memory one should take).
bool writeZipStreamed(const QString& path, const QString& name, const std::function<QByteArray()>& nextPiece);

// The namespace declarations a Word or spreadsheet part starts with.
extern const char* const wordNamespaces;
extern const char* const sheetNamespaces;

// A .docx whose word/document.xml holds bodyXml (the children of w:body, w:* elements) and,
// when given, the children of word/numbering.xml and word/styles.xml.
bool writeDocx(
    const QString& path, const QString& bodyXml, const QString& numberingXml = {}, const QString& stylesXml = {});
// A paragraph w:p of text, optionally in list numId at the level.
QString wordParagraph(const QString& text, int numId = 0, int level = 0);

// A .xlsx with the sheets' sheetData contents in order, and the shared strings' si elements.
bool writeXlsx(const QString& path, const QStringList& sheetDataXml, const QString& sharedStringsXml = {});

// A PDF of A4 pages with the lines of each page in a CJK font, one line under the other; with
// two columns, the first half of a page's lines on its left and the rest on its right.
bool writePdf(const QString& path, const std::vector<QStringList>& pages, int columns = 1);
// A PDF whose only page holds a picture and no text, as a scanner writes it.
bool writeImagePdf(const QString& path);
// A PDF of one empty page that opens only with a password (the standard security handler with a
// user password that is not empty).
bool writeEncryptedPdf(const QString& path);
// The shell of an Office document encrypted with a password: a compound file holding the
// stream EncryptionInfo (with nothing in it that could be decrypted).
bool writeEncryptedOfficeFile(const QString& path);

} // namespace lunvexa
