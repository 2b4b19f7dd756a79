#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Every source file of the repository carries the licence's SPDX line at its top (after a #!
# line); this adds it where it is missing, or with --check lists the files without it and fails.
# Usage: spdx.py [--check] [REPO]
import pathlib
import subprocess
import sys

LINE = "SPDX-License-Identifier: MIT"
SLASH = (".h", ".cpp", ".h.in")
HASH = (".py", ".sh", ".cmake", ".cmake.in", ".pc.in", ".supp")
HASH_NAMES = ("CMakeLists.txt", "Makefile", "run")


def comment_prefix(path, text):
    name = path.name
    if name.endswith(SLASH):
        return "// "
    if name.endswith(HASH) or name in HASH_NAMES or text.startswith("#!"):
        return "# "
    return None


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    root = pathlib.Path(args[0] if args else ".")
    tracked = subprocess.check_output(["git", "ls-files"], cwd=root, text=True).split()
    missing = []
    for rel in tracked:
        path = root / rel
        if "/corpus/" in rel or not path.is_file():
            continue
        try:
            text = path.read_text(encoding="utf-8")
        except UnicodeDecodeError:
            continue
        prefix = comment_prefix(path, text)
        if prefix is None:
            continue
        lines = text.split("\n")
        at = 1 if lines and lines[0].startswith("#!") else 0
        if len(lines) > at and LINE in lines[at]:
            continue
        missing.append(rel)
        if not check:
            lines.insert(at, prefix + LINE)
            path.write_text("\n".join(lines), encoding="utf-8")
    if check:
        for rel in missing:
            print(f"{rel}: no '{LINE}' line at its top")
        return 1 if missing else 0
    print(f"added the licence line to {len(missing)} file(s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
