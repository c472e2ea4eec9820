#include "GbkPrinting.h"
#include "ProgramFixture.h"
#include "SqlText.h"
#include "ThreeQuestionBank.h"

#include "app/DailyChart.h"
#include "app/DueChart.h"
#include "app/FittingLabel.h"
#include "bank/QuestionTable.h"
#include "common/GbkCodec.h"
#include "common/TextPrimitives.h"
#include "exam/PaperForecast.h"
#include "record/ExamDayRecall.h"
#include "record/LearningRecord.h"
#include "record/RecordAnswers.h"
#include "record/RecordExams.h"
#include "record/RecordMemory.h"
#include "record/RecordMessages.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

using namespace lunvexa;

namespace {

constexpr std::int64_t dayMs = 24 * 60 * 60 * 1000;

// The chart's text for a day, some days back from today.
QString dayText(int daysBack, const QString& rest)
{
    const QDate date = QDate::currentDate().addDays(-daysBack);
    return QStringLiteral("%1月%2日 ").arg(date.month()).arg(date.day()) + rest;
}

} // namespace

// The learning record through the real window: what a run leaves for the next, the order
// "薄弱优先", the page "学习记录" and a record that cannot be written.
class TestLearningRecordWindow final : public QObject, private ProgramFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keepsPracticeForTheNextRun();
    void keepsAClearedListCleared();
    void drawsTheWeakestFirst();
    void practisesAQuestionAnsweredWrongOften_data();
    void practisesAQuestionAnsweredWrongOften();
    void practisesWithoutAWritableRecord();
    void noticesTheFaultUntilTheRecordWorks();
    void choosesTheChartsDayByKeyboard();
    void listsTheMockExamsNewestFirst();
    void showsAnAnswerGivenWhileItReads();
    void drawsTheDueReviews_data();
    void drawsTheDueReviews();
    void showsThePlanAndTheForecast();
    void raisesTheNewQuestionsForTheExamDate();
    void plansByTheRecordsClock();

private:
    // Ticks the options of the current answer and presses "提交".
    void answerRight();
    // Shows the page "学习记录" and waits until it has read the record.
    void showStatistics();
    // The cells of a list of the page, a row per line, cells separated by "|".
    QString listText(const char16_t* name);
    QTabWidget* tabs() { return m_program->window().controls().tabs; }
    Rows wrongAnswerRows() { return m_program->window().wrongAnswerTable()->rows(); }
    // The history of an earlier run, written straight into the folder's record.
    void recordEarlierAnswers(const QuestionRow& question, int right, int wrong);
    // Right answers of an earlier run, the days before now given.
    void recordRightAnswersDaysAgo(const QuestionRow& question, const std::vector<int>& daysAgo);
    // The first question well known, the second due for review, the third never answered.
    void recordAStudyHistory();
    QString labelText(const char16_t* name) { return control<QLabel>(name)->text(); }

    std::atomic<std::int64_t> m_nowMs = 0; // the record's clock where a test sets it
};

void TestLearningRecordWindow::initTestCase()
{
    setUpServer();
}

void TestLearningRecordWindow::init()
{
    setUpFolder();
    m_recordClock = LearningRecord::systemClock;
}

void TestLearningRecordWindow::cleanup()
{
    tearDown();
}

void TestLearningRecordWindow::answerRight()
{
    std::string answer;
    {
        std::lock_guard lock(m_state->mutex);
        answer = m_state->currentAnswer;
    }
    const Texts right = splitText(answer, "|");
    for (int tag = 1; tag <= optionBoxCount; ++tag) {
        QCheckBox* box = m_program->window().optionBox(tag);
        if (box->isVisible() && std::find(right.begin(), right.end(), toGbk(box->text())) != right.end())
            box->click();
    }
    click(QStringLiteral("按钮1"));
    QVERIFY2(answerText().startsWith(u'√'), qPrintable(answerText()));
}

void TestLearningRecordWindow::showStatistics()
{
    tabs()->setCurrentWidget(m_program->window().controls().statistics.page);
    waitUntilIdle();
}

QString TestLearningRecordWindow::listText(const char16_t* name)
{
    const QAbstractItemModel* model = control<QTableView>(name)->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(u'|');
    }
    return rows.join(u'\n');
}

void TestLearningRecordWindow::recordEarlierAnswers(const QuestionRow& question, int right, int wrong)
{
    LearningRecord record(m_dir->path());
    for (int time = 0; time < wrong; ++time)
        record.write(RecordAnswers::add, {"安全管理", question, "?", false});
    for (int time = 0; time < right; ++time)
        record.write(RecordAnswers::add, {"安全管理", question, question.answer, true});
}

void TestLearningRecordWindow::recordRightAnswersDaysAgo(const QuestionRow& question, const std::vector<int>& daysAgo)
{
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    std::int64_t at = 0;
    LearningRecord record(m_dir->path(), {}, [&at] { return at; });
    for (const int days : daysAgo) {
        at = now - days * dayMs;
        record.write(RecordAnswers::add, {"安全管理", question, question.answer, true});
        record.flush();
    }
}

void TestLearningRecordWindow::recordAStudyHistory()
{
    recordRightAnswersDaysAgo(firstQuestion, {40, 30, 20, 10, 1});
    recordRightAnswersDaysAgo(secondQuestion, {10});
}

void TestLearningRecordWindow::keepsPracticeForTheNextRun()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    importInSequence();
    tickOption(2);
    click(QStringLiteral("按钮1"));
    tickOption(2);
    click(QStringLiteral("按钮1")); // the same question wrong twice: two rows
    answerRight();
    click(QStringLiteral("按钮1"));
    QCOMPARE(question(), QStringLiteral("问题三"));
    control<QRadioButton>(u"单选框2")->click(); // chosen, not imported
    tickOption(2);
    click(QStringLiteral("按钮1"));
    const Rows wrongRows = {secondQuestion, secondQuestion, thirdQuestion};
    QCOMPARE(wrongAnswerRows(), wrongRows);

    restartProgram();
    QCOMPARE(wrongAnswerRows(), wrongRows);
    // Each answer counts for the category imported.
    QCOMPARE(runSql(LearningRecord::databasePath(m_dir->path()),
                 "SELECT group_concat(category || ':' || ticked, ',') FROM (SELECT * FROM answers ORDER BY id)"),
        std::string("安全管理:错,安全管理:错,安全管理:对,安全管理:B"));
    showStatistics();
    QTRY_COMPARE(listText(u"列表分类统计"),
        QStringLiteral("安全管理|3|2|4|25%|25%|1\n"
                       "法律法规|0|0|0|-|-|0\n"
                       "安全技术机械设备|0|0|0|-|-|0\n"
                       "安全技术土建综合|0|0|0|-|-|0\n"
                       "题库综合|0|0|0|-|-|0"));
    QCOMPARE(listText(u"列表答错最多"), QStringLiteral("问题二|2/3\n问题三|1/1"));
    const DailyChart* chart = m_program->window().controls().statistics.chart;
    QCOMPARE(chart->selectedDayText(), dayText(0, QStringLiteral("答题4次 正确率25%")));
    QCOMPARE(chart->accessibleDescription(), chart->selectedDayText());

    // Shown again, the page has the answers given since.
    tabs()->setCurrentIndex(0);
    importInSequence();
    answerRight();
    showStatistics();
    QTRY_COMPARE(listText(u"列表分类统计").section(u'\n', 0, 0), QStringLiteral("安全管理|3|2|5|40%|40%|1"));
    QCOMPARE(listText(u"列表答错最多"), QStringLiteral("问题二|2/4\n问题三|1/1"));

    // The category "已答错题" is the list put back.
    control<QRadioButton>(u"单选框6")->click();
    click(QStringLiteral("按钮4"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 导入成功,合计3题目"));
    QCOMPARE(m_program->window().bankTable()->rows(), wrongRows);
}

void TestLearningRecordWindow::keepsAClearedListCleared()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    importInSequence();
    tickOption(2);
    click(QStringLiteral("按钮1"));
    click(QStringLiteral("按钮7"));
    QCOMPARE(wrongAnswerRows(), Rows());
    tickOption(2);
    click(QStringLiteral("按钮1"));

    restartProgram();
    QCOMPARE(wrongAnswerRows(), Rows({secondQuestion}));
    click(QStringLiteral("按钮7"));
    restartProgram();
    QCOMPARE(wrongAnswerRows(), Rows());
}

void TestLearningRecordWindow::drawsTheWeakestFirst()
{
    writeBank("安全管理", threeQuestions);
    recordEarlierAnswers(firstQuestion, 3, 0); // known: drawn last
    recordEarlierAnswers(secondQuestion, 0, 1); // wrong last time: drawn first
    recordEarlierAnswers(thirdQuestion, 2, 0); // right twice, never wrong
    startProgram();
    control<QComboBox>(u"组合框1")->setCurrentIndex(3);
    click(QStringLiteral("按钮4"));

    QStringList drawn;
    for (int stock = 2; stock >= 0; --stock) {
        drawn << question();
        QCOMPARE(control<QLabel>(u"透明标签2")->text(), QStringLiteral("第      题, 共3题, 库存%1题").arg(stock));
        answerRight();
        click(QStringLiteral("按钮1"));
    }
    QCOMPARE(drawn, QStringList({QStringLiteral("问题二"), QStringLiteral("问题三"), QStringLiteral("问题一")}));
    QCOMPARE(answerText(), QStringLiteral("题目库存为0, 重新导入题库"));
}

void TestLearningRecordWindow::practisesAQuestionAnsweredWrongOften_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("double click") << false;
    QTest::newRow("Enter") << true;
}

void TestLearningRecordWindow::practisesAQuestionAnsweredWrongOften()
{
    QFETCH(bool, byKeyboard);
    writeBank("安全管理", threeQuestions);
    recordEarlierAnswers(firstQuestion, 0, 1);
    recordEarlierAnswers(thirdQuestion, 0, 2);
    startProgram();
    importInSequence();
    answerRight(); // the second question: the button reads "下一题"
    showStatistics();
    QTRY_COMPARE(listText(u"列表答错最多"), QStringLiteral("问题三|2/2\n问题一|1/1"));

    QTableView* list = control<QTableView>(u"列表答错最多");
    const QModelIndex mostWrong = list->model()->index(0, 0);
    if (byKeyboard) {
        focusOn(QStringLiteral("列表答错最多"));
        list->setCurrentIndex(mostWrong);
        pressKey(Qt::Key_Return);
    } else {
        // As the mouse does it: a click, then the double click.
        const QPoint centre = list->visualRect(mostWrong).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        waitUntilIdle();
    }

    QCOMPARE(tabs()->currentWidget(), m_program->window().controls().exam.page);
    QCOMPARE(question(), QStringLiteral("问题三"));
    QCOMPARE(visibleOptions(),
        QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    QCOMPARE(submitCaption(), QStringLiteral("提交"));
    QCOMPARE(answerText(), QString());
    for (int tag = 1; tag <= optionBoxCount; ++tag)
        QVERIFY(!m_program->window().optionBox(tag)->isChecked());
    if (byKeyboard) {
        // The keys of the exam page reach it at once.
        pressKey(Qt::Key_1);
        pressKey(Qt::Key_3);
        pressKey(Qt::Key_Return);
    } else {
        tickOption(1);
        tickOption(3);
        click(QStringLiteral("按钮1"));
    }
    QCOMPARE(answerText(), QStringLiteral("√:A|C"));
}

void TestLearningRecordWindow::practisesWithoutAWritableRecord()
{
    writeBank("安全管理", threeQuestions);
    // A folder in the database file's place: the record cannot be written, even by root.
    const QDir folder(m_dir->path());
    QVERIFY(folder.mkdir(folder.relativeFilePath(LearningRecord::databasePath(m_dir->path()))));
    startProgram();
    QTRY_COMPARE(statusText(), stamp + fromGbk(RecordMessage::notAFile));

    importInSequence();
    waitUntilIdle();
    const QString imported = stamp + QStringLiteral(" 导入成功,合计3题目");
    QCOMPARE(statusText(), imported);
    tickOption(2);
    click(QStringLiteral("按钮1"));
    QCOMPARE(answerText(), QStringLiteral("×:对"));
    QCOMPARE(wrongAnswerRows(), Rows({secondQuestion}));
    answerRight();
    QCOMPARE(control<QLabel>(u"标签1对错次数")->text(), QStringLiteral("总计 2 题, 正确 1 题, 错误 1 题, 正确率50%"));
    click(QStringLiteral("按钮7"));
    showStatistics();
    QTRY_COMPARE(listText(u"列表分类统计").section(u'\n', 0, 0), QStringLiteral("安全管理|3|0|0|-|-|0"));
    // Said once: nothing of the practice since brought the fault back to the status line.
    QCOMPARE(statusText(), imported);
}

// The window hears the record's notice on its own thread, and the page "学习记录" has the record
// try again each time it reads: once the fault is mended the notice goes and answers are kept.
void TestLearningRecordWindow::noticesTheFaultUntilTheRecordWorks()
{
    writeBank("安全管理", threeQuestions);
    const QDir folder(m_dir->path());
    const QString inThePlace = folder.relativeFilePath(LearningRecord::databasePath(m_dir->path()));
    QVERIFY(folder.mkdir(inThePlace));
    m_program = std::make_unique<Program>(*m_state, m_dir->path(), endpoints());
    QStringList notices;
    connect(m_program.get(), &Program::recordNoticeChanged, this, [&notices](const QString& notice) {
        QVERIFY(QThread::currentThread() == qApp->thread());
        notices << notice;
    });
    m_program->onWindowCreated();
    m_program->window().show();
    waitUntilIdle();
    const QString notice = fromGbk(RecordMessage::notAFile).trimmed();
    QTRY_COMPARE(notices, QStringList {notice});
    // Said after the start-up import's message, which would otherwise cover it at once.
    QCOMPARE(statusText(), stamp + u' ' + notice);

    importInSequence();
    showStatistics(); // still at fault: nothing new
    QCOMPARE(notices.size(), 1);
    // The page says why it shows no answers, to a screen reader too.
    FittingLabel* label = m_program->window().controls().statistics.recordNotice;
    QVERIFY(label->isVisible());
    QAccessibleInterface* readOut = QAccessible::queryAccessibleInterface(label);
    QCOMPARE(readOut->text(QAccessible::Name), notice);
    QCOMPARE(readOut->text(QAccessible::Description), QStringLiteral("学习记录提示"));
    QVERIFY(folder.rmdir(inThePlace));
    tabs()->setCurrentIndex(0);
    showStatistics();
    QTRY_COMPARE(notices.size(), 2);
    QCOMPARE(notices.back(), QString());
    QTRY_VERIFY(!label->isVisible());

    tabs()->setCurrentWidget(m_program->window().controls().exam.page);
    tickOption(2);
    click(QStringLiteral("按钮1"));
    showStatistics();
    QTRY_COMPARE(listText(u"列表分类统计").section(u'\n', 0, 0), QStringLiteral("安全管理|3|1|1|0%|0%|1"));
}

void TestLearningRecordWindow::choosesTheChartsDayByKeyboard()
{
    writeBank("安全管理", threeQuestions);
    {
        const std::int64_t yesterday = QDateTime(QDate::currentDate().addDays(-1), QTime(20, 0)).toMSecsSinceEpoch();
        LearningRecord record(m_dir->path(), {}, [yesterday] { return yesterday; });
        record.write(RecordAnswers::add, {"安全管理", firstQuestion, "甲", false});
        record.write(RecordAnswers::add, {"安全管理", firstQuestion, "乙", true});
    }
    startProgram();
    showStatistics();
    const DailyChart* chart = m_program->window().controls().statistics.chart;
    QTRY_COMPARE(chart->selectedDayText(), dayText(0, QStringLiteral("未答题")));

    focusOn(QStringLiteral("图表每日答题"));
    pressKey(Qt::Key_Left);
    QCOMPARE(chart->selectedDayText(), dayText(1, QStringLiteral("答题2次 正确率50%")));
    QCOMPARE(chart->accessibleDescription(), chart->selectedDayText());
    pressKey(Qt::Key_Home);
    QCOMPARE(chart->selectedDayText(), dayText(29, QStringLiteral("未答题")));
    pressKey(Qt::Key_Left); // stays on the first day
    QCOMPARE(chart->selectedDayText(), dayText(29, QStringLiteral("未答题")));
    pressKey(Qt::Key_End);
    QCOMPARE(chart->selectedDayText(), dayText(0, QStringLiteral("未答题")));
    pressKey(Qt::Key_Right); // stays on today
    QCOMPARE(chart->selectedDayText(), dayText(0, QStringLiteral("未答题")));
}

void TestLearningRecordWindow::listsTheMockExamsNewestFirst()
{
    writeBank("安全管理", threeQuestions);
    {
        std::int64_t now = QDateTime(QDate(2026, 3, 1), QTime(9, 30)).toMSecsSinceEpoch();
        LearningRecord record(m_dir->path(), {}, [&now] { return now; });
        record.write(RecordExams::addResult, {"安全管理", 100, 86, "86", true, 80, 5400});
        now = QDateTime(QDate(2026, 3, 2), QTime(20, 5)).toMSecsSinceEpoch();
        record.write(
            RecordExams::addResult, {"法律法规", 3, 1, "33.3", false, 80, 61, {}, ExamForecast {458, 333, 667, 80}});
    }
    startProgram();
    showStatistics();
    // Beside the score, the forecast made as the exam started; none for an exam of an earlier version.
    QTRY_COMPARE(listText(u"列表考试成绩"),
        QStringLiteral("2026-03-02 20:05|法律法规|33.3分|45.8分|不合格\n"
                       "2026-03-01 09:30|安全管理|86分||合格"));
}

// The page is asked to read again while it reads, and an answer is given meanwhile: the page
// ends with the answer, which reaches the record only once the answer's action has run.
void TestLearningRecordWindow::showsAnAnswerGivenWhileItReads()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    importInSequence();
    const MainWindow::Controls& controls = m_program->window().controls();
    tabs()->setCurrentWidget(controls.statistics.page);
    tabs()->setCurrentWidget(controls.exam.page);
    tickOption(2);
    controls.exam.submitButton->click();
    tabs()->setCurrentWidget(controls.statistics.page);
    waitUntilIdle();
    QCOMPARE(answerText(), QStringLiteral("×:对"));
    QTRY_COMPARE(listText(u"列表分类统计").section(u'\n', 0, 0), QStringLiteral("安全管理|3|1|1|0%|0%|1"));
}

void TestLearningRecordWindow::drawsTheDueReviews_data()
{
    QTest::addColumn<int>("newPerDay");
    QTest::addColumn<QStringList>("drawn");
    QTest::addColumn<QString>("oneMoreAllowed"); // drawn then

    QTest::newRow("the due question, then the new one")
        << 20 << QStringList {QStringLiteral("问题二"), QStringLiteral("问题三")} << QString();
    QTest::newRow("no new questions a day") << 0 << QStringList {QStringLiteral("问题二")} << QStringLiteral("问题三");
}

// The order "到期复习" draws the due question and then, as the day allows, the one never answered;
// a question answered is no longer due, and once nothing is left "下一题" keeps saying so.
void TestLearningRecordWindow::drawsTheDueReviews()
{
    QFETCH(int, newPerDay);
    QFETCH(QStringList, drawn);
    QFETCH(QString, oneMoreAllowed);
    writeBank("安全管理", threeQuestions);
    recordAStudyHistory();
    startProgram();
    QSpinBox* newQuestions = control<QSpinBox>(u"每日新题");
    newQuestions->setValue(newPerDay);
    control<QComboBox>(u"组合框1")->setCurrentIndex(4);
    click(QStringLiteral("按钮4"));

    QStringList questions;
    for (int left = static_cast<int>(drawn.size()) - 1; left >= 0; --left) {
        questions << question();
        QCOMPARE(control<QLabel>(u"透明标签2")->text(), QStringLiteral("第      题, 共3题, 待复习%1题").arg(left));
        answerRight();
        click(QStringLiteral("按钮1"));
    }
    QCOMPARE(questions, drawn);
    for (int press = 0; press < 2; ++press) {
        QCOMPARE(answerText(), QStringLiteral("今日复习已完成"));
        QCOMPARE(answerColour(), QColor(255, 255, 0));
        QCOMPARE(question(), QString());
        QCOMPARE(visibleOptions(), QStringList());
        QCOMPARE(submitCaption(), QStringLiteral("下一题"));
        QCOMPARE(control<QLabel>(u"透明标签2")->text(), QStringLiteral("第      题, 共3题, 待复习0题"));
        click(QStringLiteral("按钮1"));
    }

    // A new question more a day, chosen after the draws began, counts from the next draw on.
    newQuestions->setValue(newPerDay + 1);
    click(QStringLiteral("按钮1"));
    QCOMPARE(question(), oneMoreAllowed);
}

// The page shows the days to the exam, today's reviews and new questions, the reviews of the days
// ahead and the forecast for a paper of the mock exam's settings on the exam day; practice changes
// them, and the choices are kept for the next run.
void TestLearningRecordWindow::showsThePlanAndTheForecast()
{
    writeBank("安全管理", threeQuestions);
    recordAStudyHistory();
    startProgram();
    control<QSpinBox>(u"考试题数")->setValue(2);
    control<QSpinBox>(u"及格分数")->setValue(60);
    const QDate examDate = QDate::currentDate().addDays(20);
    control<QDateEdit>(u"考试日期")->setDate(examDate);
    importInSequence();
    showStatistics();
    const DueChart* dueChart = m_program->window().controls().statistics.dueChart;
    const QDate today = QDate::currentDate();
    const QString todayText = QStringLiteral("%1月%2日").arg(today.month()).arg(today.day());
    QTRY_COMPARE(labelText(u"复习计划"), QStringLiteral("距考试20天, 今天待复习1题, 新题1题"));
    QCOMPARE(dueChart->accessibleDescription(), QStringLiteral("今天 (%1) 到期1题").arg(todayText));

    // What a paper of two of the three questions, pass mark 60, is likely to score at 9:00 on the exam
    // date, by what the record knows.
    const auto expectedForecast = [this, examDate] {
        LearningRecord record(m_dir->path());
        const CandidateMemory memory = record.read(RecordMemory::read);
        const RowStore bank(Rows {firstQuestion, secondQuestion, thirdQuestion});
        return fromGbk(forecastText(forecastPaper(bank, memory, {}, {2, 120, 60}, forecastMomentMs(0, examDate))));
    };
    const QString before = expectedForecast();
    QCOMPARE(labelText(u"预计得分"), before);
    QAccessibleInterface* readOut = QAccessible::queryAccessibleInterface(control<QLabel>(u"预计得分"));
    QCOMPARE(readOut->text(QAccessible::Name), before);

    // The due question and the new one answered right: neither falls due today again.
    tabs()->setCurrentIndex(0);
    control<QComboBox>(u"组合框1")->setCurrentIndex(4);
    click(QStringLiteral("按钮4"));
    QCOMPARE(question(), QStringLiteral("问题二"));
    answerRight();
    click(QStringLiteral("按钮1"));
    QCOMPARE(question(), QStringLiteral("问题三"));
    answerRight();
    showStatistics();
    QTRY_COMPARE(labelText(u"复习计划"), QStringLiteral("距考试20天, 今天待复习0题, 新题0题"));
    QCOMPARE(dueChart->accessibleDescription(), QStringLiteral("今天 (%1) 到期0题").arg(todayText));
    const QString after = expectedForecast();
    QVERIFY(after != before);
    QCOMPARE(labelText(u"预计得分"), after);

    restartProgram();
    QCOMPARE(control<QDateEdit>(u"考试日期")->date(), examDate);
}

// With an exam date the day's new questions are raised, so that every question of the bank list is
// answered by the day a week before the exam.
void TestLearningRecordWindow::raisesTheNewQuestionsForTheExamDate()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    importInSequence();
    control<QSpinBox>(u"每日新题")->setValue(1);
    showStatistics();
    QTRY_COMPARE(labelText(u"复习计划"), QStringLiteral("今天待复习0题, 新题1题"));
    QCOMPARE(labelText(u"每日新题上限"), QStringLiteral("最多 1000 题"));

    // Three questions over the two days left before the week before the exam.
    control<QDateEdit>(u"考试日期")->setDate(QDate::currentDate().addDays(8));
    QTRY_COMPARE(labelText(u"复习计划"), QStringLiteral("距考试8天, 今天待复习0题, 新题2题"));
    QCOMPARE(labelText(u"每日新题上限"), QStringLiteral("最多 1000 题, 今天提至 2 题"));

    restartProgram();
    QCOMPARE(control<QSpinBox>(u"每日新题")->value(), 1);
    QCOMPARE(control<QDateEdit>(u"考试日期")->date(), QDate::currentDate().addDays(8));
    click(QStringLiteral("清除考试日期"));
    QCOMPARE(control<QDateEdit>(u"考试日期")->text(), QStringLiteral("未设定"));
    importInSequence();
    showStatistics();
    QTRY_COMPARE(labelText(u"复习计划"), QStringLiteral("今天待复习0题, 新题1题"));
    restartProgram();
    QCOMPARE(control<QDateEdit>(u"考试日期")->text(), QStringLiteral("未设定"));
}

// The plan and the forecast by the record's clock: the answers fall due as the days pass, which
// leaves the forecast for the exam day as it was, and reviewing them raises it.
void TestLearningRecordWindow::plansByTheRecordsClock()
{
    m_nowMs = QDateTime::currentMSecsSinceEpoch();
    m_recordClock = [this] { return m_nowMs.load(); };
    writeBank("安全管理", threeQuestions);
    startProgram();
    const QDate examDate = QDate::currentDate().addDays(20);
    control<QDateEdit>(u"考试日期")->setDate(examDate);
    control<QComboBox>(u"组合框1")->setCurrentIndex(4);
    click(QStringLiteral("按钮4"));
    const auto answerAll = [this] {
        QStringList questions;
        for (int left = 2; left >= 0; --left) {
            questions << question();
            answerRight();
            click(QStringLiteral("按钮1"));
        }
        QCOMPARE(
            questions, (QStringList {QStringLiteral("问题一"), QStringLiteral("问题二"), QStringLiteral("问题三")}));
        QCOMPARE(answerText(), QStringLiteral("今日复习已完成"));
    };
    answerAll();
    showStatistics();
    QTRY_COMPARE(labelText(u"复习计划"), QStringLiteral("距考试20天, 今天待复习0题, 新题0题"));
    const QString learnt = labelText(u"预计得分");

    // A first right answer holds for about two days.
    m_nowMs += 4 * dayMs;
    tabs()->setCurrentIndex(0);
    showStatistics();
    QTRY_COMPARE(labelText(u"复习计划"), QStringLiteral("距考试16天, 今天待复习3题, 新题0题"));
    const QDate later = QDate::currentDate().addDays(4);
    QCOMPARE(m_program->window().controls().statistics.dueChart->accessibleDescription(),
        QStringLiteral("今天 (%1月%2日) 到期3题").arg(later.month()).arg(later.day()));
    QCOMPARE(labelText(u"预计得分"), learnt);

    tabs()->setCurrentIndex(0);
    click(QStringLiteral("按钮1"));
    answerAll();
    showStatistics();
    QTRY_COMPARE(labelText(u"复习计划"), QStringLiteral("距考试16天, 今天待复习0题, 新题0题"));
    const auto expectedScore = [](const QString& forecast) { return forecast.section(u'分', 1, 1).toDouble(); };
    QVERIFY2(expectedScore(labelText(u"预计得分")) > expectedScore(learnt), qPrintable(learnt));
}

QTEST_MAIN(TestLearningRecordWindow)
#include "TestLearningRecordWindow.moc"
