#!/usr/bin/env python3
# Regenerates assets/sounds/101.wav .. 150.wav from the recipes in bank.py.
# Output is byte-identical from run to run: seeded noise, sox -R, lame without tags.
import argparse
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the tools folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from bank import ROWS, RECIPES, Ctx  # noqa: E402
from synth import Tools, fit, normalize, dc_block  # noqa: E402

MP3_RATE = 11025
MP3_KBPS = 24
FRAME = 576             # samples per MPEG-2.5 layer III frame
LAME_DELAY = 1105       # encoder (576) + decoder (529) delay of lame's output
DECODER_DELAY = 529     # what remains once the first, all-padding frame is dropped
PEAK = 0.708            # -3 dBFS

BITRATES_LSF = [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]


def mp3_plan(seconds):
    """Pick the number of source samples N so that both N and the decoded length
    (whole kept frames) land as close as possible to the wanted duration.
    lame cannot fit an Info/LAME tag into a 24 kbit/s frame at 11025 Hz, so decoders
    get no gapless hints: we drop the leading frame that only holds encoder delay and
    every trailing frame that only holds padding, leaving 529 samples of lead-in."""
    target = int(round(seconds * MP3_RATE))
    best = None
    for n in range(target - 650, target + 651):
        last = (LAME_DELAY + n - 1) // FRAME      # last frame that carries source audio
        decoded = last * FRAME                     # frames 1..last are kept
        cost = (max(abs(n - target), abs(decoded - target)), abs(n - target))
        if best is None or cost < best[0]:
            best = (cost, n, last, decoded)
    _, n, last, decoded = best
    return n, last, decoded


def split_frames(b):
    out = []
    i = 0
    while i + 4 <= len(b):
        h = b[i:i + 4]
        if h[0] != 0xFF or (h[1] & 0xE0) != 0xE0:
            raise ValueError("lost MP3 frame sync at byte %d" % i)
        length = 72000 * BITRATES_LSF[h[2] >> 4] // MP3_RATE + ((h[2] >> 1) & 1)
        out.append(b[i:i + length])
        i += length
    return out


def tpdf(rng):
    return rng.random() - rng.random()


def to_s16(x, rng):
    out = []
    for v in x:
        s = int(round(v * 32767.0 + (tpdf(rng) if v != 0.0 else 0.0)))
        out.append(max(-32768, min(32767, s)))
    return struct.pack("<%dh" % len(out), *out)


def to_u8(x, rng):
    # TPDF dither of one step; exact digital silence stays at 128 so pauses do not hiss.
    out = bytearray(len(x))
    for i, v in enumerate(x):
        if v == 0.0:
            out[i] = 128
            continue
        s = int(round(128.0 + v * 127.0 + tpdf(rng)))
        out[i] = max(0, min(255, s))
    return bytes(out)


def riff(chunks):
    body = b"WAVE"
    for cid, data in chunks:
        body += cid + struct.pack("<I", len(data)) + data
        if len(data) & 1:
            body += b"\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body


def pcm_wav(rate, data):
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    return riff([(b"fmt ", fmt), (b"data", data)])


def mp3_wav(frames, sample_count):
    sizes = [len(f) for f in frames]
    block = max(set(sizes), key=lambda s: (sizes.count(s), s))
    fmt = struct.pack("<HHIIHHH", 0x55, 1, MP3_RATE, 2500, 1, 0, 12)
    fmt += struct.pack("<HIHHH", 1, 2, block, 1, 0)   # wID, fdwFlags, nBlockSize, frames/block, codec delay
    return riff([(b"fmt ", fmt), (b"fact", struct.pack("<I", sample_count)), (b"data", b"".join(frames))])


def lame(x, work, rng):
    raw = os.path.join(work, "enc.raw")
    mp3 = os.path.join(work, "enc.mp3")
    with open(raw, "wb") as f:
        f.write(to_s16(x, rng))
    subprocess.run(["lame", "--quiet", "-r", "-s", "11.025", "--bitwidth", "16", "--signed",
                    "--little-endian", "-m", "m", "-b", str(MP3_KBPS), "--cbr", "--resample", "11.025",
                    "--nores", "-t", raw, mp3], check=True, stderr=subprocess.DEVNULL)
    with open(mp3, "rb") as f:
        return split_frames(f.read())


def decoded_peak(frames, work):
    mp3 = os.path.join(work, "peek.mp3")
    with open(mp3, "wb") as f:
        f.write(b"".join(frames))
    pcm = subprocess.run(["mpg123", "-q", "-s", mp3], check=True, capture_output=True).stdout
    s = struct.unpack("<%dh" % (len(pcm) // 2), pcm)
    return max(abs(v) for v in s) / 32768.0


def encode_mp3(x, n, last, work, seed):
    # Coding noise adds overshoot on sharp attacks and the codec's low-pass shaves clicks;
    # rescale until the decoded peak sits near -3 dBFS too.
    for _ in range(4):
        frames = lame(x, work, random.Random(seed))
        if len(frames) <= last:
            raise RuntimeError("lame wrote %d frames, need %d" % (len(frames), last + 1))
        # --nores keeps every frame self-contained, so dropping frames never breaks the bit reservoir.
        frames = frames[1:last + 1]
        p = decoded_peak(frames, work)
        if PEAK * 0.92 <= p <= PEAK * 1.06:
            break
        g = min(PEAK / p, 0.97 / max(abs(v) for v in x))
        x = [v * g for v in x]
    return mp3_wav(frames, n)


def render(cid, tools):
    row = ROWS[cid]
    if row[0] == "mp3":
        sr = MP3_RATE
        n, last, _ = mp3_plan(row[3])
    else:
        sr, n = row[1], row[2]
        last = None
    rng = random.Random(cid * 7919)
    ctx = Ctx(cid, sr, n, rng, tools)
    x = RECIPES[cid](ctx)
    x = dc_block(x)
    # A recipe that rings past the slot gets a longer fade rather than a chopped tail.
    ring = max((abs(v) for v in x[n:]), default=0.0) > 0.05 * max(abs(v) for v in x)
    x = normalize(fit(x, n, 0.15 if ring else 0.025, sr), PEAK)
    if last is None:
        return pcm_wav(sr, to_u8(x, random.Random(cid)))
    return encode_mp3(x, n, last, tools.work, cid)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets", "sounds"))
    ap.add_argument("--work", default=None, help="scratch directory (default: a fresh temp dir)")
    ap.add_argument("ids", nargs="*", type=int, help="only these clips")
    args = ap.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="clickmonger-sound-")
    tools = Tools(work)
    os.makedirs(args.out, exist_ok=True)
    ids = args.ids or sorted(ROWS)
    for cid in ids:
        image = render(cid, tools)
        with open(os.path.join(args.out, "%d.wav" % cid), "wb") as f:
            f.write(image)
        print("%d.wav  %6d bytes  %s" % (cid, len(image), RECIPES[cid].what), flush=True)
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
