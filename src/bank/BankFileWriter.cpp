#include "BankFileWriter.h"

#include "FileReplacement.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace lunvexa {

namespace {

// How much is written before the disk is asked to start writing it out.
constexpr off_t writeBackStep = 4 << 20;

// Gathered writes, as many pieces a call as the system takes. The disk starts writing each few
// megabytes out while the next are written, so the sync that follows waits for the last only.
bool writeAll(int fd, std::span<const std::string_view> pieces)
{
    off_t written = 0;
    off_t writtenBack = 0;
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (const std::string_view piece : pieces) {
        if (!piece.empty())
            vectors.push_back({const_cast<char*>(piece.data()), piece.size()});
    }
    for (size_t next = 0; next < vectors.size();) {
        const auto count = static_cast<int>(std::min<size_t>(vectors.size() - next, IOV_MAX));
        ssize_t put = ::writev(fd, vectors.data() + next, count);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        written += put;
        if (written - writtenBack >= writeBackStep) {
            // Only a hint: where the system cannot, the sync writes everything.
            ::sync_file_range(fd, writtenBack, written - writtenBack, SYNC_FILE_RANGE_WRITE);
            writtenBack = written;
        }
        for (; put > 0 && static_cast<size_t>(put) >= vectors[next].iov_len; ++next)
            put -= static_cast<ssize_t>(vectors[next].iov_len);
        if (put > 0) {
            vectors[next].iov_base = static_cast<char*>(vectors[next].iov_base) + put;
            vectors[next].iov_len -= static_cast<size_t>(put);
        }
    }
    return true;
}

} // namespace

bool writeBankFile(const QString& path, std::string_view text)
{
    return writeBankFile(path, std::span(&text, 1));
}

bool writeBankFile(const QString& path, std::span<const std::string_view> pieces)
{
    return replaceFile(path, [pieces](int fd, const QString&) { return writeAll(fd, pieces); });
}

} // namespace lunvexa
