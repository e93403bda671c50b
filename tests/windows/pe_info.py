#!/usr/bin/env python3
"""Reads what a player's Windows sees of a program: its subsystem (2 = GUI, 3 = console), the
DLLs it imports, the kinds of resources it carries (3 icon, 14 icon group, 16 version) and the
strings of its version resource. One "key=value" per line.

Usage: pe_info.py <program.exe>
"""
import re
import struct
import sys


def main(path):
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit(f"{path}: not a PE file")
    sections_count, = struct.unpack_from("<H", data, pe + 6)
    optional_size, = struct.unpack_from("<H", data, pe + 20)
    optional = pe + 24
    magic, = struct.unpack_from("<H", data, optional)
    if magic != 0x20B:
        sys.exit(f"{path}: not a 64-bit program")
    subsystem, = struct.unpack_from("<H", data, optional + 68)
    directories = optional + 112
    sections = []
    table = optional + optional_size
    for i in range(sections_count):
        vsize, vaddr, rawsize, rawptr = struct.unpack_from("<IIII", data, table + 40 * i + 8)
        sections.append((vaddr, max(vsize, rawsize), rawptr))

    def offset(rva):
        for vaddr, size, rawptr in sections:
            if vaddr <= rva < vaddr + size:
                return rva - vaddr + rawptr
        raise ValueError(f"address {rva:#x} is in no section")

    def c_string(at):
        return data[at:data.index(b"\0", at)].decode("ascii")

    print(f"subsystem={subsystem}")

    import_rva, _ = struct.unpack_from("<II", data, directories + 8 * 1)
    at = offset(import_rva)
    while True:
        name_rva = struct.unpack_from("<I", data, at + 12)[0]
        if name_rva == 0:
            break
        print(f"dll={c_string(offset(name_rva))}")
        at += 20

    resource_rva, _ = struct.unpack_from("<II", data, directories + 8 * 2)
    if resource_rva == 0:
        print("resources=")
        return
    root = offset(resource_rva)

    def entries(directory):
        named, ids = struct.unpack_from("<HH", data, directory + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", data, directory + 16 + 8 * i)
            yield name, target

    types = {}
    for name, target in entries(root):
        if not name & 0x80000000:
            types[name] = target
    print("resources=" + ",".join(str(t) for t in sorted(types)))

    if 16 in types:
        # type -> name -> language -> data entry
        level = root + (types[16] & 0x7FFFFFFF)
        _, target = next(entries(level))
        level = root + (target & 0x7FFFFFFF)
        _, target = next(entries(level))
        blob_rva, blob_size = struct.unpack_from("<II", data, root + target)
        blob = data[offset(blob_rva):offset(blob_rva) + blob_size]
        text = blob.decode("utf-16-le", "replace")
        # Each string: its key, padding to a 4-byte boundary, its value, each ended by a 0.
        for key in ("ProductName", "FileDescription", "FileVersion", "ProductVersion",
                    "LegalCopyright", "OriginalFilename"):
            found = re.search(key + "\0+([^\0]+)", text)
            if found:
                print(f"{key}={found.group(1)}")


if __name__ == "__main__":
    main(sys.argv[1])
