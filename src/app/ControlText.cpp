/*
 * Turns a stored string into a control's QString: shownText cuts it, fromGbk converts it, and
 * captions double each "&".
 */
#include "ControlText.h"

#include "common/GbkCodec.h"
#include "common/ShownText.h"

namespace lunvexa {

QString shownQString(const std::string& text)
{
    return fromGbk(shownText(text));
}

QString captionText(const std::string& text)
{
    // Each "&" becomes "&&", so "A&B" shows as typed instead of underlining B.
    return shownQString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace lunvexa
