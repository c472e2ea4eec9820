#pragma once

#include <QString>

namespace lunvexa {

class ProgressMeter;

// The text of a PDF file through Poppler, page after page in reading order (the columns of a
// page one after the other), with its compatibility characters in their common form
// (CompatibilityCharacters.h). Throws DocumentFailure: damaged, encrypted when it needs a
// password, tooLarge.
QString pdfText(const QString& path, ProgressMeter& meter, qint64 maxTextLength);

} // namespace lunvexa
