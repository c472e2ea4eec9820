#include "RecordSchema.h"

#include "RecordMemory.h"

#include <array>

namespace lunvexa {

namespace {

// Texts are GBK bytes kept as BLOBs, byte for byte. A question is known by its question text;
// the answers refer to it by number, which keeps their indexes narrow: the statistics and the
// standings read only the indexes, never the answers' texts.
constexpr const char* version1 = R"sql(
CREATE TABLE questions(
    id INTEGER PRIMARY KEY,
    question BLOB NOT NULL UNIQUE
);
CREATE TABLE answers(
    id INTEGER PRIMARY KEY,
    answered_at INTEGER NOT NULL, -- milliseconds since the epoch, UTC
    question_id INTEGER NOT NULL REFERENCES questions(id),
    correct INTEGER NOT NULL,
    place INTEGER NOT NULL, -- 0 practice, 1 mock exam
    category BLOB NOT NULL, -- the category loaded
    number BLOB NOT NULL,
    options BLOB NOT NULL,
    answer BLOB NOT NULL,
    ticked BLOB NOT NULL -- the ticked option texts joined by "|"
);
CREATE INDEX answers_by_question ON answers(question_id, id, correct, answered_at);
CREATE INDEX answers_by_time ON answers(answered_at, correct);
CREATE TABLE wrong_answers(
    position INTEGER PRIMARY KEY,
    number BLOB NOT NULL,
    question BLOB NOT NULL,
    options BLOB NOT NULL,
    answer BLOB NOT NULL
);
CREATE TABLE exam_results(
    id INTEGER PRIMARY KEY,
    finished_at INTEGER NOT NULL,
    category BLOB NOT NULL,
    question_count INTEGER NOT NULL,
    right_count INTEGER NOT NULL,
    score_text BLOB NOT NULL,
    passed INTEGER NOT NULL,
    pass_mark INTEGER NOT NULL,
    seconds_used INTEGER NOT NULL
);
CREATE TABLE exam_in_progress(
    id INTEGER PRIMARY KEY CHECK (id = 1),
    snapshot BLOB NOT NULL
);
CREATE TABLE settings(
    key BLOB PRIMARY KEY,
    value BLOB NOT NULL
) WITHOUT ROWID;
)sql";

// Each copy of the program in the folder keeps its exam in progress under an id of its own, so
// one copy's hand-in leaves another's exam where it is. An exam of version 1 keeps the id 1;
// new exams take ids at random (ExamInProgress), which keeps two copies from choosing the same.
constexpr const char* version2 = R"sql(
CREATE TABLE exams_in_progress(
    id INTEGER PRIMARY KEY,
    saved_at INTEGER NOT NULL, -- milliseconds since the epoch, UTC
    snapshot BLOB NOT NULL
);
INSERT INTO exams_in_progress(id, saved_at, snapshot) SELECT id, 0, snapshot FROM exam_in_progress;
DROP TABLE exam_in_progress;
)sql";

// What the candidate remembers of each question (MemoryModel), the calibration's counts of the
// predicted recalls that answers bore out or not (RecallCalibration), and the score forecast made as
// each exam started; results of earlier versions have none. The states and counts are filled from
// the answers kept so far (RecordMemory::rebuild).
constexpr const char* version3 = R"sql(
CREATE TABLE memory_states(
    question_id INTEGER PRIMARY KEY REFERENCES questions(id),
    stability REAL NOT NULL, -- days
    difficulty REAL NOT NULL,
    last_review INTEGER NOT NULL, -- milliseconds since the epoch, UTC
    first_review INTEGER NOT NULL,
    reviews INTEGER NOT NULL,
    first_right INTEGER NOT NULL
);
CREATE TABLE recall_bins(
    bin INTEGER PRIMARY KEY, -- the recall predicted before the answer, in hundredths: 0 to 99
    answers INTEGER NOT NULL,
    right_answers INTEGER NOT NULL
);
ALTER TABLE exam_results ADD COLUMN forecast_expected INTEGER; -- tenths of a point
ALTER TABLE exam_results ADD COLUMN forecast_low INTEGER;
ALTER TABLE exam_results ADD COLUMN forecast_high INTEGER;
ALTER TABLE exam_results ADD COLUMN forecast_pass INTEGER; -- tenths of a percent
)sql";

// An exam in progress keeps its paper (the column snapshot) once, as it stood when it began, and
// each change since as a small record of its own, replayed over the paper in the order made; an
// exam kept before holds its whole state in the snapshot and has no changes. A change carries its
// own stamp: an update of the paper's row would rewrite the whole paper. A result keeps what its
// paper was made of and the points, in half points; a result kept before counted each question
// one point, and its counts by type are not known (0).
constexpr const char* version4 = R"sql(
CREATE TABLE exam_changes(
    id INTEGER PRIMARY KEY, -- the order the changes were made in
    exam_id INTEGER NOT NULL,
    saved_at INTEGER NOT NULL, -- milliseconds since the epoch, UTC
    change BLOB NOT NULL
);
CREATE INDEX exam_changes_by_exam ON exam_changes(exam_id, id);
ALTER TABLE exam_results ADD COLUMN by_type INTEGER NOT NULL DEFAULT 0;
ALTER TABLE exam_results ADD COLUMN true_false_count INTEGER NOT NULL DEFAULT 0;
ALTER TABLE exam_results ADD COLUMN single_count INTEGER NOT NULL DEFAULT 0;
ALTER TABLE exam_results ADD COLUMN multiple_count INTEGER NOT NULL DEFAULT 0;
ALTER TABLE exam_results ADD COLUMN true_false_halves INTEGER NOT NULL DEFAULT 2;
ALTER TABLE exam_results ADD COLUMN single_halves INTEGER NOT NULL DEFAULT 2;
ALTER TABLE exam_results ADD COLUMN multiple_halves INTEGER NOT NULL DEFAULT 2;
ALTER TABLE exam_results ADD COLUMN earned_halves INTEGER NOT NULL DEFAULT 0;
ALTER TABLE exam_results ADD COLUMN full_mark_halves INTEGER NOT NULL DEFAULT 0;
UPDATE exam_results SET earned_halves = 2 * right_count, full_mark_halves = 2 * question_count;
)sql";

constexpr std::array steps = {version1, version2, version3, version4};
constexpr std::array<RecordMigrationWork, steps.size()> works = {nullptr, nullptr, RecordMemory::rebuild, nullptr};

} // namespace

std::span<const char* const> recordMigrationSteps()
{
    return steps;
}

RecordMigrationWork recordMigrationWork(int step)
{
    return works.at(static_cast<size_t>(step));
}

int recordSchemaVersion()
{
    return static_cast<int>(steps.size());
}

} // namespace lunvexa
