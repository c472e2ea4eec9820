#pragma once

#include <QString>
#include <QStringView>

namespace lunvexa {

// A list counter as Word writes it in the given numbering format (w:numFmt): decimal,
// decimalZero, decimalFullWidth, decimalEnclosedCircle, upperLetter, lowerLetter, upperRoman,
// lowerRoman, chineseCounting, chineseCountingThousand, chineseLegalSimplified, ideographDigital,
// ideographTraditional, ideographZodiac and none. Other formats are written in decimal.
QString formatListNumber(int value, QStringView format);

} // namespace lunvexa
