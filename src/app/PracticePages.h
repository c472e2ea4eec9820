#pragma once

#include "common/ExamPage.h"

#include <array>

class QAbstractItemModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QWidget;

namespace lunvexa {

// The controls of the four pages of practice: "考试题", "查询类似", "题库" and "已答错题". Places
// are relative to the whole tab control, as on every page.

struct ExamTab
{
    QWidget* page = nullptr;
    QPlainTextEdit* question = nullptr;
    std::array<QCheckBox*, optionBoxCount> optionBoxes {}; // the box with tag t at t - 1
    QPushButton* submitButton = nullptr; // also "next question"
    QLabel* answer = nullptr;
    QCheckBox* shuffledOptions = nullptr; // "选项乱序", over the answer's right end
};

struct SearchTab
{
    QWidget* page = nullptr;
    QPushButton* searchButton = nullptr;
    QPlainTextEdit* searchBox = nullptr;
    QTableView* results = nullptr;
};

struct BankTab
{
    QWidget* page = nullptr;
    QLineEdit* capturePattern = nullptr; // never shown
    QTableView* list = nullptr;
    QPushButton* exportButton = nullptr;
};

struct WrongAnswerTab
{
    QWidget* page = nullptr;
    QTableView* list = nullptr;
    QPushButton* clearButton = nullptr;
    QSpinBox* rightInARow = nullptr; // the right answers in a row that take a question out; 0 none
    QPushButton* exportButton = nullptr;
    QPushButton* printButton = nullptr;
};

ExamTab placeExamTab(QWidget* page);
SearchTab placeSearchTab(QWidget* page, QAbstractItemModel* results);
BankTab placeBankTab(QWidget* page, QAbstractItemModel* bank);
WrongAnswerTab placeWrongAnswerTab(QWidget* page, QAbstractItemModel* wrongAnswers);

} // namespace lunvexa
