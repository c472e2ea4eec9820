#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QShortcut;
class QWidget;

namespace lunvexa {

class MainWindow;

// Practice without the mouse while the exam page is shown: the keys 1 to 5 click the option
// box with that tag, Enter clicks the submit button and Ctrl+F opens the search page. On the
// page "模拟考试" the keys 1 to 5 click its option boxes, Left and Right the buttons of the
// previous and next question, F the flag and Ctrl+Enter the hand-in. The keys are shortcuts of
// their page, so they rest on the other pages and in the reduced window, and while the focus is
// in a box the user types into, that box gets them.
class PracticeKeys final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PracticeKeys)

public:
    explicit PracticeKeys(MainWindow* window);

private:
    QShortcut* addShortcut(QWidget* page, const QKeySequence& keys);
    // A key clicks the control as the mouse does, so the click's own wiring runs; a control
    // that is not shown, such as an option box without an option, takes no click.
    void clickWhenShown(QWidget* page, const QKeySequence& keys, QAbstractButton* control);
    void followFocus(QWidget* focus);

    QList<QShortcut*> m_shortcuts;
};

} // namespace lunvexa
