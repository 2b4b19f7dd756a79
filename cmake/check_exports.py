#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Checks what shared Formwork libraries export: symbols are hidden unless marked, so each library
# exports far fewer symbols than it would with default visibility (every global symbol of its
# object files), and nothing of a detail namespace except the few internals below that another
# library, a public class or a test needs across a library boundary. Run as the ExportedSymbols
# test of a shared build and by scripts/install-test.sh over the installed libraries; prints
# each library's counts.
# Usage: check_exports.py BUILD LIB.so...   (BUILD: the build folder that made the libraries)
import glob
import os
import re
import subprocess
import sys

# The detail entities a shared build exports on purpose, each with the reason; an entry that no
# library exports any more fails too, so the list stays exact.
ALLOWED_DETAIL = [
    # The bars' shared bodies: public classes (DBToolbar, JDBStatusBar, RecordNumberLabel, ...)
    # inherit their public operations from these explicit instantiations.
    (r"formwork::db::awt::detail::ToolbarImpl<", "base of DBToolbar and JDBToolBar"),
    (r"formwork::db::awt::detail::StatusBarImpl<", "base of DBStatusBar and JDBStatusBar"),
    (r"formwork::db::awt::detail::MediatedLabelImpl<", "base of the record labels"),
    (r"formwork::db::awt::detail::ViewLabelImpl<", "base of the record labels"),
    (r"formwork::db::awt::detail::TotalRowsLabelImpl<", "base of the total-rows labels"),
    # fw_db_model's cell text (inline in public headers, used by fw_db_view) and its event-thread
    # call gate (used by fw_db_controls and fw_db_stores).
    (r"formwork::db::awt::detail::CellText\b", "cell storage of the grid model"),
    (r"formwork::db::awt::detail::EventThreadCalls\b", "fw_db_controls and fw_db_stores"),
    # fw_sql's text-to-value conversions, shared with fw_binding.
    (r"formwork::sql::detail::parse(Long|Double|Boolean|Date|Time|Timestamp|Decimal)\(",
     "fw_binding converts cell text as the drivers do"),
    # Driver internals the sql suites check directly.
    (r"formwork::sql::detail::(scanSql|firstKeyword|hasLockingClause|withReturning)\b",
     "SqlText cases in tests/sql/ValueTypesTest.cpp"),
    (r"formwork::sql::detail::sqliteDeclaredType\(", "tests/sql/SqliteDriverTest.cpp"),
    (r"formwork::sql::detail::PgResultSet\b", "batch sizes in tests/sql/pg/PgDriverTest.cpp"),
]
# The libraries together, and fw_rt alone, export at most this share of what default visibility
# would export. Hidden by default they export about two thirds (the public classes' members,
# vtables and type information stay); default visibility exports all of it.
MAX_SHARE = 0.8
LAYERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layers.txt")


def folders():
    """target -> folder under src/, from cmake/layers.txt."""
    found = {}
    with open(LAYERS, encoding="utf-8") as f:
        for line in f:
            cols = line.split()
            if len(cols) >= 3 and not line.startswith("#"):
                found[cols[0]] = cols[1]
    return found


def exported(lib):
    out = subprocess.run(["nm", "-D", "-C", "--defined-only", lib], capture_output=True,
                         text=True, check=True).stdout
    return [line.split(" ", 2)[2] for line in out.splitlines() if line.count(" ") >= 2]


def default_exports(build, lib, layer_folders):
    """What the library would export with default visibility: the distinct global symbols its
    object files define (hidden ones are global in the objects too)."""
    name = re.match(r"libformwork_(\w+)\.so", os.path.basename(lib)).group(1)
    target = "fw_" + name
    objdir = os.path.join(build, "src", layer_folders[target], "CMakeFiles", target + ".dir")
    objects = glob.glob(os.path.join(objdir, "**", "*.o"), recursive=True)
    if not objects:
        raise SystemExit(f"no object files of {target} in {objdir}")
    out = subprocess.run(["nm", "-g", "--defined-only"] + objects, capture_output=True,
                         text=True, check=True).stdout
    return {line.split()[2] for line in out.splitlines() if len(line.split()) == 3}


def main(build, libs):
    problems = []
    used = set()
    layer_folders = folders()
    total_exported = total_default = 0
    for lib in libs:
        names = exported(lib)
        default = len(default_exports(build, lib, layer_folders))
        share = len(names) / max(1, default)
        print(f"{os.path.basename(lib)}: {len(names)} exported, {default} with default "
              f"visibility ({share:.0%})")
        total_exported += len(names)
        total_default += default
        if share > MAX_SHARE and "libformwork_rt." in lib:
            problems.append(f"{lib}: exports {share:.0%} of what default visibility would (at "
                            f"most {MAX_SHARE:.0%}): are its symbols hidden by default?")
        for name in names:
            if "::detail::" not in name:
                continue
            hits = [i for i, (pattern, _) in enumerate(ALLOWED_DETAIL) if re.search(pattern, name)]
            if hits:
                used.update(hits)
            else:
                problems.append(f"{lib}: exports a detail symbol: {name}")
    share = total_exported / max(1, total_default)
    print(f"all: {total_exported} exported, {total_default} with default visibility ({share:.0%})")
    if share > MAX_SHARE:
        problems.append(f"the libraries export {share:.0%} of what default visibility would (at "
                        f"most {MAX_SHARE:.0%}): are their symbols hidden by default?")
    for i, (pattern, why) in enumerate(ALLOWED_DETAIL):
        if i not in used and len(libs) > 1:
            problems.append(f"no library exports {pattern} ({why}) any more: drop it from the "
                            f"list in {sys.argv[0]}")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print("usage: check_exports.py BUILD LIB.so...", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
