#pragma once

#include <QString>
#include <QtGlobal>

#include <string>

namespace lunvexa {

// What reading a question document gives: its text, or why there is none.
enum class DocumentFault { none, damaged, noText, encrypted, tooLarge, cancelled };

struct DocumentText
{
    QString text; // empty unless fault is none
    DocumentFault fault = DocumentFault::none;

    friend bool operator==(const DocumentText&, const DocumentText&) = default;
};

// The bound of a document: its file, the XML read out of a zip archive and its text (in UTF-16
// units, so a text file within the bound always decodes within it). Past it, reading stops.
inline constexpr qint64 maxDocumentBytes = 200ll * 1024 * 1024;

// The status message after the time stamp (GBK): " 文档读取失败,文件已损坏或格式不符" and the like;
// empty for none and cancelled, which show no message.
std::string documentFaultMessage(DocumentFault fault);

} // namespace lunvexa
