/*
 * Checks how WeakFirstRanking ranks questions by their answer history and picks the weakest. A
 * question's rank is its count of right answers since its last wrong one, capped at 3, whether
 * those answers come from standings read back from a LearningRecord or are noted in the same run.
 * pick chooses among the lowest-ranked candidates by asking a random source for a 1-based position
 * among the tied ones.
 */
#include "GbkPrinting.h"

#include "record/LearningRecord.h"
#include "record/RecordAnswers.h"
#include "record/WeakFirstRanking.h"

#include <QList>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace lunvexa;

namespace {

// A history reads oldest first: R a right answer, W a wrong one.
void note(WeakFirstRanking& ranking, std::string_view question, std::string_view history)
{
    // Anything other than 'R' counts as a wrong answer.
    for (const char answer : history)
        ranking.noteAnswer(question, answer == 'R');
}

// The question as each bank may hold it: the same question text under other numbers and options.
AnswerEntry answerTo(const std::string& question, char answer, int index)
{
    // Even and odd indices differ in category, number and options, so the record has to know the
    // question by its text alone; a wrong answer records "甲" plus the number, never "乙".
    const std::string n = std::to_string(index);
    const std::string category = index % 2 == 0 ? "安全管理" : "已答错题";
    return {category, {n, question, "甲" + n + "     乙", "乙"}, answer == 'R' ? "乙" : "甲" + n, answer == 'R'};
}

} // namespace

class TestWeakFirstRanking final : public QObject
{
    Q_OBJECT

private slots:
    void rankFollowsHistory_data();
    void rankFollowsHistory();
    void questionIsKnownByItsExactText();
    void picksLowestRank_data();
    void picksLowestRank();
};

void TestWeakFirstRanking::rankFollowsHistory_data()
{
    QTest::addColumn<std::string>("history");
    QTest::addColumn<int>("rank");

    QTest::newRow("never answered") << std::string() << 0;
    QTest::newRow("wrong once") << std::string("W") << 0;
    // A wrong answer drops the rank to 0 whatever came before, the same as never answered.
    QTest::newRow("wrong last") << std::string("RRW") << 0;
    QTest::newRow("right once") << std::string("R") << 1;
    QTest::newRow("right once after a wrong") << std::string("WR") << 1;
    QTest::newRow("right twice") << std::string("RR") << 2;
    QTest::newRow("right three times") << std::string("RRR") << 3;
    // The streak is capped at 3: five right answers rank like three.
    QTest::newRow("right five times") << std::string("RRRRR") << 3;
    QTest::newRow("right three times after a wrong") << std::string("WRRR") << 3;
    QTest::newRow("right three times then wrong") << std::string("RRRW") << 0;
    QTest::newRow("right twice after losing a streak") << std::string("RRRWRR") << 2;
}

// Each split of the history: the part before it recorded in earlier runs and read back through
// the record, the rest answered in this run.
void TestWeakFirstRanking::rankFollowsHistory()
{
    QFETCH(std::string, history);
    QFETCH(int, rank);
    const std::string question = "问题";

    QList<int> ranks; // by the count of answers recorded in earlier runs
    // For RRW the splits 0 to 3 put none, R, RR or all of RRW in the record and the rest into
    // noteAnswer, and every split must give 0, so the streak carried in the standings and the one
    // extended in this run join up.
    for (size_t split = 0; split <= history.size(); ++split) {
        QTemporaryDir dir;
        std::vector<QuestionStanding> standings;
        {
            LearningRecord record(dir.path());
            for (size_t index = 0; index < split; ++index)
                record.write(RecordAnswers::add, answerTo(question, history[index], static_cast<int>(index)));
            // The record goes out of scope before the ranking is built, so the standings are all
            // the ranking learns of earlier runs.
            standings = record.read(RecordAnswers::standings);
        }
        WeakFirstRanking ranking(standings);
        note(ranking, question, std::string_view(history).substr(split));
        ranks.append(ranking.rank(question));
    }
    QCOMPARE(ranks, QList<int>(static_cast<qsizetype>(history.size() + 1), rank));
}

void TestWeakFirstRanking::questionIsKnownByItsExactText()
{
    WeakFirstRanking ranking({{"问题", 3}});
    QCOMPARE(ranking.rank("问题"), 3);
    // A trailing space or a shorter prefix is another question, ranked 0.
    QCOMPARE(ranking.rank("问题 "), 0);
    QCOMPARE(ranking.rank("问"), 0);
}

void TestWeakFirstRanking::picksLowestRank_data()
{
    QTest::addColumn<Texts>("histories"); // one candidate each, its question named by its position
    QTest::addColumn<bool>("randomGivesLow"); // the random source's answer: its lower or upper bound
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("tied"); // the upper bound asked of the random source

    QTest::newRow("no candidates") << Texts() << true << -1 << 0;
    // Ranks are 3, 1 and 2: index 1 is lowest alone, yet the random source is still asked, for a
    // position from 1 to 1.
    QTest::newRow("the one lowest") << Texts({"RRR", "R", "RR"}) << false << 1 << 1;
    QTest::newRow("never answered before right twice") << Texts({"RR", ""}) << true << 1 << 1;
    // Ranks 3, 0, 1, 0 tie indices 1 and 3; random(1, 2) returning 1 picks index 1, returning 2
    // picks index 3.
    QTest::newRow("tie of wrong last and never answered, first") << Texts({"RRR", "RRW", "R", ""}) << true << 1 << 2;
    QTest::newRow("tie of wrong last and never answered, second") << Texts({"RRR", "RRW", "R", ""}) << false << 3 << 2;
    QTest::newRow("all known, first") << Texts({"RRR", "RRRRR"}) << true << 0 << 2;
    QTest::newRow("all known, second") << Texts({"RRR", "RRRRR"}) << false << 1 << 2;
}

void TestWeakFirstRanking::picksLowestRank()
{
    QFETCH(Texts, histories);
    QFETCH(bool, randomGivesLow);
    QFETCH(int, picked);
    QFETCH(int, tied);

    WeakFirstRanking ranking;
    Texts questions;
    for (size_t index = 0; index < histories.size(); ++index) {
        questions.push_back("问题" + std::to_string(index));
        note(ranking, questions.back(), histories[index]);
    }
    const std::vector<std::string_view> candidates(questions.begin(), questions.end());
    std::vector<std::pair<int, int>> asked;
    // Records each bounds pair it is asked for and answers its lower or upper bound as the row
    // says.
    const auto random = [&](int lo, int hi) {
        asked.emplace_back(lo, hi);
        return randomGivesLow ? lo : hi;
    };

    QCOMPARE(ranking.pick(candidates, random), picked);
    // With no candidates the random source must not be called at all.
    if (tied > 0)
        QCOMPARE(asked, (std::vector<std::pair<int, int>> {{1, tied}}));
    else
        QVERIFY(asked.empty());
}

QTEST_GUILESS_MAIN(TestWeakFirstRanking)
#include "TestWeakFirstRanking.moc"
