#include "RunBudget.h"

namespace lunvexa {

namespace {

using std::chrono::nanoseconds;

constexpr nanoseconds baseBudget = std::chrono::seconds(1);
// The capture pattern reads plain blocks at about 20 ns a character (measured, decoding included):
// a wide margin.
constexpr nanoseconds perCharacter {100};
// A start position of the capture pattern takes about 3 ns times the square of its line's length
// (measured); this leaves room for a few of them on each line.
constexpr nanoseconds perSquaredLineLength {10};
constexpr nanoseconds::rep longLine = 20'000;
constexpr nanoseconds linesAllowanceCap = perSquaredLineLength * longLine * longLine;

// ECMAScript's line terminators: "." stops at each of them.
bool endsLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

} // namespace

nanoseconds runBudget(QStringView subject)
{
    nanoseconds::rep squares = 0;
    nanoseconds::rep lineLength = 0;
    for (const QChar c : subject) {
        if (endsLine(c)) {
            squares += lineLength * lineLength;
            lineLength = 0;
        } else {
            ++lineLength;
        }
    }
    squares += lineLength * lineLength;
    const nanoseconds lines
        = squares > linesAllowanceCap / perSquaredLineLength ? linesAllowanceCap : perSquaredLineLength * squares;
    return baseBudget + perCharacter * subject.size() + lines;
}

} // namespace lunvexa
