#include "RecordStore.h"

#include "DayWindow.h"
#include "RecordMessages.h"
#include "RecordSchema.h"
#include "SqliteStatement.h"
#include "StatisticsSummary.h"

#include "common/GbkCodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <string_view>
#include <thread>

namespace lunvexa {

namespace {

const QString databaseName = QStringLiteral("学习记录.db");
const QString asideHead = QStringLiteral("学习记录-损坏-");
// SQLite's companions of a database file in WAL mode.
const std::array<QString, 2> companionSuffixes = {QStringLiteral("-wal"), QStringLiteral("-shm")};

constexpr int walRetryMs = 10;

bool isCorruption(const SqliteError& error)
{
    const int primary = error.code() & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string_view failureMessage(const SqliteError& error)
{
    switch (error.code() & 0xFF) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return RecordMessage::readOnly;
    // A full disk is SQLITE_FULL; a write refused for another reason (a quota, a file size
    // limit, a failing disk) is an I/O error.
    case SQLITE_FULL:
    case SQLITE_IOERR:
        return RecordMessage::writeFailed;
    default:
        return RecordMessage::failed;
    }
}

QuestionRow rowAt(const SqliteStatement& statement, int firstColumn)
{
    return {statement.bytes(firstColumn), statement.bytes(firstColumn + 1), statement.bytes(firstColumn + 2),
        statement.bytes(firstColumn + 3)};
}

} // namespace

QString RecordStore::databasePath(const QString& folder)
{
    return QDir(folder).filePath(databaseName);
}

RecordStore::RecordStore(QString folder, FaultReporter reportFault, Clock clock)
    : m_folder(std::move(folder))
    , m_reportFault(std::move(reportFault))
    , m_clock(std::move(clock))
{
}

RecordStore::~RecordStore()
{
    close();
}

void RecordStore::open()
{
    try {
        connect();
    } catch (const SqliteError& error) {
        if (isCorruption(error))
            startOver();
        else
            becomeUnavailable(error);
    }
}

bool RecordStore::connect()
{
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(QFile::encodeName(databasePath(m_folder)).constData(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_db = db; // a failed open leaves a handle to close as well
    if (code != SQLITE_OK)
        throw SqliteError(m_db, code);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    // A file this user may not write is opened read-only instead.
    if (sqlite3_db_readonly(m_db, "main") == 1)
        throw SqliteError(m_db, SQLITE_READONLY);

    // Nothing is written before the version is known: a newer program's file stays as it is.
    if (queryInteger("PRAGMA user_version") > recordSchemaVersion()) {
        closeUntouched();
        reportOnce(m_unavailableReported, std::string(RecordMessage::newerVersion));
        return false;
    }
    if (switchToWal() != "wal")
        throw SqliteError(m_db, SQLITE_ERROR);
    executeSql(m_db, "PRAGMA synchronous=FULL");
    if (queryText("PRAGMA quick_check") != "ok")
        throw SqliteError(m_db, SQLITE_CORRUPT);
    if (!migrate())
        return false;

    m_insertQuestion = std::make_unique<SqliteStatement>(
        m_db, "INSERT INTO questions(question) VALUES(?1) ON CONFLICT(question) DO NOTHING");
    m_insertAnswer = std::make_unique<SqliteStatement>(m_db,
        "INSERT INTO answers(answered_at, question_id, correct, place, category, number, options, answer, ticked) "
        "SELECT ?1, id, ?3, ?4, ?5, ?6, ?7, ?8, ?9 FROM questions WHERE question = ?2");
    return true;
}

bool RecordStore::migrate()
{
    const int known = recordSchemaVersion();
    if (queryInteger("PRAGMA user_version") == known)
        return true;
    executeSql(m_db, "BEGIN IMMEDIATE");
    try {
        // Read again under the write lock: a second copy may have migrated in the meantime.
        int version = static_cast<int>(queryInteger("PRAGMA user_version"));
        if (version > known) {
            executeSql(m_db, "ROLLBACK");
            closeUntouched();
            reportOnce(m_unavailableReported, std::string(RecordMessage::newerVersion));
            return false;
        }
        for (; version < known; ++version)
            executeSql(m_db, recordMigrationSteps()[static_cast<size_t>(version)]);
        executeSql(m_db, ("PRAGMA user_version=" + std::to_string(known)).c_str());
        executeSql(m_db, "COMMIT");
    } catch (const SqliteError&) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return true;
}

void RecordStore::close()
{
    m_insertQuestion.reset();
    m_insertAnswer.reset();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void RecordStore::closeUntouched()
{
    if (m_db)
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    close();
}

void RecordStore::startOver()
{
    closeUntouched();
    const std::optional<QString> aside = setAside();
    if (!aside) {
        reportOnce(m_unavailableReported, std::string(RecordMessage::readOnly));
        return;
    }
    try {
        if (connect())
            reportOnce(m_damageReported, RecordMessage::damaged(toGbk(*aside)));
    } catch (const SqliteError& error) {
        becomeUnavailable(error);
    }
}

std::optional<QString> RecordStore::setAside()
{
    const QDir folder(m_folder);
    const QString head = asideHead + QDateTime::fromMSecsSinceEpoch(m_clock()).toString(u"yyyyMMdd-HHmmss");
    const auto taken = [&folder](const QString& name) {
        if (folder.exists(name))
            return true;
        for (const QString& suffix : companionSuffixes) {
            if (folder.exists(name + suffix))
                return true;
        }
        return false;
    };
    // An earlier file set aside in the same second keeps its name: this one gets a number.
    for (int copy = 1; copy < 1000; ++copy) {
        const QString name = head + (copy == 1 ? QString() : QStringLiteral("-%1").arg(copy)) + QStringLiteral(".db");
        if (taken(name))
            continue;
        // QFile::rename never replaces a file that is there.
        if (!QFile::rename(folder.filePath(databaseName), folder.filePath(name))) {
            if (folder.exists(name))
                continue; // taken in the meantime
            return std::nullopt;
        }
        // A journal left beside a new database would be taken for its own.
        for (const QString& suffix : companionSuffixes) {
            const QString from = folder.filePath(databaseName + suffix);
            if (QFile::exists(from) && !QFile::rename(from, folder.filePath(name + suffix)))
                return std::nullopt;
        }
        return name;
    }
    return std::nullopt;
}

void RecordStore::becomeUnavailable(const SqliteError& error)
{
    close();
    reportOnce(m_unavailableReported, std::string(failureMessage(error)));
}

void RecordStore::reportOnce(bool& reported, const std::string& message)
{
    if (reported)
        return;
    reported = true;
    if (m_reportFault)
        m_reportFault(message);
}

bool RecordStore::inTransaction(Access access, const std::function<void()>& work)
{
    for (int attempt = 0; attempt < 2 && m_db; ++attempt) {
        try {
            // A writer takes the write lock at the start, so it waits for another writer
            // through the busy timeout instead of failing when it upgrades.
            executeSql(m_db, access == Access::write ? "BEGIN IMMEDIATE" : "BEGIN");
            work();
            executeSql(m_db, "COMMIT");
            return true;
        } catch (const SqliteError& error) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            if (attempt == 0 && isCorruption(error))
                startOver();
            else
                becomeUnavailable(error);
        } catch (...) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    return false;
}

std::string RecordStore::switchToWal()
{
    for (int waitedMs = 0;; waitedMs += walRetryMs) {
        try {
            return queryText("PRAGMA journal_mode=WAL");
        } catch (const SqliteError& error) {
            if ((error.code() & 0xFF) != SQLITE_BUSY || waitedMs >= busyTimeoutMs)
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(walRetryMs));
    }
}

std::int64_t RecordStore::queryInteger(const char* sql)
{
    SqliteStatement statement(m_db, sql);
    return statement.step() ? statement.integer(0) : 0;
}

std::string RecordStore::queryText(const char* sql)
{
    SqliteStatement statement(m_db, sql);
    return statement.step() ? statement.bytes(0) : std::string();
}

void RecordStore::runWrites(std::span<const RecordWrite> writes)
{
    inTransaction(Access::write, [&] {
        for (const RecordWrite& write : writes)
            write(*this);
    });
}

void RecordStore::insertAnswer(std::int64_t answeredAtMs, const AnswerEntry& answer)
{
    const QuestionRow& row = answer.question;
    m_insertQuestion->bind(1, row.question).step();
    m_insertAnswer->bind(1, answeredAtMs)
        .bind(2, row.question)
        .bind(3, answer.correct ? 1 : 0)
        .bind(4, static_cast<std::int64_t>(answer.place))
        .bind(5, answer.category)
        .bind(6, row.number)
        .bind(7, row.options)
        .bind(8, row.answer)
        .bind(9, answer.ticked)
        .step();
}

void RecordStore::appendWrongAnswers(const std::vector<QuestionRow>& rows)
{
    SqliteStatement insert(m_db, "INSERT INTO wrong_answers(number, question, options, answer) VALUES(?1, ?2, ?3, ?4)");
    for (const QuestionRow& row : rows)
        insert.bind(1, row.number).bind(2, row.question).bind(3, row.options).bind(4, row.answer).step();
}

void RecordStore::clearWrongAnswers()
{
    executeSql(m_db, "DELETE FROM wrong_answers");
}

void RecordStore::saveExamInProgress(const std::string& snapshot)
{
    SqliteStatement(m_db, "INSERT OR REPLACE INTO exam_in_progress(id, snapshot) VALUES(1, ?1)")
        .bind(1, snapshot)
        .step();
}

void RecordStore::discardExamInProgress()
{
    executeSql(m_db, "DELETE FROM exam_in_progress");
}

void RecordStore::insertExamResult(std::int64_t finishedAtMs, const ExamResult& result)
{
    SqliteStatement(m_db,
        "INSERT INTO exam_results(finished_at, category, question_count, right_count, score_text, passed, "
        "pass_mark, seconds_used) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .bind(1, finishedAtMs)
        .bind(2, result.category)
        .bind(3, result.questionCount)
        .bind(4, result.rightCount)
        .bind(5, result.scoreText)
        .bind(6, result.passed ? 1 : 0)
        .bind(7, result.passMark)
        .bind(8, result.secondsUsed)
        .step();
}

void RecordStore::putSetting(const std::string& key, const std::string& value)
{
    SqliteStatement(m_db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)")
        .bind(1, key)
        .bind(2, value)
        .step();
}

std::vector<QuestionRow> RecordStore::wrongAnswers()
{
    std::vector<QuestionRow> rows;
    inTransaction(Access::read, [&] {
        rows.clear();
        SqliteStatement select(m_db, "SELECT number, question, options, answer FROM wrong_answers ORDER BY position");
        while (select.step())
            rows.push_back(rowAt(select, 0));
    });
    return rows;
}

std::optional<std::string> RecordStore::examInProgress()
{
    std::optional<std::string> snapshot;
    inTransaction(Access::read, [&] {
        SqliteStatement select(m_db, "SELECT snapshot FROM exam_in_progress");
        snapshot = select.step() ? std::optional(select.bytes(0)) : std::nullopt;
    });
    return snapshot;
}

std::vector<RecordedExamResult> RecordStore::examResults()
{
    std::vector<RecordedExamResult> results;
    inTransaction(Access::read, [&] { results = readExamResults(); });
    return results;
}

std::vector<RecordedExamResult> RecordStore::readExamResults()
{
    std::vector<RecordedExamResult> results;
    SqliteStatement select(m_db,
        "SELECT finished_at, category, question_count, right_count, score_text, passed, pass_mark, seconds_used "
        "FROM exam_results ORDER BY finished_at DESC, id DESC");
    while (select.step()) {
        const auto number = [&select](int column) { return static_cast<int>(select.integer(column)); };
        results.push_back({select.integer(0),
            {select.bytes(1), number(2), number(3), select.bytes(4), select.integer(5) != 0, number(6), number(7)}});
    }
    return results;
}

std::optional<std::string> RecordStore::setting(const std::string& key)
{
    std::optional<std::string> value;
    inTransaction(Access::read, [&] {
        SqliteStatement select(m_db, "SELECT value FROM settings WHERE key = ?1");
        select.bind(1, key);
        value = select.step() ? std::optional(select.bytes(0)) : std::nullopt;
    });
    return value;
}

std::vector<QuestionStanding> RecordStore::questionStandings()
{
    std::vector<QuestionStanding> standings;
    inTransaction(Access::read, [&] {
        standings.clear();
        // Each question's answers in the order given, from the index alone.
        SqliteStatement answers(m_db, "SELECT question_id, correct FROM answers ORDER BY question_id, id");
        SqliteStatement question(m_db, "SELECT question FROM questions WHERE id = ?1");
        std::int64_t current = -1;
        while (answers.step()) {
            const std::int64_t id = answers.integer(0);
            if (id != current) {
                current = id;
                question.bind(1, id);
                standings.push_back({question.step() ? question.bytes(0) : std::string(), 0});
                question.reset();
            }
            int& streak = standings.back().rightStreak;
            streak = answers.integer(1) != 0 ? streak + 1 : 0;
        }
    });
    return standings;
}

RecordStatistics RecordStore::statistics(std::span<const BankQuestions> banks, std::int64_t nowMs)
{
    const DayWindow chart(nowMs, statisticsDayCount);
    const DayWindow recent(nowMs, recentDayCount);
    const auto emptyDays = [&chart] {
        std::vector<DayStatistics> days;
        for (int index = 0; index < chart.dayCount(); ++index)
            days.push_back({chart.day(index)});
        return days;
    };
    RecordStatistics statistics;
    std::vector<QuestionTally> tallies;
    const bool read = inTransaction(Access::read, [&] {
        tallies.clear();
        // One row per question from the index alone; the latest answer's id and whether it was
        // right come together as id * 2 + correct.
        SqliteStatement perQuestion(m_db,
            "SELECT q.question, t.latest, t.answers, t.rights, t.recent, t.recent_rights "
            "FROM (SELECT question_id, MAX(id * 2 + correct) AS latest, COUNT(*) AS answers, SUM(correct) AS rights, "
            "SUM(answered_at >= ?1 AND answered_at < ?2) AS recent, "
            "SUM(correct AND answered_at >= ?1 AND answered_at < ?2) AS recent_rights "
            "FROM answers GROUP BY question_id) AS t JOIN questions AS q ON q.id = t.question_id");
        perQuestion.bind(1, recent.startMs()).bind(2, recent.endMs());
        while (perQuestion.step()) {
            const std::int64_t latest = perQuestion.integer(1);
            tallies.push_back({perQuestion.bytes(0), latest / 2, perQuestion.integer(2), perQuestion.integer(3),
                perQuestion.integer(4), perQuestion.integer(5), latest % 2 == 1});
        }

        statistics.days = emptyDays();
        SqliteStatement perAnswer(
            m_db, "SELECT answered_at, correct FROM answers WHERE answered_at >= ?1 AND answered_at < ?2");
        perAnswer.bind(1, chart.startMs()).bind(2, chart.endMs());
        while (perAnswer.step()) {
            DayStatistics& day = statistics.days.at(static_cast<size_t>(chart.indexOf(perAnswer.integer(0))));
            ++day.answers;
            day.rightAnswers += perAnswer.integer(1);
        }

        statistics.mostWrong.clear();
        SqliteStatement latestAnswer(m_db, "SELECT number, options, answer FROM answers WHERE id = ?1");
        for (const QuestionTally* tally : mostWrongTallies(tallies, mostWrongCount)) {
            latestAnswer.bind(1, tally->latestAnswerId);
            QuestionRow row;
            if (latestAnswer.step())
                row = {latestAnswer.bytes(0), tally->question, latestAnswer.bytes(1), latestAnswer.bytes(2)};
            latestAnswer.reset();
            statistics.mostWrong.push_back({std::move(row), tally->answers - tally->rightAnswers, tally->answers});
        }

        statistics.examResults = readExamResults();
    });
    if (!read) {
        // Without the record every bank reads as never answered.
        statistics = {{}, emptyDays(), {}, {}};
        tallies.clear();
    }
    statistics.categories = summariseCategories(banks, tallies);
    return statistics;
}

} // namespace lunvexa
