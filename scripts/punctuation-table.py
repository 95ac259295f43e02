#!/usr/bin/env python3
"""Prints the code point ranges of Unicode's punctuation and symbols (general
categories P* and S*) from Python's own Unicode database, for the check of a
decimal separator:

    python3 scripts/punctuation-table.py > src/platform/punctuation_table.inc
"""
import unicodedata


def ranges():
    start = None
    for c in range(0x110000 + 1):
        inside = c <= 0x10FFFF and unicodedata.category(chr(c))[0] in "PS"
        if inside and start is None:
            start = c
        elif not inside and start is not None:
            yield start, c - 1
            start = None


print(f"// Punctuation and symbols (P*, S*) of Unicode {unicodedata.unidata_version}, as ranges of")
print("// code points; made by scripts/punctuation-table.py.")
line = ""
for lo, hi in ranges():
    item = f"{{0x{lo:X}, 0x{hi:X}}},"
    if len(line) + len(item) + 1 > 100:
        print(line.rstrip())
        line = ""
    line += item + " "
print(line.rstrip())
