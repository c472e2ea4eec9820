#pragma once

class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class QWidget;

namespace lunvexa {

class DailyChart;
class DueChart;
class FittingLabel;
class TextTableModel;

// The controls of the page "学习记录", the learning record at a glance and the plan for the days
// ahead; filled by StatisticsPage.
struct StatisticsTab
{
    static constexpr int newPerDayMaximum = 1000;

    QWidget* page = nullptr;
    // Why the record shows nothing new: its fault, over the page's top while there is one.
    FittingLabel* recordNotice = nullptr;
    // The exam date; its earliest date, yesterday when the page was made, reads "未设定": no date.
    QDateEdit* examDate = nullptr;
    QPushButton* clearExamDate = nullptr; // "清除": back to no date
    QSpinBox* newPerDay = nullptr; // "每日新题"
    FittingLabel* newPerDayBound = nullptr; // its maximum, and today's number where the exam date raised it
    FittingLabel* plan = nullptr; // "距考试N天, 今天待复习X题, 新题Y题"
    FittingLabel* forecast = nullptr; // "预计得分S分, 80%区间A-B分, 通过概率P%"
    QTableView* categoryList = nullptr; // one row per bank category
    TextTableModel* categoryTable = nullptr;
    DailyChart* chart = nullptr; // the last 30 days
    DueChart* dueChart = nullptr; // the reviews due on each of the next 14 days
    QTableView* mostWrongList = nullptr; // the questions answered wrong most often
    TextTableModel* mostWrongTable = nullptr;
    QTableView* examResultList = nullptr; // the mock exams, newest first
    TextTableModel* examResultTable = nullptr;
};

StatisticsTab placeStatisticsTab(QWidget* page);

} // namespace lunvexa
