/*
 * Tests RegexObject, which runs an ECMAScript-style pattern over GBK text with execute and then
 * exposes matches 1 to matchCount, groups 1 to groupCount, replaceMatches and wasCutOff. The file
 * also tests ecmaScriptToPcre, which rewrites a pattern for QRegularExpression, and runBudget,
 * which gives a page its time allowance. Expectations come from hand-written rows and, when Node
 * is installed, from Node's RegExp with the flags "gim" over the same patterns and subjects.
 * Out-of-range indexes yield empty strings, and a cut-off run keeps its earlier matches but
 * replaces nothing. Pages are built from pageBlock, ordinaryText and backtrackingLines in
 * CapturePages.h.
 */
#include "CapturePages.h"
#include "GbkPrinting.h"

#include "capture/EcmaScriptPattern.h"
#include "capture/RegexObject.h"
#include "capture/RunBudget.h"
#include "common/GbkCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace lunvexa;

using namespace std::string_literals;

// Needed so QTest data columns can hold RegexOptions.
Q_DECLARE_METATYPE(RegexOptions)

namespace {

// The pattern of the capture, as the window holds it.
const std::string capturePattern = "分\\s*(.*?)\\s*(.*?)\\s*答案: (.*?)\\s* 第";

// Two blocks of a practice page; line ends and spaces around the fields vary by row.
std::string page(const std::string& lineEnd, const std::string& space)
{
    // The space goes on both sides of the question and after the first answer, so \s* must absorb
    // it for every line-end style. The final " 第" lets block 2 end a match.
    return "1分" + lineEnd + space + "安全帽的作用" + space + lineEnd + "防砸     防晒" + lineEnd + "答案: 防砸" + space
        + lineEnd + " 第2题 2分" + lineEnd + "Exit sign?" + lineEnd + "Green     Red" + lineEnd + "答案: Green" + " 第";
}

// Matches are numbered from 1; index 0 is never used here.
Texts allMatches(const RegexObject& regex)
{
    Texts texts;
    for (int match = 1; match <= regex.matchCount(); ++match)
        texts.push_back(regex.matchText(match));
    return texts;
}

// Group 1 of the capture pattern is the question.
Texts questionTexts(const RegexObject& regex)
{
    Texts texts;
    for (int match = 1; match <= regex.matchCount(); ++match)
        texts.push_back(regex.groupText(match, 1));
    return texts;
}

Texts numberedQuestions(int first, int last)
{
    Texts texts;
    for (int number = first; number <= last; ++number)
        texts.push_back("题目" + std::to_string(number));
    return texts;
}

std::string numberedBlocks(int first, int last)
{
    std::string blocks;
    for (int number = first; number <= last; ++number)
        blocks += pageBlock(number, "题目" + std::to_string(number));
    return blocks;
}

// A capture subject whose one long line, of ordinary text after a "分" or as a question, makes the
// lazy groups try every split of it, with the questions ECMAScript's engine finds in it.
struct LongLinePage
{
    std::string name;
    std::string subject;
    Texts questions;
};

// Gives seven pages: a footer page and a between-blocks page for each length, plus one header
// page. The footer pages yield four questions because block 5 has no closing " 第".
std::vector<LongLinePage> longLinePages()
{
    std::vector<LongLinePage> pages;
    for (const int length : {3500, 5000, 20'000}) {
        const std::string line = ordinaryText(length);
        const std::string size = std::to_string(length);
        // Block 5's answer is followed by the footer, not by " 第": no engine finds it.
        pages.push_back({"footer of " + size + " after blocks",
            numberedBlocks(1, 5) + "本卷满分100分，" + line + "\r\n 第", numberedQuestions(1, 4)});
        // Expected order: questions 1 to 4, the long line as question 5, then 6 to 10.
        Texts around = numberedQuestions(1, 4);
        around.push_back(line);
        for (const std::string& question : numberedQuestions(6, 10))
            around.push_back(question);
        pages.push_back({"question of " + size + " between blocks",
            numberedBlocks(1, 4) + pageBlock(5, line) + numberedBlocks(6, 10) + " 第", around});
    }
    // The one start position of the header fails after millions of steps; the next one is block 1.
    pages.push_back({"header of 5000 before blocks",
        "本卷共100分，" + ordinaryText(5000) + "\r\n" + numberedBlocks(1, 5) + " 第", numberedQuestions(1, 5)});
    return pages;
}

// Flattened match by match, groups in order within each match; unmatched groups appear as empty
// strings.
Texts allGroups(const RegexObject& regex)
{
    Texts texts;
    for (int match = 1; match <= regex.matchCount(); ++match) {
        for (int group = 1; group <= regex.groupCount(); ++group)
            texts.push_back(regex.groupText(match, group));
    }
    return texts;
}

} // namespace

class TestRegexObject final : public QObject
{
    Q_OBJECT

private slots:
    void matches_data();
    void matches();
    void readsGroups();
    void isEmptyBeforeExecute();
    void replacesMatches_data();
    void replacesMatches();
    void cutsCapturePageFields_data();
    void cutsCapturePageFields();
    void followsEcmaScriptCharacterRules_data();
    void followsEcmaScriptCharacterRules();
    void readsPagesWithLongLines_data();
    void readsPagesWithLongLines();
    void cutsOffBacktrackingPage();
    void keepsTheBlocksBeforeTheCut();
    void budgetGrowsWithThePage_data();
    void budgetGrowsWithThePage();
    void agreesWithNode();
};

void TestRegexObject::matches_data()
{
    QTest::addColumn<std::string>("pattern");
    QTest::addColumn<std::string>("subject");
    QTest::addColumn<RegexOptions>("options");
    QTest::addColumn<bool>("executed");
    QTest::addColumn<Texts>("matches");

    QTest::newRow("no match") << "xyz"s
                              << "abc"s << RegexOptions {} << true << Texts {};
    // A pattern that does not compile makes execute return false and leaves no matches.
    QTest::newRow("unmatched parenthesis") << "(ab"s
                                           << "ab"s << RegexOptions {} << false << Texts {};
    QTest::newRow("case folded by default") << "abc"s
                                            << "ABC abc Abc"s << RegexOptions {} << true << Texts {"ABC", "abc", "Abc"};
    QTest::newRow("case sensitive") << "abc"s
                                    << "ABC abc Abc"s << RegexOptions {.caseSensitivity = Qt::CaseSensitive} << true
                                    << Texts {"abc"};
    QTest::newRow("global off") << "a"s
                                << "aaa"s << RegexOptions {.global = false} << true << Texts {"a"};
    // "#引号" stands for a double quote only with expandQuotePlaceholder; without it the placeholder
    // is matched as literal text.
    QTest::newRow("placeholder on") << "#引号(\\w+)#引号"s
                                    << "说 \"hi\""s << RegexOptions {.expandQuotePlaceholder = true} << true
                                    << Texts {"\"hi\""};
    QTest::newRow("placeholder off") << "#引号(\\w+)#引号"s
                                     << "说 \"hi\" #引号hi#引号"s << RegexOptions {} << true << Texts {"#引号hi#引号"};
    // B7 D6 is "分", here only the end of one character and the start of the next.
    QTest::newRow("whole characters only") << "分"s
                                           << "\xB0\xB7\xD6\xD0"s << RegexOptions {} << true << Texts {};
    // "x*" over "axb": an empty match at 0, "x" at 1, an empty one before "b", and one at the end;
    // after an empty match the search moves on by one character.
    QTest::newRow("empty matches move on by one") << "x*"s
                                                  << "axb"s << RegexOptions {} << true << Texts {"", "x", "", ""};
    QTest::newRow("lazy star, left to right") << "a.*?b"s
                                              << "a1b a2bb"s << RegexOptions {} << true << Texts {"a1b", "a2b"};
    QTest::newRow("dot stops at every line end")
        << "a.+"s
        << "a1\ra2\na3\r\na4"s << RegexOptions {} << true << Texts {"a1", "a2", "a3", "a4"};
    std::string pairs;
    for (int i = 0; i < 1000; ++i)
        pairs += "ab";
    // One match spans all 2,000 characters, so repeating the groups over a long text must not
    // fail.
    QTest::newRow("groups repeated over a long text")
        << "(?:(a)|b)+"s << pairs << RegexOptions {} << true << Texts {pairs};
    // Without POSIX classes, "[[:alpha:]" is a class of "[", ":", "a", "l", "p", "h" followed by a
    // literal "]", so only "a]" and ":]" match; "x" is outside the class.
    QTest::newRow("[ inside a class is a character") << "[[:alpha:]]"s
                                                     << "x a] :]"s << RegexOptions {} << true << Texts {"a]", ":]"};
    QTest::newRow("[] matches nothing") << "a[]|b"s
                                        << "ab"s << RegexOptions {} << true << Texts {"b"};
    QTest::newRow("[^] matches any character")
        << "a[^]b"s
        << "a\nb a\rb axb"s << RegexOptions {} << true << Texts {"a\nb", "a\rb", "axb"};
    // With the m flag a lone CR also ends a line, so ^ and $ match around each digit.
    QTest::newRow("anchors at CR-only lines") << "^\\d$"s
                                              << "1\r2\r3"s << RegexOptions {} << true << Texts {"1", "2", "3"};
}

void TestRegexObject::matches()
{
    QFETCH(std::string, pattern);
    QFETCH(std::string, subject);
    QFETCH(RegexOptions, options);
    QFETCH(bool, executed);
    QFETCH(Texts, matches);

    RegexObject regex;
    QCOMPARE(regex.execute(pattern, subject, options), executed);
    QCOMPARE(allMatches(regex), matches);
    QCOMPARE(regex.matchCount(), static_cast<int>(matches.size()));
    // Both indexes are out of range and must give empty strings rather than fail.
    QCOMPARE(regex.matchText(0), std::string());
    QCOMPARE(regex.matchText(regex.matchCount() + 1), std::string());
}

void TestRegexObject::readsGroups()
{
    RegexObject regex;
    // "ac" leaves group 2 unmatched, which reads as an empty string; each pair in the loop below
    // is out of range.
    QVERIFY(regex.execute("(a)(b)?(c)", "ac xabc"));
    QCOMPARE(regex.matchCount(), 2);
    QCOMPARE(regex.groupCount(), 3);
    QCOMPARE(allGroups(regex), (Texts {"a", "", "c", "a", "b", "c"}));
    for (const auto& [match, group] : {std::pair {0, 1}, {3, 1}, {1, 0}, {1, 4}, {-1, -1}})
        QCOMPARE(regex.groupText(match, group), std::string());

    // A run without matches reports no groups, even though the pattern has two; a failed compile
    // does the same.
    QVERIFY(regex.execute("(a)(b)", "xyz"));
    QCOMPARE(regex.groupCount(), 0);
    QVERIFY(!regex.execute("(a", "a"));
    QCOMPARE(regex.groupCount(), 0);
    QCOMPARE(regex.groupText(1, 1), std::string());
}

void TestRegexObject::isEmptyBeforeExecute()
{
    RegexObject regex;
    QCOMPARE(regex.patternText(), std::string());
    QCOMPARE(regex.matchCount(), 0);
    QCOMPARE(regex.groupCount(), 0);
    QCOMPARE(regex.matchText(1), std::string());
    QCOMPARE(regex.replaceMatches("x"), std::string());

    // patternText shows the pattern after placeholder expansion, and a later execute without the
    // option restores the literal text.
    regex.execute("说#引号", "", {.expandQuotePlaceholder = true});
    QCOMPARE(regex.patternText(), std::string("说\""));
    regex.execute("说#引号", "");
    QCOMPARE(regex.patternText(), std::string("说#引号"));
}

void TestRegexObject::replacesMatches_data()
{
    QTest::addColumn<std::string>("pattern");
    QTest::addColumn<std::string>("subject");
    QTest::addColumn<bool>("global");
    QTest::addColumn<std::string>("replacement");
    QTest::addColumn<std::string>("replaced");

    const std::string twoNumbers = "(\\d+)-(\\d+)";
    const std::string numbers = "题1-2 与 30-40";
    // $n inserts a group, $& the whole match and $$ one dollar; "$`" and "$'" insert the text
    // before and after the match.
    QTest::newRow("groups, whole match, dollar") << twoNumbers << numbers << true << "$2:$1[$&]$$"s
                                                 << "题2:1[1-2]$ 与 40:30[30-40]$"s;
    QTest::newRow("first only") << twoNumbers << numbers << false << "#"s
                                << "题# 与 30-40"s;
    QTest::newRow("text around the match") << twoNumbers << numbers << false << "<$`|$'>"s
                                           << "题<题| 与 30-40> 与 30-40"s;
    // With two groups, "$10" reads as group 1 then "0", "$01" as group 1, and "$3" has no group so
    // it stays literal: "101$3".
    QTest::newRow("two digits only when a group") << twoNumbers << numbers << false << "$10$01$3"s
                                                  << "题101$3 与 30-40"s;
    // With eleven groups, $11 and $10 are groups, while $12 falls back to group 1 followed by "2":
    // "kjaa2".
    QTest::newRow("two digits up to the last group") << "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)"s
                                                     << "abcdefghijk"s << false << "$11$10$1$12"s
                                                     << "kjaa2"s;
}

void TestRegexObject::replacesMatches()
{
    QFETCH(std::string, pattern);
    QFETCH(std::string, subject);
    QFETCH(bool, global);
    QFETCH(std::string, replacement);
    QFETCH(std::string, replaced);

    RegexObject regex;
    QVERIFY(regex.execute(pattern, subject, {.global = global}));
    QCOMPARE(regex.replaceMatches(replacement), replaced);
}

void TestRegexObject::cutsCapturePageFields_data()
{
    QTest::addColumn<std::string>("subject");

    // Three line-end styles times three spaces give nine rows.
    for (const auto& [lineEndName, lineEnd] : {std::pair {"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}}) {
        for (const auto& [spaceName, space] : {std::pair {"no", ""}, {"full-width", "\xA1\xA1"}, {"tab", "\t"}})
            QTest::addRow("%s, %s spaces", lineEndName, spaceName) << page(lineEnd, space);
    }
}

void TestRegexObject::cutsCapturePageFields()
{
    QFETCH(std::string, subject);

    RegexObject regex;
    // Every variant must yield the same six fields, trimmed of the surrounding spaces.
    QVERIFY(regex.execute(capturePattern, subject));
    QCOMPARE(
        allGroups(regex), (Texts {"安全帽的作用", "防砸     防晒", "防砸", "Exit sign?", "Green     Red", "Green"}));
}

// The characters a GBK text cannot carry (the no-break space, the line separators) reach the
// engine only through the pattern rewriting, so it is checked on its own here.
void TestRegexObject::followsEcmaScriptCharacterRules_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("matching");

    // The characters ECMAScript's \s accepts: its white space, the byte-order mark and the four
    // line terminators. The characters in others, such as U+0085 and U+200B, fall outside \s.
    const QString space = QStringLiteral(u"\t\n\v\f\r \u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000\uFEFF");
    const QString others = QStringLiteral(u"a_0\u0085\u200B\u3001分");
    QTest::newRow("\\s") << QStringLiteral(u"\\s") << space;
    QTest::newRow("\\S") << QStringLiteral(u"\\S") << others;
    QTest::newRow("[\\s]") << QStringLiteral(u"[\\s]") << space;
    QTest::newRow("[^\\s]") << QStringLiteral(u"[^\\s]") << others;
    QTest::newRow("[\\S]") << QStringLiteral(u"[\\S]") << others;
    QTest::newRow("[^\\S]") << QStringLiteral(u"[^\\S]") << space;
    QTest::newRow("[ \\S]") << QStringLiteral(u"[ \\S]") << QString(QChar(u' ') + others);
    // A negated class holding a space and \S accepts every \s character except the space.
    QTest::newRow("[^ \\S]") << QStringLiteral(u"[^ \\S]") << QString(space).remove(u' ');
    // An escaped backslash followed by "s" is a literal pair, so no single character matches.
    QTest::newRow("escaped backslash before s") << QStringLiteral(u"\\\\s") << QString();
    // "." accepts everything except the four ECMAScript line terminators.
    QTest::newRow(".") << QStringLiteral(u".")
                       << QString(space + others).remove(QRegularExpression(u"[\n\r\u2028\u2029]"_qs));
    QTest::newRow("[.]") << QStringLiteral(u"[.]") << QString();
}

void TestRegexObject::followsEcmaScriptCharacterRules()
{
    QFETCH(QString, pattern);
    QFETCH(QString, matching);

    // Anchored and wrapped in a group so each character must match the rewritten pattern whole.
    const QRegularExpression regex(QStringLiteral(u"^(?:%1)$").arg(ecmaScriptToPcre(pattern, false)));
    QVERIFY2(regex.isValid(), qPrintable(regex.errorString()));
    QString matched;
    // Same characters in the same order as space followed by others, so the collected string can
    // be compared directly with the expectation.
    for (const QChar c : QStringLiteral(
             u"\t\n\v\f\r \u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000\uFEFFa_0\u0085\u200B\u3001分")) {
        if (regex.match(QString(c)).hasMatch())
            matched += c;
    }
    QCOMPARE(matched, matching);
}

void TestRegexObject::readsPagesWithLongLines_data()
{
    QTest::addColumn<std::string>("subject");
    QTest::addColumn<Texts>("questions");

    for (const LongLinePage& page : longLinePages())
        QTest::newRow(page.name.c_str()) << page.subject << page.questions;
}

// Lazy groups try every split of a long line, millions of steps at one start position; ECMAScript's
// engine does that work too, and so must this one.
void TestRegexObject::readsPagesWithLongLines()
{
    QFETCH(std::string, subject);
    QFETCH(Texts, questions);

    RegexObject regex;
    QVERIFY(regex.execute(capturePattern, subject));
    // The long pages must finish within the budget, not be cut off.
    QVERIFY(!regex.wasCutOff());
    QCOMPARE(questionTexts(regex), questions);
}

void TestRegexObject::cutsOffBacktrackingPage()
{
    // Each start tries every split of the long line into question and options.
    std::string hostile;
    for (int i = 0; i < 200'000; ++i)
        hostile += "分";
    // A block end closes the text, but a match from each "分" has to try every split of the long
    // line first.
    hostile += "答案: \nX 第";

    RegexObject regex;
    // A cut-off run returns false, keeps no matches here, and replaceMatches gives an empty
    // string.
    QVERIFY(!regex.execute(capturePattern, hostile));
    QVERIFY(regex.wasCutOff());
    QCOMPARE(regex.matchCount(), 0);
    QCOMPARE(regex.replaceMatches("x"), std::string());
}

// The time budget cuts off a page whose start positions each stay under the step limit. The
// matches found before the cut are kept: the first blocks of the page.
void TestRegexObject::keepsTheBlocksBeforeTheCut()
{
    // Blocks 1 to 5 precede block 6's header, whose backtracking lines use up the time budget, so
    // blocks 7 to 10 are never read.
    const std::string page
        = numberedBlocks(1, 5) + " 第6题 1分\r\n" + backtrackingLines() + numberedBlocks(7, 10) + " 第";

    RegexObject regex;
    QVERIFY(!regex.execute(capturePattern, page));
    QVERIFY(regex.wasCutOff());
    QCOMPARE(questionTexts(regex), numberedQuestions(1, 5));
    // Group count and the first five matches survive the cut, but replacement is still refused.
    QCOMPARE(regex.groupCount(), 3);
    QCOMPARE(regex.replaceMatches("x"), std::string());

    // A later successful execute on the same object clears wasCutOff.
    QVERIFY(regex.execute(capturePattern, numberedBlocks(1, 5) + " 第"));
    QVERIFY(!regex.wasCutOff());
}

void TestRegexObject::budgetGrowsWithThePage_data()
{
    QTest::addColumn<QString>("subject");
    // Derived in nanoseconds from the comment below; a line ends at LF, CR, CR LF, U+2028 or
    // U+2029.
    QTest::addColumn<qint64>("budget"); // nanoseconds

    QTest::newRow("empty") << QString() << qint64(1'000'000'000);
    // 1 s, 100 ns a character, 10 ns for each square of a line's length.
    QTest::newRow("short lines") << QStringLiteral(u"题目\r\n甲     乙\r\n").repeated(1000)
                                 << qint64(1'000'000'000 + 13'000 * 100 + 1000 * (4 + 49) * 10);
    QString terminators;
    for (const char16_t terminator : {u'\n', u'\r', u'\u2028', u'\u2029'})
        terminators += QString(1000, u'x') + terminator;
    QTest::newRow("each line terminator ends a line")
        << terminators << qint64(1'000'000'000 + 4004 * 100 + 4'000'000 * 10);
    // 20,000² × 10 ns is 4 s, so this line alone reaches 5 s. The next row shows that the square
    // part grows no further: its 10-character line adds only its 11 characters at 100 ns each.
    QTest::newRow("a line of 20,000") << QString(20'000, u'x') << qint64(5'000'000'000 + 20'000 * 100);
    QTest::newRow("lines beyond the cap")
        << QString(20'000, u'x') + u'\n' + QString(10, u'x') << qint64(5'000'000'000 + 20'011 * 100);
    QTest::newRow("a million characters")
        << QStringLiteral(u"xxxxxxxxx\n").repeated(100'000) << qint64(1'000'000'000 + 100'000'000 + 100'000 * 81 * 10);
}

void TestRegexObject::budgetGrowsWithThePage()
{
    QFETCH(QString, subject);
    QFETCH(qint64, budget);

    QCOMPARE(qint64(runBudget(subject).count()), budget);
}

// Runs the same patterns through Node's RegExp with the flags "gim": every match must have the
// same groups. Without Node the comparison is skipped, unless LUNVEXA_REQUIRE_NODE is set (the
// test command sets it, having installed Node): there a missing Node fails.
void TestRegexObject::agreesWithNode()
{
    // Node's RegExp serves as the reference engine for the ECMAScript behaviour.
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty() && qEnvironmentVariableIntValue("LUNVEXA_REQUIRE_NODE") != 0)
        QFAIL("node is not installed, and LUNVEXA_REQUIRE_NODE asks for the comparison with ECMAScript's own engine");
    if (node.isEmpty())
        QSKIP("node is not installed: the comparison with ECMAScript's own engine is skipped");

    const std::vector<std::string> subjects = {
        page("\r\n", "\xA1\xA1"),
        page("\r", " "),
        page("\n", "\t"),
        "测试练习\r\n 第1题 1分\r\n\xA1\xA1题目 一,二\r\n甲     乙\r\n答案: 甲 \r\n 第2题 1分\r\n\r\n空     "
        "题\r\n答案: 空\r\nversion 第",
        "Key = value\r\nkey2=  v2\rKEY3 =v3\n\nx\r\n",
        "[[:alpha:]] a] :] x\r\nab a\nb axb",
    };
    const std::vector<std::string> patterns = {
        capturePattern,
        "^(\\w+)\\s*=\\s*(.*?)$",
        "^.*$",
        "[^\\s]+",
        "x*",
        "(a)|(e)",
        "\\S+?\\s",
        "(\\d)[^\\S\\r\\n]*",
        "题(.)?",
        "[[:alpha:]]",
        "[^[:alpha:]]+",
        "a[]|b",
        "a[^]b",
        "[^]",
    };
    // Every pattern meets every subject, and the long-line pages add cases for the capture
    // pattern. Texts go to Node decoded from GBK, since its strings are Unicode.
    QJsonArray cases;
    for (const std::string& pattern : patterns) {
        for (const std::string& subject : subjects)
            cases.append(QJsonObject {{"pattern", fromGbk(pattern)}, {"subject", fromGbk(subject)}});
    }
    for (const LongLinePage& page : longLinePages())
        cases.append(QJsonObject {{"pattern", fromGbk(capturePattern)}, {"subject", fromGbk(page.subject)}});
    QProcess process;
    // The script reads all of stdin, runs matchAll with "gim" over each case and turns unmatched
    // groups into '', matching RegexObject's empty strings.
    process.start(node, {QStringLiteral("-e"), QStringLiteral(R"(
        let input = '';
        process.stdin.on('data', d => input += d);
        process.stdin.on('end', () => {
            const out = JSON.parse(input).map(c =>
                [...c.subject.matchAll(new RegExp(c.pattern, 'gim'))].map(m => [...m].map(g => g ?? '')));
            process.stdout.write(JSON.stringify(out));
        });)")});
    QVERIFY(process.waitForStarted());
    // Closing the write channel ends Node's stdin, which triggers its output.
    process.write(QJsonDocument(cases).toJson());
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QJsonArray expected = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    QCOMPARE(expected.size(), cases.size());

    for (qsizetype i = 0; i < cases.size(); ++i) {
        const QJsonObject testCase = cases[i].toObject();
        RegexObject regex;
        // Converted back to GBK for RegexObject, and every case must compile and run without a
        // cut.
        QVERIFY(regex.execute(toGbk(testCase["pattern"].toString()), toGbk(testCase["subject"].toString())));
        QJsonArray ours;
        for (int match = 1; match <= regex.matchCount(); ++match) {
            // The whole match comes first and then the groups, the same shape as Node's [...m].
            QJsonArray groups {fromGbk(regex.matchText(match))};
            for (int group = 1; group <= regex.groupCount(); ++group)
                groups.append(fromGbk(regex.groupText(match, group)));
            ours.append(groups);
        }
        QVERIFY2(ours == expected[i].toArray(),
            qPrintable(
                QStringLiteral("pattern %1 over %2:\nours %3\nnode %4")
                    .arg(testCase["pattern"].toString(), testCase["subject"].toString(),
                        QString::fromUtf8(QJsonDocument(ours).toJson(QJsonDocument::Compact)),
                        QString::fromUtf8(QJsonDocument(expected[i].toArray()).toJson(QJsonDocument::Compact)))));
    }
}

QTEST_GUILESS_MAIN(TestRegexObject)
#include "TestRegexObject.moc"
