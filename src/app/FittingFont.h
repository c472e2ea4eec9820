#pragma once

#include <QFont>
#include <QString>

namespace lunvexa {

// The font, made smaller where needed so that the text fits the width in one line: the font
// itself when the text fits, never smaller than 8 pixels (or points).
QFont fittingFont(const QFont& font, const QString& text, int width);

} // namespace lunvexa
