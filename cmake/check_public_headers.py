#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Checks that an installed header compiles without the ones that are not installed: no header
# left public by cmake/private-headers.txt may include (directly) one the list makes private.
# Also fails on a pattern that matches no header (a stale entry hides nothing and misleads) and
# on a header whose head comment calls it driver-internal while the list leaves it public. Run as
# the PublicHeaders test; prints one line per problem (file:line: what) and fails if there is any.
# --list public|private prints the headers of one kind instead, one path from src/ per line.
import argparse
import fnmatch
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
INTERNAL_MARK = "(driver-internal)"


def read_patterns(path):
    """The glob patterns of the list, with the line each is on."""
    patterns = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if line and not line.startswith("#"):
                patterns.append((line, number))
    return patterns


def headers(src):
    """Every header under src/, as a path from src/ with "/" separators."""
    found = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".hpp")):
                found.append(os.path.relpath(os.path.join(root, name), src).replace(os.sep, "/"))
    return found


def head_comment(lines):
    """The leading // block of a file."""
    block = []
    for line in lines:
        if not line.startswith("//"):
            break
        block.append(line)
    return " ".join(block)


def check(src, patterns_path):
    """The problems, the public headers and the private ones."""
    patterns = read_patterns(patterns_path)
    every = headers(src)
    private = {h for h in every if any(fnmatch.fnmatchcase(h, p) for p, _ in patterns)}
    public = [h for h in every if h not in private]
    problems = []
    for pattern, number in patterns:
        if not any(fnmatch.fnmatchcase(h, pattern) for h in every):
            problems.append(f"{patterns_path}:{number}: {pattern} matches no header under {src}")
    for header in public:
        path = os.path.join(src, header)
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        if INTERNAL_MARK in head_comment(lines):
            problems.append(f"{path}:1: says it is driver-internal, but no pattern of "
                            f"{patterns_path} makes it private")
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if m and m.group(1) in private:
                problems.append(f"{path}:{number}: public header includes private {m.group(1)}; "
                                "forward-declare, hold it behind a pointer or move the code to "
                                "the .cpp")
    return problems, public, sorted(private)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--src", required=True, help="the src/ folder")
    parser.add_argument("--patterns", required=True, help="cmake/private-headers.txt")
    parser.add_argument("--list", choices=("public", "private"),
                        help="print the headers of one kind instead of checking")
    args = parser.parse_args()
    problems, public, private = check(args.src, args.patterns)
    if args.list:
        print("\n".join(public if args.list == "public" else private))
        return 0
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problem(s) with the public headers", file=sys.stderr)
        return 1
    print(f"{len(public)} public headers include no private one ({len(private)} private)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
