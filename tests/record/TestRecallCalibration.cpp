#include "record/RecallCalibration.h"

#include <QTest>

#include <cmath>
#include <sstream>
#include <vector>

using namespace lunvexa;

namespace {

// Answers to questions whose predicted recall was `predicted`, `right` of them right.
struct Answers
{
    double predicted = 0;
    long long answers = 0;
    long long right = 0;
};
using AnswerList = std::vector<Answers>;

double logit(double p)
{
    return std::log(p / (1 - p));
}

double sigmoid(double x)
{
    return 1 / (1 + std::exp(-x));
}

// A million answers at each hundredth, right as often as a curve says.
AnswerList followingCurve(double shift, double slope)
{
    AnswerList answers;
    for (int bin = 0; bin < RecallCalibration::binCount; ++bin) {
        const double predicted = (bin + 0.5) / RecallCalibration::binCount;
        answers.push_back({predicted, 1'000'000, std::llround(1e6 * sigmoid(shift + slope * logit(predicted)))});
    }
    return answers;
}

RecallCalibration calibrationOf(const AnswerList& answers)
{
    RecallCalibration::Bins bins {};
    for (const Answers& each : answers) {
        RecallCalibration::Bin& bin = bins[static_cast<size_t>(each.predicted * RecallCalibration::binCount)];
        bin.answers += each.answers;
        bin.right += each.right;
    }
    return RecallCalibration(bins);
}

} // namespace

namespace lunvexa {
char* toString(const RecallCurve& curve)
{
    std::ostringstream out;
    out << "shift " << curve.shift << ", slope " << curve.slope;
    return qstrdup(out.str().c_str());
}
} // namespace lunvexa

Q_DECLARE_METATYPE(AnswerList)
Q_DECLARE_METATYPE(RecallCurve)

class TestRecallCalibration final : public QObject
{
    Q_OBJECT

private slots:
    void fitsTheAnswers_data();
    void fitsTheAnswers();
    void fewAnswersMoveTheCurveLittle();
    void countsEachAnswerInItsHundredth();
    void theDefaultCurveChangesNothing();
};

void TestRecallCalibration::fitsTheAnswers_data()
{
    QTest::addColumn<AnswerList>("answers");
    QTest::addColumn<RecallCurve>("curve");
    QTest::addColumn<double>("tolerance");

    QTest::newRow("no answers: the model stands") << AnswerList() << RecallCurve() << 0.0;
    QTest::newRow("answers as predicted") << followingCurve(0, 1) << RecallCurve() << 1e-3;
    QTest::newRow("faster forgetting") << followingCurve(-1, 0.5) << RecallCurve {-1, 0.5} << 1e-3;
    QTest::newRow("slower forgetting") << followingCurve(0.8, 1.3) << RecallCurve {0.8, 1.3} << 1e-3;
    // Each answer right at 90% and at 60% predicted: the curve through logit 1 at both.
    QTest::newRow("always right at two predictions")
        << AnswerList {{0.905, 1'000'000, 731'059}, {0.605, 1'000'000, 731'059}} << RecallCurve {1, 0} << 1e-2;
    // Most answers at predictions near certainty, right 70% of the time at every prediction: far from
    // the identity the fit starts at, where a full step of Newton's method overshoots without end.
    QTest::newRow("right as often whatever the prediction") << AnswerList {{0.995, 10'000, 7'000}, {0.905, 1'000, 700},
        {0.605, 500, 350}} << RecallCurve {0.853, 0} << 1e-2;
}

void TestRecallCalibration::fitsTheAnswers()
{
    QFETCH(AnswerList, answers);
    QFETCH(RecallCurve, curve);
    QFETCH(double, tolerance);

    const RecallCurve fitted = calibrationOf(answers).fitted();
    // Written so that a curve of NaN fails too.
    if (!(std::fabs(fitted.shift - curve.shift) <= tolerance && std::fabs(fitted.slope - curve.slope) <= tolerance))
        QCOMPARE(fitted, curve);
}

// Three wrong answers at 90% predicted, against the prior's fifty answers as predicted: 90% becomes
// 81%, not the 0% of the three alone.
void TestRecallCalibration::fewAnswersMoveTheCurveLittle()
{
    const RecallCurve fitted = calibrationOf({{0.905, 3, 0}}).fitted();
    QCOMPARE(std::round(fitted(0.9) * 100), 81.0);
}

void TestRecallCalibration::countsEachAnswerInItsHundredth()
{
    RecallCalibration calibration;
    calibration.note(0.0, true);
    calibration.note(-0.5, false);
    calibration.note(0.905, true);
    calibration.note(0.905, false);
    calibration.note(1.0, true);
    RecallCalibration::Bins bins {};
    bins[0] = {2, 1};
    bins[90] = {2, 1};
    bins[99] = {1, 1};
    QCOMPARE(calibration.bins(), bins);
}

void TestRecallCalibration::theDefaultCurveChangesNothing()
{
    for (const double recall : {0.0, 0.3, 0.9, 1.0})
        QCOMPARE(RecallCurve()(recall), recall);
    QCOMPARE(std::round(RecallCurve {-1, 0.5}(0.9) * 1e6), std::round(sigmoid(-1 + 0.5 * logit(0.9)) * 1e6));
}

QTEST_GUILESS_MAIN(TestRecallCalibration)
#include "TestRecallCalibration.moc"
