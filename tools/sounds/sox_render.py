"""Renders notes with sox and encodes MP3 with lame.

Every sox call runs with -R (fixed random seed: pluck and noise are seeded) and lame writes no
tags with dates, so the same score always gives the same bytes.
"""

import re
import subprocess
from pathlib import Path

RATE = 44100
NOTE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
SEMITONES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}

# Each instrument is the sox effect chain of one note of `seconds` at `hz`; every note fades out
# over its last milliseconds so a cut note never clicks.
INSTRUMENTS = {
    "pluck": lambda hz, seconds: ["synth", seconds, "pluck", hz, "fade", "q", 0.003, seconds, 0.04],
    "bass": lambda hz, seconds: [
        "synth", seconds, "triangle", hz, "fade", "q", 0.01, seconds, min(0.12, seconds / 2)],
    "flute": lambda hz, seconds: [
        "synth", seconds, "sine", hz, "fade", "h", 0.06, seconds, min(0.2, seconds / 2)],
    "hat": lambda hz, seconds: [
        "synth", min(0.05, seconds), "whitenoise", "highpass", 6000, "fade", "q", 0.001,
        min(0.05, seconds), 0.045, "pad", 0, max(0.0, seconds - 0.05)],
}


def run(*args):
    subprocess.run([str(a) for a in args], check=True)


def sox(*args):
    run("sox", "-R", "-V1", *args)


def frequency(note):
    match = NOTE.match(note)
    if not match:
        raise ValueError(f"not a note: {note}")
    letter, accidental, octave = match.groups()
    semitones = SEMITONES[letter] + {"#": 1, "b": -1, "": 0}[accidental] + 12 * (int(octave) - 4)
    return round(440.0 * 2 ** (semitones / 12), 3)


def parse_voice(notes):
    """The (note, units) pairs of a voice string."""
    pairs = []
    for token in notes.split():
        name, units = token.split(":")
        pairs.append((name, int(units)))
    return pairs


def voice_units(notes):
    return sum(units for _, units in parse_voice(notes))


def note_chain(instrument, name, seconds):
    if name == "R":
        return ["synth", seconds, "sine", 440, "vol", 0]
    hz = 440 if name == "x" else frequency(name)
    return INSTRUMENTS[instrument](hz, seconds)


def render_voice(voice, unit_seconds, out, repeats):
    """One voice as a mono WAV: its notes one after another, played `repeats` times."""
    chains = []
    for _ in range(repeats):
        for name, units in parse_voice(voice.notes):
            chains.append(note_chain(voice.instrument, name, round(units * unit_seconds, 6)))
    args = ["-n", "-r", RATE, "-c", 1, "-b", 16, out]
    for index, chain in enumerate(chains):
        if index:
            args.append(":")
        args.extend(chain)
    sox(*args)


def encode_mp3(wav, mp3, kbps):
    """Constant bit rate mono MP3 at the WAV's own sample rate."""
    Path(mp3).parent.mkdir(parents=True, exist_ok=True)
    run("lame", "--quiet", "-m", "m", "--cbr", "-b", kbps, "--noreplaygain", wav, mp3)
