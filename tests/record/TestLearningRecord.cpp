#include "ChildProcess.h"
#include "RecordPrinting.h"
#include "SqlText.h"
#include "Unprivileged.h"

#include "common/GbkCodec.h"
#include "record/ExamInProgress.h"
#include "record/LearningRecord.h"
#include "record/RecordAnswers.h"
#include "record/RecordExams.h"
#include "record/RecordMessages.h"
#include "record/RecordSchema.h"
#include "record/RecordSettings.h"
#include "record/RecordWrongAnswers.h"
#include "record/StatisticsQuery.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lunvexa;
using namespace std::string_literals;

namespace {

using Standings = std::vector<QuestionStanding>;

// Milliseconds of a local time; the test runs in a zone of UTC+8 without summer time.
std::int64_t localMs(QDate date, QTime time = QTime(12, 0))
{
    return QDateTime(date, time).toMSecsSinceEpoch();
}

// A clock the test sets; the record reads it on its own thread too.
class TestClock final
{
public:
    explicit TestClock(std::int64_t ms)
        : m_now(ms)
    {
    }
    void set(std::int64_t ms) { m_now = ms; }
    LearningRecord::Clock clock()
    {
        return [this] { return m_now.load(); };
    }

private:
    std::atomic<std::int64_t> m_now;
};

// The fault messages, in the order reported.
class FaultLog final
{
public:
    LearningRecord::NoticeListener reporter()
    {
        return [this](const std::string& message) {
            std::lock_guard lock(m_mutex);
            m_messages.push_back(message);
        };
    }
    Texts messages() const
    {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }

private:
    mutable std::mutex m_mutex;
    Texts m_messages; // guarded by m_mutex
};

QuestionRow rowOf(const std::string& question)
{
    return {"1", question, "对     错", "对"};
}

AnswerEntry answerTo(const std::string& question, bool correct)
{
    return {"安全管理", rowOf(question), correct ? "对" : "错", correct};
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot open>");
}

bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What stands in the place of the record's files.
enum class Intruder { linkToMissingFile, linkToDatabase, linkToDevice, journalLink, folder, pipe };

// What keeps the record from its database until it is mended.
enum class Fault { folderInPlace, readOnlyFolder, newerVersion };

const QDate today(2026, 12, 12);
const std::string asideName = "学习记录-损坏-20261212-175100.db";

} // namespace

Q_DECLARE_METATYPE(Intruder)
Q_DECLARE_METATYPE(Fault)

class TestLearningRecord final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void roundTripsAcrossReopen();
    void clearingSurvivesReopen();
    void writesQueuedAtCloseAreWritten();
    void writesReturnWhileRecordThreadIsBusy();

    void statisticsOfHistory();
    void mostWrongKeepsTwentyInOrder();

    void unwritableRecordIsLeftOut_data();
    void unwritableRecordIsLeftOut();
    void fullDiskLeavesRecordOut();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void damageFoundLaterIsSetAside();
    void aResultKeptBeforeCountsAPointAQuestion();
    void newerVersionIsLeftUntouched();
    void onlyItsOwnFilesAreOpened_data();
    void onlyItsOwnFilesAreOpened();
    void aFolderReachedThroughALinkIsUsed();
    void noticeLastsUntilTheRecordWorks_data();
    void noticeLastsUntilTheRecordWorks();
    void twoRecordsWriteAtOnce();
    void writerAtTheStartIsWaitedFor();
    void killedWriterLosesNoFinishedWrite();

private:
    QString folder() const { return m_dir->path(); }
    QString databasePath() const { return LearningRecord::databasePath(folder()); }
    QString pathOf(const std::string& gbkName) const { return QDir(folder()).filePath(fromGbk(gbkName)); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLearningRecord::initTestCase()
{
    // Local days start at 16:00 UTC here, so a day counted in UTC would show.
    qputenv("TZ", "CST-8");
    tzset();
    QCOMPARE(QDateTime(today, QTime(0, 0)).toMSecsSinceEpoch(),
        QDateTime(today.addDays(-1), QTime(16, 0), Qt::UTC).toMSecsSinceEpoch());
}

void TestLearningRecord::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestLearningRecord::cleanup()
{
    // A test that failed inside a child may leave the folder read-only.
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_dir.reset();
}

void TestLearningRecord::roundTripsAcrossReopen()
{
    // Duplicates, empty cells and bytes that are not GBK come back as they went in.
    const Rows wrongRows = {{"3", "第一题", "甲     乙", "甲"}, {"17", "含\0零"s, "\xFF\x80     \x81", "\xFF\x80"},
        {"", "", "", ""}, {"3", "第一题", "甲     乙", "甲"}, {"5", "第二题", "对     错", "错"}};
    const ExamResult earlier {"安全管理", 100, 86, "得分86分, 合格", true, 80, 3600,
        {true, {40, 50, 10}, {2, 3, 4}, 215, 270}, ExamForecast {825, 760, 890, 640}};
    const ExamResult later {"法律法规", 3, 2, "得分66.7分, 不合格", false, 80, 95};
    TestClock clock(localMs(today));
    FaultLog faults;
    {
        LearningRecord record(folder(), faults.reporter(), clock.clock());
        record.write(RecordWrongAnswers::append, {wrongRows[0], wrongRows[1]});
        record.write(RecordWrongAnswers::append, {wrongRows[2], wrongRows[3], wrongRows[4]});
        record.write(RecordAnswers::add, answerTo("第一题", false));
        record.write(RecordAnswers::add, answerTo("第二题", true));
        record.write(RecordAnswers::add, answerTo("第一题", true));
        const ExamInProgress exam = ExamInProgress::begin(record);
        exam.savePaper("\x01\0试卷"s);
        exam.saveChange("\x02\0一"s);
        exam.saveChange("二");
        record.write(RecordSettings::put, "考试题数", "100");
        record.write(RecordSettings::put, "考试题数", "50");
        record.write(RecordSettings::put, "及格分数", "80");
        record.write(RecordExams::addResult, earlier);
        clock.set(localMs(today, QTime(18, 0)));
        record.write(RecordExams::addResult, later);
    }
    LearningRecord record(folder(), faults.reporter(), clock.clock());
    QCOMPARE(record.read(RecordWrongAnswers::list), wrongRows);
    QCOMPARE(record.read(RecordAnswers::standings), (Standings {{"第一题", 1}, {"第二题", 1}}));
    const std::optional<LeftExam> left = ExamInProgress::takeLeft(record);
    QVERIFY(left);
    QCOMPARE(left->saved.paper, "\x01\0试卷"s);
    QCOMPARE(left->saved.changes, Texts({"\x02\0一"s, "二"}));
    QCOMPARE(record.read(RecordSettings::get, "考试题数").value_or("<none>"), "50"s);
    QCOMPARE(record.read(RecordSettings::get, "及格分数").value_or("<none>"), "80"s);
    QVERIFY(!record.read(RecordSettings::get, "考试时长").has_value());
    QCOMPARE(record.read(RecordExams::results),
        (std::vector<RecordedExamResult> {{localMs(today, QTime(18, 0)), later}, {localMs(today), earlier}}));
    QCOMPARE(faults.messages(), Texts());
}

void TestLearningRecord::clearingSurvivesReopen()
{
    {
        LearningRecord record(folder());
        record.write(RecordWrongAnswers::append, {rowOf("甲"), rowOf("乙")});
        ExamInProgress::begin(record).savePaper("试卷");
    }
    {
        LearningRecord record(folder());
        record.write(RecordWrongAnswers::clear);
        std::optional<LeftExam> left = ExamInProgress::takeLeft(record);
        QVERIFY(left);
        left->exam.remove();
        record.write(RecordWrongAnswers::append, {rowOf("丙")});
    }
    LearningRecord record(folder());
    QCOMPARE(record.read(RecordWrongAnswers::list), Rows({rowOf("丙")}));
    QVERIFY(!ExamInProgress::takeLeft(record));
}

void TestLearningRecord::writesQueuedAtCloseAreWritten()
{
    // More writes than one transaction takes.
    Rows rows;
    Standings standings;
    {
        LearningRecord record(folder());
        for (int index = 0; index < 600; ++index) {
            const std::string question = "题" + std::to_string(index);
            rows.push_back(rowOf(question));
            standings.push_back({question, 1});
            record.write(RecordAnswers::add, answerTo(question, true));
            record.write(RecordWrongAnswers::append, {rows.back()});
        }
    }
    LearningRecord record(folder());
    QCOMPARE(record.read(RecordWrongAnswers::list), rows);
    QCOMPARE(record.read(RecordAnswers::standings), standings);
}

void TestLearningRecord::writesReturnWhileRecordThreadIsBusy()
{
    // The record's thread is held in the fault reporter while the test queues its writes.
    QVERIFY(writeFileBytes(databasePath(), QByteArray(8192, 'x')));
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    TestClock clock(localMs(today, QTime(17, 51)));
    LearningRecord record(
        folder(),
        [&](const std::string&) {
            entered.set_value();
            released.wait();
        },
        clock.clock());
    entered.get_future().wait();

    record.write(RecordWrongAnswers::append, {rowOf("甲")});
    record.write(RecordAnswers::add, answerTo("甲", false));
    record.write(RecordWrongAnswers::append, {rowOf("乙")});
    release.set_value();

    QCOMPARE(record.read(RecordWrongAnswers::list), Rows({rowOf("甲"), rowOf("乙")}));
    QCOMPARE(record.read(RecordAnswers::standings), Standings({{"甲", 0}}));
}

// Now is 2026-12-12 06:00 (UTC+8), still 2026-12-11 in UTC: the chart covers 2026-11-13 to
// today, "the last 7 days" 2026-12-06 to today.
void TestLearningRecord::statisticsOfHistory()
{
    struct Answer
    {
        std::string question;
        QDateTime at;
        bool correct;
        std::string category = "安全管理";
        AnswerPlace place = AnswerPlace::practice;
    };
    const QTime lastMoment(23, 59, 59, 999);
    const QTime midnight(0, 0);
    // In the order given; the latest answer of a question is its last one here.
    const std::vector<Answer> history = {
        {"庚", {QDate(2026, 11, 1), QTime(12, 0)}, false},
        {"甲", {QDate(2026, 11, 12), lastMoment}, false}, // a moment before the chart
        {"甲", {QDate(2026, 11, 13), midnight}, true}, // the chart's first moment
        {"乙", {QDate(2026, 12, 5), lastMoment}, false}, // a moment before the last 7 days
        {"乙", {QDate(2026, 12, 6), midnight}, true}, // their first moment
        {"丙", {QDate(2026, 12, 10), QTime(9, 0)}, false, "已答错题"},
        {"丙", {today, QTime(5, 50)}, false, "法律法规", AnswerPlace::exam},
        {"丁", {today, lastMoment}, true}, // the last moment of today
        {"丁", {today.addDays(1), midnight}, false}, // after today: another copy's clock ahead
        {"己", {QDate(2026, 12, 1), QTime(8, 0)}, false},
        {"己", {QDate(2026, 12, 1), QTime(20, 0)}, false},
    };
    const ExamResult exam {"安全管理", 5, 4, "得分80分, 合格", true, 80, 300};
    TestClock clock(0);
    LearningRecord record(folder(), {}, clock.clock());
    for (size_t index = 0; index < history.size(); ++index) {
        const Answer& answer = history[index];
        const std::string n = std::to_string(index);
        clock.set(answer.at.toMSecsSinceEpoch());
        record.write(RecordAnswers::add,
            {answer.category, {n, answer.question, "选项" + n, "答案" + n}, "答案" + n, answer.correct, answer.place});
    }
    clock.set(localMs(QDate(2026, 12, 11)));
    record.write(RecordExams::addResult, exam);
    clock.set(localMs(today, QTime(6, 0)));

    const RecordStatistics statistics = record.read(StatisticsQuery::read,
        {{"安全管理", {"甲", "乙", "甲", "丙"}}, {"法律法规", {"丙", "丁"}}, {"安全技术机械设备", {}},
            {"安全技术土建综合", {"戊"}}, {"题库综合", {"甲", "乙", "丙", "丁", "戊"}}});

    QCOMPARE(statistics.categories,
        (std::vector<CategoryStatistics> {{"安全管理", 3, 3, 6, 2, 3, 1, 1}, {"法律法规", 2, 2, 4, 1, 3, 1, 2},
            {"安全技术机械设备", 0, 0, 0, 0, 0, 0, 0}, {"安全技术土建综合", 1, 0, 0, 0, 0, 0, 0},
            {"题库综合", 5, 4, 8, 3, 4, 2, 2}}));

    std::vector<DayStatistics> days;
    for (int back = 29; back >= 0; --back)
        days.push_back({today.addDays(-back)});
    const auto setDay = [&days](QDate day, long long answers, long long rightAnswers) {
        days[static_cast<size_t>(29 - day.daysTo(today))] = {day, answers, rightAnswers};
    };
    setDay(QDate(2026, 11, 13), 1, 1);
    setDay(QDate(2026, 12, 1), 2, 0);
    setDay(QDate(2026, 12, 5), 1, 0);
    setDay(QDate(2026, 12, 6), 1, 1);
    setDay(QDate(2026, 12, 10), 1, 0);
    setDay(today, 2, 1);
    QCOMPARE(statistics.days, days);

    // Most times wrong first; then the fewer times answered; then the one answered last.
    QCOMPARE(statistics.mostWrong,
        (std::vector<FrequentMistake> {{{"10", "己", "选项10", "答案10"}, 2, 2}, {{"6", "丙", "选项6", "答案6"}, 2, 2},
            {{"0", "庚", "选项0", "答案0"}, 1, 1}, {{"8", "丁", "选项8", "答案8"}, 1, 2},
            {{"4", "乙", "选项4", "答案4"}, 1, 2}, {{"2", "甲", "选项2", "答案2"}, 1, 2}}));
    QCOMPARE(statistics.examResults, (std::vector<RecordedExamResult> {{localMs(QDate(2026, 12, 11)), exam}}));
}

void TestLearningRecord::mostWrongKeepsTwentyInOrder()
{
    std::vector<FrequentMistake> expected;
    {
        LearningRecord record(folder());
        for (int index = 0; index < mostWrongCount + 2; ++index) {
            const std::string question = "题" + std::to_string(index);
            record.write(RecordAnswers::add, answerTo(question, false));
            expected.insert(expected.begin(), {rowOf(question), 1, 1});
        }
        record.write(RecordAnswers::add, answerTo("对题", true));
    }
    expected.resize(mostWrongCount);
    LearningRecord record(folder());
    QCOMPARE(record.read(StatisticsQuery::read, {}).mostWrong, expected);
}

void TestLearningRecord::unwritableRecordIsLeftOut_data()
{
    QTest::addColumn<bool>("earlierRecord"); // a record of an earlier run, which the user may not write
    QTest::addColumn<bool>("folderWritable");
    QTest::newRow("read-only folder, no record yet") << false << false;
    QTest::newRow("read-only folder, record of an earlier run") << true << false;
    QTest::newRow("read-only record in a writable folder") << true << true;
}

// The user runs the program from a folder of another user's.
void TestLearningRecord::unwritableRecordIsLeftOut()
{
    QFETCH(bool, earlierRecord);
    QFETCH(bool, folderWritable);
    if (earlierRecord) {
        LearningRecord record(folder());
        record.write(RecordWrongAnswers::append, {rowOf("甲")});
        record.write(RecordAnswers::add, answerTo("甲", false));
    }
    const QByteArray before = fileBytes(databasePath());
    const QFile::Permissions readable
        = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(
        folder(), folderWritable ? readable | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther : readable));

    const int code = runUnprivileged([this] {
        FaultLog faults;
        {
            LearningRecord record(folder(), faults.reporter());
            // Known at the start: nothing of the earlier record is read.
            if (record.isAvailable())
                return 1;
            if (!record.read(RecordWrongAnswers::list).empty() || !record.read(RecordAnswers::standings).empty())
                return 2;
            // The page still shows the banks, as never answered.
            const RecordStatistics statistics = record.read(StatisticsQuery::read, {{"安全管理", {"甲", "乙"}}});
            if (statistics.categories != std::vector<CategoryStatistics> {{"安全管理", 2}}
                || statistics.days.size() != statisticsDayCount || !statistics.mostWrong.empty())
                return 3;
            record.write(RecordAnswers::add, answerTo("乙", false));
            record.write(RecordWrongAnswers::append, {rowOf("乙")});
            if (!record.read(RecordWrongAnswers::list).empty())
                return 4;
        }
        return faults.messages() == Texts {std::string(RecordMessage::readOnly)} ? 0 : 5;
    });
    QCOMPARE(code, 0);
    QCOMPARE(fileBytes(databasePath()), before);
}

void TestLearningRecord::fullDiskLeavesRecordOut()
{
    QVERIFY(QFile::setPermissions(folder(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    // A file size limit stands in for the full disk: writes beyond it fail as on a full disk.
    const int code = runUnprivileged([this] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit {256 * 1024, 256 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 1;
        FaultLog faults;
        LearningRecord record(folder(), faults.reporter());
        const std::string longOptions(4000, 'x');
        int written = 0;
        for (; written < 200 && record.isAvailable(); ++written)
            record.write(
                RecordAnswers::add, {"安全管理", {"1", "题" + std::to_string(written), longOptions, "x"}, "x", true});
        if (written < 2 || written == 200)
            return 2; // the limit left no room to start, or was never reached
        record.write(RecordWrongAnswers::append, {rowOf("甲")});
        if (!record.read(RecordWrongAnswers::list).empty())
            return 3;
        return faults.messages() == Texts {std::string(RecordMessage::writeFailed)} ? 0 : 4;
    });
    QCOMPARE(code, 0);

    // What was written before opens cleanly.
    FaultLog faults;
    LearningRecord record(folder(), faults.reporter());
    QVERIFY(record.isAvailable());
    QVERIFY(!record.read(RecordAnswers::standings).empty());
    QCOMPARE(faults.messages(), Texts());
    QCOMPARE(runSql(databasePath(), "PRAGMA integrity_check"), "ok"s);
}

void TestLearningRecord::damagedFileIsSetAside_data()
{
    QTest::addColumn<bool>("corruptPages"); // else bytes that are no database at all
    QTest::addColumn<bool>("journal"); // a journal beside it
    QTest::addColumn<bool>("earlierAside"); // a file set aside in the same second before
    QTest::addColumn<std::string>("expectedName");

    QTest::newRow("garbage bytes") << false << false << false << asideName;
    QTest::newRow("valid header, corrupt pages") << true << false << false << asideName;
    QTest::newRow("garbage with its journal") << false << true << false << asideName;
    QTest::newRow("earlier file of the same second kept")
        << false << false << true << "学习记录-损坏-20261212-175100-2.db"s;
}

void TestLearningRecord::damagedFileIsSetAside()
{
    QFETCH(bool, corruptPages);
    QFETCH(bool, journal);
    QFETCH(bool, earlierAside);
    QFETCH(std::string, expectedName);

    if (corruptPages) {
        {
            LearningRecord record(folder());
            for (int index = 0; index < 500; ++index)
                record.write(RecordWrongAnswers::append, {rowOf("题" + std::to_string(index))});
        }
        QFile file(databasePath());
        QVERIFY(file.open(QIODevice::ReadWrite) && file.size() > 4 * 4096);
        // The first page (header and schema) stays; every page after it becomes noise.
        QVERIFY(file.seek(4096));
        QVERIFY(file.write(QByteArray(static_cast<int>(file.size() - 4096), '\x5A')) > 0);
    } else {
        QVERIFY(writeFileBytes(databasePath(), QByteArray(8192, 'x')));
    }
    if (journal)
        QVERIFY(writeFileBytes(databasePath() + QStringLiteral("-wal"), QByteArray(1000, 'j')));
    if (earlierAside)
        QVERIFY(writeFileBytes(pathOf(asideName), "earlier"));
    const QByteArray damaged = fileBytes(databasePath());

    TestClock clock(localMs(today, QTime(17, 51)));
    FaultLog faults;
    {
        LearningRecord record(folder(), faults.reporter(), clock.clock());
        // Found when the file is opened, before anything is read from it.
        QVERIFY(record.isAvailable());
        QCOMPARE(faults.messages(), Texts {RecordMessage::damaged(expectedName)});
        QCOMPARE(record.read(RecordWrongAnswers::list), Rows());
        record.write(RecordWrongAnswers::append, {rowOf("新")});
        // The candidate must learn where the history went: the notice stays for the run.
        record.reopen();
        QCOMPARE(record.faultNotice(), RecordMessage::damaged(expectedName));
    }
    QCOMPARE(fileBytes(pathOf(expectedName)), damaged);
    if (journal)
        QCOMPARE(fileBytes(pathOf(expectedName + "-wal")), QByteArray(1000, 'j'));
    if (earlierAside)
        QCOMPARE(fileBytes(pathOf(asideName)), QByteArray("earlier"));

    // The new record is a sound one.
    LearningRecord record(folder(), faults.reporter(), clock.clock());
    QCOMPARE(record.read(RecordWrongAnswers::list), Rows({rowOf("新")}));
    QCOMPARE(faults.messages().size(), size_t(1));
}

// Damage met while the program runs (here a table whose pages lie beyond the end of the file)
// sets the file aside too, and the writes that met it go into the new record.
void TestLearningRecord::damageFoundLaterIsSetAside()
{
    // Damaged already at the start: the second damage of the run is not said again.
    QVERIFY(writeFileBytes(databasePath(), QByteArray(8192, 'x')));
    TestClock clock(localMs(today, QTime(17, 51)));
    FaultLog faults;
    LearningRecord record(folder(), faults.reporter(), clock.clock());
    record.write(RecordWrongAnswers::append, {rowOf("甲")});
    record.flush();
    const std::string version = runSql(databasePath(), "PRAGMA schema_version");
    QVERIFY2(!version.empty() && std::isdigit(static_cast<unsigned char>(version.front())), version.c_str());
    runSql(databasePath(),
        ("PRAGMA writable_schema=ON; UPDATE sqlite_schema SET rootpage=100000 WHERE name='wrong_answers'; "
         "PRAGMA schema_version="
            + std::to_string(std::stoi(version) + 1))
            .c_str());

    record.write(RecordWrongAnswers::append, {rowOf("乙")});
    QCOMPARE(record.read(RecordWrongAnswers::list), Rows({rowOf("乙")}));
    QCOMPARE(faults.messages(), Texts {RecordMessage::damaged(asideName)});
    QCOMPARE(fileBytes(pathOf(asideName)), QByteArray(8192, 'x'));
    QVERIFY(QFile::exists(pathOf("学习记录-损坏-20261212-175100-2.db")));
}

// A record of the version before papers by type: its results count a point a question, their
// counts by type unknown.
void TestLearningRecord::aResultKeptBeforeCountsAPointAQuestion()
{
    for (const char* step : recordMigrationSteps().first(2))
        QCOMPARE(runSql(databasePath(), step), ""s);
    QCOMPARE(runSql(databasePath(),
                 "PRAGMA user_version=2; INSERT INTO exam_results(finished_at, category, question_count, right_count, "
                 "score_text, passed, pass_mark, seconds_used) VALUES(5, 'x', 100, 86, '86', 1, 80, 3600)"),
        ""s);

    LearningRecord record(folder());
    const ExamResult kept {"x", 100, 86, "86", true, 80, 3600, {false, {0, 0, 0}, {2, 2, 2}, 172, 200}};
    QCOMPARE(record.read(RecordExams::results), (std::vector<RecordedExamResult> {{5, kept}}));
}

void TestLearningRecord::newerVersionIsLeftUntouched()
{
    const std::string newer = std::to_string(recordSchemaVersion() + 1);
    runSql(databasePath(),
        ("PRAGMA user_version=" + newer + "; CREATE TABLE later(x); INSERT INTO later VALUES(1)").c_str());
    const QByteArray before = fileBytes(databasePath());
    QCOMPARE(runSql(databasePath(), "PRAGMA user_version"), newer);

    FaultLog faults;
    {
        LearningRecord record(folder(), faults.reporter());
        record.write(RecordAnswers::add, answerTo("甲", false));
        record.write(RecordWrongAnswers::append, {rowOf("甲")});
        QVERIFY(!record.isAvailable());
        QCOMPARE(record.read(RecordWrongAnswers::list), Rows());
    }
    QCOMPARE(faults.messages(), Texts {std::string(RecordMessage::newerVersion)});
    QCOMPARE(fileBytes(databasePath()), before);
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList {QFileInfo(databasePath()).fileName()});
}

void TestLearningRecord::onlyItsOwnFilesAreOpened_data()
{
    QTest::addColumn<Intruder>("intruder");
    QTest::newRow("database linked to a file not there") << Intruder::linkToMissingFile;
    QTest::newRow("database linked to another database") << Intruder::linkToDatabase;
    QTest::newRow("database linked to /dev/full") << Intruder::linkToDevice;
    QTest::newRow("journal linked to a file not there") << Intruder::journalLink;
    QTest::newRow("a folder in the database's place") << Intruder::folder;
    QTest::newRow("a pipe in the database's place") << Intruder::pipe;
}

// Nothing outside the folder is created, written or renamed: SQLite would put its journals
// beside the target of a link ("/dev/full-journal"), and block on reading a pipe.
void TestLearningRecord::onlyItsOwnFilesAreOpened()
{
    QFETCH(Intruder, intruder);
    QTemporaryDir outside;
    const QString target = QDir(outside.path()).filePath(QStringLiteral("外面.db"));
    const QStringList deviceCompanions
        = {QStringLiteral("/dev/full-journal"), QStringLiteral("/dev/full-wal"), QStringLiteral("/dev/full-shm")};
    switch (intruder) {
    case Intruder::linkToMissingFile:
        QVERIFY(QFile::link(target, databasePath()));
        break;
    case Intruder::linkToDatabase:
        QCOMPARE(runSql(target, "CREATE TABLE outside(x); INSERT INTO outside VALUES(1)"), ""s);
        QVERIFY(QFile::link(target, databasePath()));
        break;
    case Intruder::linkToDevice:
        for (const QString& companion : deviceCompanions)
            QVERIFY2(!QFileInfo::exists(companion), qPrintable(companion));
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), databasePath()));
        break;
    case Intruder::journalLink:
        QVERIFY(QFile::link(target, databasePath() + QStringLiteral("-wal")));
        break;
    case Intruder::folder:
        QVERIFY(QDir(folder()).mkdir(QFileInfo(databasePath()).fileName()));
        break;
    case Intruder::pipe:
        QCOMPARE(mkfifo(QFile::encodeName(databasePath()).constData(), 0600), 0);
        break;
    }
    const QStringList outsideBefore = QDir(outside.path()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray targetBefore = fileBytes(target);

    FaultLog faults;
    bool available = true;
    Rows kept;
    std::string notice;
    {
        LearningRecord record(folder(), faults.reporter());
        record.write(RecordWrongAnswers::append, {rowOf("甲")});
        available = record.isAvailable();
        kept = record.read(RecordWrongAnswers::list);
        notice = record.faultNotice();
    }
    // Before any check may end the test: what was made beside the device goes again.
    QStringList deviceCompanionsMade;
    for (const QString& companion : deviceCompanions) {
        if (intruder == Intruder::linkToDevice && QFileInfo::exists(companion) && QFile::remove(companion))
            deviceCompanionsMade << companion;
    }
    QCOMPARE(deviceCompanionsMade, QStringList());
    QVERIFY(!available);
    QCOMPARE(kept, Rows());
    QCOMPARE(notice, std::string(RecordMessage::notAFile));
    QCOMPARE(faults.messages(), Texts {notice});
    QCOMPARE(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), outsideBefore);
    QCOMPARE(fileBytes(target), targetBefore);
}

// SQLite refuses a link anywhere on the path it is given; a folder reached through one is the
// folder it leads to.
void TestLearningRecord::aFolderReachedThroughALinkIsUsed()
{
    QTemporaryDir other;
    const QString linked = QDir(other.path()).filePath(QStringLiteral("程序"));
    QVERIFY(QFile::link(folder(), linked));
    {
        LearningRecord record(linked);
        record.write(RecordWrongAnswers::append, {rowOf("甲")});
        QVERIFY(record.isAvailable());
    }
    LearningRecord record(folder());
    QCOMPARE(record.read(RecordWrongAnswers::list), Rows({rowOf("甲")}));
}

void TestLearningRecord::noticeLastsUntilTheRecordWorks_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<std::string>("notice");
    QTest::newRow("a folder in the database's place") << Fault::folderInPlace << std::string(RecordMessage::notAFile);
    QTest::newRow("a read-only folder") << Fault::readOnlyFolder << std::string(RecordMessage::readOnly);
    QTest::newRow("a newer program's file") << Fault::newerVersion << std::string(RecordMessage::newerVersion);
}

// The record tries again when asked (the page "学习记录" asks each time it reads): the notice
// stays while the fault does and goes once the record works.
void TestLearningRecord::noticeLastsUntilTheRecordWorks()
{
    QFETCH(Fault, fault);
    QFETCH(std::string, notice);
    // A folder of the user's own in the child, which the user makes read-only and writable again.
    QVERIFY(QFile::setPermissions(folder(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    const QString own = QDir(folder()).filePath(QStringLiteral("程序"));
    const QString database = LearningRecord::databasePath(own);
    const std::string newer = "PRAGMA user_version=" + std::to_string(recordSchemaVersion() + 1);
    const auto setFaultUp = [&](bool at) {
        switch (fault) {
        case Fault::folderInPlace:
            return at ? QDir().mkdir(database) : QDir().rmdir(database);
        case Fault::readOnlyFolder:
            return QFile::setPermissions(
                own, at ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        case Fault::newerVersion:
            return at ? runSql(database, newer.c_str()).empty() : QFile::remove(database);
        }
        return false;
    };
    const int code = runUnprivileged([&] {
        if (!QDir().mkdir(own) || !setFaultUp(true))
            return 1;
        FaultLog faults;
        LearningRecord record(own, faults.reporter());
        record.write(RecordWrongAnswers::append, {rowOf("甲")});
        record.reopen(); // still at fault: said once
        if (record.isAvailable() || record.faultNotice() != notice)
            return 2;
        if (!setFaultUp(false))
            return 1;
        record.reopen();
        record.write(RecordWrongAnswers::append, {rowOf("乙")});
        if (!record.isAvailable() || !record.faultNotice().empty())
            return 3;
        if (record.read(RecordWrongAnswers::list) != Rows {rowOf("乙")})
            return 4;
        return faults.messages() == Texts {notice, ""} ? 0 : 5;
    });
    QCOMPARE(code, 0);
}

// Two copies of the program on one folder: each commits every answer on its own, so the two
// take turns at the lock all the time.
void TestLearningRecord::twoRecordsWriteAtOnce()
{
    constexpr int answersEach = 150;
    FaultLog faults;
    const auto write = [&](const std::string& head) {
        LearningRecord record(folder(), faults.reporter());
        for (int index = 0; index < answersEach; ++index) {
            const std::string question = head + std::to_string(index);
            record.write(RecordAnswers::add, answerTo(question, true));
            record.write(RecordWrongAnswers::append, {rowOf(question)});
            record.flush();
        }
    };
    std::thread first(write, "甲");
    std::thread second(write, "乙");
    first.join();
    second.join();
    QCOMPARE(faults.messages(), Texts());

    LearningRecord record(folder());
    QCOMPARE(record.read(RecordAnswers::standings).size(), size_t(2 * answersEach));
    // Each copy's rows in its own order.
    Rows firstRows;
    Rows secondRows;
    for (const QuestionRow& row : record.read(RecordWrongAnswers::list))
        (row.question.starts_with("甲") ? firstRows : secondRows).push_back(row);
    for (int index = 0; index < answersEach; ++index) {
        QCOMPARE(firstRows.at(static_cast<size_t>(index)), rowOf("甲" + std::to_string(index)));
        QCOMPARE(secondRows.at(static_cast<size_t>(index)), rowOf("乙" + std::to_string(index)));
    }
    QCOMPARE(firstRows.size() + secondRows.size(), size_t(2 * answersEach));
}

// A second copy writes to the file at the moment this one switches it to WAL, which needs the
// file to itself; SQLite fails the switch at once, and the record tries again until it is done.
void TestLearningRecord::writerAtTheStartIsWaitedFor()
{
    {
        LearningRecord record(folder());
        record.write(RecordWrongAnswers::append, {rowOf("甲")});
    }
    QCOMPARE(runSql(databasePath(), "PRAGMA journal_mode=DELETE"), "delete"s);
    sqlite3* writer = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(databasePath()).constData(), &writer), SQLITE_OK);
    QCOMPARE(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    FaultLog faults;
    LearningRecord record(folder(), faults.reporter());
    // The writer ends while the record waits for it, well within the busy timeout.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(writer);

    QVERIFY(record.isAvailable());
    QCOMPARE(record.read(RecordWrongAnswers::list), Rows({rowOf("甲")}));
    QCOMPARE(faults.messages(), Texts());
    QCOMPARE(runSql(databasePath(), "PRAGMA journal_mode"), "wal"s);
}

// A child records answers, reporting each finished write through a pipe, and is killed in the
// middle of its work; three times over on the same file.
void TestLearningRecord::killedWriterLosesNoFinishedWrite()
{
    int reported = -1; // the last answer a child reported written
    Rows rowsBefore; // the wrong-answer list after the last round
    for (int round = 0; round < 3; ++round) {
        const int first = reported + 1;
        const RunningChild child = startChild([this, first](int reportTo) {
            std::atomic<bool> faulted = false;
            LearningRecord record(folder(), [&faulted](const std::string&) { faulted = true; });
            for (int index = first; !faulted; ++index) {
                record.write(RecordAnswers::add, answerTo("题" + std::to_string(index), true));
                record.write(RecordWrongAnswers::append, {rowOf("题" + std::to_string(index))});
                record.flush();
                if (write(reportTo, &index, sizeof index) != sizeof index)
                    _exit(2);
            }
            _exit(3);
        });
        QVERIFY(child.pid > 0);
        int index = 0;
        for (int got = 0; got < 20 + round * 7 && read(child.reports, &index, sizeof index) == sizeof index; ++got)
            reported = index;
        kill(child.pid, SIGKILL);
        while (read(child.reports, &index, sizeof index) == sizeof index)
            reported = index;
        close(child.reports);
        int status = 0;
        QCOMPARE(waitpid(child.pid, &status, 0), child.pid);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the child ended before it was killed");

        QCOMPARE(runSql(databasePath(), "PRAGMA integrity_check"), "ok"s);
        FaultLog faults;
        LearningRecord record(folder(), faults.reporter());
        const Rows rows = record.read(RecordWrongAnswers::list);
        const Standings standings = record.read(RecordAnswers::standings);
        QCOMPARE(faults.messages(), Texts());
        // Every answer reported was written, each once, and the rows after the earlier ones in
        // the order written. Writes that finished unreported may follow: an answer whose row
        // was not written yet is the last one there.
        QVERIFY(static_cast<int>(standings.size()) > reported);
        for (size_t written = 0; written < standings.size(); ++written)
            QCOMPARE(standings[written], (QuestionStanding {"题" + std::to_string(written), 1}));
        Rows reportedRows = rowsBefore;
        for (int written = first; written <= reported; ++written)
            reportedRows.push_back(rowOf("题" + std::to_string(written)));
        QCOMPARE(Rows(rows.begin(), rows.begin() + std::min(rows.size(), reportedRows.size())), reportedRows);
        // The next child goes on after the last answer there.
        rowsBefore = rows;
        reported = static_cast<int>(standings.size()) - 1;
    }
}

QTEST_GUILESS_MAIN(TestLearningRecord)
#include "TestLearningRecord.moc"
