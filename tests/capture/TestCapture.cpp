/*
 * Tests captureFromClipboard, which reads question blocks from a copied practice page with the
 * capture pattern, appends the new ones to a QuestionTable and reports progress and a final
 * stamped text to a RecordingStatus. Each test starts from init's table of ten numbered rows,
 * which QAbstractItemModelTester watches, so every change the capture makes is also checked
 * against the model rules. The expectations require several behaviours. Numbering continues from
 * the table's row count. A duplicate is a question equal byte for byte to one held at that moment.
 * The page must hold "测试练习" and "version". A page that backtracks too long is cut off, keeping the
 * blocks read before the cut.
 */
#include "CapturePages.h"
#include "GbkPrinting.h"
#include "RecordingStatus.h"

#include "bank/QuestionTable.h"
#include "capture/Capture.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace lunvexa;

using namespace std::string_literals;

namespace {

// Three lazy groups take question, options and answer; " 第" of the next block closes a block, and
// the \s* runs absorb line ends and the full-width space around the fields.
const std::string pattern = "分\\s*(.*?)\\s*(.*?)\\s*答案: (.*?)\\s* 第";
// Only the final status text carries this marker, so expectations prepend it to the finished text
// and leave progress texts bare.
const std::string stamp = RecordingStatus::stampMarker;

// Three blocks as a practice page gives them: CR LF line ends, a full-width space before a
// question, "," in a question, in options and in an answer, and a block in English.
const std::string practicePage = "在线考试系统 测试练习\r\n"
                                 " 第1题 判断题 1分\r\n"
                                 "\xA1\xA1安全生产工作应当以人为本,坚持安全发展\r\n"
                                 "正确     错误\r\n"
                                 "答案: 正确\r\n"
                                 " 第2题 多选题 2分\r\n"
                                 "主要负责人对本单位的安全生产工作\r\n"
                                 "全面负责     部分负责,协助     不负责\r\n"
                                 "答案: 全面负责|部分负责,协助\r\n"
                                 " 第3题 单选题 1分\r\n"
                                 "Which sign means danger?\r\n"
                                 "Red     Green\r\n"
                                 "答案: Red\r\n"
                                 "version 2.1\r\n";

// Numbered 11 to 13 because init leaves ten rows. Block 2's "," in options and answer comes out as
// "；", while block 1's question keeps its ",".
const Rows pageRows = {
    {"11", "安全生产工作应当以人为本,坚持安全发展", "正确     错误", "正确"},
    {"12", "主要负责人对本单位的安全生产工作", "全面负责     部分负责；协助     不负责", "全面负责|部分负责；协助"},
    {"13", "Which sign means danger?", "Red     Green", "Red"},
};

// Builds the table init creates: numbers "1" to count, questions "旧题n", all with the same options
// and answer; a count of 0 gives no rows.
Rows numberedRows(int count)
{
    Rows rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({std::to_string(i), "旧题" + std::to_string(i), "是     否", "是"});
    return rows;
}

} // namespace

class TestCapture final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void appendsNewQuestions();
    void countsDuplicatesOnSecondCapture();
    void comparesWholeQuestions_data();
    void comparesWholeQuestions();
    void followsChangesOfTheList();
    void reportsEmptyData_data();
    void reportsEmptyData();
    void readsPagesWithLongLines_data();
    void readsPagesWithLongLines();
    void keepsTheBlocksBeforeACut_data();
    void keepsTheBlocksBeforeACut();

private:
    std::unique_ptr<QuestionTable> m_bank;
    // Declared after m_bank, so it is destroyed before the table it watches.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<RecordingStatus> m_status;
};

void TestCapture::init()
{
    m_bank = std::make_unique<QuestionTable>(QuestionTable::Layout::Standard);
    m_tester = std::make_unique<QAbstractItemModelTester>(m_bank.get());
    // Appended after the tester exists, so the insertion itself is checked too.
    m_bank->appendRows(numberedRows(10));
    m_status = std::make_unique<RecordingStatus>();
}

void TestCapture::appendsNewQuestions()
{
    // All three blocks are new, so nothing is counted and the status holds just the final text.
    captureFromClipboard(practicePage, pattern, *m_bank, *m_status);

    Rows expected = numberedRows(10);
    expected.insert(expected.end(), pageRows.begin(), pageRows.end());
    QCOMPARE(m_bank->rows(), expected);
    QCOMPARE(m_status->texts(), (Texts {stamp + " 录入完成...重复题目0个"}));
}

void TestCapture::countsDuplicatesOnSecondCapture()
{
    captureFromClipboard(practicePage, pattern, *m_bank, *m_status);
    // A fresh sink, so only the second capture's texts are compared.
    m_status = std::make_unique<RecordingStatus>();
    captureFromClipboard(practicePage, pattern, *m_bank, *m_status);

    // Still 13 rows: every block of the second capture is already held.
    QCOMPARE(m_bank->rowCount(), 13);
    const Texts texts = m_status->texts();
    // Progress may be thinned out; the first count and the last one before the end are shown.
    QCOMPARE(texts.front(), "录入中...重复题目1个"s);
    // Progress texts come before the final one; the last progress count, 3, equals the total.
    QCOMPARE(Texts(texts.end() - 2, texts.end()), (Texts {"录入中...重复题目3个", stamp + " 录入完成...重复题目3个"}));
}

void TestCapture::comparesWholeQuestions_data()
{
    QTest::addColumn<Texts>("held");
    QTest::addColumn<std::string>("page");
    QTest::addColumn<Texts>("added");
    QTest::addColumn<int>("duplicates");

    // A question differing only in letter case or in a trailing space is not a duplicate, so all
    // three blocks are added.
    QTest::newRow("other letter case") << Texts {"which sign means danger?"} << practicePage
                                       << Texts {pageRows[0].question, pageRows[1].question, pageRows[2].question} << 0;
    QTest::newRow("trailing space") << Texts {"Which sign means danger? "} << practicePage
                                    << Texts {pageRows[0].question, pageRows[1].question, pageRows[2].question} << 0;
    QTest::newRow("same bytes") << Texts {"主要负责人对本单位的安全生产工作"} << practicePage
                                << Texts {pageRows[0].question, pageRows[2].question} << 1;
    // The same question twice on one page: the first is added and the second counts as a
    // duplicate. The "分" of "1分" on the marker line starts block 1.
    const std::string twice
        = "测试练习 1分\r\n同一题\r\n甲     乙\r\n答案: 甲\r\n 第2题 1分\r\n同一题\r\n丙     丁\r\n答案: 丁\r\nversion";
    QTest::newRow("twice on one page") << Texts {} << twice << Texts {"同一题"} << 1;
    // A block with an empty question line still yields a row with an empty question, and an empty
    // held question makes it a duplicate.
    const std::string emptyQuestion = "测试练习 1分\r\n\r\n甲     乙\r\n答案: 甲\r\nversion";
    QTest::newRow("empty question, none held") << Texts {} << emptyQuestion << Texts {""} << 0;
    QTest::newRow("empty question, one held") << Texts {""} << emptyQuestion << Texts {} << 1;
}

void TestCapture::comparesWholeQuestions()
{
    QFETCH(Texts, held);
    QFETCH(std::string, page);
    QFETCH(Texts, added);
    QFETCH(int, duplicates);

    // Held rows get only column 1 set, so the number column of the captured rows shows how
    // numbering follows the row count.
    m_bank->deleteAllRows();
    for (const std::string& question : held)
        m_bank->setCell(m_bank->appendRow(), 1, question);
    captureFromClipboard(page, pattern, *m_bank, *m_status);

    Texts questions;
    // Captured rows start after the held ones; e.g. with one held row the first captured row is
    // row 1 and is numbered "2".
    for (int row = static_cast<int>(held.size()); row < m_bank->rowCount(); ++row) {
        QCOMPARE(m_bank->cellText(row, 0), std::to_string(row + 1));
        questions.push_back(m_bank->cellText(row, 1));
    }
    QCOMPARE(questions, added);
    QCOMPARE(m_status->last(), stamp + " 录入完成...重复题目" + std::to_string(duplicates) + "个");
}

// The duplicate test must see the list as it is now, also after cells changed or rows went.
void TestCapture::followsChangesOfTheList()
{
    captureFromClipboard(practicePage, pattern, *m_bank, *m_status);
    // Row 10 held block 1's question and row 0 now holds block 3's. The second capture therefore
    // adds block 1 again as row 13, numbered "14", and counts blocks 2 and 3 as duplicates.
    m_bank->setCell(10, 1, "改过的题目");
    m_bank->setCell(0, 1, pageRows[2].question);
    captureFromClipboard(practicePage, pattern, *m_bank, *m_status);
    QCOMPARE(m_bank->rowCount(), 14);
    QCOMPARE(m_bank->row(13), (QuestionRow {"14", pageRows[0].question, pageRows[0].options, pageRows[0].answer}));
    QCOMPARE(m_status->last(), stamp + " 录入完成...重复题目2个");

    // After every row is deleted, numbering restarts from 1 and nothing is a duplicate.
    m_bank->deleteAllRows();
    captureFromClipboard(practicePage, pattern, *m_bank, *m_status);
    QCOMPARE(m_bank->rowCount(), 3);
    QCOMPARE(m_bank->cellText(2, 0), "3"s);
}

void TestCapture::reportsEmptyData_data()
{
    QTest::addColumn<std::string>("page");
    QTest::addColumn<std::string>("pattern");

    QTest::newRow("empty clipboard") << ""s << pattern;
    // Cutting at the first CR LF removes the line holding "测试练习"; the next row cuts the page
    // before "version", and the one after shows the end marker is matched with its case.
    QTest::newRow("no start marker") << practicePage.substr(practicePage.find("\r\n")) << pattern;
    QTest::newRow("no end marker") << practicePage.substr(0, practicePage.find("version")) << pattern;
    QTest::newRow("end marker capitalised")
        << practicePage.substr(0, practicePage.find("version")) + "Version" << pattern;
    // An unclosed group makes the pattern fail to compile, which is reported the same way as an
    // empty page.
    QTest::newRow("rejected pattern") << practicePage << "分(.*"s;
}

void TestCapture::reportsEmptyData()
{
    QFETCH(std::string, page);
    QFETCH(std::string, pattern);

    captureFromClipboard(page, pattern, *m_bank, *m_status);
    // Every empty case reports "数据为空" then a final count of 0, and leaves init's ten rows
    // untouched.
    QCOMPARE(m_status->texts(), (Texts {stamp + " 数据为空", stamp + " 录入完成...重复题目0个"}));
    QCOMPARE(m_bank->rows(), numberedRows(10));
}

void TestCapture::readsPagesWithLongLines_data()
{
    QTest::addColumn<std::string>("page");
    QTest::addColumn<Texts>("added");

    Texts numbered;
    std::string blocks;
    // Forty-nine short blocks follow a header whose "本卷满分100分" gives the pattern a start position
    // ahead of a 3,500-character line.
    for (int number = 1; number <= 49; ++number) {
        numbered.push_back("题目" + std::to_string(number));
        blocks += pageBlock(number, numbered.back());
    }
    QTest::newRow("49 blocks after 本卷满分100分 and 3,500 characters")
        << "测试练习 本卷满分100分，" + ordinaryText(3500) + "\r\n" + blocks + "version" << numbered;
    // Question 5 alone is long; the other nine stay short.
    for (const int length : {3500, 5000, 20'000}) {
        const std::string question = ordinaryText(length);
        std::string page = "测试练习\r\n";
        Texts added;
        for (int number = 1; number <= 10; ++number) {
            added.push_back(number == 5 ? question : "题目" + std::to_string(number));
            page += pageBlock(number, added.back());
        }
        QTest::addRow("question %d of %d characters", 5, length) << page + "version" << added;
    }
}

// A long line costs the engine millions of steps at one start position; the page is read whole.
void TestCapture::readsPagesWithLongLines()
{
    QFETCH(std::string, page);
    QFETCH(Texts, added);

    // The table is emptied so its rows are exactly the page's questions.
    m_bank->deleteAllRows();
    captureFromClipboard(page, pattern, *m_bank, *m_status);
    Texts questions;
    for (const QuestionRow& row : m_bank->rows())
        questions.push_back(row.question);
    QCOMPARE(questions, added);
    // A single final text with no cut-off notice: long lines must be read within the budget.
    QCOMPARE(m_status->texts(), (Texts {stamp + " 录入完成...重复题目0个"}));
}

void TestCapture::keepsTheBlocksBeforeACut_data()
{
    QTest::addColumn<std::string>("page");
    QTest::addColumn<Rows>("added");
    QTest::addColumn<Texts>("status");

    // Blocks 1 to 3, one of them already held, then lines that take far longer than the
    // budget, then blocks the cut leaves unread.
    std::string page = "测试练习\r\n" + pageBlock(1, "新题1") + pageBlock(2, "旧题3") + pageBlock(3, "新题3")
        + " 第4题 1分\r\n" + backtrackingLines();
    for (int number = 5; number <= 8; ++number)
        page += pageBlock(number, "新题" + std::to_string(number));
    // Two new rows, 11 and 12. The cut-off text reports three blocks read, the duplicate included,
    // and one duplicate.
    QTest::newRow("blocks before the cut")
        << page + "version" << Rows {{"11", "新题1", "甲     乙", "甲"}, {"12", "新题3", "甲     乙", "甲"}}
        << Texts {"录入中...重复题目1个", stamp + " 录入中止...页面过于复杂, 已读取前3题, 重复题目1个"};
    // Every "分" of 200,000 is a start position, so the budget runs out before any block is read.
    std::string longLine = "测试练习 ";
    for (int i = 0; i < 200'000; ++i)
        longLine += "分";
    QTest::newRow("nothing before the cut") << longLine + "答案: \r\nX 第 version" << Rows {}
                                            << Texts {stamp + " 录入中止...页面过于复杂, 已读取前0题, 重复题目0个"};
}

// A page that makes the pattern backtrack without end is cut off after its time budget; the
// blocks read before the cut are captured, and the final text says that the page was cut off.
void TestCapture::keepsTheBlocksBeforeACut()
{
    QFETCH(std::string, page);
    QFETCH(Rows, added);
    QFETCH(Texts, status);

    captureFromClipboard(page, pattern, *m_bank, *m_status);
    Rows expected = numberedRows(10);
    expected.insert(expected.end(), added.begin(), added.end());
    QCOMPARE(m_bank->rows(), expected);
    QCOMPARE(m_status->texts(), status);
}

QTEST_GUILESS_MAIN(TestCapture)
#include "TestCapture.moc"
