/*
 * Wires the keyboard shortcuts of the exam page and of the "模拟考试" page, and turns all of them off
 * while the focus is in an editable text box. Every shortcut is made through addShortcut, which
 * adds it to m_shortcuts, and followFocus walks that list on each change of focus. Keys that click
 * a control go through clickWhenShown, so a hidden control takes no click from its key. The mock
 * exam's help caption is written from the same table that makes its keys, so the caption and the
 * keys agree.
 */
#include "PracticeKeys.h"

#include "MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

namespace lunvexa {

namespace {

// True only for a line edit or plain-text box that is not read-only, so the read-only question box
// leaves the keys live.
bool takesTypedText(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return !text->isReadOnly();
    return false;
}

} // namespace

PracticeKeys::PracticeKeys(const MainWindow::Controls& controls, QObject* parent)
    : QObject(parent)
{
    addPracticeKeys(controls);
    addMockExamKeys(controls.mockExam);
    // The call after the connection sets the keys right for the focus the application already has
    // when this object is made.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
    followFocus(QApplication::focusWidget());
}

void PracticeKeys::addPracticeKeys(const MainWindow::Controls& controls)
{
    QWidget* examPage = controls.exam.page;
    addOptionKeys(examPage, controls.exam.optionBoxes);
    QPushButton* submit = controls.exam.submitButton;
    submit->setToolTip(QStringLiteral("按键 Enter"));
    // Both Return and the keypad's Enter click the submit button.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter})
        connect(addShortcut(examPage, QKeySequence(key)), &QShortcut::activated, submit, &QPushButton::click);
    // The search box is the connection's context, so the lambda is dropped with the box; the tab
    // widget and the search tab's pointers are captured by value.
    connect(addShortcut(examPage, QKeySequence(Qt::CTRL | Qt::Key_F)), &QShortcut::activated, controls.search.searchBox,
        [tabs = controls.tabs, search = controls.search] {
            tabs->setCurrentWidget(search.page);
            search.searchBox->setFocus(Qt::ShortcutFocusReason);
        });
}

void PracticeKeys::addMockExamKeys(const MockExamTab& mockExam)
{
    // The keys of the page's buttons, named as the help caption and the tool tips name them.
    struct ExamKey
    {
        QList<QKeySequence> keys;
        // A pointer to member, so one table serves the tab passed in: mockExam.*key.button picks
        // the actual button.
        QPushButton* MockExamTab::*button;
        QString name;
    };
    const ExamKey examKeys[] = {
        {{QKeySequence(Qt::Key_Left)}, &MockExamTab::previousButton, QStringLiteral("←")},
        {{QKeySequence(Qt::Key_Right)}, &MockExamTab::nextButton, QStringLiteral("→")},
        {{QKeySequence(Qt::Key_F)}, &MockExamTab::flagButton, QStringLiteral("F")},
        {{QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}, &MockExamTab::handInButton,
            QStringLiteral("Ctrl+Enter")},
    };

    addOptionKeys(mockExam.page, mockExam.optionBoxes);
    // The help starts with the option keys, for example "1 至 5 勾选" when optionBoxCount is 5, and
    // then gets one entry per table row: the key's name, a space and the button's caption.
    QStringList help {QStringLiteral("1 至 %1 勾选").arg(optionBoxCount)};
    for (const ExamKey& key : examKeys) {
        QPushButton* button = mockExam.*key.button;
        button->setToolTip(QStringLiteral("按键 ") + key.name);
        for (const QKeySequence& keys : key.keys)
            clickWhenShown(mockExam.page, keys, button);
        help.append(key.name + u' ' + button->text());
    }
    mockExam.keyHelp->setText(
        QStringLiteral("考试中不显示对错, 交卷后可逐题查看。按键: ") + help.join(QStringLiteral(", ")));
}

void PracticeKeys::addOptionKeys(QWidget* page, const std::array<QCheckBox*, optionBoxCount>& boxes)
{
    for (int tag = 1; tag <= optionBoxCount; ++tag) {
        // The tag runs from 1, so the box at index tag - 1 gets Qt::Key_1 + tag - 1; tag 3, for
        // example, gets the key 3.
        QCheckBox* box = boxes[static_cast<size_t>(tag - 1)];
        box->setToolTip(QStringLiteral("按键 %1 勾选或取消此项").arg(tag));
        clickWhenShown(page, QKeySequence(Qt::Key_1 + tag - 1), box);
    }
}

QShortcut* PracticeKeys::addShortcut(QWidget* page, const QKeySequence& keys)
{
    auto* shortcut = new QShortcut(keys, page);
    // A shortcut of the page is live only while the page is shown and enabled.
    shortcut->setContext(Qt::WindowShortcut);
    // Holding a key down clicks once, as the mouse does.
    shortcut->setAutoRepeat(false);
    // Kept so that followFocus can enable or disable every shortcut made here.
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
    // The shortcuts of both pages are switched together, so typing a digit or F into a text box
    // goes to that box.
    for (QShortcut* shortcut : std::as_const(m_shortcuts))
        shortcut->setEnabled(!typing);
}

} // namespace lunvexa
