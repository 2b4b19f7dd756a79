// SPDX-License-Identifier: MIT
// Runs a shell command and collects what it printed, for tests that drive a probe program in a
// process of its own.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace fwtest {

struct CommandResult {
    bool started = false; // the shell could be started at all
    int status = -1;      // as pclose returns it: read it with WIFEXITED/WEXITSTATUS
    std::string output;

    bool exitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

inline CommandResult runCommand(const std::string& command) {
    CommandResult result;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return result;
    result.started = true;
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, p))
        result.output.append(buf, n);
    result.status = ::pclose(p);
    return result;
}

} // namespace fwtest
