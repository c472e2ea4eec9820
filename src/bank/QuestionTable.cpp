#include "QuestionTable.h"

#include "common/GbkCodec.h"
#include "common/NumberText.h"
#include "common/ShownText.h"

#include <QThread>

#include <algorithm>

namespace lunvexa {

namespace {

size_t questionHash(std::string_view question)
{
    return std::hash<std::string_view> {}(question);
}

} // namespace

QuestionTable::QuestionTable(Layout layout, QObject* parent)
    : QAbstractTableModel(parent)
    , m_layout(layout)
{
}

int QuestionTable::appendRow()
{
    int index = 0;
    runOnOwnerThread([&] {
        index = static_cast<int>(m_rows.size());
        beginInsertRows({}, index, index);
        {
            QWriteLocker locker(&m_lock);
            m_rows.emplace_back();
        }
        indexQuestion({}, index);
        endInsertRows();
    });
    return index;
}

void QuestionTable::appendRows(std::vector<QuestionRow> rows)
{
    if (rows.empty())
        return;
    runOnOwnerThread([&] {
        const int first = static_cast<int>(m_rows.size());
        beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
        for (size_t i = 0; i < rows.size(); ++i)
            indexQuestion(rows[i].question, first + static_cast<int>(i));
        {
            QWriteLocker locker(&m_lock);
            // A whole bank arrives in one batch into an empty list: take it over without copying.
            if (m_rows.empty())
                m_rows = std::move(rows);
            else
                m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        }
        endInsertRows();
    });
}

std::vector<bool> QuestionTable::appendNewQuestions(std::vector<QuestionRow> rows)
{
    std::vector<bool> appended(rows.size(), false);
    runOnOwnerThread([&] {
        if (!m_questionIndexBuilt) {
            m_questionIndexBuilt = true;
            m_questionIndex.reserve(m_rows.size() + rows.size());
            for (size_t i = 0; i < m_rows.size(); ++i)
                indexQuestion(m_rows[i].question, static_cast<int>(i));
        }
        const size_t first = m_rows.size();
        std::vector<QuestionRow> added;
        auto rowAt = [&](int index) -> const QuestionRow& {
            const auto at = static_cast<size_t>(index);
            return at < first ? m_rows[at] : added[at - first];
        };
        auto isHeld = [&](const std::string& question) {
            const auto [begin, end] = m_questionIndex.equal_range(questionHash(question));
            return std::any_of(begin, end, [&](const auto& entry) { return rowAt(entry.second).question == question; });
        };
        for (size_t i = 0; i < rows.size(); ++i) {
            if (isHeld(rows[i].question))
                continue;
            const auto index = static_cast<int>(first + added.size());
            rows[i].number = integerText(index + 1);
            indexQuestion(rows[i].question, index);
            added.push_back(std::move(rows[i]));
            appended[i] = true;
        }
        if (added.empty())
            return;
        beginInsertRows({}, static_cast<int>(first), static_cast<int>(first + added.size()) - 1);
        {
            QWriteLocker locker(&m_lock);
            m_rows.insert(m_rows.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        }
        endInsertRows();
    });
    return appended;
}

void QuestionTable::setCell(int row, int column, std::string text)
{
    runOnOwnerThread([&] {
        const auto field = fieldOf(column);
        if (row < 0 || row >= static_cast<int>(m_rows.size()) || !field)
            return;
        if (field == &QuestionRow::question) {
            unindexQuestion(m_rows[static_cast<size_t>(row)].question, row);
            indexQuestion(text, row);
        }
        {
            QWriteLocker locker(&m_lock);
            m_rows[static_cast<size_t>(row)].*field = std::move(text);
        }
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    });
}

std::string QuestionTable::cellText(int row, int column) const
{
    const auto field = fieldOf(column);
    QReadLocker locker(&m_lock);
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !field)
        return {};
    return m_rows[static_cast<size_t>(row)].*field;
}

int QuestionTable::findRow(int column, std::string_view text) const
{
    const auto field = fieldOf(column);
    if (!field)
        return -1;
    QReadLocker locker(&m_lock);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].*field == text)
            return static_cast<int>(i);
    }
    return -1;
}

void QuestionTable::deleteAllRows()
{
    runOnOwnerThread([&] {
        beginResetModel();
        {
            QWriteLocker locker(&m_lock);
            m_rows.clear();
            m_rows.shrink_to_fit();
        }
        m_questionIndex.clear();
        m_questionIndexBuilt = false;
        endResetModel();
    });
}

void QuestionTable::readRows(const std::function<void(std::span<const QuestionRow> rows)>& reader) const
{
    QReadLocker locker(&m_lock);
    reader(m_rows);
}

QuestionRow QuestionTable::row(int index) const
{
    QReadLocker locker(&m_lock);
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return {};
    return m_rows[static_cast<size_t>(index)];
}

std::vector<QuestionRow> QuestionTable::rows() const
{
    QReadLocker locker(&m_lock);
    return m_rows;
}

int QuestionTable::rowCount(const QModelIndex& parent) const
{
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
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const auto field = fieldOf(index.column());
    QReadLocker locker(&m_lock);
    if (index.row() >= static_cast<int>(m_rows.size()) || !field)
        return {};
    // Cut before it is copied: a view asks again at every repaint.
    return fromGbk(shownText(m_rows[static_cast<size_t>(index.row())].*field));
}

QVariant QuestionTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const std::array<QString, columns> standard
        = {QStringLiteral("编号"), QStringLiteral("题目"), QStringLiteral("答案"), QStringLiteral("答案正确")};
    static const std::array<QString, columns> search
        = {QStringLiteral("编号"), QStringLiteral("题目"), QStringLiteral("答案正确"), QStringLiteral("答案")};
    return (m_layout == Layout::Standard ? standard : search)[static_cast<size_t>(section)];
}

std::string QuestionRow::*QuestionTable::fieldOf(int column) const
{
    // The search list shows the answer before the options.
    static constexpr std::array<std::string QuestionRow::*, columns> standard
        = {&QuestionRow::number, &QuestionRow::question, &QuestionRow::options, &QuestionRow::answer};
    static constexpr std::array<std::string QuestionRow::*, columns> search
        = {&QuestionRow::number, &QuestionRow::question, &QuestionRow::answer, &QuestionRow::options};
    if (column < 0 || column >= columns)
        return nullptr;
    return (m_layout == Layout::Standard ? standard : search)[static_cast<size_t>(column)];
}

void QuestionTable::indexQuestion(std::string_view question, int row)
{
    if (m_questionIndexBuilt)
        m_questionIndex.emplace(questionHash(question), row);
}

void QuestionTable::unindexQuestion(std::string_view question, int row)
{
    if (!m_questionIndexBuilt)
        return;
    const auto [begin, end] = m_questionIndex.equal_range(questionHash(question));
    for (auto entry = begin; entry != end; ++entry) {
        if (entry->second == row) {
            m_questionIndex.erase(entry);
            return;
        }
    }
}

void QuestionTable::runOnOwnerThread(const std::function<void()>& change)
{
    if (QThread::currentThread() == thread())
        change();
    else
        QMetaObject::invokeMethod(this, change, Qt::BlockingQueuedConnection);
}

} // namespace lunvexa
