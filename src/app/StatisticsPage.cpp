#include "StatisticsPage.h"

#include "DailyChart.h"
#include "TextTableModel.h"
#include "record/LearningRecord.h"
#include "record/StatisticsBanks.h"
#include "record/StatisticsTexts.h"

#include <QEvent>
#include <QTableView>
#include <QtConcurrent>

namespace lunvexa {

StatisticsPage::StatisticsPage(const StatisticsTab& controls, LearningRecord& record, QString programDir)
    : m_controls(controls)
    , m_record(record)
    , m_programDir(std::move(programDir))
{
    m_worker.setMaxThreadCount(1);
    connect(&m_watcher, &QFutureWatcher<RecordStatistics>::finished, this, &StatisticsPage::fill);
    connect(m_controls.mostWrongList, &QTableView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid() && static_cast<size_t>(index.row()) < m_mostWrong.size())
            emit practiseRequested(m_mostWrong[static_cast<size_t>(index.row())].question);
    });
    m_controls.page->installEventFilter(this);
}

void StatisticsPage::refresh()
{
    if (m_watcher.isRunning()) {
        m_refreshAgain = true;
        return;
    }
    m_refreshAgain = false;
    m_watcher.setFuture(QtConcurrent::run(&m_worker, [&record = m_record, folder = m_programDir] {
        // Without memory for the statistics the page shows none rather than ending the program.
        try {
            return record.statistics(readBankQuestions(folder));
        } catch (...) {
            return RecordStatistics();
        }
    }));
}

bool StatisticsPage::isIdle() const
{
    return m_worker.activeThreadCount() == 0;
}

bool StatisticsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_controls.page && event->type() == QEvent::Show)
        refresh();
    return QObject::eventFilter(watched, event);
}

void StatisticsPage::fill()
{
    if (m_refreshAgain) {
        refresh();
        return;
    }
    RecordStatistics statistics = m_watcher.result();
    m_controls.categoryTable->setRows(categoryRows(statistics.categories));
    m_controls.chart->setDays(std::move(statistics.days));
    m_mostWrong = std::move(statistics.mostWrong);
    m_controls.mostWrongTable->setRows(mostWrongRows(m_mostWrong));
    m_controls.examResultTable->setRows(examResultRows(statistics.examResults));
    emit refreshed();
}

} // namespace lunvexa
