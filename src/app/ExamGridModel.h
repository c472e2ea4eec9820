#pragma once

#include <QAbstractListModel>

namespace lunvexa {

class MockExam;

// The answer sheet: one item per question of an exam, its number as the text and its state
// (unanswered, answered, flagged; right or wrong after the hand-in) as the colour and the tool
// tip. It reads the exam it is given and is told which questions changed.
class ExamGridModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExamGridModel)

public:
    // True for the question shown.
    static constexpr int currentRole = Qt::UserRole + 1;

    explicit ExamGridModel(QObject* parent = nullptr);

    // The exam to show, or none; it must stay in place until the next call.
    void setExam(const MockExam* exam);
    void questionChanged(int index);
    // After the hand-in every cell changes.
    void allChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const MockExam* m_exam = nullptr;
};

} // namespace lunvexa
