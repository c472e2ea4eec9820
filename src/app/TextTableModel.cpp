/*
 * Holds rows of display strings, converted from GBK once in setRows, and serves them to views
 * under headers fixed at construction.
 */
#include "TextTableModel.h"

#include "common/GbkCodec.h"
#include "common/ShownText.h"

namespace lunvexa {

TextTableModel::TextTableModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
{
}

void TextTableModel::setRows(std::span<const TextRow> rows)
{
    // A full reset, so attached views drop their selection and read every cell again.
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(static_cast<qsizetype>(rows.size()));
    for (const TextRow& row : rows) {
        QStringList cells;
        for (qsizetype column = 0; column < m_headers.size(); ++column) {
            const auto index = static_cast<size_t>(column);
            // Each row is made exactly as long as the headers, with extra cells dropped and
            // missing ones empty, so data can index any valid column.
            cells.append(index < row.size() ? fromGbk(shownText(row[index])) : QString());
        }
        m_rows.append(std::move(cells));
    }
    endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    // This rejects child indexes and indexes outside the rows and columns before the lists are
    // indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_rows[index.row()][index.column()];
    case Qt::TextAlignmentRole:
        return static_cast<int>((index.column() == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers are given, and only for sections inside the header list.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size())
        return {};
    return m_headers[section];
}

} // namespace lunvexa
