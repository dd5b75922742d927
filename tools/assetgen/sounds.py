"""Sounds synthesised with the standard library: every name the game plays gets a
short WAV (22050 Hz, mono, 16 bit), chosen by keywords of its name; the music
names get short loops. SDL_mixer reads a file by its content, so a name the
game spells ".mp3" holds WAV data too. Noise comes from a generator seeded by
the name, so the output is the same on every run.
"""
import math
import random
import struct
import wave
import io

RATE = 22050


def _env(i, n, attack=0.005, release=None):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    if release is None:
        return a * (1 - i / n) ** 2
    return a * math.exp(-t / release)


def _noise(rng):
    return rng.uniform(-1, 1)


def _lowpass(samples, k):
    out, y = [], 0.0
    for s in samples:
        y += k * (s - y)
        out.append(y)
    return out


def hit(rng, dur=0.18, pitch=900, metal=True):
    n = int(RATE * dur)
    out = []
    for i in range(n):
        t = i / RATE
        tone = math.sin(2 * math.pi * pitch * t) * 0.4 + math.sin(2 * math.pi * pitch * 2.7 * t) * 0.25 if metal else 0
        out.append((_noise(rng) * 0.7 + tone) * _env(i, n, 0.001, dur / 5))
    return out


def thunk(rng, dur=0.2, pitch=140):
    n = int(RATE * dur)
    noise = _lowpass([_noise(rng) for _ in range(n)], 0.15)
    return [(math.sin(2 * math.pi * pitch * (1 - i / n * 0.4) * i / RATE) * 0.7 + noise[i] * 1.2) * _env(i, n, 0.001,
                                                                                                         dur / 4)
            for i in range(n)]


def click(rng, dur=0.06, pitch=1800):
    n = int(RATE * dur)
    return [math.sin(2 * math.pi * pitch * i / RATE) * _env(i, n, 0.0005, dur / 6) for i in range(n)]


def sweep(rng, dur, f0, f1, square=False, vol=0.6):
    n = int(RATE * dur)
    out, phase = [], 0.0
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        s = math.sin(phase)
        if square:
            s = 0.6 if s > 0 else -0.6
        out.append(s * vol * _env(i, n, 0.003))
    return out


def whoosh(rng, dur=0.25):
    n = int(RATE * dur)
    noise = [_noise(rng) for _ in range(n)]
    out, y = [], 0.0
    for i in range(n):
        k = 0.05 + 0.4 * math.sin(math.pi * i / n)
        y += k * (noise[i] - y)
        out.append(y * 1.6 * math.sin(math.pi * i / n))
    twang = sweep(rng, 0.12, 420, 300, vol=0.35)
    return [a + (twang[i] if i < len(twang) else 0) for i, a in enumerate(out)]


def boom(rng, dur=0.9):
    n = int(RATE * dur)
    noise = _lowpass([_noise(rng) for _ in range(n)], 0.06)
    return [(noise[i] * 3.2 + math.sin(2 * math.pi * (70 - 30 * i / n) * i / RATE) * 0.6) * _env(i, n, 0.002, 0.25)
            for i in range(n)]


def rotor(rng, dur=1.2):
    n = int(RATE * dur)
    noise = _lowpass([_noise(rng) for _ in range(n)], 0.2)
    return [noise[i] * 1.5 * (0.5 + 0.5 * math.sin(2 * math.pi * 14 * i / RATE)) * min(1, (n - i) / (RATE * 0.2))
            for i in range(n)]


def scribble(rng, dur=0.22):
    n = int(RATE * dur)
    noise = [_noise(rng) for _ in range(n)]
    return [noise[i] * 0.5 * (0.6 + 0.4 * math.sin(2 * math.pi * 40 * i / RATE)) * _env(i, n, 0.004) for i in range(n)]


def swish(rng, dur=0.3):
    n = int(RATE * dur)
    noise = _lowpass([_noise(rng) for _ in range(n)], 0.35)
    return [noise[i] * 1.2 * math.sin(math.pi * i / n) ** 2 for i in range(n)]


def negative(rng):
    return sweep(rng, 0.18, 300, 220, True, 0.4) + sweep(rng, 0.3, 220, 140, True, 0.4)


NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(note):
    name, octave = note[0], int(note[-1])
    semis = NOTES[name] + (1 if "#" in note else 0) + (octave - 4) * 12
    return 440.0 * 2 ** (semis / 12)


def music(rng, tempo, melody, bass, bars=4):
    """A short loop: a plucked melody over a bass line, `bars` bars of 4 beats; ends where it starts."""
    beat = 60.0 / tempo
    n = int(RATE * beat * 4 * bars)
    out = [0.0] * n

    def pluck(start, f, length, vol, shape):
        s0, m = int(start * RATE), int(length * RATE)
        for i in range(m):
            if s0 + i >= n:
                break
            t = i / RATE
            if shape == "square":
                v = 1.0 if math.sin(2 * math.pi * f * t) > 0 else -1.0
            elif shape == "tri":
                v = 2 / math.pi * math.asin(math.sin(2 * math.pi * f * t))
            else:
                v = math.sin(2 * math.pi * f * t)
            out[s0 + i] += v * vol * math.exp(-t / (length * 0.5)) * min(1, i / 80)

    steps = len(melody)
    for k, note in enumerate(melody * (bars * 4 * 2 // steps)):
        if note:
            pluck(k * beat / 2, freq(note), beat / 2, 0.22, "square")
    for k, note in enumerate(bass * (bars * 4 // len(bass))):
        if note:
            pluck(k * beat, freq(note), beat * 0.9, 0.35, "tri")
    for k in range(bars * 4):
        s0 = int(k * beat * RATE)
        for i in range(int(0.05 * RATE)):
            if s0 + i < n:
                out[s0 + i] += rng.uniform(-1, 1) * 0.15 * (1 - i / (0.05 * RATE)) * (1.5 if k % 2 == 0 else 0.6)
    return out


def sound_for(name):
    """The synthesis of a sound name, by its keywords; unknown names get a short blip of their own."""
    rng = random.Random(name)
    n = name.lower()
    if "epic" in n:
        return music(rng, 120, ["A4", "C5", "E5", "A5", "G5", "E5", "D5", "E5"], ["A2", "A2", "F2", "G2"])
    if "mayday" in n:
        return music(rng, 140, ["E5", "E5", "G5", "E5", "D5", "C5", "D5", None], ["C3", "C3", "A2", "G2"])
    if "att" in n:
        return hit(rng, 0.16 + rng.uniform(0, 0.06), 800 + rng.uniform(0, 500))
    if "wood" in n:
        return thunk(rng, 0.14 if "small" in n else 0.22, 120 + rng.uniform(0, 60))
    if "ddal" in n or "click" in n:
        return click(rng, 0.05, 1500) + [0.0] * 400 + click(rng, 0.05, 1100)
    if "zany" in n or "negative" in n or "nagative" in n:
        return negative(rng)
    if "pencil" in n:
        return scribble(rng)
    if "helicopter" in n:
        return rotor(rng)
    if "page" in n or "flip" in n:
        return swish(rng)
    if "explosion" in n or "boom" in n:
        return boom(rng)
    if "arrow" in n or "shoot" in n:
        return whoosh(rng)
    if "coin" in n or "gold" in n:
        return sweep(rng, 0.08, 1200, 1200) + sweep(rng, 0.2, 1600, 1600)
    if "build" in n or "hammer" in n:
        return thunk(rng, 0.1, 200) + [0.0] * 1500 + thunk(rng, 0.1, 220)
    if "alert" in n or "alarm" in n:
        return sweep(rng, 0.15, 880, 880, True, 0.3) + sweep(rng, 0.15, 660, 660, True, 0.3)
    return sweep(rng, 0.12, 500 + rng.uniform(0, 700), 400 + rng.uniform(0, 900), vol=0.4)


def wav_bytes(samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = 0.8 / peak * 32767
    frames = b"".join(struct.pack("<h", int(max(-32767, min(32767, s * scale)))) for s in samples)
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return buf.getvalue()
