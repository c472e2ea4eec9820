#pragma once

#include <QStringView>

#include <chrono>

namespace lunvexa {

// The processor time that one run of a pattern over the subject may take before it is cut off:
// about a second for a page of usual size, more for a large page and for a page with long lines.
// A start position may try every split of its line between lazy groups, at a cost that grows
// with the square of the line's length, so each line adds to the budget by that square, up to
// what one line of 20,000 characters adds.
std::chrono::nanoseconds runBudget(QStringView subject);

} // namespace lunvexa
