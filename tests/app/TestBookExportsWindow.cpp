#include "ExportedFiles.h"
#include "FileBytes.h"
#include "GbkPrinting.h"
#include "ProgramFixture.h"
#include "ThreeQuestionBank.h"

#include "bank/QuestionTable.h"
#include "record/LearningRecord.h"
#include "record/RecordAnswers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <string>

using namespace lunvexa;

namespace {

// The bank is threeQuestions. In sequence from the first question, the second is shown: a
// true/false question, whose option 1 is right and 2 wrong. A wrong answer leaves the question
// shown; after a right one, the next question is a question of two answers, where option 2 alone
// is wrong.

// The wrong-answer book of wrongAnswers() as a table: each question once, with the times the
// record counts it answered wrong.
const QList<QStringList> wrongBookTable = {
    QStringLiteral("题干,题型,选项A,选项B,选项C,选项D,选项E,答案,答错次数").split(u','),
    QStringLiteral("问题二,判断题,对,错,,,,正确,2").split(u','),
    QStringLiteral("问题三,多选题,A,B,C,D,,AC,3").split(u','),
};

QByteArray csvOf(const QList<QStringList>& table)
{
    QString text;
    for (const QStringList& row : table)
        text += row.join(u',') + QStringLiteral("\r\n");
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

enum class Written { csv, pdf, xlsx };

} // namespace

Q_DECLARE_METATYPE(Written)

// The wrong-answer book and the bank list written out and printed from the real window, and
// mastered questions leaving the wrong-answer list.
class TestBookExportsWindow final : public QObject, private ProgramFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { tearDown(); }

    void masteredQuestionsLeaveTheList_data();
    void masteredQuestionsLeaveTheList();
    void exportsTheWrongAnswerBook_data();
    void exportsTheWrongAnswerBook();
    void printsTheWrongAnswerBook();
    void exportsTheBankList();
    void refusesWhatItCannotWrite_data();
    void refusesWhatItCannotWrite();
    void refusesAnEmptyList();
    void cancelsTheExportUnderWay();
    void reachesTheControlsByKeyboard();

private:
    // Answers the second question wrong twice, then right, and the third wrong; the record
    // counted the third wrong twice before.
    void answerWrongly();
    // On the page "考试题": the question shown answered by the option.
    void answer(int option);
    // The second question, drawn anew and answered.
    void answerSecondQuestion(bool right);
    // The second question wrong, then right, and the third wrong.
    void answerBothQuestions(int wrongAnswers);
    void showPage(QWidget* page);
    // Waits for the file dialog and chooses the file there, the filter moved down as many times.
    void chooseFile(const QString& name, int filterDowns = 0);
    // The dialog shown, or nullptr; one closed is deleted later.
    QFileDialog* fileDialog();
    QPrintDialog* printDialog();
    QString pathOf(const QString& name) const { return QDir(m_dir->path()).filePath(name); }
    QStringList filesInFolder() const;
    Rows wrongAnswerRows() { return m_program->window().wrongAnswerTable()->rows(); }
    QSpinBox* rightInARowBox() { return m_program->window().controls().wrongAnswers.rightInARow; }
    const MainWindow::Controls& controls() { return m_program->window().controls(); }
    QString today() const { return QDate::currentDate().toString(u"yyyy-MM-dd"); }

    QTemporaryDir m_home;
};

void TestBookExportsWindow::initTestCase()
{
    // The dialogs open in the documents folder: a home of the test's own, so that a file left in
    // the real one cannot ask to be replaced.
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    setUpServer();
}

void TestBookExportsWindow::init()
{
    setUpFolder();
    writeBank("安全管理", threeQuestions);
}

void TestBookExportsWindow::answer(int option)
{
    tickOption(option);
    click(QStringLiteral("按钮1"));
}

void TestBookExportsWindow::answerSecondQuestion(bool right)
{
    importInSequence();
    QCOMPARE(question(), QStringLiteral("问题二"));
    answer(right ? 1 : 2);
}

void TestBookExportsWindow::answerBothQuestions(int wrongAnswers)
{
    importInSequence();
    QCOMPARE(question(), QStringLiteral("问题二"));
    for (int time = 0; time < wrongAnswers; ++time)
        answer(2);
    answer(1);
    click(QStringLiteral("按钮1")); // the next question
    QCOMPARE(question(), QStringLiteral("问题三"));
    answer(2);
}

void TestBookExportsWindow::answerWrongly()
{
    {
        LearningRecord record(m_dir->path());
        for (int time = 0; time < 2; ++time)
            record.write(RecordAnswers::add, {"安全管理", thirdQuestion, "B", false});
    }
    startProgram();
    answerBothQuestions(2);
    QCOMPARE(wrongAnswerRows(), Rows({secondQuestion, secondQuestion, thirdQuestion}));
}

void TestBookExportsWindow::showPage(QWidget* page)
{
    controls().tabs->setCurrentWidget(page);
}

template <typename Dialog> static Dialog* shownDialog(const QWidget& window, const QString& name)
{
    for (Dialog* dialog : window.findChildren<Dialog*>(name)) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QFileDialog* TestBookExportsWindow::fileDialog()
{
    return shownDialog<QFileDialog>(m_program->window(), QStringLiteral("导出文件对话框"));
}

QPrintDialog* TestBookExportsWindow::printDialog()
{
    return shownDialog<QPrintDialog>(m_program->window(), QStringLiteral("打印对话框"));
}

void TestBookExportsWindow::chooseFile(const QString& name, int filterDowns)
{
    QFileDialog* dialog = fileDialog();
    QVERIFY(dialog);
    // As the user chooses a filter: from the list of file types, by keyboard.
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    for (int down = 0; down < filterDowns; ++down)
        QTest::keyClick(types, Qt::Key_Down);
    // Typed whole into the box of the file's name, which has the focus.
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameBox);
    nameBox->setText(pathOf(name));
    // As its save button does.
    static_cast<QDialog*>(dialog)->accept();
    waitUntilIdle();
    QTRY_VERIFY(!fileDialog());
}

QStringList TestBookExportsWindow::filesInFolder() const
{
    QStringList files = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
    files.removeIf([](const QString& name) { return name.startsWith(QStringLiteral("学习记录")); });
    files.sort();
    return files;
}

void TestBookExportsWindow::masteredQuestionsLeaveTheList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rightAnswers"); // after the count was chosen
    QTest::addColumn<bool>("left");

    // The second question was answered right once before the count was chosen.
    QTest::newRow("at the count") << 2 << 1 << true;
    QTest::newRow("one short of the count") << 3 << 1 << false;
    QTest::newRow("never at 0") << 0 << 3 << false;
    QTest::newRow("a count reached already waits for a right answer") << 1 << 0 << false;
    QTest::newRow("a count reached already, then a right answer") << 1 << 1 << true;
}

// The count is chosen in its box, the answers given on the page "考试题"; the third question,
// answered wrong last, stays throughout. The next start shows the count and the list as they
// were left.
void TestBookExportsWindow::masteredQuestionsLeaveTheList()
{
    QFETCH(int, count);
    QFETCH(int, rightAnswers);
    QFETCH(bool, left);
    startProgram();
    QCOMPARE(rightInARowBox()->value(), 0);
    QCOMPARE(rightInARowBox()->maximum(), 10);
    answerBothQuestions(1);
    rightInARowBox()->setValue(count);
    for (int time = 0; time < rightAnswers; ++time)
        answerSecondQuestion(true);
    waitUntilIdle();

    const Rows expected = left ? Rows {thirdQuestion} : Rows {secondQuestion, thirdQuestion};
    QCOMPARE(wrongAnswerRows(), expected);
    restartProgram();
    QCOMPARE(wrongAnswerRows(), expected);
    QCOMPARE(rightInARowBox()->value(), count);
}

void TestBookExportsWindow::exportsTheWrongAnswerBook_data()
{
    QTest::addColumn<QString>("name"); // typed in the dialog
    QTest::addColumn<int>("filterDowns");
    QTest::addColumn<QString>("written"); // the file's name
    QTest::addColumn<Written>("format");

    // The PDF filter is chosen at first: the extension typed decides.
    QTest::newRow("CSV") << QStringLiteral("错题本.csv") << 0 << QStringLiteral("错题本.csv") << Written::csv;
    QTest::newRow("PDF") << QStringLiteral("错题本.pdf") << 0 << QStringLiteral("错题本.pdf") << Written::pdf;
    QTest::newRow("Excel workbook") << QStringLiteral("错题本.xlsx") << 0 << QStringLiteral("错题本.xlsx")
                                    << Written::xlsx;
    QTest::newRow("an extension in capitals")
        << QStringLiteral("BOOK.CSV") << 0 << QStringLiteral("BOOK.CSV") << Written::csv;
    QTest::newRow("no extension, CSV chosen")
        << QStringLiteral("错题本") << 2 << QStringLiteral("错题本.csv") << Written::csv;
    QTest::newRow("no extension, Excel chosen")
        << QStringLiteral("错题本") << 1 << QStringLiteral("错题本.xlsx") << Written::xlsx;
}

void TestBookExportsWindow::exportsTheWrongAnswerBook()
{
    QFETCH(QString, name);
    QFETCH(int, filterDowns);
    QFETCH(QString, written);
    QFETCH(Written, format);
    answerWrongly();
    showPage(controls().wrongAnswers.page);

    click(QStringLiteral("导出错题本"));
    QCOMPARE(fileDialog()->windowTitle(), QStringLiteral("导出错题本"));
    chooseFile(name, filterDowns);

    QCOMPARE(statusText(), stamp + QStringLiteral(" 错题本已导出...共2题"));
    QStringList expectedFiles {written, QStringLiteral("数据库-安全管理.csv")};
    expectedFiles.sort();
    QCOMPARE(filesInFolder(), expectedFiles);
    const QString path = pathOf(written);
    switch (format) {
    case Written::csv:
        QCOMPARE(QByteArray::fromStdString(fileBytes(path)), csvOf(wrongBookTable));
        break;
    case Written::xlsx:
        QCOMPARE(sheetCells(path).rows, std::vector<QStringList>(wrongBookTable.begin(), wrongBookTable.end()));
        break;
    case Written::pdf: {
        const PdfText pdf = pdfText(path);
        QCOMPARE(pdf.pages.size(), 1);
        QVERIFY2(pdf.pages[0].startsWith(QStringLiteral("已答错题") + today()), qPrintable(pdf.pages[0]));
        for (const QString& text : {QStringLiteral("1.【判断题】问题二A.对B.错答案：A（对）答错次数：2"),
                 QStringLiteral("2.【多选题】问题三"), QStringLiteral("答错次数：3")})
            QVERIFY2(pdf.pages[0].contains(text), qPrintable(pdf.pages[0]));
        QVERIFY2(pdf.pages[0].endsWith(QStringLiteral("第1页/共1页")), qPrintable(pdf.pages[0]));
        QVERIFY(!pdf.embeddedFonts.isEmpty());
        break;
    }
    }
}

// The print dialog's printer prints to a PDF file here, as the dialog sets it when the user
// prints to a file; the dialog is then accepted as its print button does.
void TestBookExportsWindow::printsTheWrongAnswerBook()
{
    answerWrongly();
    showPage(controls().wrongAnswers.page);
    click(QStringLiteral("打印"));
    QPrintDialog* dialog = printDialog();
    QVERIFY(dialog);
    const QString path = pathOf(QStringLiteral("打印.pdf"));
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog->printer()->setOutputFileName(path);
    dialog->done(QDialog::Accepted);
    waitUntilIdle();

    QCOMPARE(statusText(), stamp + QStringLiteral(" 错题本已打印...共2题"));
    const PdfText pdf = pdfText(path);
    QCOMPARE(pdf.pages.size(), 1);
    QVERIFY2(pdf.pages[0].startsWith(QStringLiteral("已答错题") + today()), qPrintable(pdf.pages[0]));
    QVERIFY2(pdf.pages[0].contains(QStringLiteral("2.【多选题】问题三")), qPrintable(pdf.pages[0]));
    QVERIFY2(pdf.pages[0].contains(QStringLiteral("答错次数：3")), qPrintable(pdf.pages[0]));

    // A printout cancelled in the dialog prints nothing.
    QVERIFY(QFile::remove(path));
    click(QStringLiteral("打印"));
    dialog = printDialog();
    QVERIFY(dialog);
    dialog->reject();
    waitUntilIdle();
    QVERIFY(!QFile::exists(path));
}

// Titled with the category imported; no times answered wrong.
void TestBookExportsWindow::exportsTheBankList()
{
    startProgram();
    click(QStringLiteral("按钮4"));
    showPage(controls().bank.page);
    click(QStringLiteral("导出题库"));
    QCOMPARE(fileDialog()->windowTitle(), QStringLiteral("导出题库"));
    chooseFile(QStringLiteral("题库.csv"));
    QCOMPARE(statusText(), stamp + QStringLiteral(" 题库已导出...共3题"));
    QCOMPARE(QByteArray::fromStdString(fileBytes(pathOf(QStringLiteral("题库.csv")))),
        csvOf({QStringLiteral("题干,题型,选项A,选项B,选项C,选项D,选项E,答案").split(u','),
            QStringLiteral("问题一,单选题,甲,乙,丙,,,B").split(u','),
            QStringLiteral("问题二,判断题,对,错,,,,正确").split(u','),
            QStringLiteral("问题三,多选题,A,B,C,D,,AC").split(u',')}));

    click(QStringLiteral("导出题库"));
    chooseFile(QStringLiteral("题库.pdf"));
    const PdfText pdf = pdfText(pathOf(QStringLiteral("题库.pdf")));
    QCOMPARE(pdf.pages.size(), 1);
    QVERIFY2(pdf.pages[0].startsWith(QStringLiteral("安全管理") + today()), qPrintable(pdf.pages[0]));
    QVERIFY2(!pdf.pages[0].contains(QStringLiteral("答错次数")), qPrintable(pdf.pages[0]));
}

void TestBookExportsWindow::refusesWhatItCannotWrite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    QTest::newRow("an unknown extension")
        << QStringLiteral("错题本.txt") << QStringLiteral(" 未导出...文件类型须为.pdf、.xlsx或.csv");
    QTest::newRow("a folder that is not there")
        << QStringLiteral("没有的文件夹/错题本.csv") << QStringLiteral(" 导出失败");
    QTest::newRow("a file in the folder's place")
        << QStringLiteral("数据库-安全管理.csv/错题本.csv") << QStringLiteral(" 导出失败");
}

// Nothing is written, and the bank file beside is left as it was.
void TestBookExportsWindow::refusesWhatItCannotWrite()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    answerWrongly();
    showPage(controls().wrongAnswers.page);
    click(QStringLiteral("导出错题本"));
    chooseFile(name);
    QCOMPARE(statusText(), stamp + message);
    QCOMPARE(filesInFolder(), QStringList({QStringLiteral("数据库-安全管理.csv")}));
    QCOMPARE(bankBytes("安全管理"), threeQuestions);
}

void TestBookExportsWindow::refusesAnEmptyList()
{
    answerWrongly();
    showPage(controls().wrongAnswers.page);
    // The list is emptied on the window's thread, which the test holds until the file is chosen:
    // the export asked for after the clearing finds the list empty.
    controls().wrongAnswers.clearButton->click();
    controls().wrongAnswers.exportButton->click();
    chooseFile(QStringLiteral("错题本.csv"));
    QCOMPARE(statusText(), stamp + QStringLiteral(" 已答错题为空, 未导出"));
    QCOMPARE(filesInFolder(), QStringList({QStringLiteral("数据库-安全管理.csv")}));

    // Now that it shows empty, no dialog is offered.
    click(QStringLiteral("导出错题本"));
    QCOMPARE(statusText(), stamp + QStringLiteral(" 已答错题为空, 未导出"));
    click(QStringLiteral("打印"));
    QCOMPARE(statusText(), stamp + QStringLiteral(" 已答错题为空, 未打印"));
    QVERIFY(!fileDialog());
    QVERIFY(!printDialog());
}

// A long PDF of the bank list is still being written when the wrong-answer book is asked for.
void TestBookExportsWindow::cancelsTheExportUnderWay()
{
    answerWrongly();
    std::string bank;
    for (int question = 1; question <= 5000; ++question)
        bank += "第" + std::to_string(question) + "题,甲     乙,乙\r\n";
    writeBank("安全管理", bank);
    click(QStringLiteral("按钮4"));
    QCOMPARE(m_program->window().bankTable()->rowCount(), 5000);

    showPage(controls().bank.page);
    click(QStringLiteral("导出题库"));
    QFileDialog* dialog = fileDialog();
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(pathOf(QStringLiteral("题库.pdf")));
    // As its save button does.
    static_cast<QDialog*>(dialog)->accept();
    // Asked for at once, without waiting for the export under way.
    showPage(controls().wrongAnswers.page);
    controls().wrongAnswers.exportButton->click();
    chooseFile(QStringLiteral("错题本.csv"));

    QCOMPARE(statusText(), stamp + QStringLiteral(" 错题本已导出...共2题"));
    QStringList expectedFiles {QStringLiteral("数据库-安全管理.csv"), QStringLiteral("错题本.csv")};
    expectedFiles.sort();
    QCOMPARE(filesInFolder(), expectedFiles);
}

void TestBookExportsWindow::reachesTheControlsByKeyboard()
{
    answerWrongly();
    showPage(controls().wrongAnswers.page);
    // The list's cells take the key themselves, as in every list.
    focusOn(QStringLiteral("按钮7"));
    for (const char16_t* name : {u"连对移出", u"导出错题本", u"打印"}) {
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromUtf16(name));
    }

    const QList<std::pair<QWidget*, QString>> keys = {
        {controls().wrongAnswers.exportButton, QStringLiteral("Ctrl+E")},
        {controls().wrongAnswers.printButton, QStringLiteral("Ctrl+P")},
        {controls().bank.exportButton, QStringLiteral("Ctrl+E")},
    };
    for (const auto& [button, key] : keys)
        QCOMPARE(button->toolTip(), QStringLiteral("按键 ") + key);

    focusOn(QStringLiteral("超级列表框3"));
    pressKey(Qt::Key_P, Qt::ControlModifier);
    QVERIFY(printDialog());
    printDialog()->reject();
    QTRY_VERIFY(!printDialog());
    focusOn(QStringLiteral("超级列表框3"));
    pressKey(Qt::Key_E, Qt::ControlModifier);
    QVERIFY(fileDialog());
    QCOMPARE(fileDialog()->windowTitle(), QStringLiteral("导出错题本"));
    fileDialog()->reject();
    QTRY_VERIFY(!fileDialog());

    showPage(controls().bank.page);
    focusOn(QStringLiteral("超级列表框1"));
    pressKey(Qt::Key_E, Qt::ControlModifier);
    QVERIFY(fileDialog());
    QCOMPARE(fileDialog()->windowTitle(), QStringLiteral("导出题库"));
    fileDialog()->reject();
}

QTEST_MAIN(TestBookExportsWindow)
#include "TestBookExportsWindow.moc"
