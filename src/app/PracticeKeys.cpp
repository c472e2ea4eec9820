#include "PracticeKeys.h"

#include "MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

#include <array>
#include <tuple>
#include <utility>

namespace lunvexa {

namespace {

bool takesTypedText(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return !text->isReadOnly();
    return false;
}

} // namespace

PracticeKeys::PracticeKeys(MainWindow* window)
    : QObject(window)
{
    const MainWindow::Controls& controls = window->controls();
    QTabWidget* tabs = controls.tabs;
    QPushButton* submit = controls.exam.submitButton;
    QPlainTextEdit* search = controls.search.searchBox;
    QWidget* examPage = controls.exam.page;
    QWidget* searchPage = controls.search.page;

    const MockExamTab& mockExam = controls.mockExam;
    for (int tag = 1; tag <= optionBoxCount; ++tag) {
        const QString toolTip = QStringLiteral("按键 %1 勾选或取消此项").arg(tag);
        for (auto [page, box] : {std::pair {examPage, window->optionBox(tag)},
                 std::pair {mockExam.page, mockExam.optionBoxes[static_cast<size_t>(tag - 1)]}}) {
            box->setToolTip(toolTip);
            clickWhenShown(page, QKeySequence(Qt::Key_1 + tag - 1), box);
        }
    }
    submit->setToolTip(QStringLiteral("按键 Enter"));
    for (const int key : {Qt::Key_Return, Qt::Key_Enter})
        connect(addShortcut(examPage, QKeySequence(key)), &QShortcut::activated, submit, &QPushButton::click);
    connect(addShortcut(examPage, QKeySequence(Qt::CTRL | Qt::Key_F)), &QShortcut::activated, search,
        [tabs, searchPage, search] {
            tabs->setCurrentWidget(searchPage);
            search->setFocus(Qt::ShortcutFocusReason);
        });

    const auto mockExamKeys = std::to_array<std::tuple<QKeySequence, QAbstractButton*, QString>>({
        {QKeySequence(Qt::Key_Left), mockExam.previousButton, QStringLiteral("按键 ←")},
        {QKeySequence(Qt::Key_Right), mockExam.nextButton, QStringLiteral("按键 →")},
        {QKeySequence(Qt::Key_F), mockExam.flagButton, QStringLiteral("按键 F")},
        {QKeySequence(Qt::CTRL | Qt::Key_Return), mockExam.handInButton, QStringLiteral("按键 Ctrl+Enter")},
        {QKeySequence(Qt::CTRL | Qt::Key_Enter), mockExam.handInButton, QStringLiteral("按键 Ctrl+Enter")},
    });
    for (const auto& [keys, button, toolTip] : mockExamKeys) {
        button->setToolTip(toolTip);
        clickWhenShown(mockExam.page, keys, button);
    }

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
    followFocus(QApplication::focusWidget());
}

QShortcut* PracticeKeys::addShortcut(QWidget* page, const QKeySequence& keys)
{
    auto* shortcut = new QShortcut(keys, page);
    // A shortcut of the page is live only while the page is shown and enabled.
    shortcut->setContext(Qt::WindowShortcut);
    // Holding a key down clicks once, as the mouse does.
    shortcut->setAutoRepeat(false);
    m_shortcuts.append(shortcut);
    return shortcut;
}

void PracticeKeys::clickWhenShown(QWidget* page, const QKeySequence& keys, QAbstractButton* control)
{
    connect(addShortcut(page, keys), &QShortcut::activated, control, [control] {
        if (control->isVisible())
            control->click();
    });
}

void PracticeKeys::followFocus(QWidget* focus)
{
    const bool typing = takesTypedText(focus);
    for (QShortcut* shortcut : std::as_const(m_shortcuts))
        shortcut->setEnabled(!typing);
}

} // namespace lunvexa
