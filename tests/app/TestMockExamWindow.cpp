#include "CapturePages.h"
#include "FileBytes.h"
#include "GbkPrinting.h"
#include "LocalHttpServer.h"
#include "ProgramDriving.h"
#include "RecordPrinting.h"
#include "SqlText.h"
#include "ThreadWarnings.h"
#include "app/ExamGridModel.h"
#include "app/MockExamPage.h"
#include "app/Program.h"
#include "bank/BankFileText.h"
#include "bank/Category.h"
#include "bank/QuestionTable.h"
#include "common/AppState.h"
#include "common/ExamPage.h"
#include "common/GbkCodec.h"
#include "exam/MockExam.h"
#include "record/ExamInProgress.h"
#include "record/LearningRecord.h"
#include "record/RecordAnswers.h"
#include "record/RecordExams.h"
#include "record/RecordWrongAnswers.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

using namespace lunvexa;

namespace {

const QString& stamp = ProgramDriving::servedStamp;

// How the test answers each question of the bank, and what the review then shows.
struct Plan
{
    QuestionRow row;
    QList<Qt::Key> keys; // pressed in this order
    bool flag = false;
    QString ticks; // box by box: "1" ticked, "0" not
    QString review; // box by box: "G" green (a correct option), "R" red (ticked wrongly), "-" neither
    bool right = false;
};

// Right, wrong, right with two ticks, unanswered (and flagged), right after a tick taken back:
// 3 of 5, 60 points.
const std::vector<Plan> plans = {
    {{"1", "问题一", "甲     乙     丙", "乙"}, {Qt::Key_2}, false, "010", "-G-", true},
    {{"2", "问题二", "对     错", "对"}, {Qt::Key_2}, false, "01", "GR", false},
    {{"3", "问题三", "A     B     C     D", "A|C"}, {Qt::Key_1, Qt::Key_3}, false, "1010", "G-G-", true},
    {{"4", "问题四", "东     南     西     北     中", "中"}, {}, true, "00000", "----G", false},
    {{"5", "问题五", "红     绿", "绿"}, {Qt::Key_1, Qt::Key_2, Qt::Key_1}, false, "01", "-G", true},
};

std::vector<QuestionRow> bankRows()
{
    std::vector<QuestionRow> rows;
    for (const Plan& plan : plans)
        rows.push_back(plan.row);
    return rows;
}

const Plan& planOf(const QString& question)
{
    return *std::find_if(
        plans.begin(), plans.end(), [&](const Plan& plan) { return fromGbk(plan.row.question) == question; });
}

// A question of a paper by type: the options ticked (by their texts, in the order ticked), and
// where the shuffled boxes must show some options.
struct TypedPlan
{
    QuestionRow row;
    QStringList ticks;
    bool right = false;
    QString type; // as the caption above the question reads
    QStringList first; // the first boxes' options, in order
    QString last; // the last box's option, if it must stand last
};

// Two of each type; the paper takes both true/false, one single and both multiple choice
// questions: 4 of 5 right, but 5.5 of 7.5 points, a score of 73.3, which fails a pass mark of 80
// that a share of the questions right would reach.
const std::vector<TypedPlan> typedPlans = {
    {{"1", "判断一", "错误     正确", "正确"}, {QStringLiteral("正确")}, true, QStringLiteral("判断题 (1分)"),
        {QStringLiteral("正确"), QStringLiteral("错误")}, {}},
    {{"2", "判断二", "错     对", "错"}, {QStringLiteral("错")}, true, QStringLiteral("判断题 (1分)"),
        {QStringLiteral("对"), QStringLiteral("错")}, {}},
    {{"3", "单选一", "以上都对     甲     乙     丙", "乙"}, {QStringLiteral("乙")}, true,
        QStringLiteral("单选题 (1.5分)"), {}, QStringLiteral("以上都对")},
    {{"4", "单选二", "东     南     西     北     都对", "北"}, {QStringLiteral("北")}, true,
        QStringLiteral("单选题 (1.5分)"), {}, QStringLiteral("都对")},
    {{"5", "多选一", "A     B     C     D", "A|C"}, {QStringLiteral("C"), QStringLiteral("A")}, true,
        QStringLiteral("多选题 (2分)"), {}, {}},
    {{"6", "多选二", "红     绿     以上都对     蓝", "红|绿"}, {QStringLiteral("红")}, false,
        QStringLiteral("多选题 (2分)"), {}, QStringLiteral("以上都对")},
};

const TypedPlan& typedPlanOf(const QString& question)
{
    return *std::find_if(typedPlans.begin(), typedPlans.end(),
        [&](const TypedPlan& plan) { return fromGbk(plan.row.question) == question; });
}

} // namespace

// The page "模拟考试" of the real window under the offscreen platform, on bank files in a
// temporary folder, with a time server on 127.0.0.1 and an exam clock the test moves by hand.
class TestMockExamWindow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void looksLikeThePracticePage();
    void remembersTheSettings();
    void boundsTheCountByTheBankList();
    void takesANumberTypedPastItsBounds_data();
    void takesANumberTypedPastItsBounds();
    void refusesAnEmptyBankList();
    void sitsAnExamFromTheKeyboard_data();
    void sitsAnExamFromTheKeyboard();
    void sitsAPaperByTypeWithShuffledOptions();
    void refusesToChangeTheBankDuringTheExam_data();
    void refusesToChangeTheBankDuringTheExam();
    void handsInWhenTheTimeIsUp();
    void savesTheExamAsItGoes();
    void resumesAfterARestart_data();
    void resumesAfterARestart();
    void dropsAnExamItCannotRead();
    void keepsEachCopysExamApart();
    void typingBoxesKeepTheirKeys();

private:
    Endpoints endpoints() const;
    void startProgram();
    void stopProgram();
    void writeBank(const std::vector<QuestionRow>& rows = bankRows());
    void startExam();
    // The texts the visible option boxes show, box by box.
    QStringList shownOptions() const;
    // Hands in through the confirmation, answered with its default button.
    void handIn();

    const MockExamTab& exam() const { return m_program->window().controls().mockExam; }
    QString statusText() const { return m_program->window().controls().top.status->text(); }
    QString question() const { return exam().question->toPlainText(); }
    // Box by box, as far as boxes are shown: "1" ticked, "0" not.
    QString shownTicks() const;
    // Box by box, as far as boxes are shown: "G" green, "R" red, "-" the option boxes' own colour.
    QString shownColours() const;
    QColor labelColour(const QLabel* label, QPalette::ColorRole role) const { return label->palette().color(role); }
    QMessageBox* confirmation() const { return m_program->window().findChild<QMessageBox*>(); }
    const ExamGridModel& sheet() const { return *static_cast<const ExamGridModel*>(exam().answerSheet->model()); }
    // The cell of the question on the answer sheet, and what it says.
    QString cellText(int question, int role) const { return sheet().indexOf(question).data(role).toString(); }
    // The questions the answer sheet holds.
    int sheetQuestions() const;
    void showQuestion(int index);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    LocalHttpServer m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<Program> m_program;
    std::int64_t m_now = 5'000'000; // the exam clock, read on this thread only
};

void TestMockExamWindow::initTestCase()
{
    ThreadWarnings::install();
    QVERIFY(m_server.start());
    ProgramDriving::serveTime(m_server);
}

void TestMockExamWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestMockExamWindow::cleanup()
{
    if (m_program)
        stopProgram();
    m_dir.reset();
    QCOMPARE(ThreadWarnings::take(), QStringList());
}

Endpoints TestMockExamWindow::endpoints() const
{
    return {m_server.url("/"), m_server.url("/notice"), m_server.url("/download")};
}

void TestMockExamWindow::startProgram()
{
    m_state = std::make_unique<AppState>();
    m_program = std::make_unique<Program>(*m_state, m_dir->path(), endpoints(), [this] { return m_now; });
    new QAbstractItemModelTester(
        exam().answerSheet->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, m_program.get());
    m_program->onWindowCreated();
    m_program->window().show();
    m_program->window().controls().tabs->setCurrentWidget(exam().page);
    ProgramDriving::waitUntilIdle(*m_program);
}

void TestMockExamWindow::stopProgram()
{
    ProgramDriving::waitUntilIdle(*m_program);
    QVERIFY(m_program->shutDown(5000));
    m_program.reset();
    m_state.reset();
}

void TestMockExamWindow::writeBank(const std::vector<QuestionRow>& rows)
{
    QVERIFY(writeFileBytes(bankFilePath(m_dir->path(), "安全管理"), bankFileText(rows)));
}

QStringList TestMockExamWindow::shownOptions() const
{
    QStringList options;
    for (const QCheckBox* box : exam().optionBoxes) {
        if (box->isVisible())
            options << box->text();
    }
    return options;
}

void TestMockExamWindow::startExam()
{
    ProgramDriving::click(*m_program, exam().startButton);
    QVERIFY(exam().sitting->isVisible());
}

void TestMockExamWindow::handIn()
{
    ProgramDriving::click(*m_program, exam().handInButton);
    QMessageBox* box = confirmation();
    QVERIFY(box);
    QTest::keyClick(box, Qt::Key_Return);
    ProgramDriving::waitUntilIdle(*m_program);
    QVERIFY(exam().newExamButton->isVisible());
}

QString TestMockExamWindow::shownTicks() const
{
    QString ticks;
    for (const QCheckBox* box : exam().optionBoxes) {
        if (box->isVisible())
            ticks += box->isChecked() ? u'1' : u'0';
    }
    return ticks;
}

QString TestMockExamWindow::shownColours() const
{
    const QColor own(232, 244, 255);
    QString colours;
    for (const QCheckBox* box : exam().optionBoxes) {
        if (!box->isVisible())
            continue;
        const QColor colour = box->palette().color(box->backgroundRole());
        colours += colour == QColor::fromRgb(AnswerColour::right) ? u'G'
            : colour == QColor::fromRgb(AnswerColour::wrong)      ? u'R'
            : colour == own                                       ? u'-'
                                                                  : u'?';
    }
    return colours;
}

int TestMockExamWindow::sheetQuestions() const
{
    int questions = 0;
    for (int row = 0; row < sheet().rowCount(); ++row) {
        for (int column = 0; column < sheet().columnCount(); ++column)
            questions += sheet().questionAt(sheet().index(row, column)) >= 0 ? 1 : 0;
    }
    return questions;
}

void TestMockExamWindow::showQuestion(int index)
{
    QTableView* view = exam().answerSheet;
    const QModelIndex cell = sheet().indexOf(index);
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    QCOMPARE(exam().position->text(), QStringLiteral("第%1题, 共%2题").arg(index + 1).arg(sheetQuestions()));
}

void TestMockExamWindow::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    ProgramDriving::pressKey(*m_program, key, modifiers);
}

void TestMockExamWindow::looksLikeThePracticePage()
{
    writeBank();
    startProgram();
    const MainWindow::Controls& controls = m_program->window().controls();
    QCOMPARE(controls.tabs->tabText(controls.tabs->indexOf(exam().page)), QStringLiteral("模拟考试"));
    QCOMPARE(controls.tabs->indexOf(exam().page), controls.tabs->indexOf(controls.wrongAnswers.page) + 1);

    for (int box = 1; box <= optionBoxCount; ++box) {
        const QCheckBox* practice = controls.exam.optionBoxes[static_cast<size_t>(box - 1)];
        const QCheckBox* option = exam().optionBoxes[static_cast<size_t>(box - 1)];
        QCOMPARE(option->font(), practice->font());
        QCOMPARE(
            option->palette().color(option->backgroundRole()), practice->palette().color(practice->backgroundRole()));
        QCOMPARE(option->palette().color(QPalette::WindowText), practice->palette().color(QPalette::WindowText));
        QCOMPARE(option->style(), practice->style());
        QCOMPARE(option->toolTip(), practice->toolTip());
    }
    QCOMPARE(exam().question->font(), controls.exam.question->font());

    const std::map<QString, QWidget*> named = {
        {QStringLiteral("考试题数"), exam().questionCount},
        {QStringLiteral("考试时长"), exam().minutes},
        {QStringLiteral("及格分数"), exam().passMark},
        {QStringLiteral("答题卡"), exam().answerSheet},
        {QStringLiteral("组卷方式"), exam().paperMode},
        {QStringLiteral("选项乱序"), exam().shuffledOptions},
        {QStringLiteral("判断题数"), exam().typeCounts[0]},
        {QStringLiteral("单选题数"), exam().typeCounts[1]},
        {QStringLiteral("多选题数"), exam().typeCounts[2]},
        {QStringLiteral("判断分值"), exam().typePoints[0]},
        {QStringLiteral("单选分值"), exam().typePoints[1]},
        {QStringLiteral("多选分值"), exam().typePoints[2]},
    };
    for (const auto& [name, control] : named)
        QCOMPARE(control->accessibleName(), name);
    QCOMPARE(exam().minutes->value(), 120);
    QCOMPARE(exam().passMark->value(), 80);
    QCOMPARE(exam().paperMode->currentText(), QStringLiteral("随机抽题"));
    QCOMPARE(exam().paperMode->itemText(1), QStringLiteral("按题型抽题"));
    QVERIFY(!exam().shuffledOptions->isChecked());
    QCOMPARE(exam().typePoints[0]->value(), 1.0);
    QCOMPARE(exam().typePoints[1]->value(), 1.0);
    QCOMPARE(exam().typePoints[2]->value(), 2.0);
    // The counts of each type show for a paper by type only.
    QVERIFY(exam().questionCount->isVisible());
    QVERIFY(!exam().typeCounts[0]->isVisible());
    exam().paperMode->setCurrentIndex(1);
    QVERIFY(!exam().questionCount->isVisible());
    QVERIFY(exam().typeCounts[0]->isVisible());
    QVERIFY(exam().settings->isVisible());
    QVERIFY(!exam().sitting->isVisible());
    QVERIFY(!exam().resumeOffer->isVisible());
}

void TestMockExamWindow::remembersTheSettings()
{
    writeBank(); // 1 true/false, 3 single and 1 multiple choice question
    startProgram();
    exam().questionCount->setValue(4);
    exam().minutes->setValue(45);
    exam().passMark->setValue(70);
    exam().paperMode->setCurrentIndex(1);
    exam().typeCounts[1]->setValue(2);
    exam().typeCounts[2]->setValue(0);
    exam().typePoints[1]->setValue(1.5);
    exam().shuffledOptions->click();
    m_program->window().controls().exam.shuffledOptions->click();
    stopProgram();

    startProgram();
    QCOMPARE(exam().questionCount->value(), 4);
    QCOMPARE(exam().minutes->value(), 45);
    QCOMPARE(exam().passMark->value(), 70);
    QCOMPARE(exam().paperMode->currentIndex(), 1);
    const QList<int> counts {
        exam().typeCounts[0]->value(), exam().typeCounts[1]->value(), exam().typeCounts[2]->value()};
    QCOMPARE(counts, (QList<int> {1, 2, 0}));
    QCOMPARE(exam().typePoints[1]->value(), 1.5);
    QCOMPARE(exam().paperSummary->text(), QStringLiteral("共 3 题, 满分 4 分"));
    QVERIFY(exam().shuffledOptions->isChecked());
    QVERIFY(m_program->window().controls().exam.shuffledOptions->isChecked());
    startExam();
    QCOMPARE(sheetQuestions(), 3);
    QCOMPARE(exam().clock->text(), QStringLiteral("剩余 45:00"));
}

// The default of 100 questions shows as the bank list's row count, and follows it as it grows.
void TestMockExamWindow::boundsTheCountByTheBankList()
{
    writeBank();
    startProgram();
    QCOMPARE(exam().questionCount->maximum(), 5);
    QCOMPARE(exam().questionCount->value(), 5);
    QCOMPARE(exam().bankSize->text(), QStringLiteral("最多 5 题 (题库列表现有 5 题)"));

    m_program->window().bankTable()->appendRows(
        {{"6", "问题六", "是     否", "是"}, {"7", "问题七", "是     否", "否"}});
    QCOMPARE(exam().questionCount->maximum(), 7);
    QCOMPARE(exam().questionCount->value(), 7);
    startExam();
    QCOMPARE(sheetQuestions(), 7);
}

// The keystroke past the maximum is not dropped: the number becomes the maximum when the typing
// ends, and the caption beside the box names the maximum.
void TestMockExamWindow::takesANumberTypedPastItsBounds_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("bound");

    QTest::newRow("100 questions of a bank of 5")
        << QStringLiteral("考试题数") << QStringLiteral("100") << 5 << QStringLiteral("最多 5 题 (题库列表现有 5 题)");
    QTest::newRow("99999 minutes") << QStringLiteral("考试时长") << QStringLiteral("99999") << 600
                                   << QStringLiteral("最长 600 分钟");
    QTest::newRow("0 minutes") << QStringLiteral("考试时长") << QStringLiteral("0") << 1
                               << QStringLiteral("最长 600 分钟");
    QTest::newRow("a pass mark of 150") << QStringLiteral("及格分数") << QStringLiteral("150") << 100
                                        << QStringLiteral("满分 100 分, 达到及格分数为合格");
    QTest::newRow("a number too long for any box")
        << QStringLiteral("及格分数") << QStringLiteral("99999999999999999999") << 100
        << QStringLiteral("满分 100 分, 达到及格分数为合格");
}

void TestMockExamWindow::takesANumberTypedPastItsBounds()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, bound);

    writeBank();
    startProgram();
    auto* spinBox = m_program->window().findChild<QSpinBox*>(box);
    m_program->window().controls().tabs->setCurrentWidget(exam().page);
    ProgramDriving::focusOn(*m_program, spinBox);
    spinBox->selectAll();
    QTest::keyClicks(spinBox, typed);
    QTest::keyClick(spinBox, Qt::Key_Return);

    QCOMPARE(spinBox->value(), value);
    QCOMPARE(spinBox->text(), QString::number(value) + spinBox->suffix());
    QCOMPARE(m_program->window().findChild<QLabel*>(box + QStringLiteral("上限"))->text(), bound);
}

void TestMockExamWindow::refusesAnEmptyBankList()
{
    startProgram(); // no bank file: the bank list stays empty
    QCOMPARE(exam().bankSize->text(), QStringLiteral("题库列表现有 0 题"));

    ProgramDriving::click(*m_program, exam().startButton);
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 题库列表为空, 不能开始考试, 请先导入题库"));
    QVERIFY(exam().settings->isVisible());
    QVERIFY(!exam().sitting->isVisible());
    // Nothing runs, so nothing is refused.
    ProgramDriving::click(*m_program, m_program->window().controls().top.importButton);
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 文件被占用,打开失败"));
}

void TestMockExamWindow::sitsAnExamFromTheKeyboard_data()
{
    QTest::addColumn<int>("passMark");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QColor>("resultColour");

    QTest::newRow("below the pass mark") << 80 << QStringLiteral("得分60分, 不合格")
                                         << QColor::fromRgb(AnswerColour::wrong);
    QTest::newRow("at the pass mark") << 60 << QStringLiteral("得分60分, 合格") << QColor::fromRgb(AnswerColour::right);
}

void TestMockExamWindow::sitsAnExamFromTheKeyboard()
{
    QFETCH(int, passMark);
    QFETCH(QString, result);
    QFETCH(QColor, resultColour);

    writeBank();
    startProgram();
    exam().passMark->setValue(passMark);
    ProgramDriving::focusOn(*m_program, exam().startButton);
    press(Qt::Key_Space);
    QVERIFY(exam().sitting->isVisible());
    QCOMPARE(exam().clock->text(), QStringLiteral("剩余 120:00"));
    QCOMPARE(labelColour(exam().clock, QPalette::WindowText), QColor(0, 136, 255));
    QCOMPARE(exam().counts->text(), QStringLiteral("已答 0 题, 未答 5 题"));

    // Answered in the order drawn; no right or wrong shows, and practice is not touched.
    std::vector<QuestionRow> drawn;
    for (int index = 0; index < 5; ++index) {
        QCOMPARE(exam().position->text(), QStringLiteral("第%1题, 共5题").arg(index + 1));
        const Plan& plan = planOf(question());
        drawn.push_back(plan.row);
        for (const Qt::Key key : plan.keys)
            press(key);
        if (plan.flag)
            press(Qt::Key_F);
        QCOMPARE(shownTicks(), plan.ticks);
        QCOMPARE(shownColours(), QString(plan.ticks.size(), u'-'));
        QCOMPARE(exam().flagButton->isChecked(), plan.flag);
        const QString state = plan.flag ? QStringLiteral("已标记")
            : plan.keys.isEmpty()       ? QStringLiteral("未答")
                                        : QStringLiteral("已答");
        QCOMPARE(cellText(index, Qt::ToolTipRole), QStringLiteral("第%1题: %2").arg(index + 1).arg(state));
        press(Qt::Key_Right);
    }
    QCOMPARE(exam().position->text(), QStringLiteral("第5题, 共5题"));
    press(Qt::Key_Left);
    QCOMPARE(exam().position->text(), QStringLiteral("第4题, 共5题"));
    QCOMPARE(exam().counts->text(), QStringLiteral("已答 4 题, 未答 1 题"));
    QCOMPARE(m_program->window().wrongAnswerTable()->rowCount(), 0);
    QCOMPARE(m_program->window().controls().top.score->text(), QString());
    QCOMPARE(m_state->drawPool.size(), size_t {4});

    m_now += 95'000;
    press(Qt::Key_Return, Qt::ControlModifier);
    QMessageBox* box = confirmation();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("还有 1 题未作答, 确定交卷吗?"));
    QTest::keyClick(box, Qt::Key_Return);
    ProgramDriving::waitUntilIdle(*m_program);
    // The focus goes back to the window where the exam's keys work.
    QCOMPARE(m_program->window().focusWidget(), exam().question);
    ProgramDriving::focusOn(*m_program, exam().question);

    QCOMPARE(exam().clock->text(), result);
    QCOMPARE(labelColour(exam().clock, QPalette::Window), resultColour);
    QCOMPARE(exam().counts->text(), QStringLiteral("用时 01:35, 答对 3 题, 答错 2 题"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 模拟考试已交卷, ") + result);
    QVERIFY(!exam().handInButton->isVisible());
    QVERIFY(!exam().flagButton->isVisible());

    // The review: the ticks given, the correct options green, the wrongly ticked red.
    for (int index = 0; index < 5; ++index) {
        showQuestion(index);
        const Plan& plan = planOf(question());
        QCOMPARE(shownTicks(), plan.ticks);
        QCOMPARE(shownColours(), plan.review);
        QCOMPARE(sheet().indexOf(index).data(Qt::BackgroundRole).value<QColor>(),
            QColor::fromRgb(plan.right ? AnswerColour::right : AnswerColour::wrong));
        // Nothing changes the answers any more.
        press(Qt::Key_1);
        QCOMPARE(shownTicks(), plan.ticks);
    }

    // Every question not answered right, in the order of the exam, as practice appends it.
    std::vector<QuestionRow> wrong;
    std::copy_if(drawn.begin(), drawn.end(), std::back_inserter(wrong),
        [](const QuestionRow& row) { return !planOf(fromGbk(row.question)).right; });
    QCOMPARE(m_program->window().wrongAnswerTable()->rows(), wrong);
    QCOMPARE(m_state->rightCount + m_state->wrongCount, 0);

    // The page "学习记录" lists the result.
    const MainWindow::Controls& controls = m_program->window().controls();
    controls.tabs->setCurrentWidget(controls.statistics.page);
    ProgramDriving::waitUntilIdle(*m_program);
    const QAbstractItemModel* listed = controls.statistics.examResultList->model();
    QCOMPARE(listed->rowCount(), 1);
    QCOMPARE(listed->index(0, 1).data().toString(), QStringLiteral("安全管理"));
    QCOMPARE(listed->index(0, 2).data().toString(), QStringLiteral("60分"));
    QCOMPARE(listed->index(0, 4).data().toString(), passMark == 60 ? QStringLiteral("合格") : QStringLiteral("不合格"));
    controls.tabs->setCurrentWidget(exam().page);

    ProgramDriving::click(*m_program, exam().newExamButton);
    QVERIFY(exam().settings->isVisible());
    QVERIFY(!exam().sitting->isVisible());
    stopProgram();

    LearningRecord record(m_dir->path());
    QCOMPARE(record.read(RecordExams::inProgress), std::vector<std::int64_t>());
    QCOMPARE(record.read(RecordWrongAnswers::list), wrong);
    const std::vector<RecordedExamResult> results = record.read(RecordExams::results);
    QCOMPARE(results.size(), size_t {1});
    // Drawn at random: 1 true/false, 3 single and 1 multiple choice question, a point each. Made at
    // the start without answers before, the forecast gives each question an even chance: 3 or more
    // of 5 right is 16 in 32, 4 or more 6 in 32.
    const ExamForecast forecast {500, 200, 800, passMark == 60 ? 500 : 188};
    const ExamResult expected {
        "安全管理", 5, 3, "60", passMark == 60, passMark, 95, {false, {1, 3, 1}, {2, 2, 2}, 6, 10}, forecast};
    QCOMPARE(results, (std::vector<RecordedExamResult> {{results.front().finishedAtMs, expected}}));
    std::vector<QuestionStanding> standings;
    for (const QuestionRow& row : drawn)
        standings.push_back({row.question, planOf(fromGbk(row.question)).right ? 1 : 0});
    QCOMPARE(record.read(RecordAnswers::standings), standings);
}

// A paper by type as the candidate composes it, with shuffled options, answered from the keyboard
// by the options' texts wherever the boxes show them: laid out by type, scored by points,
// reviewed, and recorded with the composition and with the answers in the options' stored order.
void TestMockExamWindow::sitsAPaperByTypeWithShuffledOptions()
{
    std::vector<QuestionRow> rows;
    for (const TypedPlan& plan : typedPlans)
        rows.push_back(plan.row);
    writeBank(rows);
    startProgram();
    exam().paperMode->setCurrentIndex(1);
    exam().shuffledOptions->click();
    const QList<int> counts {2, 1, 2};
    const QList<double> points {1, 1.5, 2};
    for (int type = 0; type < 3; ++type) {
        exam().typeCounts[static_cast<size_t>(type)]->setValue(counts[type]);
        exam().typePoints[static_cast<size_t>(type)]->setValue(points[type]);
        QCOMPARE(exam().typeCountBounds[static_cast<size_t>(type)]->text(), QStringLiteral("最多 2 题"));
    }
    QCOMPARE(exam().paperSummary->text(), QStringLiteral("共 5 题, 满分 7.5 分"));
    startExam();

    // The answer sheet: each type's group under its caption, on rows of their own.
    QCOMPARE(sheet().captionRows(), (QList<int> {0, 2, 4}));
    const QStringList captions {QStringLiteral("判断题 (共2题, 每题1分)"), QStringLiteral("单选题 (共1题, 每题1.5分)"),
        QStringLiteral("多选题 (共2题, 每题2分)")};
    for (int group = 0; group < 3; ++group) {
        QCOMPARE(sheet().index(2 * group, 0).data().toString(), captions[group]);
        QCOMPARE(exam().answerSheet->columnSpan(2 * group, 0), ExamGridModel::columns);
    }
    QCOMPARE(sheet().indexOf(2), sheet().index(3, 0));
    QCOMPARE(sheetQuestions(), 5);

    ProgramDriving::focusOn(*m_program, exam().question);
    QStringList drawn;
    for (int index = 0; index < 5; ++index) {
        const TypedPlan& plan = typedPlanOf(question());
        drawn << question();
        QCOMPARE(exam().questionType->text(), plan.type);
        QCOMPARE(exam().questionType->text().left(3), captions[index < 2 ? 0 : index < 3 ? 1 : 2].left(3));
        const QStringList shown = shownOptions();
        QCOMPARE(shown.mid(0, plan.first.size()), plan.first);
        if (!plan.last.isEmpty())
            QCOMPARE(shown.last(), plan.last);
        for (const QString& tick : plan.ticks)
            press(static_cast<Qt::Key>(Qt::Key_1 + shown.indexOf(tick)));
        press(Qt::Key_Right);
    }
    m_now += 20'000;
    press(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(confirmation());
    QCOMPARE(confirmation()->text(), QStringLiteral("所有题目都已作答, 确定交卷吗?"));
    QTest::keyClick(confirmation(), Qt::Key_Return);
    ProgramDriving::waitUntilIdle(*m_program);

    QCOMPARE(exam().clock->text(), QStringLiteral("得分73.3分, 不合格"));
    QCOMPARE(exam().counts->text(), QStringLiteral("用时 00:20, 答对 4 题, 答错 1 题, 得分 5.5/7.5 分"));
    // The review: the boxes as they were shown, the correct options green, the wrongly ticked red.
    ProgramDriving::focusOn(*m_program, exam().question);
    for (int index = 0; index < 5; ++index) {
        showQuestion(index);
        const TypedPlan& plan = typedPlanOf(question());
        const QStringList answer = fromGbk(plan.row.answer).split(u'|');
        QString ticks;
        QString colours;
        for (const QString& option : shownOptions()) {
            ticks += plan.ticks.contains(option) ? u'1' : u'0';
            colours += answer.contains(option) ? u'G' : plan.ticks.contains(option) ? u'R' : u'-';
        }
        QCOMPARE(shownTicks(), ticks);
        QCOMPARE(shownColours(), colours);
        QCOMPARE(sheet().indexOf(index).data(Qt::BackgroundRole).value<QColor>(),
            QColor::fromRgb(plan.right ? AnswerColour::right : AnswerColour::wrong));
    }
    stopProgram();

    LearningRecord record(m_dir->path());
    const std::vector<RecordedExamResult> results = record.read(RecordExams::results);
    QCOMPARE(results.size(), size_t {1});
    // The forecast of this paper by type, an even chance for each question: 6 of its 7.5 points take
    // both multiple choice questions (4 points) and 2 points of the other three, 4 in 32.
    const ExamResult expected {"安全管理", 5, 4, "73.3", false, 80, 20, {true, {2, 1, 2}, {2, 3, 4}, 11, 15},
        ExamForecast {500, 200, 800, 125}};
    QCOMPARE(results, (std::vector<RecordedExamResult> {{results.front().finishedAtMs, expected}}));
    // The answers given, in the order of the paper, each in the order its options are stored.
    QStringList given;
    for (const QString& question : drawn) {
        const QStringList stored = fromGbk(typedPlanOf(question).row.options).split(QStringLiteral("     "));
        QStringList ticked;
        for (const QString& option : stored) {
            if (typedPlanOf(question).ticks.contains(option))
                ticked << option;
        }
        given << ticked.join(u'|');
    }
    const std::string recorded = runSql(LearningRecord::databasePath(m_dir->path()),
        "SELECT group_concat(ticked, '/') FROM (SELECT ticked FROM answers ORDER BY id)");
    QCOMPARE(fromGbk(recorded), given.join(u'/'));
}

void TestMockExamWindow::refusesToChangeTheBankDuringTheExam_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("import") << QStringLiteral("按钮4") << QStringLiteral(" 模拟考试进行中, 交卷后才能导入题库");
    QTest::newRow("capture") << QStringLiteral("按钮2") << QStringLiteral(" 模拟考试进行中, 交卷后才能录入");
    QTest::newRow("save") << QStringLiteral("按钮3") << QStringLiteral(" 模拟考试进行中, 交卷后才能保存");
}

void TestMockExamWindow::refusesToChangeTheBankDuringTheExam()
{
    QFETCH(QString, button);
    QFETCH(QString, refusal);

    writeBank();
    startProgram();
    MainWindow& window = m_program->window();
    ProgramDriving::click(*m_program, window.controls().top.importButton); // a save needs an import first
    QGuiApplication::clipboard()->setText(fromGbk("测试练习\r\n" + pageBlock(1, "新题一") + "version"));
    const std::string bankBytes = fileBytes(bankFilePath(m_dir->path(), "安全管理"));
    window.bankTable()->setCell(0, 1, "改过的问题一"); // a save would write it
    const std::vector<QuestionRow> rows = window.bankTable()->rows();
    startExam();

    ProgramDriving::click(*m_program, window.findChild<QAbstractButton*>(button));
    QTRY_COMPARE(statusText(), stamp + refusal);
    QCOMPARE(window.bankTable()->rows(), rows);
    QCOMPARE(fileBytes(bankFilePath(m_dir->path(), "安全管理")), bankBytes);
    QVERIFY(exam().handInButton->isVisible());

    // The other pages stay in use: practice goes on beside the exam.
    window.controls().tabs->setCurrentWidget(window.controls().exam.page);
    window.optionBox(1)->click();
    ProgramDriving::click(*m_program, window.controls().exam.submitButton);
    QVERIFY(!window.controls().exam.answer->text().isEmpty());

    window.controls().tabs->setCurrentWidget(exam().page);
    handIn();
    ProgramDriving::click(*m_program, window.controls().top.importButton);
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 导入成功,合计5题目"));
}

// At 00:00 the exam is handed in by itself, also while the confirmation is open.
void TestMockExamWindow::handsInWhenTheTimeIsUp()
{
    writeBank();
    startProgram();
    exam().minutes->setValue(1);
    startExam();
    QCOMPARE(exam().clock->text(), QStringLiteral("剩余 01:00"));
    QCOMPARE(labelColour(exam().clock, QPalette::WindowText), QColor(230, 0, 0)); // the last five minutes
    ProgramDriving::click(*m_program, exam().handInButton);
    QVERIFY(confirmation());
    QCOMPARE(confirmation()->text(), QStringLiteral("还有 5 题未作答, 确定交卷吗?"));

    m_now += 59'500;
    QTRY_COMPARE(exam().clock->text(), QStringLiteral("剩余 00:01"));
    QVERIFY(exam().handInButton->isVisible());
    m_now += 500;
    QTRY_COMPARE(exam().clock->text(), QStringLiteral("得分0分, 不合格"));
    QCOMPARE(exam().counts->text(), QStringLiteral("用时 01:00, 答对 0 题, 答错 5 题"));
    QVERIFY(exam().newExamButton->isVisible());
    QTRY_COMPARE(confirmation(), nullptr);
    QTRY_COMPARE(m_program->window().wrongAnswerTable()->rowCount(), 5); // recorded on the action queue
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 考试时间到, 已自动交卷, 得分0分, 不合格"));
}

// The record holds the exam in progress after every change and every 15 seconds of the clock,
// so a program that is killed loses at most those seconds.
void TestMockExamWindow::savesTheExamAsItGoes()
{
    writeBank();
    startProgram();
    startExam();
    LearningRecord observer(m_dir->path());
    auto saved = [&observer] {
        // Read as it stands: the program holds the exam, so it is no exam to take.
        const std::vector<std::int64_t> ids = observer.read(RecordExams::inProgress);
        const std::optional<SavedExam> kept
            = ids.size() == 1 ? observer.read(RecordExams::savedInProgress, ids.front()) : std::nullopt;
        std::optional<PreparedExam> exam = kept ? PreparedExam::left(kept->paper, kept->changes) : std::nullopt;
        return exam ? std::optional(MockExam::sit(std::move(*exam), [] { return std::int64_t {0}; })) : std::nullopt;
    };
    QTRY_VERIFY(saved());
    const int boxes = static_cast<int>(saved()->options(0).size());

    exam().optionBoxes[static_cast<size_t>(boxes - 1)]->click();
    QTRY_VERIFY(saved()->isTicked(0, boxes));
    exam().flagButton->click();
    QTRY_VERIFY(saved()->isFlagged(0));
    exam().nextButton->click();
    QTRY_COMPARE(saved()->currentIndex(), 1);

    m_now += 14'000;
    QTRY_COMPARE(exam().clock->text(), QStringLiteral("剩余 119:46"));
    QCOMPARE(saved()->timeLeftMs(), 7'200'000);
    m_now += 1'000;
    QTRY_COMPARE(saved()->timeLeftMs(), 7'200'000 - 15'000);
}

void TestMockExamWindow::resumesAfterARestart_data()
{
    QTest::addColumn<bool>("resume");
    QTest::newRow("resumed") << true;
    QTest::newRow("discarded") << false;
}

void TestMockExamWindow::resumesAfterARestart()
{
    QFETCH(bool, resume);

    writeBank();
    startProgram();
    startExam();
    ProgramDriving::focusOn(*m_program, exam().question);
    QStringList questions;
    for (int index = 0; index < 3; ++index) {
        questions << question();
        if (index == 0)
            press(Qt::Key_1);
        if (index == 1)
            press(Qt::Key_F);
        press(Qt::Key_Right);
    }
    press(Qt::Key_Left);
    // Less than the 15 seconds between two saves: the end of the program saves the time left.
    m_now += 10'400;
    QTRY_COMPARE(exam().clock->text(), QStringLiteral("剩余 119:50"));
    stopProgram();

    startProgram();
    QVERIFY(exam().resumeOffer->isVisible());
    QCOMPARE(exam().resumeText->text(), QStringLiteral("上次的考试尚未交卷: 共5题, 已答1题, 剩余 119:50"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 上次的模拟考试未交卷, 可在“模拟考试”页继续"));
    m_now += 600'000; // the time the offer waits does not count

    if (!resume) {
        ProgramDriving::click(*m_program, exam().discardButton);
        QVERIFY(!exam().resumeOffer->isVisible());
        QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 上次未交卷的模拟考试已放弃"));
        stopProgram();
        startProgram();
        QVERIFY(!exam().resumeOffer->isVisible());
        QVERIFY(exam().startButton->isVisible());
        return;
    }
    ProgramDriving::click(*m_program, exam().resumeButton);
    QVERIFY(exam().sitting->isVisible());
    QVERIFY(!exam().resumeOffer->isVisible());
    QCOMPARE(exam().clock->text(), QStringLiteral("剩余 119:50"));
    QCOMPARE(exam().position->text(), QStringLiteral("第3题, 共5题"));
    QCOMPARE(question(), questions[2]);
    QCOMPARE(exam().counts->text(), QStringLiteral("已答 1 题, 未答 4 题"));
    ProgramDriving::focusOn(*m_program, exam().question);
    press(Qt::Key_Left);
    QCOMPARE(question(), questions[1]);
    QVERIFY(exam().flagButton->isChecked());
    press(Qt::Key_Left);
    QCOMPARE(question(), questions[0]);
    QCOMPARE(shownTicks().left(1), QStringLiteral("1"));
    QVERIFY(!exam().flagButton->isChecked());

    // It goes on as the exam it was: the bank list stays as it is until the hand-in.
    ProgramDriving::click(*m_program, m_program->window().controls().top.importButton);
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 模拟考试进行中, 交卷后才能导入题库"));
    handIn();
    // Of the fixture questions, only 问题二 is answered right by its first option alone.
    const bool firstRight = questions[0] == QStringLiteral("问题二");
    QCOMPARE(exam().counts->text(),
        QStringLiteral("用时 00:10, 答对 %1 题, 答错 %2 题").arg(firstRight ? 1 : 0).arg(firstRight ? 4 : 5));
}

// An exam in progress that cannot be read back is said once and removed from the record.
void TestMockExamWindow::dropsAnExamItCannotRead()
{
    writeBank();
    {
        LearningRecord record(m_dir->path());
        ExamInProgress::begin(record).savePaper("no exam");
    }
    startProgram();
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 上次未交卷的模拟考试无法读取, 已放弃"));
    QVERIFY(!exam().resumeOffer->isVisible());
    stopProgram();

    startProgram();
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 导入成功,合计5题目"));
    QVERIFY(!exam().resumeOffer->isVisible());
    stopProgram();
    LearningRecord record(m_dir->path());
    QCOMPARE(record.read(RecordExams::inProgress), std::vector<std::int64_t>());
}

// Two copies of the program in one folder, each sitting an exam: the second neither offers the
// first one's exam nor, at its hand-in, removes it; the first one's exam is offered once it ends.
void TestMockExamWindow::keepsEachCopysExamApart()
{
    writeBank();
    startProgram();
    startExam();
    ProgramDriving::focusOn(*m_program, exam().question);
    press(Qt::Key_1);

    AppState otherState;
    Program other(otherState, m_dir->path(), endpoints(), [this] { return m_now; });
    other.onWindowCreated();
    other.window().show();
    const MockExamTab& otherExam = other.window().controls().mockExam;
    other.window().controls().tabs->setCurrentWidget(otherExam.page);
    ProgramDriving::waitUntilIdle(other);
    QVERIFY(!otherExam.resumeOffer->isVisible());
    ProgramDriving::click(other, otherExam.startButton);
    QVERIFY(otherExam.sitting->isVisible());
    ProgramDriving::click(other, otherExam.handInButton);
    auto* box = other.window().findChild<QMessageBox*>();
    QVERIFY(box);
    QTest::keyClick(box, Qt::Key_Return);
    ProgramDriving::waitUntilIdle(other);
    QVERIFY(otherExam.newExamButton->isVisible());
    QVERIFY(other.shutDown(5000));
    {
        LearningRecord observer(m_dir->path());
        QCOMPARE(observer.read(RecordExams::inProgress).size(), size_t {1});
        QCOMPARE(observer.read(RecordExams::results).size(), size_t {1});
    }

    stopProgram();
    startProgram();
    QVERIFY(exam().resumeOffer->isVisible());
    QCOMPARE(exam().resumeText->text(), QStringLiteral("上次的考试尚未交卷: 共5题, 已答1题, 剩余 120:00"));
}

// While the focus is in a box the user types into, the exam's keys go to that box.
void TestMockExamWindow::typingBoxesKeepTheirKeys()
{
    writeBank();
    startProgram();
    startExam();
    auto* numberBox = m_program->window().findChild<QLineEdit*>(QStringLiteral("编辑框1"));
    ProgramDriving::focusOn(*m_program, numberBox);
    numberBox->clear();
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_Right, Qt::Key_F})
        press(key);
    press(Qt::Key_Return, Qt::ControlModifier);

    QCOMPARE(numberBox->text(), QStringLiteral("1f"));
    QCOMPARE(exam().position->text(), QStringLiteral("第1题, 共5题"));
    QCOMPARE(shownTicks(), QString(shownTicks().size(), u'0'));
    QVERIFY(!exam().flagButton->isChecked());
    QCOMPARE(confirmation(), nullptr);

    ProgramDriving::focusOn(*m_program, exam().question);
    press(Qt::Key_1);
    QCOMPARE(shownTicks().left(1), QStringLiteral("1"));
}

QTEST_MAIN(TestMockExamWindow)
#include "TestMockExamWindow.moc"
