#pragma once

#include <QMetaType>

#include <string>

namespace lunvexa {

// One question: four GBK texts.
struct QuestionRow
{
    std::string number;
    std::string question;
    std::string options; // option texts separated by five spaces
    std::string answer; // the correct option texts joined by "|"

    friend bool operator==(const QuestionRow&, const QuestionRow&) = default;
};

} // namespace lunvexa

Q_DECLARE_METATYPE(lunvexa::QuestionRow)
