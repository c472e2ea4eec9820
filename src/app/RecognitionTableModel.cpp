/*
 * Serves recognised questions to a table view. setQuestions replaces them under a model reset and
 * empties the row cache. data answers display and tooltip roles from texts built per row on first
 * request, colours rows with problems red, and centres the number and type columns. headerData
 * gives only the horizontal captions.
 */
#include "RecognitionTableModel.h"

#include "ControlText.h"
#include "documents/QuestionRecognition.h"

#include <QColor>

namespace lunvexa {

namespace {

const QColor problemRed(200, 0, 40);

// "A.冷却   B.隔离": each option after its letter.
std::string letteredOptions(const std::vector<std::string>& options)
{
    std::string text;
    for (size_t index = 0; index < options.size(); ++index) {
        if (index > 0)
            text += "   ";
        // Letters follow the option's index: options {"冷却", "隔离"} give "A.冷却   B.隔离".
        text += static_cast<char>('A' + index);
        text += '.';
        text += options[index];
    }
    return text;
}

} // namespace

RecognitionTableModel::RecognitionTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void RecognitionTableModel::setQuestions(std::vector<RecognisedQuestion> questions)
{
    beginResetModel();
    m_questions = std::move(questions);
    // Clear, then resize, so every slot is null: texts cached for the old questions are dropped
    // and rows are built anew when first shown.
    m_shownRows.clear();
    m_shownRows.resize(m_questions.size());
    endResetModel();
}

int RecognitionTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_questions.size());
}

int RecognitionTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant RecognitionTableModel::data(const QModelIndex& index, int role) const
{
    // Rejects indexes out of range or with a parent, so the row and column used below are valid.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RecognisedQuestion& question = m_questions[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The tooltip repeats the cell's display text.
        return rowTexts(index.row())[static_cast<size_t>(index.column())];
    case Qt::ForegroundRole:
        // An empty QVariant leaves the view's own colour for rows without problems.
        return question.problems.empty() ? QVariant() : QVariant(problemRed);
    case Qt::TextAlignmentRole:
        return static_cast<int>(
            (index.column() == number || index.column() == type ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant RecognitionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const std::array<QString, columns> headers = {QStringLiteral("序号"), QStringLiteral("题型"),
        QStringLiteral("题目"), QStringLiteral("选项"), QStringLiteral("答案"), QStringLiteral("提示")};
    // Vertical headers, other roles and sections outside the six columns get nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns)
        return {};
    return headers[static_cast<size_t>(section)];
}

const RecognitionTableModel::RowTexts& RecognitionTableModel::rowTexts(int row) const
{
    // A reference to the slot, so the texts made here stay cached for later calls even though the
    // method is const.
    std::unique_ptr<RowTexts>& texts = m_shownRows[static_cast<size_t>(row)];
    if (!texts) {
        texts = std::make_unique<RowTexts>();
        for (int column = 0; column < columns; ++column)
            (*texts)[static_cast<size_t>(column)] = cellText(m_questions[static_cast<size_t>(row)], column, row);
    }
    return *texts;
}

QString RecognitionTableModel::cellText(const RecognisedQuestion& question, int column, int row) const
{
    switch (column) {
    case number:
        // Position in the list plus one: row 0 shows 1.
        return QString::number(row + 1);
    case type:
        return shownQString(std::string(questionTypeCaption(question.type)));
    case Column::question:
        return shownQString(question.stem);
    case options:
        return shownQString(letteredOptions(question.options));
    case answer:
        return shownQString(question.answerShown);
    case problems:
        return shownQString(problemText(question));
    default:
        return {};
    }
}

} // namespace lunvexa
