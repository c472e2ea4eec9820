#include "ChildProcess.h"
#include "GbkPrinting.h"
#include "SqlText.h"

#include "record/ExamInProgress.h"
#include "record/LearningRecord.h"
#include "record/RecordExams.h"
#include "record/RecordSchema.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace lunvexa;
using namespace std::string_literals;

namespace {

// The paper of the exam a start would offer and its changes, each after a "+", or "<none>".
std::string offered(LearningRecord& record)
{
    const std::optional<LeftExam> left = ExamInProgress::takeLeft(record);
    if (!left)
        return "<none>";
    std::string text = left->saved.paper;
    for (const std::string& change : left->saved.changes)
        text += "+" + change;
    return text;
}

} // namespace

namespace lunvexa {
// QCOMPARE finds it by argument-dependent lookup: the paper, then ["change", ...].
char* toString(const SavedExam& saved)
{
    std::unique_ptr<char[]> paper(QTest::toString(saved.paper));
    std::unique_ptr<char[]> changes(QTest::toString(saved.changes));
    return qstrdup((std::string(paper.get()) + " " + changes.get()).c_str());
}
} // namespace lunvexa

// Exams in progress of copies of the program that share a folder: each keeps its own, and a
// start offers only an exam no running copy holds.
class TestExamInProgress final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keepsThePaperAndItsChangesInOrder();
    void offersTheExamSavedLast_data();
    void offersTheExamSavedLast();
    void eachCopyKeepsItsOwnExam();
    void anExamIsHeldUntilItsRemovalIsWritten();
    void theExamOfACrashedCopyIsOffered();
    void theExamOfTheFirstVersionIsOffered();

private:
    QString folder() const { return m_dir->path(); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestExamInProgress::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestExamInProgress::cleanup()
{
    m_dir.reset();
}

// The paper once, then each change after it; a new paper starts without changes, and a change
// queued after the removal leaves nothing behind.
void TestExamInProgress::keepsThePaperAndItsChangesInOrder()
{
    {
        LearningRecord record(folder());
        ExamInProgress exam = ExamInProgress::begin(record);
        exam.savePaper("第一版");
        exam.saveChange("一");
        exam.savePaper("试卷");
        for (const char* change : {"勾选", "标记", "下一题"})
            exam.saveChange(change);
    }
    {
        LearningRecord record(folder());
        std::optional<LeftExam> left = ExamInProgress::takeLeft(record);
        QVERIFY(left);
        QCOMPARE(left->saved, (SavedExam {"试卷", {"勾选", "标记", "下一题"}}));
        left->exam.remove();
        left->exam.saveChange("交卷后");
    }
    QCOMPARE(runSql(LearningRecord::databasePath(folder()), "SELECT COUNT(*) FROM exam_changes"), "0"s);
    LearningRecord record(folder());
    QCOMPARE(offered(record), "<none>"s);
}

// Of two exams left, the one whose paper or last change was saved last.
void TestExamInProgress::offersTheExamSavedLast_data()
{
    QTest::addColumn<bool>("firstChangedLast");
    QTest::newRow("the second begun last") << false;
    QTest::newRow("the first changed since") << true;
}

void TestExamInProgress::offersTheExamSavedLast()
{
    QFETCH(bool, firstChangedLast);

    std::atomic<std::int64_t> now = 1'000;
    {
        LearningRecord record(folder(), {}, [&now] { return now.load(); });
        const ExamInProgress first = ExamInProgress::begin(record);
        first.savePaper("甲");
        first.saveChange("甲一");
        record.flush();
        now = 2'000;
        const ExamInProgress second = ExamInProgress::begin(record);
        second.savePaper("乙");
        record.flush();
        now = 3'000;
        if (firstChangedLast)
            first.saveChange("甲二");
    }
    LearningRecord record(folder());
    QCOMPARE(offered(record), firstChangedLast ? "甲+甲一+甲二"s : "乙"s);
}

void TestExamInProgress::eachCopyKeepsItsOwnExam()
{
    LearningRecord first(folder());
    LearningRecord second(folder());
    std::optional<ExamInProgress> firstExam = ExamInProgress::begin(first);
    firstExam->savePaper("甲的考试");
    firstExam->saveChange("甲的一题");
    std::optional<ExamInProgress> secondExam = ExamInProgress::begin(second);
    secondExam->savePaper("乙的考试");
    secondExam->saveChange("乙的一题");
    first.flush();
    second.flush();
    {
        // A third copy started now: both exams are held.
        LearningRecord third(folder());
        QCOMPARE(offered(third), "<none>"s);
    }

    // The second copy hands in; the first copy ends (or crashes) without a hand-in.
    secondExam->remove();
    secondExam.reset();
    second.flush();
    firstExam.reset();

    LearningRecord later(folder());
    std::optional<LeftExam> left = ExamInProgress::takeLeft(later);
    QVERIFY(left);
    QCOMPARE(left->saved, (SavedExam {"甲的考试", {"甲的一题"}}));
    {
        // Held by the copy it is offered in.
        LearningRecord another(folder());
        QCOMPARE(offered(another), "<none>"s);
    }
    left->exam.remove();
    left.reset();
    LearningRecord last(folder());
    QCOMPARE(offered(last), "<none>"s);
}

// A copy lets go of its exam once the exam's removal is written, not when it is queued: in
// between, another copy starting would offer an exam that is handed in.
void TestExamInProgress::anExamIsHeldUntilItsRemovalIsWritten()
{
    LearningRecord first(folder());
    std::optional<ExamInProgress> exam = ExamInProgress::begin(first);
    exam->savePaper("甲的考试");
    // The record's thread is held in a read, which locks nothing, while the removal waits.
    std::promise<void> entered;
    std::promise<void> release;
    std::thread reader([&] {
        first.read([&](RecordDatabase&) {
            entered.set_value();
            release.get_future().wait();
        });
    });
    entered.get_future().wait();
    exam->remove();
    exam.reset();

    std::string offeredMeanwhile;
    {
        LearningRecord starting(folder());
        offeredMeanwhile = offered(starting);
    }
    release.set_value();
    reader.join();
    QCOMPARE(offeredMeanwhile, "<none>"s);
    first.flush();
    LearningRecord later(folder());
    QCOMPARE(offered(later), "<none>"s);
    QCOMPARE(later.read(RecordExams::inProgress), std::vector<std::int64_t>());
}

// A child process sits an exam and is killed: the system lets go of its lock, and the next
// start offers the exam.
void TestExamInProgress::theExamOfACrashedCopyIsOffered()
{
    const RunningChild child = startChild([this](int reportTo) {
        LearningRecord record(folder());
        const ExamInProgress exam = ExamInProgress::begin(record);
        exam.savePaper("子进程的考试");
        record.flush();
        const char saved = 1;
        if (write(reportTo, &saved, 1) != 1)
            _exit(2);
        for (;;)
            pause();
    });
    QVERIFY(child.pid > 0);
    char saved = 0;
    const bool told = read(child.reports, &saved, 1) == 1;
    close(child.reports);
    std::optional<std::string> whileRunning;
    if (told) {
        LearningRecord record(folder());
        whileRunning = offered(record);
    }
    kill(child.pid, SIGKILL);
    int status = 0;
    QCOMPARE(waitpid(child.pid, &status, 0), child.pid);
    QVERIFY(told);
    QCOMPARE(whileRunning.value_or("<not read>"), "<none>"s);

    LearningRecord record(folder());
    QCOMPARE(offered(record), "子进程的考试"s);
}

// The first version of the record kept one exam in progress; it is offered after the update.
void TestExamInProgress::theExamOfTheFirstVersionIsOffered()
{
    const QString path = LearningRecord::databasePath(folder());
    QCOMPARE(runSql(path, recordMigrationSteps()[0]), ""s);
    QCOMPARE(
        runSql(path, "PRAGMA user_version=1; INSERT INTO exam_in_progress(id, snapshot) VALUES(1, x'01005A')"), ""s);

    LearningRecord record(folder());
    QCOMPARE(offered(record), "\x01\0Z"s);
    QCOMPARE(runSql(path, "PRAGMA user_version"), std::to_string(recordSchemaVersion()));
}

QTEST_GUILESS_MAIN(TestExamInProgress)
#include "TestExamInProgress.moc"
