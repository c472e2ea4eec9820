/*
 * Fills DayBarChart's hooks from a vector of DayStatistics, oldest first. setDays stores the days
 * and hands the base their count, with the last day as today. The base then asks dayOf, barOf and
 * textOf for each index below that count and draws the bars of answers. paintOver adds the right
 * axis in percent and a line through each day's share of right answers. paintLegendEntries adds
 * that line's entry after the bars' one.
 */
#include "DailyChart.h"

#include "common/GbkCodec.h"
#include "record/StatisticsTexts.h"

#include <QPainter>
#include <QPainterPath>

namespace lunvexa {

namespace {

// A darker shade of the answer label's green for the accuracy.
const QColor lineColour(60, 160, 0);
const QColor axisTextColour(90, 90, 90);

// Four steps give the labels 0, 25, 50, 75 and 100 % on the same heights as the base's grid lines,
// which also uses four steps.
constexpr int percentSteps = 4; // at the lines of the left axis' grid
constexpr int labelEvery = 5; // days between the dates under the bars, counted back from today

} // namespace

DailyChart::DailyChart(QWidget* parent)
    : DayBarChart(parent, QStringLiteral("每天答题数 (左)"), QStringLiteral("最近30天没有答题"), labelEvery)
{
}

// Today is the last index; with no days it is -1, so daysChanged leaves nothing selected.
void DailyChart::setDays(std::vector<DayStatistics> days)
{
    m_days = std::move(days);
    const auto count = static_cast<int>(m_days.size());
    daysChanged(count, count - 1);
}

// The base calls these only with indices below the count given to daysChanged, so the index is
// within m_days.
QDate DailyChart::dayOf(int index) const
{
    return m_days[static_cast<size_t>(index)].day;
}

long long DailyChart::barOf(int index) const
{
    return m_days[static_cast<size_t>(index)].answers;
}

QString DailyChart::textOf(int index) const
{
    return fromGbk(dayText(m_days[static_cast<size_t>(index)]));
}

void DailyChart::paintOver(QPainter& painter, const QRect& plot) const
{
    const QFontMetrics metrics(font());
    painter.setPen(axisTextColour);
    for (int step = 0; step <= percentSteps; ++step) {
        // Integer steps from the bottom: with a plot 200 high, step 1 lies 50 pixels above the
        // bottom and step 4 at the top.
        const int y = plot.bottom() - plot.height() * step / percentSteps;
        // The label runs from a margin right of the plot to the widget's right edge, which
        // plotArea keeps as wide as "1000%".
        const QRect row(
            plot.right() + margin, y - metrics.height() / 2, width() - plot.right() - margin, metrics.height());
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1%").arg(100 * step / percentSteps));
    }

    // Through the days with answers; a day without any has no accuracy.
    const double width = columnWidth();
    QPainterPath line;
    std::vector<QPointF> points;
    for (size_t index = 0; index < m_days.size(); ++index) {
        const DayStatistics& day = m_days[index];
        // Days without answers are skipped, so the line runs straight from the last day with
        // answers to the next one.
        if (day.answers <= 0)
            continue;
        // 8 right of 10 answers gives 0.8, drawn 80 % of the plot's height above its bottom.
        const double share = static_cast<double>(day.rightAnswers) / static_cast<double>(day.answers);
        // The point sits in the middle of its column: index 3 with columns 20 wide lies 70 pixels
        // right of the plot's left.
        const QPointF point(
            plot.left() + (static_cast<double>(index) + 0.5) * width, plot.bottom() - share * plot.height());
        // The first point starts the path; each later one is joined to the one before.
        if (points.empty())
            line.moveTo(point);
        else
            line.lineTo(point);
        points.push_back(point);
    }
    painter.setPen(QPen(lineColour, 2));
    // Without a brush the open path is only stroked; the brush is then set for the filled dots on
    // each point.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    painter.setBrush(lineColour);
    for (const QPointF& point : points)
        painter.drawEllipse(point, 3, 3);
}

int DailyChart::paintLegendEntries(QPainter& painter, int x) const
{
    const QFontMetrics metrics(font());
    // The vertical middle of the legend's row, which paintLegendText draws from margin / 2 with
    // one text height.
    const int middle = margin / 2 + metrics.height() / 2;
    painter.setPen(QPen(lineColour, 2));
    painter.drawLine(x, middle, x + metrics.height(), middle);
    // The sample line is one text height long, with the text a margin after it.
    return paintLegendText(painter, x + metrics.height() + margin, QStringLiteral("当天正确率 (右)"));
}

} // namespace lunvexa
