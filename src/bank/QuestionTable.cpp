/*
 * Holds the question rows in a RowStore, shown as a four-column Qt table model. Every change runs
 * on the model's own thread and writes under m_lock, while readers on other threads take the read
 * lock. A row that shows an imported line at its own position is found through the bank's
 * QuestionIndex. Every other row goes into m_questionIndex, a multimap from question hash to row
 * that appendNewQuestions builds on first need and that a reset or removal drops again. m_changes
 * counts every change, so work done off the owner thread can tell whether the rows it read are
 * still current.
 */
#include "QuestionTable.h"

#include "QuestionIndex.h"

#include "common/GbkCodec.h"
#include "common/NumberText.h"
#include "common/ShownText.h"

#include <QThread>

#include <algorithm>
#include <array>
#include <span>

namespace lunvexa {

namespace {

// Whether the row shows the imported line of its own number, which the import's own index finds.
bool isLineInPlace(const RowStore& rows, size_t row)
{
    // The bounds test comes first, so a bank line past the table's end, as after a removal, counts
    // as not in place.
    return row < rows.size() && rows.lineAt(row) == row;
}

} // namespace

// Every row the bank's own index does not stand for, keyed by its question's hash; it reads only
// its argument, so it can run on a snapshot off the owner thread.
QuestionTable::QuestionsByHash QuestionTable::rowsNotInPlace(const RowStore& rows)
{
    QuestionsByHash index;
    for (size_t row = 0; row < rows.size(); ++row) {
        if (!isLineInPlace(rows, row))
            index.emplace(QuestionIndex::hashOf(rows.view(row).question), static_cast<int>(row));
    }
    return index;
}

QuestionTable::QuestionTable(Layout layout, QObject* parent)
    : QAbstractTableModel(parent)
    , m_layout(layout)
{
}

// The lambda captures by reference; that holds because runOnOwnerThread returns only after it ran,
// with the new row's index set.
int QuestionTable::appendRow()
{
    const QuestionRow empty;
    const RowStore added(std::span(&empty, 1));
    int index = 0;
    runOnOwnerThread([&] { index = insertRows(added); });
    return index;
}

void QuestionTable::appendRows(std::vector<QuestionRow> rows)
{
    if (rows.empty())
        return;
    appendStore(RowStore(rows));
}

void QuestionTable::appendStore(const RowStore& rows)
{
    // beginInsertRows needs at least one row, so an empty store stops here.
    if (rows.size() == 0)
        return;
    runOnOwnerThread([&] { insertRows(rows); });
}

// Appends only rows whose question no row holds yet and returns, for each input row, whether it
// went in; a question repeated within rows goes in once, since each added row is indexed before
// the next is tested.
std::vector<bool> QuestionTable::appendNewQuestions(std::vector<QuestionRow> rows)
{
    // Indexing a whole bank takes a while: here, not on the window's thread. The index of the
    // other rows is taken over unless the table changed meanwhile.
    RowStore rowsNow;
    std::uint64_t changes = 0;
    bool indexed = false;
    {
        QReadLocker locker(&m_lock);
        indexed = m_questionIndexBuilt;
        if (!indexed)
            rowsNow = m_rows;
        // Kept so the owner thread can see whether the table changed after this read.
        changes = m_changes;
    }
    QuestionsByHash otherRows;
    if (!indexed) {
        // Builds the bank's index here, on this thread, so the owner thread only looks things up
        // in it.
        if (rowsNow.bank())
            rowsNow.bank()->questionIndex();
        otherRows = rowsNotInPlace(rowsNow);
    }

    std::vector<bool> appended(rows.size(), false);
    runOnOwnerThread([&] {
        if (!m_questionIndexBuilt) {
            // The index built off-thread is taken only when it was built here and no change came
            // since; otherwise rows may have moved, and it is built from the current rows on the
            // owner thread.
            m_questionIndex = changes == m_changes && !indexed ? std::move(otherRows) : rowsNotInPlace(m_rows);
            QWriteLocker locker(&m_lock);
            m_questionIndexBuilt = true;
        }
        const size_t first = m_rows.size();
        std::vector<QuestionRow> added;
        // Row numbers at or past first belong to rows added in this call, not yet in m_rows, so
        // they are read from added.
        auto questionAt = [&](int index) -> std::string_view {
            const auto at = static_cast<size_t>(index);
            return at < first ? m_rows.view(at).question : std::string_view(added[at - first].question);
        };
        auto isHeld = [&](const std::string& question) {
            const size_t hash = QuestionIndex::hashOf(question);
            // A bank line counts only while isLineInPlace holds for it; all other rows are the
            // ones m_questionIndex covers.
            if (m_rows.bank() && m_rows.bank()->questionIndex().holds(question, hash, [this](size_t line) {
                    return isLineInPlace(m_rows, line);
                }))
                return true;
            const auto [begin, end] = m_questionIndex.equal_range(hash);
            // Equal hashes can come from different texts, so each candidate's question is
            // compared.
            return std::any_of(begin, end, [&](const auto& entry) { return questionAt(entry.second) == question; });
        };
        for (size_t i = 0; i < rows.size(); ++i) {
            if (isHeld(rows[i].question))
                continue;
            const auto index = static_cast<int>(first + added.size());
            // Numbered by its final position: with 10 rows and one new question already added,
            // index is 11 and the number "12".
            rows[i].number = integerText(index + 1);
            indexQuestion(rows[i].question, index);
            added.push_back(std::move(rows[i]));
            appended[i] = true;
        }
        // alreadyIndexed keeps insertRows from indexing these rows a second time.
        if (!added.empty())
            insertRows(RowStore(added), Indexing::alreadyIndexed);
    });
    return appended;
}

// A row or column out of range is ignored; the check runs on the owner thread, where the row count
// cannot change meanwhile.
void QuestionTable::setCell(int row, int column, std::string text)
{
    runOnOwnerThread([&] {
        const auto field = fieldOf(column);
        if (row < 0 || row >= static_cast<int>(m_rows.size()) || !field)
            return;
        const auto at = static_cast<size_t>(row);
        // Read before the change: a row in place had no entry in m_questionIndex, so nothing is
        // removed for it.
        const bool wasInPlace = isLineInPlace(m_rows, at);
        // Still valid after the change: the arena and the bank keep every byte.
        const std::string_view oldQuestion = m_rows.view(at).question;
        {
            QWriteLocker locker(&m_lock);
            m_rows.setCell(at, *field, std::move(text));
            // A running appendNewQuestions sees this count move and drops the index it built from
            // older rows.
            ++m_changes;
        }
        // The row has cells of its own now, so the other index finds it.
        if (!wasInPlace)
            unindexQuestion(oldQuestion, row);
        indexQuestion(m_rows.view(at).question, row);
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    });
}

// fieldOf reads only the fixed layout, so it runs outside the lock; a row or column out of range
// gives an empty string.
std::string QuestionTable::cellText(int row, int column) const
{
    const auto field = fieldOf(column);
    QReadLocker locker(&m_lock);
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !field)
        return {};
    return m_rows.view(static_cast<size_t>(row)).cellText(*field);
}

// The first row whose cell equals text exactly, or -1; the number column goes through number(),
// the others through text().
int QuestionTable::findRow(int column, std::string_view text) const
{
    const auto field = fieldOf(column);
    if (!field)
        return -1;
    QReadLocker locker(&m_lock);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const RowView view = m_rows.view(i);
        if (*field == RowField::number ? view.number() == text : view.text(*field) == text)
            return static_cast<int>(i);
    }
    return -1;
}

// An empty store through showRows: one model reset, and the question index dropped.
void QuestionTable::deleteAllRows()
{
    showRows({});
}

int QuestionTable::deleteQuestionRows(std::string_view question)
{
    int deleted = 0;
    runOnOwnerThread([&] {
        // Run by run from the last, so that the rows before a run keep their indexes.
        for (size_t end = m_rows.size(); end > 0;) {
            if (m_rows.view(end - 1).question != question) {
                --end;
                continue;
            }
            size_t first = end - 1;
            // Extends the run back over adjacent matching rows, so one removeRun handles them:
            // with rows 3 to 5 matching and end 6, first becomes 3 and three rows go.
            while (first > 0 && m_rows.view(first - 1).question == question)
                --first;
            removeRun(first, end);
            deleted += static_cast<int>(end - first);
            end = first;
        }
    });
    return deleted;
}

// Replaces all rows in one model reset; the question index is cleared and marked unbuilt, so the
// next appendNewQuestions builds it again.
void QuestionTable::showRows(RowStore rows)
{
    QuestionsByHash oldIndex;
    runOnOwnerThread([&] {
        beginResetModel();
        {
            QWriteLocker locker(&m_lock);
            std::swap(m_rows, rows);
            ++m_changes;
            m_questionIndexBuilt = false;
        }
        oldIndex.swap(m_questionIndex);
        endResetModel();
    });
    // The rows replaced, now in `rows`, and their index are freed here, on the calling thread.
}

// Taken by value under the read lock; changes made to the table afterwards are not in it.
RowStore QuestionTable::snapshot() const
{
    QReadLocker locker(&m_lock);
    return m_rows;
}

QuestionRow QuestionTable::row(int index) const
{
    QReadLocker locker(&m_lock);
    // An index out of range gives a row of four empty texts.
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return {};
    return m_rows.view(static_cast<size_t>(index)).toRow();
}

std::vector<QuestionRow> QuestionTable::rows() const
{
    QReadLocker locker(&m_lock);
    std::vector<QuestionRow> copy;
    copy.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        copy.push_back(m_rows.view(i).toRow());
    return copy;
}

int QuestionTable::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no rows.
    if (parent.isValid())
        return 0;
    QReadLocker locker(&m_lock);
    return static_cast<int>(m_rows.size());
}

int QuestionTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant QuestionTable::data(const QModelIndex& index, int role) const
{
    // Display and tooltip roles get the same text; every other role gets an empty QVariant.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const auto field = fieldOf(index.column());
    QReadLocker locker(&m_lock);
    if (index.row() >= static_cast<int>(m_rows.size()) || !field)
        return {};
    const RowView view = m_rows.view(static_cast<size_t>(index.row()));
    if (*field == RowField::number)
        return fromGbk(view.number());
    // Cut before it is converted: a view asks again at every repaint.
    return fromGbk(shownText(view.text(*field)));
}

QVariant QuestionTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other orientations, roles and sections fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const std::array<QString, columns> standard
        = {QStringLiteral("编号"), QStringLiteral("题目"), QStringLiteral("答案"), QStringLiteral("答案正确")};
    static const std::array<QString, columns> search
        = {QStringLiteral("编号"), QStringLiteral("题目"), QStringLiteral("答案正确"), QStringLiteral("答案")};
    return (m_layout == Layout::Standard ? standard : search)[static_cast<size_t>(section)];
}

std::optional<RowField> QuestionTable::fieldOf(int column) const
{
    // The search list shows the answer before the options.
    static constexpr std::array<RowField, columns> standard
        = {RowField::number, RowField::question, RowField::options, RowField::answer};
    static constexpr std::array<RowField, columns> search
        = {RowField::number, RowField::question, RowField::answer, RowField::options};
    // nullopt for a column outside 0 to columns - 1, which every caller treats as no cell.
    if (column < 0 || column >= columns)
        return std::nullopt;
    return (m_layout == Layout::Standard ? standard : search)[static_cast<size_t>(column)];
}

// Appends at the end and returns the first new row's index; when the index is built, each new row
// not in place goes into it unless the caller indexed them.
int QuestionTable::insertRows(const RowStore& rows, Indexing indexing)
{
    const auto first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    {
        QWriteLocker locker(&m_lock);
        m_rows.append(rows);
        ++m_changes;
    }
    const bool toIndex = indexing == Indexing::indexQuestions && m_questionIndexBuilt;
    for (size_t row = static_cast<size_t>(first); toIndex && row < m_rows.size(); ++row) {
        if (!isLineInPlace(m_rows, row))
            indexQuestion(m_rows.view(row).question, static_cast<int>(row));
    }
    endInsertRows();
    return first;
}

void QuestionTable::removeRun(size_t first, size_t end)
{
    // The rows outside first to end - 1: with 8 rows, removeRun(3, 6) keeps 0, 1, 2, 6 and 7.
    std::vector<size_t> kept;
    kept.reserve(m_rows.size() - (end - first));
    for (size_t row = 0; row < m_rows.size(); ++row) {
        if (row < first || row >= end)
            kept.push_back(row);
    }
    RowStore rows = m_rows.select(kept);
    beginRemoveRows({}, static_cast<int>(first), static_cast<int>(end) - 1);
    {
        QWriteLocker locker(&m_lock);
        std::swap(m_rows, rows);
        ++m_changes;
        // The rows after the run moved: the index is built again when next needed.
        m_questionIndexBuilt = false;
    }
    m_questionIndex.clear();
    endRemoveRows();
}

// Until the index is built nothing is recorded: rowsNotInPlace takes the row in when it is built.
void QuestionTable::indexQuestion(std::string_view question, int row)
{
    if (m_questionIndexBuilt)
        m_questionIndex.emplace(QuestionIndex::hashOf(question), row);
}

// Removes only this row's entry under the question's hash; other rows with the same question keep
// theirs.
void QuestionTable::unindexQuestion(std::string_view question, int row)
{
    if (!m_questionIndexBuilt)
        return;
    const auto [begin, end] = m_questionIndex.equal_range(QuestionIndex::hashOf(question));
    for (auto entry = begin; entry != end; ++entry) {
        if (entry->second == row) {
            m_questionIndex.erase(entry);
            return;
        }
    }
}

// On the table's thread change runs at once; from another thread it is queued there and this call
// blocks until it ran, so captures by reference stay valid.
void QuestionTable::runOnOwnerThread(const std::function<void()>& change)
{
    if (QThread::currentThread() == thread())
        change();
    else
        QMetaObject::invokeMethod(this, change, Qt::BlockingQueuedConnection);
}

} // namespace lunvexa
