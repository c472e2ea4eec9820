/*
 * Tests wrongAnswerBook, which turns a list of question rows into a book holding each question
 * text once, in the order of its first appearance. It passes the kept question texts to a callback
 * that returns recorded wrong counts. The data rows show how those counts combine with the number
 * of times a question is listed.
 */
#include "GbkPrinting.h"
#include "StoreRows.h"

#include "export/WrongAnswerBook.h"

#include <QTest>

#include <vector>

using namespace lunvexa;

using Counts = std::vector<long long>;
Q_DECLARE_METATYPE(Counts)

namespace {

const QuestionRow first {"1", "问题甲", "对     错", "对"};
const QuestionRow second {"2", "问题乙", "甲     乙", "乙"};
// Same question text as first under another number, so it is treated as a duplicate of first.
const QuestionRow firstAgain {"7", "问题甲", "对     错", "对"};

} // namespace

class TestWrongAnswerBook final : public QObject
{
    Q_OBJECT

private slots:
    void holdsEachQuestionOnce_data();
    void holdsEachQuestionOnce();
};

void TestWrongAnswerBook::holdsEachQuestionOnce_data()
{
    QTest::addColumn<Rows>("list");
    QTest::addColumn<Counts>("recorded"); // as the record counts them, for the questions asked
    QTest::addColumn<Rows>("bookRows");
    QTest::addColumn<Counts>("timesWrong");

    QTest::newRow("the record's count") << Rows {first, second} << Counts {4, 1} << Rows {first, second}
                                        << Counts {4, 1};
    QTest::newRow("a question listed twice, where first listed")
        << Rows {first, second, firstAgain} << Counts {3, 1} << Rows {first, second} << Counts {3, 1};
    // The recorded 1 and 0 are raised to how often each question is listed: 2 for 问题甲 and 1 for
    // 问题乙.
    QTest::newRow("at least the rows listed")
        << Rows {first, second, firstAgain} << Counts {1, 0} << Rows {first, second} << Counts {2, 1};
    // An empty answer from the callback falls back to the listed counts alone.
    QTest::newRow("a record that could not count")
        << Rows {first, firstAgain, second} << Counts {} << Rows {first, second} << Counts {2, 1};
}

void TestWrongAnswerBook::holdsEachQuestionOnce()
{
    QFETCH(Rows, list);
    QFETCH(Counts, recorded);
    QFETCH(Rows, bookRows);
    QFETCH(Counts, timesWrong);

    Texts asked;
    const QuestionBook book
        = wrongAnswerBook(QStringLiteral("已答错题"), QDate(2026, 12, 13), RowStore(list), [&](const Texts& questions) {
              asked = questions;
              return recorded;
          });

    Texts expectedAsked;
    for (const QuestionRow& row : bookRows)
        expectedAsked.push_back(row.question);
    // The callback must have received the distinct question texts, in book order.
    QCOMPARE(asked, expectedAsked);
    QCOMPARE(rowsOf(book.rows), bookRows);
    QCOMPARE(book.timesWrong, timesWrong);
    QCOMPARE(book.title, QStringLiteral("已答错题"));
    QCOMPARE(book.date, QDate(2026, 12, 13));
}

QTEST_GUILESS_MAIN(TestWrongAnswerBook)
#include "TestWrongAnswerBook.moc"
