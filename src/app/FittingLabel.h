#pragma once

#include <QLabel>

namespace lunvexa {

// A one-line label that shows all of a text too long for it: in a smaller font where that makes it
// fit, otherwise cut at its end with "…", and then whole in the tool tip. The label's text, and so
// what a screen reader reads, stays the whole text; the start of a text is never cut off, whatever
// the alignment.
class FittingLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FittingLabel)

public:
    explicit FittingLabel(QWidget* parent);

    // Whether the text takes more room than the label has in its own font.
    bool isCrowded() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lunvexa
