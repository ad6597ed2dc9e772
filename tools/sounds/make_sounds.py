#!/usr/bin/env python3
"""Synthesises the sound group's clips into assets/Audio/ and enters them in assets/catalog.json.

    tools/sounds/make_sounds.py [--assets DIR]

One WAV file per clip key ("Assets/Audio/<key>.wav", kind "audio"): engine loops, launch, slow-down,
nitro, collisions, coins, buttons, jingles and the nine background tracks. Effects are 22050 Hz
16-bit mono; the background tracks are seamless loops of whole bars at 16000 Hz 8-bit mono, so the
set stays small enough for git. Everything comes from the standard library with fixed seeds:
the same script writes the same bytes.
"""
import argparse
import math
import os
import random
import struct
import sys
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from catalogedit import update_catalog  # noqa: E402

SFX_RATE = 22050
MUSIC_RATE = 16000
TAU = 2 * math.pi

# Every clip key of the sound group, in the order of their values.
KEYS = ["bgm", "bgm_2", "bgm_3", "bgm_4", "bgm_5", "bgm_6", "bgm_7", "bgm_8", "bgm_9", "Button", "cashget",
        "collision_1", "collision_2", "collision_light", "death", "defeat", "engine", "moto_01", "moto_1",
        "moto_02", "moto_2", "moto_3", "moto_4", "MotoLaunch", "nitrogen", "overtake", "Settlement",
        "shieldBroken", "slowdown", "upgreade", "win"]


# ---- building blocks ----------------------------------------------------------------------------

def note_hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12.0)


def osc(kind, phase):
    """One sample of a waveform at `phase` (in cycles)."""
    p = phase % 1.0
    if kind == "sine":
        return math.sin(TAU * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "pulse":
        return 1.0 if p < 0.25 else -1.0
    if kind == "saw":
        return 2.0 * p - 1.0
    if kind == "tri":
        return 4.0 * abs(p - 0.5) - 1.0
    raise ValueError(kind)


def adsr(t, length, attack=0.005, release=0.05):
    if t < 0 or t > length:
        return 0.0
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


class Buffer:
    def __init__(self, seconds, rate, loop=False):
        self.rate = rate
        self.data = [0.0] * int(round(seconds * rate))
        self.loop = loop  # sounds reaching past the end wrap to the start (seamless loops)

    def add(self, start, samples):
        n = len(self.data)
        i0 = int(round(start * self.rate))
        for k, v in enumerate(samples):
            i = i0 + k
            if self.loop:
                self.data[i % n] += v
            elif 0 <= i < n:
                self.data[i] += v

    def tone(self, start, length, freq, kind="square", vol=0.3, attack=0.005, release=0.05, to_freq=None, vibrato=0.0):
        out, phase = [], 0.0
        count = int(length * self.rate)
        for k in range(count):
            t = k / self.rate
            f = freq if to_freq is None else freq + (to_freq - freq) * (t / length)
            if vibrato:
                f *= 1 + vibrato * math.sin(TAU * 5.5 * t)
            phase += f / self.rate
            out.append(osc(kind, phase) * vol * adsr(t, length, attack, release))
        self.add(start, out)

    def noise(self, start, length, vol, rng, decay=10.0, tone=0.0, attack=0.001):
        """Noise with an exponential decay; `tone` 0..1 smooths it (darker)."""
        out, prev = [], 0.0
        for k in range(int(length * self.rate)):
            t = k / self.rate
            v = rng.uniform(-1, 1)
            prev = prev * tone + v * (1 - tone)
            out.append(prev * vol * math.exp(-decay * t) * min(1.0, t / attack) * adsr(t, length, 0, 0.01))
        self.add(start, out)

    def kick(self, start, vol=0.8):
        out, phase = [], 0.0
        for k in range(int(0.18 * self.rate)):
            t = k / self.rate
            phase += (45 + 110 * math.exp(-t * 30)) / self.rate
            out.append(math.sin(TAU * phase) * vol * math.exp(-t * 14))
        self.add(start, out)

    def samples(self, gain=1.0, fade=0.004):
        mean = sum(self.data) / max(1, len(self.data))  # no DC offset (pulse waves carry one)
        centred = [v - mean for v in self.data]
        peak = max(1e-9, max(abs(v) for v in centred))
        g = gain / peak  # normalised to the clip's own level
        out = [v * g for v in centred]
        if not self.loop and fade > 0:
            n = int(fade * self.rate)
            for i in range(min(n, len(out))):
                out[i] *= i / n
                out[-1 - i] *= i / n
        return out


def write_wav(path, samples, rate, bits):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if bits == 8:
        frames = bytes(max(0, min(255, int(round(128 + v * 127)))) for v in samples)
    else:
        frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(bits // 8)
        w.setframerate(rate)
        w.writeframes(frames)


# ---- engine sounds ------------------------------------------------------------------------------

def engine_loop(base_hz, seconds, seed, rough=0.25, rate=SFX_RATE):
    """A seamless engine drone: firing pulses at `base_hz` (whole cycles in the loop) with
    harmonics and a little combustion noise."""
    cycles = max(4, 4 * round(base_hz * seconds / 4))  # whole cycles of the quarter-rate throb too
    f = cycles / seconds
    rng = random.Random(seed)
    b = Buffer(seconds, rate, loop=True)
    n = len(b.data)
    lfo_cycles = max(1, round(seconds * 3))
    prev = 0.0
    for i in range(n):
        t = i / rate
        p = f * t
        wob = 1 + 0.04 * math.sin(TAU * lfo_cycles * t / seconds)
        v = 0.55 * osc("saw", p) + 0.3 * osc("pulse", 2 * p) + 0.25 * math.sin(TAU * 0.5 * p)
        prev = prev * 0.7 + rng.uniform(-1, 1) * 0.3
        b.data[i] = (v * wob + rough * prev) * (0.8 + 0.2 * math.sin(TAU * p * 0.25) ** 2)
    return b.samples(0.6)


def rev(from_hz, to_hz, seconds, seed, vol_from=0.5, vol_to=0.8, shape=1.0, rate=SFX_RATE, tail=0.0):
    """An engine sweeping between two firing rates (launch, acceleration, slow-down)."""
    rng = random.Random(seed)
    b = Buffer(seconds + tail, rate)
    phase, prev = 0.0, 0.0
    for i in range(len(b.data)):
        t = i / rate
        x = min(1.0, t / seconds) ** shape
        f = from_hz + (to_hz - from_hz) * x
        phase += f / rate
        v = 0.55 * osc("saw", phase) + 0.3 * osc("pulse", 2 * phase) + 0.25 * math.sin(TAU * 0.5 * phase)
        prev = prev * 0.7 + rng.uniform(-1, 1) * 0.3
        vol = vol_from + (vol_to - vol_from) * x
        b.data[i] = (v + 0.3 * prev) * vol * adsr(t, seconds + tail, 0.02, 0.15)
    return b.samples(0.75)


# ---- effects ----------------------------------------------------------------------------------

def crash(seed, length=0.6, clang=True):
    rng = random.Random(seed)
    b = Buffer(length, SFX_RATE)
    b.kick(0.0, 1.0)
    b.noise(0.0, length, 0.9, rng, decay=7.0, tone=0.35)
    if clang:
        for k in range(5):  # inharmonic metal partials
            f = rng.uniform(380, 2400)
            b.tone(0.005, length * 0.9, f, "sine", 0.12, 0.001, length * 0.8)
    return b.samples(0.9)


def light_hit(seed):
    rng = random.Random(seed)
    b = Buffer(0.22, SFX_RATE)
    b.kick(0.0, 0.9)
    b.noise(0.0, 0.2, 0.4, rng, decay=25.0, tone=0.6)
    return b.samples(0.8)


def death(seed):
    rng = random.Random(seed)
    b = Buffer(1.3, SFX_RATE)
    b.add(0, crash(seed, 0.7))
    b.tone(0.25, 1.0, 520, "square", 0.18, 0.01, 0.4, to_freq=110)
    b.noise(0.3, 0.9, 0.25, rng, decay=4.0, tone=0.8)
    return b.samples(0.85)


def nitro(seed):
    rng = random.Random(seed)
    b = Buffer(1.3, SFX_RATE)
    prev, phase = 0.0, 0.0
    out = []
    for i in range(len(b.data)):
        t = i / SFX_RATE
        smooth = 0.92 - 0.6 * min(1.0, t / 0.5)  # the hiss opens up
        prev = prev * smooth + rng.uniform(-1, 1) * (1 - smooth)
        phase += (180 + 900 * min(1.0, t / 0.6)) / SFX_RATE
        v = prev * 1.6 + 0.2 * osc("saw", phase)
        out.append(v * adsr(t, 1.3, 0.03, 0.6))
    b.add(0, out)
    b.kick(0.0, 0.6)
    return b.samples(0.85)


def whoosh(seed, seconds=0.6):
    rng = random.Random(seed)
    b = Buffer(seconds, SFX_RATE)
    prev, phase = 0.0, 0.0
    out = []
    for i in range(len(b.data)):
        t = i / SFX_RATE
        x = t / seconds
        near = math.exp(-((x - 0.45) ** 2) / 0.03)
        prev = prev * (0.85 - 0.5 * near) + rng.uniform(-1, 1) * (0.15 + 0.5 * near)
        phase += (300 - 160 * x) / SFX_RATE  # passing engine drops in pitch
        out.append((prev * 0.9 + 0.35 * osc("saw", phase)) * near)
    b.add(0, out)
    return b.samples(0.8)


def shatter(seed):
    rng = random.Random(seed)
    b = Buffer(0.7, SFX_RATE)
    b.noise(0.0, 0.5, 0.5, rng, decay=9.0, tone=0.0)
    for k in range(14):
        start = rng.uniform(0, 0.25)
        b.tone(start, rng.uniform(0.08, 0.3), rng.uniform(2500, 6500), "sine", 0.12, 0.001, 0.08)
    b.tone(0.0, 0.45, 1200, "tri", 0.25, 0.002, 0.4, to_freq=300)
    return b.samples(0.8)


def coin():
    b = Buffer(0.32, SFX_RATE)
    b.tone(0.0, 0.07, note_hz(14), "square", 0.25, 0.002, 0.02)      # B5
    b.tone(0.06, 0.24, note_hz(19), "square", 0.25, 0.002, 0.18)     # E6
    return b.samples(0.7)


def button():
    b = Buffer(0.08, SFX_RATE)
    b.tone(0.0, 0.07, 1350, "tri", 0.4, 0.001, 0.05, to_freq=900)
    b.tone(0.0, 0.012, 3000, "square", 0.15, 0.0005, 0.008)
    return b.samples(0.6)


def arpeggio(notes, step, length, kind="square", vol=0.25, tail=0.3, chord=None, rate=SFX_RATE):
    b = Buffer(step * len(notes) + length + tail, rate)
    for i, n in enumerate(notes):
        b.tone(i * step, length, note_hz(n), kind, vol, 0.003, length * 0.6)
        b.tone(i * step, length, note_hz(n + 12), "tri", vol * 0.4, 0.003, length * 0.6)
    if chord:
        start = step * len(notes)
        for n in chord:
            b.tone(start, tail + length, note_hz(n), "tri", vol * 0.6, 0.01, tail)
    return b.samples(0.75)


# ---- background tracks --------------------------------------------------------------------------

SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10], "dorian": [0, 2, 3, 5, 7, 9, 10],
          "mixolydian": [0, 2, 4, 5, 7, 9, 10]}

# (key from A4 in semitones, scale, tempo, bars (whole phrases of 4, 8 to 15 s), progression as scale
# degrees, lead wave, style)
TRACKS = {
    "bgm": (-9, "major", 128, 8, [0, 4, 5, 3], "square", "drive"),
    "bgm_2": (-7, "minor", 140, 8, [0, 5, 2, 6], "pulse", "drive"),
    "bgm_3": (-5, "mixolydian", 118, 4, [0, 6, 3, 0], "saw", "rock"),
    "bgm_4": (-2, "major", 100, 4, [0, 3, 4, 4], "tri", "chill"),
    "bgm_5": (-4, "dorian", 132, 8, [0, 3, 0, 4], "square", "funk"),
    "bgm_6": (-8, "minor", 150, 8, [0, 6, 5, 4], "saw", "drive"),
    "bgm_7": (-3, "major", 112, 4, [0, 5, 3, 4], "pulse", "chill"),
    "bgm_8": (-6, "minor", 116, 4, [0, 3, 6, 4], "square", "rock"),
    "bgm_9": (-10, "major", 136, 8, [3, 4, 0, 0], "tri", "funk"),
}


def music(name, seed):
    key, scale_name, bpm, bars, prog, lead_wave, style = TRACKS[name]
    scale = SCALES[scale_name]
    rng = random.Random(seed)
    beat = 60.0 / bpm
    bar = 4 * beat
    total_bars = bars
    b = Buffer(total_bars * bar, MUSIC_RATE, loop=True)

    def degree(d, octave=0):
        return key + scale[d % 7] + 12 * (d // 7 + octave)

    motif = [rng.choice([0, 2, 4, 2, 4, 7, 5, 4]) for _ in range(8)]
    rhythm = [rng.random() < 0.72 for _ in range(8)]
    for i in range(total_bars):
        root = prog[i % len(prog)]
        t0 = i * bar
        # Bass: roots and fifths on eighths (drive/rock), or on beats (chill/funk).
        steps = 8 if style in ("drive", "rock") else 4
        for s in range(steps):
            d = root if s % 4 != 2 else root + 4
            length = bar / steps
            b.tone(t0 + s * length, length * 0.85, note_hz(degree(d, -2)), "tri" if style == "chill" else "square",
                   0.22, 0.004, 0.03)
        # Pads: the chord, softly.
        for d in (root, root + 2, root + 4):
            b.tone(t0, bar * 0.95, note_hz(degree(d, -1)), "tri", 0.07, 0.05, 0.2)
        # Lead: the motif over the chord, varied in the second half of each phrase.
        if i % 4 != 3 or style == "chill":
            for s in range(8):
                if not rhythm[(s + i) % 8]:
                    continue
                d = root + motif[s] + (2 if (i // 2) % 2 and s % 3 == 0 else 0)
                b.tone(t0 + s * bar / 8, bar / 8 * 0.8, note_hz(degree(d, 0)), lead_wave,
                       0.14 if lead_wave != "tri" else 0.2, 0.004, 0.04, vibrato=0.004)
        else:  # a fill: a run up the scale
            for s in range(8):
                b.tone(t0 + s * bar / 8, bar / 8 * 0.7, note_hz(degree(root + s, 0)), lead_wave, 0.12, 0.003, 0.03)
        # Drums.
        for q in range(4):
            t = t0 + q * beat
            if style == "chill":
                if q in (0, 2):
                    b.kick(t, 0.5)
                if q == 3:
                    b.noise(t, 0.12, 0.12, rng, decay=30, tone=0.2)
            else:
                b.kick(t, 0.65 if q % 2 == 0 or style == "drive" else 0.0)
                if q in (1, 3):
                    b.noise(t, 0.15, 0.3, rng, decay=22, tone=0.1)
                if style == "funk" and q == 2:
                    b.kick(t + beat / 2, 0.5)
            for h in range(2):  # hats on the eighths
                b.noise(t + h * beat / 2, 0.04, 0.09, rng, decay=90, tone=0.0)
    return b.samples(0.8)


# ---- the set ------------------------------------------------------------------------------------

def clips():
    """(key, samples, rate, bits) of every clip."""
    out = []
    for i, key in enumerate(KEYS[:9]):
        out.append((key, music(key, 100 + i), MUSIC_RATE, 8))
    sfx = {
        "Button": button(),
        "cashget": coin(),
        "collision_1": crash(1, 0.55),
        "collision_2": crash(2, 0.5, clang=False),
        "collision_light": light_hit(3),
        "death": death(4),
        "defeat": arpeggio([3, 2, 0, -5], 0.22, 0.25, "square", 0.25, 0.6, chord=[-12, -9, -5]),
        "engine": engine_loop(38, 1.5, 5, 0.35),
        "moto_01": rev(40, 120, 1.4, 6, 0.5, 0.85, shape=0.6),
        "moto_1": engine_loop(52, 1.2, 7),
        "moto_02": engine_loop(120, 1.0, 8, 0.2),
        "moto_2": engine_loop(95, 1.0, 9),
        "moto_3": engine_loop(70, 1.2, 10, 0.3),
        "moto_4": engine_loop(150, 0.8, 11, 0.15),
        "MotoLaunch": rev(35, 160, 0.9, 12, 0.6, 1.0, shape=0.5, tail=0.35),
        "nitrogen": nitro(13),
        "overtake": whoosh(14),
        "Settlement": arpeggio([0, 4, 7, 12, 7, 12, 16], 0.11, 0.16, "pulse", 0.22, 0.7, chord=[0, 4, 7, 12]),
        "shieldBroken": shatter(15),
        "slowdown": rev(120, 38, 1.2, 16, 0.8, 0.3, shape=0.7),
        "upgreade": arpeggio([0, 4, 7, 12, 16, 19], 0.06, 0.1, "square", 0.2, 0.25),
        "win": arpeggio([0, 4, 7, 12, 12, 16, 19, 24], 0.12, 0.14, "square", 0.22, 0.8, chord=[0, 4, 7, 12]),
    }
    for key in KEYS[9:]:
        out.append((key, sfx[key], SFX_RATE, 16))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.normpath(os.path.join(here, "..", "..", "assets")))
    args = ap.parse_args()
    entries, total = {}, 0
    for key, samples, rate, bits in clips():
        path = os.path.join(args.assets, "Audio", key + ".wav")
        write_wav(path, samples, rate, bits)
        size = os.path.getsize(path)
        total += size
        print("%-16s %6.2f s %6d bytes" % (key, len(samples) / float(rate), size))
        entries["Assets/Audio/%s.wav" % key] = {"file": "Audio/%s.wav" % key, "kind": "audio"}
    update_catalog(os.path.join(args.assets, "catalog.json"), "Assets/Audio/", entries)
    print("%d clips, %d bytes in all" % (len(entries), total))


if __name__ == "__main__":
    main()
