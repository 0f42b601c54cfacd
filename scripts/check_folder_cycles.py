#!/usr/bin/env python3
"""Fails when feature folders include each other in a circle.

A feature folder (a direct child of src/core/features or src/ui/features) may
build on its siblings, but never on one that, directly or through other
siblings, builds on it again: such folders can only be understood, tested and
moved together. The check reads the quoted #include lines under src/ and
reports every circle with the files that close it.

Usage: check_folder_cycles.py [--root DIR] [--layer core|ui] ...
Without --layer both layers are checked.
"""

import argparse
import re
import sys
from pathlib import Path

LAYERS = ("core", "ui")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def feature_of(path, layer):
    """The feature folder a path (relative to src/, '/'-separated) lies in, or None."""
    parts = path.split("/")
    if len(parts) >= 4 and parts[0] == layer and parts[1] == "features":
        return parts[2]
    return None


def resolve(include, including_file, src_root):
    """The include as a path relative to src/: project includes are written from src/,
    but a name next to the including file is honoured too."""
    beside = including_file.parent / include
    if beside.is_file():
        return beside.resolve().relative_to(src_root.resolve()).as_posix()
    return include


def feature_edges(src_root, layer):
    """{(from, to): [(including file, included path), ...]} between sibling features."""
    edges = {}
    features_dir = src_root / layer / "features"
    if not features_dir.is_dir():
        return edges
    for file in sorted(features_dir.rglob("*")):
        if not file.is_file() or file.suffix not in SOURCE_SUFFIXES:
            continue
        relative = file.relative_to(src_root).as_posix()
        source = feature_of(relative, layer)
        text = file.read_text(encoding="utf-8", errors="replace")
        for include in INCLUDE.findall(text):
            target_path = resolve(include, file, src_root)
            target = feature_of(target_path, layer)
            if target is not None and target != source:
                edges.setdefault((source, target), []).append((relative, target_path))
    return edges


def strongly_connected(nodes, successors):
    """Tarjan's algorithm; returns the components as sorted lists."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    components = []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in successors.get(node, ()):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            components.append(sorted(component))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return components


def find_cycles(src_root, layer):
    """Lines describing each circle among the layer's feature folders; empty when there is none."""
    edges = feature_edges(src_root, layer)
    successors = {}
    nodes = set()
    for source, target in edges:
        successors.setdefault(source, set()).add(target)
        nodes.update((source, target))
    successors = {node: sorted(targets) for node, targets in successors.items()}

    report = []
    for component in strongly_connected(nodes, successors):
        if len(component) < 2:
            continue
        members = set(component)
        report.append(f"{layer}/features: {', '.join(component)} include each other:")
        for (source, target), files in sorted(edges.items()):
            if source in members and target in members:
                report.append(f"  {source} -> {target}")
                for including, included in files:
                    report.append(f"    {including} includes {included}")
    return report


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=Path(__file__).resolve().parent.parent, type=Path,
                        help="the project root (the folder holding src/)")
    parser.add_argument("--layer", action="append", choices=LAYERS,
                        help="check only this layer; may be given more than once")
    args = parser.parse_args(argv)

    src_root = args.root / "src"
    if not src_root.is_dir():
        print(f"no src folder under {args.root}", file=sys.stderr)
        return 2

    report = []
    for layer in args.layer or LAYERS:
        report.extend(find_cycles(src_root, layer))
    if report:
        print("\n".join(report))
        return 1
    print(f"no include cycles between feature folders ({', '.join(args.layer or LAYERS)})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
