#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The checker behind PublicHeaders, run over throwaway trees: a public header that includes a
# private one fails with its file and line, whatever makes the included header private (a
# detail/ folder or a listed driver internal); private headers may include each other; a stale
# pattern and an unlisted driver-internal header fail; a copy of src/ with one planted include
# fails on exactly that line.
# Usage: check_public_headers_test.py SOURCE_DIR [unittest options]
import os
import shutil
import sys
import tempfile
import unittest

from throwaway_tree import ThrowawayTree

SOURCE_DIR = None


def checker():
    sys.path.insert(0, os.path.join(SOURCE_DIR, "cmake"))
    import check_public_headers

    return check_public_headers


PATTERNS = "# comment\n*/detail/*\n\nsql/PgSession.h\nsql/PgResultSet.h\n"


class Tree(ThrowawayTree):
    """A temporary src/ folder and pattern list written from dictionaries."""

    def __init__(self, files, patterns=PATTERNS):
        super().__init__("public-headers-", files)
        self.patterns = self.write("private-headers.txt", patterns)

    def check(self):
        return checker().check(self.src, self.patterns)


CLEAN = {
    "db/awt/detail/Impl.h": '#include "db/awt/detail/More.h"\n',
    "db/awt/detail/More.h": "#pragma once\n",
    "host/detail/Bridge.h": '#include <QWidget>\n#include "db/awt/detail/Impl.h"\n',
    "sql/PgSession.h": "// PgSession: a session (driver-internal).\n#pragma once\n",
    "sql/PgResultSet.h": '#include "sql/PgSession.h"\n',
    "sql/ResultSet.h": "#pragma once\n",
    "db/awt/Grid.h": '#include "sql/ResultSet.h"\n#include <memory>\n'
    "namespace formwork::db::awt::detail { class Impl; }\n",
    "db/awt/Grid.cpp": '#include "db/awt/detail/Impl.h"\n#include "sql/PgSession.h"\n',
}


class PublicHeadersTest(unittest.TestCase):
    def run_tree(self, files, patterns=PATTERNS):
        tree = Tree(files, patterns)
        try:
            problems, public, private = tree.check()
            return [p.replace(tree.src + "/", "").replace(tree.patterns, "LIST") for p in problems], \
                public, private
        finally:
            tree.remove()

    def test_clean_tree_passes_and_sorts_headers(self):
        problems, public, private = self.run_tree(CLEAN)
        self.assertEqual(problems, [])
        # Includes of private headers from .cpp files and from other private headers are fine.
        self.assertEqual(public, ["db/awt/Grid.h", "sql/ResultSet.h"])
        self.assertEqual(private, ["db/awt/detail/Impl.h", "db/awt/detail/More.h",
                                   "host/detail/Bridge.h", "sql/PgResultSet.h", "sql/PgSession.h"])

    def test_public_header_including_private_one_fails_with_file_and_line(self):
        cases = [
            ("db/awt/Grid.h", '#include <memory>\n#include "db/awt/detail/Impl.h"\n', 2,
             "db/awt/detail/Impl.h"),
            ("db/swing/Bar.h", '  #  include "host/detail/Bridge.h"\n', 1, "host/detail/Bridge.h"),
            ("sql/ResultSet.h", '\n\n#include "sql/PgSession.h"\n', 3, "sql/PgSession.h"),
        ]
        for header, text, line, included in cases:
            with self.subTest(header=header):
                problems, _, _ = self.run_tree({**CLEAN, header: text})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{header}:{line}: "), problems[0])
                self.assertIn(f"includes private {included}", problems[0])

    def test_stale_pattern_and_unlisted_internal_header_fail(self):
        problems, _, _ = self.run_tree(CLEAN, PATTERNS + "sql/Gone.h\n")
        self.assertEqual(problems, ["LIST:6: sql/Gone.h matches no header under " +
                                    problems[0].split(" under ")[1]])
        problems, _, _ = self.run_tree(
            {**CLEAN, "sql/SqliteSession.h": "// SqliteSession: state (driver-internal).\n"})
        self.assertEqual(len(problems), 1, problems)
        self.assertTrue(problems[0].startswith("sql/SqliteSession.h:1: says it is driver-internal"))

    def test_planted_include_in_a_copy_of_src_is_found(self):
        root = tempfile.mkdtemp(prefix="public-headers-src-")
        try:
            src = os.path.join(root, "src")
            shutil.copytree(os.path.join(SOURCE_DIR, "src"), src)
            patterns = os.path.join(SOURCE_DIR, "cmake", "private-headers.txt")
            self.assertEqual(checker().check(src, patterns)[0], [])
            grid = os.path.join(src, "db", "awt", "Grid.h")
            with open(grid, encoding="utf-8") as f:
                lines = f.read().splitlines(True)
            at = next(i for i, l in enumerate(lines) if l.startswith("#include")) + 1
            lines.insert(at - 1, '#include "sql/SqliteSession.h"\n')
            with open(grid, "w", encoding="utf-8") as f:
                f.writelines(lines)
            problems = checker().check(src, patterns)[0]
            self.assertEqual(problems, [f"{grid}:{at}: public header includes private "
                                        "sql/SqliteSession.h; forward-declare, hold it behind a "
                                        "pointer or move the code to the .cpp"])
        finally:
            shutil.rmtree(root)


if __name__ == "__main__":
    SOURCE_DIR = sys.argv.pop(1)
    unittest.main()
