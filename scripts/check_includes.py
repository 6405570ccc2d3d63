#!/usr/bin/env python3
"""Checks every #include "x/..." in src/ against scripts/include_rules.txt.

Fails (exit 1, one line per fault) on an include the table does not allow, on a folder of src/
the table does not name, on an include from another folder of a header that is not one of its
folder's doors ("folder doors: header ..." lines; a door that does not exist is a fault too), on a state header that includes more than rt/, on a cycle in the table
itself, and on code outside shell/ and app/ that reaches the shell's state (the program object
holds it, so no include would show that reach). Runs in well under a second; needs nothing but python3.
"""
import pathlib
import re
import sys

repo = pathlib.Path(__file__).resolve().parent.parent
src = repo / "src"
include = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/([^"]+)"', re.M)
shell_reach = re.compile(r'\bShellState\b|(?:\bq_?\.|->)shell\.')
shell_folders = ("shell", "app")


def read_rules():
    rules = {}
    doors = {}
    for number, line in enumerate((repo / "scripts" / "include_rules.txt").read_text().splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        folder, sep, allowed = line.partition(":")
        if not sep:
            sys.exit(f"include_rules.txt:{number}: expected 'folder: allowed folders'")
        folder = folder.strip()
        if folder.endswith(" doors"):
            doors[folder[: -len(" doors")].strip()] = set(allowed.split())
        else:
            rules[folder] = set(allowed.split())
    return rules, doors


def cycle_in(rules):
    """A cycle of the table as a list of folders, or None."""
    state = {}

    def visit(folder, path):
        state[folder] = "open"
        for other in sorted(rules.get(folder, ())):
            if state.get(other) == "open":
                return path[path.index(other):] + [other]
            if other not in state:
                found = visit(other, path + [other])
                if found:
                    return found
        state[folder] = "done"
        return None

    for folder in sorted(rules):
        if folder not in state:
            found = visit(folder, [folder])
            if found:
                return found
    return None


def state_header(folder, name):
    return name == f"{folder}_state.hpp"


def main():
    rules, doors = read_rules()
    faults = []
    for folder, names in sorted(doors.items()):
        for name in sorted(names):
            if not (src / folder / name).is_file():
                faults.append(f"include_rules.txt: the door {folder}/{name} does not exist")
    cycle = cycle_in(rules)
    if cycle:
        faults.append("include_rules.txt: cycle " + " -> ".join(cycle))
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".hpp", ".h") or not path.is_file():
            continue
        relative = path.relative_to(src)
        folder = relative.parts[0]
        if folder not in rules:
            faults.append(f"src/{relative}: the folder {folder}/ is not in scripts/include_rules.txt")
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        if folder not in shell_folders and relative.as_posix() != "program/quorvex.hpp":
            for number, code in enumerate(text.splitlines(), 1):
                if shell_reach.search(code):
                    faults.append(f"src/{relative}:{number}: the shell's state is for shell/ and app/ only")
        for target, name in include.findall(text):
            line = f'src/{relative}: #include "{target}/{name}"'
            if state_header(folder, relative.name) and target != "rt":
                faults.append(f"{line}: a state header includes rt/ only")
            elif target == folder:
                continue
            elif relative.as_posix() == "program/quorvex.hpp" and state_header(target, name):
                continue  # the program object holds every subsystem's state
            elif target not in rules[folder]:
                faults.append(f"{line}: {folder}/ may not include {target}/ (scripts/include_rules.txt)")
            elif target in doors and name not in doors[target]:
                faults.append(f"{line}: {target}/{name} is not one of {target}/'s doors (scripts/include_rules.txt)")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
