#pragma once

#include <functional>

namespace lunvexa {

// Runs the check in a child process, after prepare has set the child up (dropped privileges,
// lowered a limit). Returns the child's exit code, which is the check's result; 125 when prepare
// failed, 126 for an exception, 128 + n for a signal n. The child reports only through its exit
// code, so neither function uses QTest macros.
int runInChild(const std::function<bool()>& prepare, const std::function<int()>& check);

} // namespace lunvexa
