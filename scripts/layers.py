#!/usr/bin/env python3
"""Lists every include of the program's own code that runs against the layers.

A folder may include its own files and those of the rows below it; folders in
one row do not include each other. Code that must stay OS-free (the lower
folders and every logic/ folder) includes only OS-free code. Tests are free.
Exits 1 when it found any, so the build's tests keep the house in order.
"""
import pathlib
import re
import sys

# Bottom first.
ROWS = [
    ["core"],
    ["resources"],
    ["services"],
    ["sections"],
    ["plugins"],
    ["cleaners"],
    ["win32"],
    ["wingui"],
    ["dialogs"],
    ["setup", "settings"],
    ["app", "companions"],
]
OS_FREE = {"resources", "core", "services", "sections", "plugins", "cleaners"}
ROW = {folder: number for number, row in enumerate(ROWS) for folder in row}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def os_free(parts):
    return parts[0] in OS_FREE or (len(parts) > 2 and parts[1] == "logic")


def wrong_way(repo, source, target):
    """Why source may not include target, or None."""
    if target[0] not in ROW or not (repo / "/".join(target)).exists():
        return None  # generated, or outside the program's folders
    if target[0] != source[0] and ROW[target[0]] >= ROW[source[0]]:
        return "upwards" if ROW[target[0]] > ROW[source[0]] else "sideways"
    if os_free(source) and not os_free(target):
        return "OS-free code includes a Windows layer"
    return None


def main():
    repo = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    found = 0
    for folder in ROW:
        for path in sorted((repo / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp") or "standard" in path.parts:
                continue
            source = path.relative_to(repo).parts
            for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
                reason = wrong_way(repo, source, tuple(target.split("/")))
                if reason:
                    print(f"{'/'.join(source)} -> {target}: {reason}")
                    found += 1
    print(f"{found} include(s) against the layers")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
