/*
 * Closes the descriptor at most once: close() sets it to -1, so later calls return true.
 */
#include "FileDescriptor.h"

#include <unistd.h>

namespace lunvexa {

FileDescriptor::FileDescriptor(int fd)
    : m_fd(fd)
{
}

FileDescriptor::~FileDescriptor()
{
    close();
}

bool FileDescriptor::close()
{
    if (m_fd < 0)
        return true;
    const int result = ::close(m_fd);
    m_fd = -1;
    return result == 0;
}

} // namespace lunvexa
