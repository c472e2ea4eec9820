/*
 * Exercises QuestionTable as a Qt item model. Before each test, init builds a fresh
 * Standard-layout table with a QAbstractItemModelTester watching it. The tests cover the signals
 * each change emits, cell reads and writes at positions that do not exist, and exact-match lookup.
 * They also cover the Search layout's column order, the duplicate-question index behind
 * appendNewQuestions, deleting a question's rows, changes requested from a worker thread, and
 * snapshots that outlive the rows.
 */
#include "GbkPrinting.h"
#include "StoreRows.h"

#include "bank/QuestionTable.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

using namespace lunvexa;
using namespace std::string_literals;

class TestQuestionTable final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void signalsEveryChange();
    void ignoresCellsThatDoNotExist();
    void readsCells_data();
    void readsCells();
    void findsFirstExactMatch_data();
    void findsFirstExactMatch();
    void searchLayoutShowsAnswerBeforeOptions();
    void indexesQuestionsChangedInPlace_data();
    void indexesQuestionsChangedInPlace();
    void holdsTheQuestionsOfAnImport_data();
    void holdsTheQuestionsOfAnImport();
    void deletesTheRowsOfAQuestion_data();
    void deletesTheRowsOfAQuestion();
    void carriesOutWorkerChangesOnItsOwnThread();
    void freesReplacedRowsOnTheCallingThread();
    void snapshotOutlivesTheRows();

private:
    void fill();

    // Recreated by init for every test function, so no test sees rows left by another.
    std::unique_ptr<QuestionTable> m_table;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestQuestionTable::init()
{
    m_table = std::make_unique<QuestionTable>(QuestionTable::Layout::Standard);
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_table.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestQuestionTable::cleanup()
{
    // The tester holds a pointer to the table, so it is destroyed first and never outlives the
    // model it checks.
    m_tester.reset();
    m_table.reset();
}

namespace {

// Rows 0 to 3 differ only in the case of the question and a trailing space, so exact-match lookups
// can tell them apart; row 2 has an empty answer and row 4 holds GBK text.
const Rows filledRows = {{"1", "Question", "a     b", "a"}, {"2", "question", "a     b", "b"},
    {"3", "question ", "c     d", ""}, {"4", "question", "e     f", "f"}, {"5", "第五题", "甲     乙", "乙"}};

} // namespace

void TestQuestionTable::fill()
{
    m_table->appendRows(filledRows);
}

void TestQuestionTable::signalsEveryChange()
{
    QSignalSpy inserted(m_table.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(m_table.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(m_table.get(), &QAbstractItemModel::modelReset);

    // appendRow returns the index of the new empty row, 0 on an empty table.
    QCOMPARE(m_table->appendRow(), 0);
    m_table->appendRows({{"2", "q2", "o2", "a2"}, {"3", "q3", "o3", "a3"}});
    // Appending an empty list emits nothing, which is why only two insertions are counted below.
    m_table->appendRows({});
    QCOMPARE(inserted.count(), 2);
    // The second insertion spans rows 1 to 2, the two rows appended after row 0.
    QCOMPARE(inserted.at(1).at(1).toInt(), 1);
    QCOMPARE(inserted.at(1).at(2).toInt(), 2);
    // With three rows present, the next empty row lands at index 3.
    QCOMPARE(m_table->appendRow(), 3);

    m_table->setCell(0, 3, "a1");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), m_table->index(0, 3));
    // setCell changes only the given column, so the row appended empty keeps empty number,
    // question and options.
    QCOMPARE(m_table->row(0), (QuestionRow {"", "", "", "a1"}));
    QCOMPARE(m_table->data(m_table->index(0, 3)).toString(), QStringLiteral("a1"));

    // deleteAllRows signals a single model reset rather than row removals.
    m_table->deleteAllRows();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m_table->rowCount(), 0);
}

void TestQuestionTable::ignoresCellsThatDoNotExist()
{
    fill();
    const Rows before = m_table->rows();
    QSignalSpy changed(m_table.get(), &QAbstractItemModel::dataChanged);
    // Row 5 is one past the five filled rows and column 4 one past the four columns; none of these
    // writes may change a row or emit dataChanged.
    m_table->setCell(5, 1, "x");
    m_table->setCell(-1, 1, "x");
    m_table->setCell(0, 4, "x");
    m_table->setCell(0, -1, "x");
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_table->rows(), before);
}

void TestQuestionTable::readsCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<std::string>("text");

    QTest::newRow("number") << 0 << 0 << std::string("1");
    QTest::newRow("gbk question") << 4 << 1 << std::string("第五题");
    QTest::newRow("empty cell") << 2 << 3 << std::string();
    // Positions outside the table read as an empty string, the same as an empty cell.
    QTest::newRow("row past the end") << 5 << 1 << std::string();
    QTest::newRow("negative row") << -1 << 1 << std::string();
    QTest::newRow("column past the end") << 0 << 4 << std::string();
    QTest::newRow("negative column") << 0 << -1 << std::string();
}

void TestQuestionTable::readsCells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(std::string, text);
    fill();
    QCOMPARE(m_table->cellText(row, column), text);
}

void TestQuestionTable::findsFirstExactMatch_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<int>("index");

    // The exact text "question" is in rows 1 and 3 but not row 2, which has a trailing space; the
    // lowest match, 1, is returned.
    QTest::newRow("lowest of several matches") << 1 << std::string("question") << 1;
    QTest::newRow("case differs") << 1 << std::string("QUESTION") << -1;
    QTest::newRow("trailing space differs") << 1 << std::string("Question ") << -1;
    QTest::newRow("trailing space matches exactly") << 1 << std::string("question ") << 2;
    QTest::newRow("gbk text") << 1 << std::string("第五题") << 4;
    QTest::newRow("options column") << 2 << std::string("c     d") << 2;
    // An empty search text matches row 2, whose answer cell is empty; a column that does not exist
    // gives -1.
    QTest::newRow("empty answer") << 3 << std::string() << 2;
    QTest::newRow("prefix is no match") << 1 << std::string("quest") << -1;
    QTest::newRow("column past the end") << 4 << std::string("a") << -1;
}

void TestQuestionTable::findsFirstExactMatch()
{
    QFETCH(int, column);
    QFETCH(std::string, text);
    QFETCH(int, index);
    fill();
    QCOMPARE(m_table->findRow(column, text), index);
}

void TestQuestionTable::searchLayoutShowsAnswerBeforeOptions()
{
    QuestionTable search(QuestionTable::Layout::Search);
    QAbstractItemModelTester tester(&search, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const Rows rows = {{"9", "q9", "o1     o2", "o2"}};
    search.appendRows(rows);

    // In the Search layout column 2 shows the answer and column 3 the options, while rows() still
    // returns each row in its stored field order.
    QCOMPARE(search.cellText(0, 2), std::string("o2"));
    QCOMPARE(search.cellText(0, 3), std::string("o1     o2"));
    QCOMPARE(search.rows(), rows);
}

void TestQuestionTable::indexesQuestionsChangedInPlace_data()
{
    QTest::addColumn<Texts>("captured");
    QTest::addColumn<std::vector<bool>>("appended");

    // Each data row lists the questions captured after the changes and whether appendNewQuestions
    // reports each one as appended (true) or already held (false).
    QTest::newRow("the new question is held") << Texts {"changed"} << std::vector<bool> {false};
    QTest::newRow("the old question is free again") << Texts {"第五题"} << std::vector<bool> {true};
    QTest::newRow("a question set in an appended row is held") << Texts {"added"} << std::vector<bool> {false};
}

// The duplicate index is built by the first capture; later changes of a question keep it in step.
void TestQuestionTable::indexesQuestionsChangedInPlace()
{
    QFETCH(Texts, captured);
    QFETCH(std::vector<bool>, appended);
    fill();
    // This first capture builds the duplicate index; "Question" is already in row 0, so nothing is
    // appended.
    QCOMPARE(m_table->appendNewQuestions({{"", "Question", "", ""}}), std::vector<bool> {false});
    // Row 4's question is replaced after the index exists, so the index must drop the old text and
    // hold the new one.
    m_table->setCell(4, 1, "changed");
    // A row appended and given its question after the first capture must enter the index as well.
    m_table->setCell(m_table->appendRow(), 1, "added");

    std::vector<QuestionRow> rows;
    for (const std::string& question : captured)
        rows.push_back({"", question, "o", "a"});
    QCOMPARE(m_table->appendNewQuestions(rows), appended);
}

void TestQuestionTable::holdsTheQuestionsOfAnImport_data()
{
    QTest::addColumn<std::string>("bank");
    QTest::addColumn<int>("changedColumn");
    QTest::addColumn<bool>("indexedBefore");
    QTest::addColumn<Texts>("captured");
    QTest::addColumn<std::vector<bool>>("appended");

    const std::string bank = "q1,o,a\r\nq2,o,a\r\nq3,o,a\r\n";
    QTest::newRow("its lines hold their questions")
        << bank << -1 << false << Texts {"q1", "q3", "new"} << std::vector<bool> {false, false, true};
    QTest::newRow("a changed question frees the old one")
        << bank << 1 << false << Texts {"q2", "changed"} << std::vector<bool> {true, false};
    QTest::newRow("a question changed after the first capture")
        << bank << 1 << true << Texts {"q2", "changed"} << std::vector<bool> {true, false};
    QTest::newRow("a line with a changed answer still holds its question")
        << bank << 3 << false << Texts {"q2"} << std::vector<bool> {false};
    QTest::newRow("an answer changed after the first capture")
        << bank << 3 << true << Texts {"q2"} << std::vector<bool> {false};
    // The first of two equal lines no longer holds the question; the second still does.
    const std::string twice = "q1,o,a\r\nq2,o,a\r\nq2,o,a\r\n";
    QTest::newRow("a question on two lines, the first changed")
        << twice << 1 << false << Texts {"q2", "changed"} << std::vector<bool> {false, false};
    QTest::newRow("a question on two lines, the first changed after the first capture")
        << twice << 1 << true << Texts {"q2", "changed"} << std::vector<bool> {false, false};
}

// The lines of an import are found through the import's own index while they stand in their
// place; a line given a cell of its own is found through the table's.
void TestQuestionTable::holdsTheQuestionsOfAnImport()
{
    QFETCH(std::string, bank);
    QFETCH(int, changedColumn);
    QFETCH(bool, indexedBefore);
    QFETCH(Texts, captured);
    QFETCH(std::vector<bool>, appended);
    // The table shows the import's lines as views into the bank rather than as rows of their own.
    m_table->showRows(RowStore(importedBank(bank)));
    if (indexedBefore)
        QCOMPARE(m_table->appendNewQuestions({{"", "q1", "", ""}}), std::vector<bool> {false});
    if (changedColumn >= 0)
        m_table->setCell(1, changedColumn, "changed");

    std::vector<QuestionRow> rows;
    for (const std::string& question : captured)
        rows.push_back({"", question, "o", "a"});
    QCOMPARE(m_table->appendNewQuestions(rows), appended);
}

void TestQuestionTable::deletesTheRowsOfAQuestion_data()
{
    using Runs = QList<std::pair<int, int>>;
    QTest::addColumn<std::string>("question");
    QTest::addColumn<Texts>("numbersLeft");
    QTest::addColumn<Runs>("removed"); // first and last row of each removal signalled, in order

    // 乙 sits in rows 1, 2 and 4; the lone row 4 goes first, then rows 1 to 2 as one run, so the
    // earlier removal does not shift the indexes of the later run.
    QTest::newRow("rows apart and side by side") << "乙"s << Texts {"1", "4"} << Runs {{4, 4}, {1, 2}};
    QTest::newRow("the first row") << "甲"s << Texts {"2", "3", "4", "5"} << Runs {{0, 0}};
    // A question with a trailing space matches no row, so nothing is removed or signalled.
    QTest::newRow("the exact bytes only") << "乙 "s << Texts {"1", "2", "3", "4", "5"} << Runs {};
    QTest::newRow("a question not listed") << "丁"s << Texts {"1", "2", "3", "4", "5"} << Runs {};
}

// Rows leave one run at a time, so that a view keeps its place; a capture afterwards still
// finds the questions left, whose rows moved.
void TestQuestionTable::deletesTheRowsOfAQuestion()
{
    using Runs = QList<std::pair<int, int>>;
    QFETCH(std::string, question);
    QFETCH(Texts, numbersLeft);
    QFETCH(Runs, removed);
    m_table->appendRows({{"1", "甲", "o", "a"}, {"2", "乙", "o", "a"}, {"3", "乙", "o", "b"}, {"4", "丙", "o", "a"},
        {"5", "乙", "o", "c"}});
    // This capture builds the index before the deletion, so the index must follow the rows that
    // move.
    QCOMPARE(m_table->appendNewQuestions({{"", "丙", "", ""}}), std::vector<bool> {false});
    QSignalSpy removals(m_table.get(), &QAbstractItemModel::rowsRemoved);

    // deleteQuestionRows returns the number of rows removed: the five rows less those left.
    QCOMPARE(m_table->deleteQuestionRows(question), static_cast<int>(5 - numbersLeft.size()));

    Texts numbers;
    for (const QuestionRow& row : m_table->rows())
        numbers.push_back(row.number);
    QCOMPARE(numbers, numbersLeft);
    Runs signalled;
    for (const QList<QVariant>& removal : removals)
        signalled.append({removal.at(1).toInt(), removal.at(2).toInt()});
    QCOMPARE(signalled, removed);
    // 丙 is still found after its row moved, and 丁, never present, is appended.
    QCOMPARE(m_table->appendNewQuestions({{"", "丙", "", ""}, {"", "丁", "", ""}}), std::vector<bool>({false, true}));
}

void TestQuestionTable::carriesOutWorkerChangesOnItsOwnThread()
{
    std::vector<QThread*> changeThreads;
    const auto recordThread = [&changeThreads] { changeThreads.push_back(QThread::currentThread()); };
    // Direct connections run the lambda on whichever thread emits, so each recorded thread is the
    // thread that emitted the signal.
    connect(m_table.get(), &QAbstractItemModel::rowsInserted, this, recordThread, Qt::DirectConnection);
    connect(m_table.get(), &QAbstractItemModel::dataChanged, this, recordThread, Qt::DirectConnection);
    connect(m_table.get(), &QAbstractItemModel::modelReset, this, recordThread, Qt::DirectConnection);

    int appended = -1;
    // All five changes are requested from the worker; the table must carry them out on the thread
    // it belongs to.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        appended = m_table->appendRow();
        m_table->setCell(appended, 1, "q1");
        m_table->appendRows({{"2", "q2", "o2", "a2"}});
        m_table->deleteAllRows();
        m_table->appendRows({{"1", "q1", "o1", "a1"}});
    }));
    QSignalSpy finished(worker.get(), &QThread::finished);
    worker->start();
    QVERIFY(finished.wait(60'000)); // the table's changes need this thread's event loop

    // appendRow still hands the worker the new row's index, here 0.
    QCOMPARE(appended, 0);
    QCOMPARE(m_table->rows(), (Rows {{"1", "q1", "o1", "a1"}}));
    // The five signals are two insertions, one dataChanged, one reset and a last insertion, and
    // each must come from the test thread.
    QCOMPARE(changeThreads.size(), size_t(5));
    for (QThread* thread : changeThreads)
        QCOMPARE(thread, QThread::currentThread());
}

// Freeing a whole bank takes a while: the worker that replaces it does it, not the window.
void TestQuestionTable::freesReplacedRowsOnTheCallingThread()
{
    QThread* freedOn = nullptr;
    // The custom deleter records the thread on which the last reference to the imported bank is
    // released.
    m_table->showRows(RowStore(std::shared_ptr<const ImportedBank>(
        importedBank("q1,o1,a1\r\n").release(), [&freedOn](const ImportedBank* bank) {
            freedOn = QThread::currentThread();
            delete bank;
        })));
    std::unique_ptr<QThread> worker(QThread::create([this] { m_table->deleteAllRows(); }));
    QSignalSpy finished(worker.get(), &QThread::finished);
    worker->start();
    QVERIFY(finished.wait(60'000)); // the reset needs this thread's event loop
    // The bank is freed on the worker that asked for the deletion, even though the reset itself
    // runs on this thread.
    QCOMPARE(freedOn, worker.get());
}

void TestQuestionTable::snapshotOutlivesTheRows()
{
    fill();
    // The snapshot keeps the rows as they were, so the cell change and the deletion that follow
    // leave it unchanged.
    const RowStore snapshot = m_table->snapshot();
    m_table->setCell(0, 1, "changed");
    m_table->deleteAllRows();
    QCOMPARE(rowsOf(snapshot), filledRows);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, whose event loop the cross-thread tests depend
// on.
QTEST_GUILESS_MAIN(TestQuestionTable)
#include "TestQuestionTable.moc"
