// SPDX-License-Identifier: MIT
// Shared by the browser suites: a private data folder holding a small sample (no million-row
// table) and running the built formwork-browse as a child process.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace browsetest {

namespace fs = std::filesystem;

// Points the sample at a fresh temporary folder (for this process and its children) and keeps
// the speed table empty.
inline const fs::path& dataFolder() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "fw-browse-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        if (!made)
            throw std::runtime_error("mkdtemp failed");
        ::setenv("FORMWORK_DATA_DIR", made, 1);
        ::setenv("FORMWORK_SAMPLE_ITEMS", "0", 1);
        // A plain buffer: the handler runs after the static path itself is gone.
        static char removeAtExit[4096];
        std::snprintf(removeAtExit, sizeof removeAtExit, "%s", made);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(removeAtExit, ec);
        });
        return fs::path(made);
    }();
    return dir;
}

inline std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct RunResult {
    int exitCode = -1; // -1 when the child did not exit normally (a crash)
    std::string out;
    std::string err;
    std::vector<std::string> errLines() const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);) {
            // Qt's own start-up notes are no message of ours.
            if (line.rfind("QStandardPaths:", 0) != 0)
                lines.push_back(line);
        }
        return lines;
    }
};

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the browser with the arguments; `env` entries are set for the child only.
inline RunResult runBrowser(const std::vector<std::string>& args,
                            const std::map<std::string, std::string>& env = {}) {
    const fs::path dir = dataFolder();
    static int runs = 0;
    const fs::path out = dir / ("run" + std::to_string(++runs) + ".out");
    const fs::path err = dir / ("run" + std::to_string(runs) + ".err");
    std::string cmd = "env";
    for (const auto& [k, v] : env)
        cmd += " " + quote(k + "=" + v);
    cmd += " " + quote(FW_BROWSE_EXE);
    for (const std::string& a : args)
        cmd += " " + quote(a);
    cmd += " </dev/null >" + quote(out.string()) + " 2>" + quote(err.string());
    int status = std::system(cmd.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

} // namespace browsetest
