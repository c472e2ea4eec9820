#include "ExamGridModel.h"

#include "WindowLook.h"
#include "common/ExamPage.h"
#include "exam/MockExam.h"

#include <QColor>

namespace lunvexa {

namespace {

struct CellLook
{
    QColor background;
    QColor text;
    const char16_t* state;
};

CellLook lookOf(MockExam::Cell cell)
{
    switch (cell) {
    case MockExam::Cell::Unanswered:
        return {pageWhite, Qt::black, u"未答"};
    case MockExam::Cell::Answered:
        return {accentBlue, Qt::white, u"已答"};
    case MockExam::Cell::Flagged:
        return {QColor::fromRgb(AnswerColour::emptyPool), Qt::black, u"已标记"};
    case MockExam::Cell::Right:
        return {QColor::fromRgb(AnswerColour::right), Qt::black, u"答对"};
    case MockExam::Cell::Wrong:
        return {QColor::fromRgb(AnswerColour::wrong), Qt::black, u"答错"};
    }
    return {};
}

} // namespace

ExamGridModel::ExamGridModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void ExamGridModel::setExam(const MockExam* exam)
{
    beginResetModel();
    m_exam = exam;
    endResetModel();
}

void ExamGridModel::questionChanged(int index)
{
    if (index >= 0 && index < rowCount())
        emit dataChanged(this->index(index), this->index(index));
}

void ExamGridModel::allChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}

int ExamGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_exam ? 0 : m_exam->questionCount();
}

QVariant ExamGridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_exam)
        return {};
    const int question = index.row();
    const CellLook look = lookOf(m_exam->cell(question));
    switch (role) {
    case Qt::DisplayRole:
        return question + 1;
    case Qt::BackgroundRole:
        return look.background;
    case Qt::ForegroundRole:
        return look.text;
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return QStringLiteral("第%1题: %2").arg(question + 1).arg(QString::fromUtf16(look.state));
    case currentRole:
        return question == m_exam->currentIndex();
    default:
        return {};
    }
}

} // namespace lunvexa
