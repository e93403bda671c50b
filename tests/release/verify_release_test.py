#!/usr/bin/env python3
"""verify_release.py, the judge of `release.sh --verify`, on made-up releases: a published
folder and a dist/ of a few bytes each, their records differing as each case makes them. The
verdict is about the four files a player downloads; the record is read field by field, its
sources and fonts stopping the build where they differ, its tools named beside the verdict."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
JUDGE = os.path.join(ROOT, "scripts", "lib", "verify_release.py")

VERSION = "1.0.0"
COMMIT = "0123456789abcdef0123456789abcdef01234567"
EPOCH = "1767225600"


def release_names():
    """The release's files as scripts/lib/release_files.sh names them, the record last."""
    out = subprocess.run(
        ["bash", "-c", 'source "$1" && release_files "$2"', "-",
         os.path.join(ROOT, "scripts", "lib", "release_files.sh"), VERSION],
        check=True, capture_output=True, text=True,
    ).stdout
    return out.split()


NAMES = release_names()
RECORD = NAMES[-1]
ZIP = next(n for n in NAMES if n.endswith("-win64.zip"))

# The record's inputs as a machine like the publisher's writes them.
INPUTS = {
    "source freetype": "2.12.1+dfsg-5+deb12u4 freetype_2.12.1+dfsg-5+deb12u4.dsc=aa11",
    "source openal-soft": "1.24.2 openal-soft_1.24.2.orig.tar.gz=bb22",
    "font Quicksand-Bold.ttf": "3.2-1 fonts-quicksand cc33",
    "tool dpkg": "1.21.22",
    "tool g++-mingw-w64-x86-64-posix": "12.2.0-14+25.2",
    "system debian": "12.11",
}


def record(fields=None, inputs=None):
    fields = {"Version": VERSION, "Commit": COMMIT, "Source-Date-Epoch": EPOCH, **(fields or {})}
    inputs = {**INPUTS, **(inputs or {})}
    lines = ["Format: 1.0", "Source: kelvarin"]
    lines += [f"{k}: {v}" for k, v in fields.items() if v is not None]
    lines += ["Inputs:"] + sorted(f" {k} {v}" for k, v in inputs.items() if v is not None)
    return "\n".join(lines) + "\n"


class Judge(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.scratch)

    def release(self, name, rec, changed=()):
        """A folder of the release: each file's bytes its name's (other for those changed),
        the record given, honest sums."""
        folder = os.path.join(self.scratch, name)
        os.mkdir(folder)
        for n in NAMES[:-1]:
            with open(os.path.join(folder, n), "w") as f:
                f.write(f"the bytes of {n}{' changed' if n in changed else ''}\n")
        with open(os.path.join(folder, RECORD), "w") as f:
            f.write(rec)
        subprocess.run(f"sha256sum {' '.join(NAMES)} >SHA256SUMS", shell=True, cwd=folder,
                       check=True)
        return folder

    def judge(self, *args):
        done = subprocess.run([sys.executable, JUDGE, "release.sh", *args],
                              capture_output=True, text=True)
        return done.returncode, done.stdout, done.stderr

    def verdict(self, published, here):
        return self.judge("verdict", published, here, "SHA256SUMS", *NAMES)

    def test_the_same_files_are_verified_whatever_the_tools(self):
        cases = [
            ("the same record", {}, []),
            ("another dpkg", {"tool dpkg": "1.21.23"},
             ["release.sh: built here with dpkg 1.21.23; the release was built with 1.21.22"]),
            ("a point release and a tool gone", {"system debian": "12.12", "tool dpkg": None},
             ["release.sh: built here on debian 12.12; the release was built on 12.11",
              "release.sh: built here without dpkg; the release was built with dpkg 1.21.22"]),
        ]
        for what, here_inputs, tool_lines in cases:
            with self.subTest(what):
                published = self.release(f"{what} published", record())
                here = self.release(f"{what} here", record(inputs=here_inputs))
                status, out, err = self.verdict(published, here)
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(
                    out.splitlines(),
                    ["release.sh: verified: every file is the published one, byte for byte"]
                    + tool_lines,
                )

    def test_a_changed_file_is_named_with_every_input_that_differs(self):
        cases = [
            ("with another dpkg", {"tool dpkg": "1.21.23"},
             ["release.sh: the inputs differ:", "  dpkg: published 1.21.22, here 1.21.23"]),
            ("with the same inputs", {},
             ["release.sh: the inputs are the same: the build is not reproducible"]),
        ]
        for what, here_inputs, input_lines in cases:
            with self.subTest(what):
                published = self.release(f"{what} published", record())
                here = self.release(f"{what} here", record(inputs=here_inputs), changed=[ZIP])
                status, out, err = self.verdict(published, here)
                self.assertEqual((status, out), (1, ""))
                self.assertEqual(
                    err.splitlines(),
                    [f"release.sh: these files differ from the published ones: {ZIP}"]
                    + input_lines,
                )

    def test_a_file_left_out_of_the_published_folder_is_judged_by_its_sum(self):
        published = self.release("published", record())
        os.remove(os.path.join(published, ZIP))
        here = self.release("here", record())
        status, out, _ = self.verdict(published, here)
        self.assertEqual(status, 0)
        self.assertIn(f"compared with its published sum only: {ZIP})", out)

    def test_the_record_must_be_of_this_commit_version_and_time(self):
        cases = [
            ("another commit", {"Commit": "f" * 40}, f"made of commit {'f' * 40}"),
            ("another version", {"Version": "0.9.0"}, "the record's Version is 0.9.0"),
            ("another time", {"Source-Date-Epoch": "1"}, "the record's Source-Date-Epoch is 1"),
            ("no time", {"Source-Date-Epoch": None}, "the record's Source-Date-Epoch is missing"),
        ]
        for what, fields, words in cases:
            with self.subTest(what):
                published = self.release(what, record(fields))
                status, out, err = self.judge("published", published, COMMIT, VERSION, EPOCH,
                                              "SHA256SUMS", *NAMES)
                self.assertEqual((status, out), (1, ""))
                self.assertIn(words, err)
                self.assertEqual(len(err.splitlines()), 1, err)

    def test_the_recorded_source_versions_are_asked_for(self):
        published = self.release("published", record())
        status, out, _ = self.judge("published", published, COMMIT, VERSION, EPOCH,
                                    "SHA256SUMS", *NAMES)
        self.assertEqual((status, out.split()),
                         (0, ["freetype=2.12.1+dfsg-5+deb12u4", "openal-soft=1.24.2"]))

    def test_other_sources_or_fonts_stop_it_before_building_naming_them(self):
        ft = "freetype_2.12.1+dfsg-5+deb12u4.dsc"
        cases = [
            ("another FreeType", {"source freetype": f"2.12.1+dfsg-5+deb12u5 {ft}=aa11"},
             "freetype: published 2.12.1+dfsg-5+deb12u4, here 2.12.1+dfsg-5+deb12u5 "
             "(Debian no longer serves the published one)"),
            ("FreeType's files", {"source freetype": f"2.12.1+dfsg-5+deb12u4 {ft}=ffff"},
             f"freetype 2.12.1+dfsg-5+deb12u4: published {ft}=aa11, here {ft}=ffff"),
            ("another font", {"font Quicksand-Bold.ttf": "3.2-1 fonts-quicksand dd44"},
             "Quicksand-Bold.ttf 3.2-1: published fonts-quicksand cc33, here fonts-quicksand dd44"),
        ]
        published = self.release("published", record())
        for what, here_inputs, words in cases:
            with self.subTest(what):
                here = os.path.join(self.scratch, f"{what}.inputs")
                with open(here, "w") as f:
                    for k, v in {**INPUTS, **here_inputs}.items():
                        if k.startswith(("source ", "font ")):
                            f.write(f"{k} {v}\n")
                status, out, err = self.judge("inputs", os.path.join(published, RECORD), here)
                self.assertEqual((status, out), (1, ""))
                self.assertIn(words, err)
                self.assertEqual(len(err.splitlines()), 1, err)

    def test_the_same_sources_and_fonts_go_on_whatever_the_tools(self):
        published = self.release("published", record(inputs={"tool dpkg": "1.0"}))
        here = os.path.join(self.scratch, "here.inputs")
        with open(here, "w") as f:
            f.writelines(f"{k} {v}\n" for k, v in INPUTS.items()
                         if k.startswith(("source ", "font ")))
        self.assertEqual(self.judge("inputs", os.path.join(published, RECORD), here), (0, "", ""))


if __name__ == "__main__":
    unittest.main()
