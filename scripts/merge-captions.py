#!/usr/bin/env python3
"""Git merge driver for the caption sources: the union of both sides' rows, keyed by row number.

Where both sides changed the same row differently, the current branch's line is kept. Comment lines
and the title line come from the current branch (the other side's are used when ours has none).
Use: git config merge.kvcaptions.driver "python3 scripts/merge-captions.py %O %A %B"
"""
import re
import sys

ROW = re.compile(r"^\s*(\d+)\s*\|")


def parse(path):
    head, rows = [], {}
    try:
        with open(path, encoding="latin-1") as f:
            for line in f.read().splitlines():
                m = ROW.match(line)
                if m:
                    rows[int(m.group(1))] = line
                elif line.strip():
                    head.append(line)
    except FileNotFoundError:
        pass
    return head, rows


def main():
    base_path, ours_path, theirs_path = sys.argv[1:4]
    _, base = parse(base_path)
    ours_head, ours = parse(ours_path)
    theirs_head, theirs = parse(theirs_path)
    merged = dict(ours)
    for r, line in theirs.items():
        if r not in ours:
            if base.get(r) != line or r not in base:
                merged[r] = line
        elif ours[r] == base.get(r) and line != base.get(r):
            merged[r] = line  # only their side changed it
    for r in list(merged):
        # a row deleted on their side and unchanged on ours goes
        if r in base and r not in theirs and ours.get(r) == base[r]:
            del merged[r]
    head = ours_head or theirs_head
    with open(ours_path, "w", encoding="latin-1") as f:
        for line in head:
            f.write(line + "\n")
        for r in sorted(merged):
            f.write(merged[r] + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
