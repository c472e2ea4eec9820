#pragma once

class QTableView;
class QWidget;

namespace lunvexa {

class DailyChart;
class FittingLabel;
class TextTableModel;

// The controls of the page "学习记录", the learning record at a glance; filled by StatisticsPage.
struct StatisticsTab
{
    QWidget* page = nullptr;
    // Why the record shows nothing new: its fault, over the page's top while there is one.
    FittingLabel* recordNotice = nullptr;
    QTableView* categoryList = nullptr; // one row per bank category
    TextTableModel* categoryTable = nullptr;
    DailyChart* chart = nullptr; // the last 30 days
    QTableView* mostWrongList = nullptr; // the questions answered wrong most often
    TextTableModel* mostWrongTable = nullptr;
    QTableView* examResultList = nullptr; // the mock exams, newest first
    TextTableModel* examResultTable = nullptr;
};

StatisticsTab placeStatisticsTab(QWidget* page);

} // namespace lunvexa
