/*
 * formatListNumber compares the format name against each known numbering format in turn and hands
 * the value to a helper: letters, roman, digitByDigit, counted or cyclic. Values outside a
 * helper's range and unknown formats come out in plain decimal, so the result is empty only for
 * none.
 */
#include "NumberFormats.h"

#include <array>

namespace lunvexa {

namespace {

constexpr std::u16string_view chineseDigits = u"〇一二三四五六七八九";
constexpr std::u16string_view legalDigits = u"零壹贰叁肆伍陆柒捌玖";

// Beyond 26, Word repeats the letter: 27 is AA, 28 BB.
QString letters(int value, char16_t first)
{
    if (value <= 0)
        return QString::number(value);
    // The letter cycles every 26 values and one more copy is added per cycle: 28 gives index 27 %
    // 26 = 1, so B, repeated 27 / 26 + 1 = 2 times, which is BB.
    const auto letter = static_cast<char16_t>(first + (value - 1) % 26);
    return QString((value - 1) / 26 + 1, QChar(letter));
}

QString roman(int value, bool upper)
{
    if (value <= 0 || value >= 4000)
        return QString::number(value);
    // Read greedily from the largest value, with the subtractive pairs listed between them, so
    // 1994 gives m, cm, xc, iv.
    static constexpr std::array<std::pair<int, const char*>, 13> parts {
        {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"}, {40, "xl"}, {10, "x"},
            {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}}};
    QString text;
    for (const auto& [amount, numeral] : parts) {
        for (; value >= amount; value -= amount)
            text += QLatin1String(numeral);
    }
    return upper ? text.toUpper() : text;
}

// Each decimal digit as its own character: 105 is 一〇五.
QString digitByDigit(int value, std::u16string_view digits)
{
    QString text;
    // QString::number writes only ASCII, so a minus sign passes through unchanged: -5 gives -五.
    for (const QChar c : QString::number(value))
        text += c.isDigit() ? QChar(digits[static_cast<size_t>(c.digitValue())]) : c;
    return text;
}

// Below 10,000 in the counting form, with 十, 百, 千 and 零 for a gap: 110 一百一十, 1005 一千零五;
// from 10 to 19 without the leading 一 (十一). unitsText holds the characters for 十, 百, 千.
QString counted(int value, std::u16string_view digits, std::u16string_view unitsText, bool bareTen)
{
    if (value <= 0 || value >= 10000)
        return digitByDigit(value, digits);
    QString text;
    bool gap = false;
    for (int unit = 3; unit >= 0; --unit) {
        int power = 1;
        for (int i = 0; i < unit; ++i)
            power *= 10;
        const int digit = value / power % 10;
        // A zero after a written digit marks a gap, and zeros before the first digit do not.
        // Trailing zeros leave a gap with nothing after it to show it: 1005 gives 一千, two zeros,
        // then 零五.
        if (digit == 0) {
            gap = !text.isEmpty();
            continue;
        }
        if (gap)
            text += u'零';
        gap = false;
        // The bare 十 applies only when the tens digit 1 is the first one written, so only for 10
        // to 19; 110 still writes 一百一十.
        if (!(bareTen && unit == 1 && digit == 1 && text.isEmpty()))
            text += QChar(digits[static_cast<size_t>(digit)]);
        if (unit > 0)
            text += QChar(unitsText[static_cast<size_t>(unit - 1)]);
    }
    return text;
}

QString cyclic(int value, std::u16string_view signs)
{
    if (value <= 0)
        return QString::number(value);
    // The signs repeat: with ten signs, 11 maps back to the first.
    return QString(QChar(signs[static_cast<size_t>(value - 1) % signs.size()]));
}

} // namespace

QString formatListNumber(int value, QStringView format)
{
    if (format == u"none")
        return {};
    if (format == u"decimalZero")
        return value >= 0 && value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value);
    if (format == u"decimalFullWidth" || format == u"decimalFullWidth2") {
        QString text = QString::number(value);
        for (QChar& c : text)
            c = c.isDigit() ? QChar(c.unicode() - u'0' + u'０') : c;
        return text;
    }
    if (format == u"decimalEnclosedCircle" || format == u"decimalEnclosedCircleChinese")
        return value >= 1 && value <= 20 ? QString(QChar(u'①' + value - 1)) : QString::number(value);
    if (format == u"upperLetter")
        return letters(value, u'A');
    if (format == u"lowerLetter")
        return letters(value, u'a');
    if (format == u"upperRoman")
        return roman(value, true);
    if (format == u"lowerRoman")
        return roman(value, false);
    // Word counts chineseCounting with 十 below 100 only, and writes larger numbers digit by digit.
    if (format == u"chineseCounting")
        return value < 100 ? counted(value, chineseDigits, u"十百千", true) : digitByDigit(value, chineseDigits);
    if (format == u"chineseCountingThousand")
        return counted(value, chineseDigits, u"十百千", true);
    // bareTen is false here, so 10 is written 壹拾.
    if (format == u"chineseLegalSimplified")
        return counted(value, legalDigits, u"拾佰仟", false);
    if (format == u"ideographDigital")
        return digitByDigit(value, chineseDigits);
    if (format == u"ideographTraditional")
        return cyclic(value, u"甲乙丙丁戊己庚辛壬癸");
    if (format == u"ideographZodiac")
        return cyclic(value, u"子丑寅卯辰巳午未申酉戌亥");
    return QString::number(value);
}

} // namespace lunvexa
