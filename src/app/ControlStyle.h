#pragma once

#include <QProxyStyle>

namespace lunvexa {

// The application's style with two changes for the large captions of this window: the check and
// radio indicators are scaled to the control's text, and a drop-down list centres the characters
// of its text rather than the text's line box. The line box of a fallback CJK face is taller than
// the drop-down's field, so centring it cuts the characters' lower part off.
class ControlStyle final : public QProxyStyle
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControlStyle)

public:
    ControlStyle();

    int pixelMetric(
        PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
};

} // namespace lunvexa
