/*
 * Writes test documents by hand. Office files are zip packages built from a content-types part,
 * package relationships, a main part and its own relationships: writeDocx and writeXlsx gather
 * ZipEntry values from the small XML builders below and hand them to writeZip. PDFs are drawn with
 * QPdfWriter and QPainter, or, for the encrypted one, assembled byte by byte and written with
 * writeFile.
 */
#include "DocumentFiles.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace lunvexa {

const char* const wordNamespaces
    = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
      R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" )"
      R"(xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape" xmlns:v="urn:schemas-microsoft-com:vml")";
const char* const sheetNamespaces = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                                    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

namespace {

const char* const xmlDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
const char* const relationshipTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Numbers relationships rId1, rId2, … in the given order, each type appended to the common type
// prefix; an empty list gives a Relationships element with no children.
QByteArray relationships(const std::vector<std::pair<QString, QString>>& typesAndTargets)
{
    QString xml = QString::fromUtf8(xmlDeclaration)
        + uR"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"_qs;
    int id = 0;
    for (const auto& [type, target] : typesAndTargets) {
        xml += QStringLiteral(R"(<Relationship Id="rId%1" Type="%2%3" Target="%4"/>)")
                   .arg(++id)
                   .arg(QString::fromUtf8(relationshipTypes), type, target);
    }
    return (xml + u"</Relationships>"_qs).toUtf8();
}

// The Defaults give every .rels and .xml part a generic type, and the one Override gives the main
// part its own content type.
QByteArray contentTypes(const QString& mainPart, const QString& mainType)
{
    return (QString::fromUtf8(xmlDeclaration)
        + uR"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"_qs
          uR"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"_qs
          uR"(<Default Extension="xml" ContentType="application/xml"/>)"_qs
        + QStringLiteral(R"(<Override PartName="/%1" ContentType="%2"/></Types>)").arg(mainPart, mainType))
        .toUtf8();
}

// Wraps content in root with the namespace declarations as attributes: part("sst",
// sheetNamespaces, c) gives the XML declaration, then <sst xmlns=…>c</sst>.
QByteArray part(const QString& root, const char* namespaces, const QString& content)
{
    return (QString::fromUtf8(xmlDeclaration) + u'<' + root + u' ' + QString::fromUtf8(namespaces) + u'>' + content
        + u"</"_qs + root + u'>')
        .toUtf8();
}

} // namespace

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeZip(const QString& path, const std::vector<ZipEntry>& entries)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const ZipEntry& entry : entries) {
        // Each entry is opened, written in full and closed before the next is opened; the first
        // failure returns false.
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.name))
            || file.write(entry.content) != entry.content.size())
            return false;
        file.close();
    }
    zip.close();
    // Errors from closing the archive show only in getZipError after close.
    return zip.getZipError() == UNZ_OK;
}

bool writeZipStreamed(const QString& path, const QString& name, const std::function<QByteArray()>& nextPiece)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    {
        // The entry lives in its own scope so it is closed and destroyed before the archive is
        // closed.
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
            return false;
        // An empty piece ends the entry, so nextPiece must return an empty array only after the
        // last piece.
        for (QByteArray piece = nextPiece(); !piece.isEmpty(); piece = nextPiece()) {
            if (file.write(piece) != piece.size())
                return false;
        }
        file.close();
    }
    zip.close();
    return zip.getZipError() == UNZ_OK;
}

bool writeDocx(const QString& path, const QString& bodyXml, const QString& numberingXml, const QString& stylesXml)
{
    const QString document = QStringLiteral("word/document.xml");
    std::vector<ZipEntry> entries {
        {QStringLiteral("[Content_Types].xml"),
            contentTypes(document,
                QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"))},
        {QStringLiteral("_rels/.rels"), relationships({{QStringLiteral("officeDocument"), document}})},
        {document, part(QStringLiteral("w:document"), wordNamespaces, u"<w:body>"_qs + bodyXml + u"</w:body>"_qs)},
    };
    // The document's relationships part is written even when empty; with both optional parts,
    // numbering gets rId1 and styles rId2.
    std::vector<std::pair<QString, QString>> documentRelationships;
    if (!numberingXml.isEmpty()) {
        entries.push_back(
            {QStringLiteral("word/numbering.xml"), part(QStringLiteral("w:numbering"), wordNamespaces, numberingXml)});
        documentRelationships.emplace_back(QStringLiteral("numbering"), QStringLiteral("numbering.xml"));
    }
    if (!stylesXml.isEmpty()) {
        entries.push_back(
            {QStringLiteral("word/styles.xml"), part(QStringLiteral("w:styles"), wordNamespaces, stylesXml)});
        documentRelationships.emplace_back(QStringLiteral("styles"), QStringLiteral("styles.xml"));
    }
    entries.push_back({QStringLiteral("word/_rels/document.xml.rels"), relationships(documentRelationships)});
    return writeZip(path, entries);
}

QString wordParagraph(const QString& text, int numId, int level)
{
    // numId 0 means no list and no paragraph properties; otherwise level and numId fill w:ilvl and
    // w:numId.
    const QString list = numId == 0
        ? QString()
        : QStringLiteral(R"(<w:pPr><w:numPr><w:ilvl w:val="%1"/><w:numId w:val="%2"/></w:numPr></w:pPr>)")
              .arg(level)
              .arg(numId);
    // The text is escaped for XML and keeps its spaces through xml:space="preserve".
    return u"<w:p>"_qs + list + uR"(<w:r><w:t xml:space="preserve">)"_qs + text.toHtmlEscaped()
        + u"</w:t></w:r></w:p>"_qs;
}

bool writeXlsx(const QString& path, const QStringList& sheetDataXml, const QString& sharedStringsXml)
{
    const QString workbook = QStringLiteral("xl/workbook.xml");
    QString sheets;
    std::vector<std::pair<QString, QString>> workbookRelationships;
    std::vector<ZipEntry> entries;
    for (qsizetype index = 0; index < sheetDataXml.size(); ++index) {
        const QString name = QStringLiteral("worksheets/sheet%1.xml").arg(index + 1);
        // Relationship ids count from 1 in the order they are added: the sheets come first.
        sheets += QStringLiteral(R"(<sheet name="Sheet%1" sheetId="%1" r:id="rId%1"/>)").arg(index + 1);
        workbookRelationships.emplace_back(QStringLiteral("worksheet"), name);
        // Sheet parts need no Override; the Default for .xml covers them.
        entries.push_back({u"xl/"_qs + name,
            part(QStringLiteral("worksheet"), sheetNamespaces,
                u"<sheetData>"_qs + sheetDataXml[index] + u"</sheetData>"_qs)});
    }
    if (!sharedStringsXml.isEmpty()) {
        entries.push_back(
            {QStringLiteral("xl/sharedStrings.xml"), part(QStringLiteral("sst"), sheetNamespaces, sharedStringsXml)});
        // Shared strings take the id after the last sheet, rId(n+1) for n sheets.
        workbookRelationships.emplace_back(QStringLiteral("sharedStrings"), QStringLiteral("sharedStrings.xml"));
    }
    entries.push_back({QStringLiteral("[Content_Types].xml"),
        contentTypes(
            workbook, QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"))});
    entries.push_back({QStringLiteral("_rels/.rels"), relationships({{QStringLiteral("officeDocument"), workbook}})});
    entries.push_back(
        {workbook, part(QStringLiteral("workbook"), sheetNamespaces, u"<sheets>"_qs + sheets + u"</sheets>"_qs)});
    entries.push_back({QStringLiteral("xl/_rels/workbook.xml.rels"), relationships(workbookRelationships)});
    return writeZip(path, entries);
}

bool writePdf(const QString& path, const std::vector<QStringList>& pages, int columns)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots per inch one unit is one point, so the 11-pixel font and the 16-unit line height
    // are in points.
    writer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(11);
    painter.setFont(font);
    // columns must not be 0, since the page width is divided by it.
    const int columnWidth = painter.viewport().width() / columns;
    const int lineHeight = 16;
    for (size_t page = 0; page < pages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        const QStringList& lines = pages[page];
        const qsizetype perColumn = (lines.size() + columns - 1) / columns;
        for (qsizetype line = 0; line < lines.size(); ++line) {
            const auto column = static_cast<int>(line / perColumn);
            const auto row = static_cast<int>(line % perColumn);
            // The y is a baseline, so the first row sits one line height down rather than above
            // the top edge.
            painter.drawText(column * columnWidth, (row + 1) * lineHeight, lines[line]);
        }
    }
    return painter.end();
}

bool writeImagePdf(const QString& path)
{
    QPdfWriter writer(path);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A white 200 by 100 picture with one black bar, finished before it is drawn scaled to 2000 by
    // 1000 on the page.
    QPainter imagePainter(&image);
    imagePainter.fillRect(20, 20, 160, 10, Qt::black);
    imagePainter.end();
    painter.drawImage(QRect(0, 0, 2000, 1000), image);
    return painter.end();
}

bool writeEncryptedPdf(const QString& path)
{
    // /O and /U are no hashes of any password: the empty password does not open the file.
    const QByteArray hash = QByteArray(32, '\x11').toHex();
    const QList<QByteArray> objects {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        "<< /Filter /Standard /V 1 /R 2 /O <" + hash + "> /U <" + hash + "> /P -4 >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    // The cross-reference table opens with the free entry for object 0; each object's entry is
    // added before the object itself, taking the file size at that moment as its 10-digit byte
    // offset.
    QByteArray table = "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f\r\n";
    for (qsizetype index = 0; index < objects.size(); ++index) {
        table += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n\r\n";
        pdf += QByteArray::number(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    const qsizetype tableOffset = pdf.size();
    const QByteArray id = QByteArray(16, '\x22').toHex();
    // The trailer names the catalog as root and object 4 as the encryption dictionary, with an /ID
    // pair, which the standard handler uses; startxref gives the offset where the table begins.
    pdf += table + "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R /Encrypt 4 0 R /ID [<"
        + id + "> <" + id + ">] >>\nstartxref\n" + QByteArray::number(tableOffset) + "\n%%EOF\n";
    return writeFile(path, pdf);
}

bool writeEncryptedOfficeFile(const QString& path)
{
    QByteArray file("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // The signature is padded with zeros to 512 bytes, so the stream name in UTF-16 starts at byte
    // 512; the file is then padded to 1024.
    file.append(512 - file.size(), '\0');
    const QString stream = QStringLiteral("EncryptionInfo");
    file.append(reinterpret_cast<const char*>(stream.utf16()), stream.size() * 2);
    file.append(1024 - file.size(), '\0');
    return writeFile(path, file);
}

} // namespace lunvexa
