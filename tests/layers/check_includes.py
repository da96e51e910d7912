#!/usr/bin/env python3
"""Checks the include directions between the folders of src/.

A folder may include its own headers and those of the folders it builds on,
never those of a folder above it. The core (every folder but ui/ and app/)
never includes a Qt Widgets or Qt PrintSupport header, so it runs headless.

usage: check_includes.py SRC_DIR --qt-include QT_INCLUDE_ROOT

Prints each forbidden include as FILE:LINE and exits 1 when there is one.
"""

import argparse
import os
import re
import sys

# The state folder holds two kinds of files. Its root (MainState) owns the
# whole program state and builds on every core folder; its other files (the
# settings, the window placement, the tip of the day, the interface language)
# build on the platform only, and every folder above the platform may use
# them.
STATE_ROOT = "state/MainState"
STATE_ROOT_FILES = {"MainState.h", "MainState.cpp"}

LOW = {"platform", "fontinfo", "state"}
ALLOWED = {
    "platform": set(),
    "fontinfo": set(),
    "state": {"platform"},
    "catalogue": LOW,
    "chars": LOW,
    "tools": LOW | {"catalogue"},
    "operations": LOW | {"catalogue"},
    "organise": LOW | {"catalogue", "chars"},
    "view": LOW | {"catalogue", "chars"},
    "studio": LOW | {"catalogue", "chars", "view"},
    "output": LOW | {"catalogue", "chars", "operations", "view", "studio"},
}
CORE = set(ALLOWED) | {STATE_ROOT}
ALLOWED[STATE_ROOT] = set(CORE)
ALLOWED["ui"] = set(CORE)
ALLOWED["app"] = set(CORE) | {"ui"}

# Qt modules the core may use; a header name they share with Widgets (Qt 6
# moved QAction and a few others to Gui) stays allowed.
CORE_QT_MODULES = ("QtCore", "QtGui", "QtDBus")
WIDGET_QT_MODULES = ("QtWidgets", "QtPrintSupport")

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def unit_of(path):
    """The layer a path below src/ ("view/Foo.h") belongs to, or None."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "state" and parts[-1] in STATE_ROOT_FILES:
        return STATE_ROOT
    return parts[0]


def widget_headers(qt_root):
    names = {}
    for module in CORE_QT_MODULES + WIDGET_QT_MODULES:
        folder = os.path.join(qt_root, module)
        if not os.path.isdir(folder):
            sys.exit(f"check_includes: no {module} headers in {qt_root}")
        names[module] = set(os.listdir(folder))
    core = set().union(*(names[m] for m in CORE_QT_MODULES))
    return set().union(*(names[m] for m in WIDGET_QT_MODULES)) - core


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("src")
    parser.add_argument("--qt-include", required=True, help="the folder that holds QtCore, QtWidgets, ...")
    args = parser.parse_args()

    forbidden_qt = widget_headers(args.qt_include)
    folders = sorted(d for d in os.listdir(args.src) if os.path.isdir(os.path.join(args.src, d)))
    problems = []
    files = 0
    for folder in folders:
        if folder not in ALLOWED:
            problems.append(f"src/{folder}/: a folder the layer table does not name")
            continue
        for root, _, names in os.walk(os.path.join(args.src, folder)):
            for name in sorted(names):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(root, name)
                relative = os.path.relpath(path, args.src).replace(os.sep, "/")
                unit = unit_of(relative)
                files += 1
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        header = match.group(1)
                        where = f"src/{relative}:{number}"
                        target = unit_of(header)
                        if target is not None and header.split("/")[0] in folders:
                            if target != unit and target not in ALLOWED[unit]:
                                problems.append(f"{where}: {unit} -> {target} is not allowed ({header})")
                        elif unit in CORE and (header.split("/")[0] in WIDGET_QT_MODULES
                                               or header in forbidden_qt):
                            problems.append(f"{where}: {unit} is core and may not include the widget header {header}")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} forbidden include(s); the allowed directions are in {sys.argv[0]}")
        return 1
    print(f"{files} files include only what their layer allows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
