#!/usr/bin/env python3
"""Writes the game's table of pad layouts from the community's pad database.

Usage: make_pad_table.py DATABASE OUTPUT.cpp

Takes the database's Windows and Linux lines and keeps, for each, where the pad has the buttons
and the sticks the game uses, in the database's own numbering (buttons and axes as SDL numbers
them on that platform). The game turns those numbers into SFML's at run time
(src/platform/PadLayout.cpp), where it can see which axes the pad has. A line whose south
button, Start button or sticks cannot be expressed that way is left out, and the count of lines
left out is printed, with the reason. The d-pad is kept where SFML can read it (the first hat,
two halves of one axis, or buttons); a line whose d-pad it cannot read keeps its layout without
one. The count of distinct pads known on each platform is printed too.

The output depends on the database's bytes alone, so two builds of one commit write the same
table.
"""

import re
import sys

PLATFORMS = {"Windows": "PadPlatform::Windows", "Linux": "PadPlatform::Linux"}

# The game's buttons in its own numbering (an Xbox pad's, as SFML reports one), by the names
# the database gives them: the index in this list is the number the game sees.
GAME_BUTTONS = [
    "a", "b", "x", "y", "leftshoulder", "rightshoulder", "back", "start", "guide", "leftstick",
    "rightstick",
]
# The buttons the game acts on: a line without them as plain buttons is no use to it.
REQUIRED_BUTTONS = ["a", "start"]
# The stick axes the game reads, in the order PadEntry keeps them. A pad without a right stick
# still plays (it never aims), but one without a left stick cannot move the ship.
STICKS = ["leftx", "lefty", "rightx", "righty"]
REQUIRED_STICKS = ["leftx", "lefty"]
# SFML can read the first six axes of the database's numbering (X, Y, Z, Rx, Ry, Rz of those a
# pad has); PadLayout.cpp states the correspondence.
READABLE_AXES = 6
# SFML reports at most 32 buttons.
READABLE_BUTTONS = 32
# The d-pad's two axes in the order PadEntry keeps them: each as its (toward -, toward +)
# directions, x rightwards and y downwards as the sticks read.
DPAD = [("dpleft", "dpright"), ("dpup", "dpdown")]
# The kinds of a d-pad axis' source, as PadEntry::DpadSource names them (the table names that
# type DpadSource).
DPAD_SOURCES = {"none": "DpadSource::None", "hat": "DpadSource::Hat", "axis": "DpadSource::Axis",
                "buttons": "DpadSource::Buttons"}
NO_DPAD = ("none", -1, -1)
# A hat's directions as the database writes them ("hN.M", M a bit of 1 up, 2 right, 4 down,
# 8 left, SDL's SDL_HAT_* values). Up and down lie on one of SFML's hat axes and left and right
# on the other, on both platforms, so a d-pad axis is readable where its two directions are one
# of these pairs.
HAT_PAIRS = [{1, 4}, {2, 8}]
# In a GUID without ids, the twelve bytes after the bus and its check hold the start of the
# device's name, cut to at most eleven characters and ended by a zero byte.
NAME_BYTES = 12


class Skip(Exception):
    """A line the game cannot use, with the reason."""


def guid_fields(guid):
    """The bus, vendor, product and driver version of a GUID, or the name it holds instead."""
    if len(guid) != 32:
        raise Skip("a GUID that is not 16 bytes")
    try:
        raw = bytes.fromhex(guid)
    except ValueError as error:
        raise Skip("a GUID that is not hexadecimal") from error

    def word(offset):
        return raw[offset] | raw[offset + 1] << 8

    # The older Windows form: vendor and product first, then "PIDVID".
    if raw[10:16] == b"PIDVID":
        return {"vendor": word(0), "product": word(2), "version": 0, "name": ""}
    if word(6) == 0 and word(10) == 0 and word(4) != 0 and word(8) != 0:
        return {"vendor": word(4), "product": word(8), "version": word(12), "name": ""}
    name = raw[4:4 + NAME_BYTES].split(b"\0", 1)[0]
    if not name or any(byte < 0x20 or byte > 0x7e for byte in name):
        raise Skip("a GUID with neither ids nor a name")
    return {"vendor": 0, "product": 0, "version": 0, "name": name.decode("ascii")}


def button_number(source):
    """The button of "bN", or None for anything else."""
    if len(source) > 1 and source[0] == "b" and source[1:].isdigit():
        number = int(source[1:])
        return number if number < READABLE_BUTTONS else None
    return None


def stick_axis(control, source):
    """(axis, inverted) of a stick's "aN" or "aN~"; anything else cannot be expressed."""
    inverted = source.endswith("~")
    body = source[:-1] if inverted else source
    if body.startswith(("+", "-")):
        raise Skip("a stick on half an axis")
    if body.startswith("h"):
        raise Skip("a stick on a hat")
    if body.startswith("b"):
        raise Skip("a stick on buttons")
    if not (len(body) > 1 and body[0] == "a" and body[1:].isdigit()):
        raise Skip(f"{control} on {source!r}")
    axis = int(body[1:])
    if axis >= READABLE_AXES:
        raise Skip("an axis the game cannot read")
    return axis, inverted


def dpad_axis(controls, toward_minus, toward_plus):
    """The source of one d-pad axis: ("hat", bit -, bit +), ("axis", axis, 1 or -1 where the
    axis' own + half is the d-pad's -), ("buttons", button -, button +), or NO_DPAD where SFML
    cannot read it as one axis: another hat than the first (SFML reads only that one), halves of
    two axes, an axis past those SFML reads, or a direction missing."""
    minus, plus = controls.get(toward_minus, ""), controls.get(toward_plus, "")
    hat = re.fullmatch(r"h0\.(\d+)", minus), re.fullmatch(r"h0\.(\d+)", plus)
    if hat[0] and hat[1]:
        bits = int(hat[0].group(1)), int(hat[1].group(1))
        return ("hat",) + bits if set(bits) in HAT_PAIRS else NO_DPAD
    halves = re.fullmatch(r"([-+])a(\d+)", minus), re.fullmatch(r"([-+])a(\d+)", plus)
    if halves[0] and halves[1]:
        axis = int(halves[0].group(2))
        if (axis != int(halves[1].group(2)) or axis >= READABLE_AXES
                or halves[0].group(1) == halves[1].group(1)):
            return NO_DPAD
        return ("axis", axis, 1 if halves[1].group(1) == "+" else -1)
    buttons = button_number(minus), button_number(plus)
    if buttons[0] is not None and buttons[1] is not None:
        return ("buttons",) + buttons
    return NO_DPAD


def parse_line(line):
    """A layout of the database's line, None for a line of another platform; raises Skip."""
    fields = [field for field in line.strip().split(",") if field]
    if len(fields) < 2:
        raise Skip("a line without a GUID and a name")
    controls = {}
    for field in fields[2:]:
        key, _, value = field.partition(":")
        controls[key] = value
    platform = controls.get("platform")
    if platform not in PLATFORMS:
        return None
    layout = guid_fields(fields[0].lower())
    layout["platform"] = platform
    layout["title"] = fields[1]
    buttons = []
    for name in GAME_BUTTONS:
        number = button_number(controls.get(name, ""))
        if number is None and name in REQUIRED_BUTTONS:
            raise Skip("no plain south or Start button")
        buttons.append(-1 if number is None else number)
    layout["buttons"] = buttons
    sticks = []
    for control in STICKS:
        if control in controls:
            sticks.append(stick_axis(control, controls[control]))
        elif control in REQUIRED_STICKS:
            raise Skip("no left stick")
        else:
            sticks.append((-1, False))
    layout["sticks"] = sticks
    layout["dpad"] = [dpad_axis(controls, minus, plus) for minus, plus in DPAD]
    # Every input the line names, triggers and extra buttons too. A pad with fewer may still play
    # by the line (the game reads only its south button, Start and sticks), but a line it fits
    # whole is the better fit (an older driver's layout of the same pad names a button more).
    inputs = [value.lstrip("+-").rstrip("~") for key, value in controls.items() if key != "platform"]
    layout["buttons_named"] = 1 + max((int(v[1:]) for v in inputs if v[:1] == "b" and v[1:].isdigit()),
                                      default=-1)
    layout["axes_named"] = 1 + max((int(v[1:]) for v in inputs if v[:1] == "a" and v[1:].isdigit()),
                                   default=-1)
    layout["guid"] = fields[0].lower()
    return layout


def read_database(lines):
    """(layouts, skipped): the usable layouts in the file's order, the last of each GUID and
    platform kept as SDL keeps it, and a count of the lines left out by reason."""
    layouts = {}
    skipped = {}
    for line in lines:
        if not line.strip() or line.startswith("#"):
            continue
        try:
            layout = parse_line(line)
        except Skip as reason:
            skipped[str(reason)] = skipped.get(str(reason), 0) + 1
            continue
        if layout is not None:
            key = (layout["platform"], layout["guid"])
            layouts.pop(key, None)
            layouts[key] = layout
    return list(layouts.values()), skipped


def c_string(text):
    escaped = "".join(c if c.isalnum() or c in " +-_.()/&'!#" else f"\\x{ord(c):02x}\"\"" for c in text)
    return f'"{escaped}"'


def comment(text):
    """The text as a safe line comment: printable ASCII, no backslash to join the next line."""
    return "".join(c if " " <= c <= "~" and c != "\\" else "?" for c in text)


def entry(layout):
    buttons = ", ".join(str(number) for number in layout["buttons"])
    sticks = ", ".join(f"{{{axis}, {'true' if inverted else 'false'}}}"
                       for axis, inverted in layout["sticks"])
    dpad = ", ".join(f"{{{DPAD_SOURCES[kind]}, {first}, {second}}}"
                     for kind, first, second in layout["dpad"])
    return (f"    {{{PLATFORMS[layout['platform']]}, 0x{layout['vendor']:04x}, "
            f"0x{layout['product']:04x}, 0x{layout['version']:04x}, {c_string(layout['name'])}, "
            f"{layout['buttons_named']}, {layout['axes_named']},\n"
            f"     {{{buttons}}},\n     {{{sticks}}},\n     {{{dpad}}}}}, "
            f"// {comment(layout['title'])}")


def write_table(layouts, out):
    out.write("// Written by tools/padtable/make_pad_table.py from "
              "third_party/gamecontrollerdb/gamecontrollerdb.txt: do not edit.\n")
    out.write('#include "platform/PadButtons.hpp"\n#include "platform/PadLayout.hpp"\n'
              '#include "platform/PadTable.hpp"\n\n')
    # The numbers the game sees are the places in GAME_BUTTONS, and the axes read are
    # READABLE_AXES: held against the game's own constants, so the two cannot drift apart.
    out.write(f"static_assert(padbutton::South == {GAME_BUTTONS.index('a')} && "
              f"padbutton::Start == {GAME_BUTTONS.index('start')}, "
              '"the pad table numbers buttons as the game does");\n')
    out.write(f"static_assert(sizeof(PadEntry::buttons) == {len(GAME_BUTTONS)} && "
              f"PadLayout::ReadableAxes == {READABLE_AXES}, "
              '"the pad table has the game\'s buttons and axes");\n\n')
    out.write("namespace {\nusing DpadSource = PadEntry::DpadSource;\n\nconst PadEntry entries[] = {\n")
    for layout in layouts:
        out.write(entry(layout) + "\n")
    out.write("};\n} // namespace\n\n")
    out.write("PadTable padTable() {\n    return {entries, sizeof entries / sizeof entries[0]};\n}\n")


def known_pads(layouts):
    """The distinct pads the layouts know, as a sentence: the vendor and product pairs on each
    platform and on either, and the names of those the database knows by name alone."""
    def pairs(platforms):
        return {(layout["vendor"], layout["product"]) for layout in layouts
                if layout["platform"] in platforms and layout["name"] == ""}

    def names(platform):
        return {layout["name"] for layout in layouts
                if layout["platform"] == platform and layout["name"] != ""}

    by_ids = ", ".join(f"{len(pairs([platform]))} on {platform}" for platform in PLATFORMS)
    by_name = ", ".join(f"{len(names(platform))} on {platform}" for platform in PLATFORMS)
    return f"{by_ids} ({len(pairs(PLATFORMS))} on either) by their ids, and {by_name} by name alone"


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(f"usage: {argv[0]} DATABASE OUTPUT.cpp\n")
        return 2
    with open(argv[1], encoding="utf-8") as database:
        layouts, skipped = read_database(database)
    with open(argv[2], "w", encoding="utf-8", newline="\n") as out:
        write_table(layouts, out)
    left_out = sum(skipped.values())
    reasons = ", ".join(f"{count} {reason}" for reason, count in sorted(skipped.items()))
    print(f"pad table: {len(layouts)} layouts, {left_out} Windows and Linux lines left out"
          + (f" ({reasons})" if reasons else ""))
    with_dpad = sum(1 for layout in layouts if any(axis != NO_DPAD for axis in layout["dpad"]))
    print(f"pad table: distinct pads known: {known_pads(layouts)}; "
          f"{with_dpad} layouts read the d-pad")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
