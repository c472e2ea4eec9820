#pragma once

#include "QuestionRow.h"
#include "RowStore.h"

#include <QAbstractTableModel>
#include <QReadWriteLock>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace lunvexa {

// A question table of the window: four text columns over a store of rows (RowStore.h), shown
// through a table view. Cells hold GBK bytes; the view sees them through the codec, a huge cell cut
// (ShownText.h) in its text and its tool tip.
//
// Every operation may be called from any thread. Changes are carried out on the thread the
// model lives on (the window's thread) and are complete when the call returns; reads from
// other threads take a shared lock. Work that grows with the rows (building them, freeing the
// rows a reset replaced, indexing an import) stays on the calling thread, so a worker that
// imports, searches or captures never holds up the window for long.
class QuestionTable final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuestionTable)

public:
    // The bank and wrong-answer lists hold number, question, options, answer; the search
    // list shows the answer before the options.
    enum class Layout { Standard, Search };
    static constexpr int columns = 4;

    explicit QuestionTable(Layout layout, QObject* parent = nullptr);

    Layout layout() const { return m_layout; }

    // Appends a row of empty cells; returns its index.
    int appendRow();
    // Appends all rows in one insert; their texts are copied on the calling thread.
    void appendRows(std::vector<QuestionRow> rows);
    // Appends all rows in one insert, sharing their storage.
    void appendStore(const RowStore& rows);
    // Appends, as one step, each row whose question (column 1) no row holds yet, with the exact
    // bytes compared, numbered by its 1-based position; a row of the same call counts as held
    // once it was appended. Returns for each row whether it was appended. The questions are
    // looked up through indexes, not by a scan per row: an imported bank's lines through the
    // bank's own, the other rows through the table's; both are built on the calling thread the
    // first time.
    std::vector<bool> appendNewQuestions(std::vector<QuestionRow> rows);
    // A row or column that does not exist is ignored.
    void setCell(int row, int column, std::string text);
    // The empty text for a row or column that does not exist.
    std::string cellText(int row, int column) const;
    // The index of the first row whose cell in the column equals the text exactly, or -1.
    int findRow(int column, std::string_view text) const;
    void deleteAllRows();
    // Deletes every row whose question (column 1) equals the text exactly; returns how many.
    int deleteQuestionRows(std::string_view question);
    // Replaces every row in one reset.
    void showRows(RowStore rows);

    // The rows as they are now, one consistent state taken under the shared lock: it shares their
    // storage, so it costs four bytes a row, and stays valid whatever the table does next.
    RowStore snapshot() const;
    QuestionRow row(int index) const;
    std::vector<QuestionRow> rows() const;

    // QAbstractTableModel; rowCount() with no argument is the table's row count.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The row field shown in a column, or nothing for a column that does not exist.
    std::optional<RowField> fieldOf(int column) const;
    void runOnOwnerThread(const std::function<void()>& change);
    // Whether the questions of rows being inserted still need their place in the index.
    enum class Indexing { indexQuestions, alreadyIndexed };
    // On the owner thread: the rows appended in one insert; returns the first one's index.
    int insertRows(const RowStore& rows, Indexing indexing = Indexing::indexQuestions);
    // On the owner thread: the rows from first to before end leave the table.
    void removeRun(size_t first, size_t end);
    using QuestionsByHash = std::unordered_multimap<size_t, int>;
    // The rows that are not imported lines in their own place, by the hash of their question.
    static QuestionsByHash rowsNotInPlace(const RowStore& rows);
    // Keep the index of the other rows in step; no-ops while it is not built.
    void indexQuestion(std::string_view question, int row);
    void unindexQuestion(std::string_view question, int row);

    const Layout m_layout;
    mutable QReadWriteLock m_lock;
    RowStore m_rows; // guarded by m_lock; written only on the owner thread
    std::uint64_t m_changes = 0; // changes of m_rows so far; guarded by m_lock
    // rowsNotInPlace() of m_rows, kept in step once built; used and kept on the owner thread only.
    QuestionsByHash m_questionIndex;
    bool m_questionIndexBuilt = false; // guarded by m_lock; written only on the owner thread
};

} // namespace lunvexa
