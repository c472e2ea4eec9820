#pragma once

#include "DocumentText.h"

#include <QString>

#include <functional>

namespace lunvexa {

// Takes a question document apart into its text, in this process: what the reader process
// runs, and what the benchmark times as the libraries' own work. The kind of file is its
// extension (DocumentReader::isReadable); maxBytes bounds the file, the XML read out of it and
// the text. Progress comes in per mille as the file is read. Never throws: a file that is
// damaged, mislabelled, encrypted, empty or too large (out of memory included) gives its fault.
DocumentText extractDocumentText(
    const QString& path, qint64 maxBytes = maxDocumentBytes, const std::function<void(int permille)>& progress = {});

} // namespace lunvexa
