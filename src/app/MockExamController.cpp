#include "MockExamController.h"

#include "ActionQueue.h"
#include "ControlText.h"
#include "ExamGridModel.h"
#include "MainWindow.h"
#include "RecordedPractice.h"
#include "RememberedExamSettings.h"
#include "WindowLook.h"
#include "bank/QuestionTable.h"
#include "common/GbkCodec.h"
#include "common/StatusReporter.h"
#include "exam/ExamDraw.h"
#include "record/LearningRecord.h"
#include "record/RecordExams.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <limits>

namespace lunvexa {

namespace {

// Often enough that the seconds of the countdown step evenly.
constexpr int tickMs = 200;

const QColor lastMinutesRed(230, 0, 0);

} // namespace

MockExamController::MockExamController(MainWindow& window, LearningRecord& record, RecordedPractice& practice,
    ActionQueue& actions, RandomSource& random, StatusReporter& status, BankCategory bankCategory, ExamClock clock)
    : m_window(window)
    , m_record(record)
    , m_practice(practice)
    , m_actions(actions)
    , m_random(random)
    , m_status(status)
    , m_bankCategory(std::move(bankCategory))
    , m_clock(std::move(clock))
    , m_sheet(new ExamGridModel(this))
{
    const MockExamTab& tab = controls();
    m_optionBackground = tab.optionBoxes.front()->palette().color(tab.optionBoxes.front()->backgroundRole());
    tab.answerSheet->setModel(m_sheet);
    m_ticker.setInterval(tickMs);
    connect(&m_ticker, &QTimer::timeout, this, &MockExamController::onTick);

    using RememberedExamSettings::Setting;
    connect(tab.questionCount, &QSpinBox::valueChanged, this, [this](int value) {
        m_wantedCount = value;
        RememberedExamSettings::keep(m_record, Setting::questionCount, value);
    });
    connect(tab.minutes, &QSpinBox::valueChanged, this,
        [this](int value) { RememberedExamSettings::keep(m_record, Setting::minutes, value); });
    connect(tab.passMark, &QSpinBox::valueChanged, this,
        [this](int value) { RememberedExamSettings::keep(m_record, Setting::passMark, value); });
    QuestionTable* bank = m_window.bankTable();
    connect(bank, &QAbstractItemModel::rowsInserted, this, &MockExamController::limitQuestionCount);
    connect(bank, &QAbstractItemModel::rowsRemoved, this, &MockExamController::limitQuestionCount);
    connect(bank, &QAbstractItemModel::modelReset, this, &MockExamController::limitQuestionCount);

    connect(tab.startButton, &QPushButton::clicked, this, &MockExamController::startExam);
    connect(tab.resumeButton, &QPushButton::clicked, this, &MockExamController::resume);
    connect(tab.discardButton, &QPushButton::clicked, this, &MockExamController::discardLeftExam);
    connect(tab.newExamButton, &QPushButton::clicked, this, &MockExamController::newExam);
    for (int box = 1; box <= optionBoxCount; ++box) {
        connect(tab.optionBoxes[static_cast<size_t>(box - 1)], &QCheckBox::clicked, this,
            [this, box](bool ticked) { onOptionClicked(box, ticked); });
    }
    connect(tab.previousButton, &QPushButton::clicked, this, [this] { step(-1); });
    connect(tab.nextButton, &QPushButton::clicked, this, [this] { step(1); });
    connect(tab.flagButton, &QPushButton::clicked, this, &MockExamController::onFlagClicked);
    connect(tab.handInButton, &QPushButton::clicked, this, &MockExamController::confirmHandIn);
    for (const auto signal : {&QListView::clicked, &QListView::activated})
        connect(tab.answerSheet, signal, this, [this](const QModelIndex& index) { goTo(index.row()); });

    limitQuestionCount();
    showView();
}

MockExamController::~MockExamController() = default;

const MockExamTab& MockExamController::controls() const
{
    return m_window.controls().mockExam;
}

void MockExamController::loadFromRecord()
{
    m_actions.post([this] {
        Remembered remembered {RememberedExamSettings::read(m_record), ExamInProgress::takeLeft(m_record)};
        QMetaObject::invokeMethod(
            this, [this, remembered = std::move(remembered)]() mutable { applyRemembered(std::move(remembered)); },
            Qt::QueuedConnection);
    });
}

void MockExamController::applyRemembered(Remembered remembered)
{
    const MockExamTab& tab = controls();
    // Bounded as at the start of an exam, but not yet by the bank list, which may still be loading.
    const ExamSettings settings = remembered.settings.bounded(std::numeric_limits<int>::max());
    m_wantedCount = settings.questionCount;
    {
        const QSignalBlocker minutesBlocker(tab.minutes);
        const QSignalBlocker passMarkBlocker(tab.passMark);
        tab.minutes->setValue(settings.minutes);
        tab.passMark->setValue(settings.passMark);
    }
    limitQuestionCount();
    if (remembered.left)
        offerToResume(std::move(*remembered.left));
}

void MockExamController::offerToResume(LeftExam left)
{
    const std::optional<MockExam> exam = MockExam::restore(left.snapshot, m_clock);
    if (!exam) {
        left.exam.remove();
        m_status.showStamped(" 上次未交卷的模拟考试无法读取, 已放弃");
        return;
    }
    m_left = std::move(left);
    controls().resumeText->setText(QStringLiteral("上次的考试尚未交卷: 共%1题, 已答%2题, %3")
                                       .arg(exam->questionCount())
                                       .arg(exam->questionCount() - exam->unansweredCount())
                                       .arg(fromGbk(exam->countdownText())));
    showView();
    m_status.showStamped(" 上次的模拟考试未交卷, 可在“模拟考试”页继续");
}

void MockExamController::limitQuestionCount()
{
    const MockExamTab& tab = controls();
    const int rows = m_window.bankTable()->rowCount();
    // The count chosen stays remembered; the box shows what the bank list can give.
    const QSignalBlocker blocker(tab.questionCount);
    tab.questionCount->setMaximum(std::max(rows, ExamSettings::minQuestionCount));
    tab.questionCount->setValue(std::min(m_wantedCount, tab.questionCount->maximum()));
    tab.bankSize->setText(
        rows > 0 ? QStringLiteral("最多 %1 题 (题库列表现有 %1 题)").arg(rows) : QStringLiteral("题库列表现有 0 题"));
}

bool MockExamController::isRunning() const
{
    return m_exam && !m_exam->isHandedIn();
}

void MockExamController::saveProgress()
{
    if (!isRunning())
        return;
    m_held->save(m_exam->snapshot());
    m_savedAt = m_clock();
}

void MockExamController::startExam()
{
    if (m_exam || m_drawing)
        return;
    m_drawing = true;
    const MockExamTab& tab = controls();
    const ExamSettings settings {m_wantedCount, tab.minutes->value(), tab.passMark->value()};
    m_actions.post([this, settings] {
        std::vector<QuestionRow> questions
            = drawExamQuestions(m_window.bankTable()->snapshot(), settings.questionCount, m_random);
        QMetaObject::invokeMethod(
            this,
            [this, settings, questions = std::move(questions), category = m_bankCategory(),
                held = ExamInProgress::begin(m_record)]() mutable {
                m_drawing = false;
                if (questions.empty()) {
                    m_status.showStamped(" 题库列表为空, 不能开始考试, 请先导入题库");
                    return;
                }
                // A new exam takes the place of the one left in progress, in the record too.
                if (m_left)
                    m_left->exam.remove();
                m_left.reset();
                begin(MockExam::start(std::move(questions), settings, std::move(category), m_clock), std::move(held));
            },
            Qt::QueuedConnection);
    });
}

void MockExamController::begin(std::optional<MockExam> exam, ExamInProgress held)
{
    if (!exam)
        return;
    m_exam = std::move(exam);
    m_held = std::move(held);
    m_sheet->setExam(&*m_exam);
    saveProgress();
    m_ticker.start();
    showView();
    showQuestion();
    showClock();
    showCounts();
    // Where no typing box takes the exam's keys.
    controls().question->setFocus();
}

void MockExamController::resume()
{
    if (m_exam || !m_left)
        return;
    LeftExam left = std::move(*m_left);
    m_left.reset();
    // The time the exam had left when it was saved: it did not run while the program was closed.
    begin(MockExam::restore(left.snapshot, m_clock), std::move(left.exam));
}

void MockExamController::discardLeftExam()
{
    if (!m_left)
        return;
    m_left->exam.remove();
    m_left.reset();
    showView();
    controls().startButton->setFocus();
    m_status.showStamped(" 上次未交卷的模拟考试已放弃");
}

void MockExamController::newExam()
{
    m_sheet->setExam(nullptr);
    m_exam.reset();
    showView();
    controls().startButton->setFocus();
}

void MockExamController::onOptionClicked(int box, bool ticked)
{
    // After the hand-in, or on a refused change, the box shows the exam's tick again.
    if (m_exam && m_exam->setTicked(box, ticked))
        changed(m_exam->currentIndex());
    else
        showQuestion();
}

void MockExamController::onFlagClicked()
{
    if (m_exam && m_exam->toggleFlag())
        changed(m_exam->currentIndex());
    else
        showQuestion();
}

void MockExamController::step(int by)
{
    if (m_exam)
        goTo(m_exam->currentIndex() + by);
}

void MockExamController::goTo(int index)
{
    if (!m_exam)
        return;
    const int before = m_exam->currentIndex();
    if (!m_exam->goTo(index))
        return;
    m_sheet->questionChanged(before);
    changed(m_exam->currentIndex());
}

void MockExamController::onTick()
{
    if (!isRunning())
        return;
    if (m_exam->handInIfTimeIsUp()) {
        handIn(true);
        return;
    }
    showClock();
    if (m_clock() - m_savedAt >= saveEveryMs)
        saveProgress();
}

void MockExamController::confirmHandIn()
{
    if (!isRunning() || m_confirmation)
        return;
    const int unanswered = m_exam->unansweredCount();
    const QString question = unanswered > 0 ? QStringLiteral("还有 %1 题未作答, 确定交卷吗?").arg(unanswered)
                                            : QStringLiteral("所有题目都已作答, 确定交卷吗?");
    // Opened, not run: the window and the countdown go on while it asks.
    auto* box
        = new QMessageBox(QMessageBox::Question, QStringLiteral("交卷"), question, QMessageBox::NoButton, &m_window);
    box->setObjectName(QStringLiteral("交卷确认"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* handInButton = box->addButton(QStringLiteral("交卷"), QMessageBox::AcceptRole);
    handInButton->setObjectName(QStringLiteral("确认交卷"));
    box->addButton(QStringLiteral("继续答题"), QMessageBox::RejectRole)->setObjectName(QStringLiteral("继续答题"));
    box->setDefaultButton(handInButton);
    connect(box, &QMessageBox::buttonClicked, this, [this, handInButton](QAbstractButton* clicked) {
        if (clicked == handInButton && isRunning())
            handIn(false);
    });
    m_confirmation = box;
    box->open();
}

void MockExamController::handIn(bool timeIsUp)
{
    const ExamOutcome& outcome = m_exam->handIn();
    m_ticker.stop();
    if (m_confirmation)
        m_confirmation->close();
    record(outcome);
    m_sheet->allChanged();
    showView();
    showQuestion();
    showClock();
    showCounts();
    controls().question->setFocus();
    m_status.showStamped((timeIsUp ? " 考试时间到, 已自动交卷, " : " 模拟考试已交卷, ") + outcome.resultText);
}

void MockExamController::record(const ExamOutcome& outcome)
{
    // Handed in: nothing is left to resume.
    m_held->remove();
    m_held.reset();
    std::vector<AnswerEntry> answers;
    const std::string& category = m_exam->category();
    for (int index = 0; index < m_exam->questionCount(); ++index) {
        answers.push_back({category, m_exam->question(index), m_exam->chosenAnswer(index),
            outcome.right[static_cast<size_t>(index)], AnswerPlace::exam});
    }
    ExamResult result {category, m_exam->questionCount(), outcome.rightCount, outcome.scoreText, outcome.passed,
        m_exam->settings().passMark, static_cast<int>(outcome.timeUsedMs / 1000)};
    // As practice answers are, in order with them: each answer kept, a wrong one's row in the
    // wrong-answer list; then the result.
    m_actions.post([this, answers = std::move(answers), result = std::move(result)]() mutable {
        for (AnswerEntry& answer : answers)
            m_practice.recordAnswer(std::move(answer));
        m_record.write(RecordExams::addResult, std::move(result));
    });
}

void MockExamController::changed(int question)
{
    m_sheet->questionChanged(question);
    showQuestion();
    showCounts();
    saveProgress();
}

void MockExamController::showQuestion()
{
    if (!m_exam)
        return;
    const MockExamTab& tab = controls();
    const int index = m_exam->currentIndex();
    const bool review = m_exam->isHandedIn();
    tab.question->setPlainText(shownQString(m_exam->question(index).question));
    const std::vector<std::string> options = m_exam->options(index);
    for (int box = 1; box <= optionBoxCount; ++box) {
        QCheckBox* option = tab.optionBoxes[static_cast<size_t>(box - 1)];
        const bool shown = box <= static_cast<int>(options.size());
        option->setText(shown ? captionText(options[static_cast<size_t>(box - 1)]) : QString());
        option->setVisible(shown);
        option->setChecked(m_exam->isTicked(index, box));
        // The review shows the correct options green and the wrongly ticked ones red.
        QColor background = m_optionBackground;
        if (review && m_exam->isCorrectOption(index, box))
            background = QColor::fromRgb(AnswerColour::right);
        else if (review && m_exam->isTicked(index, box))
            background = QColor::fromRgb(AnswerColour::wrong);
        setBackground(option, background);
    }
    tab.flagButton->setChecked(m_exam->isFlagged(index));
    tab.position->setText(QStringLiteral("第%1题, 共%2题").arg(index + 1).arg(m_exam->questionCount()));
    tab.answerSheet->scrollTo(m_sheet->index(index));
}

void MockExamController::showClock()
{
    if (!m_exam)
        return;
    QLabel* clock = controls().clock;
    QPalette palette = clock->palette();
    if (const std::optional<ExamOutcome>& outcome = m_exam->outcome()) {
        clock->setText(fromGbk(outcome->resultText));
        palette.setColor(QPalette::WindowText, Qt::black);
        palette.setColor(
            QPalette::Window, QColor::fromRgb(outcome->passed ? AnswerColour::right : AnswerColour::wrong));
    } else {
        clock->setText(fromGbk(m_exam->countdownText()));
        palette.setColor(QPalette::WindowText, m_exam->isInLastFiveMinutes() ? lastMinutesRed : accentBlue);
    }
    clock->setAutoFillBackground(m_exam->isHandedIn());
    clock->setPalette(palette);
}

void MockExamController::showCounts()
{
    if (!m_exam)
        return;
    QLabel* counts = controls().counts;
    if (const std::optional<ExamOutcome>& outcome = m_exam->outcome()) {
        counts->setText(QStringLiteral("用时 %1, 答对 %2 题, 答错 %3 题")
                            .arg(fromGbk(durationText(outcome->timeUsedMs)))
                            .arg(outcome->rightCount)
                            .arg(outcome->wrongCount));
    } else {
        const int unanswered = m_exam->unansweredCount();
        counts->setText(
            QStringLiteral("已答 %1 题, 未答 %2 题").arg(m_exam->questionCount() - unanswered).arg(unanswered));
    }
}

void MockExamController::showView()
{
    const MockExamTab& tab = controls();
    const bool sitting = m_exam.has_value();
    const bool review = sitting && m_exam->isHandedIn();
    tab.settings->setVisible(!sitting);
    tab.resumeOffer->setVisible(m_left.has_value());
    tab.sitting->setVisible(sitting);
    tab.flagButton->setVisible(!review);
    tab.handInButton->setVisible(!review);
    tab.newExamButton->setVisible(review);
    tab.legend->setText(
        review ? QStringLiteral("绿: 答对   红: 答错") : QStringLiteral("白: 未答   蓝: 已答   黄: 标记"));
}

} // namespace lunvexa
