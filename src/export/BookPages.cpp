/*
 * Paints a question book onto a paged device in two passes. The first pass uses a PageFlow without
 * a painter, only to learn the total page count. The second draws with that count, so each page
 * can show "第n页 / 共m页". flowRows turns each row into a QuestionBlock and places it. Progress runs
 * from 1 to 2·rows across both passes, and cancellation or a failed page stops either pass.
 */
#include "BookPages.h"

#include "BookEntry.h"
#include "BookStyle.h"
#include "QuestionBlock.h"
#include "QuestionBook.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace lunvexa {

namespace {

// Places question blocks on pages one after the other. Without a painter it only counts the
// pages; with one it draws the pages, each with its title, date and page number.
class PageFlow final
{
    // The flow holds a reference to the style, so it is neither copied nor moved.
    Q_DISABLE_COPY_MOVE(PageFlow)

public:
    struct Drawing
    {
        QPainter* painter;
        QPagedPaintDevice* device;
        const QuestionBook* book;
        // Total pages found by the counting pass, shown in every footer.
        int pageCount;
    };

    PageFlow(const BookStyle& style, std::optional<Drawing> drawing)
        : m_style(style)
        , m_drawing(drawing)
    {
    }

    int pages() const { return m_pages; }
    bool failed() const { return m_failed; }

    void place(const QuestionBlock& block)
    {
        const qreal bodyHeight = m_style.bodyBottom - m_style.bodyTop;
        // A new page starts before the first block. It also starts when a block would overrun the
        // body, is not already at the page top, and fits on a whole page. A taller block starts
        // where it is and is split line by line.
        if (m_pages == 0 || (!atPageTop() && m_y + block.height() > m_style.bodyBottom && block.height() <= bodyHeight))
            startPage();
        // Where the block's top stands; a block taller than a page moves up on each new page.
        qreal origin = m_y;
        for (size_t line = 0; line < block.lineCount(); ++line) {
            // A line moves to a new page when its bottom passes bodyBottom. A line that already
            // begins at bodyTop stays put, so an oversized line cannot open pages endlessly.
            if (origin + block.lineBottom(line) > m_style.bodyBottom
                && origin + block.lineTop(line) > m_style.bodyTop) {
                startPage();
                // The origin shifts so this line's top lands at bodyTop. With bodyTop 50 and
                // lineTop 300, the origin becomes -250.
                origin = m_style.bodyTop - block.lineTop(line);
            }
            if (m_drawing)
                block.drawLine(*m_drawing->painter, line, origin);
        }
        // The next block starts below this one's full height plus the question gap.
        m_y = origin + block.height() + m_style.questionGap;
    }

    // A book without questions still has its page.
    void finish()
    {
        if (m_pages == 0)
            startPage();
    }

private:
    // True at the top of a fresh page; the first block there never forces a new page.
    bool atPageTop() const { return m_y <= m_style.bodyTop; }

    void startPage()
    {
        // The device already has its first page, so newPage is called only from the second page
        // on. A failure is recorded and checked after each block.
        if (m_drawing && m_pages > 0 && !m_drawing->device->newPage())
            m_failed = true;
        // The count is raised before drawing the frame, so the footer shows this page's own
        // number.
        ++m_pages;
        m_y = m_style.bodyTop;
        if (m_drawing)
            drawFrame();
    }

    void drawFrame() const
    {
        QPainter& painter = *m_drawing->painter;
        const QString date = m_drawing->book->date.toString(u"yyyy-MM-dd");
        painter.setFont(m_style.small);
        const qreal dateWidth = QFontMetricsF(m_style.small, m_style.device).horizontalAdvance(date);
        const QRectF headingLine(0, 0, m_style.width, m_style.headingHeight);
        painter.drawText(headingLine, Qt::AlignRight | Qt::AlignVCenter, date);
        painter.setFont(m_style.heading);
        const QString title = QFontMetricsF(m_style.heading, m_style.device)
                                  .elidedText(m_drawing->book->title, Qt::ElideRight, m_style.width - 2 * dateWidth);
        painter.drawText(headingLine, Qt::AlignLeft | Qt::AlignVCenter, title);
        painter.setPen(QPen(Qt::black, m_style.ruleWidth));
        painter.drawLine(QPointF(0, m_style.headingHeight), QPointF(m_style.width, m_style.headingHeight));

        painter.setFont(m_style.small);
        const QString number = QStringLiteral("第%1页 / 共%2页").arg(m_pages).arg(m_drawing->pageCount);
        // The page number sits in the band between the body's bottom and the page's bottom edge.
        painter.drawText(QRectF(0, m_style.bodyBottom, m_style.width, m_style.pageHeight - m_style.bodyBottom),
            Qt::AlignHCenter | Qt::AlignBottom, number);
    }

    const BookStyle& m_style;
    const std::optional<Drawing> m_drawing;
    int m_pages = 0;
    qreal m_y = 0;
    bool m_failed = false;
};

// One pass over the book's rows: laying them out, and drawing them when the flow draws.
ExportResult flowRows(const QuestionBook& book, const BookStyle& style, PageFlow& flow, const ExportProgress& progress,
    long long stepsBefore)
{
    const auto rows = static_cast<long long>(book.rows.size());
    for (size_t row = 0; row < book.rows.size(); ++row) {
        // Cancellation is checked before each row, in both passes.
        if (progress.cancelled())
            return ExportResult::cancelled;
        const QuestionBlock block(
            bookEntry(book.rows.view(row)), static_cast<long long>(row) + 1, book.timesWrongAt(row), style);
        flow.place(block);
        if (flow.failed())
            return ExportResult::failed;
        // The counting pass reports steps 1 to rows and the drawing pass rows+1 to 2·rows, out of
        // 2·rows in total.
        progress.step(stepsBefore + static_cast<long long>(row) + 1, 2 * rows);
    }
    flow.finish();
    return flow.failed() ? ExportResult::failed : ExportResult::written;
}

} // namespace

ExportResult paintQuestionBook(const QuestionBook& book, QPagedPaintDevice& device, const ExportProgress& progress)
{
    const BookStyle style(device);
    PageFlow counting(style, std::nullopt);
    const ExportResult counted = flowRows(book, style, counting, progress, 0);
    // A cancelled or failed count stops before the painter opens the device.
    if (counted != ExportResult::written)
        return counted;

    QPainter painter;
    if (!painter.begin(&device))
        return ExportResult::failed;
    // Layout does not depend on drawing, so this pass breaks pages exactly as the counting pass
    // did and the total stays correct.
    PageFlow drawing(style, PageFlow::Drawing {&painter, &device, &book, counting.pages()});
    const ExportResult drawn = flowRows(book, style, drawing, progress, static_cast<long long>(book.rows.size()));
    // If ending the painter fails, the whole export counts as failed whatever the drawing pass
    // returned.
    return painter.end() ? drawn : ExportResult::failed;
}

} // namespace lunvexa
