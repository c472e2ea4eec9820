#include "MockExamPage.h"

#include "ExamGridDelegate.h"
#include "PlacedControls.h"
#include "exam/ExamSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace lunvexa {

namespace {

const QColor offerBackground(232, 244, 255);

// Font sizes are character heights in pixels, in the face of the practice page.
QFont sized(const QFont& face, int pixels)
{
    QFont font = face;
    font.setPixelSize(pixels);
    return font;
}

class Placer final
{
public:
    explicit Placer(const QFont& face)
        : m_face(face)
    {
    }

    template <typename Control>
    Control* add(QWidget* parent, const QString& name, const QRect& rect, int fontPixels = 0) const
    {
        auto* control = placeControl<Control>(parent, name, rect);
        if (fontPixels > 0)
            control->setFont(sized(m_face, fontPixels));
        return control;
    }

    QWidget* panel(QWidget* parent, const QString& name, const QRect& rect) const
    {
        return add<QWidget>(parent, name, rect);
    }

    QPushButton* button(QWidget* parent, const QString& caption, const QRect& rect, int fontPixels) const
    {
        auto* button = add<QPushButton>(parent, caption, rect, fontPixels);
        makeButton(button, caption);
        return button;
    }

    // A label in the program's blue, drawing no background of its own.
    QLabel* label(QWidget* parent, const QString& name, const QRect& rect, int fontPixels, Qt::Alignment horizontal,
        const QString& caption = {}) const
    {
        auto* label = add<QLabel>(parent, name, rect, fontPixels);
        makeCaption(label, horizontal, caption);
        return label;
    }

    QSpinBox* setting(QWidget* parent, const QString& name, int top, int minimum, int maximum, int value,
        const QString& suffix = {}) const
    {
        label(parent, name + QStringLiteral("说明"), {25, top, 200, 40}, 24, Qt::AlignLeft, name);
        auto* box = add<QSpinBox>(parent, name, {235, top, 180, 40}, 21);
        box->setRange(minimum, maximum);
        box->setValue(value);
        box->setSuffix(suffix);
        box->setAccessibleName(name);
        return box;
    }

private:
    QFont m_face;
};

void placeSettings(MockExamTab& tab, const Placer& placer)
{
    const ExamSettings defaults;
    QWidget* settings = placer.panel(tab.page, QStringLiteral("考试设置"), {0, 0, 1300, 570});
    tab.settings = settings;
    tab.questionCount = placer.setting(settings, QStringLiteral("考试题数"), 48, ExamSettings::minQuestionCount,
        defaults.questionCount, defaults.questionCount, QStringLiteral(" 题"));
    tab.bankSize = placer.label(settings, QStringLiteral("题库题数"), {435, 48, 600, 40}, 19, Qt::AlignLeft);
    tab.minutes = placer.setting(settings, QStringLiteral("考试时长"), 103, ExamSettings::minMinutes,
        ExamSettings::maxMinutes, defaults.minutes, QStringLiteral(" 分钟"));
    tab.passMark = placer.setting(settings, QStringLiteral("及格分数"), 158, ExamSettings::minPassMark,
        ExamSettings::maxPassMark, defaults.passMark, QStringLiteral(" 分"));
    placer.label(settings, QStringLiteral("满分说明"), {435, 158, 600, 40}, 19, Qt::AlignLeft,
        QStringLiteral("满分 100 分, 达到及格分数为合格"));
    tab.startButton = placer.button(settings, QStringLiteral("开始考试"), {25, 223, 200, 60}, 29);
    placer.label(settings, QStringLiteral("考试说明"), {25, 293, 1250, 30}, 19, Qt::AlignLeft,
        QStringLiteral("考试中不显示对错, 交卷后可逐题查看。按键: 1 至 5 勾选, ← 上一题, → 下一题, F 标记, "
                       "Ctrl+Enter 交卷"));

    QWidget* offer = placer.panel(settings, QStringLiteral("未交卷考试栏"), {25, 343, 1250, 130});
    offer->setAutoFillBackground(true);
    QPalette palette = offer->palette();
    palette.setColor(QPalette::Window, offerBackground);
    offer->setPalette(palette);
    tab.resumeOffer = offer;
    tab.resumeText = placer.label(offer, QStringLiteral("未交卷考试"), {10, 5, 1230, 40}, 24, Qt::AlignLeft);
    tab.resumeButton = placer.button(offer, QStringLiteral("继续考试"), {10, 55, 200, 60}, 29);
    tab.discardButton = placer.button(offer, QStringLiteral("放弃考试"), {230, 55, 200, 60}, 29);
    offer->hide();
}

void placeSitting(
    MockExamTab& tab, const Placer& placer, const QCheckBox& practiceOption, const QPlainTextEdit& practiceQuestion)
{
    QWidget* sitting = placer.panel(tab.page, QStringLiteral("考试作答"), {0, 0, 1300, 570});
    tab.sitting = sitting;

    tab.question = placer.add<QPlainTextEdit>(sitting, QStringLiteral("考试题目"), {25, 38, 880, 120});
    tab.question->setReadOnly(true);
    tab.question->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tab.question->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tab.question->setFont(practiceQuestion.font());
    tab.question->setPalette(practiceQuestion.palette());
    tab.question->setAccessibleName(QStringLiteral("考试题目"));

    for (int box = 1; box <= optionBoxCount; ++box) {
        auto* option = placer.add<QCheckBox>(
            sitting, QStringLiteral("考试选择框%1").arg(box), {25, 168 + 65 * (box - 1), 880, 55});
        option->setFont(practiceOption.font());
        option->setPalette(practiceOption.palette());
        option->setAutoFillBackground(true);
        option->hide();
        tab.optionBoxes[static_cast<size_t>(box - 1)] = option;
    }

    tab.previousButton = placer.button(sitting, QStringLiteral("上一题"), {25, 493, 130, 60}, 29);
    tab.nextButton = placer.button(sitting, QStringLiteral("下一题"), {165, 493, 130, 60}, 29);
    tab.flagButton = placer.button(sitting, QStringLiteral("标记"), {305, 493, 130, 60}, 29);
    tab.flagButton->setCheckable(true);
    tab.handInButton = placer.button(sitting, QStringLiteral("交卷"), {445, 493, 130, 60}, 29);
    tab.newExamButton = placer.button(sitting, QStringLiteral("新考试"), {445, 493, 130, 60}, 29);
    tab.newExamButton->hide();
    tab.position = placer.label(sitting, QStringLiteral("考试进度"), {585, 493, 320, 60}, 24, Qt::AlignCenter);

    tab.clock = placer.label(sitting, QStringLiteral("考试时间"), {925, 38, 351, 50}, 29, Qt::AlignCenter);
    tab.counts = placer.label(sitting, QStringLiteral("考试计数"), {925, 92, 351, 30}, 19, Qt::AlignCenter);
    tab.answerSheet = placer.add<QListView>(sitting, QStringLiteral("答题卡"), {925, 128, 351, 355}, 14);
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
    tab.legend = placer.label(sitting, QStringLiteral("答题卡说明"), {925, 493, 351, 30}, 16, Qt::AlignCenter);
    sitting->hide();
}

} // namespace

MockExamTab placeMockExamControls(
    QWidget* page, const QCheckBox& practiceOption, const QPlainTextEdit& practiceQuestion)
{
    MockExamTab tab;
    tab.page = page;
    const Placer placer(practiceQuestion.font());
    placeSettings(tab, placer);
    placeSitting(tab, placer, practiceOption, practiceQuestion);
    return tab;
}

} // namespace lunvexa
