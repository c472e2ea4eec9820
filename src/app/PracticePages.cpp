#include "PracticePages.h"

#include "BoundedSpinBox.h"
#include "PlacedControls.h"
#include "record/WrongAnswerList.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace lunvexa {

ExamTab placeExamTab(QWidget* page)
{
    ExamTab exam;
    exam.page = page;
    exam.question = placeControl<QPlainTextEdit>(page, QStringLiteral("编辑框1问题"), {25, 38, 1230, 120}, 24);
    exam.question->setReadOnly(true);
    exam.question->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    exam.question->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    exam.question->setAccessibleName(QStringLiteral("题目"));
    setColours(exam.question, Qt::black, pageWhite);

    for (int tag = 1; tag <= optionBoxCount; ++tag) {
        auto* box = placeControl<QCheckBox>(
            page, QStringLiteral("选择框%1").arg(tag), {25, 168 + 65 * (tag - 1), 1230, 55}, 24);
        box->setText(QStringLiteral("选择框"));
        box->setProperty("tag", QString::number(tag));
        setColours(box, Qt::black, paleBlue);
        box->hide();
        exam.optionBoxes[static_cast<size_t>(tag - 1)] = box;
    }

    exam.submitButton = placeButton(page, QStringLiteral("按钮1"), {25, 493, 200, 60}, 29, QStringLiteral("提交"));

    exam.answer = placeControl<QLabel>(page, QStringLiteral("标签1显示答案"), {246, 493, 1005, 60}, 24);
    exam.answer->setTextFormat(Qt::PlainText);
    exam.answer->setAlignment(Qt::AlignCenter);
    setColours(exam.answer, Qt::black, pageWhite);

    // The page has no room of its own left: the box stands over the answer's right end, drawing
    // no background, so the answer's colour shows through; the answer keeps clear of it, centred.
    exam.shuffledOptions = placeControl<QCheckBox>(page, QStringLiteral("选项乱序"), {1146, 509, 100, 28}, 16);
    exam.shuffledOptions->setText(QStringLiteral("选项乱序"));
    exam.shuffledOptions->setAccessibleName(QStringLiteral("选项乱序"));
    exam.shuffledOptions->setToolTip(QStringLiteral("出题时选项按新的次序排列"));
    exam.shuffledOptions->raise();
    const int clearance = 1251 - exam.shuffledOptions->x();
    exam.answer->setContentsMargins(clearance, 0, clearance, 0);
    return exam;
}

SearchTab placeSearchTab(QWidget* page, QAbstractItemModel* results)
{
    SearchTab search;
    search.page = page;
    search.searchButton = placeButton(page, QStringLiteral("按钮1查询"), {18, 30, 60, 170}, 24, QStringLiteral("查询"));
    search.searchBox = placeControl<QPlainTextEdit>(page, QStringLiteral("编辑框1查询"), {80, 30, 1196, 170}, 21);
    search.searchBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The right mouse button pastes the clipboard here instead.
    search.searchBox->setContextMenuPolicy(Qt::PreventContextMenu);
    search.searchBox->setAccessibleName(QStringLiteral("查询内容"));
    setColours(search.searchBox, accentBlue, pageWhite);
    search.results
        = placeTableView(page, QStringLiteral("超级列表框2"), results, {18, 207, 1258, 355}, 24, {60, 700, 300, 100});
    search.results->setAccessibleName(QStringLiteral("查询结果列表"));
    return search;
}

BankTab placeBankTab(QWidget* page, QAbstractItemModel* bank)
{
    BankTab tab;
    tab.page = page;
    // The capture pattern, kept in the window and never shown.
    tab.capturePattern = placeControl<QLineEdit>(page, QStringLiteral("编辑框2"), {972, 26, 304, 32});
    tab.capturePattern->setText(QStringLiteral("分\\s*(.*?)\\s*(.*?)\\s*答案: (.*?)\\s* 第"));
    setColours(tab.capturePattern, Qt::black, pageWhite);
    tab.capturePattern->hide();
    tab.list = placeTableView(page, QStringLiteral("超级列表框1"), bank, {18, 38, 1258, 515}, 16, {50, 300, 300, 200});
    tab.list->setAccessibleName(QStringLiteral("题库列表"));
    // Over the list's right part, which its columns leave empty, where "按钮7" stands on "已答错题".
    tab.exportButton
        = placeButton(page, QStringLiteral("导出题库"), {912, 96, 150, 50}, 24, QStringLiteral("导出题库"));
    return tab;
}

WrongAnswerTab placeWrongAnswerTab(QWidget* page, QAbstractItemModel* wrongAnswers)
{
    WrongAnswerTab tab;
    tab.page = page;
    tab.list = placeTableView(
        page, QStringLiteral("超级列表框3"), wrongAnswers, {18, 38, 1258, 515}, 16, {50, 300, 300, 200});
    tab.list->setAccessibleName(QStringLiteral("已答错题列表"));
    // The clear button lies over the upper part of the list; below it, over the list's right part
    // that its columns leave empty, the controls made in the order the Tab key visits them.
    tab.clearButton = placeButton(page, QStringLiteral("按钮7"), {912, 96, 120, 50}, 24, QStringLiteral("清空此表"));
    tab.clearButton->raise();
    const QString rightInARow = QStringLiteral("连对移出");
    placeCaption(page, rightInARow + QStringLiteral("说明"), {912, 166, 110, 40}, 21, Qt::AlignLeft, rightInARow);
    auto* box = placeControl<BoundedSpinBox>(page, rightInARow, {1027, 166, 110, 40}, 21);
    box->setRange(0, WrongAnswerList::maxRightInARow);
    box->setSuffix(QStringLiteral(" 次"));
    box->setAccessibleName(rightInARow);
    tab.rightInARow = box;
    placeCaption(page, rightInARow + QStringLiteral("上限"), {912, 206, 350, 30}, 17, Qt::AlignLeft,
        QStringLiteral("连续答对即移出, 最多 %1 次, 0 为不移出").arg(WrongAnswerList::maxRightInARow));
    tab.exportButton
        = placeButton(page, QStringLiteral("导出错题本"), {912, 256, 150, 50}, 24, QStringLiteral("导出错题本"));
    tab.printButton = placeButton(page, QStringLiteral("打印"), {1072, 256, 120, 50}, 24, QStringLiteral("打印"));
    return tab;
}

} // namespace lunvexa
