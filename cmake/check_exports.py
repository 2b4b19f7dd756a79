#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Checks what shared Formwork libraries export: symbols are hidden unless marked, so each library
# exports far fewer symbols than it defines, and nothing of a detail namespace is exported except
# the few internals below that another library, a public class or a test needs across a library
# boundary. Run as the ExportedSymbols test of a shared build and by scripts/install-test.sh over
# the installed libraries; prints each library's counts.
# Usage: check_exports.py LIB.so...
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
# The libraries together, and fw_rt alone, export at most this share of the functions and data
# they define (hidden ones included). With default visibility the share is about 0.73 (0.72 for
# fw_rt), hidden by default 0.49 (0.48): small libraries that are mostly API (fw_db_logon) sit
# higher, so the share of each is printed but not held to the bound.
MAX_SHARE = 0.6
DEFINED = re.compile(r"^\S+ ([A-Za-z]) (.*)$")


def symbols(lib, dynamic):
    args = ["nm", "--defined-only", "-C"] + (["-D"] if dynamic else [])
    out = subprocess.run(args + [lib], capture_output=True, text=True, check=True).stdout
    found = []
    for line in out.splitlines():
        m = DEFINED.match(line)
        if m:
            found.append((m.group(1), m.group(2)))
    return found


def main(libs):
    problems = []
    used = set()
    total_exported = total_defined = 0
    for lib in libs:
        exported = [name for _, name in symbols(lib, True)]
        # Functions and data the library defines, its hidden ones included (local in .symtab);
        # the toolchain's own (C runtime, section markers) have no C++ name.
        defined = [name for kind, name in symbols(lib, False)
                   if kind in "TtWwVvDdBbRr" and ("::" in name or "(" in name)]
        share = len(exported) / max(1, len(defined))
        print(f"{lib.rsplit('/', 1)[-1]}: {len(exported)} exported of {len(defined)} defined "
              f"({share:.0%})")
        total_exported += len(exported)
        total_defined += len(defined)
        if share > MAX_SHARE and "libformwork_rt." in lib:
            problems.append(f"{lib}: exports {share:.0%} of what it defines (at most "
                            f"{MAX_SHARE:.0%}): are its symbols hidden by default?")
        for name in exported:
            if "::detail::" not in name:
                continue
            hits = [i for i, (pattern, _) in enumerate(ALLOWED_DETAIL) if re.search(pattern, name)]
            if hits:
                used.update(hits)
            else:
                problems.append(f"{lib}: exports a detail symbol: {name}")
    share = total_exported / max(1, total_defined)
    print(f"all: {total_exported} exported of {total_defined} defined ({share:.0%})")
    if share > MAX_SHARE:
        problems.append(f"the libraries export {share:.0%} of what they define (at most "
                        f"{MAX_SHARE:.0%}): are their symbols hidden by default?")
    for i, (pattern, why) in enumerate(ALLOWED_DETAIL):
        if i not in used and len(libs) > 1:
            problems.append(f"no library exports {pattern} ({why}) any more: drop it from the "
                            f"list in {sys.argv[0]}")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print("usage: check_exports.py LIB.so...", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1:]))
