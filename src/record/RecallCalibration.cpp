#include "RecallCalibration.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lunvexa {

namespace {

// The prior: the model's predictions count as answers right exactly as often as predicted, ten at
// each of these recalls, so a few answers of the candidate's move the curve only a little.
constexpr double priorRecalls[] = {0.5, 0.7, 0.8, 0.9, 0.95};
constexpr double priorAnswers = 10;
constexpr int maxSteps = 50;

double logit(double p)
{
    const double bounded = std::clamp(p, 1e-6, 1 - 1e-6);
    return std::log(bounded / (1 - bounded));
}

double sigmoid(double x)
{
    return 1 / (1 + std::exp(-x));
}

// log(1 + e^x), without overflow.
double softplus(double x)
{
    return x > 0 ? x + std::log1p(std::exp(-x)) : std::log1p(std::exp(x));
}

using Answers = std::vector<std::array<double, 3>>; // logit of the prediction, answers, right

double logLikelihood(const RecallCurve& curve, const Answers& answers)
{
    double sum = 0;
    for (const auto& [x, count, right] : answers) {
        const double z = curve.shift + curve.slope * x;
        sum -= right * softplus(-z) + (count - right) * softplus(z);
    }
    return sum;
}

} // namespace

double RecallCurve::operator()(double recall) const
{
    if (*this == RecallCurve())
        return recall;
    return sigmoid(shift + slope * logit(recall));
}

RecallCalibration::RecallCalibration(const Bins& bins)
    : m_bins(bins)
{
}

void RecallCalibration::note(double predicted, bool right)
{
    const int index = std::clamp(static_cast<int>(predicted * binCount), 0, binCount - 1);
    Bin& bin = m_bins[static_cast<size_t>(index)];
    ++bin.answers;
    bin.right += right ? 1 : 0;
}

// Newton's method on the log likelihood of the answers and the prior's, which is concave: each step
// solves the 2 x 2 system of its second derivatives. A full step can overshoot far from the maximum
// (answers right as often whatever the prediction, say, whose curve is flat): it is halved until the
// likelihood does not fall.
RecallCurve RecallCalibration::fitted() const
{
    const bool noAnswers = std::all_of(m_bins.begin(), m_bins.end(), [](const Bin& bin) { return bin.answers == 0; });
    if (noAnswers)
        return {};
    Answers answers;
    for (const double recall : priorRecalls)
        answers.push_back({logit(recall), priorAnswers, priorAnswers * recall});
    for (int index = 0; index < binCount; ++index) {
        const Bin& bin = m_bins[static_cast<size_t>(index)];
        if (bin.answers > 0)
            answers.push_back(
                {logit((index + 0.5) / binCount), static_cast<double>(bin.answers), static_cast<double>(bin.right)});
    }
    RecallCurve curve;
    for (int step = 0; step < maxSteps; ++step) {
        double gradShift = 0;
        double gradSlope = 0;
        double hShiftShift = 0;
        double hShiftSlope = 0;
        double hSlopeSlope = 0;
        for (const auto& [x, count, right] : answers) {
            const double p = sigmoid(curve.shift + curve.slope * x);
            const double residual = right - count * p;
            const double weight = count * p * (1 - p);
            gradShift += residual;
            gradSlope += residual * x;
            hShiftShift += weight;
            hShiftSlope += weight * x;
            hSlopeSlope += weight * x * x;
        }
        const double determinant = hShiftShift * hSlopeSlope - hShiftSlope * hShiftSlope;
        double moveShift = (hSlopeSlope * gradShift - hShiftSlope * gradSlope) / determinant;
        double moveSlope = (hShiftShift * gradSlope - hShiftSlope * gradShift) / determinant;
        if (!std::isfinite(moveShift) || !std::isfinite(moveSlope))
            break;
        const double likelihood = logLikelihood(curve, answers);
        while (std::fabs(moveShift) + std::fabs(moveSlope) >= 1e-12
            && !(logLikelihood({curve.shift + moveShift, curve.slope + moveSlope}, answers) >= likelihood)) {
            moveShift /= 2;
            moveSlope /= 2;
        }
        curve.shift += moveShift;
        curve.slope += moveSlope;
        if (std::fabs(moveShift) + std::fabs(moveSlope) < 1e-12)
            break;
    }
    return curve;
}

} // namespace lunvexa
