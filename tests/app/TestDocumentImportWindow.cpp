#include "FileBytes.h"
#include "GbkPrinting.h"
#include "ProgramFixture.h"
#include "QuestionDocuments.h"

#include "bank/QuestionTable.h"
#include "common/GbkCodec.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QUrl>

using namespace lunvexa;

namespace {

const std::string bank = "灭火的方法有哪些?,冷却     隔离     窒息,冷却|隔离|窒息\r\n"
                         "安全帽的作用是( ),防砸     防晒,防砸\r\n";

// A page as candidates copy it: a question the bank holds, two new ones (a true/false question
// among them), and two it cannot take: one without options, one without an answer.
const QString pasted = QStringLiteral("一、单选题\n"
                                      "1. 安全帽的作用是( )\n"
                                      "A.防砸 B.防晒\n"
                                      "答案：A\n"
                                      "2. 我国的火警电话是（ ）\n"
                                      "A.110 B.119 C.120\n"
                                      "答案：B\n"
                                      "3. 电气设备着火时，应先切断电源（ ）\n"
                                      "4. 有限空间作业前应当（ ）\n"
                                      "A.通风 B.检测\n"
                                      "二、判断题\n"
                                      "1. 电气设备着火时，应先切断电源。（√）\n");

} // namespace

// The page "文档导入" of the real window: a document pasted or read from a file, previewed with
// its problems, and its good questions added to the bank list and saved.
class TestDocumentImportWindow final : public QObject, private ProgramFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpServer(); }
    void init() { setUpFolder(); }
    void cleanup() { tearDown(); }

    void addsAPasteAndSavesIt();
    void readsADroppedFile_data();
    void readsADroppedFile();
    void keepsThePreviewWhenAFileCannotBeRead();
    void refusesDuringAMockExam();

private:
    void showPage();
    // Drags the file over the control and drops it there, as the window hands a drop on.
    void dropFile(QWidget* target, const QString& path);
    QStringList previewRow(int row);
    QTableView* previewList() { return control<QTableView>(u"识别结果列表"); }
    QPlainTextEdit* textBox() { return control<QPlainTextEdit>(u"文档文本"); }
};

void TestDocumentImportWindow::showPage()
{
    auto* tabs = control<QTabWidget>(u"高级选择夹1");
    tabs->setCurrentIndex(tabs->count() - 1);
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("文档导入"));
}

void TestDocumentImportWindow::dropFile(QWidget* target, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

QStringList TestDocumentImportWindow::previewRow(int row)
{
    QAbstractItemModel* model = previewList()->model();
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
        cells << model->index(row, column).data().toString();
    return cells;
}

void TestDocumentImportWindow::addsAPasteAndSavesIt()
{
    writeBank("安全管理", bank);
    startProgram();
    click(QStringLiteral("按钮4")); // imported by the user, so that it may be saved
    waitUntilIdle();
    showPage();
    QAbstractItemModelTester tester(previewList()->model());

    QGuiApplication::clipboard()->setText(pasted);
    focusOn(QStringLiteral("文档文本"));
    pressKey(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(textBox()->toPlainText(), pasted);
    pressKey(Qt::Key_R, Qt::ControlModifier);
    waitUntilIdle();

    QCOMPARE(previewList()->model()->rowCount(), 5);
    QCOMPARE(previewRow(0),
        QStringList({QStringLiteral("1"), QStringLiteral("单选题"), QStringLiteral("安全帽的作用是( )"),
            QStringLiteral("A.防砸   B.防晒"), QStringLiteral("A"), QStringLiteral("题库中已有")}));
    QCOMPARE(previewRow(1),
        QStringList({QStringLiteral("2"), QStringLiteral("单选题"), QStringLiteral("我国的火警电话是（ ）"),
            QStringLiteral("A.110   B.119   C.120"), QStringLiteral("B"), QString()}));
    QCOMPARE(previewRow(2).last(), QStringLiteral("无答案; 缺少选项"));
    QCOMPARE(previewRow(3).last(), QStringLiteral("无答案"));
    QCOMPARE(previewRow(4).mid(1, 3),
        QStringList({QStringLiteral("判断题"), QStringLiteral("电气设备着火时，应先切断电源。"),
            QStringLiteral("A.正确   B.错误")}));
    QCOMPARE(control<QLabel>(u"识别结果")->text(),
        QStringLiteral("识别出 5 题: 可加入 2 题, 题库中已有 1 题, 有问题 2 题 (红色, 不加入)"));

    pressKey(Qt::Key_Return, Qt::ControlModifier);
    waitUntilIdle();
    QCOMPARE(statusText(), stamp + QStringLiteral(" 文档导入完成,新增2题,重复题目1个,有问题未加入2题"));
    // What was added is held now: a second press adds nothing.
    QCOMPARE(previewRow(1).last(), QStringLiteral("题库中已有"));
    click(QStringLiteral("加入题库"));
    waitUntilIdle();
    QCOMPARE(statusText(), stamp + QStringLiteral(" 文档导入完成,新增0题,重复题目3个,有问题未加入2题"));

    QuestionTable* list = m_program->window().bankTable();
    QCOMPARE(list->rowCount(), 4);
    QCOMPARE(list->row(2), QuestionRow({"3", "我国的火警电话是（ ）", "110     119     120", "119"}));
    click(QStringLiteral("按钮3"));
    waitUntilIdle();
    QCOMPARE(bankBytes("安全管理"),
        bank
            + "我国的火警电话是（ ）,110     119     120,119\r\n"
              "电气设备着火时，应先切断电源。,正确     错误,正确\r\n");
}

void TestDocumentImportWindow::readsADroppedFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("text") << QStringLiteral("题库.txt");
    QTest::newRow("Word") << QStringLiteral("题库.docx");
    QTest::newRow("spreadsheet") << QStringLiteral("题库.xlsx");
    QTest::newRow("PDF") << QStringLiteral("题库.pdf");
}

// A file dropped on the page is read by the reader process, shown in the box and recognised.
void TestDocumentImportWindow::readsADroppedFile()
{
    QFETCH(QString, name);
    const QString path = QDir(m_dir->path()).filePath(name);
    QVERIFY(writeQuestionDocument(path, 3));
    startProgram();
    showPage();

    dropFile(textBox()->parentWidget(), path);
    QTRY_COMPARE(previewList()->model()->rowCount(), 3);
    waitUntilIdle();

    QVERIFY(textBox()->toPlainText().contains(QStringLiteral("进入有限空间作业前")));
    for (int row = 0; row < 3; ++row)
        QCOMPARE(previewRow(row).last(), QString());
}

// A damaged file changes nothing but the status line.
void TestDocumentImportWindow::keepsThePreviewWhenAFileCannotBeRead()
{
    startProgram();
    showPage();
    textBox()->setPlainText(pasted);
    click(QStringLiteral("识别"));
    waitUntilIdle();
    QCOMPARE(previewList()->model()->rowCount(), 5);

    const QString damaged = QDir(m_dir->path()).filePath(QStringLiteral("坏.docx"));
    QVERIFY(writeFileBytes(damaged, "PK\x03\x04 not a zip archive"));
    // The box takes drops of text itself; a file dropped on it is read all the same.
    dropFile(textBox(), damaged);
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 文档读取失败,文件已损坏或格式不符"));
    waitUntilIdle();
    QCOMPARE(textBox()->toPlainText(), pasted);
    QCOMPARE(previewList()->model()->rowCount(), 5);
}

void TestDocumentImportWindow::refusesDuringAMockExam()
{
    writeBank("安全管理", bank);
    startProgram();
    click(QStringLiteral("开始考试"));
    waitUntilIdle();
    showPage();
    textBox()->setPlainText(pasted);
    click(QStringLiteral("识别"));
    waitUntilIdle();
    click(QStringLiteral("加入题库"));
    waitUntilIdle();
    QCOMPARE(statusText(), stamp + QStringLiteral(" 模拟考试进行中, 交卷后才能加入题库"));
    QCOMPARE(m_program->window().bankTable()->rowCount(), 2);
}

QTEST_MAIN(TestDocumentImportWindow)
#include "TestDocumentImportWindow.moc"
