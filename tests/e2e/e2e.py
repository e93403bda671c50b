#!/usr/bin/env python3
"""Reads what the game showed and played: screenshots (binary PPM) and OpenAL's wave-file capture.

Commands (coordinates are window pixels, rectangles are x0 y0 x1 y1 with x1, y1 exclusive,
colours are R,G,B; a pixel matches a colour when no channel differs by more than the tolerance):

  count  IMG x0 y0 x1 y1 R,G,B [TOL]   pixels of the colour in the rectangle
  bbox   IMG x0 y0 x1 y1 R,G,B [TOL]   "x0 y0 x1 y1 count" of those pixels, or "none"
  blend  IMG x0 y0 x1 y1 R,G,B ALPHA BG
                                       pixels that are the colour laid over the background BG
                                       (R,G,B) at ALPHA (0..1) or more, as a pulsing outline is drawn
  pixel  IMG x y                       "R G B"
  size   IMG                           "width height"
  differ IMG IMG x0 y0 x1 y1 [TOL]     pixels of the rectangle that differ between two shots
  counts IMG "x0 y0 x1 y1 R,G,B TOL"... several counts at once, one per line
  menu   IMG...                        the menu page shown and its focused row: "main 0" (Play),
                                       "pause 2" (Quit), "options 3" (Apply), "intro -" or "none -",
                                       one line per picture
  credits IMG...                       which credits lines are on screen, e.g. "1 1 0", one line
                                       per picture
  number IMG x0 y0 x1 y1 R,G,B FONT PX the decimal number written in the rectangle, or "none"
Rectangles and points are given in the game's logical 1280 x 720 coordinates and scaled by
E2E_SCALE (1.5 for the desktop-sized window on a 1920 x 1080 screen); bbox answers in them too.

  wav-pos   WAV                        seconds of sound written so far (the file grows in real time)
  wav-format WAV                       "offset of the samples, bytes per second"
  wav-level WAV START END              "peak rms" of all channels between two times in seconds
  wav-onsets WAV [THRESHOLD]           start times of the sounds: level above the threshold after
                                       at least 80 ms below it
"""

import os
import struct
import subprocess
import sys
import tempfile


# --- Pictures ---------------------------------------------------------------------------------

SCALE = float(os.environ.get("E2E_SCALE", "1"))


def window_rect(values):
    return [int(round(float(v) * SCALE)) for v in values]


class Image:
    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    def rgb(self, x, y):
        i = (y * self.width + x) * 3
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def clip(self, x0, y0, x1, y1):
        return max(0, x0), max(0, y0), min(self.width, x1), min(self.height, y1)


def read_netpbm(path):
    """Binary PPM (P6) or PGM (P5) with 8-bit samples; a PGM is widened to grey RGB."""
    with open(path, "rb") as f:
        raw = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while raw[pos : pos + 1].isspace():
            pos += 1
        if raw[pos : pos + 1] == b"#":
            while raw[pos : pos + 1] not in (b"\n", b""):
                pos += 1
            continue
        start = pos
        while not raw[pos : pos + 1].isspace():
            pos += 1
        fields.append(raw[start:pos])
    magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if maxval != 255:
        raise SystemExit(f"{path}: only 8-bit samples are read, found maxval {maxval}")
    body = raw[pos + 1 :]
    if magic == b"P6":
        return Image(width, height, body[: width * height * 3])
    if magic == b"P5":
        grey = body[: width * height]
        data = bytearray(width * height * 3)
        data[0::3] = grey
        data[1::3] = grey
        data[2::3] = grey
        return Image(width, height, bytes(data))
    raise SystemExit(f"{path}: not a binary PPM or PGM")


def parse_colour(text):
    parts = [int(p) for p in text.split(",")]
    if len(parts) != 3:
        raise SystemExit(f"colour {text!r}: expected R,G,B")
    return parts


def matches(image, rect, colour, tol):
    """Yields (x, y) of every pixel of the rectangle within tol of the colour."""
    x0, y0, x1, y1 = image.clip(*rect)
    r, g, b = colour
    data = image.data
    w = image.width
    if tol == 0:
        pattern = bytes((r, g, b))
        for y in range(y0, y1):
            row = data[(y * w + x0) * 3 : (y * w + x1) * 3]
            i = row.find(pattern)
            while i != -1:
                if i % 3 == 0:
                    yield x0 + i // 3, y
                    i = row.find(pattern, i + 3)
                else:
                    i = row.find(pattern, i + 1)
        return
    for y in range(y0, y1):
        row = data[(y * w + x0) * 3 : (y * w + x1) * 3]
        for i in range(0, len(row), 3):
            if abs(row[i] - r) <= tol and abs(row[i + 1] - g) <= tol and abs(row[i + 2] - b) <= tol:
                yield x0 + i // 3, y


def cmd_count(args):
    image = read_netpbm(args[0])
    rect = window_rect(args[1:5])
    tol = int(args[6]) if len(args) > 6 else 0
    print(sum(1 for _ in matches(image, rect, parse_colour(args[5]), tol)))


def cmd_bbox(args):
    image = read_netpbm(args[0])
    rect = window_rect(args[1:5])
    tol = int(args[6]) if len(args) > 6 else 0
    xs, ys = [], []
    for x, y in matches(image, rect, parse_colour(args[5]), tol):
        xs.append(x)
        ys.append(y)
    if not xs:
        print("none")
    else:
        box = [min(xs), min(ys), max(xs) + 1, max(ys) + 1]
        print(*[int(round(v / SCALE)) for v in box], len(xs))


def cmd_blend(args):
    image = read_netpbm(args[0])
    x0, y0, x1, y1 = image.clip(*window_rect(args[1:5]))
    colour = parse_colour(args[5])
    least = float(args[6])
    background = parse_colour(args[7])
    span = [colour[i] - background[i] for i in range(3)]
    strongest = max(range(3), key=lambda i: abs(span[i]))
    n = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            p = image.rgb(x, y)
            alpha = (p[strongest] - background[strongest]) / span[strongest]
            if alpha < least or alpha > 1.05:
                continue
            if all(abs(p[i] - (background[i] + alpha * span[i])) <= 12 for i in range(3)):
                n += 1
    print(n)


def cmd_counts(args):
    image = read_netpbm(args[0])
    for query in args[1:]:
        fields = query.split()
        tol = int(fields[5]) if len(fields) > 5 else 0
        print(sum(1 for _ in matches(image, window_rect(fields[:4]), parse_colour(fields[4]), tol)))


# The menu's layout: titles at y 160, the main and pause pages' buttons at 375, 475 and 575,
# the options page's lines at 325, 405, 485 and 629; the focused entry is pure red, the rest white.
WHITE = (255, 255, 255)
FOCUS = (255, 0, 0)
CREDIT_RED = (220, 20, 20)
BUTTON_ROWS = [375, 475, 575]
OPTION_ROWS = [325, 405, 485, 629]


def box(image, rect, colour):
    xs, ys = [], []
    for x, y in matches(image, window_rect(rect), colour, 0):
        xs.append(x)
        ys.append(y)
    if len(xs) < 20:
        return None
    return min(xs) / SCALE, min(ys) / SCALE, (max(xs) + 1) / SCALE, (max(ys) + 1) / SCALE


def text_on_row(image, y, half):
    rect = (300, y - half, 980, y + half)
    return box(image, rect, WHITE) or box(image, rect, FOCUS)


def focused_row(image, rows, half):
    focused = [i for i, y in enumerate(rows) if box(image, (300, y - half, 980, y + half), FOCUS)]
    return str(focused[0]) if len(focused) == 1 else "-"


def menu_page(image):
    if box(image, (0, 300, 1280, 420), CREDIT_RED):
        return "intro", "-"
    title = box(image, (0, 110, 1280, 230), WHITE)
    if title is None:
        return "none", "-"
    if title[2] - title[0] > 400:  # the first credits line is far wider than any title
        return "intro", "-"
    if text_on_row(image, OPTION_ROWS[0], 20) and not text_on_row(image, BUTTON_ROWS[0], 18):
        return "options", focused_row(image, OPTION_ROWS, 20)
    first = text_on_row(image, BUTTON_ROWS[0], 25)
    if first is None:
        return "none", "-"
    # "Resume" is nearly twice as wide as "Play".
    page = "pause" if first[2] - first[0] > 90 else "main"
    return page, focused_row(image, BUTTON_ROWS, 25)


def cmd_menu(args):
    for path in args:
        print(*menu_page(read_netpbm(path)))


# The credits lines: white at y 180, red at 360, white at 540, centred at x 640 once in place.
CREDIT_LINES = [((300, 160, 980, 230), WHITE), ((300, 340, 980, 410), CREDIT_RED),
                ((300, 520, 980, 590), WHITE)]


def cmd_credits(args):
    for path in args:
        image = read_netpbm(path)
        shown = []
        for rect, colour in CREDIT_LINES:
            n = sum(1 for _ in matches(image, window_rect(rect), colour, 0))
            shown.append("1" if n >= 2000 else "0")
        print(*shown)


def cmd_pixel(args):
    image = read_netpbm(args[0])
    x, y = window_rect(args[1:3])
    print(*image.rgb(x, y))


def cmd_size(args):
    image = read_netpbm(args[0])
    print(image.width, image.height)


def cmd_differ(args):
    a = read_netpbm(args[0])
    b = read_netpbm(args[1])
    x0, y0, x1, y1 = a.clip(*window_rect(args[2:6]))
    tol = int(args[6]) if len(args) > 6 else 0
    n = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            pa, pb = a.rgb(x, y), b.rgb(x, y)
            if max(abs(pa[i] - pb[i]) for i in range(3)) > tol:
                n += 1
    print(n)


# --- Reading a number ---------------------------------------------------------------------------
# The digits are cut out of the shot at the gaps between them and each is compared with the ten
# digits of the same font at the same pixel size, drawn by ImageMagick; the closest one wins.

GRID_W, GRID_H = 12, 16


def ink_mask(image, rect, colour, threshold):
    """Coverage (0..1) of the text colour over the background, per pixel of the rectangle."""
    x0, y0, x1, y1 = image.clip(*rect)
    background = image.rgb(x0, y0)
    span = max(1, max(abs(colour[i] - background[i]) for i in range(3)))
    mask = []
    for y in range(y0, y1):
        line = []
        for x in range(x0, x1):
            p = image.rgb(x, y)
            cover = max(abs(p[i] - background[i]) for i in range(3)) / span
            line.append(min(1.0, cover) if cover >= threshold else 0.0)
        mask.append(line)
    return mask


def glyphs(mask, gap=0.4):
    """Splits a coverage mask at columns without a pixel at least `gap` covered (kerned digits
    such as "11" touch with their faint edges); yields each glyph cropped to its ink."""
    width = len(mask[0]) if mask else 0
    columns = [any(row[x] >= gap for row in mask) for x in range(width)]
    x = 0
    while x < width:
        if not columns[x]:
            x += 1
            continue
        start = x
        while x < width and columns[x]:
            x += 1
        rows = [row[start:x] for row in mask]
        inked = [i for i, row in enumerate(rows) if any(v > 0 for v in row)]
        yield rows[inked[0] : inked[-1] + 1]


def normalise(glyph):
    """Samples a glyph onto a fixed grid, keeping its aspect as two extra features."""
    h = len(glyph)
    w = len(glyph[0])
    grid = []
    for gy in range(GRID_H):
        for gx in range(GRID_W):
            sy = min(h - 1, int((gy + 0.5) * h / GRID_H))
            sx = min(w - 1, int((gx + 0.5) * w / GRID_W))
            grid.append(glyph[sy][sx])
    return grid, w, h


def digit_templates(font, px):
    templates = {}
    with tempfile.TemporaryDirectory() as tmp:
        for d in "0123456789":
            out = os.path.join(tmp, f"{d}.pgm")
            subprocess.run(
                ["convert", "-background", "black", "-fill", "white", "-font", font,
                 "-density", "72", "-pointsize", str(px), f"label:{d}",
                 "-bordercolor", "black", "-border", "2", "-depth", "8", f"pgm:{out}"],
                check=True)
            image = read_netpbm(out)
            mask = ink_mask(image, (0, 0, image.width, image.height), (255, 255, 255), 0.25)
            parts = list(glyphs(mask))
            templates[d] = normalise(parts[0])
    return templates


def classify(glyph, templates):
    grid, w, h = normalise(glyph)
    best, best_score = None, None
    for digit, (tgrid, tw, th) in templates.items():
        score = sum((a - b) ** 2 for a, b in zip(grid, tgrid)) / len(grid)
        # A "1" and a "7" differ in width as much as in shape.
        score += 0.5 * abs(w / h - tw / th)
        if best_score is None or score < best_score:
            best, best_score = digit, score
    return best


def cmd_number(args):
    image = read_netpbm(args[0])
    rect = window_rect(args[1:5])
    colour = parse_colour(args[5])
    font, px = args[6], int(round(int(args[7]) * SCALE))
    mask = ink_mask(image, rect, colour, 0.25)
    parts = [g for g in glyphs(mask) if len(g) >= px // 3]
    if not parts:
        print("none")
        return
    templates = digit_templates(font, px)
    print("".join(classify(g, templates) for g in parts))


# --- Sound ----------------------------------------------------------------------------------------


class Wave:
    """A WAV file as OpenAL's wave writer leaves it, also while it is still being written (the
    sizes in the header are only filled in when the device closes). Only the header is read up
    front; samples are read from the file as they are asked for."""

    def __init__(self, path):
        self.path = path
        with open(path, "rb") as f:
            head = f.read(4096)
        self.size = os.path.getsize(path)
        if head[:4] != b"RIFF" or head[8:12] != b"WAVE":
            raise SystemExit(f"{path}: not a WAV file")
        pos = 12
        self.data_offset = None
        while pos + 8 <= len(head):
            chunk, size = head[pos : pos + 4], struct.unpack("<I", head[pos + 4 : pos + 8])[0]
            if chunk == b"fmt ":
                fmt = head[pos + 8 : pos + 8 + size]
                tag, self.channels, self.rate = struct.unpack("<HHI", fmt[:8])
                self.block = struct.unpack("<H", fmt[12:14])[0]
                self.bits = struct.unpack("<H", fmt[14:16])[0]
                if tag == 0xFFFE:
                    tag = struct.unpack("<H", fmt[24:26])[0]
                self.floating = tag == 3
            elif chunk == b"data":
                self.data_offset = pos + 8
                break
            pos += 8 + size + (size & 1)
        if self.data_offset is None:
            raise SystemExit(f"{path}: no data chunk yet")

    def seconds(self):
        return (self.size - self.data_offset) / (self.rate * self.block)

    def samples(self, start, end):
        """Absolute sample values (full scale 1.0) of every channel between two times."""
        first = max(0, int(start * self.rate))
        last = max(first, int(end * self.rate))
        begin = self.data_offset + first * self.block
        finish = min(self.size, self.data_offset + last * self.block)
        finish -= (finish - begin) % self.block if finish > begin else 0
        if finish <= begin:
            return []
        with open(self.path, "rb") as f:
            f.seek(begin)
            chunk = f.read(finish - begin)
        chunk = chunk[: len(chunk) - len(chunk) % self.block]
        count = len(chunk) // (self.bits // 8)
        if self.floating and self.bits == 32:
            return [abs(v) for v in struct.unpack(f"<{count}f", chunk)]
        if self.bits == 16:
            return [abs(v) / 32768.0 for v in struct.unpack(f"<{count}h", chunk)]
        if self.bits == 32:
            return [abs(v) / 2147483648.0 for v in struct.unpack(f"<{count}i", chunk)]
        if self.bits == 8:
            return [abs(v - 128) / 128.0 for v in chunk]
        raise SystemExit(f"unsupported sample format: {self.bits} bits")


def cmd_wav_pos(args):
    try:
        print(f"{Wave(args[0]).seconds():.3f}")
    except (OSError, SystemExit):
        print("-1")


def cmd_wav_format(args):
    try:
        wave = Wave(args[0])
    except (OSError, SystemExit):
        sys.exit(1)
    print(wave.data_offset, wave.rate * wave.block)


def cmd_wav_level(args):
    values = Wave(args[0]).samples(float(args[1]), float(args[2]))
    if not values:
        print("0 0")
        return
    peak = max(values)
    rms = (sum(v * v for v in values) / len(values)) ** 0.5
    print(f"{peak:.6f} {rms:.6f}")


def cmd_wav_onsets(args):
    wave = Wave(args[0])
    threshold = float(args[1]) if len(args) > 1 else 0.01
    values = wave.samples(0, wave.seconds())
    per_window = max(1, int(wave.rate * 0.01) * wave.channels)
    quiet_needed = 8  # windows of 10 ms
    onsets = []
    quiet = quiet_needed
    for n, i in enumerate(range(0, len(values), per_window)):
        if max(values[i : i + per_window]) > threshold:
            if quiet >= quiet_needed:
                onsets.append(n * 0.01)
            quiet = 0
        else:
            quiet += 1
    print(" ".join(f"{o:.2f}" for o in onsets))


COMMANDS = {
    "count": cmd_count,
    "counts": cmd_counts,
    "blend": cmd_blend,
    "menu": cmd_menu,
    "credits": cmd_credits,
    "bbox": cmd_bbox,
    "pixel": cmd_pixel,
    "size": cmd_size,
    "differ": cmd_differ,
    "number": cmd_number,
    "wav-pos": cmd_wav_pos,
    "wav-format": cmd_wav_format,
    "wav-level": cmd_wav_level,
    "wav-onsets": cmd_wav_onsets,
}

if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS:
        print(__doc__)
        sys.exit(2)
    COMMANDS[sys.argv[1]](sys.argv[2:])
