#!/usr/bin/python3
"""Packs the announcer's readings (16-bit mono WAV files) into one file that gzip
shrinks far better than the recordings: each sample as the error of a straight-line
guess from the two before it, every file's high bytes first and then every file's low
bytes. The page unpacks it (unpackReadings in page/page.js) into the same WAV files,
byte for byte; this script checks that before it writes.

    pack_readings.py OUTPUT WAV...

Layout, little-endian: "RBRD", u32 count; per file: u16 name length, name (UTF-8),
u32 bytes before the samples, those bytes, u32 samples, u32 bytes after, those bytes;
then the high bytes of every file's guess errors, then their low bytes.
"""

import os
import struct
import sys


def samples_span(wav):
    """Where the 16-bit samples lie: the data chunk of a RIFF WAVE file."""
    if wav[:4] != b"RIFF" or wav[8:12] != b"WAVE":
        raise ValueError("not a WAV file")
    at = 12
    while at + 8 <= len(wav):
        tag, size = wav[at:at + 4], struct.unpack_from("<I", wav, at + 4)[0]
        if tag == b"fmt ":
            channels, = struct.unpack_from("<H", wav, at + 10)
            bits, = struct.unpack_from("<H", wav, at + 22)
            if (channels, bits) != (1, 16):
                raise ValueError("not 16-bit mono")
        if tag == b"data":
            return at + 8, min(size, len(wav) - at - 8) // 2
        at += 8 + size + (size & 1)
    raise ValueError("no samples")


def errors(samples):
    """Each sample less the guess 2*a - b from the two before it, zigzagged to 0..65535."""
    out = []
    a = b = 0
    for x in samples:
        e = (x - (2 * a - b) + 32768) % 65536 - 32768  # wraps as 16-bit arithmetic does
        out.append(((e << 1) ^ (e >> 15)) & 0xFFFF)
        b, a = a, x
    return out


def unpack(packed):
    """The packer's own reading of its output, as the page reads it."""
    count, = struct.unpack_from("<I", packed, 4)
    at, entries = 8, []
    for _ in range(count):
        n, = struct.unpack_from("<H", packed, at)
        name = packed[at + 2:at + 2 + n].decode()
        at += 2 + n
        head_size, = struct.unpack_from("<I", packed, at)
        head = packed[at + 4:at + 4 + head_size]
        at += 4 + head_size
        samples, tail_size = struct.unpack_from("<II", packed, at)
        tail = packed[at + 8:at + 8 + tail_size]
        at += 8 + tail_size
        entries.append((name, head, samples, tail))
    total = sum(e[2] for e in entries)
    high, low = packed[at:at + total], packed[at + total:at + 2 * total]
    files, k = {}, 0
    for name, head, samples, tail in entries:
        body = bytearray()
        a = b = 0
        for i in range(k, k + samples):
            z = high[i] << 8 | low[i]
            x = ((z >> 1) ^ -(z & 1)) + 2 * a - b
            x = (x + 32768) % 65536 - 32768
            body += struct.pack("<h", x)
            b, a = a, x
        k += samples
        files[name] = head + bytes(body) + tail
    return files


def main():
    output, paths = sys.argv[1], sorted(sys.argv[2:])
    entries, high, low = [], bytearray(), bytearray()
    originals = {}
    for path in paths:
        with open(path, "rb") as f:
            wav = f.read()
        name = os.path.basename(path)
        originals[name] = wav
        start, count = samples_span(wav)
        samples = struct.unpack_from(f"<{count}h", wav, start)
        for z in errors(samples):
            high.append(z >> 8)
            low.append(z & 0xFF)
        encoded = name.encode()
        tail = wav[start + 2 * count:]
        entries.append(struct.pack("<H", len(encoded)) + encoded + struct.pack("<I", start) + wav[:start] +
                       struct.pack("<II", count, len(tail)) + tail)
    packed = b"RBRD" + struct.pack("<I", len(entries)) + b"".join(entries) + bytes(high) + bytes(low)
    if unpack(packed) != originals:
        print("error: the packed readings do not unpack to the recordings", file=sys.stderr)
        return 1
    with open(output, "wb") as f:
        f.write(packed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
