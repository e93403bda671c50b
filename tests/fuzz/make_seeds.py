#!/usr/bin/env python3
"""Writes the fuzz target's seed corpus into tests/fuzz/seeds: short sounds in the formats SFML's
WAV reader knows, the same tone as FLAC and Ogg Vorbis (SFML's other readers, which the game
accepts too; made with sox), and the layouts the sound checks' unit test walks (honest, lying,
cut short, out of order). Small on purpose: the fuzzer grows the rest. Run again after changing
a case."""
import math
import os
import struct
import subprocess

RATE = 44100
TONE_FRAMES = 100


def chunk(cid, body, claimed=None):
    return cid + struct.pack("<I", len(body) if claimed is None else claimed) + body


def fmt(channels=1, bits=16, tag=1, extensible=False):
    frame = channels * bits // 8
    body = struct.pack("<HHIIHH", 0xFFFE if extensible else tag, channels, RATE, RATE * frame,
                       frame, bits)
    if extensible:
        # The sub-format's GUID begins with the real format tag.
        body += struct.pack("<HHI", 22, bits, 0) + struct.pack("<H", tag) + bytes.fromhex(
            "000000001000800000aa00389b71")
    return chunk(b"fmt ", body)


def tone(channels=1, bits=16):
    out = bytearray()
    for i in range(TONE_FRAMES * channels):
        value = math.sin(i / 5.0)
        if bits == 8:
            out += struct.pack("<B", int(128 + 100 * value))
        elif bits == 16:
            out += struct.pack("<h", int(20000 * value))
        elif bits == 24:
            out += struct.pack("<i", int(4000000 * value))[:3]
        else:
            out += struct.pack("<i", int(1000000000 * value))
    return bytes(out)


def wav(*chunks):
    return chunk(b"RIFF", b"WAVE" + b"".join(chunks))


def main():
    seeds = {
        "mono16.wav": wav(fmt(), chunk(b"data", tone())),
        "stereo16.wav": wav(fmt(2), chunk(b"data", tone(2))),
        "mono8.wav": wav(fmt(1, 8), chunk(b"data", tone(1, 8))),
        "mono24.wav": wav(fmt(1, 24), chunk(b"data", tone(1, 24))),
        "mono32.wav": wav(fmt(1, 32), chunk(b"data", tone(1, 32))),
        "extensible16.wav": wav(fmt(1, 16, extensible=True), chunk(b"data", tone())),
        "list-then-data.wav": wav(fmt(), chunk(b"LIST", b"INFO"), chunk(b"data", tone())),
        "odd-chunk-no-padding.wav": wav(fmt(), chunk(b"junk", b"abc"), chunk(b"data", tone())),
        "odd-chunk-padding.wav": wav(fmt(), chunk(b"junk", b"abc", 3) + b"\0",
                                     chunk(b"data", tone())),
        "data-one-byte-over.wav": wav(fmt(), chunk(b"data", tone(), 2 * TONE_FRAMES + 1)),
        "data-before-format.wav": wav(chunk(b"data", tone()), fmt()),
        "list-claims-2gib.wav": wav(fmt(), chunk(b"LIST", b"INFO", 0x7FFFFFF0),
                                    chunk(b"data", tone())),
        "format-cut-short.wav": wav(fmt())[:30],
        "no-data.wav": wav(fmt()),
        "riff-header-only.wav": wav(),
    }
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
    tone_wav = os.path.join(folder, "mono16.wav")
    for kind in ("flac", "ogg"):
        subprocess.run(["sox", tone_wav, os.path.join(folder, "tone." + kind)], check=True)


if __name__ == "__main__":
    main()
