#include "DailyChart.h"

#include "common/GbkCodec.h"
#include "record/StatisticsTexts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace lunvexa {

namespace {

// The program's blue for the answers, a darker shade of the answer label's green for the
// accuracy, and the option boxes' light blue behind the selected day.
const QColor barColour(0, 136, 255);
const QColor lineColour(60, 160, 0);
const QColor selectedBackground(232, 244, 255);
const QColor gridColour(225, 225, 225);
const QColor axisTextColour(90, 90, 90);

constexpr int gridSteps = 4; // the lines at 0, 25, 50, 75 and 100 % of the height
constexpr int labelEvery = 5; // days between the dates under the bars, counted back from today
constexpr int margin = 6;

// The step of the answers axis: the least of 1, 2, 5, 10, 20, 50 ... whose four steps reach
// the most answers of a day.
long long scaleStepFor(long long mostAnswers)
{
    for (long long power = 1;; power *= 10) {
        for (const long long factor : {1, 2, 5}) {
            if (factor * power * gridSteps >= mostAnswers)
                return factor * power;
        }
    }
}

} // namespace

DailyChart::DailyChart(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

void DailyChart::setDays(std::vector<DayStatistics> days)
{
    m_days = std::move(days);
    select(static_cast<int>(m_days.size()) - 1);
}

QString DailyChart::selectedDayText() const
{
    if (m_selected < 0)
        return {};
    return fromGbk(dayText(m_days[static_cast<size_t>(m_selected)]));
}

void DailyChart::select(int index)
{
    m_selected = std::clamp(index, -1, static_cast<int>(m_days.size()) - 1);
    setAccessibleDescription(selectedDayText());
    update();
}

QRect DailyChart::plotArea() const
{
    const QFontMetrics metrics(font());
    // Room for the legend above, the dates below and the axis numbers on either side.
    const int side = metrics.horizontalAdvance(QStringLiteral("1000%")) + margin;
    return rect().adjusted(side, 2 * metrics.height() + margin, -side, -(metrics.height() + margin));
}

double DailyChart::columnWidth() const
{
    return m_days.empty() ? 0.0 : static_cast<double>(plotArea().width()) / static_cast<double>(m_days.size());
}

int DailyChart::dayAt(int x) const
{
    const QRect plot = plotArea();
    if (m_days.empty() || x < plot.left() || x > plot.right())
        return -1;
    return std::min(static_cast<int>((x - plot.left()) / columnWidth()), static_cast<int>(m_days.size()) - 1);
}

void DailyChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect plot = plotArea();

    long long mostAnswers = 0;
    for (const DayStatistics& day : m_days)
        mostAnswers = std::max(mostAnswers, day.answers);
    const long long scaleStep = scaleStepFor(mostAnswers);

    if (m_selected >= 0) {
        const double width = columnWidth();
        painter.fillRect(
            QRectF(plot.left() + m_selected * width, plot.top(), width, plot.height()), selectedBackground);
    }
    paintGrid(painter, plot, scaleStep);
    paintBars(painter, plot, scaleStep * gridSteps);
    paintAccuracy(painter, plot);
    paintLegend(painter);
    if (mostAnswers == 0) {
        painter.setPen(axisTextColour);
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("最近30天没有答题"));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void DailyChart::paintGrid(QPainter& painter, const QRect& plot, long long scaleStep) const
{
    const QFontMetrics metrics(font());
    for (int step = 0; step <= gridSteps; ++step) {
        const int y = plot.bottom() - plot.height() * step / gridSteps;
        painter.setPen(gridColour);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(axisTextColour);
        const QRect row(0, y - metrics.height() / 2, plot.left() - margin, metrics.height());
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, QString::number(scaleStep * step));
        const QRect percentRow(plot.right() + margin, row.top(), width() - plot.right() - margin, metrics.height());
        painter.drawText(
            percentRow, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1%").arg(100 * step / gridSteps));
    }

    // The dates of today and of every fifth day before it.
    const double width = columnWidth();
    const auto count = static_cast<int>(m_days.size());
    for (int index = count - 1; index >= 0; index -= labelEvery) {
        const QDate day = m_days[static_cast<size_t>(index)].day;
        const QRectF label(plot.left() + (index + 0.5) * width - 40, plot.bottom() + margin / 2, 80, metrics.height());
        painter.drawText(
            label, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("%1-%2").arg(day.month()).arg(day.day()));
    }
}

void DailyChart::paintBars(QPainter& painter, const QRect& plot, long long scaleTop) const
{
    const double width = columnWidth();
    for (size_t index = 0; index < m_days.size(); ++index) {
        const double height
            = plot.height() * static_cast<double>(m_days[index].answers) / static_cast<double>(scaleTop);
        const QRectF bar(
            plot.left() + (static_cast<double>(index) + 0.2) * width, plot.bottom() - height + 1, width * 0.6, height);
        painter.fillRect(bar, barColour);
    }
}

void DailyChart::paintAccuracy(QPainter& painter, const QRect& plot) const
{
    // Through the days with answers; a day without any has no accuracy.
    const double width = columnWidth();
    QPainterPath line;
    std::vector<QPointF> points;
    for (size_t index = 0; index < m_days.size(); ++index) {
        const DayStatistics& day = m_days[index];
        if (day.answers <= 0)
            continue;
        const double share = static_cast<double>(day.rightAnswers) / static_cast<double>(day.answers);
        const QPointF point(
            plot.left() + (static_cast<double>(index) + 0.5) * width, plot.bottom() - share * plot.height());
        if (points.empty())
            line.moveTo(point);
        else
            line.lineTo(point);
        points.push_back(point);
    }
    painter.setPen(QPen(lineColour, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    painter.setBrush(lineColour);
    for (const QPointF& point : points)
        painter.drawEllipse(point, 3, 3);
}

void DailyChart::paintLegend(QPainter& painter) const
{
    const QFontMetrics metrics(font());
    const int top = margin / 2;
    const int height = metrics.height();
    int x = margin;
    const auto legendText = [&](const QString& text) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, top, metrics.horizontalAdvance(text), height), Qt::AlignVCenter, text);
        x += metrics.horizontalAdvance(text) + 3 * margin;
    };
    painter.fillRect(QRect(x, top + height / 4, height / 2 + 2, height / 2), barColour);
    x += height / 2 + margin;
    legendText(QStringLiteral("每天答题数 (左)"));
    painter.setPen(QPen(lineColour, 2));
    painter.drawLine(x, top + height / 2, x + height, top + height / 2);
    x += height + margin;
    legendText(QStringLiteral("当天正确率 (右)"));

    painter.setPen(Qt::black);
    painter.drawText(QRect(x, top, width() - x - margin, height), Qt::AlignRight | Qt::AlignVCenter, selectedDayText());
}

void DailyChart::keyPressEvent(QKeyEvent* event)
{
    const int last = static_cast<int>(m_days.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Left:
        select(std::max(m_selected - 1, 0));
        break;
    case Qt::Key_Right:
        select(m_selected + 1);
        break;
    case Qt::Key_Home:
        select(0);
        break;
    case Qt::Key_End:
        select(last);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void DailyChart::mousePressEvent(QMouseEvent* event)
{
    if (const int day = dayAt(event->position().toPoint().x()); day >= 0)
        select(day);
    QWidget::mousePressEvent(event);
}

void DailyChart::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void DailyChart::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

} // namespace lunvexa
