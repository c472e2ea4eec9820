#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>

#include <algorithm>
#include <optional>
#include <type_traits>

namespace lunvexa {

// A spin box that takes a number typed past its bounds rather than dropping the keystroke: "100"
// typed into a box of at most 29 becomes 29 when the typing ends (Enter, or the focus leaves),
// and a number below the minimum becomes the minimum.
template <typename SpinBox> class Bounded final : public SpinBox
{
public:
    using Value = decltype(SpinBox().value());

    using SpinBox::SpinBox;

    QValidator::State validate(QString& input, int& position) const override
    {
        const QValidator::State state = SpinBox::validate(input, position);
        return state == QValidator::Invalid && typedNumber(input) ? QValidator::Intermediate : state;
    }

    void fixup(QString& input) const override
    {
        if (const std::optional<Value> number = typedNumber(input)) {
            input = this->prefix() + this->textFromValue(std::clamp(*number, this->minimum(), this->maximum()))
                + this->suffix();
            return;
        }
        SpinBox::fixup(input);
    }

private:
    // The number in the box's text, without its prefix and suffix; none for anything else.
    std::optional<Value> typedNumber(QString text) const
    {
        if (!this->prefix().isEmpty() && text.startsWith(this->prefix()))
            text.remove(0, this->prefix().size());
        if (!this->suffix().isEmpty() && text.endsWith(this->suffix()))
            text.chop(this->suffix().size());
        text = text.trimmed();
        // A whole number's box takes digits only, with a sign in front.
        if constexpr (std::is_integral_v<Value>) {
            const auto digit = [](QChar c) { return c.isDigit(); };
            const qsizetype signs = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
            if (text.size() == signs || !std::all_of(text.cbegin() + signs, text.cend(), digit))
                return std::nullopt;
        }
        bool isNumber = false;
        const double number = this->locale().toDouble(text, &isNumber);
        if (!isNumber)
            return std::nullopt;
        // Clamped before the conversion, so a run of digits too long for an int still reads.
        return static_cast<Value>(
            std::clamp(number, static_cast<double>(this->minimum()) - 1.0, static_cast<double>(this->maximum()) + 1.0));
    }
};

using BoundedSpinBox = Bounded<QSpinBox>;
using BoundedPointsBox = Bounded<QDoubleSpinBox>;

} // namespace lunvexa
