#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <vector>

namespace lunvexa {

class MockExam;

// The answer sheet: a cell per question of an exam, in rows of `columns`, its number as the text
// and its state (unanswered, answered, flagged; right or wrong after the hand-in) as the colour
// and the tool tip. On a paper by type each type's questions form a group that begins on a row
// of its own under a caption row ("判断题 (共40题, 每题1分)"), which the view spans across the
// columns. It reads the exam it is given and is told which questions changed.
class ExamGridModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExamGridModel)

public:
    // The cells of a row: the sheet is as wide as that, and a scroll bar.
    static constexpr int columns = 10;
    // True for the question shown.
    static constexpr int currentRole = Qt::UserRole + 1;
    // True for the cell of a group's caption.
    static constexpr int captionRole = Qt::UserRole + 2;

    explicit ExamGridModel(QObject* parent = nullptr);

    // The exam to show, or none; it must stay in place until the next call.
    void setExam(const MockExam* exam);
    void questionChanged(int question);
    // After the hand-in every cell changes.
    void allChanged();

    // The cell of the question; invalid for an index without a question.
    QModelIndex indexOf(int question) const;
    // The question of the cell; -1 for a caption or a cell after a group's last question.
    int questionAt(const QModelIndex& index) const;
    // The rows of the groups' captions.
    QList<int> captionRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Group
    {
        QString caption; // none on a paper drawn at random
        int captionRow = -1;
        int firstRow = 0; // of its cells
        int firstQuestion = 0;
        int count = 0;
    };

    const Group* groupOfRow(int row) const;

    const MockExam* m_exam = nullptr;
    std::vector<Group> m_groups;
    int m_rows = 0;
};

} // namespace lunvexa
