#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The include checker behind LayerIncludes, run over throwaway trees: a copy of src/ with one
# planted include must fail with that file, line and rule, and small trees show each kind of rule
# (upward include, reserved system header, unlisted file, cyclic or unknown use, README table).
# Usage: check_layers_test.py SOURCE_DIR LAYER_FILES [unittest options]
import os
import shutil
import sys
import tempfile
import unittest

from throwaway_tree import ThrowawayTree

SOURCE_DIR = LAYER_FILES = None


def checker():
    sys.path.insert(0, os.path.join(SOURCE_DIR, "cmake"))
    import check_layers

    return check_layers


class Tree(ThrowawayTree):
    """A temporary src/ folder, a table and a file map written from dictionaries."""

    def __init__(self, files, table, mapping=None):
        super().__init__("layers-", files)
        self.table = self.write("layers.txt", table)
        self.files = self.write(
            "layer_files.txt",
            "".join(f"{rel} {target}\n" for rel, target in (mapping or {}).items()))

    def check(self, readme=None):
        return checker().check(self.src, self.table, self.files, readme)[0]


TABLE = """# target folder uses only-it-includes
fw_rt     rt          -
fw_sql    sql         fw_rt        <sqlite3.h>
fw_host   host        fw_rt        <Q*>
fw_light  host/light  fw_host
fw_db_a   db          fw_host
fw_db_b   db          fw_db_a
fw_db     -           fw_db_b
"""
MAP = {"db/A.h": "fw_db_a", "db/A.cpp": "fw_db_a", "db/B.h": "fw_db_b"}
CLEAN = {
    "rt/Value.h": "#include <string>\n",
    "sql/Driver.cpp": '#include "rt/Value.h"\n#include <sqlite3.h>\n',
    "host/Widget.cpp": '#include "rt/Value.h"\n#include <QtWidgets/QWidget>\n#include <QString>\n',
    "host/light/Button.h": '#include "host/Widget.h"\n',
    "host/Widget.h": "",
    "db/A.h": '#include "host/Widget.h"\n',
    "db/A.cpp": '#include "db/A.h"\n#include "rt/Value.h"\n',
    "db/B.h": '#include "db/A.h"\n',
}


class RealTree(unittest.TestCase):
    """The repository's own src/, table and map from the build."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="layers-src-")
        self.src = os.path.join(self.root, "src")
        shutil.copytree(os.path.join(SOURCE_DIR, "src"), self.src)
        self.table = os.path.join(SOURCE_DIR, "cmake", "layers.txt")

    def tearDown(self):
        shutil.rmtree(self.root)

    def check(self):
        return checker().check(self.src, self.table, LAYER_FILES,
                               os.path.join(SOURCE_DIR, "README.md"))[0]

    def plant(self, rel, line):
        with open(os.path.join(self.src, rel), "a", encoding="utf-8") as f:
            f.write(line + "\n")
        with open(os.path.join(self.src, rel), encoding="utf-8") as f:
            return sum(1 for _ in f)

    def test_the_tree_follows_the_table(self):
        self.assertEqual(self.check(), [])

    def test_a_planted_include_fails_with_its_file_line_and_rule(self):
        cases = [
            ("rt/Value.cpp", '#include "db/awt/TableView.h"', "fw_rt may not include fw_db_view"),
            ("db/awt/DbaDataStore.cpp", '#include "db/awt/TableView.h"',
             "fw_db_stores may not include fw_db_view"),
            ("db/awt/DefaultDataSource.cpp", '#include "db/awt/TableView.h"',
             "fw_db_model may not include fw_db_view"),
            ("db/resources/Bundles.cpp", '#include "db/swing/JDBToolBar.h"',
             "fw_db_bundles may not include fw_db_bars"),
            ("sql/Types.h", '#include "host/Component.h"', "fw_sql may not include fw_host"),
            ("binding/RelationView.h", '#include "host/Color.h"',
             "fw_binding may not include fw_host"),
            ("sql/Types.h", "#include <QtCore/QString>", "fw_sql may not include <Q*>"),
            ("binding/RelationView.h", "#include <QObject>", "fw_binding may not include <Q*>"),
            ("db/awt/TableView.cpp", "#include <QtWidgets/QWidget>",
             "fw_db_view may not include <Q*>: only fw_host does"),
            ("host/light/JButton.cpp", "#include <QtGui/QPainter>",
             "fw_light may not include <Q*>"),
            ("db/awt/TableView.cpp", "#include <sqlite3.h>",
             "fw_db_view may not include <sqlite3.h>"),
            ("rt/Value.cpp", '#include "Value.h"', "names no file under src/"),
        ]
        for rel, line, rule in cases:
            with self.subTest(rel=rel, line=line):
                number = self.plant(rel, line)
                problems = self.check()
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"src/{rel}:{number}: {line}: {rule}"),
                                problems[0])
                # Undo the plant for the next case.
                with open(os.path.join(self.src, rel), encoding="utf-8") as f:
                    lines = f.readlines()
                with open(os.path.join(self.src, rel), "w", encoding="utf-8") as f:
                    f.writelines(lines[:-1])

    def test_a_file_in_no_target_list_fails(self):
        with open(os.path.join(self.src, "db", "awt", "Stray.h"), "w", encoding="utf-8") as f:
            f.write("#pragma once\n")
        problems = self.check()
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("src/db/awt/Stray.h: is in none of the file lists", problems[0])


class Rules(unittest.TestCase):
    def run_tree(self, files, table=TABLE, mapping=MAP, readme=None):
        tree = Tree(files, table, mapping)
        try:
            return tree.check(readme)
        finally:
            tree.remove()

    def test_a_clean_tree_passes_and_uses_reach_through_other_layers(self):
        files = dict(CLEAN)
        files["db/B.h"] += '#include "rt/Value.h"\n#include "host/Widget.h"\n'
        self.assertEqual(self.run_tree(files), [])

    def test_each_broken_rule_names_file_line_and_rule(self):
        cases = [
            ("rt/Value.h", '#include "db/A.h"', "src/rt/Value.h:2: ",
             "fw_rt may not include fw_db_a"),
            ("db/A.cpp", '#include "db/B.h"', "src/db/A.cpp:3: ",
             "fw_db_a may not include fw_db_b"),
            ("host/Widget.h", '#include "host/light/Button.h"', "src/host/Widget.h:1: ",
             "fw_host may not include fw_light"),
            ("sql/Driver.cpp", "#include <QtCore/QObject>", "src/sql/Driver.cpp:3: ",
             "fw_sql may not include <Q*>: only fw_host does"),
            ("host/light/Button.h", "#include <QLabel>", "src/host/light/Button.h:2: ",
             "fw_light may not include <Q*>"),
            ("db/B.h", "#include <sqlite3.h>", "src/db/B.h:2: ",
             "fw_db_b may not include <sqlite3.h>"),
        ]
        for rel, line, where, rule in cases:
            with self.subTest(rel=rel, line=line):
                files = dict(CLEAN)
                files[rel] += line + "\n"
                problems = self.run_tree(files)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(rule, problems[0])
                self.assertTrue(problems[0].startswith(where + line), problems[0])

    def test_a_file_of_a_shared_folder_needs_a_list(self):
        files = dict(CLEAN)
        files["db/C.cpp"] = '#include "db/A.h"\n'
        problems = self.run_tree(files)
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("src/db/C.cpp: is in none of the file lists of the targets in its folder "
                      "(fw_db_a, fw_db_b)", problems[0])

    def test_a_faulty_table_fails_before_any_include_is_read(self):
        cases = [
            (TABLE.replace("fw_rt     rt          -", "fw_rt     rt          fw_db"),
             "the layers use each other: fw_rt -> fw_db -> fw_db_b -> fw_db_a -> fw_host -> fw_rt"),
            (TABLE.replace("fw_db_a   db          fw_host", "fw_db_a   db          fw_gone"),
             "fw_db_a uses fw_gone, which the table does not list"),
            (TABLE + "fw_rt rt -\n", "fw_rt is listed twice"),
        ]
        for table, message in cases:
            with self.subTest(message=message):
                problems = self.run_tree(CLEAN, table)
                self.assertTrue(any(message in p for p in problems), problems)

    def test_the_readme_lists_the_same_targets_and_uses(self):
        rows = [
            "| `src/rt/` | `fw_rt` | | runtime |",
            "| `src/sql/` | `fw_sql` | `fw_rt` | drivers |",
            "| `src/host/` | `fw_host` | `fw_rt` | toolkit |",
            "| `src/host/light/` | `fw_light` | `fw_host` | widgets |",
            "| `src/db/` | `fw_db_a` | `fw_host` | a |",
            "| `src/db/` | `fw_db_b` | `fw_db_a` | b |",
            "| `src/db/` | `fw_db` | `fw_db_b` | all |",
            "| `apps/` | | | programs |",
        ]

        def readme(lines):
            tree = tempfile.mkdtemp(prefix="layers-readme-")
            path = os.path.join(tree, "README.md")
            with open(path, "w", encoding="utf-8") as f:
                f.write("# X\n\n## Layers\n\n")
                f.write("| folder | target | uses | what |\n|---|---|---|---|\n")
                f.write("\n".join(lines) + "\n\n## Next\n")
            return path

        self.assertEqual(self.run_tree(CLEAN, readme=readme(rows)), [])
        wrong_use = rows[:5] + ["| `src/db/` | `fw_db_b` | `fw_host` | b |"] + rows[6:]
        problems = self.run_tree(CLEAN, readme=readme(wrong_use))
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("fw_db_b uses fw_host in the Layers table, fw_db_a in cmake/layers.txt",
                      problems[0])
        missing = rows[:4] + rows[5:]
        problems = self.run_tree(CLEAN, readme=readme(missing))
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("the Layers table lists fw_rt, fw_sql, fw_host, fw_light, fw_db_b, fw_db",
                      problems[0])


if __name__ == "__main__":
    SOURCE_DIR, LAYER_FILES = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
