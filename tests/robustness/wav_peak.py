"""Prints the seconds of sound in a WAV file and the loudest sample (full scale 1.0) between two
times: wav_peak.py FILE [FROM_SECONDS [TO_SECONDS]]. The file may still be being written: the
samples run to its end whatever its header says."""
import struct
import sys


def read_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise SystemExit(f"{path}: not a WAV file")
    pos = 12
    fmt = None
    while pos + 8 <= len(data):
        chunk, size = data[pos : pos + 4], struct.unpack("<I", data[pos + 4 : pos + 8])[0]
        if chunk == b"fmt ":
            tag, channels, rate, _, align, bits = struct.unpack("<HHIIHH", data[pos + 8 : pos + 24])
            if tag == 0xFFFE:
                tag = struct.unpack("<H", data[pos + 32 : pos + 34])[0]
            fmt = (tag, channels, rate, align, bits)
        elif chunk == b"data":
            if fmt is None:
                raise SystemExit(f"{path}: samples before their format")
            return fmt, data[pos + 8 :]
        pos += 8 + size + (size & 1)
    raise SystemExit(f"{path}: no samples")


def peak(fmt, samples, start, end):
    tag, channels, rate, align, bits = fmt
    first, last = int(start * rate) * align, int(end * rate) * align
    part = samples[first : min(last, len(samples) - len(samples) % align)]
    if tag == 3 and bits == 32:
        values = struct.unpack(f"<{len(part) // 4}f", part)
        return max((abs(v) for v in values), default=0.0)
    if tag == 1 and bits == 16:
        values = struct.unpack(f"<{len(part) // 2}h", part)
        return max((abs(v) for v in values), default=0) / 32768.0
    if tag == 1 and bits == 8:
        return max((abs(v - 128) for v in part), default=0) / 128.0
    raise SystemExit(f"unsupported sample format: tag {tag}, {bits} bits")


def main():
    fmt, samples = read_wav(sys.argv[1])
    seconds = len(samples) / fmt[3] / fmt[2]
    start = float(sys.argv[2]) if len(sys.argv) > 2 else 0.0
    end = float(sys.argv[3]) if len(sys.argv) > 3 else seconds
    print(f"{seconds:.2f} {peak(fmt, samples, start, end):.6f}")


main()
