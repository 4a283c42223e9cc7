#pragma once
// Runs a piece of a test as a user without rights, so that a permission check means
// something when the tests run as root (root writes anywhere). The piece runs in a child
// process that drops to the user "nobody"; its answer comes back as the exit status.
#include <functional>
#include <grp.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace av::test {

// The answer of `piece` run as "nobody" (uid and gid 65534) when the test runs as root,
// or in this process otherwise; nullopt when the child could not run.
inline std::optional<bool> asUserWithoutRights(const std::function<bool()>& piece) {
    if (::geteuid() != 0) return piece();
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        ::_exit(piece() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

}  // namespace av::test
