# Small sample-by-sample synthesis toolkit for the sound bank (standard library only).
# Signals are plain lists of floats in [-1, 1]; every random source is a seeded random.Random.
import math
import os
import struct
import subprocess

TAU = 2.0 * math.pi


def ns(sr, sec):
    return int(round(sec * sr))


def zeros(n):
    return [0.0] * n


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def _polyblep(t, dt):
    # Softens the saw/square discontinuities so the upper harmonics do not fold back
    # (we synthesize straight at 8-11 kHz, where aliasing would be very audible).
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(sr, dur, freq, shape="sine", phase=0.0, vib_rate=0.0, vib_depth=0.0, vib_delay=0.0):
    """freq: Hz or callable(t) -> Hz. vib_depth is a fraction of the frequency."""
    n = ns(sr, dur)
    out = [0.0] * n
    ph = phase % 1.0
    fcall = callable(freq)
    f = freq
    sin = math.sin
    for i in range(n):
        t = i / sr
        if fcall:
            f = freq(t)
        fi = f
        if vib_depth:
            ramp = 1.0 if vib_delay <= 0 else min(1.0, t / vib_delay)
            fi = f * (1.0 + vib_depth * ramp * sin(TAU * vib_rate * t))
        dt = fi / sr
        if dt > 0.49:
            dt = 0.49
        if shape == "sine":
            v = sin(TAU * ph)
        elif shape == "saw":
            v = 2.0 * ph - 1.0 - _polyblep(ph, dt)
        elif shape == "square":
            v = (1.0 if ph < 0.5 else -1.0) + _polyblep(ph, dt) - _polyblep((ph + 0.5) % 1.0, dt)
        elif shape == "tri":
            v = 4.0 * ph - 1.0 if ph < 0.5 else 3.0 - 4.0 * ph
        elif shape == "pulse25":
            v = (1.0 if ph < 0.25 else -1.0) + _polyblep(ph, dt) - _polyblep((ph + 0.75) % 1.0, dt)
        else:
            raise ValueError(shape)
        out[i] = v
        ph += dt
        if ph >= 1.0:
            ph -= 1.0
    return out


def partials(sr, dur, f0, ratios, amps, decays, rng=None, detune=0.0):
    """Inharmonic struck-body tone: sum of exponentially decaying sines."""
    n = ns(sr, dur)
    out = [0.0] * n
    nyq = sr * 0.47
    for r, a, d in zip(ratios, amps, decays):
        f = f0 * r
        if rng is not None and detune:
            f *= 1.0 + rng.uniform(-detune, detune)
        if f >= nyq:
            continue
        w = TAU * f / sr
        k = math.exp(-1.0 / (d * sr))
        ph = rng.random() * TAU if rng is not None else 0.0
        # Recursive sine oscillator: cheap and exact enough for short decays.
        s1 = math.sin(ph - w)
        s2 = math.sin(ph - 2 * w)
        c = 2.0 * math.cos(w)
        g = a
        for i in range(n):
            s0 = c * s1 - s2
            out[i] += g * s0
            s2 = s1
            s1 = s0
            g *= k
            if g < 1e-5:
                break
    return out


def noise(n, rng):
    r = rng.random
    return [2.0 * r() - 1.0 for _ in range(n)]


def env_points(sr, n, pts, curve=1.0):
    """Piecewise envelope through (time, value) points; curve > 1 bends segments exponentially."""
    out = [0.0] * n
    pts = sorted(pts)
    j = 0
    for i in range(n):
        t = i / sr
        while j + 1 < len(pts) and pts[j + 1][0] <= t:
            j += 1
        if j + 1 >= len(pts):
            out[i] = pts[-1][1]
            continue
        t0, v0 = pts[j]
        t1, v1 = pts[j + 1]
        u = 0.0 if t1 <= t0 else (t - t0) / (t1 - t0)
        if u < 0:
            u = 0.0
        if curve != 1.0:
            u = u ** curve if v1 < v0 else 1.0 - (1.0 - u) ** curve
        out[i] = v0 + (v1 - v0) * u
    return out


def env_adsr(sr, n, a, d, s, r, hold=None):
    """Attack/decay/sustain, release starting at `hold` seconds (default: so it ends at n)."""
    total = n / sr
    if hold is None:
        hold = max(a + d, total - r)
    return env_points(sr, n, [(0, 0), (a, 1), (a + d, s), (hold, s), (hold + r, 0)])


def env_exp(sr, n, tau, attack=0.002):
    out = [0.0] * n
    na = max(1, ns(sr, attack))
    for i in range(n):
        t = i / sr
        g = math.exp(-max(0.0, t - attack) / tau)
        out[i] = g * (i / na if i < na else 1.0)
    return out


def mul(x, y):
    return [a * b for a, b in zip(x, y)]


def scale(x, g):
    return [a * g for a in x]


def add_into(dst, src, offset_samples, gain=1.0):
    end = min(len(dst), offset_samples + len(src))
    for i in range(max(0, offset_samples), end):
        dst[i] += gain * src[i - offset_samples]
    return dst


def mix(sr, dur, parts):
    """parts: iterable of (start seconds, signal, gain)."""
    out = zeros(ns(sr, dur))
    for t, sig, g in parts:
        add_into(out, sig, ns(sr, t), g)
    return out


def concat(*sigs):
    out = []
    for s in sigs:
        out.extend(s)
    return out


def svf(x, sr, cutoff, q=0.707, mode="lp", block=8):
    """Topology-preserving state-variable filter; cutoff Hz or callable(t) -> Hz."""
    n = len(x)
    out = [0.0] * n
    ic1 = ic2 = 0.0
    k = 1.0 / q
    ccall = callable(cutoff)
    g = a1 = a2 = a3 = 0.0
    lim = sr * 0.45
    for i in range(n):
        if i % block == 0 or i == 0:
            fc = cutoff(i / sr) if ccall else cutoff
            fc = min(max(fc, 10.0), lim)
            g = math.tan(math.pi * fc / sr)
            a1 = 1.0 / (1.0 + g * (g + k))
            a2 = g * a1
            a3 = g * a2
            if not ccall:
                block = n + 1
        v0 = x[i]
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "lp":
            out[i] = v2
        elif mode == "bp":
            out[i] = v1 * k  # unity gain at the centre
        elif mode == "hp":
            out[i] = v0 - k * v1 - v2
        else:
            raise ValueError(mode)
    return out


def formants(x, sr, fmts, q=8.0):
    """Parallel band-pass bank: fmts is a list of (Hz or callable, gain)."""
    out = zeros(len(x))
    for f, g in fmts:
        add_into(out, svf(x, sr, f, q, "bp"), 0, g)
    return out


def onepole_lp(x, sr, fc):
    a = math.exp(-TAU * fc / sr)
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = (1 - a) * v + a * y
        out[i] = y
    return out


def dc_block(x, r=0.995):
    out = [0.0] * len(x)
    px = py = 0.0
    for i, v in enumerate(x):
        py = v - px + r * py
        px = v
        out[i] = py
    return out


def softclip(x, drive=1.0):
    return [math.tanh(drive * v) for v in x]


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def normalize(x, target=0.708):
    p = peak(x)
    return x if p == 0 else [v * target / p for v in x]


def karplus(sr, dur, f0, rng, bright=0.5, decay=0.996):
    """Plucked string (harp, lute)."""
    n = ns(sr, dur)
    period = max(2, int(round(sr / f0)))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    # A softer pluck: smooth the excitation a little.
    for _ in range(int((1 - bright) * 3)):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
    out = [0.0] * n
    idx = 0
    prev = 0.0
    for i in range(n):
        v = buf[idx]
        out[i] = v
        nv = decay * (0.5 * (v + prev)) if i else v
        prev = v
        buf[idx] = nv
        idx += 1
        if idx >= period:
            idx = 0
    return out


def fit(x, n, fade_sec=0.02, sr=11025):
    """Trim or pad to exactly n samples; a short fade keeps the cut click-free."""
    x = list(x[:n]) + [0.0] * max(0, n - len(x))
    nf = min(n, max(1, int(fade_sec * sr)))
    for i in range(nf):
        x[n - nf + i] *= (1.0 - (i + 1) / nf) ** 2
    return x


def fade_in(x, sr, sec):
    nf = max(1, int(sec * sr))
    for i in range(min(nf, len(x))):
        x[i] *= i / nf
    return x


def trim_lead(x, thresh=0.01):
    for i, v in enumerate(x):
        if abs(v) > thresh:
            return x[max(0, i - 20):]
    return x


def trim_tail(x, thresh=0.01, keep=200):
    for i in range(len(x) - 1, -1, -1):
        if abs(x[i]) > thresh:
            return x[:i + keep]
    return x


# --- external tools (sox and espeak-ng), always in repeatable mode -------------------------

class Tools:
    def __init__(self, workdir):
        self.work = workdir
        os.makedirs(workdir, exist_ok=True)
        self.counter = 0

    def _tmp(self, ext):
        self.counter += 1
        return os.path.join(self.work, "t%04d.%s" % (self.counter, ext))

    @staticmethod
    def write_f32(path, x):
        with open(path, "wb") as f:
            f.write(struct.pack("<%df" % len(x), *x))

    @staticmethod
    def read_f32(path):
        with open(path, "rb") as f:
            b = f.read()
        return list(struct.unpack("<%df" % (len(b) // 4), b))

    def sox(self, x, sr, effects, out_sr=None, headroom=0.5):
        """Runs sox effects on a signal. Input is scaled to `headroom` peak because
        sox clips at full scale; the caller renormalizes anyway."""
        src = self._tmp("f32")
        dst = self._tmp("f32")
        self.write_f32(src, normalize(x, headroom))
        cmd = ["sox", "-R", "-V1", "-t", "f32", "-r", str(sr), "-c", "1", src,
               "-t", "f32", "-r", str(out_sr or sr), "-c", "1", dst] + [str(e) for e in effects]
        subprocess.run(cmd, check=True)
        y = self.read_f32(dst)
        os.remove(src)
        os.remove(dst)
        return y

    def speak(self, text, sr, voice="en", pitch=50, speed=160, effects=(), amp=120):
        """espeak-ng line rendered to `sr`, leading silence trimmed."""
        wav = self._tmp("wav")
        dst = self._tmp("f32")
        subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed),
                        "-a", str(amp), "-w", wav, text], check=True)
        cmd = ["sox", "-R", "-V1", wav, "-t", "f32", "-c", "1", dst] + [str(e) for e in effects] \
            + ["rate", "-v", str(sr)]
        subprocess.run(cmd, check=True)
        y = self.read_f32(dst)
        os.remove(wav)
        os.remove(dst)
        return trim_tail(trim_lead(y, 0.02), 0.02)
