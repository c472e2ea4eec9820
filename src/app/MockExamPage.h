#pragma once

#include "common/ExamPage.h"

#include <array>

class QCheckBox;
class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace lunvexa {

// The controls of the page "模拟考试". Before an exam the settings show, with an offer to resume
// an exam left in progress; during the exam and in its review the sitting shows: the question,
// its option boxes and the answer sheet. The two are panels over the whole page, one shown at a
// time. Places are relative to the tab control, as on the other pages.
struct MockExamTab
{
    QWidget* page = nullptr;

    QWidget* settings = nullptr;
    QSpinBox* questionCount = nullptr;
    QSpinBox* minutes = nullptr;
    QSpinBox* passMark = nullptr;
    QLabel* bankSize = nullptr; // how many questions the bank list offers: the count's maximum
    QPushButton* startButton = nullptr;
    QLabel* keyHelp = nullptr; // the exam's keys
    QWidget* resumeOffer = nullptr; // hidden unless an exam was left in progress
    QLabel* resumeText = nullptr;
    QPushButton* resumeButton = nullptr;
    QPushButton* discardButton = nullptr;

    QWidget* sitting = nullptr;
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
    QListView* answerSheet = nullptr; // a cell per question
    QLabel* legend = nullptr; // what the cells' colours mean
};

// Places the page's controls on the page. The question and the option boxes take the font and
// colours of the practice page's, so the two pages read alike.
MockExamTab placeMockExamControls(
    QWidget* page, const QCheckBox& practiceOption, const QPlainTextEdit& practiceQuestion);

} // namespace lunvexa
