#include "ForecastPrinting.h"
#include "GbkPrinting.h"

#include "exam/ExamScore.h"
#include "exam/ScoreForecast.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using namespace lunvexa;

namespace {

using Sections = std::vector<PaperSection>;
using Recalls = std::vector<double>;

Sections paper(const Recalls& recall, int count)
{
    return {{recall, count, 1}};
}

// The chances of each number of right answers on a paper of one section, from every paper the draw
// can make and every way its questions can be answered.
std::map<int, double> enumeratedRight(const Recalls& recall, int count)
{
    const int pool = static_cast<int>(recall.size());
    std::map<int, double> rights;
    int papers = 0;
    for (unsigned drawn = 0; drawn < (1U << pool); ++drawn) {
        if (std::popcount(drawn) == count)
            ++papers;
    }
    for (unsigned drawn = 0; drawn < (1U << pool); ++drawn) {
        if (std::popcount(drawn) != count)
            continue;
        for (unsigned right = drawn;; right = (right - 1) & drawn) {
            double chance = 1.0 / papers;
            for (int question = 0; question < pool; ++question) {
                if (drawn & (1U << question))
                    chance *= (right & (1U << question)) ? recall[question] : 1 - recall[question];
            }
            rights[std::popcount(right)] += chance;
            if (right == 0)
                break;
        }
    }
    return rights;
}

// The forecast as its definition reads, from the chances of each number of right answers.
ScoreForecast forecastFrom(const std::map<int, double>& rights, int count, int passMark)
{
    ScoreForecast forecast {-1, -1, -1, 0};
    double expected = 0;
    double below = 0;
    double pass = 0;
    for (const auto& [right, chance] : rights) {
        const int tenths = examScoreTenths(right, count);
        expected += 1000.0 * right / count * chance;
        below += chance;
        if (forecast.lowTenths < 0 && below >= 0.1 - 1e-9)
            forecast.lowTenths = tenths;
        if (forecast.highTenths < 0 && below >= 0.9 - 1e-9)
            forecast.highTenths = tenths;
        if (examPassed(tenths, passMark))
            pass += chance;
    }
    forecast.expectedTenths = static_cast<int>(std::lround(expected));
    forecast.passTenths = static_cast<int>(std::lround(pass * 1000));
    return forecast;
}

} // namespace

Q_DECLARE_METATYPE(Sections)
Q_DECLARE_METATYPE(Recalls)
Q_DECLARE_METATYPE(ScoreForecast)

class TestScoreForecast final : public QObject
{
    Q_OBJECT

private slots:
    void forecasts_data();
    void forecasts();
    void agreesWithEveryPaperAndAnswer_data();
    void agreesWithEveryPaperAndAnswer();
    void writesTheForecast();
};

void TestScoreForecast::forecasts_data()
{
    QTest::addColumn<Sections>("sections");
    QTest::addColumn<int>("passMark");
    QTest::addColumn<ScoreForecast>("forecast");

    QTest::newRow("all recalled") << paper(Recalls(5, 1.0), 5) << 80 << ScoreForecast {1000, 1000, 1000, 1000};
    QTest::newRow("none recalled") << paper(Recalls(5, 0.0), 5) << 80 << ScoreForecast {0, 0, 0, 0};
    QTest::newRow("none recalled, pass mark 0") << paper(Recalls(5, 0.0), 5) << 0 << ScoreForecast {0, 0, 0, 1000};
    // 1 + a binomial of 2 halves: 33.3 a quarter, 66.7 a half, 100 a quarter.
    QTest::newRow("a known mixture") << paper({0.5, 1.0, 0.5}, 3) << 66 << ScoreForecast {667, 333, 1000, 750};
    QTest::newRow("a known mixture, 66.7 below the mark 67")
        << paper({0.5, 1.0, 0.5}, 3) << 67 << ScoreForecast {667, 333, 1000, 250};
    // 60 or 80, a half each.
    QTest::newRow("a score right at the mark passes")
        << paper({1.0, 1.0, 1.0, 0.5, 0.0}, 5) << 60 << ScoreForecast {700, 600, 800, 1000};
    QTest::newRow("a score just below the mark fails")
        << paper({1.0, 1.0, 1.0, 0.5, 0.0}, 5) << 61 << ScoreForecast {700, 600, 800, 500};
    QTest::newRow("the best score right at the mark")
        << paper({1.0, 1.0, 1.0, 0.5, 0.0}, 5) << 80 << ScoreForecast {700, 600, 800, 500};
    QTest::newRow("above every score") << paper({1.0, 1.0, 1.0, 0.5, 0.0}, 5) << 81 << ScoreForecast {700, 600, 800, 0};
    // Two of four drawn, two known: none known a sixth, one two thirds, both a sixth (not the
    // quarter, half and quarter of drawing with replacement).
    QTest::newRow("a paper smaller than the pool")
        << paper({1.0, 0.0, 1.0, 0.0}, 2) << 50 << ScoreForecast {500, 0, 1000, 833};
    // Alike recalls make every drawn question right on its own chance: a binomial of 100 and 0.8.
    QTest::newRow("a paper of 100 from a pool of 10,000")
        << paper(Recalls(10'000, 0.8), 100) << 80 << ScoreForecast {800, 750, 850, 559};
    // One question of ten: the percentiles where the chances below reach 10% and 90% exactly.
    Recalls oneForgotten(10, 1.0);
    oneForgotten[3] = 0;
    QTest::newRow("a tenth of the chances at 0") << paper(oneForgotten, 1) << 80 << ScoreForecast {900, 0, 1000, 900};
    Recalls oneKnown(10, 0.0);
    oneKnown[3] = 1;
    QTest::newRow("nine tenths of the chances at 0") << paper(oneKnown, 1) << 80 << ScoreForecast {100, 0, 0, 100};
    QTest::newRow("more questions asked than the pool holds")
        << paper({1.0, 0.0}, 5) << 50 << ScoreForecast {500, 500, 500, 1000};
    // 2 points for sure and 2 points half the time, out of 4: 50 or 100.
    QTest::newRow("sections with their own points")
        << Sections {{{1.0, 1.0}, 2, 1}, {{0.0, 1.0}, 1, 2}} << 80 << ScoreForecast {750, 500, 1000, 500};
    QTest::newRow("recalls out of range count as their bound")
        << paper({-0.5, 1.5, std::nan("")}, 3) << 30 << ScoreForecast {333, 333, 333, 1000};
    QTest::newRow("no questions") << paper({}, 100) << 80 << ScoreForecast {};
    QTest::newRow("no sections") << Sections() << 80 << ScoreForecast {};
}

void TestScoreForecast::forecasts()
{
    QFETCH(Sections, sections);
    QFETCH(int, passMark);
    QFETCH(ScoreForecast, forecast);
    QCOMPARE(forecastScore(sections, passMark), forecast);
}

void TestScoreForecast::agreesWithEveryPaperAndAnswer_data()
{
    QTest::addColumn<Recalls>("recall");
    QTest::addColumn<int>("count");

    const Recalls eight {0.95, 0.1, 0.5, 0.73, 0.88, 0.3, 0.99, 0.62};
    QTest::newRow("the whole pool") << eight << 8;
    QTest::newRow("half the pool") << eight << 4;
    QTest::newRow("three of eight") << eight << 3;
    QTest::newRow("one of eight") << eight << 1;
    QTest::newRow("seven of eight") << eight << 7;
    QTest::newRow("alike recalls") << Recalls(7, 0.8) << 5;
}

void TestScoreForecast::agreesWithEveryPaperAndAnswer()
{
    QFETCH(Recalls, recall);
    QFETCH(int, count);
    QCOMPARE(forecastScore(paper(recall, count), 60), forecastFrom(enumeratedRight(recall, count), count, 60));
}

void TestScoreForecast::writesTheForecast()
{
    QCOMPARE(forecastText({667, 333, 1000, 750}), std::string("预计得分66.7分, 80%区间33.3-100分, 通过概率75%"));
    // The probability in whole percent, rounded half up.
    QCOMPARE(forecastText({0, 0, 0, 4}), std::string("预计得分0分, 80%区间0-0分, 通过概率0%"));
    QCOMPARE(forecastText({621, 552, 698, 135}), std::string("预计得分62.1分, 80%区间55.2-69.8分, 通过概率14%"));
    QCOMPARE(forecastText({999, 990, 1000, 1000}), std::string("预计得分99.9分, 80%区间99-100分, 通过概率100%"));
}

QTEST_GUILESS_MAIN(TestScoreForecast)
#include "TestScoreForecast.moc"
