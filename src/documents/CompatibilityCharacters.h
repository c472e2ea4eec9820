#pragma once

#include <QString>

namespace lunvexa {

// PDF text layers often carry characters that look like the common ones but are not: Kangxi
// radicals and CJK radicals (U+2F00-U+2FDF, U+2E80-U+2EFF) for ideographs, CJK compatibility
// ideographs (U+F900-U+FAFF, U+2F800-U+2FA1F), and full-width letters and digits in list and
// option markers ("１．", "Ａ．"). This gives the common form of just those: a radical or
// compatibility ideograph becomes the unified ideograph Unicode gives for it; a full-width
// number of up to three digits or a single letter at the start of a line, or a letter after a
// space, followed by a marker's punctuation (．.、:：)） or a space), becomes ASCII. Everything
// else stays as it is: Chinese full-width punctuation such as "（" and "，" is text.
QString withCommonCharacters(const QString& text);

} // namespace lunvexa
