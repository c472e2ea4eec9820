#pragma once

#include "MainWindow.h"
#include "record/RecordStatistics.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include <vector>

namespace lunvexa {

class LearningRecord;

// The page "学习记录": each time it is shown it reads the five bank files and the record's
// statistics on a worker thread of its own and then fills its lists and chart on the window's
// thread. A double click or Enter on a question answered wrong most often asks to practise it.
class StatisticsPage final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatisticsPage)

public:
    // The record must outlive the page; the destructor waits for a refresh under way.
    StatisticsPage(const StatisticsTab& controls, LearningRecord& record, QString programDir);

    // Starts reading the statistics again; a request while a read is under way is carried out
    // after it.
    void refresh();
    // True when no read is under way.
    bool isIdle() const;
    bool waitUntilIdle(int milliseconds) { return m_worker.waitForDone(milliseconds); }

signals:
    // The page shows what was read at the latest request.
    void refreshed();
    void practiseRequested(const QuestionRow& question);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();

    const StatisticsTab m_controls;
    LearningRecord& m_record;
    const QString m_programDir;
    std::vector<FrequentMistake> m_mostWrong; // as listed
    bool m_refreshAgain = false;
    QFutureWatcher<RecordStatistics> m_watcher;
    // Last: its destructor waits for the read, which uses the members above.
    mutable QThreadPool m_worker;
};

} // namespace lunvexa
