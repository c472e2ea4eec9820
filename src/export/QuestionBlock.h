#pragma once

#include <QString>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace lunvexa {

struct BookEntry;
struct BookStyle;

// One question of the printed book laid out in lines: "12. 【单选题】" and the question, each
// option on lines of its own after its letter, the answer as letters and texts, and the times
// answered wrong where the table counts them. Long texts wrap, at any character where a word
// does not fit. Lines are measured from the block's top, so the pages can place the block whole
// or, when it is taller than a page, line by line.
class QuestionBlock final
{
    Q_DISABLE_COPY_MOVE(QuestionBlock)

public:
    QuestionBlock(
        const BookEntry& entry, long long number, std::optional<long long> timesWrong, const BookStyle& style);
    ~QuestionBlock();

    qreal height() const { return m_height; }
    size_t lineCount() const { return m_lines.size(); }
    qreal lineTop(size_t line) const { return m_lines[line].top; }
    qreal lineBottom(size_t line) const { return m_lines[line].top + m_lines[line].height; }
    // Draws the line with the block's top at y = top.
    void drawLine(QPainter& painter, size_t line, qreal top) const;

private:
    struct Line
    {
        const QTextLayout* layout;
        int index; // in the layout
        qreal top;
        qreal height;
    };

    // A paragraph: its first line starts at indent, the others at indent + hanging.
    void addParagraph(const QString& text, const QFont& font, qreal indent, qreal hanging,
        const QList<QTextLayout::FormatRange>& formats = {});

    const BookStyle& m_style;
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    std::vector<Line> m_lines;
    qreal m_height = 0;
};

} // namespace lunvexa
