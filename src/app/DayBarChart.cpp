/*
 * Draws a chart of days with QPainter and keeps one of them selected. A subclass reports its days
 * through daysChanged and answers dayOf, barOf and textOf per index. paintEvent finds the highest
 * bar, picks a round scale step from it and paints in order: the selected column's background, the
 * grid with the left axis and dates, the bars, the subclass's drawing, the legend with the
 * selected day's text, the empty text and the focus frame. Keys and clicks change the selection
 * through select, which also sets the accessible description and repaints. plotArea fixes the room
 * around the plot; columns split its width evenly among the days.
 */
#include "DayBarChart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace lunvexa {

namespace {

// The program's blue for the bars, and the option boxes' light blue behind the selected day.
const QColor barColour(0, 136, 255);
const QColor selectedBackground(232, 244, 255);
const QColor gridColour(225, 225, 225);
const QColor axisTextColour(90, 90, 90);

// Each step's value is written on the left axis; four steps reach the top of the scale.
constexpr int gridSteps = 4; // the lines at 0, 25, 50, 75 and 100 % of the height

// The step of the left axis: the least of 1, 2, 5, 10, 20, 50 ... whose four steps reach the
// highest bar.
long long scaleStepFor(long long highest)
{
    // For each power of ten it tries 1, 2 and 5 times it, taking the first whose four steps reach
    // the highest bar: 9 gives 5 (top 20), 37 gives 10 (top 40), and 0 gives 1.
    for (long long power = 1;; power *= 10) {
        for (const long long factor : {1, 2, 5}) {
            if (factor * power * gridSteps >= highest)
                return factor * power;
        }
    }
}

} // namespace

// Strong focus lets Tab and clicks give the chart the keys that move the selection.
DayBarChart::DayBarChart(QWidget* parent, QString barLegend, QString emptyText, int labelEvery)
    : QWidget(parent)
    , m_barLegend(std::move(barLegend))
    , m_emptyText(std::move(emptyText))
    , m_labelEvery(labelEvery)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

// A negative count is taken as 0, and today is held within -1 to count - 1. That range is never
// empty, because count - 1 is at least -1, which std::clamp needs. The selection goes back to
// today.
void DayBarChart::daysChanged(int count, int today)
{
    m_count = std::max(count, 0);
    m_today = std::clamp(today, -1, m_count - 1);
    select(m_today);
}

QString DayBarChart::selectedDayText() const
{
    // With nothing selected the text is empty, so the legend's right side and the accessible
    // description are blank.
    return m_selected < 0 ? QString() : textOf(m_selected);
}

// An index past the end selects the last day, and below -1 it selects nothing. The description
// follows the selection, so assistive tools read the chosen day.
void DayBarChart::select(int index)
{
    m_selected = std::clamp(index, -1, m_count - 1);
    setAccessibleDescription(selectedDayText());
    update();
}

QRect DayBarChart::plotArea() const
{
    const QFontMetrics metrics(font());
    // Room for the legend above, the dates below and the axis numbers on either side.
    const int side = metrics.horizontalAdvance(QStringLiteral("1000%")) + margin;
    return rect().adjusted(side, 2 * metrics.height() + margin, -side, -(metrics.height() + margin));
}

double DayBarChart::columnWidth() const
{
    // With no days the width is 0, so callers never divide by a zero count.
    return m_count == 0 ? 0.0 : static_cast<double>(plotArea().width()) / m_count;
}

int DayBarChart::dayAt(int x) const
{
    const QRect plot = plotArea();
    if (m_count == 0 || x < plot.left() || x > plot.right())
        return -1;
    // A plot 600 wide from x 50 with 30 days has columns 20 wide, so x 95 gives 45 / 20 = 2.25,
    // day 2. The min keeps rounding at the right edge within the last day.
    return std::min(static_cast<int>((x - plot.left()) / columnWidth()), m_count - 1);
}

void DayBarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect plot = plotArea();

    // With no days the highest stays 0, and scaleStepFor(0) gives 1, so the axis reads 0 to 4.
    long long highest = 0;
    for (int index = 0; index < m_count; ++index)
        highest = std::max(highest, barOf(index));
    const long long scaleStep = scaleStepFor(highest);

    // The background is painted first so the grid and bars lie over it.
    if (m_selected >= 0) {
        const double width = columnWidth();
        painter.fillRect(
            QRectF(plot.left() + m_selected * width, plot.top(), width, plot.height()), selectedBackground);
    }
    paintGrid(painter, plot, scaleStep);
    // Bars are scaled to the top grid line, which is at least 4, so their division never has a
    // zero divisor.
    paintBars(painter, plot, scaleStep * gridSteps);
    paintOver(painter, plot);
    paintLegend(painter);
    // With no days or only zero bars, the empty text is written over the middle of the plot.
    if (highest == 0) {
        painter.setPen(axisTextColour);
        painter.drawText(plot, Qt::AlignCenter, m_emptyText);
    }
    // The frame shows only while the chart has the keys; the focus events repaint to draw or
    // remove it.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void DayBarChart::paintOver(QPainter&, const QRect&) const
{
}

int DayBarChart::paintLegendEntries(QPainter&, int x) const
{
    return x;
}

void DayBarChart::paintGrid(QPainter& painter, const QRect& plot, long long scaleStep) const
{
    const QFontMetrics metrics(font());
    for (int step = 0; step <= gridSteps; ++step) {
        // The same integer split as the subclass's labels, so grid and percent labels fall on the
        // same pixel rows.
        const int y = plot.bottom() - plot.height() * step / gridSteps;
        painter.setPen(gridColour);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(axisTextColour);
        // The number runs right-aligned from the widget's left edge up to a margin before the
        // plot.
        const QRect row(0, y - metrics.height() / 2, plot.left() - margin, metrics.height());
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, QString::number(scaleStep * step));
    }

    // The dates of today and of every few days from it, either way.
    const double width = columnWidth();
    for (int index = 0; index < m_count; ++index) {
        // Only days a multiple of labelEvery away from today get a date: today 29 with 5 gives 29,
        // 24, 19 … 4. A negative difference still leaves remainder 0 for multiples, so days after
        // today are labelled too.
        if (m_today < 0 || (index - m_today) % m_labelEvery != 0)
            continue;
        const QDate day = dayOf(index);
        // An 80-pixel box centred on the column, just below the plot.
        const QRectF label(plot.left() + (index + 0.5) * width - 40, plot.bottom() + margin / 2, 80, metrics.height());
        painter.drawText(
            label, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("%1-%2").arg(day.month()).arg(day.day()));
    }
}

void DayBarChart::paintBars(QPainter& painter, const QRect& plot, long long scaleTop) const
{
    const double width = columnWidth();
    for (int index = 0; index < m_count; ++index) {
        // Bar 30 with top 40 in a plot 200 high gives a height of 150.
        const double height = plot.height() * static_cast<double>(barOf(index)) / static_cast<double>(scaleTop);
        // The bar takes the middle 60 % of its column. The + 1 brings its foot down onto the zero
        // line drawn at plot.bottom().
        const QRectF bar(plot.left() + (index + 0.2) * width, plot.bottom() - height + 1, width * 0.6, height);
        painter.fillRect(bar, barColour);
    }
}

int DayBarChart::paintLegendText(QPainter& painter, int x, const QString& text) const
{
    const QFontMetrics metrics(font());
    painter.setPen(Qt::black);
    painter.drawText(QRect(x, margin / 2, metrics.horizontalAdvance(text), metrics.height()), Qt::AlignVCenter, text);
    // Three margins separate each legend entry from the next.
    return x + metrics.horizontalAdvance(text) + 3 * margin;
}

void DayBarChart::paintLegend(QPainter& painter) const
{
    const QFontMetrics metrics(font());
    const int top = margin / 2;
    const int height = metrics.height();
    int x = margin;
    // The swatch is half a text height square and vertically centred in the legend's row.
    painter.fillRect(QRect(x, top + height / 4, height / 2 + 2, height / 2), barColour);
    x += height / 2 + margin;
    // The bars' entry comes first, then the subclass's entries from where it ends.
    x = paintLegendEntries(painter, paintLegendText(painter, x, m_barLegend));

    painter.setPen(Qt::black);
    // The selected day's text fills the rest of the row, right-aligned.
    painter.drawText(QRect(x, top, width() - x - margin, height), Qt::AlignRight | Qt::AlignVCenter, selectedDayText());
}

void DayBarChart::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        // Left stops at the first day; with nothing selected it selects the first day.
        select(std::max(m_selected - 1, 0));
        break;
    case Qt::Key_Right:
        // Right from nothing selected picks the first day; past the last day select keeps the
        // last.
        select(m_selected + 1);
        break;
    case Qt::Key_Home:
        select(0);
        break;
    case Qt::Key_End:
        // With no days this gives -1, which clears the selection.
        select(m_count - 1);
        break;
    default:
        // Other keys go to QWidget unaccepted, so they can reach the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void DayBarChart::mousePressEvent(QMouseEvent* event)
{
    // A click outside the plot or on an empty chart leaves the selection as it was.
    if (const int day = dayAt(event->position().toPoint().x()); day >= 0)
        select(day);
    QWidget::mousePressEvent(event);
}

void DayBarChart::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void DayBarChart::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

} // namespace lunvexa
