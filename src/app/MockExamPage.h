#pragma once

#include "common/ExamPage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QWidget;

namespace lunvexa {

// The controls of the page "模拟考试". Before an exam the settings show, with an offer to resume
// an exam left in progress; during the exam and in its review the sitting shows: the question,
// its option boxes and the answer sheet. The two are panels over the whole page, one shown at a
// time. Places are relative to the tab control, as on the other pages.
struct MockExamTab
{
    // A box of each question type, in the order of QuestionType.
    template <typename Control> using ByType = std::array<Control*, 3>;

    QWidget* page = nullptr;

    QWidget* settings = nullptr;
    QSpinBox* minutes = nullptr;
    QSpinBox* passMark = nullptr;
    QCheckBox* shuffledOptions = nullptr; // "选项乱序"
    QComboBox* paperMode = nullptr; // "组卷方式": its items in the order of PaperMode
    QLabel* paperSummary = nullptr; // a paper by type: its questions and full marks
    QWidget* randomPaper = nullptr; // the count of a paper drawn at random, shown for that mode
    QSpinBox* questionCount = nullptr;
    QLabel* bankSize = nullptr; // how many questions the bank list offers: the count's maximum
    QWidget* paperByType = nullptr; // the counts and points of each type, shown for that mode
    ByType<QSpinBox> typeCounts {}; // "判断题数", "单选题数", "多选题数"
    ByType<QLabel> typeCountBounds {}; // what the bank list holds of each type: the count's maximum
    ByType<QDoubleSpinBox> typePoints {}; // "判断分值", "单选分值", "多选分值"
    QPushButton* startButton = nullptr;
    QLabel* keyHelp = nullptr; // the exam's keys
    QWidget* resumeOffer = nullptr; // hidden unless an exam was left in progress
    QLabel* resumeText = nullptr;
    QPushButton* resumeButton = nullptr;
    QPushButton* discardButton = nullptr;

    QWidget* sitting = nullptr;
    QLabel* questionType = nullptr; // above the question: "判断题", "单选题" or "多选题"
    QPlainTextEdit* question = nullptr;
    std::array<QCheckBox*, optionBoxCount> optionBoxes {}; // box b at b - 1
    QPushButton* previousButton = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* flagButton = nullptr; // checked while the question is flagged
    QPushButton* handInButton = nullptr; // during the exam
    QPushButton* newExamButton = nullptr; // in the review, in the hand-in button's place
    QLabel* position = nullptr; // which question of how many
    QLabel* clock = nullptr; // the countdown; the result in the review
    QLabel* counts = nullptr; // answered and unanswered; time used, right and wrong in the review
    QTableView* answerSheet = nullptr; // a cell per question, in groups by type on a paper by type
    QLabel* legend = nullptr; // what the cells' colours mean
};

// Places the page's controls on the page. The question and the option boxes take the font and
// colours of the practice page's, so the two pages read alike.
MockExamTab placeMockExamControls(
    QWidget* page, const QCheckBox& practiceOption, const QPlainTextEdit& practiceQuestion);

} // namespace lunvexa
