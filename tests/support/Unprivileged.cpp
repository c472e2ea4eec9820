#include "Unprivileged.h"

#include "ChildProcess.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace lunvexa {

int runUnprivileged(const std::function<int()>& check)
{
    // Looked up before the fork, so the child does little besides the check.
    const passwd* const nobody = getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    const auto dropPrivileges = [uid, gid] {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            return false;
        return geteuid() != 0;
    };
    return runInChild(dropPrivileges, check);
}

} // namespace lunvexa
