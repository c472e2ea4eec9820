/*
 * Tests recogniseQuestions, which turns a document's plain text into RecognisedQuestion records,
 * and markHeldQuestions, which adds a problem to questions the bank already holds. Each data row
 * pairs an input text with the records it must yield. choice and trueFalse build those records the
 * way the bank stores them, deriving the row's options, answer and type, so a data row only states
 * stems, options and answer letters. The toString overloads print records with their GBK fields
 * turned back into Unicode, so a failing QCOMPARE shows readable text.
 */
#include "GbkPrinting.h"

#include "common/GbkCodec.h"
#include "documents/QuestionRecognition.h"

#include <QTest>

#include <initializer_list>
#include <sstream>

using namespace lunvexa;
using namespace Qt::StringLiterals;

using Questions = std::vector<RecognisedQuestion>;
// Registers the vector so it can serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(Questions)

namespace {

// Text fields hold GBK bytes. This decodes them and quotes the result, so an empty field still
// shows as two quotes.
std::string readable(const std::string& gbk)
{
    return '"' + fromGbk(gbk).toStdString() + '"';
}

// Lays out every compared field, including the row's four cells, so a failed comparison shows
// which field differs.
std::string questionText(const RecognisedQuestion& question)
{
    std::ostringstream out;
    out << readable(std::string(questionTypeCaption(question.type))) << ' ' << readable(question.stem) << " [";
    for (const std::string& option : question.options)
        out << readable(option) << ' ';
    out << "] " << readable(question.answerShown) << " row {" << readable(question.row.number) << ", "
        << readable(question.row.question) << ", " << readable(question.row.options) << ", "
        << readable(question.row.answer) << "} problems [";
    for (const std::string& problem : question.problems)
        out << readable(problem) << ' ';
    out << ']';
    return out.str();
}

// A choice question as the bank stores it; the answer as letters, the row's answer the options they name.
RecognisedQuestion choice(
    const std::string& stem, const Texts& options, const std::string& letters, const Texts& problems = {})
{
    RecognisedQuestion question;
    question.stem = stem;
    question.options = options;
    question.answerShown = letters;
    question.row.question = stem;
    // For methods with letters "AC", the row's options become the three texts joined by five
    // spaces, and the row's answer becomes "冷却|窒息". Only upper-case letters are matched, and a
    // letter that names no option adds nothing.
    for (size_t i = 0; i < options.size(); ++i) {
        question.row.options += (i == 0 ? "" : "     ") + options[i];
        if (letters.find(static_cast<char>('A' + i)) != std::string::npos)
            question.row.answer += (question.row.answer.empty() ? "" : "|") + options[i];
    }
    // The type comes from the finished row, as the bank would derive it, not from the test.
    question.type = questionTypeOf(question.row);
    question.problems = problems;
    return question;
}

// A true/false question: the answer "正确", "错误", or as shown when it is not one of them.
RecognisedQuestion trueFalse(const std::string& stem, const std::string& answer, const Texts& problems = {})
{
    // Built as a two-option choice with no letters, so the row's answer starts empty. It is filled
    // only when the answer is one of the two canonical words; any other answer, such as "A", stays
    // only in answerShown.
    RecognisedQuestion question = choice(stem, {"正确", "错误"}, "", problems);
    question.answerShown = answer;
    if (answer == "正确" || answer == "错误")
        question.row.answer = answer;
    // The type is set outright, whatever questionTypeOf made of the row.
    question.type = QuestionType::trueFalse;
    return question;
}

// Changes only the answer shown; the row and the problems keep what choice gave them.
RecognisedQuestion shownAs(RecognisedQuestion question, const std::string& answerShown)
{
    question.answerShown = answerShown;
    return question;
}

// Letter B names the second option, so the row's answer is "119". Many rows below expect exactly
// this record.
const RecognisedQuestion fireCall = choice("我国的火警电话是（ ）", {"110", "119"}, "B");
const Texts methods = {"冷却", "隔离", "窒息"};

// "A." written in one of the marker forms.
QString marked(QStringView form, char16_t letter)
{
    QString marker = form.toString();
    marker.replace(u'A', QChar(letter));
    return marker;
}

// The list must hold at least two letters, and the first two mark the options. The answer line
// always reads "答案：B", so rows marked with lower-case or full-width letters still expect fireCall.
QString fireCallWith(QStringView number, QStringView optionForm, std::initializer_list<char16_t> letters = {u'A', u'B'})
{
    const char16_t a = *letters.begin();
    const char16_t b = *(letters.begin() + 1);
    return number.toString() + u"我国的火警电话是（ ）\n"_s + marked(optionForm, a) + u"110\n"_s + marked(optionForm, b)
        + u"119\n答案：B\n"_s;
}

} // namespace

namespace lunvexa {
// QTest finds this through argument-dependent lookup and frees the qstrdup buffer with delete[].
char* toString(const RecognisedQuestion& question)
{
    return qstrdup(questionText(question).c_str());
}
} // namespace lunvexa

namespace QTest {
// Specialises QTest's template for the whole vector, one record per line.
template <> char* toString(const Questions& questions)
{
    std::string text = "[";
    for (const RecognisedQuestion& question : questions)
        text += "\n  " + questionText(question);
    return qstrdup((text + " ]").c_str());
}
} // namespace QTest

class TestQuestionRecognition final : public QObject
{
    Q_OBJECT

private slots:
    void recognisesDocument_data();
    void recognisesDocument();
    void marksQuestionsTheBankHolds();
};

void TestQuestionRecognition::recognisesDocument_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<Questions>("expected");

    // Every numbering form must start a question with the same result.
    for (const QStringView number : {u"1.", u"1、", u"1．", u"1)", u"1）", u"(1)", u"（1）", u"第1题", u"【1】"})
        QTest::addRow("number %s", number.toUtf8().constData()) << fireCallWith(number, u"A.") << Questions {fireCall};
    for (const QStringView form : {u"A.", u"A、", u"A．", u"A:", u"A：", u"A)", u"A）", u"(A)", u"（A）", u"【A】"})
        QTest::addRow("option marker %s", form.toUtf8().constData())
            << fireCallWith(u"1.", form) << Questions {fireCall};
    QTest::newRow("lower-case option letters") << fireCallWith(u"1.", u"A.", {u'a', u'b'}) << Questions {fireCall};
    QTest::newRow("full-width option letters") << fireCallWith(u"1.", u"A．", {u'Ａ', u'Ｂ'}) << Questions {fireCall};

    const RecognisedQuestion allMethods = choice("灭火的基本方法有（ ）", methods, "ABC");
    QTest::newRow("options sharing a line")
        << u"1.灭火的基本方法有（ ）\nA.冷却 B.隔离 C.窒息\n答案：ABC"_s << Questions {allMethods};
    QTest::newRow("options run together")
        << u"1.灭火的基本方法有（ ）\nA．冷却B．隔离C．窒息\n答案：ABC"_s << Questions {allMethods};
    QTest::newRow("options on the stem's line")
        << u"1.灭火的基本方法有（ ）A.冷却  B.隔离\tC.窒息\n答案：ABC"_s << Questions {allMethods};
    QTest::newRow("lines continue the stem and the option")
        << u"1.发生火灾时，\n应当拨打的电话是（ ）\nA.110\nB.119，\n即火警电话\n答案：B"_s
        << Questions {choice("发生火灾时，应当拨打的电话是（ ）", {"110", "119，即火警电话"}, "B")};
    QTest::newRow("lines of words joined with a space")
        << u"1.Which number\ncalls the fire service?\nA.110 B.119\n答案：B"_s
        << Questions {choice("Which number calls the fire service?", {"110", "119"}, "B")};
    // An A. inside a word, or a B. before any A., stays stem text. Once option B is open, a
    // repeated A. line is appended to B's text.
    QTest::newRow("markers out of order and inside words are text")
        << u"1.缺乏维生素A.会导致（ ）\nB.超检查查不出的\nA.夜盲症\nB.坏血病\nA.又一行\n答案：A"_s
        << Questions {choice("缺乏维生素A.会导致（ ）B.超检查查不出的", {"夜盲症", "坏血病A.又一行"}, "A")};
    // B. right after the letter X is part of option A's text, not a new marker.
    QTest::newRow("a marker right after a letter is text")
        << u"1.下列型号正确的是（ ）\nA.XB.3 B.其他\n答案：A"_s
        << Questions {choice("下列型号正确的是（ ）", {"XB.3", "其他"}, "A")};
    // An A. on the stem's line stays stem text unless a next marker follows it on that line.
    QTest::newRow("options start on the stem's line only with the next marker")
        << u"1.维生素 A.缺乏会导致（ ）\nA.夜盲症 B.坏血病\n答案：A"_s
        << Questions {choice("维生素 A.缺乏会导致（ ）", {"夜盲症", "坏血病"}, "A")};
    // The line starting "2.5m" joins the stem instead of starting question 2.
    QTest::newRow("a decimal number starts no question")
        << u"1.坠落高度基准面\n2.5m以上的作业属于（ ）\nA.高处作业 B.地面作业\n答案：A"_s
        << Questions {choice("坠落高度基准面2.5m以上的作业属于（ ）", {"高处作业", "地面作业"}, "A")};
    // "(1)" differs from the "1." numbering in use, so those lines stay in the stem.
    QTest::newRow("an item numbered in another form is stem text")
        << u"1.下列说法正确的是（ ）\n(1)安全第一\n(2)预防为主\nA.(1) B.(2) C.(1)(2)\n答案：C"_s
        << Questions {choice("下列说法正确的是（ ）(1)安全第一(2)预防为主", {"(1)", "(2)", "(1)(2)"}, "C")};

    // Each label form must yield B. Text after the answer, an explanation or a second "your
    // answer", is ignored, and so is a trailing full stop.
    for (const QString& line :
        {u"答案：B"_s, u"答案:B"_s, u"正确答案：B"_s, u"参考答案：B"_s, u"【答案】B"_s, u"答案为B"_s, u"【答案】\nB"_s,
            u"答案：B 解析：火警电话"_s, u"正确答案：B 你的答案：A"_s, u"答案：B。"_s}) {
        QTest::addRow("answer line %s", line.toUtf8().replace('\n', ' ').constData())
            << u"1.我国的火警电话是（ ）\nA.110\nB.119\n"_s + line << Questions {fireCall};
    }
    // Separators, case, order and repeats make no difference: "ca" and "C、A、C" both give AC.
    for (const QString& letters : {u"AC"_s, u"A、C"_s, u"A,C"_s, u"A，C"_s, u"A C"_s, u"ca"_s, u"C、A、C"_s}) {
        QTest::addRow("answer letters %s", letters.toUtf8().constData())
            << u"1.灭火的基本方法有（ ）\nA.冷却 B.隔离 C.窒息\n答案："_s + letters
            << Questions {choice("灭火的基本方法有（ ）", methods, "AC")};
    }
    // A letter inside the stem's brackets becomes the answer, and the brackets are left empty as
    // "（ ）", with no answer line needed.
    for (const QString& brackets : {u"（B）"_s, u"(B)"_s, u"（ B ）"_s}) {
        QTest::addRow("answer in the stem's brackets %s", brackets.toUtf8().constData())
            << u"1.将燃烧物与可燃物隔开，属于"_s + brackets + u"灭火法。\nA.冷却 B.隔离 C.窒息"_s
            << Questions {choice("将燃烧物与可燃物隔开，属于（ ）灭火法。", methods, "B")};
    }
    const QString unanswered
        = u"1.我国的火警电话是（ ）\nA.110 B.119\n2.灭火的基本方法有（ ）\nA.冷却 B.隔离 C.窒息\n"_s;
    // After a key heading, answers are given by question number in several forms, including a
    // range "1-2" followed by the answers in order.
    for (const QString& key :
        {u"1.B 2.AC"_s, u"1、B，2、A、C"_s, u"1-2 B AC"_s, u"1～2：B,AC"_s, u"(1)B；(2)AC。"_s, u"答案：1.B 2.AC"_s}) {
        QTest::addRow("answer key %s", key.toUtf8().constData()) << unanswered + u"参考答案\n"_s
                + key << Questions {fireCall, choice("灭火的基本方法有（ ）", methods, "AC")};
    }
    // With a range and the letters run together, each letter answers one question: question 1 gets
    // B, question 2 gets C.
    QTest::newRow("answer key of single letters")
        << unanswered + u"1-2 BC"_s << Questions {fireCall, choice("灭火的基本方法有（ ）", methods, "C")};
    // Answers may close a line. Question 3's answer comes before its options, and the last line
    // after them is not joined to option C.
    QTest::newRow("an answer at the end of a line")
        << u"1.我国的火警电话是（ ）  A.110  B.119  答案：B\n2.安全帽可以不系下颏带。答案：错\n"
           u"3.将燃烧物与可燃物隔开，属于（ ）灭火法。 【答案】B\nA.冷却 B.隔离 C.窒息\n这一行不是选项"_s
        << Questions {fireCall, trueFalse("安全帽可以不系下颏带。", "错误"),
               choice("将燃烧物与可燃物隔开，属于（ ）灭火法。", methods, "B")};
    // A label inside the stem with no answer after it stays stem text.
    QTest::newRow("an answer label that gives no answer is text")
        << u"1.下列 正确答案是哪个（ ）\nA.甲 B.乙\n答案：A"_s
        << Questions {choice("下列 正确答案是哪个（ ）", {"甲", "乙"}, "A")};
    // An explanation ends the question: its lines, and the C. line after them, are dropped. In
    // question 2, an answer line after the explanation still counts.
    QTest::newRow("an explanation ends the question")
        << u"1.我国的火警电话是（ ）\nA.110\nB.119\n答案：B\n解析：火警电话是119，\n记住它。\nC.不是选项\n"
           u"2.灭火的基本方法有（ ）\nA.冷却 B.隔离 C.窒息\n【解析】三种都是。\n答案：ABC"_s
        << Questions {fireCall, allMethods};

    const std::string hairStem = "女工操作旋转机械时，长发应盘入工作帽内。";
    const std::string cashStem = "生产经营单位可以用发放现金的方式代替向从业人员提供劳动防护用品。";
    // Each pair of true/false words, on an answer line or in trailing brackets, maps to the
    // canonical 正确 and 错误. The brackets are removed from the stem, and the full stop after them in
    // the second question stays.
    for (const auto& [yes, no] :
        {std::pair {u"对", u"错"}, {u"正确", u"错误"}, {u"√", u"×"}, {u"✓", u"✗"}, {u"是", u"否"}, {u"T", u"F"}}) {
        const QString words = QString::fromUtf16(yes) + u'/' + QString::fromUtf16(no);
        QTest::addRow("true/false on the answer line %s", words.toUtf8().constData())
            << u"1.女工操作旋转机械时，长发应盘入工作帽内。\n答案："_s + QString::fromUtf16(yes)
                + u"\n"
                  "2.生产经营单位可以用发放现金的方式代替向从业人员提供劳动防护用品。\n答案："_s
                + QString::fromUtf16(no)
            << Questions {trueFalse(hairStem, "正确"), trueFalse(cashStem, "错误")};
        QTest::addRow("true/false in brackets %s", words.toUtf8().constData())
            << u"1.女工操作旋转机械时，长发应盘入工作帽内。（"_s + QString::fromUtf16(yes)
                + u"）\n"
                  "2.生产经营单位可以用发放现金的方式代替向从业人员提供劳动防护用品（"_s
                + QString::fromUtf16(no) + u"）。"_s
            << Questions {trueFalse(hairStem, "正确"), trueFalse(cashStem, "错误")};
    }
    QTest::newRow("true/false numbered in changing forms")
        << u"1.女工操作旋转机械时，长发应盘入工作帽内。（√）\n2、生产经营单位可以用发放现金的方式代替向从业人员提供劳动防护用品。（×）"_s
        << Questions {trueFalse(hairStem, "正确"), trueFalse(cashStem, "错误")};
    // Options that are just the two true/false words make this a true/false question, and B maps
    // through its option to the canonical answer.
    QTest::newRow("true/false options") << u"1.女工操作旋转机械时，长发应盘入工作帽内。\nA.错 B.对\n答案：B"_s
                                        << Questions {trueFalse(hairStem, "正确")};
    // Because an answer line gives the answer, the (√) mark is removed from the stem. In question
    // 2, brackets holding letters stay, and 对 gives 正确.
    QTest::newRow("true/false mark removed where an answer line gives the answer")
        << u"1.女工操作旋转机械时，长发应盘入工作帽内。 (√)\n答案：正确\n2.动火作业分为（A）级和（B）级。\n答案：对"_s
        << Questions {trueFalse(hairStem, "正确"), trueFalse("动火作业分为（A）级和（B）级。", "正确")};

    // Two letters under any of these single-choice headings add the several-answers problem.
    const QString severalAnswers = u"1.灭火的基本方法有（ ）\nA.冷却 B.隔离 C.窒息\n答案：AC"_s;
    const RecognisedQuestion severalForSingle = choice("灭火的基本方法有（ ）", methods, "AC", {"单选题有多个答案"});
    for (const QString& heading :
        {u"一、单项选择题"_s, u"单选题"_s, u"【单选题】（每题1分）"_s, u"1、单选题"_s, u"第一部分 单选题"_s}) {
        QTest::addRow("heading %s", heading.toUtf8().constData())
            << heading + u"\n"_s + severalAnswers << Questions {severalForSingle};
    }
    // These headings leave several answers without a problem. A heading of another known type, or
    // of no known type, clears the single-choice type, and a plain choice heading names none.
    const std::pair<const char*, QString> multipleAllowed[]
        = {{"numbered heading of multiple choice", u"二、多项选择题"_s}, {"heading of multiple choice", u"多选题"_s},
            {"a heading of no known type clears it", u"单选题\n四、简答题"_s},
            {"a heading of choice questions names no type", u"单选题\n二、选择题"_s}};
    for (const auto& [name, heading] : multipleAllowed) {
        QTest::newRow(name) << heading + u"\n"_s + severalAnswers
                            << Questions {choice("灭火的基本方法有（ ）", methods, "AC")};
    }
    // Under a true/false heading, numbered lines without options become true/false questions. The
    // first lacks an answer, and the letter A, which matches no true/false word, is kept as shown
    // with the out-of-range problem.
    QTest::newRow("heading of true/false")
        << u"三、判断题\n1.女工操作旋转机械时，长发应盘入工作帽内。\n2."
           u"生产经营单位可以用发放现金的方式代替向从业人员提供劳动防护用品。\n答案：错\n"
           u"3.女工操作旋转机械时，长发应盘入工作帽内。\n答案：A"_s
        << Questions {trueFalse(hairStem, "", {"无答案"}), trueFalse(cashStem, "错误"),
               trueFalse(hairStem, "A", {"答案超出选项范围"})};
    // Numbered paragraphs before the first section heading are not questions.
    QTest::newRow("numbered paragraphs of a preface are not questions")
        << u"安全生产考试\n考生须知：\n1.本试卷共1题。\n2.考试时间为10分钟。\n一、单选题\n1.我国的火警电话是（ ）\nA.110\nB.119\n答案：B"_s
        << Questions {fireCall};

    const RecognisedQuestion conditions = choice("燃烧的条件，除可燃物外还有", {"助燃物", "点火源", "水；沙"}, "AB");
    // Header names map the columns, whatever their order. Quoted fields may hold commas and line
    // breaks: a comma becomes '，' in a stem and '；' in an option, and a line break in the stem is
    // dropped. Answers given as option texts ("119", or "冷却|窒息" for AC) map back to letters, and
    // an answer matching no option keeps its text with the out-of-range problem.
    QTest::newRow("csv with a header row")
        << u"题目,选项A,选项B,选项C,答案,解析\n\"燃烧的条件,除可燃物外还有\",助燃物,点火源,\"水,沙\",AB,说明\n"
           u"我国的火警电话是（ ）,110,119,,119,\n\n\"灭火的\n基本方法有（ ）\",冷却,隔离,窒息,冷却|窒息,\n"
           u"答案不是选项,甲,乙,,丙,\n"_s
        << Questions {conditions, fireCall, choice("灭火的基本方法有（ ）", methods, "AC"),
               shownAs(choice("答案不是选项", {"甲", "乙"}, "", {"答案超出选项范围"}), "丙")};
    // Tab-separated rows with a type column. A row of empty cells ends the sheet, and the next
    // sheet brings its own header in another column order. "A,C" under a single-choice type gets
    // the several-answers problem, and 判断 with options and letter A gives 正确.
    QTest::newRow("spreadsheet rows, a sheet after another")
        << u"题库\n题型\t题干\tA\tB\tC\tD\t正确答案\n单选题\t灭火的基本方法有（ ）\t冷却\t隔离\t窒息\t\tA,C\n"
           u"判断题\t女工操作旋转机械时，长发应盘入工作帽内。\t\t\t\t\t对\n判断\t女工操作旋转机械时，长发应盘入工作帽内"
           u"。\t正确\t错误\t\t\tA\n"
           u"\t\t\t\n题目\t答案\t选项A\t选项B\n我国的火警电话是（ ）\tB\t110\t119\n"_s
        << Questions {severalForSingle, trueFalse(hairStem, "正确"), trueFalse(hairStem, "正确"), fireCall};
    // Cells are trimmed, and a run of blanks inside a cell, the ideographic space included,
    // becomes a single space.
    QTest::newRow("table cells with blanks around and inside")
        << u"题干\t选项A\t选项B\t答案\n  我国的 火警电话\u3000 是（ ）  \t 110\t119 \t B \n"_s
        << Questions {choice("我国的 火警电话 是（ ）", {"110", "119"}, "B")};
    // The bank's own layout: question, options joined by five spaces, and answers joined by '|',
    // with CRLF line ends. The answers map back to letters AB and ABC.
    QTest::newRow("bank layout")
        << u"女工操作旋转机械时，长发应盘入工作帽内。,正确     错误,正确\r\n"
           u"燃烧必须同时具备的条件有（ ）。,可燃物     助燃物     点火源     二氧化碳,可燃物|助燃物|点火源\r\n"
           u"主要负责人对本单位的安全生产工作,全面负责     部分负责；协助     不负责,全面负责|部分负责；协助\r\n"_s
        << Questions {trueFalse(hairStem, "正确"),
               choice("燃烧必须同时具备的条件有（ ）。", {"可燃物", "助燃物", "点火源", "二氧化碳"}, "ABC"),
               choice("主要负责人对本单位的安全生产工作", {"全面负责", "部分负责；协助", "不负责"}, "AB")};
    // Numbered text with commas and five-space runs is not read as a bank row: the commas become
    // '，' and the run becomes one space.
    QTest::newRow("lines with commas that are not a bank")
        << u"1.甲,乙     丙,丁是（ ）\nA.x\nB.y\n答案：A"_s
        << Questions {choice("甲，乙 丙，丁是（ ）", {"x", "y"}, "A")};
    // A comma becomes '，' in the stem and '；' in an option, '|' becomes '｜', and a tab-indented
    // line joins the stem after a space. These are the separators the bank row uses for its own
    // cells.
    QTest::newRow("cells by the bank's cell rule") << u"1.a,b \u3000 c\n\tcontinued\nA.x,y B.p|q\n答案：AB"_s
                                                   << Questions {choice("a，b c continued", {"x；y", "p｜q"}, "AB")};

    const RecognisedQuestion noAnswer = choice("我国的火警电话是（ ）", {"110", "119"}, "", {"无答案"});
    // Five options, A to E, give no problem; the row with F below gets the more-than-five problem.
    QTest::newRow("five options fit the window")
        << u"1.属于个人防护用品的有（ ）\nA.安全帽 B.安全带 C.眼镜 D.耳塞 E.手套\n答案：ABCDE"_s
        << Questions {choice("属于个人防护用品的有（ ）", {"安全帽", "安全带", "眼镜", "耳塞", "手套"}, "ABCDE")};
    // Both questions end without an answer: the first has no answer line, and the second's line
    // names no letter.
    QTest::newRow("problem: no answer")
        << u"1.我国的火警电话是（ ）\nA.110\nB.119\n2.我国的火警电话是（ ）\nA.110\nB.119\n答案：见解析"_s
        << Questions {noAnswer, noAnswer};
    // Letters beyond the options are kept as shown, "BE". 对 on a choice question is shown as 正确
    // but leaves the row's answer empty.
    QTest::newRow("problem: answer out of range")
        << u"1.我国的火警电话是（ ）\nA.110\nB.119\n答案：BE\n2.我国的火警电话是（ ）\nA.110\nB.119\n答案：对"_s
        << Questions {choice("我国的火警电话是（ ）", {"110", "119"}, "BE", {"答案超出选项范围"}),
               shownAs(choice("我国的火警电话是（ ）", {"110", "119"}, "", {"答案超出选项范围"}), "正确")};
    QTest::newRow("problem: more than five options")
        << u"1.属于个人防护用品的有（ ）\nA.安全帽 B.安全带 C.眼镜 D.耳塞 E.手套 F.口罩\n答案：F"_s
        << Questions {choice("属于个人防护用品的有（ ）", {"安全帽", "安全带", "眼镜", "耳塞", "手套", "口罩"}, "F",
               {"选项超过5个"})};
    // Under single choice, having no options, one option, or an option marker with no text each
    // give the missing-options problem. The first question takes its answer from the brackets.
    QTest::newRow("problem: missing options")
        << u"单选题\n1.我国的火警电话是（B）\n2.我国的火警电话是（ ）\nA.119\n答案：A\n3.我国的火警电话是（ ）\nA. B.119\n答案：B"_s
        << Questions {choice("我国的火警电话是（ ）", {}, "B", {"缺少选项"}),
               choice("我国的火警电话是（ ）", {"119"}, "A", {"缺少选项"}),
               choice("我国的火警电话是（ ）", {"", "119"}, "B", {"缺少选项"})};
    QTest::newRow("problem: empty question")
        << u"1.\nA.110\nB.119\n答案：B"_s << Questions {choice("", {"110", "119"}, "B", {"题目为空"})};
    // Characters GBK cannot hold, here a supplementary-plane emoji and U+2713, become '?'.
    QTest::newRow("problem: characters outside GBK")
        << u"1.表情\U0001F600是（ ）\nA.110\nB.1\u27131\n答案：B"_s
        << Questions {choice("表情?是（ ）", {"110", "1?1"}, "B", {"含GBK以外的字符"})};
    // An unpaired surrogate is likewise turned into '?' and flagged.
    QTest::newRow("problem: a lone surrogate")
        << u"1.坏"_s + QChar(0xD800) + u"?字（ ）\nA.110\nB.119\n答案：B"_s
        << Questions {choice("坏?字（ ）", {"110", "119"}, "B", {"含GBK以外的字符"})};
    // Problems are listed in the order the recogniser gives them: answer range, then options, then
    // an empty stem.
    QTest::newRow("several problems") << u"1.\nA.110\n答案：C"_s
                                      << Questions {
                                             choice("", {"110"}, "C", {"答案超出选项范围", "缺少选项", "题目为空"})};

    // A whole paper: the preface is skipped, numbering restarts in each section, and question 1
    // takes its answer from the stem's brackets.
    QTest::newRow("a paper with its answers")
        << u"安全生产知识考试\n注意事项：\n1.本卷共5题。\n2.请在答题卡上作答。\n一、单项选择题（每题2分）\n"
           u"1.我国的火警电话是（B）\nA.110    B.119\n"
           u"2.将燃烧物与可燃物隔开，属于（ "
           u"）灭火法。\nA.冷却\nB.隔离\nC.窒息\n答案：B\n解析：隔离法使燃烧因缺少可燃物而停止。\n"
           u"二、多项选择题\n1.灭火的基本方法有（ ）\nA.冷却 B.隔离 C.窒息\n答案：A、B、C\n"
           u"三、判断题\n1.女工操作旋转机械时，长发应盘入工作帽内。（√）\n"
           u"2.生产经营单位可以用发放现金的方式代替向从业人员提供劳动防护用品。\n答案：错误\n"_s
        << Questions {fireCall, choice("将燃烧物与可燃物隔开，属于（ ）灭火法。", methods, "B"), allMethods,
               trueFalse(hairStem, "正确"), trueFalse(cashStem, "错误")};
    // A key at the end, split by the same section headings, pairs its numbers with the questions
    // of the matching section, although both sections number from 1.
    QTest::newRow("a paper with an answer key by section")
        << u"一、单选题\n1.我国的火警电话是（ ）\nA.110 B.119\n2.将燃烧物与可燃物隔开，属于（ ）灭火法。\nA.冷却 "
           u"B.隔离 C.窒息\n"
           u"二、判断题\n1.女工操作旋转机械时，长发应盘入工作帽内。\n2."
           u"生产经营单位可以用发放现金的方式代替向从业人员提供劳动防护用品。\n"
           u"参考答案与解析\n一、单选题\n1-2 BB\n二、判断题\n1.√ 2.×\n"_s
        << Questions {fireCall, choice("将燃烧物与可燃物隔开，属于（ ）灭火法。", methods, "B"),
               trueFalse(hairStem, "正确"), trueFalse(cashStem, "错误")};
}

void TestQuestionRecognition::recognisesDocument()
{
    QFETCH(QString, document);
    QFETCH(Questions, expected);

    QCOMPARE(recogniseQuestions(document), expected);
}

void TestQuestionRecognition::marksQuestionsTheBankHolds()
{
    // Question 3 repeats question 2, and question 4 repeats question 1, which the bank holds.
    std::vector<RecognisedQuestion> questions = recogniseQuestions(
        u"1.我国的火警电话是（ ）\nA.110 B.119\n答案：B\n2.灭火的基本方法有（ ）\nA.冷却 B.隔离 C.窒息\n答案：ABC\n"
        u"3.灭火的基本方法有（ ）\nA.冷却 B.隔离 C.窒息\n答案：ABC\n4.我国的火警电话是（ ）\nA.110 B.119"_s);
    const auto isHeld = [](std::string_view question) { return question == "我国的火警电话是（ ）"; };
    // isHeld matches only the fire-call stem, yet question 3 is marked too, because it repeats an
    // earlier question in the same list. Question 4 keeps its no-answer problem first, joined by
    // "; ".
    const Texts expected = {"题库中已有", "", "题库中已有", "无答案; 题库中已有"};
    // Marking twice must leave the same problems, so a second call adds no duplicate.
    for (int round = 0; round < 2; ++round) {
        markHeldQuestions(questions, isHeld);
        Texts problems;
        for (const RecognisedQuestion& question : questions)
            problems.push_back(problemText(question));
        QCOMPARE(problems, expected);
    }
}

QTEST_GUILESS_MAIN(TestQuestionRecognition)
#include "TestQuestionRecognition.moc"
