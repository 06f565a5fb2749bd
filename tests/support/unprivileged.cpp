// SPDX-License-Identifier: Zlib
// Switching to the user nobody for permission tests.
#include "support/unprivileged.h"

#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace zelvik::test {
namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

}  // namespace

ScopedUnprivileged::ScopedUnprivileged() : was_root(geteuid() == 0) {
    if (!was_root) return;
    if (setegid(kNogroup) != 0) return;
    if (seteuid(kNobody) != 0) {
        (void)setegid(0);
        return;
    }
    switched = true;
}

ScopedUnprivileged::~ScopedUnprivileged() {
    if (!switched) return;
    (void)seteuid(0);
    (void)setegid(0);
    // A change of ids leaves the process undumpable, which would keep the leak checker of the
    // sanitizer build from inspecting it at exit.
    (void)prctl(PR_SET_DUMPABLE, 1);
}

bool become_unprivileged() {
    if (geteuid() != 0) return true;
    const gid_t groups[] = {kNogroup};
    return setgroups(1, groups) == 0 && setgid(kNogroup) == 0 && setuid(kNobody) == 0;
}

void open_to_everyone(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::permissions(folder,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace, error);
}

}  // namespace zelvik::test
