/*
 * Builds GBK text pieces for the capture tests, with CRLF line ends where there are lines.
 */
#include "CapturePages.h"

#include "common/GbkCodec.h"

namespace lunvexa {

std::string pageBlock(int number, const std::string& question)
{
    return " 第" + std::to_string(number) + "题 1分\r\n" + question + "\r\n甲     乙\r\n答案: 甲\r\n";
}

std::string ordinaryText(int characters)
{
    const QString sentence
        = QStringLiteral(u"考生须知：请认真阅读每道题目，按要求作答。Read each question with care; ");
    // Enough copies for at least the asked count of UTF-16 units, cut to exactly that count before
    // conversion.
    return toGbk(sentence.repeated(characters / sentence.size() + 1).left(characters));
}

std::string backtrackingLines()
{
    std::string line;
    for (int i = 0; i < 2000; ++i)
        line += "分";
    std::string lines;
    for (int i = 0; i < 3; ++i)
        lines += line + "\r\n";
    return lines;
}

} // namespace lunvexa
