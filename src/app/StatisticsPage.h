#pragma once

#include "MainWindow.h"
#include "exam/StudyOutlook.h"
#include "record/DueReview.h"
#include "record/RecordStatistics.h"

#include <QObject>
#include <QThreadPool>

#include <vector>

namespace lunvexa {

class ActionQueue;
class LearningRecord;
class QuestionTable;

// The page "学习记录": each time it is shown, and each time the exam date or the new questions a day
// change, it reads the five bank files, the record's statistics and the candidate's memory on a
// worker thread of its own and then fills its lists, charts and texts on the window's thread: the
// plan of reviews for the bank list and the score forecast of a paper of the mock exam's settings
// drawn from it (StudyOutlook). A double click or Enter on a question answered wrong most often asks
// to practise it.
//
// An answer is recorded at the end of its action, after it is on screen: a read starts once the
// actions posted before its request have run, so the page holds every answer given before, and the
// bank list as those actions left it. Each read first has the record try again to open a database a
// fault left it without.
class StatisticsPage final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatisticsPage)

public:
    // The record must outlive the page; the destructor waits for a read under way. Reads are
    // started from the action queue, after the actions posted before their request.
    StatisticsPage(const StatisticsTab& controls, LearningRecord& record, ActionQueue& actions,
        const QuestionTable& bank, QString programDir);

    // Shows the exam date and the new questions a day the record keeps.
    void loadFromRecord();
    // Starts reading the statistics again; a request while a read is under way is carried out
    // after it.
    void refresh();
    // True when no read is under way.
    bool isIdle() const;
    bool waitUntilIdle(int milliseconds) { return m_worker.waitForDone(milliseconds); }
    // The record's fault, shown until the record works again (an empty notice).
    void showRecordNotice(const QString& notice);

signals:
    // The page shows what was read at the latest request.
    void refreshed();
    void practiseRequested(const QuestionRow& question);
    // The candidate chose another exam date or number of new questions a day.
    void newQuestionRuleChanged(const NewQuestionRule& rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Reading
    {
        RecordStatistics statistics;
        StudyOutlook outlook;
    };

    // The exam date and the new questions a day as the controls show them.
    NewQuestionRule shownRule() const;
    void showRule(const NewQuestionRule& rule);
    void ruleChosen();
    // On the worker: reads the statistics and the outlook and hands them to the window's thread.
    void read(const RowStore& bank, const NewQuestionRule& rule);
    void fill(Reading reading);

    const StatisticsTab m_controls;
    LearningRecord& m_record;
    ActionQueue& m_actions;
    const QuestionTable& m_bank;
    const QString m_programDir;
    std::vector<FrequentMistake> m_mostWrong; // as listed
    bool m_reading = false; // from a request until the page is filled
    bool m_refreshAgain = false;
    // Last: its destructor waits for the read, which uses the members above.
    mutable QThreadPool m_worker;
};

} // namespace lunvexa
