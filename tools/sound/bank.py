# Recipes for the fifty clips 101..150: the row table (format, rate, length) and one function per clip.
# Each recipe gets a Ctx and returns a float signal at ctx.sr; the caller fits it to the exact length.
import math

from synth import (TAU, add_into, concat, env_adsr, env_exp, env_points, fade_in, formants,
                   karplus, midi_hz, mix, mul, noise, ns, normalize, onepole_lp, osc, partials,
                   scale, softclip, svf, zeros, dc_block)

# id: (format, sample rate, sound data bytes, seconds). For "mp3" the bytes are the whole "data"
# chunk (the MPEG frames) and the seconds give the "fact" count, round(seconds * 11025).
ROWS = {
    101: ("mp3", 11025, 3900, 1.36), 102: ("mp3", 11025, 4420, 1.53), 103: ("mp3", 11025, 5460, 1.96),
    104: ("mp3", 11025, 2080, 0.62), 105: ("mp3", 11025, 4680, 1.64), 106: ("mp3", 11025, 2340, 0.66),
    107: ("mp3", 11025, 5460, 2.00), 108: ("pcm", 22050, 8543, 0.39), 109: ("pcm", 22255, 3819, 0.17),
    110: ("pcm", 11025, 7331, 0.67), 111: ("pcm", 22050, 8926, 0.41), 112: ("mp3", 11025, 1820, 0.46),
    113: ("mp3", 11025, 7280, 2.65), 114: ("mp3", 11025, 2860, 0.93), 115: ("mp3", 11025, 3640, 1.26),
    116: ("mp3", 11025, 2080, 0.60), 117: ("mp3", 11025, 5980, 2.12), 118: ("mp3", 11025, 2860, 0.91),
    119: ("mp3", 11025, 1040, 0.20), 120: ("mp3", 11025, 3380, 1.14), 121: ("mp3", 11025, 3900, 1.37),
    122: ("mp3", 11025, 5980, 2.12), 123: ("mp3", 11025, 8060, 2.98), 124: ("mp3", 11025, 2340, 0.76),
    125: ("mp3", 11025, 2860, 0.90), 126: ("mp3", 11025, 1560, 0.40), 127: ("mp3", 11025, 2600, 0.80),
    128: ("mp3", 11025, 1820, 0.47), 129: ("mp3", 11025, 3380, 1.08), 130: ("mp3", 11025, 1820, 0.46),
    131: ("pcm", 11000, 3540, 0.32), 132: ("pcm", 11025, 3474, 0.32), 133: ("pcm", 11025, 4314, 0.39),
    134: ("pcm", 11025, 2112, 0.19), 135: ("pcm", 11025, 3933, 0.36), 136: ("mp3", 11025, 2860, 0.91),
    137: ("mp3", 11025, 2080, 0.57), 138: ("mp3", 11025, 6240, 2.31), 139: ("mp3", 11025, 4420, 1.50),
    140: ("pcm", 11025, 11246, 1.02), 141: ("mp3", 11025, 9360, 3.50), 142: ("mp3", 11025, 9100, 3.45),
    143: ("mp3", 11025, 6500, 2.34), 144: ("mp3", 11025, 10140, 3.85), 145: ("mp3", 11025, 11440, 4.39),
    146: ("mp3", 11025, 16640, 6.49), 147: ("pcm", 8000, 14272, 1.78), 148: ("pcm", 11127, 13960, 1.25),
    149: ("pcm", 44100, 12460, 0.28), 150: ("mp3", 11025, 6240, 2.31),
}

RECIPES = {}


def clip(cid, what):
    def deco(fn):
        fn.what = what
        RECIPES[cid] = fn
        return fn
    return deco


class Ctx:
    def __init__(self, cid, sr, n, rng, tools):
        self.id, self.sr, self.n, self.rng, self.tools = cid, sr, n, rng, tools
        self.dur = n / sr


# --- building blocks ------------------------------------------------------------------------

def bell(t, t0, t1, tp):
    """0 -> 1 -> 0 hump between t0 and t1, peaking at tp."""
    if t <= t0 or t >= t1:
        return 0.0
    if t < tp:
        return math.sin(0.5 * math.pi * (t - t0) / (tp - t0)) ** 2
    return math.cos(0.5 * math.pi * (t - tp) / (t1 - tp)) ** 2


def swish(sr, rng, dur, f_lo=500.0, f_hi=3200.0, tp=None, q=1.6):
    tp = tp if tp is not None else dur * 0.45
    n = ns(sr, dur)
    hi = min(f_hi, sr * 0.42)
    cut = lambda t: f_lo + (hi - f_lo) * bell(t, -0.02, dur, tp)
    x = svf(noise(n, rng), sr, cut, q, "bp")
    x = add_into(x, svf(noise(n, rng), sr, lambda t: cut(t) * 0.55, 3.0, "bp"), 0, 0.6)
    return mul(x, [bell(i / sr, 0.0, dur, tp) ** 1.3 for i in range(n)])


def metal(sr, rng, dur, f0, tau=0.35, bright=1.0):
    """Struck steel: inharmonic partials, a tick of noise on impact."""
    ratios = [1.0, 2.32, 2.76, 3.51, 4.53, 5.40, 6.82, 8.93]
    amps = [1.0, 0.6, 0.8, 0.45, 0.5 * bright, 0.35 * bright, 0.3 * bright, 0.2 * bright]
    decays = [tau, tau * 0.8, tau * 0.9, tau * 0.6, tau * 0.5, tau * 0.4, tau * 0.3, tau * 0.2]
    x = partials(sr, dur, f0, ratios, amps, decays, rng, detune=0.004)
    x = add_into(x, partials(sr, dur, f0 * 1.007, ratios[:3], [0.5, 0.3, 0.4], decays[:3], rng), 0)
    n = ns(sr, dur)
    hit = mul(svf(noise(n, rng), sr, min(3500, sr * 0.4), 0.7, "hp"), env_exp(sr, n, 0.006, 0.0005))
    return add_into(x, hit, 0, 1.5)


def thump(sr, rng, dur, f_hi=140.0, f_lo=45.0, tau=0.09, slap=0.8):
    n = ns(sr, dur)
    body = osc(sr, dur, lambda t: f_lo + (f_hi - f_lo) * math.exp(-t / 0.035))
    body = mul(body, env_exp(sr, n, tau, 0.001))
    crack = mul(svf(noise(n, rng), sr, 1100, 0.9, "bp"), env_exp(sr, n, 0.025, 0.0005))
    snap = mul(svf(noise(n, rng), sr, min(2500, sr * 0.4), 0.7, "hp"), env_exp(sr, n, 0.005, 0.0003))
    x = add_into(add_into(body, crack, 0, slap), snap, 0, slap * 0.7)
    return softclip(scale(x, 1.6))


def boing(sr, rng, dur, f0=180.0, rise=0.5, wob=11.0):
    n = ns(sr, dur)
    f = lambda t: f0 * (1.0 + rise * t / dur) * (1.0 + 0.22 * math.sin(TAU * wob * t) * math.exp(-t / (dur * 0.45)))
    twang = svf(osc(sr, dur, f, "saw"), sr,
                lambda t: 600 + 900 * (0.5 + 0.5 * math.sin(TAU * wob * t + 1.0)) * math.exp(-t / (dur * 0.5)), 4.0, "lp")
    tone = osc(sr, dur, f, "sine")
    x = add_into(scale(twang, 0.7), tone, 0, 0.8)
    return mul(x, env_points(sr, n, [(0, 0), (0.006, 1), (dur * 0.35, 0.7), (dur, 0)], 1.6))


def coin(sr, rng, dur, f1=988.0, f2=1319.0, split=0.075, tau=0.22):
    n = ns(sr, dur)
    ns1 = ns(sr, split)
    a = osc(sr, split, f1, "pulse25")
    b = osc(sr, dur - split, f2, "pulse25")
    x = concat(a, b)[:n]
    e = env_points(sr, n, [(0, 0), (0.002, 1), (split, 0.9), (split + 0.002, 1.0)])
    tail = env_exp(sr, n - ns1, tau, 0.0)
    for i in range(ns1, n):
        e[i] *= tail[i - ns1]
    x = mul(x, e)
    x = svf(x, sr, min(5000, sr * 0.42), 0.7, "lp")
    return add_into(x, partials(sr, dur, f2 * 2, [1, 1.5, 2.7], [0.2, 0.1, 0.08], [tau, tau * .6, tau * .4], rng), ns1, 1.0)


def chime(sr, rng, dur, f0, tau=0.6, bright=1.0):
    ratios = [1.0, 2.0, 3.0, 4.16, 5.43, 6.8]
    amps = [1.0, 0.45, 0.3 * bright, 0.2 * bright, 0.12 * bright, 0.08 * bright]
    decays = [tau, tau * 0.7, tau * 0.5, tau * 0.35, tau * 0.25, tau * 0.2]
    return partials(sr, dur, f0, ratios, amps, decays, rng, detune=0.001)


def xylo(sr, rng, dur, f0):
    n = ns(sr, dur)
    x = partials(sr, dur, f0, [1.0, 3.93, 9.2], [1.0, 0.35, 0.12], [0.3, 0.07, 0.03], rng)
    click = mul(onepole_lp(noise(n, rng), sr, 2500), env_exp(sr, n, 0.003, 0.0002))
    return add_into(x, click, 0, 0.6)


def sparkle(sr, rng, dur, count=14, lo=72, hi=96, rising=True):
    x = zeros(ns(sr, dur))
    penta = [0, 2, 4, 7, 9]
    notes = [m for m in range(lo, hi + 1) if (m % 12) in penta and midi_hz(m) < sr * 0.4]
    for k in range(count):
        u = k / max(1, count - 1)
        t = (u * 0.75 + rng.uniform(0, 0.06)) * dur
        if rising:
            m = notes[min(len(notes) - 1, int(u * (len(notes) - 1) + rng.uniform(-1, 1.5)))]
        else:
            m = rng.choice(notes)
        ping = chime(sr, rng, min(0.5, dur - t), midi_hz(m), tau=0.12, bright=0.5)
        add_into(x, ping, ns(sr, t), rng.uniform(0.4, 0.8))
    n = len(x)
    shimmer = svf(noise(n, rng), sr, sr * 0.36, 0.7, "hp")
    shimmer = mul(shimmer, [0.08 * bell(i / sr, 0, dur, dur * 0.4) * (0.6 + 0.4 * math.sin(TAU * 23 * i / sr)) for i in range(n)])
    return add_into(x, shimmer, 0)


def whistle(sr, rng, dur, pts, vib=0.012, breath=0.12):
    """Slide whistle: near-pure tone with a breathy edge, pitch along (t, Hz) points."""
    n = ns(sr, dur)
    fenv = env_points(sr, n, pts)
    f = lambda t: fenv[min(n - 1, int(t * sr))]
    tone = osc(sr, dur, f, "sine", vib_rate=6.0, vib_depth=vib, vib_delay=0.1)
    tone = add_into(tone, osc(sr, dur, lambda t: 2 * f(t), "sine"), 0, 0.08)
    air = svf(noise(n, rng), sr, f, 6.0, "bp")
    x = add_into(tone, air, 0, breath * 3)
    return mul(x, env_points(sr, n, [(0, 0), (0.03, 1), (dur - 0.08, 0.9), (dur, 0)]))


def squeak(sr, rng, dur, pts, nasal=1.0):
    n = ns(sr, dur)
    fenv = env_points(sr, n, pts)
    f = lambda t: fenv[min(n - 1, int(t * sr))]
    src = osc(sr, dur, f, "square", vib_rate=30, vib_depth=0.02)
    x = formants(src, sr, [(1400, 1.0), (min(2600, sr * 0.4), 0.6 * nasal), (lambda t: f(t) * 1.02, 1.2)], 5.0)
    return mul(x, env_points(sr, n, [(0, 0), (0.015, 1), (dur * 0.7, 0.8), (dur, 0)]))


def pop(sr, rng, dur, f_hi=1100.0, f_lo=280.0, tau=0.03):
    n = ns(sr, dur)
    x = osc(sr, dur, lambda t: f_lo + (f_hi - f_lo) * math.exp(-t / 0.012), "sine")
    x = mul(x, env_exp(sr, n, tau, 0.0008))
    click = mul(noise(n, rng), env_exp(sr, n, 0.0015, 0.0002))
    return add_into(x, click, 0, 0.5)


def growl(sr, rng, dur, f0=70.0, vowels=((700, 1100, 2400), (450, 800, 2300)), swell=0.25, rough=0.6):
    """Monster voice: jittery low saw with a sub-octave, a throat rattle and breath noise,
    shaped by moving vowel formants."""
    n = ns(sr, dur)
    walk = [0.0] * n
    w = 0.0
    for i in range(n):
        if i % 64 == 0:
            w = 0.9 * w + rng.uniform(-0.1, 0.1)
        walk[i] = w
    f = lambda t: f0 * (1.0 + walk[min(n - 1, int(t * sr))]) * (1.0 + 0.35 * bell(t, 0, dur, swell))
    src = osc(sr, dur, f, "saw")
    src = add_into(src, osc(sr, dur, lambda t: f(t) * 0.5, "square"), 0, 0.5)
    rattle = [0.55 + 0.45 * math.sin(TAU * 27.0 * i / sr + 4.0 * walk[i]) for i in range(n)]
    src = mul(src, rattle)
    breath = svf(noise(n, rng), sr, 1400, 0.7, "lp")
    src = [s + rough * 0.8 * b * r for s, b, r in zip(src, breath, rattle)]
    v0, v1 = vowels
    fm = []
    for k in range(3):
        a, b = v0[k], v1[k]
        fm.append((lambda t, a=a, b=b: a + (b - a) * min(1.0, t / dur), [1.0, 0.6, 0.25][k]))
    x = formants(src, sr, fm, 6.0)
    x = add_into(x, svf(src, sr, 320, 0.9, "lp"), 0, 0.9)
    x = svf(softclip(scale(x, 2.5)), sr, 2800, 0.7, "lp")
    return mul(x, env_points(sr, n, [(0, 0), (0.05, 0.5), (swell, 1.0), (dur * 0.8, 0.6), (dur, 0)]))


def brass(sr, rng, dur, m, vel=1.0, bright=1.0, vib=0.007, release=0.09, scoop=0.03):
    """Synth brass: two detuned saws, filter opening on the attack, delayed vibrato."""
    f0 = midi_hz(m)
    n = ns(sr, dur + release)
    tot = n / sr
    fs = lambda t: f0 * (1.0 - scoop * math.exp(-t / 0.035))
    a = osc(sr, tot, fs, "saw", phase=rng.random(), vib_rate=5.3, vib_depth=vib, vib_delay=0.35)
    b = osc(sr, tot, lambda t: fs(t) * 1.0035, "saw", phase=rng.random(), vib_rate=5.1, vib_depth=vib, vib_delay=0.4)
    x = [0.5 * (p + q) for p, q in zip(a, b)]
    benv = lambda t: min(1.0, t / 0.03) * (0.55 + 0.45 * math.exp(-max(0.0, t - 0.03) / 0.18))
    x = svf(x, sr, lambda t: f0 * (1.2 + 5.0 * bright * vel * benv(t)) + 300, 0.9, "lp", block=16)
    env = env_points(sr, n, [(0, 0), (0.025, 1.15 * vel), (0.12, vel), (dur, 0.92 * vel), (tot, 0)])
    breath = mul(svf(noise(n, rng), sr, f0 * 3, 2.0, "bp"), env_exp(sr, n, 0.04, 0.005))
    return add_into(mul(x, env), breath, 0, 0.15 * vel)


def snare(sr, rng, dur, vel=1.0):
    n = ns(sr, dur)
    rattle = mul(svf(noise(n, rng), sr, min(3000, sr * 0.4), 0.6, "bp"), env_exp(sr, n, 0.045, 0.0005))
    skin = mul(osc(sr, dur, lambda t: 185 + 60 * math.exp(-t / 0.01)), env_exp(sr, n, 0.03, 0.0005))
    return scale(add_into(rattle, skin, 0, 0.6), vel)


def cymbal(sr, rng, dur, tau=1.1):
    n = ns(sr, dur)
    # At 11 kHz there is little room above 4 kHz, so the wash starts lower than a real crash.
    hiss = svf(noise(n, rng), sr, min(4200, sr * 0.15), 0.5, "hp")
    hiss = add_into(hiss, svf(noise(n, rng), sr, min(6500, sr * 0.3), 1.2, "bp"), 0, 0.7)
    ring = zeros(n)
    for f in (317, 421, 563, 739, 1031, 1433):
        add_into(ring, osc(sr, dur, f * 2.3, "square", phase=rng.random()), 0, 0.04)
    ring = mul(svf(ring, sr, 2000, 0.7, "hp"), env_exp(sr, n, tau * 0.4, 0.001))
    x = mul(hiss, env_exp(sr, n, tau, 0.003))
    return add_into(x, ring, 0)


def timpani(sr, rng, dur, f0, vel=1.0):
    n = ns(sr, dur)
    x = partials(sr, dur, f0, [1.0, 1.5, 1.98, 2.44], [1.0, 0.5, 0.25, 0.12], [0.5, 0.3, 0.2, 0.12], rng)
    hit = mul(svf(noise(n, rng), sr, 400, 1.0, "bp"), env_exp(sr, n, 0.02, 0.001))
    return scale(add_into(x, hit, 0, 0.8), vel)


def kazoo(sr, rng, notes, tail=0.05):
    """notes: (start, dur, midi). Buzzy membrane tone with vocal formants."""
    total = max(s + d for s, d, _ in notes) + tail
    n = ns(sr, total)
    fcurve = [0.0] * n
    amp = [0.0] * n
    for s, d, m in notes:
        i0, i1 = ns(sr, s), min(n, ns(sr, s + d))
        f = midi_hz(m)
        for i in range(i0, i1):
            t = (i - i0) / sr
            fcurve[i] = f * (1.0 - 0.04 * math.exp(-t / 0.03))
            amp[i] = min(1.0, t / 0.02) * min(1.0, (d - t) / 0.03)
    last = 200.0
    for i in range(n):
        if fcurve[i] == 0.0:
            fcurve[i] = last
        last = fcurve[i]
    src = osc(sr, total, lambda t: fcurve[min(n - 1, int(t * sr))], "saw", vib_rate=6.5, vib_depth=0.012)
    buzz = [math.tanh(4.0 * v) for v in src]
    grit = noise(n, rng)
    buzz = [b + 0.25 * g * abs(b) for b, g in zip(buzz, grit)]
    x = formants(buzz, sr, [(600, 1.0), (1250, 0.8), (min(2700, sr * 0.4), 0.5)], 3.5)
    x = add_into(x, buzz, 0, 0.15)
    return mul(x, onepole_lp(amp, sr, 60))


def voice(ctx, text, voice_name="en+m3", pitch=50, speed=160, effects=(), amp=120):
    return ctx.tools.speak(text, ctx.sr, voice_name, pitch, speed, list(effects), amp)


def reverb(ctx, x, rev=40, damp=50, room=60, pre=0, wet=0, tail=0.6):
    """sox reverb on a padded copy so the tail has room to ring."""
    eff = ["pad", "0", str(tail), "reverb", str(rev), str(damp), str(room), "100", str(pre), str(wet)]
    return ctx.tools.sox(x, ctx.sr, eff)


def echo(ctx, x, delay_ms=180, decay=0.35, tail=0.6):
    eff = ["pad", "0", str(tail), "echo", "0.9", "0.9", str(delay_ms), str(decay)]
    return ctx.tools.sox(x, ctx.sr, eff)


# --- the "random" set: clicks, hits and narration (101-139) ---------------------------------

@clip(101, "voice: Huzzah! (heroic, with a hall echo)")
def c101(ctx):
    v = voice(ctx, "Huzzah!", "en-gb-x-rp+m7", pitch=38, speed=105,
              effects=["pitch", "-150", "bass", "+4", "treble", "+2"])
    t = len(v) / ctx.sr - 0.15
    parts = [(0.0, v, 1.0)] + [(t, brass(ctx.sr, ctx.rng, 0.35, m, 0.8), 0.12) for m in (60, 64, 67, 72)]
    x = mix(ctx.sr, t + 0.6, parts)
    return reverb(ctx, x, 35, 40, 70, tail=0.4)


@clip(102, "slide whistle up and back down")
def c102(ctx):
    d = ctx.dur
    return whistle(ctx.sr, ctx.rng, d, [(0, 500), (0.55, 1900), (0.7, 1850), (d - 0.1, 420), (d, 400)])


@clip(103, "monster roar")
def c103(ctx):
    g = growl(ctx.sr, ctx.rng, ctx.dur - 0.25, 62, ((750, 1150, 2500), (400, 700, 2200)), swell=0.5, rough=0.8)
    return reverb(ctx, g, 25, 60, 50, tail=0.3)


@clip(104, "sword swish")
def c104(ctx):
    return swish(ctx.sr, ctx.rng, ctx.dur * 0.8, 400, 3400, tp=0.2)


@clip(105, "voice: Take that! and a thwack")
def c105(ctx):
    v = voice(ctx, "Take that!", "en+m3", pitch=55, speed=175, effects=["pitch", "-100", "overdrive", "6"])
    hit = thump(ctx.sr, ctx.rng, 0.4, 160, 50)
    t_hit = min(ctx.dur - 0.45, len(v) / ctx.sr + 0.05)
    return mix(ctx.sr, ctx.dur, [(0, v, 1.0), (t_hit, hit, 1.1)])


@clip(106, "boing")
def c106(ctx):
    return boing(ctx.sr, ctx.rng, ctx.dur, 170, 0.6)


@clip(107, "coins jingling into a purse")
def c107(ctx):
    sr, rng, d = ctx.sr, ctx.rng, ctx.dur
    x = zeros(ns(sr, d))
    add_into(x, coin(sr, rng, 0.6), 0, 0.8)
    t = 0.12
    while t < d - 0.35:
        f = rng.uniform(1900, 3600)
        tink = partials(sr, 0.3, f, [1.0, 1.41, 2.03], [1.0, 0.5, 0.3], [0.06, 0.04, 0.03], rng)
        add_into(x, tink, ns(sr, t), rng.uniform(0.15, 0.45) * (1.0 - 0.5 * t / d))
        t += rng.uniform(0.015, 0.07) * (1.0 + 1.5 * t / d)
    add_into(x, coin(sr, rng, 0.5, 1175, 1568), ns(sr, d - 0.55), 0.55)
    return x


@clip(108, "sword clang")
def c108(ctx):
    x = metal(ctx.sr, ctx.rng, ctx.dur, 720, tau=0.22)
    return add_into(x, swish(ctx.sr, ctx.rng, 0.06, 1500, 6000, 0.05), 0, 0.3)


@clip(109, "bubble pop")
def c109(ctx):
    return pop(ctx.sr, ctx.rng, ctx.dur, 1300, 380, 0.035)


@clip(110, "rubber duck squeak")
def c110(ctx):
    d = ctx.dur
    return squeak(ctx.sr, ctx.rng, d, [(0, 700), (0.08, 1150), (d * 0.6, 1050), (d, 820)])


@clip(111, "punch thwack")
def c111(ctx):
    return thump(ctx.sr, ctx.rng, ctx.dur, 170, 48, tau=0.1, slap=1.0)


@clip(112, "voice: Oof!")
def c112(ctx):
    return voice(ctx, "Oof!", "en+m3", pitch=30, speed=200, effects=["pitch", "-250", "overdrive", "4"])


@clip(113, "voice: Click harder! with a drum hit")
def c113(ctx):
    v = voice(ctx, "Click harder!", "en-us+m7", pitch=60, speed=150, effects=["pitch", "-80", "overdrive", "3"])
    v = echo(ctx, v, 160, 0.3, 0.4)
    t = min(ctx.dur - 0.6, len(v) / ctx.sr * 0.72)
    return mix(ctx.sr, ctx.dur, [(0, v, 1.0), (t, timpani(ctx.sr, ctx.rng, 0.6, 98), 0.5),
                                 (t, cymbal(ctx.sr, ctx.rng, 0.6, 0.25), 0.15)])


@clip(114, "magic sparkle")
def c114(ctx):
    x = sparkle(ctx.sr, ctx.rng, ctx.dur * 0.75, 12)
    return reverb(ctx, x, 50, 30, 60, tail=0.4)


@clip(115, "voice: Ouch! with a cartoon pitch drop")
def c115(ctx):
    v = voice(ctx, "Ow! Ow! Ouch!", "en+f3", pitch=80, speed=165, effects=["pitch", "200"])
    v = ctx.tools.sox(v, ctx.sr, ["bend", "%.2f,-500,0.3" % max(0.05, len(v) / ctx.sr - 0.35)])
    return mix(ctx.sr, ctx.dur, [(0.0, thump(ctx.sr, ctx.rng, 0.2, 200, 80, 0.05), 0.5), (0.08, v, 1.0)])


@clip(116, "single coin")
def c116(ctx):
    return coin(ctx.sr, ctx.rng, ctx.dur)


@clip(117, "goblin cackle: Ha ha ha!")
def c117(ctx):
    v = voice(ctx, "Hee hee hee, ha ha ha!", "en+croak", pitch=75, speed=170, effects=["pitch", "500", "chorus", "0.7", "0.8", "25", "0.4", "1.5", "2", "-s"])
    return echo(ctx, v, 120, 0.25, 0.3)


@clip(118, "voice: Whoa!")
def c118(ctx):
    return voice(ctx, "Whoa!", "en-us+m3", pitch=70, speed=120, effects=["pitch", "100", "bend", "0.05,300,0.3", "reverb", "20"])


@clip(119, "tiny click tick")
def c119(ctx):
    x = pop(ctx.sr, ctx.rng, ctx.dur, 2200, 900, 0.012)
    return add_into(x, xylo(ctx.sr, ctx.rng, ctx.dur, 1568), 0, 0.4)


@clip(120, "slide whistle falling")
def c120(ctx):
    d = ctx.dur
    return whistle(ctx.sr, ctx.rng, d, [(0, 1900), (0.08, 1900), (d - 0.05, 300), (d, 280)], vib=0.02)


@clip(121, "monster grunt")
def c121(ctx):
    g = growl(ctx.sr, ctx.rng, ctx.dur * 0.7, 85, ((550, 900, 2400), (350, 650, 2300)), swell=0.12, rough=0.5)
    g2 = growl(ctx.sr, ctx.rng, ctx.dur * 0.35, 75, ((450, 800, 2300), (300, 600, 2200)), swell=0.06, rough=0.6)
    return mix(ctx.sr, ctx.dur, [(0, g, 1.0), (ctx.dur * 0.6, g2, 0.7)])


@clip(122, "voice: Mighty click! with echo")
def c122(ctx):
    v = voice(ctx, "Mighty click!", "en-gb-x-rp+m7", pitch=35, speed=140, effects=["pitch", "-200", "bass", "+5"])
    hit = metal(ctx.sr, ctx.rng, 0.5, 520, 0.25, 0.6)
    x = mix(ctx.sr, len(v) / ctx.sr + 0.5, [(0, v, 1.0), (len(v) / ctx.sr - 0.05, hit, 0.35)])
    return echo(ctx, x, 230, 0.3, 0.6)


@clip(123, "wizard zap then a tinkle of sparkles")
def c123(ctx):
    sr, rng = ctx.sr, ctx.rng
    dz = 0.7
    n = ns(sr, dz)
    zap = osc(sr, dz, lambda t: 2600 * math.exp(-t / 0.18) + 180, "square", vib_rate=45, vib_depth=0.08)
    zap = svf(zap, sr, 3000, 0.7, "lp")
    zap = mul(zap, env_points(sr, n, [(0, 0), (0.005, 1), (dz * 0.6, 0.5), (dz, 0)]))
    zap = add_into(zap, mul(noise(n, rng), env_exp(sr, n, 0.05)), 0, 0.3)
    sp = sparkle(sr, rng, 1.7, 16, 76, 100)
    x = mix(sr, ctx.dur, [(0, zap, 0.8), (0.45, sp, 1.0)])
    return reverb(ctx, x, 45, 40, 70, tail=0.1)


@clip(124, "double sword swish")
def c124(ctx):
    sr, rng = ctx.sr, ctx.rng
    return mix(sr, ctx.dur, [(0, swish(sr, rng, 0.3, 500, 3000, 0.13), 0.9),
                             (0.28, swish(sr, rng, 0.42, 380, 3600, 0.2), 1.0)])


@clip(125, "bonk on the head")
def c125(ctx):
    sr, rng = ctx.sr, ctx.rng
    wood = partials(sr, 0.3, 520, [1.0, 2.7, 4.1], [1.0, 0.6, 0.3], [0.06, 0.03, 0.02], rng)
    bo = boing(sr, rng, 0.75, 300, -0.4, 16)
    return mix(sr, ctx.dur, [(0, wood, 1.0), (0, thump(sr, rng, 0.2, 200, 90, 0.04), 0.4), (0.08, bo, 0.45)])


@clip(126, "whip crack")
def c126(ctx):
    sr, rng = ctx.sr, ctx.rng
    sw = swish(sr, rng, 0.22, 900, 4200, 0.17, 1.0)
    n = ns(sr, 0.15)
    crack = mul(svf(noise(n, rng), sr, 1800, 0.6, "hp"), env_exp(sr, n, 0.012, 0.0003))
    return mix(sr, ctx.dur, [(0, sw, 0.6), (0.18, softclip(scale(crack, 3.0)), 1.0)])


@clip(127, "cartoon zip (running off)")
def c127(ctx):
    sr, d = ctx.sr, ctx.dur * 0.75
    n = ns(sr, d)
    z = osc(sr, d, lambda t: 260 * (3200 / 260) ** (t / d), "tri")
    z = mul(z, [bell(i / sr, 0, d, d * 0.35) * (0.7 + 0.3 * math.sin(TAU * 38 * i / sr)) for i in range(n)])
    return add_into(z, swish(sr, ctx.rng, d, 600, 3000, d * 0.6), 0, 0.35)


@clip(128, "mouse squeak")
def c128(ctx):
    d = ctx.dur
    return squeak(ctx.sr, ctx.rng, d, [(0, 2100), (0.06, 2700), (d * 0.5, 2400), (d, 3000)], nasal=0.4)


@clip(129, "voice: Yikes!")
def c129(ctx):
    v = voice(ctx, "Yikes!", "en-us+f2", pitch=90, speed=170, effects=["pitch", "300"])
    t = len(v) / ctx.sr
    run = whistle(ctx.sr, ctx.rng, ctx.dur - t, [(0, 2000), (0.05, 2000), (ctx.dur - t, 350)], vib=0.02)
    return mix(ctx.sr, ctx.dur, [(0, v, 1.0), (t - 0.05, run, 0.35)])


@clip(130, "cork pop")
def c130(ctx):
    sr, rng = ctx.sr, ctx.rng
    p = pop(sr, rng, 0.25, 700, 320, 0.05)
    n = ns(sr, 0.2)
    fizz = mul(svf(noise(n, rng), sr, 3000, 0.7, "hp"), env_exp(sr, n, 0.06, 0.01))
    return mix(sr, ctx.dur, [(0, p, 1.0), (0.02, fizz, 0.15)])


@clip(131, "dull thud")
def c131(ctx):
    return thump(ctx.sr, ctx.rng, ctx.dur, 110, 40, tau=0.08, slap=0.5)


@clip(132, "shield clank")
def c132(ctx):
    return metal(ctx.sr, ctx.rng, ctx.dur, 440, tau=0.12, bright=0.7)


@clip(133, "coin clink")
def c133(ctx):
    return coin(ctx.sr, ctx.rng, ctx.dur, 1319, 1760, 0.06, 0.15)


@clip(134, "blip")
def c134(ctx):
    sr = ctx.sr
    n = ctx.n
    x = osc(sr, ctx.dur, lambda t: 660 if t < 0.05 else 990, "square")
    return mul(svf(x, sr, 2500, 0.7, "lp"), env_points(sr, n, [(0, 0), (0.003, 1), (0.05, 0.8), (0.06, 1), (ctx.dur, 0)], 2.0))


@clip(135, "short boing")
def c135(ctx):
    return boing(ctx.sr, ctx.rng, ctx.dur, 240, 0.8, 14)


@clip(136, "slime squelch")
def c136(ctx):
    sr, rng, d = ctx.sr, ctx.rng, ctx.dur
    n = ns(sr, d)
    src = add_into(noise(n, rng), osc(sr, d, lambda t: 90 + 40 * math.sin(TAU * 7 * t), "saw"), 0, 0.8)
    x = svf(src, sr, lambda t: 250 + 500 * bell(t, 0, d * 0.8, 0.12) + 150 * math.sin(TAU * 11 * t), 6.0, "bp")
    x = mul(x, env_points(sr, n, [(0, 0), (0.03, 1), (0.3, 0.6), (d * 0.8, 0)]))
    for k in range(3):
        add_into(x, pop(sr, rng, 0.08, 600 + 200 * k, 250, 0.02), ns(sr, 0.25 + 0.13 * k), 0.25)
    return x


@clip(137, "voice: Hey!")
def c137(ctx):
    return voice(ctx, "Hey!", "en-us+m3", pitch=65, speed=170, effects=["pitch", "150", "overdrive", "3"])


@clip(138, "villain laugh: Ha ha ha!")
def c138(ctx):
    v = voice(ctx, "Mwa ha ha ha!", "en-gb-x-rp+m7", pitch=20, speed=150, effects=["pitch", "-300", "overdrive", "5", "bass", "+4"])
    return reverb(ctx, v, 60, 50, 80, tail=0.7)


@clip(139, "ta-da! two brass chords")
def c139(ctx):
    sr, rng = ctx.sr, ctx.rng
    parts = []
    for m in (60, 64, 67, 72):
        parts.append((0.0, brass(sr, rng, 0.13, m, 0.8), 0.3))
    for m in (60, 64, 67, 72, 76):
        parts.append((0.2, brass(sr, rng, 0.85, m, 1.0), 0.3))
    parts.append((0.2, cymbal(sr, rng, 1.0, 0.5), 0.12))
    return reverb(ctx, mix(sr, 1.3, parts), 40, 50, 60, tail=0.3)


# --- the "choice" set: answer and level-up stingers (140-149) ------------------------------

@clip(140, "right answer: rising ding-ding")
def c140(ctx):
    sr, rng = ctx.sr, ctx.rng
    return mix(sr, ctx.dur, [(0, chime(sr, rng, 0.6, midi_hz(76), 0.25), 0.7),
                             (0.12, chime(sr, rng, 0.9, midi_hz(84), 0.3), 0.8),
                             (0.12, sparkle(sr, rng, 0.7, 6, 84, 96), 0.35)])


@clip(141, "level up: brass arpeggio and a chime")
def c141(ctx):
    sr, rng = ctx.sr, ctx.rng
    parts = []
    t = 0.0
    for m in (60, 64, 67, 72, 76):
        parts.append((t, brass(sr, rng, 0.14, m, 0.85), 0.35))
        parts.append((t, xylo(sr, rng, 0.3, midi_hz(m + 12)), 0.25))
        t += 0.13
    for m in (60, 67, 72, 76, 79):
        parts.append((t, brass(sr, rng, 1.6, m, 1.0, vib=0.009), 0.28))
    parts.append((t, timpani(sr, rng, 1.5, 65.4), 0.6))
    parts.append((t, chime(sr, rng, 2.0, midi_hz(84), 0.7), 0.35))
    parts.append((t + 0.1, sparkle(sr, rng, 1.4, 10, 84, 100), 0.3))
    return reverb(ctx, mix(sr, t + 2.2, parts), 45, 50, 70, tail=0.6)


@clip(142, "wrong answer: wah-wah-wah-waaah trombone")
def c142(ctx):
    sr, rng = ctx.sr, ctx.rng
    out = zeros(ns(sr, ctx.dur))
    seq = [(0.0, 0.42, 58), (0.5, 0.42, 57), (1.0, 0.42, 56), (1.5, 1.65, 55)]
    for s, d, m in seq:
        f0 = midi_hz(m)
        last = d > 1.0
        n = ns(sr, d)
        f = lambda t, f0=f0, last=last: f0 * (0.985 + 0.015 * min(1.0, t / 0.06)) * (
            1.0 + (0.03 * math.sin(TAU * 5.5 * t) * min(1.0, t / 0.3) if last else 0.004 * math.sin(TAU * 5 * t)))
        x = osc(sr, d, f, "saw", phase=rng.random())
        wah_rate = 1.0 / d if not last else 5.5
        wah = (lambda t, d=d: bell(t, 0, d, d * 0.45)) if not last else (
            lambda t: 0.35 + 0.5 * (0.5 + 0.5 * math.sin(TAU * wah_rate * t - 1.5)) * math.exp(-t / 1.2))
        x = svf(x, sr, lambda t, f0=f0, wah=wah: f0 * (1.0 + 7.0 * wah(t)), 1.8, "lp", block=16)
        env = env_points(sr, n, [(0, 0), (0.04, 1), (d - 0.1, 0.85), (d, 0)])
        add_into(out, mul(x, env), ns(sr, s))
    return reverb(ctx, out, 30, 50, 50, tail=0.2)


@clip(143, "harp glissando up")
def c143(ctx):
    sr, rng = ctx.sr, ctx.rng
    x = zeros(ns(sr, ctx.dur))
    scale_ = [0, 2, 4, 5, 7, 9, 11]
    notes = [48 + 12 * (k // 7) + scale_[k % 7] for k in range(22)]
    t = 0.0
    for k, m in enumerate(notes):
        s = karplus(sr, max(0.3, ctx.dur - t), midi_hz(m), rng, 0.6, 0.9975 if m < 72 else 0.993)
        add_into(x, s, ns(sr, t), 0.5 + 0.3 * k / len(notes))
        t += 0.055 - 0.015 * k / len(notes)
    for m in (60, 64, 67, 72):
        add_into(x, karplus(sr, ctx.dur - t - 0.1, midi_hz(m), rng, 0.5, 0.998), ns(sr, t + 0.08), 0.4)
    return reverb(ctx, x, 55, 40, 70, tail=0.1)


@clip(144, "drum roll and cymbal crash")
def c144(ctx):
    sr, rng = ctx.sr, ctx.rng
    crash_t = ctx.dur - 1.45
    x = zeros(ns(sr, ctx.dur))
    t = 0.0
    k = 0
    while t < crash_t - 0.03:
        vel = 0.25 + 0.65 * (t / crash_t) ** 1.5
        vel *= 0.85 if k % 2 else 1.0
        add_into(x, snare(sr, rng, 0.12, vel), ns(sr, t + rng.uniform(-0.003, 0.003)))
        t += 1.0 / 22.0
        k += 1
    add_into(x, snare(sr, rng, 0.2, 1.2), ns(sr, crash_t))
    add_into(x, timpani(sr, rng, 1.4, 55, 1.2), ns(sr, crash_t))
    add_into(x, cymbal(sr, rng, 1.45, 0.55), ns(sr, crash_t), 1.1)
    return reverb(ctx, x, 25, 50, 50, tail=0.05)


@clip(145, "victory jingle: bells and brass")
def c145(ctx):
    sr, rng = ctx.sr, ctx.rng
    beat = 0.27
    mel = [(0, 1, 72), (1, 1, 76), (2, 1, 79), (3, 2, 84), (5, 1, 79), (6, 1, 81), (7, 1, 83), (8, 5, 84)]
    parts = []
    for b, d, m in mel:
        parts.append((b * beat, chime(sr, rng, 1.2, midi_hz(m), 0.45), 0.35))
        parts.append((b * beat, brass(sr, rng, d * beat * 0.9, m - 12, 0.8, vib=0.006), 0.25))
    for b, d, ch in [(0, 3, (48, 55, 64)), (3, 2, (53, 57, 65)), (5, 3, (55, 59, 62)), (8, 6, (48, 55, 64, 67))]:
        for m in ch:
            parts.append((b * beat, brass(sr, rng, d * beat * 0.95, m, 0.55, bright=0.6), 0.16))
    parts.append((8 * beat, cymbal(sr, rng, 1.8, 0.8), 0.12))
    parts.append((8 * beat, timpani(sr, rng, 1.5, 65.4), 0.5))
    parts.append((8 * beat + 0.1, sparkle(sr, rng, 1.2, 10, 84, 100), 0.25))
    return reverb(ctx, mix(sr, ctx.dur, parts), 45, 50, 70, tail=0.05)


@clip(146, "milestone fanfare: trumpets, trombones, timpani, held chord")
def c146(ctx):
    sr, rng = ctx.sr, ctx.rng
    bpm = 126.0
    b = 60.0 / bpm
    tr = 1.0 / 3.0
    # Lead trumpet: call, answer, triplet run and a long top note.
    lead = [(0, tr, 67), (tr, tr, 67), (2 * tr, tr, 67), (1, 1.0, 72), (2, 0.5, 67), (2.5, 0.5, 72),
            (3, 1.5, 76), (4.5, 0.5, 74), (5, 0.5, 72), (5.5, 0.5, 74), (6, 1.5, 79),
            (7.5, tr / 2, 77), (7.5 + tr / 2, tr / 2, 76), (7.5 + tr, tr / 2, 74), (8, 0.5, 72), (8.5, 0.5, 74),
            (9, tr, 76), (9 + tr, tr, 76), (9 + 2 * tr, tr, 77), (10, 0.5, 79), (10.5, 0.5, 81),
            (11, 1.75, 84)]
    second = [(0, tr, 64), (tr, tr, 64), (2 * tr, tr, 64), (1, 1.0, 67), (2, 0.5, 64), (2.5, 0.5, 67),
              (3, 1.5, 72), (4.5, 0.5, 71), (5, 0.5, 69), (5.5, 0.5, 71), (6, 1.5, 74),
              (7.5, 0.5, 72), (8, 0.5, 69), (8.5, 0.5, 71), (9, 1.0, 72), (10, 0.5, 74), (10.5, 0.5, 77),
              (11, 1.75, 79)]
    chords = [(0, 1, (48, 55)), (1, 2, (48, 55, 64)), (3, 1.5, (48, 55, 64)), (4.5, 1.5, (53, 57, 65)),
              (6, 1.5, (55, 59, 62)), (7.5, 1.5, (53, 57, 65)), (9, 1, (48, 55, 64)), (10, 1, (53, 55, 59, 65)),
              (11, 1.75, (48, 55, 60, 64, 67))]
    parts = []
    for s, d, m in lead:
        parts.append((s * b, brass(sr, rng, d * b * 0.92, m, 1.0, 1.1, vib=0.008 if d >= 1 else 0.003), 0.34))
    for s, d, m in second:
        parts.append((s * b, brass(sr, rng, d * b * 0.92, m, 0.85, 0.9, vib=0.007 if d >= 1 else 0.003), 0.24))
    for s, d, ch in chords:
        for m in ch:
            parts.append((s * b, brass(sr, rng, d * b * 0.96, m, 0.7, 0.6, vib=0.004, scoop=0.01), 0.13))
    for s, f, v in [(1, 65.4, 0.8), (3, 65.4, 0.7), (4.5, 87.3, 0.6), (6, 98.0, 0.8), (7.5, 87.3, 0.6),
                    (9, 65.4, 0.6), (10, 98.0, 0.7), (10 + tr, 98.0, 0.5), (10 + 2 * tr, 98.0, 0.6), (11, 65.4, 1.1)]:
        parts.append((s * b, timpani(sr, rng, 1.4 if s < 11 else 1.2, f, v), 0.5))
    parts.append((11 * b, cymbal(sr, rng, 1.2, 0.5), 0.12))
    # A drum roll into the final chord.
    t = 10 * b
    while t < 11 * b - 0.02:
        parts.append((t, snare(sr, rng, 0.1, 0.3 + 0.4 * (t - 10 * b) / b), 0.25))
        t += 1.0 / 20.0
    x = mix(sr, 11 * b + 1.75 * b + 0.2, parts)
    x = ctx.tools.sox(x, sr, ["pad", "0", "0.6", "reverb", "45", "45", "80", "100", "12", "0",
                              "echo", "0.9", "0.85", "95", "0.12"])
    return x


@clip(147, "wrong answer buzzer: bwaa-bwaaa")
def c147(ctx):
    sr = ctx.sr
    out = zeros(ctx.n)
    for s, d, f in [(0.0, 0.45, 196.0), (0.55, 1.05, 185.0)]:
        n = ns(sr, d)
        x = osc(sr, d, lambda t, f=f: f * (1.0 - 0.08 * t / d), "square", vib_rate=9, vib_depth=0.015)
        x = add_into(x, osc(sr, d, lambda t, f=f: f * 1.5 * (1.0 - 0.08 * t / d), "saw"), 0, 0.4)
        x = svf(x, sr, lambda t, d=d: 500 + 1500 * bell(t, 0, d, 0.08), 2.0, "lp")
        add_into(out, mul(x, env_points(sr, n, [(0, 0), (0.02, 1), (d - 0.1, 0.8), (d, 0)])), ns(sr, s))
    return out


@clip(148, "right answer: xylophone run")
def c148(ctx):
    sr, rng = ctx.sr, ctx.rng
    parts = []
    for k, m in enumerate((72, 76, 79, 84, 88)):
        parts.append((k * 0.08, xylo(sr, rng, 0.7, midi_hz(m)), 0.5))
    parts.append((0.4, xylo(sr, rng, 0.8, midi_hz(91)), 0.4))
    parts.append((0.4, chime(sr, rng, 0.8, midi_hz(84), 0.3), 0.3))
    return mix(sr, ctx.dur, parts)


@clip(149, "bright ding")
def c149(ctx):
    sr, rng = ctx.sr, ctx.rng
    x = chime(sr, rng, ctx.dur, midi_hz(88), 0.12, 1.2)
    return add_into(x, chime(sr, rng, ctx.dur, midi_hz(100), 0.08, 0.8), ns(sr, 0.04), 0.5)


# --- easter egg -----------------------------------------------------------------------------

@clip(150, "cheat panel: You dirty cheater! and a kazoo taunt")
def c150(ctx):
    sr, rng = ctx.sr, ctx.rng
    v = voice(ctx, "You dirty cheater!", "en-us+m3", pitch=70, speed=185,
              effects=["pitch", "250", "overdrive", "4", "chorus", "0.6", "0.9", "40", "0.4", "3", "2", "-t"])
    vl = len(v) / sr
    t0 = min(vl + 0.03, ctx.dur - 1.1)
    q = min(0.2, (ctx.dur - t0 - 0.15) / 6.8)
    taunt = [(0, q * 1.3, 72), (q * 1.4, q * 0.8, 69), (q * 2.3, q, 74), (q * 3.4, q * 1.1, 72), (q * 4.6, q * 2.2, 69)]
    kz = kazoo(sr, rng, taunt)
    under = kazoo(sr, rng, [(0, 0.25, 60), (0.3, 0.25, 57)])
    return mix(sr, ctx.dur, [(0, v, 1.0), (0.1, under, 0.2), (t0, kz, 0.75)])
