/*
 * Builds the text QtTest prints when a document comparison fails, as "{fault, text}". Each result
 * is a qstrdup copy for QtTest to free, and the text that QTest::toString allocates is freed with
 * delete[] once it has been copied in.
 */
#include "DocumentPrinting.h"

namespace lunvexa {

namespace {

const char* faultName(DocumentFault fault)
{
    switch (fault) {
    case DocumentFault::none:
        return "none";
    case DocumentFault::damaged:
        return "damaged";
    case DocumentFault::noText:
        return "noText";
    case DocumentFault::encrypted:
        return "encrypted";
    case DocumentFault::tooLarge:
        return "tooLarge";
    case DocumentFault::cancelled:
        return "cancelled";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    return "?";
}

} // namespace

char* toString(const DocumentText& document)
{
    char* text = QTest::toString(document.text);
    const QByteArray shown = QByteArray("{") + faultName(document.fault) + ", " + text + "}";
    delete[] text;
    return qstrdup(shown.constData());
}

char* toString(DocumentFault fault)
{
    return qstrdup(faultName(fault));
}

} // namespace lunvexa
