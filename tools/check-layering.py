#!/usr/bin/env python3
"""Checks two rules of the tree's layering; prints what breaks them and exits 1.

1. The program's units (controls/, app/) and every header they include, directly or not,
   name no Qt type but QString.
2. Qt's widget headers are included by the window backend (platform/qt/) alone.

Usage: check-layering.py <source folder> <Qt widget include folders, ';'-separated>
"""
import os
import re
import sys

UNITS = ("controls", "app")
BACKEND = "platform/qt/"
SCANNED = ("platform", "controls", "app", "tests", "bench")
ALLOWED = {"QString", "QStringLiteral"}
# Names of the program's own that start like Qt's.
OWN = re.compile(r"QXClasses\w*")
QT_NAME = re.compile(r"\bQ[A-Z]\w*|\bQt::|\bq(?:sizetype|int\d*|uint\d*|real)\b")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def source_files(root, folders):
    for folder in folders:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(base, name), root)


def code_only(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def reachable_from_units(root):
    todo = list(source_files(root, UNITS))
    seen = set()
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        for kind, name in INCLUDE.findall(text):
            if kind == '"':
                for candidate in (os.path.normpath(name), os.path.normpath(os.path.join(os.path.dirname(path), name))):
                    if os.path.isfile(os.path.join(root, candidate)):
                        todo.append(candidate)
                        break
    return sorted(seen)


def main():
    root = sys.argv[1]
    widget_dirs = [d for d in sys.argv[2].split(";") if os.path.basename(d.rstrip("/")) == "QtWidgets"]
    if not widget_dirs:
        print("check-layering: no QtWidgets include folder given")
        return 1
    widget_headers = set()
    for d in widget_dirs:
        widget_headers.update(os.listdir(d))

    faults = []
    for path in reachable_from_units(root):
        with open(os.path.join(root, path), encoding="utf-8") as f:
            names = sorted({n for n in QT_NAME.findall(code_only(f.read())) if n not in ALLOWED and not OWN.fullmatch(n)})
        if names:
            faults.append(f"{path}: Qt names outside the platform: {', '.join(names)}")

    for path in sorted(source_files(root, SCANNED)):
        if path.startswith(BACKEND):
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        for kind, name in INCLUDE.findall(text):
            header = name[len("QtWidgets/"):] if name.startswith("QtWidgets/") else name
            if kind == "<" and (header in widget_headers or name.startswith("QtWidgets")):
                faults.append(f"{path}: includes the widget header <{name}> outside {BACKEND}")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
