#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# scripts/doc-comments.py over fixture headers: which comments become Doxygen's and which stay,
# the head comment documenting the file's class (namespaces and nesting resolved) or the file, and
# a second run over its own output (and over a copy of every public header) changing nothing.
# Usage: doc_comments_test.py SOURCE_DIR [unittest options]
import importlib.util
import os
import shutil
import sys
import tempfile
import unittest

SOURCE_DIR = None


def script():
    path = os.path.join(SOURCE_DIR, "scripts", "doc-comments.py")
    spec = importlib.util.spec_from_file_location("doc_comments", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


HEADER = """// Widget: a thing on screen.
// Second line of the head.
#pragma once

#include <string>

namespace formwork::host {
// A forward declaration keeps its comment.
class Image;
} // namespace formwork::host

namespace formwork::db::awt {

// The kinds.
enum class Kind {
    // The first kind.
    One,
    Two, // trailing
};

class Widget : public Base {
public:
    // Makes one.
    Widget();

    // ---- Drawing ----
    void paint();
    // ---- Size ----
    // The width, in pixels.
    int width() const { return m_width; }
    // Set apart by a blank line.

    int height() const {
        // Inside a body.
        int h = 0;
        if (h) {
            // Deeper in the body.
            return 1;
        }
        return h;
    }
    template <class T> T get() const {
        // A template's body.
        return T();
    }

    // Above an access label.
private:
    // The width.
    int m_width = 0;
    struct Extra {
        // Nested member.
        int n = 0;
    };
    // clang-format off
    int table[2] = {1,  2};
    // clang-format on
};

// A free function.
void helper(const std::string& s = "// not a comment {");

} // namespace formwork::db::awt
"""


class DocCommentsTest(unittest.TestCase):
    def setUp(self):
        self.dc = script()

    def test_what_becomes_doxygen_and_what_stays(self):
        out = self.dc.convert(HEADER, "src/db/awt/Widget.h").split("\n")
        self.assertEqual(out[:3], ["/// \\class formwork::db::awt::Widget",
                                   "/// Widget: a thing on screen.", "/// Second line of the head."])
        converted = ["/// The kinds.", "    /// The first kind.", "    /// Makes one.",
                     "    /// The width, in pixels.", "    /// The width.",
                     "        /// Nested member.", "/// A free function."]
        kept = ["// A forward declaration keeps its comment.", "} // namespace formwork::host",
                "    Two, // trailing", "    // ---- Drawing ----", "    // ---- Size ----",
                "    // Set apart by a blank line.", "        // Inside a body.",
                "            // Deeper in the body.", "        // A template's body.",
                "    // Above an access label.", "    // clang-format off",
                "    // clang-format on", "} // namespace formwork::db::awt"]
        for line in converted + kept:
            with self.subTest(line=line):
                self.assertIn(line, out)

    def test_head_comment_names_the_class_or_the_file(self):
        cases = [
            # No class named after the file: the head documents the file.
            ("src/sql/Types.h", "// Types: codes.\n#pragma once\nnamespace formwork::sql {\n"
             "struct Types {};\n}\n", "/// \\file"),
            # The class has its own comment: the head documents the file.
            ("src/rt/Thing.h", "// Thing: a thing.\n#pragma once\nnamespace formwork::rt {\n"
             "// Its own words.\nclass Thing {};\n}\n", "/// \\file"),
            # A nested class defined in its own header, and a template.
            ("src/db/awt/Meta.h", "// Meta: columns.\n#pragma once\nnamespace formwork::db::awt {\n"
             "class Store::Meta {\n};\n}\n", "/// \\class formwork::db::awt::Store::Meta"),
            ("src/db/awt/Impl.h", "// Impl: shared.\n#pragma once\nnamespace formwork::db::awt {\n"
             "namespace detail {\ntemplate <class B>\nclass Impl : public B {\n};\n}\n}\n",
             "/// \\class formwork::db::awt::detail::Impl"),
        ]
        for path, text, first in cases:
            with self.subTest(path=path):
                self.assertEqual(self.dc.convert(text, path).split("\n")[0], first)

    def test_second_run_changes_nothing(self):
        once = self.dc.convert(HEADER, "src/db/awt/Widget.h")
        self.assertEqual(self.dc.convert(once, "src/db/awt/Widget.h"), once)

    def test_every_public_header_converts_once(self):
        root = tempfile.mkdtemp(prefix="doc-comments-")
        try:
            for part in ("src", "cmake", "scripts"):
                shutil.copytree(os.path.join(SOURCE_DIR, part), os.path.join(root, part))
            tool = [sys.executable, os.path.join(root, "scripts", "doc-comments.py"), "--no-format"]
            import subprocess

            subprocess.run(tool, check=True, capture_output=True)
            again = subprocess.run(tool + ["--check"], capture_output=True, text=True)
            self.assertEqual(again.returncode, 0, again.stdout)
        finally:
            shutil.rmtree(root)


if __name__ == "__main__":
    SOURCE_DIR = sys.argv.pop(1)
    unittest.main()
