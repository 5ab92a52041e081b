"""Sound effects, brush sounds and the looping category music, made with sox."""
import hashlib
import math
import os
import random
import shutil
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050
TARGET_RMS_DB = -20.0       # every clip is brought to this loudness...
PEAK_LIMIT = 0.89           # ...unless that would push a peak past -1 dBFS
VORBIS_QUALITY = "3"


class Sox:
    """Runs sox with repeatable random numbers in a scratch folder."""

    def __init__(self, work):
        self.work = work
        self.count = 0

    def run(self, *args):
        subprocess.run(["sox", "-R", "-V1"] + [str(a) for a in args], check=True)

    def synth(self, seconds, *effects):
        """A mono clip from `sox -n ... synth`; returns float samples."""
        self.count += 1
        path = os.path.join(self.work, "s%05d.wav" % self.count)
        self.run("-n", "-r", RATE, "-c", 1, "-b", 16, path, "synth", "%.5f" % seconds, *effects)
        return read_wav(path)

    def effect(self, samples, *effects):
        """Passes samples through sox effects; returns float samples (length may change)."""
        self.count += 1
        src = os.path.join(self.work, "i%05d.wav" % self.count)
        dst = os.path.join(self.work, "o%05d.wav" % self.count)
        write_wav(src, samples)
        self.run(src, "-b", 16, dst, *effects)
        return read_wav(dst)

    def encode(self, samples, path):
        src = os.path.join(self.work, "final.wav")
        write_wav(src, samples)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.run(src, "-C", VORBIS_QUALITY, path)


def read_wav(path):
    with wave.open(path, "rb") as w:
        data = np.frombuffer(w.readframes(w.getnframes()), np.int16).astype(np.float64) / 32768
        if w.getnchannels() > 1:
            data = data.reshape(-1, w.getnchannels()).mean(axis=1)
    return data


def write_wav(path, samples):
    pcm = np.clip(np.rint(samples * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def normalise(samples):
    rms = math.sqrt(float(np.mean(samples ** 2))) or 1e-9
    gain = 10 ** (TARGET_RMS_DB / 20) / rms
    peak = float(np.max(np.abs(samples))) or 1e-9
    return samples * min(gain, PEAK_LIMIT / peak)


def mix(length, parts):
    """Adds (start seconds, samples, gain) parts into a buffer of `length` seconds."""
    buf = np.zeros(int(round(length * RATE)))
    for start, samples, gain in parts:
        i = int(round(start * RATE))
        n = min(len(samples), len(buf) - i)
        if n > 0:
            buf[i:i + n] += samples[:n] * gain
    return buf


def edges(samples, fade_in=0.01, fade_out=0.05):
    """Short raised-cosine fades so a clip starts and ends at silence."""
    s = samples.copy()
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    if a:
        s[:a] *= 0.5 - 0.5 * np.cos(np.linspace(0, math.pi, a))
    if b:
        s[-b:] *= 0.5 + 0.5 * np.cos(np.linspace(0, math.pi, b))
    return s


def decay(samples, seconds):
    t = np.arange(len(samples)) / RATE
    return samples * np.exp(-t / seconds)


# ---- effects -------------------------------------------------------------------------------------

def pop(sx):
    body = decay(sx.synth(0.18, "sine", "380:1150"), 0.05)
    return edges(body, 0.003, 0.02)


def click(sx):
    tick = decay(sx.synth(0.05, "triangle", "1500", "lowpass", "3500"), 0.008)
    return edges(tick, 0.001, 0.01)


def sparkle(sx):
    notes = [2093.0, 2637.0, 3136.0, 4186.0, 3520.0]
    parts = [(i * 0.06, decay(sx.synth(0.6, "sine", f), 0.12), 0.6) for i, f in enumerate(notes)]
    dry = edges(mix(0.9, parts), 0.002, 0.1)
    return edges(sx.effect(dry, "reverb", "40", "50", "60", "trim", "0", "1.1"), 0.002, 0.2)


def brush_crayon(sx):
    return edges(sx.synth(2.5, "pinknoise", "band", "2600", "1400", "tremolo", "17", "55"), 0.04, 0.25)


def brush_marker(sx):
    return edges(sx.synth(2.5, "brownnoise", "highpass", "500", "lowpass", "2200", "tremolo", "7", "35"), 0.04, 0.25)


def brush_paint(sx):
    return edges(sx.synth(2.5, "brownnoise", "lowpass", "800", "tremolo", "2.5", "45"), 0.06, 0.3)


def brush_spray(sx):
    return edges(sx.synth(2.5, "whitenoise", "highpass", "3200", "lowpass", "9000", "tremolo", "23", "25"), 0.05, 0.25)


def brush_glitter(sx):
    rng = random.Random(7)
    hiss = sx.synth(2.6, "whitenoise", "highpass", "6000") * 0.15
    parts = [(0, hiss, 1.0)]
    scale = [1568.0, 1760.0, 2093.0, 2349.0, 2637.0, 3136.0, 3520.0]
    for k in range(14):
        f = rng.choice(scale)
        parts.append((0.05 + k * 0.17 + rng.random() * 0.05, decay(sx.synth(0.4, "sine", f), 0.08), 0.5))
    return edges(mix(2.5, parts), 0.03, 0.25)


def brush_pattern(sx):
    return edges(sx.synth(2.5, "brownnoise", "lowpass", "450", "tremolo", "6", "70", "gain", "-3"), 0.05, 0.3)


def brush_fill(sx):
    splash = decay(sx.synth(0.6, "sine", "180:620", "sine", "220:760", "remix", "-"), 0.14)
    fizz = decay(sx.synth(0.6, "pinknoise", "band", "1800", "1200"), 0.1) * 0.25
    return edges(mix(0.6, [(0, splash, 0.8), (0.02, fizz, 1.0)]), 0.004, 0.1)


EFFECTS = {
    "sounds/Pop.ogg": pop,
    "sounds/Click.ogg": click,
    "sounds/Sparkle.ogg": sparkle,
    "sounds/brushes/Crayon.ogg": brush_crayon,
    "sounds/brushes/Marker.ogg": brush_marker,
    "sounds/brushes/Paint.ogg": brush_paint,
    "sounds/brushes/Spray.ogg": brush_spray,
    "sounds/brushes/Glitter.ogg": brush_glitter,
    "sounds/brushes/Pattern.ogg": brush_pattern,
    "sounds/brushes/Fill.ogg": brush_fill,
}

# ---- music ---------------------------------------------------------------------------------------

NOTE_INDEX = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7,
              "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]

# key, mode, tempo, bars, progression (scale degrees from 0), lead timbre, pad timbre, seed
TRACKS = {
    "Animals": ("C", MAJOR, 96, 12, [0, 4, 5, 3], "pluck", "sine", 11),
    "Vehicles": ("G", MAJOR, 104, 12, [0, 3, 4, 0, 5, 3, 1, 4], "triangle", "sine", 23),
    "Food": ("F", MAJOR, 88, 11, [0, 5, 3, 4], "bell", "sine", 37),
    "Nature": ("D", MAJOR, 72, 8, [0, 3, 0, 4], "flute", "sine", 41),
    "Fantasy": ("A", MINOR, 80, 10, [0, 5, 2, 6, 0], "harp", "sine", 53),
    "Space": ("E", MINOR, 60, 7, [0, 5, 3, 6, 0, 2, 4], "bell", "triangle", 67),
    "Ocean": ("Bb", MAJOR, 66, 8, [0, 3, 5, 4], "harp", "sine", 79),
    "Toys": ("Eb", MAJOR, 116, 14, [0, 4, 3, 4, 0, 5, 3, 4], "pluck", "triangle", 83),
    "MyPages": ("A", MAJOR, 92, 10, [0, 3, 4, 3, 0, 5, 3, 4], "bell", "sine", 97),
}


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


class NoteBank:
    """One sox synth per distinct (timbre, pitch, length); notes repeat a lot."""

    def __init__(self, sx):
        self.sx, self.cache = sx, {}

    def get(self, timbre, midi, seconds):
        key = (timbre, midi, round(seconds, 3))
        if key not in self.cache:
            self.cache[key] = self._make(timbre, freq(midi), seconds)
        return self.cache[key]

    def _make(self, timbre, f, seconds):
        sx = self.sx
        if timbre == "pluck":
            s = decay(sx.synth(seconds, "pluck", f, "lowpass", "3000"), seconds * 0.5)
            return edges(s, 0.004, 0.05)
        if timbre == "harp":
            s = decay(sx.synth(seconds, "pluck", f, "pluck", f * 2.001, "remix", "-", "lowpass", "2500"), seconds * 0.4)
            return edges(s, 0.003, 0.05)
        if timbre == "bell":
            s = sx.synth(seconds, "sine", f, "sine", f * 2.76, "sine", f * 5.4, "remix", "1v0.7,2v0.2,3v0.1")
            return edges(decay(s, seconds * 0.3), 0.003, 0.05)
        if timbre == "flute":
            s = sx.synth(seconds, "triangle", f, "tremolo", "5", "12", "lowpass", "1800")
            return edges(s, 0.08, seconds * 0.4)
        if timbre == "triangle":
            s = sx.synth(seconds, "triangle", f, "lowpass", "1500")
            return edges(decay(s, seconds * 0.6), 0.01, 0.08)
        if timbre == "sine":
            s = sx.synth(seconds, "sine", f, "sine", f * 1.003, "remix", "-", "tremolo", "0.5", "20")
            return edges(s, seconds * 0.25, seconds * 0.45)
        raise ValueError(timbre)


def track(sx, category):
    key, mode, bpm, bars, prog, lead, pad, seed = TRACKS[category]
    rng = random.Random(seed)
    beat = 60.0 / bpm
    bar = beat * 4
    length = bar * bars
    tail = 4.0
    root = 48 + NOTE_INDEX[key]
    bank = NoteBank(sx)

    def degree(d, octave=0):
        return root + 12 * (octave + d // 7) + mode[d % 7]

    parts = []
    melody_prev = 2
    for b in range(bars):
        chord = prog[b % len(prog)]
        t0 = b * bar
        triad = [chord, chord + 2, chord + 4]
        for d in triad:
            parts.append((t0, bank.get(pad, degree(d, 0), bar * 1.15), 0.16))
        parts.append((t0, bank.get(pad, degree(chord, -1), bar * 1.15), 0.2))
        pattern = [0, 1, 2, 1, 0, 2, 1, 2] if category != "Space" else [0, 2, 1, 2]
        step = bar / len(pattern)
        for i, p in enumerate(pattern):
            if category == "Nature" and i % 2:
                continue
            parts.append((t0 + i * step, bank.get(lead if lead in ("pluck", "harp") else "pluck",
                                                  degree(triad[p], 1), step * 2.5), 0.16))
        # A calm melody from chord tones and their neighbours, one to two notes per beat.
        for q in range(4):
            if rng.random() < 0.3:
                continue
            cands = [d for d in range(0, 10) if abs(d - melody_prev) <= 2]
            tones = [d for d in cands if (d - chord) % 7 in (0, 2, 4)] or cands
            melody_prev = rng.choice(tones)
            dur = beat * (2 if rng.random() < 0.4 else 1)
            parts.append((t0 + q * beat, bank.get(lead, degree(melody_prev, 2), dur * 1.4), 0.22))
    dry = mix(length + tail, parts)
    wet = sx.effect(dry, "reverb", "55", "50", "85", "0", "20", "-3", "gain", "-n", "-6")
    wet = np.concatenate([wet, np.zeros(max(0, len(dry) - len(wet)))])[:len(dry)]
    n = int(round(length * RATE))
    looped = wet[:n].copy()
    looped[:len(wet) - n] += wet[n:]
    return looped


def build(assets_dir):
    work = tempfile.mkdtemp(prefix="tintwell-audio-")
    try:
        sx = Sox(work)
        for rel, make in EFFECTS.items():
            sx.encode(normalise(make(sx)), os.path.join(assets_dir, rel))
        for category in TRACKS:
            sx.encode(normalise(track(sx, category)), os.path.join(assets_dir, "music", category + ".ogg"))
    finally:
        shutil.rmtree(work)
