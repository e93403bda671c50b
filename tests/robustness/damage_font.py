#!/usr/bin/env python3
"""Damages one table of a TrueType font in place, found through the font's table directory.

Usage: damage_font.py <font> units-per-em <n>   the head table's units per em set to n
       damage_font.py <font> empty-glyphs        the glyf table zeroed: every glyph loads empty
"""
import struct
import sys


def table(font, wanted):
    """The offset and length of the table tagged `wanted`."""
    for i in range(struct.unpack(">H", font[4:6])[0]):
        tag, _, offset, length = struct.unpack(">4sIII", font[12 + 16 * i:28 + 16 * i])
        if tag == wanted:
            return offset, length
    sys.exit(f"damage_font.py: no {wanted.decode()} table in {sys.argv[1]}")


def main():
    path, damage = sys.argv[1], sys.argv[2]
    font = bytearray(open(path, "rb").read())
    if damage == "units-per-em":
        offset, _ = table(font, b"head")
        # Units per em stand at byte 18 of the head table.
        font[offset + 18:offset + 20] = struct.pack(">H", int(sys.argv[3]))
    elif damage == "empty-glyphs":
        offset, length = table(font, b"glyf")
        font[offset:offset + length] = bytes(length)
    else:
        sys.exit(__doc__)
    open(path, "wb").write(font)


main()
