#include "StatisticsPage.h"

#include "ActionQueue.h"
#include "DailyChart.h"
#include "FittingLabel.h"
#include "TextTableModel.h"
#include "record/LearningRecord.h"
#include "record/StatisticsBanks.h"
#include "record/StatisticsQuery.h"
#include "record/StatisticsTexts.h"

#include <QEvent>
#include <QTableView>

namespace lunvexa {

StatisticsPage::StatisticsPage(
    const StatisticsTab& controls, LearningRecord& record, ActionQueue& actions, QString programDir)
    : m_controls(controls)
    , m_record(record)
    , m_actions(actions)
    , m_programDir(std::move(programDir))
{
    m_worker.setMaxThreadCount(1);
    connect(m_controls.mostWrongList, &QTableView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid() && static_cast<size_t>(index.row()) < m_mostWrong.size())
            emit practiseRequested(m_mostWrong[static_cast<size_t>(index.row())].question);
    });
    m_controls.page->installEventFilter(this);
}

void StatisticsPage::refresh()
{
    if (m_reading) {
        m_refreshAgain = true;
        return;
    }
    m_reading = true;
    m_refreshAgain = false;
    m_actions.post([this] { m_worker.start([this] { read(); }); });
}

void StatisticsPage::read()
{
    // A fault mended since (a full disk emptied, say) ends here.
    m_record.reopen();
    RecordStatistics statistics;
    // Without memory for the statistics the page shows none rather than ending the program.
    try {
        statistics = m_record.read(StatisticsQuery::read, readBankQuestions(m_programDir));
    } catch (...) {
    }
    // The destructor waits for the worker, so the page is there to take them.
    QMetaObject::invokeMethod(
        this, [this, statistics = std::move(statistics)]() mutable { fill(std::move(statistics)); },
        Qt::QueuedConnection);
}

void StatisticsPage::showRecordNotice(const QString& notice)
{
    m_controls.recordNotice->setText(notice);
    m_controls.recordNotice->setVisible(!notice.isEmpty());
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

void StatisticsPage::fill(RecordStatistics statistics)
{
    m_reading = false;
    if (m_refreshAgain) {
        refresh();
        return;
    }
    m_controls.categoryTable->setRows(categoryRows(statistics.categories));
    m_controls.chart->setDays(std::move(statistics.days));
    m_mostWrong = std::move(statistics.mostWrong);
    m_controls.mostWrongTable->setRows(mostWrongRows(m_mostWrong));
    m_controls.examResultTable->setRows(examResultRows(statistics.examResults));
    emit refreshed();
}

} // namespace lunvexa
