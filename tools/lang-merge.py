#!/usr/bin/env python3
"""Merges keys into the shipped language files without clobbering concurrent edits.

Usage: tools/lang-merge.py FRAGMENT.ini [FRAGMENT.ini ...]

A fragment names its language in its first line "; language: ENGLISH" (FRANCAIS, ENGLISH,
NEDERLANDS or ITALIANO) and holds sections with key=value lines. Each key replaces the value
of the same key (names compared without regard to case) in data/language/<LANGUAGE>.ini or is
appended at the end of its section; a missing section is added at the end. Files keep CRLF
line endings and UTF-8 text. An exclusive lock serialises concurrent runs.
"""
import fcntl, os, re, sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
langdir = os.path.join(root, "data", "language")

def parse_fragment(path):
    lines = open(path, encoding="utf-8").read().splitlines()
    m = re.match(r";\s*language:\s*(\S+)", lines[0]) if lines else None
    if not m:
        sys.exit(f"{path}: first line must be '; language: NAME'")
    sections, current = [], None
    for line in lines[1:]:
        s = line.strip()
        if not s or s.startswith(";"):
            continue
        if s.startswith("[") and "]" in s:
            current = (s[1:s.index("]")].strip(), [])
            sections.append(current)
        elif "=" in line and current is not None:
            k, v = line.split("=", 1)
            current[1].append((k.strip(), v))
    return m.group(1), sections

def merge(lang, sections):
    path = os.path.join(langdir, lang + ".ini")
    text = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
    lines = text.replace("\r\n", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for sec, pairs in sections:
        for key, value in pairs:
            start = None
            for i, l in enumerate(lines):
                s = l.strip()
                if s.startswith("[") and "]" in s and s[1:s.index("]")].strip().lower() == sec.lower():
                    start = i
                    break
            if start is None:
                lines += [f"[{sec}]", f"{key}={value}"]
                continue
            end = start + 1
            while end < len(lines) and not (lines[end].strip().startswith("[") and "]" in lines[end]):
                end += 1
            found = False
            last_key = start
            for i in range(start + 1, end):
                if "=" in lines[i]:
                    last_key = i
                    if lines[i].split("=", 1)[0].strip().lower() == key.lower():
                        lines[i] = f"{key}={value}"
                        found = True
                        break
            if not found:
                lines.insert(last_key + 1, f"{key}={value}")
    os.makedirs(langdir, exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")
    os.replace(tmp, path)

def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    os.makedirs(langdir, exist_ok=True)
    with open(os.path.join(root, "tools", ".lang-merge.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        for frag in sys.argv[1:]:
            merge(*parse_fragment(frag))

main()
