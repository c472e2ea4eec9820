#pragma once

#include <QFileDevice>

#include <functional>

namespace lunvexa {

// The permissions of a folder that the user of runUnprivileged may enter and read.
inline constexpr QFileDevice::Permissions folderForEveryone = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::ExeOther;

// Runs the check in a child process as a user without privileges: "nobody" when this process
// runs as root (as in CI), this user otherwise. Returns the child's exit code, which is the
// check's result; 125 when the privileges could not be dropped, 126 for an exception, 128 + n
// for a signal n. The child reports only through its exit code, so the check uses no QTest
// macros.
int runUnprivileged(const std::function<int()>& check);

} // namespace lunvexa
