#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace lunvexa {

// The colours and fonts every page of the window shares.

inline const QColor pageWhite(255, 255, 255);
// The program's blue: captions, the status line, the countdown.
inline const QColor accentBlue(0, 136, 255);
// The pale blue behind option boxes and offers.
inline const QColor paleBlue(232, 244, 255);

// The face named for the tab captions and the one for the lists; where they are missing, an
// installed CJK face takes their place.
inline constexpr char16_t tabFace[] = u"SimSun";
inline constexpr char16_t listFace[] = u"宋体";

// A font of the given character height in pixels, in the family given or the default one.
QFont pixelFont(int pixels, const QString& family = {});

// The widget's text in one colour on a background of another, which it fills itself.
void setColours(QWidget* widget, const QColor& text, const QColor& background);
// Only the background behind the widget's own role (a label's, a check box's).
void setBackground(QWidget* widget, const QColor& background);
// Only the colour of the widget's plain text (a label's).
void setTextColour(QWidget* widget, const QColor& text);

} // namespace lunvexa
