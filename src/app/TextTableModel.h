#pragma once

#include "record/StatisticsTexts.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <span>

namespace lunvexa {

// A small read-only table of texts under a header, for the lists of the page "学习记录". The
// first column is aligned to the left, the others are centred; each cell's tool tip is its text.
class TextTableModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextTableModel)

public:
    TextTableModel(QStringList headers, QObject* parent);

    // Replaces every row with the GBK cells, each cut as the lists cut a huge cell.
    void setRows(std::span<const TextRow> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QStringList m_headers;
    QList<QStringList> m_rows; // each as long as m_headers
};

} // namespace lunvexa
