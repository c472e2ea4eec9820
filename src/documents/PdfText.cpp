#include "PdfText.h"

#include "CompatibilityCharacters.h"
#include "DocumentFailure.h"
#include "ProgressMeter.h"

#include <QFile>
#include <poppler-document.h>
#include <poppler-page.h>

#include <memory>

namespace lunvexa {

namespace {

// Poppler separates the blocks it finds on a page, and the pages, by empty lines and form
// feeds: layout, not text, so they are dropped. Its lines end in LF.
QString withoutEmptyLines(QString text)
{
    text.remove(u'\f');
    QString lines;
    lines.reserve(text.size());
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        if (line.trimmed().isEmpty())
            continue;
        lines += line;
        lines += u'\n';
    }
    lines.chop(1);
    return lines;
}

} // namespace

QString pdfText(const QString& path, ProgressMeter& meter, qint64 maxTextLength)
{
    // Poppler's complaints about a damaged file would only fill the program's error output.
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_file(QFile::encodeName(path).toStdString()));
    if (!document)
        throw DocumentFailure(DocumentFault::damaged);
    if (document->is_locked())
        throw DocumentFailure(DocumentFault::encrypted);

    const int pages = document->pages();
    meter.setTotal(pages);
    QString text;
    for (int index = 0; index < pages; ++index) {
        const std::unique_ptr<poppler::page> page(document->create_page(index));
        if (!page)
            throw DocumentFailure(DocumentFault::damaged);
        const poppler::ustring pageText = page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout);
        if (text.size() + static_cast<qint64>(pageText.size()) > maxTextLength)
            throw DocumentFailure(DocumentFault::tooLarge);
        if (index > 0)
            text += u'\n';
        text
            += QStringView(reinterpret_cast<const char16_t*>(pageText.data()), static_cast<qsizetype>(pageText.size()));
        meter.reach(index + 1);
    }
    return withCommonCharacters(withoutEmptyLines(std::move(text)));
}

} // namespace lunvexa
