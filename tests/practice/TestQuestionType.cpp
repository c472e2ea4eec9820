/*
 * Checks how a question's type is read from a stored row and how single true/false words are read.
 * Options in a row are separated by runs of spaces, and a multiple answer joins options with |.
 * Types are compared through questionTypeCaption, which turns both sides into strings QCOMPARE can
 * print.
 */
#include "GbkPrinting.h"

#include "practice/QuestionType.h"

#include <QTest>

#include <optional>
#include <string>

using namespace lunvexa;

// Registers QuestionType so it can serve as a data column.
Q_DECLARE_METATYPE(lunvexa::QuestionType)

namespace QTest {
// Lets a failed comparison of std::optional<bool> print true, false or nothing; qstrdup allocates
// with new[], which is what QTest frees.
template <> char* toString(const std::optional<bool>& meaning)
{
    return qstrdup(meaning ? (*meaning ? "true" : "false") : "nothing");
}
} // namespace QTest

class TestQuestionType final : public QObject
{
    Q_OBJECT

private slots:
    void readsTypeFromRow_data();
    void readsTypeFromRow();
    void readsTrueFalseWords_data();
    void readsTrueFalseWords();
};

void TestQuestionType::readsTypeFromRow_data()
{
    QTest::addColumn<std::string>("options");
    QTest::addColumn<std::string>("answer");
    QTest::addColumn<QuestionType>("type");

    const auto trueFalse = QuestionType::trueFalse;
    const auto single = QuestionType::single;
    const auto multiple = QuestionType::multiple;
    // Two options that form a true/false pair give trueFalse, whichever is stored first and
    // whichever is the answer.
    QTest::newRow("正确 错误") << std::string("正确     错误") << std::string("正确") << trueFalse;
    QTest::newRow("错误 正确, the other order") << std::string("错误     正确") << std::string("错误") << trueFalse;
    QTest::newRow("对 错") << std::string("对     错") << std::string("错") << trueFalse;
    QTest::newRow("√ ×") << std::string("√     ×") << std::string("√") << trueFalse;
    QTest::newRow("是 否") << std::string("是     否") << std::string("否") << trueFalse;
    QTest::newRow("spaces around the words") << std::string(" 正确      错误 ") << std::string("正确") << trueFalse;
    // Both words mean true, so they form no pair and the question is single.
    QTest::newRow("two options, not a pair") << std::string("正确     对") << std::string("正确") << single;
    // A pair only counts when it is all of the options.
    QTest::newRow("a pair and a third option")
        << std::string("正确     错误     不确定") << std::string("正确") << single;
    QTest::newRow("single of four") << std::string("冷却     隔离     窒息     抑制") << std::string("隔离") << single;
    // An answer naming more than one option is multiple, in any order and even when it names every
    // option.
    QTest::newRow("multiple") << std::string("冷却     隔离     窒息") << std::string("冷却|窒息") << multiple;
    QTest::newRow("answer out of option order") << std::string("A     B     C") << std::string("C|A") << multiple;
    QTest::newRow("five options, all right")
        << std::string("A     B     C     D     E") << std::string("A|B|C|D|E") << multiple;
    // With no answer, the type falls back to single.
    QTest::newRow("no answer") << std::string("A     B") << std::string() << single;
}

void TestQuestionType::readsTypeFromRow()
{
    QFETCH(std::string, options);
    QFETCH(std::string, answer);
    QFETCH(QuestionType, type);

    // The row is built as {number, question text, options, answer}.
    QCOMPARE(std::string(questionTypeCaption(questionTypeOf({"1", "题目", options, answer}))),
        std::string(questionTypeCaption(type)));
}

void TestQuestionType::readsTrueFalseWords_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::optional<bool>>("meaning");

    const std::optional<bool> yes = true;
    const std::optional<bool> no = false;
    QTest::newRow("正确") << std::string("正确") << yes;
    QTest::newRow("错误") << std::string("错误") << no;
    QTest::newRow("对") << std::string("对") << yes;
    QTest::newRow("错") << std::string("错") << no;
    QTest::newRow("√") << std::string("√") << yes;
    QTest::newRow("×") << std::string("×") << no;
    QTest::newRow("是") << std::string("是") << yes;
    QTest::newRow("否") << std::string("否") << no;
    // Spaces around the word are dropped, but the word must be the whole text: 正确的 means nothing,
    // as does the empty string.
    QTest::newRow("spaces around") << std::string("  错误 ") << no;
    QTest::newRow("a word inside a text") << std::string("正确的") << std::optional<bool>();
    QTest::newRow("empty") << std::string() << std::optional<bool>();
}

void TestQuestionType::readsTrueFalseWords()
{
    QFETCH(std::string, text);
    QFETCH(std::optional<bool>, meaning);

    QCOMPARE(trueFalseMeaning(text), meaning);
}

QTEST_GUILESS_MAIN(TestQuestionType)
#include "TestQuestionType.moc"
