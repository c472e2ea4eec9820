#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <memory>

namespace lunvexa {

// Tells the other copies of the program in a folder that this copy holds an exam in progress:
// an advisory lock on the exam's own byte of the folder's lock file, held while the object
// lives. The system lets go of it when the process ends, by a crash too, so the exam of a copy
// that crashed is free to be offered at the next start. Two locks of one process exclude each
// other as two processes' locks do.
class ExamLock final
{
    Q_DISABLE_COPY_MOVE(ExamLock)

public:
    // The lock of the exam; none while it is held elsewhere, or when the lock file cannot be used.
    static std::unique_ptr<ExamLock> take(const QString& folder, std::int64_t examId);
    ~ExamLock();

private:
    explicit ExamLock(int file);

    const int m_file;
};

} // namespace lunvexa
