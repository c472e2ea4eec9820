#pragma once

#include <functional>

#include <sys/types.h>

namespace lunvexa {

// Runs the check in a child process, after prepare has set the child up (dropped privileges,
// lowered a limit). Returns the child's exit code, which is the check's result; 125 when prepare
// failed, 126 for an exception, 128 + n for a signal n. The child reports only through its exit
// code, so neither function uses QTest macros.
int runInChild(const std::function<bool()>& prepare, const std::function<int()>& check);

// A child process that works on while the test goes on, reporting through a pipe.
struct RunningChild
{
    pid_t pid = -1; // -1 when it could not be started
    int reports = -1; // the pipe's end the test reads
};

// Starts the work in a child process; the work writes its reports to the descriptor it is given.
// The child ends when the work returns, unless it ended or was killed before.
RunningChild startChild(const std::function<void(int reportTo)>& work);

} // namespace lunvexa
