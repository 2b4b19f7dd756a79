# SPDX-License-Identifier: MIT
# A temporary src/ folder written from a dictionary of paths and texts, for the checkers' tests.
import os
import shutil
import tempfile


def write_files(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


class ThrowawayTree:
    """A temporary folder holding src/ with the given files; remove() deletes it."""

    def __init__(self, prefix, files):
        self.root = tempfile.mkdtemp(prefix=prefix)
        self.src = os.path.join(self.root, "src")
        write_files(self.src, files)

    def write(self, name, text):
        path = os.path.join(self.root, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def remove(self):
        shutil.rmtree(self.root)
