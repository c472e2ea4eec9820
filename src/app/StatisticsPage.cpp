/*
 * Drives the learning-record page: keeps its exam date and new-questions controls in step with the
 * record, and reads statistics and the study outlook off the window's thread. A refresh posts to
 * the action queue, which starts a read with a bank snapshot on the page's one-thread pool. The
 * read hands its Reading back to fill as a queued call on the page's thread. m_reading and
 * m_refreshAgain allow one read at a time and fold requests made during it into one more read.
 */
#include "StatisticsPage.h"

#include "ActionQueue.h"
#include "DailyChart.h"
#include "DueChart.h"
#include "FittingLabel.h"
#include "RememberedExamSettings.h"
#include "RememberedStudyPlan.h"
#include "TextTableModel.h"
#include "bank/QuestionTable.h"
#include "common/GbkCodec.h"
#include "record/LearningRecord.h"
#include "record/RecordMemory.h"
#include "record/StatisticsBanks.h"
#include "record/StatisticsQuery.h"
#include "record/StatisticsTexts.h"

#include <QDateEdit>
#include <QEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>

namespace lunvexa {

StatisticsPage::StatisticsPage(const StatisticsTab& controls, LearningRecord& record, ActionQueue& actions,
    const QuestionTable& bank, QString programDir)
    : m_controls(controls)
    , m_record(record)
    , m_actions(actions)
    , m_bank(bank)
    , m_programDir(std::move(programDir))
{
    // One thread, so this page's reads never overlap and fill receives them one at a time.
    m_worker.setMaxThreadCount(1);
    connect(m_controls.mostWrongList, &QTableView::activated, this, [this](const QModelIndex& index) {
        // The row is checked against m_mostWrong, which fill keeps in the listed order, so an
        // index beyond it does nothing.
        if (index.isValid() && static_cast<size_t>(index.row()) < m_mostWrong.size())
            emit practiseRequested(m_mostWrong[static_cast<size_t>(index.row())].question);
    });
    connect(m_controls.examDate, &QDateEdit::dateChanged, this, [this] {
        // Each date change, including one made by the clear button, queues the date, with the
        // minimum kept as none, and then announces the new rule.
        RememberedStudyPlan::keepExamDate(m_record, shownRule().examDate);
        ruleChosen();
    });
    connect(m_controls.clearExamDate, &QPushButton::clicked, this,
        [this] { m_controls.examDate->setDate(m_controls.examDate->minimumDate()); });
    connect(m_controls.newPerDay, &QSpinBox::valueChanged, this, [this](int perDay) {
        RememberedStudyPlan::keepNewPerDay(m_record, perDay);
        ruleChosen();
    });
    // The filter sees the page's Show events, so each showing starts a refresh.
    m_controls.page->installEventFilter(this);
}

void StatisticsPage::loadFromRecord()
{
    // Reading the record waits, so it runs on the action queue, and the rule comes back as a
    // queued call on this object's thread.
    m_actions.post([this] {
        const NewQuestionRule rule = RememberedStudyPlan::read(m_record);
        QMetaObject::invokeMethod(
            this, [this, rule] { showRule(rule); }, Qt::QueuedConnection);
    });
}

NewQuestionRule StatisticsPage::shownRule() const
{
    NewQuestionRule rule {m_controls.newPerDay->value(), {}};
    const QDate date = m_controls.examDate->date();
    // The minimum date is the one that stands for none, so it leaves examDate empty.
    if (date != m_controls.examDate->minimumDate())
        rule.examDate = date;
    return rule;
}

void StatisticsPage::showRule(const NewQuestionRule& rule)
{
    {
        // Signals are blocked while the kept rule is shown, so showing it neither writes it back
        // to the record nor emits newQuestionRuleChanged.
        const QSignalBlocker dateBlocker(m_controls.examDate);
        const QSignalBlocker perDayBlocker(m_controls.newPerDay);
        // A date passed is below the box's range: no date, as the plan counts it.
        m_controls.examDate->setDate(rule.examDate.value_or(m_controls.examDate->minimumDate()));
        m_controls.newPerDay->setValue(rule.perDay);
    }
    // A hidden page does not read now; its next Show event refreshes it.
    if (m_controls.page->isVisible())
        refresh();
}

void StatisticsPage::ruleChosen()
{
    emit newQuestionRuleChanged(shownRule());
    if (m_controls.page->isVisible())
        refresh();
}

void StatisticsPage::refresh()
{
    // A request during a read only marks another one, which fill starts instead of showing the
    // older result.
    if (m_reading) {
        m_refreshAgain = true;
        return;
    }
    m_reading = true;
    m_refreshAgain = false;
    // The rule is taken now, on the window's thread, while the bank snapshot is taken later, in
    // the queue's order.
    m_actions.post([this, rule = shownRule()] {
        // Taken here, in order with the imports and captures: the bank list the answers before left.
        m_worker.start([this, rule, bank = m_bank.snapshot()] { read(bank, rule); });
    });
}

void StatisticsPage::read(const RowStore& bank, const NewQuestionRule& rule)
{
    // A fault mended since (a full disk emptied, say) ends here.
    m_record.reopen();
    // Whatever the try fills before an exception is kept, and the reading always reaches fill,
    // which is where m_reading is cleared.
    Reading reading;
    // Without memory for the statistics the page shows none rather than ending the program.
    try {
        const std::vector<BankQuestions> banks = readBankQuestions(m_programDir);
        CandidateMemory memory;
        std::int64_t nowMs = 0;
        m_record.read([&](RecordDatabase& database) {
            // The statistics, the memory and the time of the queue all come from one database
            // read, so they agree with each other.
            reading.statistics = StatisticsQuery::read(database, banks);
            memory = RecordMemory::read(database);
            nowMs = database.queuedAtMs();
        });
        // The paper the page "模拟考试" would draw now, at random or by type; the forecast brings the
        // counts by type within what the bank list holds, as the draw does.
        const ExamRequest exam = RememberedExamSettings::read(m_record);
        const ExamSettings settings = exam.settings.bounded(static_cast<int>(bank.size()));
        reading.outlook = studyOutlook(bank, memory, rule, exam.composition, settings, nowMs);
    } catch (...) {
    }
    // The destructor waits for the worker, so the page is there to take them.
    QMetaObject::invokeMethod(
        this, [this, reading = std::move(reading)]() mutable { fill(std::move(reading)); }, Qt::QueuedConnection);
}

void StatisticsPage::showRecordNotice(const QString& notice)
{
    m_controls.recordNotice->setText(notice);
    m_controls.recordNotice->setVisible(!notice.isEmpty());
}

bool StatisticsPage::isIdle() const
{
    // Only a running read counts, so a refresh still waiting on the action queue leaves the page
    // idle.
    return m_worker.activeThreadCount() == 0;
}

bool StatisticsPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only the page's own Show events count, and every event still goes on to the base filter.
    if (watched == m_controls.page && event->type() == QEvent::Show)
        refresh();
    return QObject::eventFilter(watched, event);
}

void StatisticsPage::fill(Reading reading)
{
    m_reading = false;
    // When another request came during this read, the result is dropped and a fresh read with the
    // current rule begins, so only a read with no later request reaches the screen.
    if (m_refreshAgain) {
        refresh();
        return;
    }
    RecordStatistics& statistics = reading.statistics;
    m_controls.categoryTable->setRows(categoryRows(statistics.categories));
    m_controls.chart->setDays(std::move(statistics.days));
    // Kept for the activation handler, which maps a list row back to its question.
    m_mostWrong = std::move(statistics.mostWrong);
    m_controls.mostWrongTable->setRows(mostWrongRows(m_mostWrong));
    m_controls.examResultTable->setRows(examResultRows(statistics.examResults));

    const StudyOutlook& outlook = reading.outlook;
    m_controls.plan->setText(fromGbk(reviewPlanText(outlook.plan)));
    m_controls.forecast->setText(fromGbk(forecastLabelText(outlook.forecast)));
    m_controls.dueChart->setDays(outlook.today, outlook.plan.duePerDay);
    QString bound = QStringLiteral("最多 %1 题").arg(StatisticsTab::newPerDayMaximum);
    // If the plan's number for today exceeds the chosen one, say 20 chosen and 35 planned, the
    // bound adds today's 35.
    if (outlook.plan.newPerDay > m_controls.newPerDay->value())
        bound += QStringLiteral(", 今天提至 %1 题").arg(outlook.plan.newPerDay);
    m_controls.newPerDayBound->setText(bound);
    // Emitted only after a fill with no request pending.
    emit refreshed();
}

} // namespace lunvexa
