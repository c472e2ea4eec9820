#pragma once

#include <QtGlobal>

namespace lunvexa {

// Owns a POSIX file descriptor and closes it when it goes; -1 stands for none.
class FileDescriptor final
{
    Q_DISABLE_COPY_MOVE(FileDescriptor)

public:
    explicit FileDescriptor(int fd);
    ~FileDescriptor();

    bool isOpen() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    // False when closing reports an error: for a written file, its data may not be on disk.
    bool close();

private:
    int m_fd;
};

} // namespace lunvexa
