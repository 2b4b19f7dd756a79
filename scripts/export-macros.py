#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Puts each layer's export macro (FORMWORK_RT_EXPORT from rt/Export.h, ...) on the classes, free
# functions and extern data that its public headers declare at namespace scope, and includes the
# layer's export header where it is used. Templates, inline and constexpr functions, forward
# declarations and anything in a detail namespace are left alone; so are private headers
# (cmake/private-headers.txt). Run it over a configured build's file -> target map, then review
# and clang-format what it changed; --check lists what it would change and fails if anything.
# Usage: export-macros.py [--check] BUILD/layer_files.txt
import fnmatch
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
LAYERS = os.path.join(ROOT, "cmake", "layers.txt")
PRIVATE = os.path.join(ROOT, "cmake", "private-headers.txt")


def read_layers():
    """target -> folder, from cmake/layers.txt."""
    folders = {}
    with open(LAYERS, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cols = line.split()
            folders[cols[0]] = cols[1]
    return folders


def export_header(target, folder):
    """The export header and macro of a target, as cmake/Formwork.cmake names them."""
    name = target[len("fw_"):]
    last = folder.split("/")[-1]
    rest = name[len(last):].lstrip("_") if name.startswith(last) else name
    stem = "".join(part.capitalize() for part in rest.split("_") if part) + "Export.h"
    return f"{folder}/{stem}", f"FORMWORK_{name.upper()}_EXPORT"


def private_patterns():
    with open(PRIVATE, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def blank_out(text):
    """The text with comments, string and character literals replaced by spaces (same length,
    newlines kept), so braces and semicolons in them do not count."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif c == '"' and text[max(0, i - 1)] == "R" and re.match(r'"([^(\s]*)\(', text[i:]):
            delim = re.match(r'"([^(\s]*)\(', text[i:]).group(1)
            j = text.find(")" + delim + '"', i)
            j = n if j < 0 else j + len(delim) + 2
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            j += 1
        else:
            i += 1
            continue
        for k in range(i, min(j, n)):
            if out[k] != "\n":
                out[k] = " "
        i = j
    # Preprocessor lines (with their continuations) take no part in declarations.
    text = "".join(out)
    lines = text.split("\n")
    cont = False
    for k, line in enumerate(lines):
        if cont or line.lstrip().startswith("#"):
            cont = line.endswith("\\")
            lines[k] = " " * len(line)
    return "\n".join(lines)


SKIP_FIRST = {"using", "typedef", "template", "namespace", "static_assert", "enum", "friend",
              "inline", "constexpr", "consteval", "static", "return", "concept", "module",
              "export", "import"}
CLASS_HEAD = re.compile(r"^(class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)\b")
ATTRS = re.compile(r"^(\s*\[\[[^\]]*\]\]\s*)*")


def declarations(code):
    """(start offset, text, ender) of each statement at namespace scope outside detail
    namespaces: ender is ";" or "{" (a head)."""
    stack = []  # each "ns:<name>", "ns:" (extern "C" or anonymous), "init" or "other"
    start = None
    parens = 0
    for i, c in enumerate(code):
        if stack and stack[-1] == "init":
            # A braced initialiser inside a declaration (a default argument "= {}") is part of
            # it: only its own braces count.
            if c == "{":
                stack.append("init")
            elif c == "}":
                stack.pop()
            continue
        if c == "(":
            parens += 1
        elif c == ")":
            parens -= 1
        if c in ";{}":
            at_ns = all(s.startswith("ns:") for s in stack)
            in_detail = any(s.startswith("ns:") and "detail" in s for s in stack)
            text = code[start:i] if start is not None else ""
            if c == "{" and start is not None and (parens > 0 or text.rstrip()[-1:] in "=,("):
                stack.append("init")
                continue
            if c == "}":
                if stack:
                    stack.pop()
                start = None
                parens = 0
                continue
            if c == "{":
                m = re.match(r"^(?:inline\s+)?namespace\s*([\w:]*)\s*$", text.strip())
                if m is not None and at_ns:
                    stack.append("ns:" + m.group(1))
                elif re.match(r"^extern\s*$", text.strip()) and at_ns:
                    stack.append("ns:")
                else:
                    if at_ns and not in_detail and start is not None:
                        yield start, text, "{"
                    stack.append("other")
            elif at_ns and not in_detail and start is not None:
                yield start, text, ";"
            start = None
            parens = 0
        elif start is None and not c.isspace():
            start = i


def plan(path, macro):
    """The offsets at which `macro ` goes into the header, with what each is."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    code = blank_out(text)
    # extern "C" is blanked to extern "   "; read the original there.
    inserts = []
    for start, decl, ender in declarations(code):
        words = decl.split()
        if not words:
            continue
        first = words[0]
        if macro in decl:
            continue
        m = CLASS_HEAD.match(decl)
        if m:
            if ender == "{" or ":" in decl[m.end():] or re.search(r"\bfinal\b", decl):
                inserts.append((start + len(m.group(1)) + 1, f"{m.group(1)} {m.group(2)}"))
            continue
        if ender != ";":
            continue
        if first == "extern":
            orig = text[start:start + len(decl)]
            if re.match(r"extern\s+template\b", orig):
                continue
            lm = re.match(r'extern\s+"C"\s+', orig) or re.match(r"extern\s+", orig)
            inserts.append((start + lm.end(), "extern " + " ".join(words[1:4])))
            continue
        lead = ATTRS.match(decl).end()
        rest = decl[lead:].split()
        if not rest or rest[0] in SKIP_FIRST or "(" not in decl:
            continue
        if re.match(r"^(class|struct|union|enum)\b", rest[0]):
            continue
        # A function declaration: a name followed by parameters, not a variable's initialiser.
        if not re.search(r"(\w|\boperator\b[^(]*)\s*\(", decl):
            continue
        if re.search(r"=\s*(default|delete)\s*$", decl.strip()):
            continue
        inserts.append((start + lead, " ".join(rest[:4])))
    return text, inserts


def add_include(text, include):
    line = f'#include "{include}"\n'
    if line in text:
        return text
    m = re.search(r'^#include "[^"]+"\n', text, re.M)
    if m:
        return text[:m.start()] + line + text[m.start():]
    m = re.search(r"^#pragma once\n", text, re.M)
    return text[:m.end()] + "\n" + line + text[m.end():]


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    if len(args) != 1:
        print(__doc__ or "usage: export-macros.py [--check] BUILD/layer_files.txt")
        return 2
    folders = read_layers()
    patterns = private_patterns()
    changed = 0
    with open(args[0], encoding="utf-8") as f:
        mapping = [line.split() for line in f if line.strip()]
    for rel, target in sorted(mapping):
        path = os.path.join(SRC, rel)
        if not rel.endswith(".h") or not os.path.isfile(path):
            continue
        if any(fnmatch.fnmatchcase(rel, p) for p in patterns):
            continue
        include, macro = export_header(target, folders[target])
        text, inserts = plan(path, macro)
        if not inserts:
            continue
        changed += 1
        for offset, what in inserts:
            line = text.count("\n", 0, offset) + 1
            print(f"src/{rel}:{line}: {macro} on {what}")
        if check:
            continue
        for offset, _ in sorted(inserts, reverse=True):
            text = text[:offset] + macro + " " + text[offset:]
        text = add_include(text, include)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if check and changed:
        print(f"{changed} public headers lack export macros")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
