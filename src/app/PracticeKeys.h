#pragma once

#include <QList>
#include <QObject>

class QShortcut;
class QWidget;

namespace lunvexa {

class MainWindow;

// Practice without the mouse while the exam page is shown: the keys 1 to 5 click the option
// box with that tag, Enter clicks the submit button and Ctrl+F opens the search page. The keys
// are shortcuts of the exam page, so they rest on the other pages and in the reduced window,
// and while the focus is in a box the user types into, that box gets them.
class PracticeKeys final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PracticeKeys)

public:
    explicit PracticeKeys(MainWindow* window);

private:
    QShortcut* addShortcut(QWidget* page, const QKeySequence& keys);
    void followFocus(QWidget* focus);

    QList<QShortcut*> m_shortcuts;
};

} // namespace lunvexa
