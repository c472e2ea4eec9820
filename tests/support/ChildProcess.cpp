/*
 * Fork-based helpers: runInChild waits for its child and turns the way it ended into one code,
 * startChild leaves the child running and returns its pid and a pipe.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

namespace lunvexa {

int runInChild(const std::function<bool()>& prepare, const std::function<int()>& check)
{
    // Flushed before fork so output buffered in the parent is not written a second time by the
    // child.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (!prepare())
            _exit(125);
        int code = 126;
        try {
            code = check();
        } catch (...) {
        }
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

RunningChild startChild(const std::function<void(int reportTo)>& work)
{
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        work(ends[1]);
        _exit(0);
    }
    // The parent keeps only the read end, so reads see end of file once the child's write end
    // closes.
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return {};
    }
    return {child, ends[0]};
}

} // namespace lunvexa
