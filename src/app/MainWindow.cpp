#include "MainWindow.h"

#include "ControlStyle.h"
#include "DailyChart.h"
#include "LineItemDelegate.h"
#include "NumberBox.h"
#include "PlacedControls.h"
#include "PracticeKeys.h"
#include "ProgressLabel.h"
#include "TextTableModel.h"
#include "bank/QuestionTable.h"
#include "common/GbkCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>

namespace lunvexa {

namespace {

const QColor white(255, 255, 255);
const QColor optionBackground(232, 244, 255);

// The faces named for the tab captions and the list views; where they are missing, an
// installed CJK face takes their place.
const QString tabFace = QStringLiteral("SimSun");
const QString listFace = QStringLiteral("宋体");

// Font sizes are character heights in pixels.
QFont pixelFont(int pixels, const QString& family = {})
{
    QFont font;
    if (!family.isEmpty())
        font.setFamilies({family, QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
            QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixels);
    return font;
}

template <typename Control> Control* place(QWidget* parent, const QString& name, const QRect& rect, int fontPixels = 0)
{
    auto* control = placeControl<Control>(parent, name, rect);
    if (fontPixels > 0)
        control->setFont(pixelFont(fontPixels));
    return control;
}

void setColours(QWidget* widget, const QColor& text, const QColor& background)
{
    QPalette palette = widget->palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(widget->backgroundRole(), background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A label that draws no background of its own.
template <typename Label = QLabel>
Label* transparentLabel(QWidget* parent, const QString& name, const QRect& rect, int fontPixels,
    Qt::Alignment horizontal, const QString& caption = {})
{
    auto* label = place<Label>(parent, name, rect, fontPixels);
    makeCaption(label, horizontal, caption);
    return label;
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QRect& rect, int fontPixels, const QString& caption)
{
    auto* button = place<QPushButton>(parent, name, rect, fontPixels);
    makeButton(button, caption);
    return button;
}

// Controls on a tab page are placed relative to the whole tab control, tab bar included.
// The page itself starts below the tab bar, so each child is shifted by the page's offset
// whenever the page is placed.
class TabPagePlacer final : public QObject
{
public:
    TabPagePlacer(QTabWidget* tabs, QWidget* page)
        : QObject(page)
        , m_tabs(tabs)
        , m_page(page)
    {
        page->installEventFilter(this);
    }

    void remember(QWidget* child) { m_places.append({child, child->geometry()}); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
            placeChildren();
        return false;
    }

private:
    void placeChildren()
    {
        const QPoint offset = m_page->mapTo(m_tabs, QPoint(0, 0));
        for (const auto& [child, rect] : m_places)
            child->setGeometry(rect.translated(-offset));
    }

    QTabWidget* m_tabs;
    QWidget* m_page;
    QList<QPair<QWidget*, QRect>> m_places;
};

void rememberPlaces(QTabWidget* tabs, QWidget* page)
{
    auto* placer = new TabPagePlacer(tabs, page);
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        placer->remember(child);
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    // Fixed border: title bar with system menu and minimize button, no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setGeometry(QRect(QPoint(50, 50), designSize));
    setFixedSize(designSize);
    setColours(this, Qt::black, white);

    m_bankTable = new QuestionTable(QuestionTable::Layout::Standard, this);
    m_searchTable = new QuestionTable(QuestionTable::Layout::Search, this);
    m_wrongAnswerTable = new QuestionTable(QuestionTable::Layout::Standard, this);

    buildTopRow();
    buildTabs();
    buildDownloadPanel();

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    setWindowIcon(QIcon(QStringLiteral(":/lunvexa.svg")));
    nameUncaptionedControls();
    new PracticeKeys(this);
    // Made last, so that it is deleted after the controls that use it.
    auto* style = new ControlStyle;
    style->setParent(this);
    for (QCheckBox* box : m_controls.exam.optionBoxes)
        box->setStyle(style);
    for (QCheckBox* box : m_controls.mockExam.optionBoxes)
        box->setStyle(style);
    for (QRadioButton* radio : m_controls.top.categoryButtons)
        radio->setStyle(style);
    m_controls.top.drawOrder->setStyle(style);
}

void MainWindow::buildTopRow()
{
    Controls::TopRow& top = m_controls.top;
    top.importButton = pushButton(this, QStringLiteral("按钮4"), {8, 8, 200, 50}, 29, QStringLiteral("导入题库"));

    // Where the radio button of each category stands, in the order of `categories`.
    static constexpr auto categoryPlaces = std::to_array<QRect>({
        {222, 8, 150, 25},
        {222, 38, 150, 25},
        {360, 8, 200, 25},
        {360, 38, 200, 25},
        {590, 8, 150, 25},
        {590, 38, 150, 25},
    });
    static_assert(categoryPlaces.size() == categories.size(), "a place for each category");
    for (size_t index = 0; index < categories.size(); ++index) {
        auto* radio = place<QRadioButton>(this, QStringLiteral("单选框%1").arg(index + 1), categoryPlaces[index], 20);
        radio->setText(fromGbk(categories[index].caption));
        setColours(radio, accentBlue, white);
        top.categoryButtons[index] = radio;
    }
    top.categoryButtons.front()->setChecked(true);

    top.openButton = pushButton(this, QStringLiteral("按钮5"), {740, 8, 120, 50}, 24, QStringLiteral("打开表格"));
    top.captureButton = pushButton(this, QStringLiteral("按钮2"), {870, 8, 200, 50}, 29, QStringLiteral("录入"));
    top.saveButton = pushButton(this, QStringLiteral("按钮3"), {1080, 8, 200, 50}, 29, QStringLiteral("保存"));

    top.drawOrder = place<QComboBox>(this, QStringLiteral("组合框1"), {8, 73, 184, 29}, 21);
    top.drawOrder->addItems({QStringLiteral("随机出题不重复"), QStringLiteral("随机出题"), QStringLiteral("顺序出题"),
        QStringLiteral("薄弱优先")});
    top.drawOrder->setCurrentIndex(0);
    top.drawOrder->setItemDelegate(new LineItemDelegate(top.drawOrder));

    top.progress = transparentLabel<ProgressLabel>(
        this, QStringLiteral("透明标签2"), {210, 72, 401, 30}, 21, Qt::AlignLeft, QStringLiteral("第      题,"));
    // The number box sits over the six spaces of the progress label, so the two read as one line.
    top.numberBox = place<NumberBox>(this, QStringLiteral("编辑框1"), {233, 72, 60, 30}, 21);
    top.numberBox->setText(QStringLiteral("1"));
    top.numberBox->setAlignment(Qt::AlignCenter);
    setColours(top.numberBox, accentBlue, white);
    top.numberBox->raise();
    top.progress->setRoomFiller(top.numberBox);

    top.score = transparentLabel(this, QStringLiteral("标签1对错次数"), {611, 72, 668, 30}, 21, Qt::AlignLeft);
    top.status = transparentLabel(this, QStringLiteral("透明标签1指示"), {568, 111, 688, 40}, 19, Qt::AlignRight);
}

void MainWindow::buildTabs()
{
    QTabWidget* tabs = place<QTabWidget>(this, QStringLiteral("高级选择夹1"), {0, 110, 1300, 570});
    m_controls.tabs = tabs;
    tabs->tabBar()->setFont(pixelFont(12, tabFace));
    tabs->setFocusPolicy(Qt::NoFocus);
    tabs->tabBar()->setFocusPolicy(Qt::NoFocus);

    // The tab pages in their order. To add a page: give its controls a struct in
    // MainWindow::Controls, write a build function that places them on the page and fills that
    // struct, and add a row here. The build function places controls relative to the whole tab
    // control, as the other pages do.
    using BuildPage = void (MainWindow::*)(QWidget*);
    const auto pages = std::to_array<std::pair<QString, BuildPage>>({
        {QStringLiteral("考试题"), &MainWindow::buildExamTab},
        {QStringLiteral("查询类似"), &MainWindow::buildSearchTab},
        {QStringLiteral("题库"), &MainWindow::buildBankTab},
        {QStringLiteral("已答错题"), &MainWindow::buildWrongAnswerTab},
        {QStringLiteral("模拟考试"), &MainWindow::buildMockExamTab},
        {QStringLiteral("学习记录"), &MainWindow::buildStatisticsTab},
    });
    for (const auto& [caption, build] : pages) {
        auto* page = new QWidget(tabs);
        setColours(page, Qt::black, white);
        (this->*build)(page);
        rememberPlaces(tabs, page);
        tabs->addTab(page, caption);
    }
    tabs->setCurrentIndex(0);
    // The transparent labels of the top row overlap the tab control; keep them readable.
    m_controls.top.status->raise();
    m_controls.top.score->raise();
}

void MainWindow::buildExamTab(QWidget* page)
{
    Controls::ExamTab& exam = m_controls.exam;
    exam.page = page;
    exam.question = place<QPlainTextEdit>(page, QStringLiteral("编辑框1问题"), {25, 38, 1230, 120}, 24);
    exam.question->setReadOnly(true);
    exam.question->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    exam.question->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setColours(exam.question, Qt::black, white);

    for (int tag = 1; tag <= optionBoxCount; ++tag) {
        auto* box
            = place<QCheckBox>(page, QStringLiteral("选择框%1").arg(tag), {25, 168 + 65 * (tag - 1), 1230, 55}, 24);
        box->setText(QStringLiteral("选择框"));
        box->setProperty("tag", QString::number(tag));
        setColours(box, Qt::black, optionBackground);
        box->hide();
        box->installEventFilter(this);
        exam.optionBoxes[tag - 1] = box;
    }

    exam.submitButton = pushButton(page, QStringLiteral("按钮1"), {25, 493, 200, 60}, 29, QStringLiteral("提交"));

    exam.answer = place<QLabel>(page, QStringLiteral("标签1显示答案"), {246, 493, 1005, 60}, 24);
    exam.answer->setTextFormat(Qt::PlainText);
    exam.answer->setAlignment(Qt::AlignCenter);
    setColours(exam.answer, Qt::black, white);
}

void MainWindow::buildSearchTab(QWidget* page)
{
    Controls::SearchTab& search = m_controls.search;
    search.page = page;
    search.searchButton = pushButton(page, QStringLiteral("按钮1查询"), {18, 30, 60, 170}, 24, QStringLiteral("查询"));
    search.searchBox = place<QPlainTextEdit>(page, QStringLiteral("编辑框1查询"), {80, 30, 1196, 170}, 21);
    search.searchBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The right mouse button pastes the clipboard here instead.
    search.searchBox->setContextMenuPolicy(Qt::PreventContextMenu);
    setColours(search.searchBox, accentBlue, white);
    search.searchBox->installEventFilter(this);
    search.searchBox->viewport()->installEventFilter(this);
    search.results = addTableView(
        page, QStringLiteral("超级列表框2"), m_searchTable, {18, 207, 1258, 355}, 24, {60, 700, 300, 100});
    search.results->viewport()->installEventFilter(this);
}

void MainWindow::buildBankTab(QWidget* page)
{
    Controls::BankTab& bank = m_controls.bank;
    bank.page = page;
    // The capture pattern, kept in the window and never shown.
    bank.capturePattern = place<QLineEdit>(page, QStringLiteral("编辑框2"), {972, 26, 304, 32});
    bank.capturePattern->setText(QStringLiteral("分\\s*(.*?)\\s*(.*?)\\s*答案: (.*?)\\s* 第"));
    setColours(bank.capturePattern, Qt::black, white);
    bank.capturePattern->hide();
    bank.list
        = addTableView(page, QStringLiteral("超级列表框1"), m_bankTable, {18, 38, 1258, 515}, 16, {50, 300, 300, 200});
}

void MainWindow::buildWrongAnswerTab(QWidget* page)
{
    Controls::WrongAnswerTab& wrongAnswers = m_controls.wrongAnswers;
    wrongAnswers.page = page;
    wrongAnswers.list = addTableView(
        page, QStringLiteral("超级列表框3"), m_wrongAnswerTable, {18, 38, 1258, 515}, 16, {50, 300, 300, 200});
    // The clear button lies over the upper part of the list.
    wrongAnswers.clearButton
        = pushButton(page, QStringLiteral("按钮7"), {912, 96, 120, 50}, 24, QStringLiteral("清空此表"));
    wrongAnswers.clearButton->raise();
}

void MainWindow::buildMockExamTab(QWidget* page)
{
    m_controls.mockExam = placeMockExamControls(page, *m_controls.exam.optionBoxes.front(), *m_controls.exam.question);
}

void MainWindow::buildStatisticsTab(QWidget* page)
{
    Controls::StatisticsTab& statistics = m_controls.statistics;
    statistics.page = page;
    // Each list under its caption, below the status line that reaches over the tab control's top;
    // the tab order runs down the left column, then the right one.
    const auto caption
        = [page](const QRect& rect, const QString& text) { transparentLabel(page, {}, rect, 19, Qt::AlignLeft, text); };
    const auto list = [this, page](const QString& name, const QString& accessibleName, const QStringList& headers,
                          const QRect& rect, std::initializer_list<int> columnWidths) {
        auto* model = new TextTableModel(headers, page);
        QTableView* view = addTableView(page, name, model, rect, 16, columnWidths);
        view->setAccessibleName(accessibleName);
        return std::pair {view, model};
    };

    caption({18, 40, 700, 24}, QStringLiteral("各分类"));
    std::tie(statistics.categoryList, statistics.categoryTable)
        = list(QStringLiteral("列表分类统计"), QStringLiteral("各分类统计"),
            {QStringLiteral("分类"), QStringLiteral("题库题数"), QStringLiteral("已答题数"), QStringLiteral("作答次数"),
                QStringLiteral("正确率"), QStringLiteral("近7天正确率"), QStringLiteral("上次答错")},
            {18, 66, 700, 178}, {150, 82, 82, 82, 90, 112, 82});

    caption({18, 250, 700, 24}, QStringLiteral("最近30天"));
    statistics.chart = place<DailyChart>(page, QStringLiteral("图表每日答题"), {18, 276, 700, 277});
    statistics.chart->setFont(pixelFont(14, listFace));
    statistics.chart->setAccessibleName(QStringLiteral("最近30天每天答题数和正确率"));
    setColours(statistics.chart, Qt::black, white);

    caption({736, 40, 540, 24}, QStringLiteral("答错最多的20题 (双击或回车: 到“考试题”练习)"));
    std::tie(statistics.mostWrongList, statistics.mostWrongTable)
        = list(QStringLiteral("列表答错最多"), QStringLiteral("答错最多的题目"),
            {QStringLiteral("题目"), QStringLiteral("答错/作答")}, {736, 66, 540, 300}, {425, 90});

    caption({736, 374, 540, 24}, QStringLiteral("模拟考试成绩"));
    std::tie(statistics.examResultList, statistics.examResultTable)
        = list(QStringLiteral("列表考试成绩"), QStringLiteral("模拟考试成绩"),
            {QStringLiteral("日期"), QStringLiteral("分类"), QStringLiteral("得分"), QStringLiteral("结果")},
            {736, 400, 540, 153}, {150, 170, 90, 100});
}

void MainWindow::buildDownloadPanel()
{
    Controls::DownloadPanel& download = m_controls.download;
    download.panel = place<QFrame>(this, QStringLiteral("外形框1"), {825, 320, 400, 240});
    download.panel->setFrameShape(QFrame::Box);
    setColours(download.panel, Qt::black, white);
    // The panel is parked out of sight until a newer version is published: its button takes
    // the focus only once the window has been reduced to it.
    download.downloadButton
        = pushButton(download.panel, QStringLiteral("按钮6"), {100, 80, 200, 50}, 29, QStringLiteral("打开网盘下载"));
    download.downloadButton->setFocusPolicy(Qt::NoFocus);
    download.panel->raise();
}

QTableView* MainWindow::addTableView(QWidget* page, const QString& name, QAbstractItemModel* model, const QRect& place,
    int fontPixels, std::initializer_list<int> columnWidths)
{
    auto* view = lunvexa::place<QTableView>(page, name, place);
    view->setFont(pixelFont(fontPixels, listFace));
    view->setProperty("tag", QStringLiteral("1001"));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(false);
    view->horizontalHeader()->setMinimumSectionSize(10);
    int column = 0;
    for (const int width : columnWidths)
        view->setColumnWidth(column++, width);
    return view;
}

void MainWindow::nameUncaptionedControls()
{
    // Screen readers and desktop automation find a control by its name; these have no caption
    // to lend them one. Labels keep their changing text as their name.
    const std::array<std::pair<QWidget*, const char16_t*>, 6> names = {{
        {m_controls.exam.question, u"题目"},
        {m_controls.top.numberBox, u"题号"},
        {m_controls.search.searchBox, u"查询内容"},
        {m_controls.bank.list, u"题库列表"},
        {m_controls.search.results, u"查询结果列表"},
        {m_controls.wrongAnswers.list, u"已答错题列表"},
    }};
    for (const auto& [control, accessibleName] : names)
        control->setAccessibleName(QString::fromUtf16(accessibleName));
}

QCheckBox* MainWindow::optionBox(int tag) const
{
    if (tag < 1 || tag > optionBoxCount)
        return nullptr;
    return m_controls.exam.optionBoxes[static_cast<size_t>(tag - 1)];
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !m_activatedOnce) {
        m_activatedOnce = true;
        emit firstActivated();
    }
    return QWidget::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == m_controls.search.searchBox) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The search reads the box now, before the box has the key; Shift+Enter then also
            // breaks the line.
            emit searchRequested();
            return !(key->modifiers() & Qt::ShiftModifier);
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::RightButton) {
            if (auto* box = qobject_cast<QCheckBox*>(watched))
                emit optionRightClicked(box->property("tag").toString().toInt());
            else if (watched == m_controls.search.searchBox->viewport())
                emit searchBoxRightClicked();
        } else if (button == Qt::LeftButton && watched == m_controls.search.results->viewport()) {
            // The view sets its selection when it handles the release, after this filter.
            QMetaObject::invokeMethod(this, &MainWindow::searchResultsClicked, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    if (!m_centredOnce) {
        m_centredOnce = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

} // namespace lunvexa
