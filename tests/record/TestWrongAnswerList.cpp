/*
 * Checks WrongAnswerList against a LearningRecord in a temporary folder: each wrong answer adds a
 * row of its question to the QuestionTable, and all its rows leave after the chosen number of
 * right answers in a row. A restart is simulated by stop then start, which tear down and rebuild
 * the record, table, model tester and list on the same folder, so the tests also check what
 * restore brings back, both the rows and the count.
 */
#include "GbkPrinting.h"

#include "bank/QuestionTable.h"
#include "record/LearningRecord.h"
#include "record/RecordAnswers.h"
#include "record/RecordWrongAnswers.h"
#include "record/WrongAnswerList.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

using namespace lunvexa;
using namespace std::string_literals;

namespace {

const QuestionRow practised {"1", "问题甲", "对     错", "对"};
const QuestionRow other {"2", "问题乙", "对     错", "错"};

} // namespace

// The wrong-answer list on a record in a temporary folder, answered as the program answers:
// each answer recorded, then told to the list.
class TestWrongAnswerList final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void leavesAfterRightAnswersInARow_data();
    void leavesAfterRightAnswersInARow();
    void countsTheTimesAnsweredWrong();

private:
    // A new run on the folder: the record opened and the list restored.
    void start();
    void stop();
    void answer(const QuestionRow& question, bool correct);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LearningRecord> m_record;
    std::unique_ptr<QuestionTable> m_table;
    // Checks every change the list makes to the table against the item-model rules and reports
    // breaches as test failures.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<WrongAnswerList> m_list;
    // Set from restore by each start.
    int m_restoredCount = -1;
};

void TestWrongAnswerList::init()
{
    // A fresh folder for each test function and data row, so no record carries over between cases.
    m_dir = std::make_unique<QTemporaryDir>();
    start();
}

void TestWrongAnswerList::cleanup()
{
    stop();
    m_dir.reset();
}

void TestWrongAnswerList::start()
{
    m_record = std::make_unique<LearningRecord>(m_dir->path());
    m_table = std::make_unique<QuestionTable>(QuestionTable::Layout::Standard);
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_table.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The list refers to both the table and the record, which is why stop resets it first, and the
    // tester before the table it watches.
    m_list = std::make_unique<WrongAnswerList>(*m_table, *m_record);
    m_restoredCount = m_list->restore();
}

void TestWrongAnswerList::stop()
{
    m_list.reset();
    m_tester.reset();
    m_table.reset();
    m_record.reset();
}

void TestWrongAnswerList::answer(const QuestionRow& question, bool correct)
{
    // Written to the record before the list hears of it; a wrong answer records "?" as the choice.
    m_record->write(RecordAnswers::add, {"安全管理", question, correct ? question.answer : "?", correct});
    m_list->noteAnswer(question, correct);
}

void TestWrongAnswerList::leavesAfterRightAnswersInARow_data()
{
    QTest::addColumn<int>("count"); // chosen before the first answer
    // Read in order: w a wrong answer, r a right one, | the program started again, a digit the
    // count chosen then.
    QTest::addColumn<std::string>("answers");
    QTest::addColumn<int>("rowsLeft"); // of the question answered
    QTest::addColumn<int>("countKept");

    QTest::newRow("leaves at the count") << 3 << "wrrr"s << 0 << 3;
    QTest::newRow("one answer short stays") << 3 << "wrr"s << 1 << 3;
    // Count 0 never removes the question, however many right answers follow.
    QTest::newRow("never at 0") << 0 << "wrrrrrrrrrrrr"s << 1 << 0;
    // Each wrong answer adds its own row, and reaching the count removes all of them.
    QTest::newRow("every row of the question leaves") << 2 << "wwrr"s << 0 << 2;
    QTest::newRow("a wrong answer starts the count again") << 2 << "wrwr"s << 2 << 2;
    QTest::newRow("right answers before the mistake do not count") << 2 << "rrwr"s << 1 << 2;
    QTest::newRow("joins again after leaving") << 1 << "wrw"s << 1 << 1;
    // The run of right answers survives a restart: one before it and one after make 2.
    QTest::newRow("counted across a restart") << 2 << "wr|r"s << 0 << 2;
    QTest::newRow("right answers before the mistake do not count after a restart") << 2 << "rrw|r"s << 1 << 2;
    QTest::newRow("the count kept across restarts") << 3 << "w|rr|r"s << 0 << 3;
    QTest::newRow("the highest count") << 10 << "wrrrrrrrrrr"s << 0 << 10;
    QTest::newRow("one short of the highest count") << 10 << "wrrrrrrrrr"s << 1 << 10;
    // Counts are clamped to 0..10: 11 acts and is kept as 10, -1 as 0.
    QTest::newRow("a count past the highest is the highest") << 11 << "wrrrrrrrrrr"s << 0 << 10;
    QTest::newRow("a count below 0 keeps every question") << -1 << "wrrr"s << 1 << 0;
    // Lowering the count to 2 after three right answers removes nothing until another right answer
    // arrives; raising it to 5 after one keeps the question through two more.
    QTest::newRow("a lower count removes nothing by itself") << 5 << "wrrr2"s << 1 << 2;
    QTest::newRow("a lower count takes effect at the next right answer") << 5 << "wrrr2r"s << 0 << 2;
    QTest::newRow("a count chosen later counts the right answers before") << 0 << "wrr3r"s << 0 << 3;
    QTest::newRow("a higher count waits for more") << 2 << "wr5rr"s << 1 << 5;
}

// Another question answered wrong first stays throughout; the list the record keeps, and the
// list the next run restores, are the table's.
void TestWrongAnswerList::leavesAfterRightAnswersInARow()
{
    QFETCH(int, count);
    QFETCH(std::string, answers);
    QFETCH(int, rowsLeft);
    QFETCH(int, countKept);
    QCOMPARE(m_restoredCount, 0);
    m_list->setRightInARowToLeave(count);
    answer(other, false);
    for (const char step : answers) {
        if (step == '|') {
            stop();
            start();
        } else if (step == 'w' || step == 'r') {
            answer(practised, step == 'r');
        } else {
            // A digit sets the count, so counts set between answers range from 0 to 9.
            m_list->setRightInARowToLeave(step - '0');
        }
    }

    Rows expected {other};
    expected.insert(expected.end(), static_cast<size_t>(rowsLeft), practised);
    QCOMPARE(m_table->rows(), expected);
    QCOMPARE(m_record->read(RecordWrongAnswers::list), expected);
    stop();
    start();
    QCOMPARE(m_table->rows(), expected);
    // The count set last must come back from restore and be the list's current setting.
    QCOMPARE(m_restoredCount, countKept);
    QCOMPARE(m_list->rightInARowToLeave(), countKept);
}

// Over all answers, the list cleared or not.
void TestWrongAnswerList::countsTheTimesAnsweredWrong()
{
    answer(practised, false);
    answer(other, false);
    answer(practised, true);
    m_list->clear();
    answer(practised, false);
    // Clearing the list does not reset the counts: practised was wrong once before the clear and
    // once after, making 2; a question never answered reads 0.
    QCOMPARE(m_record->read(RecordWrongAnswers::timesWrong, Texts {other.question, "从未答过", practised.question}),
        (std::vector<long long> {1, 0, 2}));
}

QTEST_GUILESS_MAIN(TestWrongAnswerList)
#include "TestWrongAnswerList.moc"
