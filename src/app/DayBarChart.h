#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

namespace lunvexa {

// A chart of days on the page "学习记录", drawn with QPainter: a bar for each day counted on the left
// axis, the dates under the bars (today's and every few days' from it), and one day selected (today
// at first; Left, Right, Home, End or a click choose another), whose text stands above the bars and
// is the chart's accessible description. What the days hold is the subclass's; it may draw more over
// the bars and add to the legend.
class DayBarChart : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayBarChart)

public:
    QString selectedDayText() const;

protected:
    // The legend of the bars, the text shown over a chart whose bars are all 0, and the days between
    // two dates under the bars.
    DayBarChart(QWidget* parent, QString barLegend, QString emptyText, int labelEvery);

    // The subclass's days changed: their count, and today's place among them, which is selected.
    void daysChanged(int count, int today);

    virtual QDate dayOf(int index) const = 0;
    virtual long long barOf(int index) const = 0;
    virtual QString textOf(int index) const = 0;
    // What the subclass draws over the bars, in the plot and the room right of it; nothing here.
    virtual void paintOver(QPainter& painter, const QRect& plot) const;
    // The subclass's own entries of the legend from x on; returns where the next would start.
    virtual int paintLegendEntries(QPainter& painter, int x) const;
    // A text of the legend at x; returns where the next entry starts.
    int paintLegendText(QPainter& painter, int x, const QString& text) const;
    double columnWidth() const;

    static constexpr int margin = 6;

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRect plotArea() const;
    // The day whose column holds the x position, or -1.
    int dayAt(int x) const;
    void select(int index);
    void paintGrid(QPainter& painter, const QRect& plot, long long scaleStep) const;
    void paintBars(QPainter& painter, const QRect& plot, long long scaleTop) const;
    void paintLegend(QPainter& painter) const;

    const QString m_barLegend;
    const QString m_emptyText;
    const int m_labelEvery;
    int m_count = 0;
    int m_today = -1;
    int m_selected = -1;
};

} // namespace lunvexa
