#pragma once

#include <QColor>
#include <QFont>

class QPaintDevice;

namespace lunvexa {

// The fonts and measures of the printed book on one page device, in the device's pixels.
// The face the book is set in: the CJK face of the program's window, named outright, so that a
// PDF embeds it and its text can be searched and copied.
QFont bookFace();

struct BookStyle
{
    explicit BookStyle(QPaintDevice& device);

    QPaintDevice* device;
    QFont body;
    QFont bold; // the body's, bold: question numbers and types
    QFont heading; // the title at the top of each page
    QFont small; // the date and the page numbers
    QColor answerColour;
    qreal width; // of the text: the page's printable width
    qreal pageHeight; // the printable height
    qreal headingHeight; // the title's line; a rule below it
    qreal ruleWidth;
    qreal bodyTop; // where the questions of a page start
    qreal bodyBottom; // and end: the page number stands below
    qreal optionIndent; // of the options and the answer, from the question's left edge
    qreal paragraphGap; // between a question, its options and its answer
    qreal questionGap; // between two questions
};

} // namespace lunvexa
