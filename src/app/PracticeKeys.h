#pragma once

#include "MainWindow.h"

#include <QList>
#include <QObject>

class QAbstractButton;
class QCheckBox;
class QShortcut;
class QWidget;

namespace lunvexa {

// Practice without the mouse while the exam page is shown: the keys 1 to 5 click the option
// box with that tag, Enter clicks the submit button and Ctrl+F opens the search page. On the
// page "模拟考试" the keys 1 to 5 click its option boxes, and the keys of its table click its
// buttons; the page's help caption is written from that table. The keys are shortcuts of
// their page, so they rest on the other pages and in the reduced window, and while the focus is
// in a box the user types into, that box gets them.
class PracticeKeys final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PracticeKeys)

public:
    PracticeKeys(const MainWindow::Controls& controls, QObject* parent);

private:
    void addPracticeKeys(const MainWindow::Controls& controls);
    void addMockExamKeys(const MockExamTab& mockExam);
    // The keys 1 to 5 click the page's option boxes.
    void addOptionKeys(QWidget* page, const std::array<QCheckBox*, optionBoxCount>& boxes);
    QShortcut* addShortcut(QWidget* page, const QKeySequence& keys);
    // A key clicks the control as the mouse does, so the click's own wiring runs; a control
    // that is not shown, such as an option box without an option, takes no click.
    void clickWhenShown(QWidget* page, const QKeySequence& keys, QAbstractButton* control);
    void followFocus(QWidget* focus);

    QList<QShortcut*> m_shortcuts;
};

} // namespace lunvexa
