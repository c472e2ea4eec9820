#pragma once

#include <QString>

#include <string>

namespace lunvexa {

// What a control shows of a GBK text: a huge cell is cut (ShownText.h).
QString shownQString(const std::string& text);

// The same for a check box's or button's caption, which reads "&" as a shortcut marker: it is
// doubled, so it shows as typed.
QString captionText(const std::string& text);

} // namespace lunvexa
