/*
 * Checks extractDocumentText on files written into a temporary directory: plain text in several
 * encodings, Word documents, workbooks, PDFs in one or two columns, and generated question
 * documents of each kind. Each reading test writes a file with a helper and compares the
 * DocumentText it gets back, the text and its fault, with the expected value. Every Word row is
 * written with the shared numbering and styles strings below, so rows refer to lists by their
 * numId. formatListNumber and withCommonCharacters are checked directly on strings.
 */
#include "DocumentFiles.h"
#include "DocumentPrinting.h"
#include "QuestionDocuments.h"
#include "documents/CompatibilityCharacters.h"
#include "documents/DocumentExtraction.h"
#include "documents/NumberFormats.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace lunvexa;

namespace {

// Lists of every kind the tests use: 1 decimal "1." with a nested "a)" level, 2 "A.", 3 "a)",
// 4 "一、", 5 "（1）" separated by nothing; 6 and 7 share 1's definition, 6 restarting it at 1.
const QString numbering = uR"xml(
<w:abstractNum w:abstractNumId="0">
  <w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl>
  <w:lvl w:ilvl="1"><w:start w:val="1"/><w:numFmt w:val="lowerLetter"/><w:lvlText w:val="%2)"/></w:lvl>
</w:abstractNum>
<w:abstractNum w:abstractNumId="1">
  <w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="upperLetter"/><w:lvlText w:val="%1."/></w:lvl>
</w:abstractNum>
<w:abstractNum w:abstractNumId="2">
  <w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="lowerLetter"/><w:lvlText w:val="%1)"/></w:lvl>
</w:abstractNum>
<w:abstractNum w:abstractNumId="3">
  <w:lvl w:ilvl="0"><w:start w:val="9"/><w:numFmt w:val="chineseCounting"/><w:lvlText w:val="%1、"/></w:lvl>
</w:abstractNum>
<w:abstractNum w:abstractNumId="4">
  <w:lvl w:ilvl="0"><w:start w:val="1"/>
    <mc:AlternateContent><mc:Choice Requires="w14"><w:numFmt w:val="custom" w:format="01, 02, 03, ..."/></mc:Choice>
    <mc:Fallback><w:numFmt w:val="decimal"/></mc:Fallback></mc:AlternateContent>
    <w:lvlText w:val="（%1）"/><w:suff w:val="nothing"/></w:lvl>
</w:abstractNum>
<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>
<w:num w:numId="2"><w:abstractNumId w:val="1"/></w:num>
<w:num w:numId="3"><w:abstractNumId w:val="2"/></w:num>
<w:num w:numId="4"><w:abstractNumId w:val="3"/></w:num>
<w:num w:numId="5"><w:abstractNumId w:val="4"/></w:num>
<w:num w:numId="6"><w:abstractNumId w:val="0"/><w:lvlOverride w:ilvl="0"><w:startOverride w:val="1"/></w:lvlOverride></w:num>
<w:num w:numId="7"><w:abstractNumId w:val="0"/></w:num>
)xml"_qs;

// "Option" numbers its paragraphs in list 2; "Choice" inherits that.
const QString styles = uR"xml(
<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>
<w:style w:type="paragraph" w:styleId="Option"><w:basedOn w:val="Normal"/>
  <w:pPr><w:numPr><w:numId w:val="2"/></w:numPr></w:pPr></w:style>
<w:style w:type="paragraph" w:styleId="Choice"><w:basedOn w:val="Option"/></w:style>
)xml"_qs;

// Builds one paragraph with the given style id and a single run, with no list of its own, so any
// number it gets comes from the style.
QString styled(const QString& style, const QString& text)
{
    return QStringLiteral(R"(<w:p><w:pPr><w:pStyle w:val="%1"/></w:pPr><w:r><w:t>%2</w:t></w:r></w:p>)")
        .arg(style, text);
}

// Wraps paragraph XML in a table cell with empty cell properties.
QString cell(const QString& paragraphs)
{
    return u"<w:tc><w:tcPr/>"_qs + paragraphs + u"</w:tc>"_qs;
}

// Builds a table whose rows are given as cell XML, each wrapped in w:tr.
QString table(const QStringList& rows)
{
    QString xml = QStringLiteral("<w:tbl><w:tblPr/><w:tblGrid/>");
    for (const QString& row : rows)
        xml += u"<w:tr>"_qs + row + u"</w:tr>"_qs;
    return xml + u"</w:tbl>"_qs;
}

// Encodes text in the given encoding with its byte-order mark in front; the rows pass UTF-8,
// UTF-16 and UTF-32.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return QByteArray(encoder.encode(text));
}

} // namespace

class TestDocumentExtraction final : public QObject
{
    Q_OBJECT

private slots:
    void readsTextFiles_data();
    void readsTextFiles();
    void readsWordDocuments_data();
    void readsWordDocuments();
    void formatsListNumbers_data();
    void formatsListNumbers();
    void readsWorkbooks();
    void readsPdfInReadingOrder_data();
    void readsPdfInReadingOrder();
    void givesCommonCharacters_data();
    void givesCommonCharacters();
    void readsQuestionDocuments_data();
    void readsQuestionDocuments();

private:
    // Each test writes to one fixed name in m_dir, so every row reuses the same path.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // QTemporaryDir removes the directory and its files when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestDocumentExtraction::readsTextFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<DocumentText>("expected");

    // CR LF and a lone CR both become LF in the result; 𠮷 lies outside the BMP, so surrogate pairs
    // and four-byte forms are covered too.
    const QString text = u"1. 安全第一𠮷\r\n答案：A\r"_qs;
    const DocumentText read {u"1. 安全第一𠮷\n答案：A\n"_qs, DocumentFault::none};
    QTest::newRow("UTF-8 with its mark") << utf16(text, QStringConverter::Utf8) << read;
    QTest::newRow("UTF-16 LE with its mark") << utf16(text, QStringConverter::Utf16LE) << read;
    QTest::newRow("UTF-16 BE with its mark") << utf16(text, QStringConverter::Utf16BE) << read;
    QTest::newRow("UTF-32 LE with its mark") << utf16(text, QStringConverter::Utf32LE) << read;
    QTest::newRow("UTF-8 without a mark") << text.toUtf8() << read;
    // The GB18030 bytes carry no byte-order mark, and 𠮷 takes four bytes in them.
    QTest::newRow("GB18030, four-byte characters too") << QByteArray(QStringEncoder("GB18030").encode(text)) << read;
    // These bytes are not valid UTF-8 and must still read as the two characters.
    QTest::newRow("GBK that is no UTF-8") << QByteArray("\xB0\xB2\xC8\xAB") << DocumentText {u"安全"_qs};
    // Empty input and input of only white space both give an empty text with noText.
    QTest::newRow("empty") << QByteArray() << DocumentText {{}, DocumentFault::noText};
    QTest::newRow("only white space") << QByteArray(" \r\n\t\r\n") << DocumentText {{}, DocumentFault::noText};
    // Binary bytes under the upper-case .TXT name give damaged rather than text.
    QTest::newRow("binary bytes under a text name")
        << QByteArray("PK\x03\x04\0\0", 6) << DocumentText {{}, DocumentFault::damaged};
}

void TestDocumentExtraction::readsTextFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(DocumentText, expected);
    QVERIFY(writeFile(path(QStringLiteral("file.TXT")), bytes));
    QCOMPARE(extractDocumentText(path(QStringLiteral("file.TXT"))), expected);
}

void TestDocumentExtraction::readsWordDocuments_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");

    // w:tab becomes a tab, w:br a line break and an empty paragraph an empty line; runs within one
    // paragraph join with nothing between them.
    QTest::newRow("paragraphs, tabs and line breaks")
        << u"<w:p><w:r><w:t>题目</w:t><w:tab/><w:t>甲</w:t><w:br/><w:t>乙</w:t></w:r></w:p><w:p/>"_qs
           u"<w:p><w:r><w:t xml:space=\"preserve\">末 </w:t></w:r><w:r><w:t>段</w:t></w:r></w:p>"_qs
        << u"题目\t甲\n乙\n\n末 段"_qs;
    // Paragraphs with a third argument of 1 are numbered at the nested a) level, which starts
    // again at a) after 二.
    QTest::newRow("decimal list, its nested level restarting") << wordParagraph(u"一"_qs, 1)
            + wordParagraph(u"甲"_qs, 1, 1) + wordParagraph(u"乙"_qs, 1, 1) + wordParagraph(u"二"_qs, 1)
            + wordParagraph(u"丙"_qs, 1, 1) << u"1. 一\na) 甲\nb) 乙\n2. 二\na) 丙"_qs;
    // List 4 starts at 9 in Chinese counting, so its items read 九、, 十、 and 十一、, each followed by a
    // space.
    QTest::newRow("letters and Chinese counting") << wordParagraph(u"x"_qs, 2) + wordParagraph(u"y"_qs, 2)
            + wordParagraph(u"z"_qs, 3) + wordParagraph(u"九"_qs, 4) + wordParagraph(u"十"_qs, 4)
            + wordParagraph(u"十一"_qs, 4) << u"A. x\nB. y\na) z\n九、 九\n十、 十\n十一、 十一"_qs;
    // The custom format sits in mc:Choice, so the decimal format in mc:Fallback is used; w:suff
    // "nothing" leaves no space after （1）.
    QTest::newRow("a format Word added later reads as its fallback, without separator")
        << wordParagraph(u"题"_qs, 5) + wordParagraph(u"题"_qs, 5) << u"（1）题\n（2）题"_qs;
    // Lists 1, 6 and 7 all use definition 0 and share one count: c goes on at 3, list 6's
    // startOverride sets it back to 1 at d, and f in list 7 continues from e at 3.
    QTest::newRow("lists of one definition go on counting, an override restarts") << wordParagraph(u"a"_qs, 1)
            + wordParagraph(u"b"_qs, 1) + wordParagraph(u"c"_qs, 7) + wordParagraph(u"d"_qs, 6)
            + wordParagraph(u"e"_qs, 6) + wordParagraph(u"f"_qs, 7) << u"1. a\n2. b\n3. c\n1. d\n2. e\n3. f"_qs;
    // numId 0 cancels the list that the Option style would give; numId 99 is not defined and gives
    // no number either.
    QTest::newRow("list 0 or an unknown list is none")
        << u"<w:p><w:pPr><w:pStyle w:val=\"Option\"/><w:numPr><w:numId w:val=\"0\"/></w:numPr></w:pPr>"_qs
           u"<w:r><w:t>无</w:t></w:r></w:p>"_qs
            + wordParagraph(u"也无"_qs, 99)
        << u"无\n也无"_qs;
    // Option carries list 2, which gives A.; Choice is based on Option and goes on at B.; Normal
    // has no list.
    QTest::newRow("a list given by the paragraph's style and the style it is based on")
        << styled(u"Option"_qs, u"甲"_qs) + styled(u"Choice"_qs, u"乙"_qs) + styled(u"Normal"_qs, u"丙"_qs)
        << u"A. 甲\nB. 乙\n丙"_qs;
    // Cells of a row are joined with tabs and the paragraphs of one cell with a space; the empty
    // last cell of the first row is dropped, while the empty first cell of the second row still
    // leaves a leading tab.
    QTest::newRow("a row of cells is a line, a cell's paragraphs joined, empty cells at its end dropped") << table(
        {cell(wordParagraph(u"1. 题目"_qs)) + cell(wordParagraph(u"A.甲"_qs))
                + cell(wordParagraph(u"B.乙"_qs) + wordParagraph(u"续"_qs)) + cell(u"<w:p/>"_qs),
            cell(u"<w:p/>"_qs) + cell(wordParagraph(u"答案"_qs))}) << u"1. 题目\tA.甲\tB.乙 续\n\t答案"_qs;
    // A table with a single cell gives its paragraphs as separate lines, and 题目 takes number 2
    // between 前 and 后.
    QTest::newRow("a one-cell row gives its paragraphs as lines, numbered in document order")
        << wordParagraph(u"前"_qs, 1) + table({cell(wordParagraph(u"题目"_qs, 1) + wordParagraph(u"A.甲"_qs))})
            + wordParagraph(u"后"_qs, 1)
        << u"1. 前\n2. 题目\nA.甲\n3. 后"_qs;
    // The same text box appears in mc:Choice and in mc:Fallback, yet 框 is expected only once,
    // after the paragraph's own text.
    QTest::newRow("a text box follows its paragraph, once")
        << u"<w:p><w:r><w:t>外</w:t></w:r><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing>"_qs
           u"<wps:txbx><w:txbxContent><w:p><w:r><w:t>框</w:t></w:r></w:p></w:txbxContent></wps:txbx></w:drawing>"_qs
           u"</mc:Choice><mc:Fallback><w:pict><v:textbox><w:txbxContent><w:p><w:r><w:t>框</w:t></w:r></w:p>"_qs
           u"</w:txbxContent></v:textbox></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>"_qs
        << u"外\n框"_qs;
    // delText, instrText, moveFrom and the tab stop in w:tabs give nothing, while the two w:sym
    // characters come out as √ and ×.
    QTest::newRow("deleted and moved text, field codes and tab stops are not shown; symbols are")
        << u"<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr>"_qs
           u"<w:r><w:delText>删</w:delText></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>"
           u"<w:moveFrom><w:r><w:t>移走</w:t></w:r></w:moveFrom>"_qs
           u"<w:r><w:t>答案</w:t><w:sym w:font=\"Wingdings\" w:char=\"F0FC\"/><w:sym w:font=\"Symbol\" w:char=\"B4\"/>"_qs
           u"</w:r></w:p>"_qs
        << u"答案√×"_qs;
}

void TestDocumentExtraction::readsWordDocuments()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QVERIFY(writeDocx(path(QStringLiteral("document.docx")), body, numbering, styles));
    QCOMPARE(extractDocumentText(path(QStringLiteral("document.docx"))), DocumentText {expected});
}

void TestDocumentExtraction::formatsListNumbers_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // Each row pairs a format name from the numbering XML with the text expected for one value.
    QTest::newRow("decimal") << 12 << u"decimal"_qs << u"12"_qs;
    QTest::newRow("decimalZero") << 7 << u"decimalZero"_qs << u"07"_qs;
    QTest::newRow("decimalFullWidth") << 12 << u"decimalFullWidth"_qs << u"１２"_qs;
    QTest::newRow("decimalEnclosedCircle") << 20 << u"decimalEnclosedCircle"_qs << u"⑳"_qs;
    // Circled numbers end at 20; 21 falls back to plain digits.
    QTest::newRow("decimalEnclosedCircle past 20") << 21 << u"decimalEnclosedCircle"_qs << u"21"_qs;
    // Past Z the letter repeats, so 28 gives BB.
    QTest::newRow("upperLetter past Z") << 28 << u"upperLetter"_qs << u"BB"_qs;
    QTest::newRow("lowerLetter") << 4 << u"lowerLetter"_qs << u"d"_qs;
    QTest::newRow("upperRoman") << 1994 << u"upperRoman"_qs << u"MCMXCIV"_qs;
    QTest::newRow("lowerRoman") << 9 << u"lowerRoman"_qs << u"ix"_qs;
    QTest::newRow("chineseCounting 10") << 10 << u"chineseCounting"_qs << u"十"_qs;
    QTest::newRow("chineseCounting 21") << 21 << u"chineseCounting"_qs << u"二十一"_qs;
    // chineseCounting writes each digit of 105 as 一〇五, while 10 and 21 are written with 十.
    QTest::newRow("chineseCounting 105") << 105 << u"chineseCounting"_qs << u"一〇五"_qs;
    QTest::newRow("chineseCountingThousand 110") << 110 << u"chineseCountingThousand"_qs << u"一百一十"_qs;
    // chineseCountingThousand writes place words and puts 零 where places are skipped, as in 1005.
    QTest::newRow("chineseCountingThousand 1005") << 1005 << u"chineseCountingThousand"_qs << u"一千零五"_qs;
    QTest::newRow("chineseLegalSimplified") << 12 << u"chineseLegalSimplified"_qs << u"壹拾贰"_qs;
    // 11 wraps back to 甲, the first of the cycle.
    QTest::newRow("ideographTraditional") << 11 << u"ideographTraditional"_qs << u"甲"_qs;
    QTest::newRow("ideographZodiac") << 3 << u"ideographZodiac"_qs << u"寅"_qs;
    // none gives an empty text, and an unknown name such as hebrew2 is written as decimal.
    QTest::newRow("none") << 3 << u"none"_qs << QString();
    QTest::newRow("an unknown format is decimal") << 3 << u"hebrew2"_qs << u"3"_qs;
}

void TestDocumentExtraction::formatsListNumbers()
{
    QFETCH(int, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(formatListNumber(value, format), expected);
}

void TestDocumentExtraction::readsWorkbooks()
{
    // The shared strings are a plain string, a rich string whose runs join and whose phonetic rPh
    // text is left out, and a string with a newline and a tab.
    const QString strings
        = u"<si><t>题目一</t></si>"_qs
          u"<si><r><t>A.</t></r><r><rPr><b/></rPr><t>选项</t></r><rPh sb=\"0\" eb=\"1\"><t>xuan</t></rPh></si>"_qs
          u"<si><t>含\n换行\t和制表</t></si>"_qs;
    // Row 1 skips column C, row 2 is missing, row 3 ends in an empty cell.
    const QString first = u"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"_qs
                          u"<c r=\"D1\"><v>3.5</v></c><c r=\"E1\" t=\"b\"><v>1</v></c></row>"_qs
                          u"<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>内联</t></is></c>"_qs
                          u"<c r=\"B3\" t=\"str\"><f>A3</f><v>计算</v></c><c r=\"C3\" s=\"1\"/></row>"_qs;
    // The second sheet holds one cell that refers to shared string 2.
    const QString second = u"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c></row>"_qs;
    QVERIFY(writeXlsx(path(QStringLiteral("book.xlsx")), {first, second}, strings));
    // Cells are joined with tabs: the skipped C1 leaves an empty field, the boolean reads TRUE and
    // the formula cell gives its cached value; the missing row 2 gives an empty line, the trailing
    // empty C3 is dropped, an empty line separates the sheets, and the newline and tab inside a
    // cell become spaces.
    QCOMPARE(extractDocumentText(path(QStringLiteral("book.xlsx"))),
        DocumentText {u"题目一\tA.选项\t\t3.5\tTRUE\n\n内联\t计算\n\n含 换行 和制表"_qs});
}

void TestDocumentExtraction::readsPdfInReadingOrder_data()
{
    QTest::addColumn<int>("columns");

    QTest::newRow("one column keeps its line order") << 1;
    QTest::newRow("two columns read one after the other") << 2;
}

void TestDocumentExtraction::readsPdfInReadingOrder()
{
    QFETCH(int, columns);
    const QStringList first {u"1. 安全生产的方针是（ ）"_qs, u"A.安全第一 B.效益优先"_qs, u"答案：A"_qs,
        u"2. 特种作业人员应当持证上岗"_qs, u"答案：对"_qs, u"3. 第三题"_qs};
    const QStringList second {u"4. 第二页的题目"_qs, u"答案：B"_qs};
    QVERIFY(writePdf(path(QStringLiteral("paper.pdf")), {first, second}, columns));
    // In both the one-column and the two-column layout, the lines must come back in their listed
    // order, joined by newlines.
    QCOMPARE(extractDocumentText(path(QStringLiteral("paper.pdf"))), DocumentText {(first + second).join(u'\n')});
}

void TestDocumentExtraction::givesCommonCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Kangxi and CJK radical code points become the ideographs they look like.
    QTest::newRow("Kangxi and CJK radicals") << u"安全\u2F63产\u2F00\u2EDB"_qs << u"安全生产一风"_qs;
    // Compatibility ideographs, including one beyond the BMP, become their unified forms.
    QTest::newRow("compatibility ideographs") << u"\uF9F1\U0002F800"_qs << u"隣丽"_qs;
    // Full-width digits and letters become half-width only as markers, at a line start or as
    // option letters after spaces; the full-width punctuation after them stays.
    QTest::newRow("full-width markers at a line start and options after spaces")
        << u"１２．题目\n  Ａ．甲　Ｂ、乙 Ｃ）丙\nａ 丁"_qs << u"12．题目\n  A．甲　B、乙 C）丙\na 丁"_qs;
    // Inside running text, full-width digits, letters and punctuation are all kept.
    QTest::newRow("full-width letters and digits inside the text and punctuation stay")
        << u"长度为１．５米，（　）符合ＧＢ标准：Ａ级"_qs << u"长度为１．５米，（　）符合ＧＢ标准：Ａ级"_qs;
}

void TestDocumentExtraction::givesCommonCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(withCommonCharacters(text), expected);
}

void TestDocumentExtraction::readsQuestionDocuments_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // The text file keeps its final newline, while the Word and PDF texts end without one.
    const QString lines = questionLines(60).join(u'\n');
    QTest::newRow("text") << u"questions.txt"_qs << lines + u'\n';
    QTest::newRow("Word") << u"questions.docx"_qs << lines;
    QTest::newRow("PDF") << u"questions.pdf"_qs << lines;
    // Each of the two questions becomes one row, with its question, its options with spaces turned
    // to tabs, and its answer, all joined by tabs.
    QStringList rows = questionLines(2);
    QTest::newRow("spreadsheet") << u"questions.xlsx"_qs
                                 << (rows[0] + u'\t' + rows[1].replace(u' ', u'\t') + u'\t' + rows[2] + u'\n' + rows[3]
                                        + u'\t' + rows[4].replace(u' ', u'\t') + u'\t' + rows[5]);
}

void TestDocumentExtraction::readsQuestionDocuments()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // The spreadsheet is written with 2 questions to match its expected rows, and every other kind
    // with 60.
    const int count = name.endsWith(u".xlsx") ? 2 : 60;
    QVERIFY(writeQuestionDocument(path(name), count));
    QCOMPARE(extractDocumentText(path(name)), DocumentText {expected});
}

QTEST_MAIN(TestDocumentExtraction)
#include "TestDocumentExtraction.moc"
