#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Checks that the installed headers stand on their own: every "layer/Name.h" that an installed
# header includes is installed too. Run as the InstalledHeaders test over the build's list of
# installed headers (installed_headers.txt, what the install rules made of
# cmake/private-headers.txt).
# Usage: check_installed_headers.py SRC BUILD_INCLUDE INSTALLED
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_list(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip()]


def locate(rel, src, include_root):
    """The file of a header under src/ or, generated, in a layer's include root."""
    path = os.path.join(src, rel)
    if os.path.isfile(path):
        return path
    for layer in sorted(os.listdir(include_root)):
        path = os.path.join(include_root, layer, rel)
        if os.path.isfile(path):
            return path
    return None


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def check(src, include_root, installed):
    installed_set, problems = set(installed), []
    for rel in installed:
        path = locate(rel, src, include_root)
        if not path:
            problems.append(f"{rel}: listed as installed but not found")
            continue
        for number, name in includes(path):
            if name not in installed_set:
                problems.append(f"src/{rel}:{number}: includes \"{name}\", which is not "
                                f"installed (a private header)")
    return problems


def main():
    if len(sys.argv) != 4:
        print(__doc__ or "usage: check_installed_headers.py SRC INCLUDE INSTALLED")
        return 2
    src, include_root, installed = sys.argv[1:]
    installed = read_list(installed)
    problems = check(src, include_root, installed)
    for p in problems:
        print(p)
    if problems:
        print(f"InstalledHeaders: {len(problems)} problem(s)")
        return 1
    print(f"InstalledHeaders: the {len(installed)} installed headers include only installed ones")
    return 0


if __name__ == "__main__":
    sys.exit(main())
