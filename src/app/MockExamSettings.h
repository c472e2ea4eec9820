#pragma once

#include "exam/ExamRequest.h"
#include "exam/PaperComposition.h"

#include <QObject>

namespace lunvexa {

class ActionQueue;
class LearningRecord;
class QuestionTable;
struct MockExamTab;

// The settings of the page "模拟考试": the time limit, the pass mark, "选项乱序", the paper's mode
// ("组卷方式") and the count of a paper drawn at random or the counts and points of a paper by
// type, with what bounds them and the full marks of a paper by type. Each is remembered in the
// record as it is chosen, and the choice is kept apart from what the bank list bounds: a count
// the list cannot give now shows as its maximum but comes back as the list grows. The counts of
// each type in the bank list are taken on the action queue, after each change of the list.
class MockExamSettings final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MockExamSettings)

public:
    MockExamSettings(const MockExamTab& tab, const QuestionTable& bank, LearningRecord& record, ActionQueue& actions,
        QObject* parent);

    // Shows the settings remembered, as chosen.
    void apply(const ExamRequest& remembered);
    // What the candidate chose; the draw bounds it by the bank list.
    const ExamRequest& request() const { return m_wanted; }

private:
    void limitByBank();
    void countTypes();
    void limitTypes(const TypeCounts& held);
    void showMode();
    void showSummary();

    const MockExamTab& m_tab;
    const QuestionTable& m_bank;
    LearningRecord& m_record;
    ActionQueue& m_actions;
    ExamRequest m_wanted;
    bool m_counting = false; // a count of the types is on the action queue
    bool m_countAgain = false; // the bank list changed since that count began
};

} // namespace lunvexa
