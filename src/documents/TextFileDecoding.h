#pragma once

#include "DocumentText.h"

#include <QByteArrayView>

namespace lunvexa {

// A text file's bytes as text: by its byte order mark (UTF-8, UTF-16 or UTF-32), else as UTF-8
// when they are valid UTF-8, else as GB18030 (which holds GBK). Line ends become LF. A NUL byte
// outside UTF-16 or UTF-32 is no text file (a binary file under a text file's name): damaged.
DocumentText decodeTextFile(QByteArrayView bytes);

} // namespace lunvexa
