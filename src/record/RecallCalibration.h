#pragma once

#include <array>

namespace lunvexa {

// A logistic curve through which a predicted recall passes: sigma(shift + slope logit(recall)).
// The default curve leaves every recall as it is.
struct RecallCurve
{
    double shift = 0;
    double slope = 1;

    double operator()(double recall) const;

    friend bool operator==(const RecallCurve&, const RecallCurve&) = default;
};

// How the candidate's answers bear out the memory model's predictions. The model's default
// parameters come from other people and other material; a candidate may forget faster or slower,
// and a multiple-choice question can be guessed. Each answer to a question answered before counts
// here by the recall predicted for it just before (in hundredths), right or wrong; the fitted curve
// (Platt scaling: a logistic regression of the answers on the logit of the predictions) maps the
// model's predictions to what this candidate's answers show. A prior of 50 answers as predicted
// holds the curve near the identity, so that with few answers the model's predictions stand.
class RecallCalibration final
{
public:
    static constexpr int binCount = 100;
    struct Bin
    {
        long long answers = 0;
        long long right = 0;

        friend bool operator==(const Bin&, const Bin&) = default;
    };
    using Bins = std::array<Bin, binCount>;

    RecallCalibration() = default;
    explicit RecallCalibration(const Bins& bins);

    void note(double predicted, bool right);
    const Bins& bins() const { return m_bins; }
    // The curve of the greatest likelihood, prior included.
    RecallCurve fitted() const;

private:
    Bins m_bins {};
};

} // namespace lunvexa
