/*
 * Runs the mock-exam page. It connects the page's buttons, option boxes and answer sheet to a
 * session object and, after each change, refreshes the sheet model and the labels from the
 * session's exam. Work that reads the bank or the learning record (drawing a paper, taking a left
 * exam, recording a hand-in) is posted to the action queue. Its result comes back to this object's
 * thread through a queued call. The controller is also handed to its session twice at
 * construction: ask opens a non-modal confirmation, withdraw closes it, and recordHandIn queues
 * the answers and the result for the record.
 */
#include "MockExamController.h"

#include "ActionQueue.h"
#include "ControlText.h"
#include "ExamGridDelegate.h"
#include "ExamGridModel.h"
#include "MainWindow.h"
#include "MockExamSettings.h"
#include "RecordedPractice.h"
#include "RememberedExamSettings.h"
#include "WindowLook.h"
#include "bank/QuestionTable.h"
#include "common/GbkCodec.h"
#include "common/NumberText.h"
#include "common/StatusReporter.h"
#include "exam/ExamDraw.h"
#include "exam/PaperForecast.h"
#include "exam/RecordedExamStore.h"
#include "record/ExamInProgress.h"
#include "record/LearningRecord.h"
#include "record/RecordExams.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace lunvexa {

namespace {

// Often enough that the seconds of the countdown step evenly.
constexpr int tickMs = 200;

const QColor lastMinutesRed(230, 0, 0);

// Half points to text: 7 halves become 3.5.
QString pointsText(std::int64_t halves)
{
    return fromGbk(decimalText(static_cast<double>(halves) / 2));
}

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
    , m_settings(new MockExamSettings(window.controls().mockExam, *window.bankTable(), record, actions, this))
    , m_sheet(new ExamGridModel(this))
    , m_session(*this, *this, std::move(clock))
{
    const MockExamTab& tab = controls();
    // Taken before showQuestion ever recolours the boxes, so a question that needs no review
    // colour can set a box back to this.
    m_optionBackground = tab.optionBoxes.front()->palette().color(tab.optionBoxes.front()->backgroundRole());
    tab.answerSheet->setModel(m_sheet);
    m_ticker.setInterval(tickMs);
    connect(&m_ticker, &QTimer::timeout, this, &MockExamController::onTick);

    connect(tab.startButton, &QPushButton::clicked, this, &MockExamController::startExam);
    connect(tab.resumeButton, &QPushButton::clicked, this, &MockExamController::resume);
    connect(tab.discardButton, &QPushButton::clicked, this, &MockExamController::discardLeftExam);
    connect(tab.newExamButton, &QPushButton::clicked, this, &MockExamController::newExam);
    // Box numbers run from 1, as the session's setTicked and the exam's isTicked expect; the
    // vector index is one less.
    for (int box = 1; box <= optionBoxCount; ++box) {
        connect(tab.optionBoxes[static_cast<size_t>(box - 1)], &QCheckBox::clicked, this,
            [this, box](bool ticked) { onOptionClicked(box, ticked); });
    }
    connect(tab.previousButton, &QPushButton::clicked, this, [this] { step(-1); });
    connect(tab.nextButton, &QPushButton::clicked, this, [this] { step(1); });
    connect(tab.flagButton, &QPushButton::clicked, this, &MockExamController::onFlagClicked);
    connect(tab.handInButton, &QPushButton::clicked, this, [this] { m_session.askToHandIn(); });
    // A mouse click and keyboard activation of a cell both jump to its question; caption and blank
    // cells give -1 and are ignored.
    for (const auto signal : {&QTableView::clicked, &QTableView::activated}) {
        connect(tab.answerSheet, signal, this, [this](const QModelIndex& index) {
            if (const int question = m_sheet->questionAt(index); question >= 0)
                goTo(question);
        });
    }
    // With no exam yet, the page starts on its settings view.
    showView();
}

MockExamController::~MockExamController() = default;

const MockExamTab& MockExamController::controls() const
{
    return m_window.controls().mockExam;
}

void MockExamController::loadFromRecord()
{
    // Reading the remembered settings and taking a left exam both touch the record, so they run as
    // a queued action; the widgets are changed only in the queued call back on this object.
    m_actions.post([this] {
        ExamRequest remembered = RememberedExamSettings::read(m_record);
        std::optional<ExamInProgress> held;
        std::optional<PreparedExam> left;
        if (std::optional<LeftExam> taken = ExamInProgress::takeLeft(m_record)) {
            // Read back here: the paper of a long exam takes a while.
            left = PreparedExam::left(taken->saved.paper, taken->saved.changes);
            // The held record goes on even when the paper could not be read back (left empty);
            // offerToResume then learns from the session whether the left exam can be used.
            held = std::move(taken->exam);
        }
        QMetaObject::invokeMethod(
            this,
            [this, remembered, held = std::move(held), left = std::move(left)]() mutable {
                // The remembered settings are applied whether or not there is a left exam to
                // offer.
                m_settings->apply(remembered);
                if (held)
                    offerToResume(std::move(left), std::make_unique<RecordedExamStore>(std::move(*held)));
            },
            Qt::QueuedConnection);
    });
}

void MockExamController::offerToResume(std::optional<PreparedExam> left, std::unique_ptr<ExamStore> store)
{
    // When the session refuses the left exam, the user gets only a status line and the page keeps
    // its settings view.
    if (!m_session.offerLeft(std::move(left), std::move(store))) {
        m_status.showStamped(" 上次未交卷的模拟考试无法读取, 已放弃");
        return;
    }
    const ExamProgress& offered = *m_session.leftExam();
    const auto questions = static_cast<int>(offered.questions.size());
    // A question with no ticks counts as unanswered: 100 questions with 30 untouched read 共100题,
    // 已答70题.
    const auto unanswered = std::count_if(offered.questions.begin(), offered.questions.end(),
        [](const ExamQuestion& question) { return question.ticks == 0; });
    controls().resumeText->setText(QStringLiteral("上次的考试尚未交卷: 共%1题, 已答%2题, %3")
                                       .arg(questions)
                                       .arg(questions - unanswered)
                                       .arg(fromGbk(countdownText(offered.timeLeftMs))));
    showView();
    m_status.showStamped(" 上次的模拟考试未交卷, 可在“模拟考试”页继续");
}

bool MockExamController::isRunning() const
{
    return m_session.isRunning();
}

void MockExamController::saveProgress()
{
    m_session.saveTimeLeft();
}

void MockExamController::ask(const std::string& question)
{
    // Opened, not run: the window and the countdown go on while it asks.
    auto* box = new QMessageBox(
        QMessageBox::Question, QStringLiteral("交卷"), fromGbk(question), QMessageBox::NoButton, &m_window);
    box->setObjectName(QStringLiteral("交卷确认"));
    // The box frees itself once closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* handInButton = box->addButton(QStringLiteral("交卷"), QMessageBox::AcceptRole);
    handInButton->setObjectName(QStringLiteral("确认交卷"));
    box->addButton(QStringLiteral("继续答题"), QMessageBox::RejectRole)->setObjectName(QStringLiteral("继续答题"));
    box->setDefaultButton(handInButton);
    // The session gets an answer however the box ends. Only a click on 交卷 counts as yes, and the
    // page switches to the review only once the session reports the exam handed in.
    connect(box, &QMessageBox::finished, this, [this, box, handInButton] {
        m_session.answerHandIn(box->clickedButton() == handInButton);
        if (m_session.handedIn())
            handedIn();
    });
    m_confirmation = box;
    box->open();
}

void MockExamController::withdraw()
{
    // Closing the box still emits finished with some other button than 交卷 clicked, so the session
    // receives a refusal.
    if (m_confirmation)
        m_confirmation->close();
}

void MockExamController::recordHandIn(std::vector<AnswerEntry> answers, ExamResult result)
{
    // As practice answers are, in order with them: each answer kept, a wrong one's row in the
    // wrong-answer list; then the result.
    m_actions.post([this, answers = std::move(answers), result = std::move(result)]() mutable {
        for (AnswerEntry& answer : answers)
            m_practice.recordAnswer(std::move(answer));
        m_record.write(RecordExams::addResult, std::move(result));
    });
}

void MockExamController::startExam()
{
    // m_drawing refuses a second start while a draw is still queued, as an exam already open does.
    if (m_session.exam() || m_drawing)
        return;
    m_drawing = true;
    // The request is copied when the button is clicked, so later changes to the settings do not
    // reach this draw.
    m_actions.post([this, request = m_settings->request()] {
        const RowStore bank = m_window.bankTable()->snapshot();
        // What the candidate's answers so far promise for a paper of this kind, kept with the result
        // so the page "学习记录" can set the forecast beside the score.
        std::optional<ExamForecast> forecast;
        // An empty bank gets no forecast.
        if (bank.size() > 0) {
            const ExamSettings settings = request.settings.bounded(static_cast<int>(bank.size()));
            forecast = examForecast(forecastNow(m_record, bank, request.composition, settings));
        }
        std::optional<PreparedExam> prepared
            = PreparedExam::begin(drawPaper(bank, request, m_random), request.settings, m_bankCategory(), forecast);
        std::optional<ExamInProgress> held;
        // A record for the exam in progress is begun only for a paper actually drawn, so held has
        // a value whenever prepared does; the queued call dereferences it on that basis.
        if (prepared)
            held = ExamInProgress::begin(m_record);
        QMetaObject::invokeMethod(
            this,
            [this, prepared = std::move(prepared), held = std::move(held), emptyBank = bank.size() == 0]() mutable {
                // Cleared on either outcome, so the start button works again.
                m_drawing = false;
                if (!prepared) {
                    m_status.showStamped(
                        emptyBank ? " 题库列表为空, 不能开始考试, 请先导入题库" : " 所选题型的题数都为0, 不能开始考试");
                    return;
                }
                m_session.begin(std::move(*prepared), std::make_unique<RecordedExamStore>(std::move(*held)));
                began();
            },
            Qt::QueuedConnection);
    });
}

void MockExamController::began()
{
    // Also reached from resume; a session that is not running starts no ticker and shows nothing.
    if (!m_session.isRunning())
        return;
    // The sheet gets its exam before showQuestion, which scrolls the sheet to the current cell.
    showSheet();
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
    if (m_session.resumeLeft())
        began();
}

void MockExamController::discardLeftExam()
{
    if (!m_session.leftExam())
        return;
    m_session.discardLeft();
    showView();
    controls().startButton->setFocus();
    m_status.showStamped(" 上次未交卷的模拟考试已放弃");
}

void MockExamController::newExam()
{
    // The model drops its pointer before the session closes the exam, since the pointer must stay
    // valid until setExam is called again.
    m_sheet->setExam(nullptr);
    m_session.close();
    showView();
    controls().startButton->setFocus();
}

void MockExamController::onOptionClicked(int box, bool ticked)
{
    // After the hand-in, or on a refused change, the box shows the exam's tick again.
    if (m_session.setTicked(box, ticked))
        changed(m_session.exam()->currentIndex());
    else
        showQuestion();
}

void MockExamController::onFlagClicked()
{
    if (m_session.toggleFlag())
        changed(m_session.exam()->currentIndex());
    else
        showQuestion();
}

void MockExamController::step(int by)
{
    // The target may lie past either end; the session's goTo decides, and a refused move changes
    // nothing here.
    if (m_session.exam())
        goTo(m_session.exam()->currentIndex() + by);
}

void MockExamController::goTo(int index)
{
    if (!m_session.exam())
        return;
    const int before = m_session.exam()->currentIndex();
    if (!m_session.goTo(index))
        return;
    // Both the old and the new cell are refreshed, because the thick frame of currentRole moves
    // from one to the other.
    m_sheet->questionChanged(before);
    changed(m_session.exam()->currentIndex());
}

void MockExamController::onTick()
{
    // A tick that the session reports as a hand-in switches the page to the review; any other tick
    // only redraws the clock.
    if (m_session.tick())
        handedIn();
    else
        showClock();
}

void MockExamController::handedIn()
{
    // The ticker stops first, and every cell is refreshed, because after the hand-in each cell's
    // colour turns to right or wrong.
    m_ticker.stop();
    m_sheet->allChanged();
    showView();
    showQuestion();
    showClock();
    showCounts();
    controls().question->setFocus();
    m_status.showStamped(m_session.handInText());
}

void MockExamController::changed(int question)
{
    m_sheet->questionChanged(question);
    showQuestion();
    showCounts();
}

void MockExamController::showSheet()
{
    QTableView* sheet = controls().answerSheet;
    m_sheet->setExam(m_session.exam());
    // The previous paper's spans are cleared, as its caption rows may differ; each caption then
    // spans all 10 columns at the caption height.
    sheet->clearSpans();
    for (const int row : m_sheet->captionRows()) {
        sheet->setSpan(row, 0, 1, ExamGridModel::columns);
        sheet->setRowHeight(row, ExamGridDelegate::captionHeight);
    }
}

void MockExamController::showQuestion()
{
    const MockExam* exam = m_session.exam();
    if (!exam)
        return;
    const MockExamTab& tab = controls();
    const int index = exam->currentIndex();
    const bool review = exam->isHandedIn();
    // On a paper by type the question's points are appended, for example " (1.5分)" for 3 halves.
    QString type = fromGbk(questionTypeCaption(exam->questionType(index)));
    if (exam->composition().mode == PaperMode::byType)
        type += QStringLiteral(" (%1分)").arg(pointsText(exam->pointHalves(index)));
    tab.questionType->setText(type);
    tab.question->setPlainText(shownQString(exam->question(index).question));
    const std::vector<std::string> options = exam->options(index);
    for (int box = 1; box <= optionBoxCount; ++box) {
        QCheckBox* option = tab.optionBoxes[static_cast<size_t>(box - 1)];
        // Boxes beyond the question's options are emptied and hidden, so a two-option question
        // shows two boxes.
        const bool shown = box <= static_cast<int>(options.size());
        option->setText(shown ? captionText(options[static_cast<size_t>(box - 1)]) : QString());
        option->setVisible(shown);
        option->setChecked(exam->isTicked(index, box));
        // The review shows the correct options green and the wrongly ticked ones red.
        QColor background = m_optionBackground;
        // Correct takes precedence: a ticked correct option is green, a ticked wrong one red, and
        // an unticked wrong one keeps the boxes' own background.
        if (review && exam->isCorrectOption(index, box))
            background = QColor::fromRgb(AnswerColour::right);
        else if (review && exam->isTicked(index, box))
            background = QColor::fromRgb(AnswerColour::wrong);
        setBackground(option, background);
    }
    tab.flagButton->setChecked(exam->isFlagged(index));
    tab.position->setText(QStringLiteral("第%1题, 共%2题").arg(index + 1).arg(exam->questionCount()));
    // Keeps the current question's cell in view on the sheet.
    tab.answerSheet->scrollTo(m_sheet->indexOf(index));
}

void MockExamController::showClock()
{
    const MockExam* exam = m_session.exam();
    if (!exam)
        return;
    QLabel* clock = controls().clock;
    QPalette palette = clock->palette();
    // After the hand-in the clock shows the result on a green or red ground; before it, the
    // countdown is blue, and red in the last five minutes.
    if (const std::optional<ExamOutcome>& outcome = exam->outcome()) {
        clock->setText(fromGbk(outcome->resultText));
        palette.setColor(QPalette::WindowText, Qt::black);
        palette.setColor(
            QPalette::Window, QColor::fromRgb(outcome->passed ? AnswerColour::right : AnswerColour::wrong));
    } else {
        clock->setText(fromGbk(exam->countdownText()));
        palette.setColor(QPalette::WindowText, exam->isInLastFiveMinutes() ? lastMinutesRed : accentBlue);
    }
    // The background is filled only after the hand-in, so the countdown sits on the page's own
    // colour.
    clock->setAutoFillBackground(exam->isHandedIn());
    clock->setPalette(palette);
}

void MockExamController::showCounts()
{
    const MockExam* exam = m_session.exam();
    if (!exam)
        return;
    QLabel* counts = controls().counts;
    if (const std::optional<ExamOutcome>& outcome = exam->outcome()) {
        QString text = QStringLiteral("用时 %1, 答对 %2 题, 答错 %3 题")
                           .arg(fromGbk(durationText(outcome->timeUsedMs)))
                           .arg(outcome->rightCount)
                           .arg(outcome->wrongCount);
        // A paper by type counts points, not questions.
        if (outcome->composition.mode == PaperMode::byType) {
            text += QStringLiteral(", 得分 %1/%2 分")
                        .arg(pointsText(outcome->earnedHalves), pointsText(outcome->fullMarkHalves));
        }
        counts->setText(text);
    } else {
        // For example, 40 questions with 12 unanswered read 已答 28 题, 未答 12 题.
        const int unanswered = exam->unansweredCount();
        counts->setText(
            QStringLiteral("已答 %1 题, 未答 %2 题").arg(exam->questionCount() - unanswered).arg(unanswered));
    }
}

void MockExamController::showView()
{
    const MockExamTab& tab = controls();
    const bool sitting = m_session.exam() != nullptr;
    // The review view needs an open exam that has been handed in.
    const bool review = sitting && m_session.exam()->isHandedIn();
    tab.settings->setVisible(!sitting);
    // The resume offer shows independently of the other views, whenever the session holds a left
    // exam.
    tab.resumeOffer->setVisible(m_session.leftExam() != nullptr);
    tab.sitting->setVisible(sitting);
    tab.flagButton->setVisible(!review);
    tab.handInButton->setVisible(!review);
    // Once the exam is handed in, the flag and hand-in buttons give way to the new-exam button.
    tab.newExamButton->setVisible(review);
    tab.legend->setText(
        review ? QStringLiteral("绿: 答对   红: 答错") : QStringLiteral("白: 未答   蓝: 已答   黄: 标记"));
}

} // namespace lunvexa
