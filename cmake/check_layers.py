#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Checks every #include under src/ against the layer table (cmake/layers.txt): a file may include
# headers of its own target and of the targets reachable through the table's "uses", and system
# headers that the table reserves for one target only from that target. Run as the LayerIncludes
# test; prints one line per broken rule (file:line: what and why) and fails if there is any.
import argparse
import fnmatch
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class Layer:
    def __init__(self, name, folder, uses, only):
        self.name = name
        self.folder = folder  # None: no files of its own
        self.uses = uses
        self.only = only  # system-header patterns no other layer may include


def read_table(path):
    """The layers in table order, and the problems with the table itself."""
    layers, problems = {}, []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            cols = line.split()
            where = f"{path}:{number}"
            if len(cols) < 3:
                problems.append(f"{where}: a layer needs a target, a folder and its uses")
                continue
            name, folder, uses = cols[0], cols[1], cols[2]
            only = [c[1:-1] for c in cols[3:] if c.startswith("<") and c.endswith(">")]
            if len(only) != len(cols) - 3:
                problems.append(f"{where}: system headers are written <pattern>")
            if name in layers:
                problems.append(f"{where}: {name} is listed twice")
            layers[name] = Layer(name, None if folder == "-" else folder.strip("/"),
                                 [] if uses == "-" else uses.split(","), only)
    for layer in layers.values():
        for used in layer.uses:
            if used not in layers:
                problems.append(f"{path}: {layer.name} uses {used}, which the table does not list")
    problems += [f"{path}: the layers use each other: {' -> '.join(c)}" for c in cycles(layers)]
    return layers, problems


def cycles(layers):
    found, state = [], {}

    def visit(name, trail):
        state[name] = "open"
        for used in layers[name].uses:
            if used not in layers:
                continue
            if state.get(used) == "open":
                found.append(trail[trail.index(used):] + [used])
            elif used not in state:
                visit(used, trail + [used])
        state[name] = "done"

    for name in layers:
        if name not in state:
            visit(name, [name])
    return found


def reachable(layers):
    """Every layer's own name and the layers it may use, directly or through others."""
    closure = {}
    for name in layers:
        seen, todo = {name}, [name]
        while todo:
            for used in layers[todo.pop()].uses:
                if used in layers and used not in seen:
                    seen.add(used)
                    todo.append(used)
        closure[name] = seen
    return closure


def read_files(path):
    """The build's file -> target map: 'path-under-src target' per line."""
    mapping = {}
    if path:
        with open(path, encoding="utf-8") as f:
            for line in f:
                cols = line.split()
                if len(cols) == 2:
                    mapping[cols[0]] = cols[1]
    return mapping


class Owners:
    """Answers which layer a path under src/ belongs to: the build's map, else its folder."""

    def __init__(self, layers, mapping):
        self.layers, self.mapping = layers, mapping

    def of(self, rel):
        """(layer, None) or (None, why not)."""
        if rel in self.mapping:
            return self.mapping[rel], None
        best, owners = -1, []
        for layer in self.layers.values():
            if layer.folder and (rel + "/").startswith(layer.folder + "/"):
                depth = layer.folder.count("/")
                if depth > best:
                    best, owners = depth, [layer.name]
                elif depth == best:
                    owners.append(layer.name)
        if len(owners) == 1:
            return owners[0], None
        if owners:
            return None, (f"is in none of the file lists of the targets in its folder "
                          f"({', '.join(owners)})")
        return None, "is in no layer's folder"


def sources(src):
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(folder, name)
                yield path, os.path.relpath(path, src).replace(os.sep, "/")


def check_includes(src, layers, mapping):
    owners, closure, problems, count = Owners(layers, mapping), reachable(layers), [], 0
    reserved = [(pattern, layer.name) for layer in layers.values() for pattern in layer.only]
    for path, rel in sources(src):
        me, why = owners.of(rel)
        if not me:
            problems.append(f"src/{rel}: {why}")
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                count += 1
                kind, name = m.groups()
                close = ">" if kind == "<" else '"'
                where = f"src/{rel}:{number}: #include {kind}{name}{close}"
                # Generated headers (rt/Version.h) are in the build's map only.
                ours = os.path.isfile(os.path.join(src, name)) or name in mapping
                if kind == '"' and not ours:
                    problems.append(f"{where}: names no file under src/ (headers are included "
                                    f"as \"layer/Name.h\" from src/)")
                    continue
                if ours:
                    them, why = owners.of(name)
                    if not them:
                        problems.append(f"{where}: src/{name} {why}")
                    elif them not in closure[me]:
                        uses = ", ".join(layers[me].uses) or "nothing"
                        problems.append(f"{where}: {me} may not include {them} "
                                        f"({me} uses {uses})")
                    continue
                for pattern, owner in reserved:
                    if owner != me and fnmatch.fnmatchcase(name, pattern):
                        problems.append(f"{where}: {me} may not include <{pattern}>: only "
                                        f"{owner} does")
    return problems, count


def check_readme(readme, layers):
    """The README's Layers table lists the table's targets, in its order, with the same uses."""
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    section = re.search(r"^## Layers\n(.*?)(?=^## )", text, re.S | re.M)
    if not section:
        return [f"{readme}: no \"## Layers\" section"]
    rows = []
    for line in section.group(1).splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) >= 3 and re.fullmatch(r"`fw_\w+`", cells[1]):
            rows.append((cells[1].strip("`"), re.findall(r"`(fw_\w+)`", cells[2])))
    problems = []
    listed = [name for name, _ in rows]
    if listed != list(layers):
        problems.append(f"{readme}: the Layers table lists {', '.join(listed)}; "
                        f"cmake/layers.txt has {', '.join(layers)}")
    for name, uses in rows:
        if name in layers and sorted(uses) != sorted(layers[name].uses):
            problems.append(f"{readme}: {name} uses {', '.join(uses) or 'nothing'} in the Layers "
                            f"table, {', '.join(layers[name].uses) or 'nothing'} in "
                            f"cmake/layers.txt")
    return problems


def check(src, table, files=None, readme=None):
    """Every broken rule, one message each, and the number of includes read."""
    layers, problems = read_table(table)
    if problems:
        return problems, 0
    found, count = check_includes(src, layers, read_files(files))
    problems += found
    if readme:
        problems += check_readme(readme, layers)
    return problems, count


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--src", required=True, help="the src/ folder")
    parser.add_argument("--table", required=True, help="cmake/layers.txt")
    parser.add_argument("--files", help="the build's file -> target map (layer_files.txt)")
    parser.add_argument("--readme", help="README.md, whose Layers table must agree")
    args = parser.parse_args()
    problems, count = check(args.src, args.table, args.files, args.readme)
    for problem in problems:
        print(problem)
    if problems:
        print(f"LayerIncludes: {len(problems)} broken rule(s)")
        return 1
    print(f"LayerIncludes: all {count} includes under src/ follow {args.table}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
