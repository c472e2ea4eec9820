#pragma once

#include "DocumentText.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>

namespace lunvexa {

// The bounds of one reader process. The defaults leave room for the largest document the byte
// bound admits (a 200 MB text becomes 400 MB of UTF-16 in the reader, sent in pieces).
struct DocumentReaderLimits
{
    // Wall time from the start to the answer; the reader's processor time is bounded alike. The
    // largest document takes some 5 s of processor time, and far longer on a busy machine.
    std::chrono::milliseconds time {120'000};
    // The reader's address space (under AddressSanitizer, its resident memory instead).
    qint64 memoryBytes = 2ll * 1024 * 1024 * 1024;
    // The file, the XML it holds and its text (DocumentText.h).
    qint64 maxBytes = maxDocumentBytes;
};

// Reads a question document (.txt, .csv, .docx, .xlsx, .pdf) into text through the reader
// process, lunvexa-document-reader, started for the one document under the limits, so that a
// file that crashes, hangs or exhausts a library costs only its own reading: it comes back as
// damaged. read() blocks the calling thread, which is a worker, never the window's.
class DocumentReader final
{
public:
    using Limits = DocumentReaderLimits;

    explicit DocumentReader(QString readerProgram = defaultProgram(), Limits limits = {});

    // The reader beside the running program.
    static QString defaultProgram();
    // By the file name's extension, in any letter case.
    static bool isReadable(const QString& path);

    // Progress comes in per mille on the calling thread. cancelled is polled every few
    // milliseconds; once set, the reader is killed and the result is cancelled.
    DocumentText read(const QString& path, const std::function<void(int permille)>& progress,
        const std::atomic<bool>& cancelled) const;

private:
    QString m_program;
    Limits m_limits;
};

} // namespace lunvexa
