#pragma once

#include "platform/Status.h"

#include <filesystem>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace glyvant::test {

// Folder permissions do not stop root, and test machines often run as root.
// To see a refusal anyway, root runs the step in a child process as the user
// "nobody", after handing it the given folder trees. Others run it directly.
// Nothing when privileges cannot be dropped; the caller then skips.
inline std::optional<Status> RunUnprivileged(const std::vector<std::string>& trees, const std::function<Status()>& step)
{
    if (geteuid() != 0)
        return step();
    constexpr uid_t kNobody = 65534;
    const auto hand = [&](uid_t owner) {
        for (const std::string& tree : trees) {
            if (tree.empty())
                continue;
            std::error_code ec;
            lchown(tree.c_str(), owner, owner);
            for (auto it = std::filesystem::recursive_directory_iterator(tree, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
                lchown(it->path().c_str(), owner, owner);
        }
    };
    hand(kNobody);
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(3);
        const Status status = step();
        const std::string report = (status.ok() ? "1" : "0") + status.message();
        const ssize_t written = write(channel[1], report.data(), report.size());
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 4);
    }
    close(channel[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int exitStatus = 0;
    waitpid(child, &exitStatus, 0);
    hand(0);
    if (child < 0 || !WIFEXITED(exitStatus) || WEXITSTATUS(exitStatus) != 0 || report.empty())
        return std::nullopt;
    return report[0] == '1' ? Status::Ok() : Status::Error(report.substr(1));
}

} // namespace glyvant::test
