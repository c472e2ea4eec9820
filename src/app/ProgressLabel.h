#pragma once

#include <QLabel>
#include <QPointer>

#include <optional>

namespace lunvexa {

// The progress label "第      题, 共N题": its run of six spaces is the room for the number
// box that lies over it. A space is narrower in many faces than that room, so the label does
// not trust the spaces: it draws the text before them left of the box and the text after them
// right of the box, wherever the box is and whatever the face.
class ProgressLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressLabel)

public:
    explicit ProgressLabel(QWidget* parent);

    // The box that lies over the room; a sibling of the label.
    void setRoomFiller(QWidget* box);

    // The font of the text right of the box: the label's own, made smaller where that text
    // would not fit up to the label's edge (the counts of a bank of a million questions).
    QFont tailFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Parts
    {
        QString head;
        QRect headArea;
        QString tail;
        QRect tailArea;
    };
    // The caption's parts on either side of the box; nothing when there is no room or no box.
    std::optional<Parts> parts() const;

    QPointer<QWidget> m_box;
};

} // namespace lunvexa
