#pragma once

#include "Category.h"

#include <QString>

namespace lunvexa {

struct AppState;
class QuestionTable;
class StatusReporter;

// Writes the bank list to the category's bank file, safely: a failed write leaves the old file
// and says so, also when the save cannot finish (an exception, such as running out of memory):
// it never leaves the routine. The wrong-answer category has no file and is refused after the
// text was built. A file the last import did not read whole (the state's bankIncomplete) is
// kept: that save is refused before anything is built.
void saveCategoryBank(const Category& category, const QString& programDir, AppState& state, const QuestionTable& bank,
    StatusReporter& status) noexcept;

} // namespace lunvexa
