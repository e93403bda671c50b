#!/usr/bin/env python3
"""The pad table's generator: which database lines it keeps, what it keeps of them, and what it
leaves out with which reason."""

import io
import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "padtable"))

import make_pad_table  # noqa: E402

DATABASE = os.path.join(ROOT, "third_party", "gamecontrollerdb", "gamecontrollerdb.txt")

DS4_WINDOWS = ("030000004c050000cc09000000000000,PS4 Controller,a:b1,b:b2,back:b8,dpdown:h0.4,"
               "dpleft:h0.8,dpright:h0.2,dpup:h0.1,guide:b12,leftshoulder:b4,leftstick:b10,"
               "lefttrigger:a3,leftx:a0,lefty:a1,rightshoulder:b5,rightstick:b11,righttrigger:a4,"
               "rightx:a2,righty:a5,start:b9,touchpad:b13,x:b0,y:b3,platform:Windows,")


class ParseLine(unittest.TestCase):
    def test_a_good_line_keeps_ids_version_buttons_and_sticks(self):
        layout = make_pad_table.parse_line(DS4_WINDOWS)
        self.assertEqual((layout["vendor"], layout["product"], layout["version"]), (0x054c, 0x09cc, 0))
        # a, b, x, y, shoulders, back, start, guide, stick buttons, in the game's order.
        self.assertEqual(layout["buttons"], [1, 2, 0, 3, 4, 5, 8, 9, 12, 10, 11])
        self.assertEqual(layout["sticks"], [(0, False), (1, False), (2, False), (5, False)])
        self.assertEqual((layout["buttons_named"], layout["axes_named"]), (14, 6))
        # The d-pad's x as left and right, its y as up and down, on the first hat.
        self.assertEqual(layout["dpad"], [("hat", 8, 2), ("hat", 1, 4)])

    def test_the_dpad(self):
        def with_dpad(up, down, left, right):
            line = DS4_WINDOWS
            for name, value in (("dpup", up), ("dpdown", down), ("dpleft", left), ("dpright", right)):
                line = make_pad_table.re.sub(f"{name}:[^,]*", f"{name}:{value}", line)
            return make_pad_table.parse_line(line)["dpad"]

        none = make_pad_table.NO_DPAD
        cases = [
            # (what, up, down, left, right, the d-pad's x and y)
            ("a hat turned upside down", "h0.4", "h0.1", "h0.2", "h0.8", [("hat", 2, 8), ("hat", 4, 1)]),
            ("a hat turned a quarter, up and down on two of its axes", "h0.4", "h0.8", "h0.2", "h0.1",
             [none, none]),
            ("the second hat, which SFML does not read", "h1.1", "h1.4", "h1.8", "h1.2", [none, none]),
            ("buttons", "b11", "b12", "b13", "b14", [("buttons", 13, 14), ("buttons", 11, 12)]),
            ("halves of axes, one of them upside down", "-a1", "+a1", "+a5", "-a5",
             [("axis", 5, -1), ("axis", 1, 1)]),
            ("halves of two axes, or one axis' same half", "-a1", "+a2", "-a0", "-a0", [none, none]),
            ("an axis SFML cannot read", "-a7", "+a7", "b1", "b2", [("buttons", 1, 2), none]),
            ("a way missing, or whole axes", "", "h0.4", "a0", "a0", [none, none]),
        ]
        for what, up, down, left, right, expected in cases:
            with self.subTest(what):
                self.assertEqual(with_dpad(up, down, left, right), expected)

    def test_lines(self):
        linux_ds4 = ("030000004c050000cc09000011810000,PS4 Controller,a:b0,leftx:a0,lefty:a1,"
                     "rightx:a3,righty:a4~,start:b9,platform:Linux,")
        by_name = "0500000047532047616d657061640000,GS,a:b0,leftx:a0,lefty:a1,start:b9,platform:Linux,"
        cases = [
            # (what, line, the layout's fields to check or a reason it is left out, or None)
            ("the Linux driver's version, an inverted axis, no right stick button", linux_ds4,
             {"version": 0x8111, "sticks": [(0, False), (1, False), (3, False), (4, True)]}),
            ("a pad known by name, without a right stick", by_name,
             {"vendor": 0, "name": "GS Gamepad", "sticks": [(0, False), (1, False), (-1, False), (-1, False)]}),
            ("a stick on a hat", DS4_WINDOWS.replace("leftx:a0", "leftx:h0.2"), "a stick on a hat"),
            ("a stick on half an axis", DS4_WINDOWS.replace("rightx:a2", "rightx:+a2"),
             "a stick on half an axis"),
            ("an axis SFML cannot read", DS4_WINDOWS.replace("righty:a5", "righty:a6"),
             "an axis the game cannot read"),
            ("Start on an axis", DS4_WINDOWS.replace("start:b9", "start:a7"), "no plain south or Start button"),
            ("no left stick", DS4_WINDOWS.replace("leftx:a0,", ""), "no left stick"),
            ("another platform", DS4_WINDOWS.replace("platform:Windows", "platform:Mac OS X"), None),
            ("no platform", DS4_WINDOWS.replace("platform:Windows,", ""), None),
        ]
        for what, line, expected in cases:
            with self.subTest(what):
                if isinstance(expected, str):
                    with self.assertRaises(make_pad_table.Skip) as raised:
                        make_pad_table.parse_line(line)
                    self.assertEqual(str(raised.exception), expected)
                    continue
                layout = make_pad_table.parse_line(line)
                if expected is None:
                    self.assertIsNone(layout)
                    continue
                for field, value in expected.items():
                    self.assertEqual(layout[field], value, field)


class ReadDatabase(unittest.TestCase):
    def test_the_last_line_of_a_guid_wins_and_reasons_are_counted(self):
        lines = ["# a comment", "", DS4_WINDOWS, DS4_WINDOWS.replace("start:b9", "start:b7"),
                 DS4_WINDOWS.replace("leftx:a0", "leftx:h0.2")]
        layouts, skipped = make_pad_table.read_database(lines)
        self.assertEqual(len(layouts), 1)
        self.assertEqual(layouts[0]["buttons"][7], 7)
        self.assertEqual(skipped, {"a stick on a hat": 1})

    def test_the_pinned_database(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "PadTable.cpp")
            stdout = io.StringIO()
            sys_stdout, sys.stdout = sys.stdout, stdout
            try:
                self.assertEqual(make_pad_table.main(["make_pad_table.py", DATABASE, out]), 0)
            finally:
                sys.stdout = sys_stdout
            with open(out, encoding="utf-8") as table:
                text = table.read()
        self.assertIn("pad table: 1356 layouts, 244 Windows and Linux lines left out", stdout.getvalue())
        self.assertIn("pad table: distinct pads known: 717 on Windows, 476 on Linux (840 on either) by "
                      "their ids, and 0 on Windows, 12 on Linux by name alone; 1305 layouts read the "
                      "d-pad\n", stdout.getvalue())
        self.assertEqual(text.count("{PadPlatform::"), 1356)
        # The DualShock 4's Windows line, as the game's table holds it.
        self.assertIn('{PadPlatform::Windows, 0x054c, 0x09cc, 0x0000, "", 14, 6,\n'
                      "     {1, 2, 0, 3, 4, 5, 8, 9, 12, 10, 11},\n"
                      "     {{0, false}, {1, false}, {2, false}, {5, false}},\n"
                      "     {{DpadSource::Hat, 8, 2}, {DpadSource::Hat, 1, 4}}}, // PS4 Controller\n",
                      text)


if __name__ == "__main__":
    unittest.main()
