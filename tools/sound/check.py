#!/usr/bin/env python3
# Verifies every clip in assets/sounds against the bank table: RIFF layout, formats, lengths,
# and (for the MP3 clips) the length mpg123 actually decodes. Also prints peak/RMS levels.
import math
import os
import struct
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the tools folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from bank import ROWS  # noqa: E402

TOL = 0.06
BITRATES_LSF = [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]


def chunks(b):
    if b[:4] != b"RIFF" or b[8:12] != b"WAVE":
        raise ValueError("not RIFF/WAVE")
    if struct.unpack("<I", b[4:8])[0] != len(b) - 8:
        raise ValueError("RIFF size %d vs file %d" % (struct.unpack("<I", b[4:8])[0], len(b) - 8))
    out = []
    i = 12
    while i < len(b):
        cid = b[i:i + 4]
        size = struct.unpack("<I", b[i + 4:i + 8])[0]
        out.append((cid, b[i + 8:i + 8 + size]))
        i += 8 + size + (size & 1)
    if i != len(b):
        raise ValueError("trailing bytes")
    return out


def mp3_frames(data):
    """Walks the frames; every one must be MPEG-2.5 layer III, 11025 Hz, mono, no CRC."""
    i = 0
    sizes = []
    while i < len(data):
        h = data[i:i + 4]
        if len(h) < 4 or h[0] != 0xFF or (h[1] & 0xE0) != 0xE0:
            raise ValueError("bad sync at %d" % i)
        if (h[1] >> 3) & 3 != 0 or (h[1] >> 1) & 3 != 1:
            raise ValueError("not MPEG-2.5 layer III")
        if (h[2] >> 2) & 3 != 0 or (h[3] >> 6) != 3:
            raise ValueError("not 11025 Hz mono")
        size = 72000 * BITRATES_LSF[h[2] >> 4] // 11025 + ((h[2] >> 1) & 1)
        sizes.append(size)
        i += size
    if i != len(data):
        raise ValueError("partial last frame")
    return sizes


def levels_u8(data):
    x = [(v - 128) / 128.0 for v in data]
    clipped = sum(1 for v in data if v in (0, 255))
    return x, clipped


def decode_mp3(data, work):
    mp3 = os.path.join(work, "c.mp3")
    wav = os.path.join(work, "c.wav")
    with open(mp3, "wb") as f:
        f.write(data)
    subprocess.run(["mpg123", "-q", "-w", wav, mp3], check=True, stderr=subprocess.DEVNULL)
    with open(wav, "rb") as f:
        b = f.read()
    ch = dict(chunks(b))
    fmt = struct.unpack("<HHIIHH", ch[b"fmt "][:16])
    pcm = ch[b"data"]
    s = struct.unpack("<%dh" % (len(pcm) // 2), pcm)
    clipped = sum(1 for v in s if v in (32767, -32768))
    return fmt[2], [v / 32768.0 for v in s], clipped


def db(v):
    return -99.0 if v <= 0 else 20.0 * math.log10(v)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets", "sounds")
    work = tempfile.mkdtemp(prefix="clickmonger-check-")
    fails = 0
    print("id   tag     rate  bytes/fact   row s  file s  dec s  peak dB  rms dB  clip  result")
    for cid in sorted(ROWS):
        row = ROWS[cid]
        path = os.path.join(root, "%d.wav" % cid)
        problems = []
        try:
            b = open(path, "rb").read()
            ch = chunks(b)
            names = [c for c, _ in ch]
            d = dict(ch)
            fmt = d[b"fmt "]
            tag, chans, rate, avg, align, bits = struct.unpack("<HHIIHH", fmt[:16])
            data = d[b"data"]
            if chans != 1:
                problems.append("channels")
            if row[0] == "pcm":
                secs = row[3]
                if names != [b"fmt ", b"data"] or len(fmt) != 16:
                    problems.append("chunks")
                if (tag, rate, avg, align, bits) != (1, row[1], row[1], 1, 8):
                    problems.append("fmt")
                if len(data) != row[2]:
                    problems.append("data size")
                count = len(data)
                file_s = count / rate
                dec_s = file_s
                x, clipped = levels_u8(data)
            else:
                secs = row[3]
                if names != [b"fmt ", b"fact", b"data"] or len(fmt) != 30:
                    problems.append("chunks")
                cb, wid, flags, block, fpb, delay = struct.unpack("<HHIHHH", fmt[16:30])
                if (tag, rate, avg, align, bits, cb) != (0x55, 11025, 2500, 1, 0, 12):
                    problems.append("fmt")
                if (wid, flags, fpb) != (1, 2, 1) or delay not in (0, 1393):
                    problems.append("mp3 ext")
                sizes = mp3_frames(data)
                if block not in sizes:
                    problems.append("block size")
                count = struct.unpack("<I", d[b"fact"])[0]
                file_s = count / 11025.0
                drate, x, clipped = decode_mp3(data, work)
                if drate != 11025:
                    problems.append("decoded rate")
                dec_s = len(x) / float(drate)
            if abs(file_s - secs) > TOL:
                problems.append("length")
            if abs(dec_s - secs) > TOL:
                problems.append("decoded length")
            pk = max(abs(v) for v in x)
            rms = math.sqrt(sum(v * v for v in x) / len(x))
            if pk < 0.3 or db(rms) < -40:
                problems.append("too quiet")
            if clipped:
                problems.append("clipped")
            print("%d  %-6s %5d  %10d  %6.2f  %6.3f  %5.3f  %7.1f  %6.1f  %4d  %s" % (
                cid, row[0].upper(), rate, count, secs, file_s, dec_s, db(pk), db(rms), clipped,
                "OK" if not problems else "FAIL " + ",".join(problems)))
        except Exception as e:  # a broken file must show up as a failure, not stop the table
            problems.append(str(e))
            print("%d  FAIL %s" % (cid, e))
        fails += bool(problems)
    print("%d of %d clips OK" % (len(ROWS) - fails, len(ROWS)))
    sys.exit(1 if fails else 0)


if __name__ == "__main__":
    main()
