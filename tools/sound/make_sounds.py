#!/usr/bin/env python3
# Regenerates assets/sounds/101.wav .. 150.wav from the recipes in bank.py.
# Output is byte-identical from run to run: seeded noise, sox -R, lame writing no tag of its own,
# mpg123's generic decoder wherever decoded samples steer a choice.
import argparse
import math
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
FRAME = 576             # samples per MPEG-2.5 layer III frame
ENC_DELAY = 576         # lame's encoder delay: its first frame ends where the clip begins
DEC_DELAY = 529         # decoder delay; gapless decoders add it to the tag's delay themselves
MIN_PADDING = DEC_DELAY  # gapless decoders need the last kept sample inside the decoded frames
SOURCE_KBPS = (16, 24, 32)  # encodes whose frames get mixed; sizes 104/156/208 are steps of 52
INFO_KBPS = 16          # smallest frame that holds the Xing header and LAME tag (no seek table)
NOISE_FLOOR = 1152 * 10 ** (-66 / 10.0)  # error energy per frame window that nobody hears
PEAK = 0.708            # -3 dBFS
LEAD_DB = -40.0         # the clip counts as sounding from the first sample above this level
LEAD_KEEP = 0.0005      # seconds of the rise kept before it, so the cut makes no click

BITRATES_LSF = [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]


def frame_size(kbps, pad=0):
    return 72000 * kbps // MP3_RATE + pad


class Frame:
    """One lame frame: its bytes, the bytes its own main data needs, and its block type."""

    def __init__(self, b):
        self.b = b
        side = int.from_bytes(b[4:13], "big")          # 72 bits of mono MPEG-2 side info
        if side >> 64:
            raise ValueError("frame uses the bit reservoir")
        part23 = (side >> 51) & 0xFFF
        self.need = 13 + (part23 + 7) // 8
        self.block = (side >> 21) & 7 if (side >> 24) & 1 else 0

    def wrapped(self, size):
        """The same audio in a frame of `size` bytes: main data unchanged, the rest ancillary zeros."""
        kbps, pad = next((k, p) for k in BITRATES_LSF[1:9] for p in (0, 1) if frame_size(k, p) == size)
        if size < self.need:
            raise ValueError("frame of %d bytes cannot hold %d" % (size, self.need))
        h = bytearray(self.b[:4])
        h[2] = (BITRATES_LSF.index(kbps) << 4) | (h[2] & 0x0D) | (pad << 1)
        body = self.b[4:self.need]
        return bytes(h) + body + bytes(size - 4 - len(body))


def split_frames(b):
    out = []
    i = 0
    while i + 4 <= len(b):
        h = b[i:i + 4]
        if h[0] != 0xFF or (h[1] & 0xE0) != 0xE0:
            raise ValueError("lost MP3 frame sync at byte %d" % i)
        length = frame_size(BITRATES_LSF[h[2] >> 4], (h[2] >> 1) & 1)
        out.append(Frame(b[i:i + length]))
        i += length
    return out


def crc16(data, crc=0):
    # The CRC-16 (polynomial 0x8005, reflected) that the LAME tag uses for both of its checksums.
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def info_frame(header, audio, delay, padding):
    """A Xing frame with a LAME tag: frame count, byte count, encoder delay and padding, so a
    gapless decoder drops exactly the delay in front and the padding behind the clip. Its side
    info is all zero, so a decoder that does not know the tag plays it as 576 samples of silence."""
    size = frame_size(INFO_KBPS)
    f = bytearray(size)
    f[:4] = header[:4]
    f[2] = (BITRATES_LSF.index(INFO_KBPS) << 4) | (header[2] & 0x0C)
    body = b"".join(audio)
    total = size + len(body)
    o = 13
    f[o:o + 20] = b"Xing" + struct.pack(">IIII", 1 | 2 | 8, len(audio), total, 0)  # frames, bytes, quality
    o += 20
    lame_tag = bytearray(36)
    lame_tag[0:9] = b"LAME3.100"
    lame_tag[20] = SOURCE_KBPS[0]                   # lowest bit rate of the mix
    lame_tag[21:24] = bytes([delay >> 4, ((delay & 15) << 4) | (padding >> 8), padding & 255])
    lame_tag[28:32] = struct.pack(">I", total)
    lame_tag[32:34] = struct.pack(">H", crc16(body))
    f[o:o + 36] = lame_tag
    f[o + 34:o + 36] = struct.pack(">H", crc16(bytes(f[:o + 34])))
    return bytes(f)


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
    sizes = [len(f) for f in frames[1:]]
    block = max(set(sizes), key=lambda s: (sizes.count(s), s))
    fmt = struct.pack("<HHIIHHH", 0x55, 1, MP3_RATE, 2500, 1, 0, 12)
    fmt += struct.pack("<HIHHH", 1, 2, block, 1, 0)   # wID, fdwFlags, nBlockSize, frames/block, codec delay
    return riff([(b"fmt ", fmt), (b"fact", struct.pack("<I", sample_count)), (b"data", b"".join(frames))])


def lame_versions(x, work, rng):
    """The same 16-bit input encoded once per SOURCE_KBPS. With --nores every frame stands alone,
    and lame picks its block types before it spends bits, so frame i of one encode can stand in
    for frame i of another (checked below: a mismatch would break the overlap between frames)."""
    raw = os.path.join(work, "enc.raw")
    with open(raw, "wb") as f:
        f.write(to_s16(x, rng))
    out = []
    for kbps in SOURCE_KBPS:
        mp3 = os.path.join(work, "enc%d.mp3" % kbps)
        subprocess.run(["lame", "--quiet", "-r", "-s", "11.025", "--bitwidth", "16", "--signed",
                        "--little-endian", "-m", "m", "--resample", "11.025", "--nores", "-t",
                        # VBR at its best quality held to one bit rate: every frame is exactly
                        # that size (no padding byte) and gets lame's finest quantisation.
                        "-V", "0", "-b", str(kbps), "-B", str(kbps), "-F", raw, mp3], check=True, stderr=subprocess.DEVNULL)
        with open(mp3, "rb") as f:
            out.append(split_frames(f.read()))
    blocks = [[fr.block for fr in v] for v in out]
    if any(b != blocks[0] for b in blocks):
        raise RuntimeError("lame chose different block types at different bit rates")
    return out


def mpg123_decode(stream, work):
    mp3 = os.path.join(work, "dec.mp3")
    with open(mp3, "wb") as f:
        f.write(stream)
    # The generic decoder gives the same samples on every x86-64, whatever its vector units.
    pcm = subprocess.run(["mpg123", "-q", "--cpu", "generic", "-s", mp3],
                         check=True, capture_output=True).stdout
    return [v / 32768.0 for v in struct.unpack("<%dh" % (len(pcm) // 2), pcm)]


def assemble(audio, n):
    padding = len(audio) * FRAME - ENC_DELAY - n
    return [info_frame(audio[0], audio, ENC_DELAY, padding)] + audio


def window_energy(x, y, frames):
    """Signal and error energy in each frame's reach: frame i's IMDCT covers two granules,
    source samples [576 i - 1105, 576 i + 47)."""
    sig, err = [], []
    for i in range(frames):
        lo = max(0, i * FRAME - ENC_DELAY - DEC_DELAY)
        hi = min(len(x), (i + 2) * FRAME - ENC_DELAY - DEC_DELAY)
        sig.append(sum(v * v for v in x[lo:hi]))
        err.append(sum((x[j] - y[j]) ** 2 for j in range(lo, hi)))
    return sig, err


def allocate(x, n, versions, budget, work):
    """Picks, per frame, which encode to keep so that the frames fit `budget` bytes: everything
    starts at the lowest rate, then the upgrade that lowers coding noise (in dB, ignoring noise
    below NOISE_FLOOR) the most per extra byte goes first, until no upgrade fits."""
    count = len(versions[0])
    cost = []
    for v in versions:
        y = mpg123_decode(b"".join(assemble([fr.b for fr in v], n)), work)
        if len(y) != n:
            raise RuntimeError("gapless decode gave %d samples, want %d" % (len(y), n))
        cost.append([10.0 * math.log10(e + NOISE_FLOOR) for e in window_energy(x, y, count)[1]])
    steps = [frame_size(k) for k in SOURCE_KBPS]
    size = [[min(s for s in steps if s >= v[i].need) for i in range(count)] for v in versions]
    level = [0] * count
    total = sum(size[0])
    while True:
        best = None
        for i in range(count):
            for up in range(level[i] + 1, len(versions)):
                extra = size[up][i] - size[level[i]][i]
                gain = cost[level[i]][i] - cost[up][i]
                if gain <= 0 or total + extra > budget:
                    continue
                key = (extra == 0, gain / max(extra, 1))
                if best is None or key > best[0]:
                    best = (key, i, up, extra)
        if best is None:
            break
        _, i, up, extra = best
        level[i] = up
        total += extra
    return [(versions[level[i]][i], size[level[i]][i]) for i in range(count)]


def fill(chosen, budget):
    """Grows frame wrappers (spare bytes are ancillary zeros) until the frames total `budget`:
    whole 52-byte steps up to 32 kbit/s first, then the padding bit for any remainder."""
    sizes = [s for _, s in chosen]
    spare = budget - sum(sizes)
    top = frame_size(SOURCE_KBPS[-1])
    for i in range(len(sizes)):
        while spare >= 52 and sizes[i] + 52 <= top:
            sizes[i] += 52
            spare -= 52
    for i in range(len(sizes)):
        if spare and sizes[i] % 52 == 0:
            sizes[i] += 1
            spare -= 1
    if spare:
        raise RuntimeError("cannot grow the frames by %d more bytes" % spare)
    return [fr.wrapped(s) for (fr, _), s in zip(chosen, sizes)]


def encode_mp3(x, n, data_bytes, work, seed):
    """Frames 0..F-1 of lame's output hold the clip (frame 0 carries the first samples' overlap),
    with F the fewest frames that leave the decoder its 529 samples of padding; a Xing/LAME
    frame in front tells gapless decoders to drop delay and padding, leaving exactly n samples."""
    count = -(-(ENC_DELAY + n + MIN_PADDING) // FRAME)
    budget = data_bytes - frame_size(INFO_KBPS)
    # Coding noise adds overshoot on sharp attacks and the codec's low-pass shaves clicks;
    # rescale until the decoded peak sits near -3 dBFS too.
    for _ in range(4):
        versions = lame_versions(x, work, random.Random(seed))
        if any(len(v) < count for v in versions):
            raise RuntimeError("lame wrote %d frames, need %d" % (min(len(v) for v in versions), count))
        versions = [v[:count] for v in versions]
        frames = assemble(fill(allocate(x, n, versions, budget, work), budget), n)
        y = mpg123_decode(b"".join(frames), work)
        p = max(abs(v) for v in y)
        if PEAK * 0.92 <= p <= PEAK * 1.06:
            break
        g = min(PEAK / p, 0.97 / max(abs(v) for v in x))
        x = [v * g for v in x]
    return mp3_wav(frames, n)


def trim_lead_in(x, sr):
    """Starts the clip where it first reaches LEAD_DB once normalised to PEAK, so a clip sounds
    the moment it is played; LEAD_KEEP of the rise before that point stays to avoid a click."""
    top = max((abs(v) for v in x), default=0.0)
    level = top * 10 ** (LEAD_DB / 20.0) / PEAK
    first = next((i for i, v in enumerate(x) if abs(v) > level), 0)
    return x[max(0, first - int(round(LEAD_KEEP * sr))):]


def render(cid, tools):
    kind, sr, data_bytes, seconds = ROWS[cid]
    n = int(round(seconds * MP3_RATE)) if kind == "mp3" else data_bytes
    rng = random.Random(cid * 7919)
    ctx = Ctx(cid, sr, n, rng, tools)
    x = RECIPES[cid](ctx)
    x = trim_lead_in(dc_block(x), sr)
    # A recipe that rings past the slot gets a longer fade rather than a chopped tail.
    ring = max((abs(v) for v in x[n:]), default=0.0) > 0.05 * max(abs(v) for v in x)
    x = normalize(fit(x, n, 0.15 if ring else 0.025, sr), PEAK)
    if kind == "pcm":
        return pcm_wav(sr, to_u8(x, random.Random(cid)))
    return encode_mp3(x, n, data_bytes, tools.work, cid)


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
