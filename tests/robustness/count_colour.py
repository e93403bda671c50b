"""Prints how many pixels of a binary PPM (P6, 8 bits) have exactly the colour R,G,B."""
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise SystemExit("not an 8-bit P6 picture")
    width, height = int(fields[1]), int(fields[2])
    return data[pos + 1 : pos + 1 + width * height * 3]


def matching(channel, value):
    """One bit per pixel, set where the channel holds the value (done in C, not per pixel)."""
    table = bytes(1 if v == value else 0 for v in range(256))
    return int.from_bytes(channel.translate(table), "big")


def main():
    pixels = read_ppm(sys.argv[1])
    wanted = [int(c) for c in sys.argv[2].split(",")]
    hits = -1
    for offset, value in enumerate(wanted):
        mask = matching(pixels[offset::3], value)
        hits = mask if hits < 0 else hits & mask
    print(bin(hits).count("1"))


main()
