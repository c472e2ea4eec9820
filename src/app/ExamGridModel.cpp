/*
 * Lays an exam's questions out on a table 10 columns wide. setExam builds a list of groups, each
 * with an optional caption row and the rows of its cells, and every lookup (indexOf, questionAt,
 * groupOfRow) walks that list. data reads each question's state from the exam at paint time and
 * turns it, through lookOf, into colours and a tool tip. The model keeps no copy of that state, so
 * callers must report changes through questionChanged or allChanged.
 */
#include "ExamGridModel.h"

#include "WindowLook.h"
#include "common/ExamPage.h"
#include "common/GbkCodec.h"
#include "common/NumberText.h"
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

// The state text is a UTF-16 literal that data turns into a QString with QString::fromUtf16; a
// value outside the switch gets an empty look with invalid colours.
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

// Rows needed for count cells, rounded up: 25 questions in rows of 10 give (25 + 9) / 10 = 3 rows,
// and 0 questions give 0 rows.
int rowsOf(int count)
{
    return (count + ExamGridModel::columns - 1) / ExamGridModel::columns;
}

// "单选题 (共40题, 每题1.5分)"
QString captionOf(QuestionType type, int count, int pointHalves)
{
    // Points come in halves, so 3 halves become 1.5 before they are formatted.
    return QStringLiteral("%1 (共%2题, 每题%3分)")
        .arg(fromGbk(questionTypeCaption(type)))
        .arg(count)
        .arg(fromGbk(decimalText(pointHalves / 2.0)));
}

} // namespace

ExamGridModel::ExamGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void ExamGridModel::setExam(const MockExam* exam)
{
    // The groups and the row count are rebuilt between the reset's begin and end, so the view
    // never reads a half-built list.
    beginResetModel();
    m_exam = exam;
    m_groups.clear();
    m_rows = 0;
    if (exam && exam->composition().mode == PaperMode::byType) {
        // The paper holds its types in groups, in this order, as many as the composition says.
        int first = 0;
        for (const QuestionType type : paperTypeOrder) {
            const int count = exam->composition().counts[typeIndex(type)];
            if (count < 1)
                continue;
            // The caption takes row m_rows and the cells start on the next row. For example, a
            // first group of 40 questions gets caption row 0 and cell rows 1 to 4, so the next
            // caption lands on row 5.
            m_groups.push_back({captionOf(type, count, exam->composition().pointHalves[typeIndex(type)]), m_rows,
                m_rows + 1, first, count});
            m_rows += 1 + rowsOf(count);
            first += count;
        }
    } else if (exam) {
        // Without a composition by type, one group holds every question, with no caption
        // (captionRow -1) and cells from row 0.
        m_groups.push_back({{}, -1, 0, 0, exam->questionCount()});
        m_rows = rowsOf(exam->questionCount());
    }
    endResetModel();
}

void ExamGridModel::questionChanged(int question)
{
    const QModelIndex cell = indexOf(question);
    if (cell.isValid())
        emit dataChanged(cell, cell);
}

void ExamGridModel::allChanged()
{
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columns - 1));
}

QModelIndex ExamGridModel::indexOf(int question) const
{
    for (const Group& group : m_groups) {
        // For example, question 45 in a group whose first question is 40 and whose cells start on
        // row 6 sits on row 6 + 5 / 10 = 6, column 5.
        const int within = question - group.firstQuestion;
        if (within >= 0 && within < group.count)
            return index(group.firstRow + within / columns, within % columns);
    }
    return {};
}

int ExamGridModel::questionAt(const QModelIndex& index) const
{
    // groupOfRow also returns a group for its caption row, so the caption row has to be rejected
    // here.
    const Group* group = index.isValid() ? groupOfRow(index.row()) : nullptr;
    if (!group || index.row() == group->captionRow)
        return -1;
    const int within = (index.row() - group->firstRow) * columns + index.column();
    // A group's last row may be partly empty: with 25 questions, columns 5 to 9 of its third row
    // give within 25 to 29 and so -1.
    return within < group->count ? group->firstQuestion + within : -1;
}

QList<int> ExamGridModel::captionRows() const
{
    QList<int> rows;
    for (const Group& group : m_groups) {
        if (group.captionRow >= 0)
            rows.append(group.captionRow);
    }
    return rows;
}

int ExamGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ExamGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant ExamGridModel::data(const QModelIndex& index, int role) const
{
    // Rejects indexes that belong to another model or lie out of range, and answers nothing before
    // an exam is set.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_exam)
        return {};
    const Group* group = groupOfRow(index.row());
    if (group && index.row() == group->captionRow) {
        // Only column 0 carries the caption text; the view spans that cell across the row, so the
        // other columns stay empty.
        const bool shown = index.column() == 0;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return shown ? QVariant(group->caption) : QVariant();
        case captionRole:
            return true;
        default:
            return {};
        }
    }
    const int question = questionAt(index);
    if (question < 0)
        return {};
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
        // Computed from the exam's current index, so moving to another question needs both the old
        // and the new cell refreshed.
        return question == m_exam->currentIndex();
    case captionRole:
        return false;
    default:
        return {};
    }
}

Qt::ItemFlags ExamGridModel::flags(const QModelIndex& index) const
{
    // Only cells holding a question are enabled; captions and the blank end of a group carry no
    // flags.
    return questionAt(index) >= 0 ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

const ExamGridModel::Group* ExamGridModel::groupOfRow(int row) const
{
    for (const Group& group : m_groups) {
        // A group's range starts at its caption row when it has one and ends after its last cell
        // row, so a caption belongs to the group below it.
        const int firstRow = group.captionRow >= 0 ? group.captionRow : group.firstRow;
        if (row >= firstRow && row < group.firstRow + rowsOf(group.count))
            return &group;
    }
    return nullptr;
}

} // namespace lunvexa
