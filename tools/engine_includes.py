#!/usr/bin/env python3
"""The include graph between the engine's folders.

    tools/engine_includes.py            every folder -> folder edge, with its include count
    tools/engine_includes.py --files    the same, with the including file and header of each
    tools/engine_includes.py --cycles   groups of folders that include each other in a loop
    tools/engine_includes.py --check    fails (exit 1) on an include that goes against the
                                        layers in tools/engine_layers.txt, naming the line

A folder is a directory right under engine/; an include is an `#include "engine/<folder>/..."`
line in a .hpp or .cpp file of another folder.
"""
import argparse
import re
import sys
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ENGINE = ROOT / "engine"
LAYERS = Path(__file__).resolve().parent / "engine_layers.txt"
INCLUDE = re.compile(r'^\s*#\s*include\s+"engine/([^/"]+)/[^"]+"')


def includes():
    """Yields (folder, included folder, file, line number, line) for every cross-folder include."""
    for path in sorted(ENGINE.rglob("*")):
        if path.suffix not in (".hpp", ".cpp", ".h") or not path.is_file():
            continue
        folder = path.relative_to(ENGINE).parts[0]
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if m and m.group(1) != folder:
                yield folder, m.group(1), path.relative_to(ROOT), number, line.strip()


def edges():
    graph = defaultdict(list)
    for folder, target, path, number, line in includes():
        graph[(folder, target)].append((path, number, line))
    return graph


def cycles(graph):
    """Strongly connected components of more than one folder (Tarjan)."""
    succ = defaultdict(set)
    nodes = set()
    for a, b in graph:
        succ[a].add(b)
        nodes.update((a, b))
    index, low, stack, on_stack, out = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(succ[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                out.append(sorted(group))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return out


def read_layers():
    """Folder -> layer number (0 at the bottom) from tools/engine_layers.txt."""
    rows = [line.split("#")[0].split() for line in LAYERS.read_text(encoding="utf-8").splitlines()]
    rows = [r for r in rows if r]
    level = {}
    for n, row in enumerate(reversed(rows)):  # the file lists the top layer first
        for folder in row:
            if folder in level:
                sys.exit(f"{LAYERS.name}: {folder} is listed twice")
            level[folder] = n
    return level


def check(graph):
    level = read_layers()
    folders = {p.name for p in ENGINE.iterdir() if p.is_dir()}
    problems = [f"engine/{f} is not in {LAYERS.name}" for f in sorted(folders - level.keys())]
    for (a, b), uses in sorted(graph.items()):
        if a in level and b in level and level[b] >= level[a]:
            where = "the same layer as" if level[b] == level[a] else "a layer above"
            for path, number, line in uses:
                problems.append(f"{path}:{number}: engine/{a} includes engine/{b}, {where} it: {line}")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layers in tools/{LAYERS.name}", file=sys.stderr)
        return 1
    print("engine layers: every include points to a lower layer")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--files", action="store_true", help="list the includes behind each edge")
    mode.add_argument("--cycles", action="store_true", help="list folders that include each other in a loop")
    mode.add_argument("--check", action="store_true", help="fail on includes against the layers")
    args = parser.parse_args()
    graph = edges()
    if args.check:
        return check(graph)
    if args.cycles:
        found = cycles(graph)
        for group in found:
            print(f"{len(group)} folders: " + " ".join(group))
        if not found:
            print("no loops")
        return 0
    for (a, b), uses in sorted(graph.items()):
        print(f"{a} -> {b} ({len(uses)})")
        if args.files:
            for path, number, line in uses:
                print(f"    {path}:{number}: {line}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
