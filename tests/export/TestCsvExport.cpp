/*
 * Checks that the CSV writer turns a question book into its fixed template: a UTF-8 byte order
 * mark, a header row, then one CRLF-ended line per question. Each data row gives the book's rows,
 * optional wrong-answer counts and the expected text. The test writes into an in-memory buffer and
 * compares the bytes exactly.
 */
#include "GbkPrinting.h"

#include "export/CsvExport.h"
#include "export/QuestionBook.h"

#include <QBuffer>
#include <QTest>

#include <vector>

using namespace lunvexa;

using Counts = std::vector<long long>;
Q_DECLARE_METATYPE(Counts)

class TestCsvExport final : public QObject
{
    Q_OBJECT

private slots:
    void writesTheTemplate_data();
    void writesTheTemplate();
};

namespace {

const QString header = QStringLiteral("题干,题型,选项A,选项B,选项C,选项D,选项E,答案");

// One row per answer case. The expected text shows that options past the fifth are dropped, and
// that an answer not found among the options (rows 5 and 6) is written as it was given.
const Rows eachKindOfAnswer = {
    {"1", "灭火的基本方法", "冷却     隔离     窒息", "隔离"},
    {"2", "下列说法,\"正确\"的是", "甲     乙,丙     丁", "丁|甲"},
    {"3", "安全第一", "错误     正确", "正确"},
    {"4", "带电作业", "√     ×", "×"},
    {"5", "第一行\n第二行", "甲     乙", "丙"},
    {"6", "六个选项", "一     二     三     四     五     六", "二|六"},
    {"7", "没有答案", "甲     乙", ""},
};

} // namespace

void TestCsvExport::writesTheTemplate_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<Counts>("timesWrong");
    QTest::addColumn<QString>("text"); // after the byte order mark

    // Fields holding a comma, quote or line break are quoted, with inner quotes doubled. Choice
    // answers become letters in option order, so 丁|甲 over 甲, 乙,丙, 丁 gives AC, and a × answer
    // becomes 错误.
    QTest::newRow("each kind of answer, no times wrong") << eachKindOfAnswer << Counts {}
                                                         << header
            + QStringLiteral("\r\n"
                             "灭火的基本方法,单选题,冷却,隔离,窒息,,,B\r\n"
                             "\"下列说法,\"\"正确\"\"的是\",多选题,甲,\"乙,丙\",丁,,,AC\r\n"
                             "安全第一,判断题,错误,正确,,,,正确\r\n"
                             "带电作业,判断题,√,×,,,,错误\r\n"
                             "\"第一行\n第二行\",单选题,甲,乙,,,,丙\r\n"
                             "六个选项,多选题,一,二,三,四,五,二|六\r\n"
                             "没有答案,单选题,甲,乙,,,,\r\n");
    // With counts present, a 答错次数 column is appended and each count follows its row's answer,
    // matched by position.
    QTest::newRow("times wrong") << Rows {eachKindOfAnswer[0], eachKindOfAnswer[2]} << Counts {3, 12}
                                 << header
            + QStringLiteral(",答错次数\r\n"
                             "灭火的基本方法,单选题,冷却,隔离,窒息,,,B,3\r\n"
                             "安全第一,判断题,错误,正确,,,,正确,12\r\n");
    // An empty book still writes the header line and its CRLF.
    QTest::newRow("no rows") << Rows {} << Counts {} << header + QStringLiteral("\r\n");
}

void TestCsvExport::writesTheTemplate()
{
    QFETCH(Rows, rows);
    QFETCH(Counts, timesWrong);
    QFETCH(QString, text);

    const QuestionBook book {QStringLiteral("已答错题"), QDate(2026, 12, 12), RowStore(rows), timesWrong};
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(writeCsv(book, out, {}), ExportResult::written);
    // The three byte order mark bytes come first, so the expected text is compared after them.
    QCOMPARE(out.data(), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

QTEST_MAIN(TestCsvExport)
#include "TestCsvExport.moc"
