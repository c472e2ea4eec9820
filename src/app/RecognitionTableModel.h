#pragma once

#include "documents/RecognisedQuestion.h"

#include <QAbstractTableModel>

#include <array>
#include <memory>
#include <vector>

namespace lunvexa {

// The preview of the page "文档导入": one row per question recognised, with its number in the
// document, type, question, lettered options, answer and problems. A row with a problem is shown
// in red, as it is not added to the bank. Huge cells are cut as in the other lists.
class RecognitionTableModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecognitionTableModel)

public:
    enum Column { number, type, question, options, answer, problems };
    static constexpr int columns = problems + 1;

    explicit RecognitionTableModel(QObject* parent);

    void setQuestions(std::vector<RecognisedQuestion> questions);
    const std::vector<RecognisedQuestion>& questions() const { return m_questions; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    using RowTexts = std::array<QString, columns>;

    // The row's texts as shown, made the first time the row is shown: a view asks for a cell many
    // times while it scrolls, and most rows of a long document are never shown.
    const RowTexts& rowTexts(int row) const;
    QString cellText(const RecognisedQuestion& question, int column, int row) const;

    std::vector<RecognisedQuestion> m_questions;
    mutable std::vector<std::unique_ptr<RowTexts>> m_shownRows; // one for each question, once shown
};

} // namespace lunvexa
