#include "ExportedFiles.h"
#include "GbkPrinting.h"

#include "FileBytes.h"

#include "export/BookStyle.h"
#include "export/PdfTextMapping.h"
#include "export/QuestionBook.h"
#include "export/QuestionBookExport.h"

#include "common/GbkCodec.h"

#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

using namespace lunvexa;

// The book is written as a PDF and read back through Poppler; the page texts are compared
// without white space, so that a text wrapped over lines reads as one.
class TestBookPages final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void showsEachQuestionWholeOnAPage();
    void continuesAQuestionTallerThanAPage();
    void emptyBookHasItsPage();
    void copiesIdeographsNotTheirRadicals();
    void embedsTheChineseFont();
    void mendsTheTextMapsInPlace();

private:
    PdfText written(const Rows& rows, const std::vector<long long>& timesWrong = {});
    static QString frame(int page, int pages);

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

const QString title = QStringLiteral("已答错题");
const QDate date(2026, 12, 12);

// A row of each kind and what its question shows after "N. 【type】" and the question.
struct Kind
{
    std::string options;
    std::string answer;
    QString type;
    QStringList shown;
};

const std::vector<Kind> kinds = {
    {"冷却     隔离     窒息", "隔离", QStringLiteral("单选题"),
        {QStringLiteral("A. 冷却"), QStringLiteral("B. 隔离"), QStringLiteral("C. 窒息"),
            QStringLiteral("答案：B（隔离）")}},
    {"甲     乙     丙     丁", "丁|甲", QStringLiteral("多选题"),
        {QStringLiteral("A. 甲"), QStringLiteral("B. 乙"), QStringLiteral("C. 丙"), QStringLiteral("D. 丁"),
            QStringLiteral("答案：AD（丁|甲）")}},
    {"正确     错误", "错误", QStringLiteral("判断题"),
        {QStringLiteral("A. 正确"), QStringLiteral("B. 错误"), QStringLiteral("答案：B（错误）")}},
    {"甲     乙", "丙", QStringLiteral("单选题"),
        {QStringLiteral("A. 甲"), QStringLiteral("B. 乙"), QStringLiteral("答案：丙")}},
};

std::string questionText(int number)
{
    return "第" + std::to_string(number) + "题：进入有限空间作业前，作业单位应当对作业环境进行评估，"
        + "检测有毒有害气体的浓度，并安排专人在外监护，下列做法中符合规定的是哪一项？";
}

qsizetype pageHolding(const PdfText& pdf, const QString& text)
{
    for (qsizetype page = 0; page < pdf.pages.size(); ++page) {
        if (pdf.pages[page].contains(text))
            return page;
    }
    return -1;
}

} // namespace

void TestBookPages::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

PdfText TestBookPages::written(const Rows& rows, const std::vector<long long>& timesWrong)
{
    const QString path = m_dir->filePath(QStringLiteral("book.pdf"));
    const QuestionBook book {title, date, RowStore(rows), timesWrong};
    if (exportQuestionBook(book, path, ExportFormat::pdf) != ExportResult::written)
        return {};
    return pdfText(path);
}

// What every page shows besides its questions.
QString TestBookPages::frame(int page, int pages)
{
    return QStringLiteral("第%1页/共%2页").arg(page).arg(pages);
}

void TestBookPages::showsEachQuestionWholeOnAPage()
{
    constexpr int questions = 40;
    Rows rows;
    std::vector<long long> timesWrong;
    for (int i = 0; i < questions; ++i) {
        const Kind& kind = kinds[static_cast<size_t>(i) % kinds.size()];
        rows.push_back({std::to_string(i + 1), questionText(i + 1), kind.options, kind.answer});
        timesWrong.push_back(i * 3);
    }
    const PdfText pdf = written(rows, timesWrong);
    const auto pages = static_cast<int>(pdf.pages.size());
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    for (int page = 0; page < pages; ++page) {
        QVERIFY2(pdf.pages[page].startsWith(title + date.toString(u"yyyy-MM-dd")), qPrintable(pdf.pages[page]));
        QVERIFY2(pdf.pages[page].endsWith(frame(page + 1, pages)), qPrintable(pdf.pages[page]));
    }

    qsizetype lastPage = 0;
    for (int i = 0; i < questions; ++i) {
        const Kind& kind = kinds[static_cast<size_t>(i) % kinds.size()];
        const QString heading = QStringLiteral("%1.【%2】").arg(i + 1).arg(kind.type) + fromGbk(questionText(i + 1));
        const qsizetype page = pageHolding(pdf, withoutSpaces(heading));
        QVERIFY2(page >= lastPage, qPrintable(heading));
        QStringList shown = kind.shown;
        shown += QStringLiteral("答错次数：%1").arg(i * 3);
        QString question = heading;
        for (const QString& line : shown)
            question += line;
        QVERIFY2(pdf.pages[page].contains(withoutSpaces(question)), qPrintable(pdf.pages[page]));
        lastPage = page;
    }
}

void TestBookPages::continuesAQuestionTallerThanAPage()
{
    std::string longQuestion;
    for (int i = 0; i < 600; ++i)
        longQuestion += "安全生产责任重于泰山" + std::to_string(i);
    const PdfText pdf = written({{"1", "短题", "甲     乙", "甲"}, {"2", longQuestion, "甲     乙", "乙"}});

    // The long question starts on the first page, after the short one, and goes on over the
    // pages that follow, its lines in order.
    const auto pages = static_cast<int>(pdf.pages.size());
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    QVERIFY(pdf.pages[0].contains(QStringLiteral("2.【单选题】安全生产责任重于泰山0")));
    QString body;
    for (int page = 0; page < pages; ++page) {
        QString text = pdf.pages[page];
        QVERIFY(text.startsWith(title + date.toString(u"yyyy-MM-dd")));
        QVERIFY(text.endsWith(frame(page + 1, pages)));
        body += text.mid(title.size() + 10).chopped(frame(page + 1, pages).size());
    }
    QCOMPARE(body,
        withoutSpaces(QStringLiteral("1.【单选题】短题A. 甲B. 乙答案：A（甲）2.【单选题】") + fromGbk(longQuestion)
            + QStringLiteral("A. 甲B. 乙答案：B（乙）")));
}

void TestBookPages::emptyBookHasItsPage()
{
    const PdfText pdf = written({});
    QCOMPARE(pdf.pages, QStringList {title + date.toString(u"yyyy-MM-dd") + frame(1, 1)});
}

// The font draws 人 and the radical ⼈ with one glyph; a reader must get the ideograph.
void TestBookPages::copiesIdeographsNotTheirRadicals()
{
    const PdfText pdf = written({{"1", "工作人员大门长度一二三", "正确     错误", "正确"}});
    QCOMPARE(pdf.pages.size(), 1);
    QVERIFY2(pdf.pages[0].contains(QStringLiteral("工作人员大门长度一二三")), qPrintable(pdf.pages[0]));
}

void TestBookPages::embedsTheChineseFont()
{
    const PdfText pdf = written({{"1", "灭火的基本方法", "冷却     隔离", "隔离"}});
    QVERIFY2(!pdf.embeddedFonts.filter(QStringLiteral("CJK")).isEmpty(), qPrintable(pdf.embeddedFonts.join(u',')));
}

// The maps as Qt writes them: a code point for each glyph of a range, or one for a single glyph;
// a range counting up from one code point, and anything outside the maps, stays.
void TestBookPages::mendsTheTextMapsInPlace()
{
    const QString path = m_dir->filePath(QStringLiteral("maps.pdf"));
    const std::string head = "1 0 obj\n<2F08>\nbegincmap\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                             "3 beginbfrange\n";
    const std::string tail = "<0010> <0019> <2F08>\nendbfrange\nendcmap\n<2F08>\n";
    QVERIFY(writeFileBytes(path, head + "<0001> <0003> [<2F08> <4E00> <2ED3> ]\n<0104> <0104> <2F00>\n" + tail));

    QVERIFY(mendTextMapping(path, bookFace()));
    QCOMPARE(fileBytes(path), head + "<0001> <0003> [<4EBA> <4E00> <957F> ]\n<0104> <0104> <4E00>\n" + tail);
}

QTEST_MAIN(TestBookPages)
#include "TestBookPages.moc"
