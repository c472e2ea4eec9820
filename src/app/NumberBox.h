#pragma once

#include <QFont>
#include <QLineEdit>

namespace lunvexa {

// The number box that lies over the room of the progress label. It is no wider than that room,
// so a number too long for it (a bank of a million questions) is shown in a smaller font rather
// than scrolled out of sight; a number that fits keeps the box's own font.
class NumberBox final : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NumberBox)

public:
    explicit NumberBox(QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitText();
    // The width the text may take without scrolling.
    int textRoom() const;

    QFont m_ownFont; // as set from outside; the shown font is never larger
    bool m_fitting = false;
};

} // namespace lunvexa
