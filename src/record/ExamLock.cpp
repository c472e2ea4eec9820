#include "ExamLock.h"

#include "RecordFiles.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lunvexa {

std::unique_ptr<ExamLock> ExamLock::take(const QString& folder, std::int64_t examId)
{
    if (examId <= 0)
        return nullptr;
    // Never through a link: nothing outside the folder is created.
    const int file = ::open(QFile::encodeName(RecordFiles::examLockPath(folder)).constData(),
        O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0)
        return nullptr;
    // A lock of the open file, not of the process: a second open of this process excludes it
    // too, and closing another descriptor of the file does not let go of it.
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = examId;
    lock.l_len = 1;
    struct stat status = {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || fcntl(file, F_OFD_SETLK, &lock) != 0) {
        ::close(file);
        return nullptr;
    }
    return std::unique_ptr<ExamLock>(new ExamLock(file));
}

ExamLock::ExamLock(int file)
    : m_file(file)
{
}

ExamLock::~ExamLock()
{
    ::close(m_file);
}

} // namespace lunvexa
