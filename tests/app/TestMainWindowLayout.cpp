/*
 * Checks the main window as it must look and behave when it opens: where each named control sits,
 * its kind, its caption, its font and its tab page, along with pixel checks of what the progress
 * line, the number box, the draw-order box, the icon and the status line actually draw. Each test
 * slot gets a fresh MainWindow, with a PracticeKeys attached, from init(), which waits until it is
 * exposed. cleanup() deletes it and fails the test if ThreadWarnings collected anything. The _data
 * slots feed rows to their namesakes through QFETCH. Controls are found by object name through
 * named().
 */
#include "ThreadWarnings.h"
#include "app/DailyChart.h"
#include "app/DueChart.h"
#include "app/FittingFont.h"
#include "app/FittingLabel.h"
#include "app/MainWindow.h"
#include "app/NumberBox.h"
#include "app/PracticeKeys.h"
#include "app/ProgressLabel.h"
#include "bank/Category.h"
#include "bank/QuestionTable.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>

using namespace lunvexa;

// The font the progress label draws the text right of the number box in.
enum class TailFont { own, smaller, ownIfItFits };
// Registers TailFont with Qt's meta-type system, which QTest::addColumn<TailFont> and QFETCH need
// to store and read it in a data row.
Q_DECLARE_METATYPE(TailFont)

// The window as the user must find it when it opens: every control by name, kind, parent,
// place (relative to its parent's client area; on a tab page relative to the tab control),
// caption and visibility.
class TestMainWindowLayout final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void placesEveryControl_data();
    void placesEveryControl();
    void ordersTheTabPages();
    void labelsTheTableColumns_data();
    void labelsTheTableColumns();
    void offersTheDrawOrders();
    void findsOptionBoxesByTag();
    void handsOutTheNamedControls();
    void hasAFixedBorder();
    void escapeClosesTheWindow();
    void progressLineReadsWhole_data();
    void progressLineReadsWhole();
    void numberBoxShowsNumbersWhole_data();
    void numberBoxShowsNumbersWhole();
    void scalesIndicatorsToTheText_data();
    void scalesIndicatorsToTheText();
    void showsTheDrawOrdersWhole();
    void namesUncaptionedControls_data();
    void namesUncaptionedControls();
    void namesLabelsByTheirText();
    void drawsTheWindowIcon();
    void namesTheKeysInToolTips();
    void overlaysOnlyTheListsEmptyPart_data();
    void overlaysOnlyTheListsEmptyPart();
    void statusLineShowsALongTextFromItsStart();

private:
    // Finds a control by its name, as the user and screen readers know it; nullptr when there is none.
    template <typename Control> Control* named(const QString& name) const
    {
        // findChild searches the whole subtree, tab pages included, and returns the first widget
        // with that object name and type.
        return m_window->findChild<Control*>(name);
    }

    // Owned by the test: created in init() and deleted in cleanup(), so no test sees another's
    // changes to fonts, texts or the current tab.
    MainWindow* m_window = nullptr;
};

void TestMainWindowLayout::initTestCase()
{
    // Called once for the whole run so that every cleanup() can collect, with take(), the warnings
    // raised during its test.
    ThreadWarnings::install();
}

void TestMainWindowLayout::init()
{
    m_window = new MainWindow;
    // Parented to the window, so deleting the window in cleanup() deletes the keys along with it.
    new PracticeKeys(m_window->controls(), m_window);
    m_window->show();
    // Geometry, fonts and rendering are only settled once the window is exposed, and the place and
    // pixel checks depend on that.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestMainWindowLayout::cleanup()
{
    delete m_window;
    m_window = nullptr;
    // Runs after the window is gone, so warnings raised while it is torn down also fail the test.
    QCOMPARE(ThreadWarnings::take(), QStringList());
}

void TestMainWindowLayout::placesEveryControl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    // A zero skips the font check in placesEveryControl, for controls whose font the table does
    // not fix.
    QTest::addColumn<int>("fontPixels"); // 0: the default font

    // An empty parent name makes placesEveryControl measure against the main window itself.
    const QString window; // directly on the main window
    const QString tabs = QStringLiteral("高级选择夹1");
    // The row tag is the control's name, so a failing row names its control. The stream order
    // below puts visible before fontPixels to match the addColumn order, even though the lambda
    // takes fontPixels first so that visible can default to true.
    auto row = [](const char16_t* name, const char* kind, const QString& parent, QRect place, const char16_t* caption,
                   int fontPixels, bool visible = true) {
        const QString controlName = QString::fromUtf16(name);
        QTest::newRow(controlName.toUtf8().constData()) << controlName << QString::fromLatin1(kind) << parent << place
                                                        << QString::fromUtf16(caption) << visible << fontPixels;
    };

    row(u"按钮4", "QPushButton", window, {8, 8, 200, 50}, u"导入题库", 29);
    row(u"单选框1", "QRadioButton", window, {222, 8, 150, 25}, u"安全管理", 20);
    row(u"单选框2", "QRadioButton", window, {222, 38, 150, 25}, u"法律法规", 20);
    row(u"单选框3", "QRadioButton", window, {360, 8, 200, 25}, u"安全技术机械设备", 20);
    row(u"单选框4", "QRadioButton", window, {360, 38, 200, 25}, u"安全技术土建综合", 20);
    row(u"单选框5", "QRadioButton", window, {590, 8, 150, 25}, u"题库综合", 20);
    row(u"单选框6", "QRadioButton", window, {590, 38, 150, 25}, u"已答错题", 20);
    row(u"按钮5", "QPushButton", window, {740, 8, 120, 50}, u"打开表格", 24);
    row(u"按钮2", "QPushButton", window, {870, 8, 200, 50}, u"录入", 29);
    row(u"按钮3", "QPushButton", window, {1080, 8, 200, 50}, u"保存", 29);
    row(u"组合框1", "QComboBox", window, {8, 73, 184, 29}, u"随机出题不重复", 21);
    // The progress label runs from x 210 to 611, and the number box (233 to 293) lies over it. The
    // spaces in its caption leave room for the box.
    row(u"透明标签2", "lunvexa::ProgressLabel", window, {210, 72, 401, 30}, u"第      题,", 21);
    row(u"编辑框1", "lunvexa::NumberBox", window, {233, 72, 60, 30}, u"1", 21);
    row(u"标签1对错次数", "QLabel", window, {611, 72, 668, 30}, u"", 21);
    row(u"透明标签1指示", "lunvexa::FittingLabel", window, {568, 111, 688, 40}, u"", 19);
    // Controls on the tab pages give their places relative to this tab control, not to their page.
    row(u"高级选择夹1", "QTabWidget", window, {0, 110, 1300, 570}, u"", 0);
    row(u"外形框1", "QFrame", window, {825, 320, 400, 240}, u"", 0);
    // Measured against its frame: at 100, 80 inside the frame at 825, 320, the button's window
    // place is 925, 400.
    row(u"按钮6", "QPushButton", QStringLiteral("外形框1"), {100, 80, 200, 50}, u"打开网盘下载", 29);

    row(u"编辑框1问题", "QPlainTextEdit", tabs, {25, 38, 1230, 120}, u"", 24);
    // The five option boxes are hidden on opening and step down by 65 px each: 168, 233, 298, 363
    // and 428.
    row(u"选择框1", "QCheckBox", tabs, {25, 168, 1230, 55}, u"选择框", 24, false);
    row(u"选择框2", "QCheckBox", tabs, {25, 233, 1230, 55}, u"选择框", 24, false);
    row(u"选择框3", "QCheckBox", tabs, {25, 298, 1230, 55}, u"选择框", 24, false);
    row(u"选择框4", "QCheckBox", tabs, {25, 363, 1230, 55}, u"选择框", 24, false);
    row(u"选择框5", "QCheckBox", tabs, {25, 428, 1230, 55}, u"选择框", 24, false);
    row(u"按钮1", "QPushButton", tabs, {25, 493, 200, 60}, u"提交", 29);
    row(u"标签1显示答案", "QLabel", tabs, {246, 493, 1005, 60}, u"", 24);
    // Lies inside the answer label's rectangle (246..1250 by 493..552), at its right end.
    row(u"选项乱序", "QCheckBox", tabs, {1146, 509, 100, 28}, u"选项乱序", 16);
    row(u"按钮1查询", "QPushButton", tabs, {18, 30, 60, 170}, u"查询", 24);
    row(u"编辑框1查询", "QPlainTextEdit", tabs, {80, 30, 1196, 170}, u"", 21);
    row(u"超级列表框2", "QTableView", tabs, {18, 207, 1258, 355}, u"", 24);
    // The caption is compared as literal text, with the backslashes doubled only for the C++
    // literal.
    row(u"编辑框2", "QLineEdit", tabs, {972, 26, 304, 32}, u"分\\s*(.*?)\\s*(.*?)\\s*答案: (.*?)\\s* 第", 0, false);
    // Same rectangle as the list on the next page: the two lists sit on different pages.
    row(u"超级列表框1", "QTableView", tabs, {18, 38, 1258, 515}, u"", 16);
    row(u"按钮7", "QPushButton", tabs, {912, 96, 120, 50}, u"清空此表", 24);
    row(u"超级列表框3", "QTableView", tabs, {18, 38, 1258, 515}, u"", 16);
    row(u"导出题库", "QPushButton", tabs, {912, 96, 150, 50}, u"导出题库", 24);
    row(u"连对移出说明", "QLabel", tabs, {912, 166, 110, 40}, u"连对移出", 21);
    row(u"连对移出", "QSpinBox", tabs, {1027, 166, 110, 40}, u"", 21);
    row(u"连对移出上限", "QLabel", tabs, {912, 206, 350, 30}, u"连续答对即移出, 最多 10 次, 0 为不移出", 17);
    row(u"导出错题本", "QPushButton", tabs, {912, 256, 150, 50}, u"导出错题本", 24);
    row(u"打印", "QPushButton", tabs, {1072, 256, 120, 50}, u"打印", 24);
}

// The five casts are to unrelated widget classes, so at most one matches. Tables, frames, tab
// controls and spin boxes fall through to an empty string, which is what their rows expect.
static QString captionOf(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        return text->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    return {};
}

void TestMainWindowLayout::placesEveryControl()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    QFETCH(int, fontPixels);

    auto* control = named<QWidget>(name);
    QVERIFY2(control, qPrintable(name));
    // className is compared exactly, namespace included, so a subclass of the expected kind fails
    // too.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);

    QWidget* reference = parent.isEmpty() ? m_window : named<QWidget>(parent);
    QVERIFY(reference);
    // isAncestorOf accepts a control nested at any depth, which tab pages need. Outside the tab
    // control the direct parent is checked below.
    QVERIFY(reference->isAncestorOf(control));
    // Controls on tabs are children of a page in the tab control's stack, not of the tab control,
    // so only the page holding the control is brought forward.
    if (auto* tabs = qobject_cast<QTabWidget*>(reference)) {
        // Show the control's page so that it has been placed.
        for (int page = 0; page < tabs->count(); ++page) {
            if (tabs->widget(page)->isAncestorOf(control))
                tabs->setCurrentIndex(page);
        }
    } else {
        QCOMPARE(control->parentWidget(), reference);
    }
    // mapTo gives the control's top-left in the reference's coordinates, and together with the
    // size this makes the whole expected rectangle.
    QCOMPARE(QRect(control->mapTo(reference, QPoint(0, 0)), control->size()), place);
    QCOMPARE(captionOf(control), caption);
    // isVisibleTo the parent looks at the control's own hidden state, so a control on a page that
    // is not shown still counts as visible.
    QCOMPARE(control->isVisibleTo(control->parentWidget()), visible);
    if (fontPixels > 0)
        QCOMPARE(control->font().pixelSize(), fontPixels);
}

// captions and contents are matched by index, one entry per page in tab order. The page names only
// need to be found somewhere under their page.
void TestMainWindowLayout::ordersTheTabPages()
{
    auto* tabs = named<QTabWidget>(QStringLiteral("高级选择夹1"));
    const QStringList captions = {QStringLiteral("考试题"), QStringLiteral("查询类似"), QStringLiteral("题库"),
        QStringLiteral("已答错题"), QStringLiteral("模拟考试"), QStringLiteral("学习记录"), QStringLiteral("文档导入")};
    const QList<QStringList> contents = {
        {QStringLiteral("选择框1"), QStringLiteral("选择框5"), QStringLiteral("编辑框1问题"),
            QStringLiteral("标签1显示答案"), QStringLiteral("按钮1"), QStringLiteral("选项乱序")},
        {QStringLiteral("超级列表框2"), QStringLiteral("按钮1查询"), QStringLiteral("编辑框1查询")},
        {QStringLiteral("编辑框2"), QStringLiteral("超级列表框1"), QStringLiteral("导出题库")},
        {QStringLiteral("按钮7"), QStringLiteral("超级列表框3"), QStringLiteral("连对移出"),
            QStringLiteral("导出错题本"), QStringLiteral("打印")},
        {QStringLiteral("开始考试"), QStringLiteral("组卷方式"), QStringLiteral("考试选项乱序"),
            QStringLiteral("答题卡")},
        {QStringLiteral("考试日期"), QStringLiteral("清除考试日期"), QStringLiteral("每日新题"),
            QStringLiteral("复习计划"), QStringLiteral("预计得分"), QStringLiteral("列表分类统计"),
            QStringLiteral("图表每日答题"), QStringLiteral("图表到期复习"), QStringLiteral("列表答错最多"),
            QStringLiteral("列表考试成绩")},
        {QStringLiteral("文档文本"), QStringLiteral("打开文件"), QStringLiteral("识别"), QStringLiteral("识别结果列表"),
            QStringLiteral("加入题库")},
    };
    QCOMPARE(tabs->count(), captions.size());
    // The first page is current on opening. Other tests may change this, but each one gets a new
    // window.
    QCOMPARE(tabs->currentIndex(), 0);
    for (int page = 0; page < tabs->count(); ++page) {
        QCOMPARE(tabs->tabText(page), captions[page]);
        for (const QString& name : contents[page])
            QVERIFY2(tabs->widget(page)->findChild<QWidget*>(name), qPrintable(name));
    }
}

void TestMainWindowLayout::labelsTheTableColumns_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<int>>("widths");

    // The bank and the wrong-answers list share these headers. The search results swap the last
    // two.
    const QStringList standard
        = {QStringLiteral("编号"), QStringLiteral("题目"), QStringLiteral("答案"), QStringLiteral("答案正确")};
    QTest::newRow("bank") << QStringLiteral("超级列表框1") << standard << QList<int> {50, 300, 300, 200};
    QTest::newRow("search") << QStringLiteral("超级列表框2")
                            << QStringList {QStringLiteral("编号"), QStringLiteral("题目"), QStringLiteral("答案正确"),
                                   QStringLiteral("答案")}
                            << QList<int> {60, 700, 300, 100};
    QTest::newRow("wrong answers") << QStringLiteral("超级列表框3") << standard << QList<int> {50, 300, 300, 200};
    QTest::newRow("categories") << QStringLiteral("列表分类统计")
                                << QStringList {QStringLiteral("分类"), QStringLiteral("题库题数"),
                                       QStringLiteral("已答题数"), QStringLiteral("作答次数"), QStringLiteral("正确率"),
                                       QStringLiteral("近7天正确率"), QStringLiteral("上次答错")}
                                << QList<int> {150, 82, 82, 82, 90, 112, 82};
    QTest::newRow("most wrong") << QStringLiteral("列表答错最多")
                                << QStringList {QStringLiteral("题目"), QStringLiteral("答错/作答")}
                                << QList<int> {425, 90};
    QTest::newRow("exam results") << QStringLiteral("列表考试成绩")
                                  << QStringList {QStringLiteral("日期"), QStringLiteral("分类"),
                                         QStringLiteral("得分"), QStringLiteral("预计"), QStringLiteral("结果")}
                                  << QList<int> {136, 140, 80, 80, 80};
}

void TestMainWindowLayout::labelsTheTableColumns()
{
    QFETCH(QString, view);
    QFETCH(QStringList, headers);
    QFETCH(QList<int>, widths);

    auto* table = named<QTableView>(view);
    // Lists are empty on opening, and each carries the same dynamic "tag" property.
    QCOMPARE(table->model()->columnCount(), headers.size());
    QCOMPARE(table->model()->rowCount(), 0);
    QCOMPARE(table->property("tag").toString(), QStringLiteral("1001"));
    for (int column = 0; column < headers.size(); ++column) {
        QCOMPARE(table->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
        // Column widths are exact pixel counts, not proportions.
        QCOMPARE(table->columnWidth(column), widths[column]);
    }
}

void TestMainWindowLayout::offersTheDrawOrders()
{
    auto* order = named<QComboBox>(QStringLiteral("组合框1"));
    QVERIFY(!order->isEditable());
    // Five draw orders, read-only, with the first selected by default.
    QCOMPARE(order->count(), 5);
    QCOMPARE(order->itemText(0), QStringLiteral("随机出题不重复"));
    QCOMPARE(order->itemText(1), QStringLiteral("随机出题"));
    QCOMPARE(order->itemText(2), QStringLiteral("顺序出题"));
    QCOMPARE(order->itemText(3), QStringLiteral("薄弱优先"));
    QCOMPARE(order->itemText(4), QStringLiteral("到期复习"));
    QCOMPARE(order->currentIndex(), 0);

    // The six categories form one group with the first selected.
    QVERIFY(named<QRadioButton>(QStringLiteral("单选框1"))->isChecked());
    named<QRadioButton>(QStringLiteral("单选框6"))->click();
    QVERIFY(!named<QRadioButton>(QStringLiteral("单选框1"))->isChecked());
}

void TestMainWindowLayout::findsOptionBoxesByTag()
{
    // Tags 1 to 5 map to the option boxes whose names end in the same digit. 0 and 6 fall outside
    // and give nullptr.
    for (int tag = 1; tag <= 5; ++tag)
        QCOMPARE(m_window->optionBox(tag), named<QCheckBox>(QStringLiteral("选择框%1").arg(tag)));
    QCOMPARE(m_window->optionBox(0), nullptr);
    QCOMPARE(m_window->optionBox(6), nullptr);
}

void TestMainWindowLayout::handsOutTheNamedControls()
{
    const MainWindow::Controls& controls = m_window->controls();
    // Each pointer the window hands out is paired with the object name it must carry.
    QList<std::pair<QWidget*, QString>> expected = {
        {controls.top.importButton, QStringLiteral("按钮4")},
        {controls.top.openButton, QStringLiteral("按钮5")},
        {controls.top.captureButton, QStringLiteral("按钮2")},
        {controls.top.saveButton, QStringLiteral("按钮3")},
        {controls.top.drawOrder, QStringLiteral("组合框1")},
        {controls.top.progress, QStringLiteral("透明标签2")},
        {controls.top.numberBox, QStringLiteral("编辑框1")},
        {controls.top.score, QStringLiteral("标签1对错次数")},
        {controls.top.status, QStringLiteral("透明标签1指示")},
        {controls.tabs, QStringLiteral("高级选择夹1")},
        {controls.exam.question, QStringLiteral("编辑框1问题")},
        {controls.exam.submitButton, QStringLiteral("按钮1")},
        {controls.exam.answer, QStringLiteral("标签1显示答案")},
        {controls.exam.shuffledOptions, QStringLiteral("选项乱序")},
        {controls.search.searchButton, QStringLiteral("按钮1查询")},
        {controls.search.searchBox, QStringLiteral("编辑框1查询")},
        {controls.search.results, QStringLiteral("超级列表框2")},
        {controls.bank.capturePattern, QStringLiteral("编辑框2")},
        {controls.bank.list, QStringLiteral("超级列表框1")},
        {controls.bank.exportButton, QStringLiteral("导出题库")},
        {controls.wrongAnswers.list, QStringLiteral("超级列表框3")},
        {controls.wrongAnswers.clearButton, QStringLiteral("按钮7")},
        {controls.wrongAnswers.rightInARow, QStringLiteral("连对移出")},
        {controls.wrongAnswers.exportButton, QStringLiteral("导出错题本")},
        {controls.wrongAnswers.printButton, QStringLiteral("打印")},
        {controls.statistics.examDate, QStringLiteral("考试日期")},
        {controls.statistics.clearExamDate, QStringLiteral("清除考试日期")},
        {controls.statistics.newPerDay, QStringLiteral("每日新题")},
        {controls.statistics.newPerDayBound, QStringLiteral("每日新题上限")},
        {controls.statistics.plan, QStringLiteral("复习计划")},
        {controls.statistics.forecast, QStringLiteral("预计得分")},
        {controls.statistics.categoryList, QStringLiteral("列表分类统计")},
        {controls.statistics.chart, QStringLiteral("图表每日答题")},
        {controls.statistics.dueChart, QStringLiteral("图表到期复习")},
        {controls.statistics.mostWrongList, QStringLiteral("列表答错最多")},
        {controls.statistics.examResultList, QStringLiteral("列表考试成绩")},
        {controls.download.panel, QStringLiteral("外形框1")},
        {controls.download.downloadButton, QStringLiteral("按钮6")},
    };
    // The categories' buttons in the order of the categories, the option boxes by tag.
    for (size_t index = 0; index < categories.size(); ++index)
        expected.append({controls.top.categoryButtons[index], QStringLiteral("单选框%1").arg(index + 1)});
    // categories and optionBoxCount come from the included headers, so a new category or option
    // box must also have a control with the matching 1-based name.
    for (int tag = 1; tag <= optionBoxCount; ++tag)
        expected.append({controls.exam.optionBoxes[static_cast<size_t>(tag - 1)], QStringLiteral("选择框%1").arg(tag)});
    // QVERIFY2 stops on a null pointer before objectName() is called on it. std::as_const keeps
    // the range loop from detaching the list.
    for (const auto& [widget, name] : std::as_const(expected)) {
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->objectName(), name);
    }

    // The page pointers must be in tab order, one per tab.
    const QList<QWidget*> pages = {controls.exam.page, controls.search.page, controls.bank.page,
        controls.wrongAnswers.page, controls.mockExam.page, controls.statistics.page, controls.documentImport.page};
    QCOMPARE(controls.tabs->count(), static_cast<int>(pages.size()));
    for (int page = 0; page < controls.tabs->count(); ++page)
        QCOMPARE(controls.tabs->widget(page), pages[page]);
}

void TestMainWindowLayout::hasAFixedBorder()
{
    QCOMPARE(m_window->size(), QSize(1300, 710));
    // A minimum size equal to the maximum size leaves the 1300×710 window unresizable, and the
    // maximize button is absent while minimize stays.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(m_window->palette().color(QPalette::Window), QColor(255, 255, 255));
    // The number box lies over the progress label's spaces and stays above it.
    auto* number = named<QWidget>(QStringLiteral("编辑框1"));
    auto* progress = named<QWidget>(QStringLiteral("透明标签2"));
    // Sibling order in children() is stacking order, and later children are drawn over earlier
    // ones. The box therefore has to come after the progress label.
    const QObjectList siblings = m_window->children();
    QVERIFY(siblings.indexOf(number) > siblings.indexOf(progress));
}

void TestMainWindowLayout::escapeClosesTheWindow()
{
    QVERIFY(m_window->isVisible());
    // The key goes to a child control, not to the window, so closing must work from wherever focus
    // is.
    QTest::keyClick(named<QWidget>(QStringLiteral("编辑框1")), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
}

// Six faces, the empty one meaning the label's own family, each at three cases, give 18 rows.
// TailFont::ownIfItFits leaves open which font the million-question tail uses.
void TestMainWindowLayout::progressLineReadsWhole_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("after");
    QTest::addColumn<TailFont>("tailFont");

    // Faces the program may fall back to, with spaces from narrow to wide; a face that is
    // not installed falls back again and must read whole all the same. The counts of a bank
    // of a million questions read whole too, in a smaller font where the face is wide: with
    // Chinese characters of a CJK face and digits of DejaVu Sans, or at a larger size.
    const QString usual = QStringLiteral("题, 共29题, 库存28题");
    const QString million = QStringLiteral("题, 共1000000题, 待复习999999题");
    for (const char* face : {"", "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "Noto Sans CJK SC", "SimSun"}) {
        // An empty C string names the row "default face".
        const QString name = *face ? QString::fromLatin1(face) : QStringLiteral("default face");
        QTest::addRow("%s, 29 questions", qPrintable(name))
            << QString::fromLatin1(face) << 21 << usual << TailFont::own;
        QTest::addRow("%s, a million questions", qPrintable(name))
            << QString::fromLatin1(face) << 21 << million << TailFont::ownIfItFits;
        QTest::addRow("%s at 28 pixels, a million questions", qPrintable(name))
            << QString::fromLatin1(face) << 28 << million << TailFont::smaller;
    }
}

// The smallest rectangle within the area that holds every pixel darker than the threshold;
// an empty rectangle when there is none.
static QRect inkWithin(const QImage& picture, const QRect& area, int threshold)
{
    // Starts empty: a union of an empty QRect with a 1×1 rectangle yields that rectangle. For
    // example, dark pixels at (3,4) and (7,2) give QRect(3,2,5,3).
    QRect ink;
    // Clipping to the picture keeps pixel() within the image for areas that reach past it.
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(picture.pixel(x, y)) < threshold)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

void TestMainWindowLayout::progressLineReadsWhole()
{
    QFETCH(QString, face);
    QFETCH(int, pixels);
    QFETCH(QString, after);
    QFETCH(TailFont, tailFont);

    auto* label = named<ProgressLabel>(QStringLiteral("透明标签2"));
    auto* number = named<QWidget>(QStringLiteral("编辑框1"));
    // The six spaces give the number box room over the label, and the row's text follows.
    label->setText(QStringLiteral("第      ") + after);
    QFont font = label->font();
    // With no face given, only the pixel size changes.
    if (!face.isEmpty())
        font.setFamilies({face});
    font.setPixelSize(pixels);
    label->setFont(font);

    // What the label itself draws, without the box over it.
    const auto drawn = [label] {
        QImage picture(label->size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        // With only DrawChildren, no background is painted over the white fill. The number box is
        // the label's sibling, not its child, so it is left out of the picture.
        label->render(&picture, {}, {}, QWidget::DrawChildren);
        return picture;
    };
    const QImage picture = drawn();
    // Both widgets are children of the window, so subtracting the label's position moves the box
    // into the label's coordinates. For example, 233 − 210 gives a box from x 23 to 82.
    const QRect box = number->geometry().translated(-label->pos());
    auto inkBetween = [&](int left, int right) {
        // A threshold of 255 counts every pixel that is not pure white.
        return inkWithin(picture, QRect(QPoint(left, 0), QPoint(right, picture.height() - 1)), 255);
    };

    QVERIFY2(!inkBetween(0, box.left() - 1).isEmpty(), "第 left of the number box");
    // The label must draw nothing under the box, or the box would hide part of the text.
    QCOMPARE(inkBetween(box.left(), box.right()), QRect());
    // Right of the box the text reaches into its last character, in the font the label names for
    // it, and ends before the label's edge.
    const QRect rest = inkBetween(box.right() + 1, picture.width() - 1);
    // chopped(1) drops the last character, so the ink must pass the advance of every character
    // before it: the last one is drawn, not cut or elided. An empty result has right() −1 and
    // fails here.
    QVERIFY2(rest.right() > box.right() + QFontMetrics(label->tailFont()).horizontalAdvance(after.chopped(1)),
        qPrintable(QStringLiteral("ink ends at %1").arg(rest.right())));
    // Ink that reaches the last column means the text runs against the label's edge and is
    // probably clipped.
    QVERIFY(rest.right() < picture.width() - 1);
    if (tailFont != TailFont::ownIfItFits)
        QCOMPARE(label->tailFont() == label->font(), tailFont == TailFont::own);

    // Set to that font, the label draws the same right of the box.
    const QRect right(QPoint(box.right() + 1, 0), QPoint(picture.width() - 1, picture.height() - 1));
    label->setFont(label->tailFont());
    // In its own tail font the label needs no further shrinking, so the tail font is stable.
    QCOMPARE(label->tailFont(), label->font());
    // Only the part right of the box is compared, where the tail is drawn.
    QCOMPARE(drawn().copy(right), picture.copy(right));
}

void TestMainWindowLayout::numberBoxShowsNumbersWhole_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("ownFont");
    // One and two digits keep the box's font. Six digits and more must switch to another font to
    // fit.
    QTest::newRow("one digit") << QStringLiteral("1") << true;
    QTest::newRow("two digits") << QStringLiteral("37") << true;
    QTest::newRow("six digits") << QStringLiteral("999999") << false;
    QTest::newRow("seven digits") << QStringLiteral("1000000") << false;
    QTest::newRow("seven nines") << QStringLiteral("9999999") << false;
}

// With the cursor after the last digit, the first digit still lies inside the box: a number too
// wide for the box would be scrolled out on the left.
void TestMainWindowLayout::numberBoxShowsNumbersWhole()
{
    QFETCH(QString, number);
    QFETCH(bool, ownFont);
    auto* box = named<QLineEdit>(QStringLiteral("编辑框1"));
    const QFont own = box->font();
    box->setText(number);
    // end(false) moves the cursor after the last digit without selecting anything.
    box->end(false);
    // Drawing makes the line edit compute its horizontal scroll, which the cursor rectangle below
    // reflects.
    box->grab(); // the box places its text when it draws
    const QRect cursor = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // If the text starts at or right of x 0, no digit has scrolled out. For example, a cursor
    // centred at 40 after digits 30 px wide puts the first digit at 10.
    QVERIFY2(cursor.center().x() - box->fontMetrics().horizontalAdvance(number) >= 0,
        qPrintable(QStringLiteral("cursor at %1").arg(cursor.center().x())));
    QVERIFY(cursor.right() < box->width());
    // The font must change for long numbers and stay the box's own for short ones.
    QCOMPARE(box->font() == own, ownFont);

    box->setText(QStringLiteral("1"));
    // Going back to a one-digit number restores the original font, so the change does not stick.
    QCOMPARE(box->font(), own);
}

void TestMainWindowLayout::scalesIndicatorsToTheText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStyle::SubElement>("indicator");

    QTest::newRow("option box") << QStringLiteral("选择框1") << QStyle::SE_CheckBoxIndicator;
    QTest::newRow("category") << QStringLiteral("单选框1") << QStyle::SE_RadioButtonIndicator;
}

void TestMainWindowLayout::scalesIndicatorsToTheText()
{
    QFETCH(QString, name);
    QFETCH(QStyle::SubElement, indicator);

    auto* button = named<QAbstractButton>(name);
    // initFrom fills in the button's rect, state, palette and font metrics, from which the style
    // sizes the indicator.
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect mark = button->style()->subElementRect(indicator, &option, button);
    const int text = button->font().pixelSize();
    QCOMPARE(mark.width(), mark.height());
    // The indicator must be at least 70% of the text's pixel size, with integer arithmetic. For
    // the option boxes' 24 px text that is 16.8, so 17 px or more. For the categories' 20 px it is
    // 14 px.
    QVERIFY2(
        mark.height() * 10 >= text * 7, qPrintable(QStringLiteral("%1 px beside %2 px").arg(mark.height()).arg(text)));
    // It must also fit the button's height: 55 px for option boxes, 25 px for categories.
    QVERIFY(mark.height() <= button->height());
}

void TestMainWindowLayout::showsTheDrawOrdersWhole()
{
    auto* order = named<QComboBox>(QStringLiteral("组合框1"));
    // Taken before the loop, from the combo box's font, for sizing the popup rows.
    const QFontMetrics metrics = order->fontMetrics();
    for (int item = 0; item < order->count(); ++item) {
        order->setCurrentIndex(item);
        QStyleOptionComboBox option;
        option.initFrom(order);
        const QRect field
            = order->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, order);
        // The characters stand clear of the field's edges, where the field would cut them.
        const QRect ink = inkWithin(order->grab().toImage(), field, 128);
        const QString text = order->itemText(item);
        // The text must be at least half the font's pixel size tall. An empty ink rectangle, with
        // no text drawn, fails here as well. At 21 px that means 11 px of ink.
        QVERIFY2(ink.height() * 2 >= order->font().pixelSize(), qPrintable(text));
        // Ink on the field's top, bottom or right line would mean the field cut the characters.
        QVERIFY2(ink.top() > field.top() && ink.bottom() < field.bottom(), qPrintable(text));
        QVERIFY2(ink.right() < field.right(), qPrintable(text));
    }
    // Showing every item must not have resized the box.
    QCOMPARE(order->size(), QSize(184, 29));

    order->showPopup();
    for (int item = 0; item < order->count(); ++item) {
        const QRect row = order->view()->visualRect(order->model()->index(item, 0));
        // Each popup row is exactly one line spacing plus one pixel tall, and wide enough for its
        // whole text.
        QCOMPARE(row.height(), metrics.lineSpacing() + 1);
        QVERIFY(metrics.horizontalAdvance(order->itemText(item)) < row.width());
    }
    order->hidePopup();
}

void TestMainWindowLayout::namesUncaptionedControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");

    // Row tags are the control names, as in placesEveryControl_data.
    auto row = [](const char16_t* name, const char16_t* accessibleName) {
        const QString controlName = QString::fromUtf16(name);
        QTest::newRow(controlName.toUtf8().constData()) << controlName << QString::fromUtf16(accessibleName);
    };
    row(u"编辑框1问题", u"题目");
    row(u"编辑框1", u"题号");
    row(u"编辑框1查询", u"查询内容");
    row(u"超级列表框1", u"题库列表");
    row(u"超级列表框2", u"查询结果列表");
    row(u"超级列表框3", u"已答错题列表");
    row(u"列表分类统计", u"各分类统计");
    row(u"图表每日答题", u"最近30天每天答题数和正确率");
    row(u"图表到期复习", u"今后14天每天到期复习题数");
    row(u"考试日期", u"考试日期");
    row(u"每日新题", u"每日新题");
    row(u"清除考试日期", u"清除考试日期");
    row(u"列表答错最多", u"答错最多的题目");
    row(u"列表考试成绩", u"模拟考试成绩");
    row(u"文档文本", u"文档文本");
    row(u"识别结果列表", u"识别结果列表");
    row(u"连对移出", u"连对移出");
    // Controls with a caption are named by it.
    row(u"按钮1", u"提交");
    row(u"单选框3", u"安全技术机械设备");
    row(u"选择框2", u"选择框");
    row(u"打开文件", u"打开文件");
    row(u"识别", u"识别");
    row(u"加入题库", u"加入题库");
    row(u"导出错题本", u"导出错题本");
    row(u"打印", u"打印");
    row(u"导出题库", u"导出题库");
}

void TestMainWindowLayout::namesUncaptionedControls()
{
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);

    // The name is read through Qt's accessibility interface, as a screen reader would get it.
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(named<QWidget>(name));
    QVERIFY(control);
    QCOMPARE(control->text(QAccessible::Name), accessibleName);
}

void TestMainWindowLayout::namesLabelsByTheirText()
{
    // A screen reader reads what the status line says now.
    auto* status = named<QLabel>(QStringLiteral("透明标签1指示"));
    // The same interface is queried after each change, so the name must follow the current text
    // rather than a value kept from earlier.
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(status);
    QVERIFY(label);
    for (const QString& text : {QStringLiteral("导入中...合计12"), QStringLiteral("已复制: 对")}) {
        status->setText(text);
        QCOMPARE(label->text(QAccessible::Name), text);
    }
}

void TestMainWindowLayout::drawsTheWindowIcon()
{
    const QIcon icon = m_window->windowIcon();
    QVERIFY(!icon.isNull());
    // pixmap may return a smaller image than asked for when the icon lacks that size, so the size
    // is checked before pixels are sampled.
    const QImage picture = icon.pixmap(QSize(64, 64)).toImage();
    QCOMPARE(picture.size(), QSize(64, 64));
    // The window's accent blue around a white sheet.
    QCOMPARE(picture.pixelColor(6, 32), QColor(0, 136, 255));
    QCOMPARE(picture.pixelColor(32, 22), QColor(Qt::white));
}

void TestMainWindowLayout::namesTheKeysInToolTips()
{
    // Each option box's tool tip mentions the digit of its tag.
    for (int tag = 1; tag <= 5; ++tag)
        QVERIFY(m_window->optionBox(tag)->toolTip().contains(QString::number(tag)));
    QVERIFY(named<QWidget>(QStringLiteral("按钮1"))->toolTip().contains(QStringLiteral("Enter")));
    // The mock exam's help caption is written from the same table as its keys.
    QCOMPARE(named<QLabel>(QStringLiteral("考试说明"))->text(),
        QStringLiteral("考试中不显示对错, 交卷后可逐题查看。按键: 1 至 5 勾选, ← 上一题, → 下一题, F 标记, "
                       "Ctrl+Enter 交卷"));
    QCOMPARE(named<QWidget>(QStringLiteral("交卷"))->toolTip(), QStringLiteral("按键 Ctrl+Enter"));
}

void TestMainWindowLayout::overlaysOnlyTheListsEmptyPart_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("bank") << QStringLiteral("超级列表框1");
    QTest::newRow("wrong answers") << QStringLiteral("超级列表框3");
}

// The controls over a list stand within it, right of its columns and below its header, so that
// they hide none of its rows' texts, and above it.
void TestMainWindowLayout::overlaysOnlyTheListsEmptyPart()
{
    QFETCH(QString, list);
    auto* view = named<QTableView>(list);
    // The overlaid controls are siblings of the list on its page, so places compare in page
    // coordinates.
    QWidget* page = view->parentWidget();
    // The page must be current, or its controls have no settled geometry.
    m_window->controls().tabs->setCurrentWidget(page);
    const QRect listPlace = view->geometry();
    // The header's length is the sum of the column widths, mapped from the viewport to the page.
    // For the bank list, 50+300+300+200 = 850 past its viewport start, so a little over 868; the
    // buttons at 912 lie clear of it.
    const int columnsEnd = view->viewport()->mapTo(page, QPoint(view->horizontalHeader()->length(), 0)).x();
    // The viewport's top in page coordinates is where the header ends and the rows begin.
    const int headerBottom = view->viewport()->mapTo(page, QPoint(0, 0)).y();
    const QObjectList stacked = page->children();
    int overlays = 0;
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Hidden controls, such as the capture pattern box on the bank page, cover nothing and are
        // skipped.
        if (control == view || !control->isVisibleTo(page))
            continue;
        ++overlays;
        QVERIFY2(listPlace.contains(control->geometry()), qPrintable(control->objectName()));
        QVERIFY2(control->x() > columnsEnd, qPrintable(control->objectName()));
        QVERIFY2(control->y() > headerBottom, qPrintable(control->objectName()));
        // Later in children() means stacked above the list, so the list does not paint over the
        // control.
        QVERIFY2(stacked.indexOf(control) > stacked.indexOf(view), qPrintable(control->objectName()));
    }
    // At least one control must be checked, so the test cannot pass with nothing to check.
    QVERIFY(overlays > 0);
}

// A message too long for the status line, even in the smallest font, is cut at its end, never at
// its start as a right-aligned label would cut it; the tool tip and a screen reader have it whole.
void TestMainWindowLayout::statusLineShowsALongTextFromItsStart()
{
    auto* status = named<FittingLabel>(QStringLiteral("透明标签1指示"));
    // Two characters and then 400 more, far more than the line can hold.
    const QString text = QStringLiteral("开头") + QString(400, u'字');
    status->setText(text);
    // isCrowded must report that the text does not fit.
    QVERIFY(status->isCrowded());
    QImage drawn(status->size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    status->render(&drawn, {}, {}, QWidget::DrawChildren);

    // The start of the text as a left-aligned label draws it in the smallest font.
    QLabel start(text.left(4));
    // fittingFont with the same font, text and width gives the font the status line draws in, and
    // the reference label uses it with the same palette and size.
    start.setFont(fittingFont(status->font(), text, status->contentsRect().width()));
    start.setPalette(status->palette());
    start.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    start.resize(status->size());
    QImage expected(status->size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    start.render(&expected, {}, {}, QWidget::DrawChildren);
    // Only the first two characters' width is compared, so whatever the status line draws further
    // right plays no part.
    const QRect head(0, 0, QFontMetrics(start.font()).horizontalAdvance(text.left(2)), status->height());
    // Ink must be present, or two blank strips would compare equal.
    QVERIFY(!inkWithin(drawn, head, 255).isEmpty());
    QCOMPARE(drawn.copy(head), expected.copy(head));

    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), status->mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers the tool-tip event at once, so QToolTip::text() can be read straight
    // away.
    QCoreApplication::sendEvent(status, &hover);
    QCOMPARE(QToolTip::text(), text);
    QCOMPARE(QAccessible::queryAccessibleInterface(status)->text(QAccessible::Name), text);
}

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindowLayout)
#include "TestMainWindowLayout.moc"
