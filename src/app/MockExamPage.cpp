/*
 * Builds the controls of the mock exam page as two panels of the same size laid over the page: the
 * settings panel, shown first, and the sitting panel, hidden until an exam is shown.
 * placeMockExamControls fills a MockExamTab with a pointer to each control it places, and the
 * other code reaches the controls through that struct. Each settings row sits at a fixed pitch and
 * holds a caption, a box and a caption for the box's bound. The count and points of each question
 * type go in a panel of their own, which shares its place with the random mode's panel. Starting
 * values come from default ExamSettings and PaperComposition objects.
 */
#include "MockExamPage.h"

#include "BoundedSpinBox.h"
#include "ExamGridDelegate.h"
#include "FittingLabel.h"
#include "PlacedControls.h"
#include "common/GbkCodec.h"
#include "exam/ExamSettings.h"
#include "exam/PaperComposition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <tuple>
#include <utility>

namespace lunvexa {

namespace {

// The rows of the settings, one every rowPitch, and the columns of a row: the caption, the box,
// and beside the box the caption that says what bounds it.
constexpr int rowPitch = 50;
// Each row is 10 pixels shorter than the pitch, which leaves a gap between rows.
constexpr int rowHeight = 40;

// Indexed by question type in the order of ByType. The array's size sets how many type rows
// placeTypeRows places.
constexpr const char16_t* typeCountNames[] = {u"判断题数", u"单选题数", u"多选题数"};
constexpr const char16_t* typePointNames[] = {u"判断分值", u"单选分值", u"多选分值"};

// A setting's caption, then its box at x, named as the caption, and the caption of its bound.
template <typename Box>
std::pair<Box*, QLabel*> placeSetting(QWidget* parent, const QString& name, QPoint at, int boxWidth, int boundWidth)
{
    // The caption spans 200 pixels from x, the box starts at x + 210 and the bound at x + 220 +
    // boxWidth. For x 25 and a 180-wide box, the caption covers 25 to 225, the box 235 to 415 and
    // the bound starts at 425.
    placeCaption(parent, name + QStringLiteral("说明"), {at.x(), at.y(), 200, rowHeight}, 24, Qt::AlignLeft, name);
    auto* box = placeControl<Box>(parent, name, {at.x() + 210, at.y(), boxWidth, rowHeight}, 21);
    box->setAccessibleName(name);
    // A long bound, such as a large bank list's, takes a smaller font rather than the next row.
    QLabel* bound = placeCaption<FittingLabel>(parent, name + QStringLiteral("上限"),
        {at.x() + 220 + boxWidth, at.y(), boundWidth, rowHeight}, 19, Qt::AlignLeft);
    return {box, bound};
}

QSpinBox* placeCount(QWidget* parent, const QString& name, QPoint at, int minimum, int maximum, int value,
    const QString& suffix, const QString& bound)
{
    auto [box, boundCaption] = placeSetting<BoundedSpinBox>(parent, name, at, 180, 800);
    // The range is set before the value because setValue clamps to the current range. With the
    // spin box default range of 0 to 99, setting 120 first would be clamped to 99.
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setSuffix(suffix);
    boundCaption->setText(bound);
    return box;
}

// The count and the points of each question type, one type a row, in a panel of their own.
void placeTypeRows(MockExamTab& tab, QWidget* panel)
{
    // Each type's default count is also its box's first maximum. limitTypes in MockExamSettings
    // replaces that maximum once the bank list's types have been counted.
    const PaperComposition defaults;
    for (std::size_t type = 0; type < std::size(typeCountNames); ++type) {
        // Type 0 sits at top 0, type 1 at 50 and type 2 at 100. Together the rows span 3 ×
        // rowPitch, which is the height of the mode panel.
        const int top = static_cast<int>(type) * rowPitch;
        auto [count, countBound]
            = placeSetting<BoundedSpinBox>(panel, QString::fromUtf16(typeCountNames[type]), {25, top}, 180, 200);
        count->setRange(PaperComposition::minCount, defaults.counts[type]);
        count->setValue(defaults.counts[type]);
        count->setSuffix(QStringLiteral(" 题"));
        auto [points, pointsBound]
            = placeSetting<BoundedPointsBox>(panel, QString::fromUtf16(typePointNames[type]), {655, top}, 150, 200);
        points->setDecimals(1);
        points->setSingleStep(0.5);
        // Points are kept as halves, so the box shows halves / 2 and one step of 0.5 is one half.
        // For example, pointHalves 3 shows as 1.5.
        points->setRange(PaperComposition::minPointHalves / 2.0, PaperComposition::maxPointHalves / 2.0);
        points->setValue(defaults.pointHalves[type] / 2.0);
        points->setSuffix(QStringLiteral(" 分"));
        // Unlike the count bounds, which follow the bank list, this bound caption is fixed text.
        pointsBound->setText(QStringLiteral("最多 %1 分").arg(PaperComposition::maxPointHalves / 2));
        tab.typeCounts[type] = count;
        tab.typeCountBounds[type] = countBound;
        tab.typePoints[type] = points;
    }
}

void placeSettings(MockExamTab& tab)
{
    const ExamSettings defaults;
    // Same rectangle as the sitting panel, so the two panels overlap fully and only their
    // visibility decides which one shows.
    QWidget* settings = placePanel(tab.page, QStringLiteral("考试设置"), {0, 0, 1300, 570});
    tab.settings = settings;
    tab.minutes
        = placeCount(settings, QStringLiteral("考试时长"), {25, 40}, ExamSettings::minMinutes, ExamSettings::maxMinutes,
            defaults.minutes, QStringLiteral(" 分钟"), QStringLiteral("最长 %1 分钟").arg(ExamSettings::maxMinutes));
    tab.passMark = placeCount(settings, QStringLiteral("及格分数"), {25, 40 + rowPitch}, ExamSettings::minPassMark,
        ExamSettings::maxPassMark, defaults.passMark, QStringLiteral(" 分"),
        QStringLiteral("满分 %1 分, 达到及格分数为合格").arg(ExamSettings::maxPassMark));
    tab.shuffledOptions = placeControl<QCheckBox>(
        settings, QStringLiteral("考试选项乱序"), {25, 40 + 2 * rowPitch, 390, rowHeight}, 24);
    tab.shuffledOptions->setText(QStringLiteral("选项乱序"));
    tab.shuffledOptions->setAccessibleName(QStringLiteral("选项乱序"));
    placeCaption(settings, QStringLiteral("选项乱序说明"), {435, 40 + 2 * rowPitch, 840, rowHeight}, 19, Qt::AlignLeft,
        QStringLiteral("每份试卷的选项各按新的次序排列, 判断题正确在前"));

    const int modeTop = 40 + 3 * rowPitch;
    placeCaption(settings, QStringLiteral("组卷方式说明"), {25, modeTop, 200, rowHeight}, 24, Qt::AlignLeft,
        QStringLiteral("组卷方式"));
    tab.paperMode = placeControl<QComboBox>(settings, QStringLiteral("组卷方式"), {235, modeTop, 180, rowHeight}, 21);
    tab.paperMode->setAccessibleName(QStringLiteral("组卷方式"));
    // The items are added in PaperMode order, so an item's index equals the enum's value.
    // MockExamSettings casts between the two.
    for (const PaperMode mode : {PaperMode::random, PaperMode::byType})
        tab.paperMode->addItem(fromGbk(paperModeCaption(mode)));
    tab.paperSummary
        = placeCaption(settings, QStringLiteral("试卷构成"), {435, modeTop, 840, rowHeight}, 19, Qt::AlignLeft);

    // The bank list bounds the counts: their captions are written as the list changes.
    const QRect modeRows {0, modeTop + rowPitch, 1300, 3 * rowPitch};
    // Both mode panels get the same rectangle below the mode row, and only one of them is visible
    // at a time.
    tab.randomPaper = placePanel(settings, QStringLiteral("随机抽题设置"), modeRows);
    std::tie(tab.questionCount, tab.bankSize)
        = placeSetting<BoundedSpinBox>(tab.randomPaper, QStringLiteral("考试题数"), {25, 0}, 180, 800);
    // The starting maximum is the default count. MockExamSettings::limitByBank later sets it from
    // the bank list's rows and writes bankSize's text.
    tab.questionCount->setRange(ExamSettings::minQuestionCount, defaults.questionCount);
    tab.questionCount->setValue(defaults.questionCount);
    tab.questionCount->setSuffix(QStringLiteral(" 题"));
    tab.paperByType = placePanel(settings, QStringLiteral("按题型抽题设置"), modeRows);
    placeTypeRows(tab, tab.paperByType);
    // The random mode shows first. MockExamSettings::showMode corrects this once the remembered
    // mode is known.
    tab.paperByType->hide();

    // modeTop is 190, and the mode panels span 240 to 390. So startTop is 398, and the offer below
    // it at 462, 100 high, ends at 562, inside the panel's 570.
    const int startTop = modeTop + 4 * rowPitch + 8;
    tab.startButton
        = placeButton(settings, QStringLiteral("开始考试"), {25, startTop, 200, 56}, 29, QStringLiteral("开始考试"));
    tab.keyHelp = placeCaption(settings, QStringLiteral("考试说明"), {245, startTop, 1030, 56}, 19, Qt::AlignLeft);
    tab.keyHelp->setWordWrap(true);

    QWidget* offer = placePanel(settings, QStringLiteral("未交卷考试栏"), {25, startTop + 64, 1250, 100});
    setColours(offer, Qt::black, paleBlue);
    tab.resumeOffer = offer;
    tab.resumeText = placeCaption(offer, QStringLiteral("未交卷考试"), {10, 2, 1230, 36}, 24, Qt::AlignLeft);
    tab.resumeButton
        = placeButton(offer, QStringLiteral("继续考试"), {10, 42, 200, 52}, 29, QStringLiteral("继续考试"));
    tab.discardButton
        = placeButton(offer, QStringLiteral("放弃考试"), {230, 42, 200, 52}, 29, QStringLiteral("放弃考试"));
    // Hidden until an exam left in progress is offered.
    offer->hide();
}

void placeAnswerSheet(MockExamTab& tab, QWidget* sitting)
{
    QTableView* sheet = placeControl<QTableView>(sitting, QStringLiteral("答题卡"), {925, 128, 351, 355}, 14);
    tab.answerSheet = sheet;
    sheet->setAccessibleName(QStringLiteral("答题卡"));
    // Rows of uniform cells, the groups' captions spanning a row: a long exam stays as light as a
    // short one.
    sheet->horizontalHeader()->hide();
    sheet->verticalHeader()->hide();
    // Fixed sections keep every cell the size the delegate draws. The vertical minimum is
    // captionHeight, so a caption row can be shorter than a cell row.
    for (QHeaderView* header : {sheet->horizontalHeader(), sheet->verticalHeader()})
        header->setSectionResizeMode(QHeaderView::Fixed);
    sheet->horizontalHeader()->setDefaultSectionSize(ExamGridDelegate::cellSize.width());
    sheet->horizontalHeader()->setMinimumSectionSize(ExamGridDelegate::cellSize.width());
    sheet->verticalHeader()->setMinimumSectionSize(ExamGridDelegate::captionHeight);
    sheet->verticalHeader()->setDefaultSectionSize(ExamGridDelegate::cellSize.height());
    sheet->setShowGrid(false);
    sheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the vertical bar always on, the viewport's width stays the same whether the exam
    // scrolls or not, so the columns fit the same way.
    sheet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sheet->setSelectionMode(QAbstractItemView::NoSelection);
    sheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate is parented to the sheet and is deleted with it.
    sheet->setItemDelegate(new ExamGridDelegate(sheet));
}

void placeSitting(MockExamTab& tab, const QCheckBox& practiceOption, const QPlainTextEdit& practiceQuestion)
{
    QWidget* sitting = placePanel(tab.page, QStringLiteral("考试作答"), {0, 0, 1300, 570});
    tab.sitting = sitting;

    tab.questionType = placeCaption(sitting, QStringLiteral("考试题型"), {25, 30, 880, 30}, 21, Qt::AlignLeft);
    tab.question = placeControl<QPlainTextEdit>(sitting, QStringLiteral("考试题目"), {25, 62, 880, 112});
    tab.question->setReadOnly(true);
    tab.question->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tab.question->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tab.question->setFont(practiceQuestion.font());
    tab.question->setPalette(practiceQuestion.palette());
    tab.question->setAccessibleName(QStringLiteral("考试题目"));

    // Boxes are numbered from 1 and stored at box − 1. Box 1 sits at y 180 and box 2 at 242, 62
    // pixels apart.
    for (int box = 1; box <= optionBoxCount; ++box) {
        auto* option = placeControl<QCheckBox>(
            sitting, QStringLiteral("考试选择框%1").arg(box), {25, 180 + 62 * (box - 1), 880, 52});
        option->setFont(practiceOption.font());
        option->setPalette(practiceOption.palette());
        // Without auto-fill, the palette's background would not be painted behind the box. The
        // controller colours option backgrounds through this palette.
        option->setAutoFillBackground(true);
        // Hidden until a question shows how many of its options it uses.
        option->hide();
        tab.optionBoxes[static_cast<size_t>(box - 1)] = option;
    }

    tab.previousButton
        = placeButton(sitting, QStringLiteral("上一题"), {25, 493, 130, 60}, 29, QStringLiteral("上一题"));
    tab.nextButton = placeButton(sitting, QStringLiteral("下一题"), {165, 493, 130, 60}, 29, QStringLiteral("下一题"));
    tab.flagButton = placeButton(sitting, QStringLiteral("标记"), {305, 493, 130, 60}, 29, QStringLiteral("标记"));
    tab.flagButton->setCheckable(true);
    tab.handInButton = placeButton(sitting, QStringLiteral("交卷"), {445, 493, 130, 60}, 29, QStringLiteral("交卷"));
    // Same rectangle as the hand-in button: only one of the two is shown, the hand-in button
    // during the exam and this one in the review.
    tab.newExamButton
        = placeButton(sitting, QStringLiteral("新考试"), {445, 493, 130, 60}, 29, QStringLiteral("新考试"));
    tab.newExamButton->hide();
    tab.position = placeCaption(sitting, QStringLiteral("考试进度"), {585, 493, 320, 60}, 24, Qt::AlignCenter);

    tab.clock = placeCaption(sitting, QStringLiteral("考试时间"), {925, 38, 351, 50}, 29, Qt::AlignCenter);
    tab.counts
        = placeCaption<FittingLabel>(sitting, QStringLiteral("考试计数"), {925, 92, 351, 30}, 19, Qt::AlignCenter);
    placeAnswerSheet(tab, sitting);
    tab.legend = placeCaption(sitting, QStringLiteral("答题卡说明"), {925, 493, 351, 30}, 16, Qt::AlignCenter);
    // The sitting panel stays hidden until an exam is shown, so the settings panel is what the
    // page first displays.
    sitting->hide();
}

} // namespace

MockExamTab placeMockExamControls(
    QWidget* page, const QCheckBox& practiceOption, const QPlainTextEdit& practiceQuestion)
{
    MockExamTab tab;
    tab.page = page;
    // The settings panel is placed first and the sitting panel second, both as children of the
    // page, and each fills the tab's fields for its own controls.
    placeSettings(tab);
    placeSitting(tab, practiceOption, practiceQuestion);
    return tab;
}

} // namespace lunvexa
