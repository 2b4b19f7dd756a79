#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Turns the public headers' comments into Doxygen's: the head comment (the leading // block)
# becomes the documentation of the class named after the file, or of the file when there is no
# such class or that class has a comment of its own; a // block directly above a declaration
# outside function bodies becomes ///. Comments inside function bodies, trailing comments,
# comments set apart by a blank line and those above a closing brace, an access label, a
# preprocessor line or a forward declaration stay as they are. Running it twice changes nothing.
# Usage: doc-comments.py [--check] [--no-format] [HEADER...]  (default: every public header, as
# cmake/private-headers.txt decides; --check only lists the files it would change, and fails if
# there are any). Changed files go through clang-format, which re-flows lines made too long.
import argparse
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

COMMENT = re.compile(r"^(\s*)//(?!/)(.*)$")
DOC = re.compile(r"^\s*///")
ACCESS = re.compile(r"^\s*(public|private|protected)\s*:")
TEMPLATE_HEAD = re.compile(r"^\s*template\s*<")
FORWARD = re.compile(r"^\s*(template\s*<[^;{]*>\s*)?(class|struct|union|enum(\s+class)?)\s+[\w:]+\s*;")
SCOPE_KEYWORD = re.compile(r"^\s*(inline\s+)?(namespace|class|struct|union|enum)\b|^\s*extern\s+\"C\"")
NAMESPACE = re.compile(r"^\s*(inline\s+)?namespace\s+([\w:]*)\s*$")
KEEP = ("clang-format", "NOLINT")
SECTION = re.compile(r"^\s*//\s*-{2,}.*-{2,}\s*$")  # "// ---- Drawing ----" heads a group


def strip_code(line):
    """The line without string and character literals and without a trailing // comment."""
    out, i, n = [], 0, len(line)
    while i < n:
        c = line[i]
        if c in "\"'":
            j = i + 1
            while j < n and line[j] != c:
                j += 2 if line[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        elif line.startswith("//", i) or line.startswith("/*", i):
            break
        else:
            out.append(c)
            i += 1
    return "".join(out)


def without_template_heads(text):
    """The text with its leading template<...> heads removed."""
    while True:
        m = TEMPLATE_HEAD.match(text)
        if not m:
            return text
        depth, i = 0, m.end() - 1
        while i < len(text):
            depth += {"<": 1, ">": -1}.get(text[i], 0)
            i += 1
            if depth == 0:
                break
        text = text[i:]


class Scan:
    """Per line: whether it is outside every function body, and the namespaces it is in."""

    def __init__(self, lines):
        self.in_decl_scope, self.namespaces = [], []
        stack, pending = [], ""  # stack of (kind, namespace name or None)
        for line in lines:
            self.in_decl_scope.append(all(kind == "decl" for kind, _ in stack))
            self.namespaces.append([name for _, name in stack if name])
            stripped = line.strip()
            if stripped.startswith("#") or stripped.startswith("//"):
                continue
            code = ACCESS.sub("", strip_code(line))
            for c in code:
                if c == "{":
                    head = without_template_heads(pending.strip())
                    ns = NAMESPACE.match(head)
                    if ns:
                        stack.append(("decl", ns.group(2) or None))
                    elif SCOPE_KEYWORD.match(head) and "(" not in head.split("{")[0]:
                        stack.append(("decl", None))
                    else:
                        stack.append(("body", None))
                    pending = ""
                elif c == "}":
                    if stack:
                        stack.pop()
                    pending = ""
                elif c == ";":
                    pending = ""
                else:
                    pending += c
            pending += " "


def declares(line):
    """Whether a line in a declaration scope starts something a comment may document."""
    s = line.strip()
    if not s or s.startswith(("}", "#", "//", "/*")) or ACCESS.match(s):
        return False
    if FORWARD.match(s) or NAMESPACE.match(strip_code(s).split("{")[0]):
        return False
    return not s.startswith(("using namespace", "extern template", "friend ", "static_assert"))


def main_class(lines, scan, base):
    """The line of the class or struct named after the file, and its qualified name."""
    pattern = re.compile(
        r"^\s*(template\s*<.*>\s*)?(class|struct)\s+(\[\[[^\]]*\]\]\s*)?((\w+::)*" +
        re.escape(base) + r")\b(?!\s*;)")
    for number, line in enumerate(lines):
        m = pattern.match(line)
        if scan.in_decl_scope[number] and m and not line.rstrip().endswith(";"):
            return number, "::".join(scan.namespaces[number] + [m.group(4)])
    return None, None


def convert(text, path):
    lines = text.split("\n")
    scan = Scan(lines)
    out = list(lines)

    def to_doc(i):
        m = COMMENT.match(lines[i])
        if m:
            out[i] = f"{m.group(1)}///{m.group(2)}"

    # The licence line stays first and stays a plain comment.
    first = 1 if lines and "SPDX-License-Identifier" in lines[0] else 0
    head_end = first
    while head_end < len(lines) and lines[head_end].startswith("//"):
        head_end += 1
    head_is_doc = head_end > first and any(DOC.match(l) for l in lines[first:head_end])
    prefix = []
    if head_end > first and not head_is_doc:
        for i in range(first, head_end):
            to_doc(i)
        base = os.path.splitext(os.path.basename(path))[0]
        at, name = main_class(lines, scan, base)
        if at is not None and TEMPLATE_HEAD.match(lines[at - 1] if at else ""):
            at -= 1
        own = at is not None and at > 0 and lines[at - 1].lstrip().startswith("//")
        prefix = [f"/// \\class {name}"] if at is not None and not own else ["/// \\file"]

    i = head_end
    while i < len(lines):
        if not lines[i].lstrip().startswith("//"):
            i += 1
            continue
        start = i
        while i < len(lines) and lines[i].lstrip().startswith("//"):
            i += 1
        while start < i and SECTION.match(lines[start]):
            start += 1
        block = lines[start:i]
        if (block and i < len(lines) and scan.in_decl_scope[start] and declares(lines[i]) and
                not any(k in l for l in block for k in KEEP)):
            for j in range(start, i):
                to_doc(j)
    return "\n".join(out[:first] + prefix + out[first:])


def public_headers():
    sys.path.insert(0, os.path.join(ROOT, "cmake"))
    import check_public_headers

    src = os.path.join(ROOT, "src")
    _, public, _ = check_public_headers.check(src, os.path.join(ROOT, "cmake", "private-headers.txt"))
    return [os.path.join(src, h) for h in public]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--check", action="store_true", help="list, do not change")
    parser.add_argument("--no-format", action="store_true", help="do not run clang-format")
    parser.add_argument("headers", nargs="*")
    args = parser.parse_args()
    changed = []
    for path in args.headers or public_headers():
        with open(path, encoding="utf-8") as f:
            text = f.read()
        new = convert(text, path)
        if new != text:
            changed.append(path)
            if not args.check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(new)
    for path in changed:
        print(os.path.relpath(path, ROOT))
    # One more slash can push a comment past the column limit; clang-format re-flows it.
    if changed and not args.check and not args.no_format and shutil.which("clang-format"):
        subprocess.run(["clang-format", "-i", *changed], check=True)
    print(f"{len(changed)} header(s) {'to convert' if args.check else 'converted'}", file=sys.stderr)
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
