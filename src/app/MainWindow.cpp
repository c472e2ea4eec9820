#include "MainWindow.h"

#include "ControlStyle.h"
#include "PlacedControls.h"
#include "bank/QuestionTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <functional>

namespace lunvexa {

namespace {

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
    setColours(this, Qt::black, pageWhite);

    m_bankTable = new QuestionTable(QuestionTable::Layout::Standard, this);
    m_searchTable = new QuestionTable(QuestionTable::Layout::Search, this);
    m_wrongAnswerTable = new QuestionTable(QuestionTable::Layout::Standard, this);

    m_controls.top = placeTopRow(this);
    buildTabs();
    m_controls.download = placeDownloadPanel(this);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    setWindowIcon(QIcon(QStringLiteral(":/lunvexa.svg")));
    watchControls();
    styleIndicators();
}

void MainWindow::buildTabs()
{
    QTabWidget* tabs = placeControl<QTabWidget>(this, QStringLiteral("高级选择夹1"), {0, 110, 1300, 570});
    m_controls.tabs = tabs;
    tabs->tabBar()->setFont(pixelFont(12, QString::fromUtf16(tabFace)));
    tabs->setFocusPolicy(Qt::NoFocus);
    tabs->tabBar()->setFocusPolicy(Qt::NoFocus);

    // The tab pages in their order. To add a page: give its controls a struct and a function
    // that places them on the page (relative to the whole tab control, as the other pages do),
    // add the struct to MainWindow::Controls and a row here.
    Controls& c = m_controls;
    const std::pair<QString, std::function<void(QWidget*)>> pages[] = {
        {QStringLiteral("考试题"), [&c](QWidget* page) { c.exam = placeExamTab(page); }},
        {QStringLiteral("查询类似"), [&c, this](QWidget* page) { c.search = placeSearchTab(page, m_searchTable); }},
        {QStringLiteral("题库"), [&c, this](QWidget* page) { c.bank = placeBankTab(page, m_bankTable); }},
        {QStringLiteral("已答错题"),
            [&c, this](QWidget* page) { c.wrongAnswers = placeWrongAnswerTab(page, m_wrongAnswerTable); }},
        {QStringLiteral("模拟考试"),
            [&c](QWidget* page) {
                c.mockExam = placeMockExamControls(page, *c.exam.optionBoxes.front(), *c.exam.question);
            }},
        {QStringLiteral("学习记录"), [&c](QWidget* page) { c.statistics = placeStatisticsTab(page); }},
        {QStringLiteral("文档导入"), [&c](QWidget* page) { c.documentImport = placeDocumentImportTab(page); }},
    };
    for (const auto& [caption, place] : pages) {
        auto* page = new QWidget(tabs);
        setColours(page, Qt::black, pageWhite);
        place(page);
        rememberPlaces(tabs, page);
        tabs->addTab(page, caption);
    }
    tabs->setCurrentIndex(0);
    // The transparent labels of the top row overlap the tab control; keep them readable.
    m_controls.top.status->raise();
    m_controls.top.score->raise();
}

void MainWindow::watchControls()
{
    for (QCheckBox* box : m_controls.exam.optionBoxes)
        box->installEventFilter(this);
    QPlainTextEdit* searchBox = m_controls.search.searchBox;
    searchBox->installEventFilter(this);
    searchBox->viewport()->installEventFilter(this);
    m_controls.search.results->viewport()->installEventFilter(this);
}

void MainWindow::styleIndicators()
{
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
