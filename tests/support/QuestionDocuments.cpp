/*
 * Builds question documents for import tests. question(index) cycles through four fixed questions
 * and numbers them from 1. questionLines turns each one into three lines: the numbered stem, the
 * four lettered options joined by spaces, and the answer line. writeQuestionDocument picks the
 * format by the path's suffix: DOCX, XLSX, PDF, or GB18030 text for anything else.
 */
#include "QuestionDocuments.h"

#include "DocumentFiles.h"

#include <QFileInfo>
#include <QStringEncoder>

#include <array>

namespace lunvexa {

namespace {

struct Question
{
    QString stem;
    QStringList options;
    QString answer;
};

constexpr std::array<const char16_t*, 4> stems {u"进入有限空间作业前，必须先（ ）",
    u"生产经营单位的主要负责人对本单位安全生产工作（ ）", u"发现直接危及人身安全的紧急情况时，从业人员有权（ ）",
    u"特种作业人员必须经专门的安全技术培训并考核合格，取得（ ）后方可上岗"};
constexpr std::array<std::array<const char16_t*, 4>, 4> optionTexts {
    {{u"通风", u"检测", u"作业", u"离开"}, {u"全面负责", u"部分负责", u"不负责任", u"协助负责"},
        {u"停止作业", u"继续作业", u"请示领导", u"等待通知"}, {u"操作证", u"毕业证", u"身份证", u"健康证"}}};
constexpr std::array<char16_t, 4> answers {u'B', u'A', u'A', u'A'};

Question question(int index)
{
    // The kind repeats every four questions: index 5 gives kind 1 and the stem "6. 第6题 " followed
    // by the second stem.
    const auto kind = static_cast<size_t>(index) % stems.size();
    Question made;
    made.stem = QStringLiteral("%1. 第%1题 ").arg(index + 1) + QString::fromUtf16(stems[kind]);
    // Options are labelled by letter in order: A, B, C, D, each followed by a dot and then its
    // text.
    for (size_t option = 0; option < 4; ++option)
        made.options.append(
            QChar(static_cast<char16_t>(u'A' + option)) + u'.' + QString::fromUtf16(optionTexts[kind][option]));
    // The answer line ends with the letter stored for this kind; kind 0, for example, gives B.
    made.answer = u"答案："_qs + QChar(answers[kind]);
    return made;
}

bool writeDocxQuestions(const QString& path, int count)
{
    QString body;
    for (int index = 0; index < count; ++index) {
        const Question made = question(index);
        // The number is Word's: the stem's own text starts after "1. ".
        body += wordParagraph(made.stem.mid(made.stem.indexOf(u' ') + 1), 1);
        body += wordParagraph(made.options.join(u' '));
        body += wordParagraph(made.answer);
    }
    // "%1." is the numbering's own level placeholder and is never passed through arg. It yields
    // decimal labels starting at 1, followed by a space.
    const QString numbering = uR"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/>)"_qs
                              uR"(<w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/><w:suff w:val="space"/>)"_qs
                              uR"(</w:lvl></w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)"_qs;
    return writeDocx(path, body, numbering);
}

bool writeXlsxQuestions(const QString& path, int count)
{
    QString rows;
    for (int index = 0; index < count; ++index) {
        const Question made = question(index);
        QString cells;
        // Each row has six inline-string cells: the stem, four options and the answer.
        // toHtmlEscaped keeps characters such as & and < from breaking the XML.
        for (const QString& cell : QStringList {made.stem} + made.options + QStringList {made.answer})
            cells += uR"(<c t="inlineStr"><is><t>)"_qs + cell.toHtmlEscaped() + u"</t></is></c>"_qs;
        // Row numbers start at 1.
        rows += QStringLiteral(R"(<row r="%1">)").arg(index + 1) + cells + u"</row>"_qs;
    }
    return writeXlsx(path, {rows});
}

std::vector<QStringList> pdfPages(const QStringList& lines)
{
    // 20 questions make 60 lines, which gives pages of 48 and 12 lines. No lines gives no pages.
    constexpr qsizetype linesPerPage = 48;
    std::vector<QStringList> pages;
    for (qsizetype from = 0; from < lines.size(); from += linesPerPage)
        pages.push_back(lines.mid(from, linesPerPage));
    return pages;
}

} // namespace

QStringList questionLines(int count)
{
    QStringList lines;
    // A count of 0 or less gives an empty list.
    for (int index = 0; index < count; ++index) {
        const Question made = question(index);
        lines << made.stem << made.options.join(u' ') << made.answer;
    }
    return lines;
}

bool writeQuestionDocument(const QString& path, int count)
{
    // The suffix is lowercased, so ".DOCX" is handled as docx.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"docx"_qs)
        return writeDocxQuestions(path, count);
    if (suffix == u"xlsx"_qs)
        return writeXlsxQuestions(path, count);
    if (suffix == u"pdf"_qs)
        return writePdf(path, pdfPages(questionLines(count)));
    // Every line, the last one included, ends with CR LF.
    QStringEncoder gb18030("GB18030");
    return writeFile(path, gb18030.encode(questionLines(count).join(QStringLiteral("\r\n")) + u"\r\n"_qs));
}

} // namespace lunvexa
