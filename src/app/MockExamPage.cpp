#include "MockExamPage.h"

#include "BoundedSpinBox.h"
#include "ExamGridDelegate.h"
#include "PlacedControls.h"
#include "exam/ExamSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <tuple>
#include <utility>

namespace lunvexa {

namespace {

// A setting: its caption, its box and, beside the box, the caption that says what bounds it.
std::pair<QSpinBox*, QLabel*> placeSetting(QWidget* parent, const QString& name, int top, int minimum, int maximum,
    int value, const QString& suffix, const QString& bound = {})
{
    placeCaption(parent, name + QStringLiteral("说明"), {25, top, 200, 40}, 24, Qt::AlignLeft, name);
    auto* box = placeControl<BoundedSpinBox>(parent, name, {235, top, 180, 40}, 21);
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setSuffix(suffix);
    box->setAccessibleName(name);
    QLabel* boundCaption
        = placeCaption(parent, name + QStringLiteral("上限"), {435, top, 600, 40}, 19, Qt::AlignLeft, bound);
    return {box, boundCaption};
}

void placeSettings(MockExamTab& tab)
{
    const ExamSettings defaults;
    QWidget* settings = placePanel(tab.page, QStringLiteral("考试设置"), {0, 0, 1300, 570});
    tab.settings = settings;
    // The bank list bounds the question count: its caption is written as the list changes.
    std::tie(tab.questionCount, tab.bankSize) = placeSetting(settings, QStringLiteral("考试题数"), 48,
        ExamSettings::minQuestionCount, defaults.questionCount, defaults.questionCount, QStringLiteral(" 题"));
    tab.minutes
        = placeSetting(settings, QStringLiteral("考试时长"), 103, ExamSettings::minMinutes, ExamSettings::maxMinutes,
            defaults.minutes, QStringLiteral(" 分钟"), QStringLiteral("最长 %1 分钟").arg(ExamSettings::maxMinutes))
              .first;
    tab.passMark = placeSetting(settings, QStringLiteral("及格分数"), 158, ExamSettings::minPassMark,
        ExamSettings::maxPassMark, defaults.passMark, QStringLiteral(" 分"),
        QStringLiteral("满分 %1 分, 达到及格分数为合格").arg(ExamSettings::maxPassMark))
                       .first;
    tab.startButton
        = placeButton(settings, QStringLiteral("开始考试"), {25, 223, 200, 60}, 29, QStringLiteral("开始考试"));
    tab.keyHelp = placeCaption(settings, QStringLiteral("考试说明"), {25, 293, 1250, 30}, 19, Qt::AlignLeft);

    QWidget* offer = placePanel(settings, QStringLiteral("未交卷考试栏"), {25, 343, 1250, 130});
    setColours(offer, Qt::black, paleBlue);
    tab.resumeOffer = offer;
    tab.resumeText = placeCaption(offer, QStringLiteral("未交卷考试"), {10, 5, 1230, 40}, 24, Qt::AlignLeft);
    tab.resumeButton
        = placeButton(offer, QStringLiteral("继续考试"), {10, 55, 200, 60}, 29, QStringLiteral("继续考试"));
    tab.discardButton
        = placeButton(offer, QStringLiteral("放弃考试"), {230, 55, 200, 60}, 29, QStringLiteral("放弃考试"));
    offer->hide();
}

void placeSitting(MockExamTab& tab, const QCheckBox& practiceOption, const QPlainTextEdit& practiceQuestion)
{
    QWidget* sitting = placePanel(tab.page, QStringLiteral("考试作答"), {0, 0, 1300, 570});
    tab.sitting = sitting;

    tab.question = placeControl<QPlainTextEdit>(sitting, QStringLiteral("考试题目"), {25, 38, 880, 120});
    tab.question->setReadOnly(true);
    tab.question->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tab.question->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tab.question->setFont(practiceQuestion.font());
    tab.question->setPalette(practiceQuestion.palette());
    tab.question->setAccessibleName(QStringLiteral("考试题目"));

    for (int box = 1; box <= optionBoxCount; ++box) {
        auto* option = placeControl<QCheckBox>(
            sitting, QStringLiteral("考试选择框%1").arg(box), {25, 168 + 65 * (box - 1), 880, 55});
        option->setFont(practiceOption.font());
        option->setPalette(practiceOption.palette());
        option->setAutoFillBackground(true);
        option->hide();
        tab.optionBoxes[static_cast<size_t>(box - 1)] = option;
    }

    tab.previousButton
        = placeButton(sitting, QStringLiteral("上一题"), {25, 493, 130, 60}, 29, QStringLiteral("上一题"));
    tab.nextButton = placeButton(sitting, QStringLiteral("下一题"), {165, 493, 130, 60}, 29, QStringLiteral("下一题"));
    tab.flagButton = placeButton(sitting, QStringLiteral("标记"), {305, 493, 130, 60}, 29, QStringLiteral("标记"));
    tab.flagButton->setCheckable(true);
    tab.handInButton = placeButton(sitting, QStringLiteral("交卷"), {445, 493, 130, 60}, 29, QStringLiteral("交卷"));
    tab.newExamButton
        = placeButton(sitting, QStringLiteral("新考试"), {445, 493, 130, 60}, 29, QStringLiteral("新考试"));
    tab.newExamButton->hide();
    tab.position = placeCaption(sitting, QStringLiteral("考试进度"), {585, 493, 320, 60}, 24, Qt::AlignCenter);

    tab.clock = placeCaption(sitting, QStringLiteral("考试时间"), {925, 38, 351, 50}, 29, Qt::AlignCenter);
    tab.counts = placeCaption(sitting, QStringLiteral("考试计数"), {925, 92, 351, 30}, 19, Qt::AlignCenter);
    tab.answerSheet = placeControl<QListView>(sitting, QStringLiteral("答题卡"), {925, 128, 351, 355}, 14);
    tab.answerSheet->setAccessibleName(QStringLiteral("答题卡"));
    // One uniform cell per question, laid out in rows: a long exam stays as light as a short one.
    tab.answerSheet->setFlow(QListView::LeftToRight);
    tab.answerSheet->setWrapping(true);
    tab.answerSheet->setResizeMode(QListView::Adjust);
    tab.answerSheet->setMovement(QListView::Static);
    tab.answerSheet->setUniformItemSizes(true);
    tab.answerSheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tab.answerSheet->setSelectionMode(QAbstractItemView::NoSelection);
    tab.answerSheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tab.answerSheet->setItemDelegate(new ExamGridDelegate(tab.answerSheet));
    tab.legend = placeCaption(sitting, QStringLiteral("答题卡说明"), {925, 493, 351, 30}, 16, Qt::AlignCenter);
    sitting->hide();
}

} // namespace

MockExamTab placeMockExamControls(
    QWidget* page, const QCheckBox& practiceOption, const QPlainTextEdit& practiceQuestion)
{
    MockExamTab tab;
    tab.page = page;
    placeSettings(tab);
    placeSitting(tab, practiceOption, practiceQuestion);
    return tab;
}

} // namespace lunvexa
