/*
 * Keeps the wanted exam request, m_wanted, in step with the settings controls: each change writes
 * its field and remembers the value in the learning record. apply loads remembered values into the
 * controls with their signals blocked, so loading does not write them back. The bank list bounds
 * the counts. limitByBank caps the question count by the row count at once, and it counts the
 * question types on the action queue. The result is posted back to this object's thread, where
 * limitTypes caps each type's box. m_counting and m_countAgain keep one count running at a time
 * and add a single recount for changes made meanwhile.
 */
#include "MockExamSettings.h"

#include "ActionQueue.h"
#include "MockExamPage.h"
#include "RememberedExamSettings.h"
#include "bank/QuestionTable.h"
#include "common/GbkCodec.h"
#include "common/NumberText.h"
#include "exam/ExamDraw.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace lunvexa {

namespace {

using RememberedExamSettings::Setting;

int halvesOf(double points)
{
    // lround turns points into whole halves. For example, 1.5 gives 3, and 2.0 gives 4 even when
    // the double is stored as 1.9999.
    return static_cast<int>(std::lround(points * 2));
}

} // namespace

MockExamSettings::MockExamSettings(
    const MockExamTab& tab, const QuestionTable& bank, LearningRecord& record, ActionQueue& actions, QObject* parent)
    : QObject(parent)
    , m_tab(tab)
    , m_bank(bank)
    , m_record(record)
    , m_actions(actions)
{
    const auto keep = [this](Setting setting, int value) { RememberedExamSettings::keep(m_record, setting, value); };
    connect(tab.questionCount, &QSpinBox::valueChanged, this, [this, keep](int value) {
        m_wanted.settings.questionCount = value;
        keep(Setting::questionCount, value);
    });
    connect(tab.minutes, &QSpinBox::valueChanged, this, [this, keep](int value) {
        m_wanted.settings.minutes = value;
        keep(Setting::minutes, value);
    });
    connect(tab.passMark, &QSpinBox::valueChanged, this, [this, keep](int value) {
        m_wanted.settings.passMark = value;
        keep(Setting::passMark, value);
    });
    connect(tab.shuffledOptions, &QCheckBox::toggled, this, [this, keep](bool shuffled) {
        m_wanted.shuffledOptions = shuffled;
        keep(Setting::shuffledOptions, shuffled ? 1 : 0);
    });
    connect(tab.paperMode, &QComboBox::currentIndexChanged, this, [this, keep](int index) {
        m_wanted.composition.mode
            = index == static_cast<int>(PaperMode::byType) ? PaperMode::byType : PaperMode::random;
        keep(Setting::paperMode, static_cast<int>(m_wanted.composition.mode));
        showMode();
    });
    for (std::size_t type = 0; type < tab.typeCounts.size(); ++type) {
        connect(tab.typeCounts[type], &QSpinBox::valueChanged, this, [this, keep, type](int value) {
            m_wanted.composition.counts[type] = value;
            keep(RememberedExamSettings::typeCounts[type], value);
            showSummary();
        });
        connect(tab.typePoints[type], &QDoubleSpinBox::valueChanged, this, [this, keep, type](double value) {
            m_wanted.composition.pointHalves[type] = halvesOf(value);
            keep(RememberedExamSettings::typePoints[type], halvesOf(value));
            showSummary();
        });
    }
    // Any change in the bank list's rows, or a reset, bounds the counts again.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&bank, signal, this, &MockExamSettings::limitByBank);
    connect(&bank, &QAbstractItemModel::modelReset, this, &MockExamSettings::limitByBank);

    limitByBank();
    showMode();
}

void MockExamSettings::apply(const ExamRequest& remembered)
{
    // Bounded as at the start of an exam, but not yet by the bank list, which may still be loading.
    m_wanted.settings = remembered.settings.bounded(std::numeric_limits<int>::max());
    TypeCounts unbounded {};
    unbounded.fill(std::numeric_limits<int>::max());
    m_wanted.composition = remembered.composition.bounded(unbounded);
    m_wanted.shuffledOptions = remembered.shuffledOptions;
    {
        const QSignalBlocker minutes(m_tab.minutes);
        const QSignalBlocker passMark(m_tab.passMark);
        const QSignalBlocker shuffled(m_tab.shuffledOptions);
        const QSignalBlocker mode(m_tab.paperMode);
        m_tab.minutes->setValue(m_wanted.settings.minutes);
        m_tab.passMark->setValue(m_wanted.settings.passMark);
        m_tab.shuffledOptions->setChecked(m_wanted.shuffledOptions);
        m_tab.paperMode->setCurrentIndex(static_cast<int>(m_wanted.composition.mode));
        for (std::size_t type = 0; type < m_tab.typePoints.size(); ++type) {
            const QSignalBlocker points(m_tab.typePoints[type]);
            m_tab.typePoints[type]->setValue(m_wanted.composition.pointHalves[type] / 2.0);
        }
    }
    limitByBank();
    showMode();
}

void MockExamSettings::limitByBank()
{
    const int rows = m_bank.rowCount();
    // The count chosen stays remembered; the box shows what the bank list can give.
    {
        const QSignalBlocker blocker(m_tab.questionCount);
        // The maximum is at least minQuestionCount, so an empty bank list still leaves a valid
        // range.
        m_tab.questionCount->setMaximum(std::max(rows, ExamSettings::minQuestionCount));
        // The signal is blocked, so m_wanted keeps the chosen count. With 100 wanted and 30 rows
        // the box shows 30, and a later list of 200 rows brings back 100.
        m_tab.questionCount->setValue(std::min(m_wanted.settings.questionCount, m_tab.questionCount->maximum()));
    }
    m_tab.bankSize->setText(
        rows > 0 ? QStringLiteral("最多 %1 题 (题库列表现有 %1 题)").arg(rows) : QStringLiteral("题库列表现有 0 题"));
    // While a count is running, only a flag is set, so a second count is never posted alongside
    // it.
    if (m_counting)
        m_countAgain = true;
    else
        countTypes();
}

void MockExamSettings::countTypes()
{
    m_counting = true;
    m_actions.post([this] {
        const TypeCounts held = countQuestionTypes(m_bank.snapshot());
        // The counting runs on the action queue, and the result is queued back to this object's
        // thread, where the boxes live.
        QMetaObject::invokeMethod(
            this,
            [this, held] {
                m_counting = false;
                limitTypes(held);
                // exchange clears the flag, so any number of changes during a count cause only one
                // more count.
                if (std::exchange(m_countAgain, false))
                    countTypes();
            },
            Qt::QueuedConnection);
    });
}

void MockExamSettings::limitTypes(const TypeCounts& held)
{
    for (std::size_t type = 0; type < held.size(); ++type) {
        QSpinBox* box = m_tab.typeCounts[type];
        const QSignalBlocker blocker(box);
        box->setMaximum(held[type]);
        // As with the question count, the wanted count stays remembered, and a type the list lacks
        // gets a maximum of 0.
        box->setValue(std::min(m_wanted.composition.counts[type], held[type]));
        m_tab.typeCountBounds[type]->setText(QStringLiteral("最多 %1 题").arg(held[type]));
    }
    showSummary();
}

void MockExamSettings::showMode()
{
    const bool byType = m_wanted.composition.mode == PaperMode::byType;
    m_tab.randomPaper->setVisible(!byType);
    m_tab.paperByType->setVisible(byType);
    m_tab.paperSummary->setVisible(byType);
    showSummary();
}

void MockExamSettings::showSummary()
{
    // long long keeps count × halves from overflowing int.
    long long questions = 0;
    long long fullMarkHalves = 0;
    for (std::size_t type = 0; type < m_tab.typeCounts.size(); ++type) {
        questions += m_tab.typeCounts[type]->value();
        fullMarkHalves
            += static_cast<long long>(m_tab.typeCounts[type]->value()) * halvesOf(m_tab.typePoints[type]->value());
    }
    // Counts 20, 30 and 10 at 1, 1.5 and 2 points give halves 2, 3 and 4, so 40 + 90 + 40 = 170
    // halves: 60 questions for 85 points.
    m_tab.paperSummary->setText(QStringLiteral("共 %1 题, 满分 %2 分")
                                    .arg(questions)
                                    .arg(fromGbk(decimalText(static_cast<double>(fullMarkHalves) / 2))));
}

} // namespace lunvexa
