#pragma once

#include "Category.h"

#include <QString>

namespace lunvexa {

struct AppState;
class ExamPage;
class QuestionTable;
class StatusReporter;

// Empties the bank list and fills it with the category's bank file or, for the wrong-answer
// category, with the wrong-answer list; then refills the draw pool, clears the answer area
// and starts the first draw. A file that is missing or cannot be opened ends the import with
// only the message, and so does an import that cannot finish (an exception, such as running
// out of memory): it never leaves the routine. A file whose text ends before the file does is
// imported up to there, and the message says so. Whether the list holds all of an existing file
// goes into the state's bankIncomplete. Runs on the bank worker; the tables, page and status
// may block on the window's thread, so the state's mutex is never held while they are called.
void importCategoryBank(const Category& category, const QString& programDir, AppState& state, QuestionTable& bank,
    const QuestionTable& wrongAnswers, ExamPage& page, StatusReporter& status) noexcept;

// Appends every wrong-answer row to the bank list, numbers unchanged, in one batch.
void copyWrongAnswersToBank(const QuestionTable& wrongAnswers, QuestionTable& bank);

// The draw pool becomes "1" to "N", N being the bank list's row count now.
void fillDrawPool(AppState& state, const QuestionTable& bank);

} // namespace lunvexa
