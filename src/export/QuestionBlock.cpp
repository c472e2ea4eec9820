/*
 * Lays out one question as a stack of QTextLayout paragraphs: heading with question, one per
 * option, the answer, and optionally the times wrong, each wrapped to the style's width. Every
 * line produced is recorded with its layout, index, top and height, so the pages can later draw
 * any single line at an offset without laying out again.
 */
#include "QuestionBlock.h"

#include "BookEntry.h"
#include "BookStyle.h"

#include "common/GbkCodec.h"
#include "common/NumberText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

namespace lunvexa {

QuestionBlock::QuestionBlock(
    const BookEntry& entry, long long number, std::optional<long long> timesWrong, const BookStyle& style)
    : m_style(style)
{
    const QString heading = QString::fromStdString(integerText(number)) + QStringLiteral(". 【")
        + fromGbk(questionTypeCaption(entry.type)) + QStringLiteral("】");
    QTextCharFormat bold;
    bold.setFont(style.bold);
    // The bold range covers only the number and the bracketed type caption; the question text
    // after it stays in the body font.
    addParagraph(heading + entry.question, style.body, 0, 0, {{0, static_cast<int>(heading.size()), bold}});
    m_height += style.paragraphGap;

    // The hanging indent is the width of "A. ", so wrapped option lines start under the option's
    // text, not under its letter.
    const qreal hanging = QFontMetricsF(style.body, style.device).horizontalAdvance(QStringLiteral("A. "));
    for (size_t i = 0; i < entry.options.size(); ++i) {
        // Letters count up from A by index: the fifth option gets E.
        const QString letter = QChar(u'A' + static_cast<char16_t>(i)) + QStringLiteral(". ");
        addParagraph(letter + entry.options[i], style.body, style.optionIndent, hanging);
    }
    m_height += style.paragraphGap;

    QString answer = QStringLiteral("答案：");
    // With letters the line reads 答案：B（answer text）; without them, the answer text alone.
    answer += entry.letters.isEmpty() ? entry.answer : entry.letters + u'（' + entry.answer + u'）';
    QTextCharFormat coloured;
    coloured.setForeground(style.answerColour);
    addParagraph(answer, style.body, style.optionIndent, 0, {{0, static_cast<int>(answer.size()), coloured}});
    if (timesWrong) {
        addParagraph(QStringLiteral("答错次数：") + QString::fromStdString(integerText(*timesWrong)), style.body,
            style.optionIndent, 0);
    }
}

QuestionBlock::~QuestionBlock() = default;

void QuestionBlock::addParagraph(
    const QString& text, const QFont& font, qreal indent, qreal hanging, const QList<QTextLayout::FormatRange>& formats)
{
    // Layouts sit behind unique_ptr so the Line records' pointers stay valid as the vector grows.
    auto& layout = m_layouts.emplace_back(std::make_unique<QTextLayout>(text, font, m_style.device));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setFormats(formats);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // The width shrinks by the left offset, so every line's right edge stays at the style's
        // width.
        const qreal left = line.lineNumber() == 0 ? indent : indent + hanging;
        line.setLineWidth(m_style.width - left);
        line.setPosition({left, m_height});
        m_lines.push_back({layout.get(), line.lineNumber(), m_height, line.height()});
        m_height += line.height();
    }
    layout->endLayout();
}

void QuestionBlock::drawLine(QPainter& painter, size_t line, qreal top) const
{
    const Line& placed = m_lines[line];
    placed.layout->lineAt(placed.index).draw(&painter, {0, top});
}

} // namespace lunvexa
