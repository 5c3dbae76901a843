#!/usr/bin/env python3
# Verifies every clip in assets/sounds against the bank table: RIFF layout, formats, exact sound
# data bytes, the MP3 clips' gapless tag and the length they decode to (mpg123 and libmpg123 in
# feed mode), how soon each clip sounds, and peak/RMS levels.
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the tools folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from bank import ROWS  # noqa: E402
from make_sounds import crc16  # noqa: E402

TOL = 0.01              # seconds a clip may differ from its row
LEAD_DB = -40.0         # a clip sounds from its first sample above this level ...
LEAD_MAX = 0.002        # ... which must come within this many seconds of its start
DEC_DELAY = 529         # samples a decoder adds in front; the tag's padding must cover it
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
    """Walks the frames; every one must be MPEG-2.5 layer III, 11025 Hz, mono."""
    i = 0
    frames = []
    while i < len(data):
        h = data[i:i + 4]
        if len(h) < 4 or h[0] != 0xFF or (h[1] & 0xE0) != 0xE0:
            raise ValueError("bad sync at %d" % i)
        if (h[1] >> 3) & 3 != 0 or (h[1] >> 1) & 3 != 1:
            raise ValueError("not MPEG-2.5 layer III")
        if (h[2] >> 2) & 3 != 0 or (h[3] >> 6) != 3:
            raise ValueError("not 11025 Hz mono")
        size = 72000 * BITRATES_LSF[h[2] >> 4] // 11025 + ((h[2] >> 1) & 1)
        if size == 0 or i + size > len(data):
            raise ValueError("partial or free-format frame at %d" % i)
        frames.append(data[i:i + size])
        i += size
    return frames


def gapless_tag(frames, fact):
    """Problems with the leading Xing/Info frame and its LAME tag: it must count the frames and
    bytes that follow it, carry the delay and padding that leave exactly `fact` samples, and
    both of its checksums must hold."""
    f = frames[0]
    side = 4 + 9                                   # header, mono MPEG-2 side info
    if f[side:side + 4] not in (b"Xing", b"Info"):
        return ["no Xing/Info frame"]
    flags = struct.unpack(">I", f[side + 4:side + 8])[0]
    if flags & 3 != 3:
        return ["Xing frame without frame and byte counts"]
    count, total = struct.unpack(">II", f[side + 8:side + 16])
    o = side + 16 + (100 if flags & 4 else 0) + (4 if flags & 8 else 0)
    tag = f[o:o + 36]
    problems = []
    if count != len(frames) - 1 or total != sum(len(x) for x in frames):
        problems.append("Xing counts")
    if len(tag) < 36 or tag[:4] != b"LAME":
        return problems + ["no LAME tag"]
    delay = (tag[21] << 4) | (tag[22] >> 4)
    padding = ((tag[22] & 15) << 8) | tag[23]
    if count * 576 - delay - padding != fact:
        problems.append("tag delay %d + padding %d do not leave fact" % (delay, padding))
    if padding < DEC_DELAY:
        problems.append("padding below decoder delay")
    if struct.unpack(">H", tag[32:34])[0] != crc16(b"".join(frames[1:])):
        problems.append("music CRC")
    if struct.unpack(">H", tag[34:36])[0] != crc16(f[:o + 34]):
        problems.append("tag CRC")
    # Every audio frame must hold its own main data: the generator re-wraps frames on that basis.
    if any(x[4] for x in frames[1:]):
        problems.append("bit reservoir used")
    return problems


def levels_u8(data):
    x = [(v - 128) / 128.0 for v in data]
    clipped = sum(1 for v in data if v in (0, 255))
    return x, clipped


def s16(pcm):
    return struct.unpack("<%dh" % (len(pcm) // 2), pcm)


def decode_mp3(data, work, feeder):
    """Decodes with the mpg123 command (gapless by default) and with libmpg123 in feed mode;
    returns the rate, the samples of each, and the clipped count."""
    mp3 = os.path.join(work, "c.mp3")
    wav = os.path.join(work, "c.wav")
    raw = os.path.join(work, "c.s16")
    with open(mp3, "wb") as f:
        f.write(data)
    subprocess.run(["mpg123", "-q", "-w", wav, mp3], check=True, stderr=subprocess.DEVNULL)
    with open(wav, "rb") as f:
        b = f.read()
    ch = dict(chunks(b))
    fmt = struct.unpack("<HHIIHH", ch[b"fmt "][:16])
    s = s16(ch[b"data"])
    out = subprocess.run([feeder, mp3, raw], check=True, capture_output=True, text=True).stdout.split()
    with open(raw, "rb") as f:
        fed = s16(f.read())
    if int(out[1]) != len(fed):
        raise ValueError("feed decoder counted %s, wrote %d" % (out[1], len(fed)))
    clipped = sum(1 for v in s if v in (32767, -32768))
    return fmt[2], [v / 32768.0 for v in s], int(out[0]), fed, clipped


def build_feeder(work):
    exe = os.path.join(work, "feed_decode")
    subprocess.run(["cc", "-O2", "-o", exe, os.path.join(HERE, "feed_decode.c"), "-lmpg123"], check=True)
    return exe


def lead_in(x):
    level = 10 ** (LEAD_DB / 20.0)
    return next((i for i, v in enumerate(x) if abs(v) > level), len(x))


def db(v):
    return -99.0 if v <= 0 else 20.0 * math.log10(v)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets", "sounds")
    work = tempfile.mkdtemp(prefix="clickmonger-check-")
    feeder = build_feeder(work)
    fails = 0
    sums = {"mp3": [0, 0], "pcm": [0, 0]}
    print("id   kind   rate   data/row bytes  samples   row s  dec s  lead ms  peak dB  rms dB  clip  result")
    for cid in sorted(ROWS):
        kind, row_rate, row_bytes, secs = ROWS[cid]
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
            sums[kind][0] += len(data)
            sums[kind][1] += row_bytes
            if chans != 1:
                problems.append("channels")
            if len(data) != row_bytes:
                problems.append("data bytes")
            if kind == "pcm":
                if names != [b"fmt ", b"data"] or len(fmt) != 16:
                    problems.append("chunks")
                if (tag, rate, avg, align, bits) != (1, row_rate, row_rate, 1, 8):
                    problems.append("fmt")
                count = len(data)
                x, clipped = levels_u8(data)
            else:
                if names != [b"fmt ", b"fact", b"data"] or len(fmt) != 30:
                    problems.append("chunks")
                cb, wid, flags, block, fpb, delay = struct.unpack("<HHIHHH", fmt[16:30])
                if (tag, rate, avg, align, bits, cb) != (0x55, 11025, 2500, 1, 0, 12):
                    problems.append("fmt")
                if (wid, flags, fpb, delay) != (1, 2, 1, 0):
                    problems.append("mp3 ext")
                frames = mp3_frames(data)
                if block not in [len(f) for f in frames]:
                    problems.append("block size")
                fact = struct.unpack("<I", d[b"fact"])[0]
                if fact != int(round(secs * 11025)):
                    problems.append("fact %d" % fact)
                problems += gapless_tag(frames, fact)
                rate, x, fed_rate, fed, clipped = decode_mp3(data, work, feeder)
                if rate != 11025 or fed_rate != 11025:
                    problems.append("decoded rate")
                if len(x) != fact:
                    problems.append("mpg123 decodes %d samples" % len(x))
                if len(fed) != fact:
                    problems.append("feed mode decodes %d samples" % len(fed))
                elif [round(v * 32768.0) for v in x] != list(fed):
                    problems.append("feed mode samples differ")
                count = len(x)
            dec_s = count / float(rate)
            if abs(dec_s - secs) > TOL:
                problems.append("length")
            lead = lead_in(x)
            if lead > LEAD_MAX * rate:
                problems.append("lead-in")
            pk = max(abs(v) for v in x)
            rms = math.sqrt(sum(v * v for v in x) / len(x))
            if pk < 0.3 or db(rms) < -40:
                problems.append("too quiet")
            if clipped:
                problems.append("clipped")
            print("%d  %-4s  %5d  %6d/%6d  %8d  %6.2f  %5.3f  %7.2f  %7.1f  %6.1f  %4d  %s" % (
                cid, kind.upper(), rate, len(data), row_bytes, count, secs, dec_s, 1000.0 * lead / rate,
                db(pk), db(rms), clipped, "OK" if not problems else "FAIL " + ",".join(problems)))
        except Exception as e:  # a broken file must show up as a failure, not stop the table
            problems.append(str(e))
            print("%d  FAIL %s" % (cid, e))
        fails += bool(problems)
    for kind in ("mp3", "pcm"):
        print("%s sound data: %d bytes, rows %d" % (kind.upper(), sums[kind][0], sums[kind][1]))
    print("%d of %d clips OK" % (len(ROWS) - fails, len(ROWS)))
    shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if fails else 0)


if __name__ == "__main__":
    main()
