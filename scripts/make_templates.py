#!/usr/bin/env python3
"""Writes the spare settings templates DUM_* into resources/templates/.

At start Quorvex copies each template into XR_SYSTEM where that settings file is missing, so a new
installation begins with a white-cell differential ready to count: thirteen named items with their
keys, three group sums, a target of 100 counts and a 16-bar histogram. Every laboratory sets its
own reference intervals, so the interval table starts empty.

The bytes are made here with Python's own cp932 codec, independently of the program's encoder.
Run:  python3 scripts/make_templates.py   (prints a short summary of what it wrote)
"""

import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "templates")

# (item name, add key, subtract key) for items 1 to 13; items 14 to 32 stay unnamed and keyless.
# The add keys are the number row (and the numeric keypad), each subtract key the letter just
# below its add key.
ITEMS = [
    ("分葉核球", "1", "q"),       # segmented neutrophils
    ("桿状核球", "2", "w"),       # band neutrophils
    ("リンパ球", "3", "e"),       # lymphocytes
    ("単球", "4", "r"),           # monocytes
    ("好酸球", "5", "t"),         # eosinophils
    ("好塩基球", "6", "y"),       # basophils
    ("異型リンパ", "7", "u"),     # atypical lymphocytes (the name fits its button)
    ("芽球", "8", "i"),           # blasts
    ("前骨髄球", "9", "o"),       # promyelocytes
    ("骨髄球", "0", "p"),         # myelocytes
    ("後骨髄球", "a", "z"),       # metamyelocytes
    ("形質細胞", "s", "x"),       # plasma cells
    ("赤芽球", "d", "c"),         # erythroblasts
]

# SUM OF ITEM_1 to _3: (group name, member items).
GROUPS = [
    ("好中球計", (1, 2)),             # neutrophils: segmented + band
    ("幼若顆粒球", (9, 10, 11)),      # immature granulocytes: promyelo-, myelo-, metamyelocytes
    ("リンパ球計", (3, 7)),           # lymphocytes: typical + atypical
]

TARGET_COUNT = "100"
HISTOGRAM_CLASSES = "16"
WAVE_INDEX = ""  # no counting sound until the operator picks one

# FACILITY_RECORD fields 1 to 11.
FACILITY = [
    "（施設名）",                 # facility name: a placeholder the laboratory replaces
    "白血球分類",                 # measurement name: the report's title
    "担当医",                     # caption of staff list 1 (doctors)
    "検査担当者",                 # caption of staff list 2 (technicians)
    "所見",                       # image-sheet comment 1
    "コメント",                   # image-sheet comment 2
    "備考",                       # image-sheet comment 3
    "",                           # image folder: none chosen yet
    "", "", "",                   # further texts without a meaning of their own
]

ITEM_NAME_LIMIT = 24      # bytes the item and group rename accepts
REF_INTERVAL_ROWS = 47    # items 1-32, groups 33-35, optional values 36-47


def cp932(text):
    return text.encode("cp932")


def put_field(record, offset, width, text):
    """Places text left-aligned and blank-padded into record[offset:offset+width]."""
    data = cp932(text)
    if len(data) > width:
        raise ValueError("%r does not fit %d bytes" % (text, width))
    record[offset:offset + width] = data + b" " * (width - len(data))


def keyboad():
    """KEY_ASSIGN_RECORD: item i's add key at 20i, its subtract key at 20i+10, 10 bytes each."""
    record = bytearray(1000)
    for i in range(1, 33):
        add, sub = (ITEMS[i - 1][1], ITEMS[i - 1][2]) if i <= len(ITEMS) else ("", "")
        put_field(record, 20 * i, 10, add)
        put_field(record, 20 * i + 10, 10, sub)
    return bytes(record)


def kisodata():
    """KISODATA_RECORD: slot i (1..60) at byte 30i, 30 bytes."""
    slots = [""] * 61
    for i, (name, _, _) in enumerate(ITEMS, start=1):
        slots[i] = name
    for g, (name, _) in enumerate(GROUPS, start=1):
        slots[32 + g] = name
    slots[36] = TARGET_COUNT
    slots[37] = HISTOGRAM_CLASSES
    slots[50] = WAVE_INDEX
    record = bytearray(2000)
    for i in range(1, 61):
        put_field(record, 30 * i, 30, slots[i])
    return bytes(record)


def sumofitem():
    """GROUP_MEMBER_RECORD: item i's flag for group g at byte 9i + 3(g-1), "1" or "0" in 3 bytes."""
    record = bytearray(2000)
    for i in range(1, 33):
        for g, (_, members) in enumerate(GROUPS, start=1):
            put_field(record, 9 * i + 3 * (g - 1), 3, "1" if i in members else "0")
    return bytes(record)


def kijun():
    """Reference-interval table: one line of four quoted, empty bounds per row, then Ctrl-Z."""
    return b'"","","",""\r\n' * REF_INTERVAL_ROWS + b"\x1a"


def sisetu():
    """FACILITY_RECORD: eleven 100-byte fields back to back from byte 0 of a 1200-byte record."""
    record = bytearray(1200)
    for k, text in enumerate(FACILITY):
        put_field(record, 100 * k, 100, text)
    return bytes(record)


TEMPLATES = [
    ("DUM_KEYBOAD", keyboad),
    ("DUM_KIJUN.DA", kijun),
    ("DUM_KISODATA", kisodata),
    ("DUM_sisetu", sisetu),
    ("DUM_SUMOFITEM", sumofitem),
]


def check():
    names = [n for n, _, _ in ITEMS] + [n for n, _ in GROUPS]
    for name in names:
        if len(cp932(name)) > ITEM_NAME_LIMIT:
            raise ValueError("name longer than %d bytes: %s" % (ITEM_NAME_LIMIT, name))
    keys = [k for _, a, s in ITEMS for k in (a, s)]
    if len(set(keys)) != len(keys) or any(len(cp932(k)) != 1 for k in keys):
        raise ValueError("every key must be one byte and used once")
    for text in FACILITY:
        if len(cp932(text)) > 50:
            raise ValueError("facility text longer than 50 bytes: %s" % text)


def summary():
    lines = []
    for i, (name, add, sub) in enumerate(ITEMS, start=1):
        lines.append("  item %2d  %-14s add %s  subtract %s" % (i, name, add, sub))
    lines.append("  items %d-32 unnamed, no keys" % (len(ITEMS) + 1))
    for g, (name, members) in enumerate(GROUPS, start=1):
        lines.append("  group %d  %-12s items %s" % (g, name, ",".join(str(m) for m in members)))
    lines.append("  target count %s, histogram bars %s, wave index %r" %
                 (TARGET_COUNT, HISTOGRAM_CLASSES, WAVE_INDEX))
    lines.append("  reference intervals: %d empty rows" % REF_INTERVAL_ROWS)
    lines.append("  facility: %s" % " | ".join(FACILITY[:7]))
    return "\n".join(lines)


def main():
    check()
    os.makedirs(OUT, exist_ok=True)
    for name, make in TEMPLATES:
        data = make()
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        print("%-14s %5d bytes" % (name, len(data)))
    print(summary())
    return 0


if __name__ == "__main__":
    sys.exit(main())
