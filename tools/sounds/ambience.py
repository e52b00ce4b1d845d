"""The myth questions' sounds: short pieces of nature sounds and music, the same for every language.

Each question's piece is a recipe of layers (sea, wind, birds, steps, fire, ...) mixed over a fixed
length. Event times come from a generator seeded with the file name and sox runs with a fixed seed,
so every run gives the same bytes.
"""

import random
from dataclasses import dataclass
from pathlib import Path

from sox_render import RATE, render_voice, sox
from tunes import Voice

SECONDS = 8.0


@dataclass
class Mix:
    """The layers of one piece, each a WAV with its mix level."""
    work: Path
    rng: random.Random
    layers: list

    def wav(self, name):
        return self.work / f"{name}{len(self.layers)}.wav"

    def add(self, wav, gain):
        self.layers.append((wav, gain))


def tone(out, *effects):
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, *effects)


def scatter(mix, name, make, times, gain):
    """Short sounds made by `make(wav, index)` placed at `times` (seconds) on one layer."""
    placed = []
    for index, start in enumerate(times):
        one = mix.work / f"{name}_one{index}.wav"
        make(one, index)
        padded = mix.work / f"{name}_at{index}.wav"
        sox(one, padded, "pad", round(start, 3))
        placed.append(padded)
    layer = mix.wav(name)
    if len(placed) == 1:
        sox(placed[0], layer)
    else:
        sox("-m", *placed, layer)
    mix.add(layer, gain)


def sea(mix, gain=0.7):
    """Slow waves rolling in: low noise swelling about every seven seconds."""
    layer = mix.wav("sea")
    tone(layer, "synth", SECONDS, "pinknoise", "lowpass", 900, "tremolo", 0.14, 85)
    mix.add(layer, gain)


def wind(mix, gain=0.5, pitch=500):
    layer = mix.wav("wind")
    tone(layer, "synth", SECONDS, "pinknoise", "bandpass", pitch, "300h", "tremolo", 0.23, 70)
    mix.add(layer, gain)


def river(mix, gain=0.45):
    layer = mix.wav("river")
    tone(layer, "synth", SECONDS, "pinknoise", "highpass", 700, "lowpass", 3500, "tremolo", 4.5, 25)
    mix.add(layer, gain)


def insects(mix, gain=0.12):
    layer = mix.wav("insects")
    tone(layer, "synth", SECONDS, "sine", 4300, "tremolo", 31, 90, "tremolo", 0.4, 80)
    mix.add(layer, gain)


def underwater(mix, gain=0.6):
    layer = mix.wav("deep")
    tone(layer, "synth", SECONDS, "brownnoise", "lowpass", 260, "tremolo", 0.18, 60)
    mix.add(layer, gain)


def birds(mix, count=9, gain=0.35, low=2300, high=4300):
    """Little songbird calls: quick rising and falling whistles in short phrases."""
    rng = mix.rng
    times = sorted(rng.uniform(0.3, SECONDS - 0.6) for _ in range(count))

    def call(out, index):
        start, peak = rng.randint(low, high - 600), rng.randint(low + 400, high)
        notes = []
        for n in range(rng.randint(2, 4)):
            sweep = f"{start}-{peak}" if n % 2 == 0 else f"{peak}-{start}"
            notes += ([":"] if n else []) + ["synth", 0.07, "sine", sweep, "fade", "q", 0.005, 0.07, 0.03]
        tone(out, *notes)

    scatter(mix, "birds", call, times, gain)


def steps(mix, times, gain=0.9, hz=48):
    """Heavy footfalls: a low thud with a soft crunch."""
    def step(out, index):
        thud = out.with_suffix(".thud.wav")
        crunch = out.with_suffix(".crunch.wav")
        tone(thud, "synth", 0.45, "sine", f"{hz + 20}-{hz}", "fade", "q", 0.004, 0.45, 0.38)
        tone(crunch, "synth", 0.12, "brownnoise", "lowpass", 900, "fade", "q", 0.002, 0.12, 0.1)
        sox("-m", "-v", 1.0, thud, "-v", 0.5, crunch, out)

    scatter(mix, "steps", step, times, gain)


def patter(mix, times, gain=0.5):
    """Quick light footsteps of a small animal."""
    def step(out, index):
        tone(out, "synth", 0.045, "pinknoise", "bandpass", 1600, "900h", "fade", "q", 0.002, 0.045, 0.035,
             "gain", 8)

    scatter(mix, "patter", step, times, gain)


def fire(mix, gain=0.5):
    """A campfire: a low roar and scattered crackles."""
    roar = mix.wav("roar")
    tone(roar, "synth", SECONDS, "brownnoise", "lowpass", 400, "tremolo", 0.7, 40)
    mix.add(roar, gain * 0.5)
    times = sorted(mix.rng.uniform(0.1, SECONDS - 0.2) for _ in range(26))

    def crackle(out, index):
        tone(out, "synth", 0.012, "whitenoise", "highpass", 1800, "fade", "q", 0.001, 0.012, 0.008)

    scatter(mix, "crackle", crackle, times, gain)


def bubbles(mix, count=10, gain=0.35):
    times = sorted(mix.rng.uniform(0.2, SECONDS - 0.4) for _ in range(count))

    def bubble(out, index):
        low = mix.rng.randint(260, 420)
        tone(out, "synth", 0.08, "sine", f"{low}-{low * 2.4:.0f}", "fade", "q", 0.004, 0.08, 0.05)

    scatter(mix, "bubbles", bubble, times, gain)


def impact(mix, at, gain=1.0):
    """A rising whoosh, then a deep boom that rolls away."""
    def boom(out, index):
        whoosh = out.with_suffix(".whoosh.wav")
        rumble = out.with_suffix(".rumble.wav")
        tone(whoosh, "synth", 1.6, "pinknoise", "highpass", 900, "fade", "q", 1.5, 1.6, 0.05)
        tone(rumble, "synth", 4.0, "brownnoise", "lowpass", 140, "fade", "q", 0.01, 4.0, 3.6, "pad", 1.6)
        sox("-m", "-v", 0.45, whoosh, "-v", 1.0, rumble, out)

    scatter(mix, "impact", boom, [at], gain)


def ticks(mix, every=0.5, gain=0.4):
    times = [i * every + 0.25 for i in range(int((SECONDS - 0.5) / every))]

    def tick(out, index):
        tone(out, "synth", 0.03, "sine", 2200 if index % 2 == 0 else 1800, "fade", "q", 0.001, 0.03, 0.028)

    scatter(mix, "ticks", tick, times, gain)


def melody(mix, instrument, notes, unit_seconds, gain=0.5):
    """A short tune in the note notation of tunes.py, played once from the start."""
    layer = mix.wav("melody")
    render_voice(Voice(instrument, gain, notes), unit_seconds, layer, repeats=1)
    mix.add(layer, gain)


# One recipe per question sound, by file name; each fits what its plate shows.
RECIPES = {
    # T. rex then, people at a campfire now.
    "pregunta_01": lambda m: (steps(m, [0.4, 1.6, 2.8]), fire(m, 0.45),
                              melody(m, "flute", "R:12 C5:2 E5:2 G5:4 E5:2 C5:6", 0.25, 0.25)),
    # Birds, the living dinosaurs, in the park.
    "pregunta_02": lambda m: (birds(m, 12, 0.4), wind(m, 0.2, 700)),
    # Pteranodon gliding over the sea.
    "pregunta_03": lambda m: (sea(m, 0.7), wind(m, 0.35, 900), birds(m, 3, 0.15, 1400, 2200)),
    # A feathered forest.
    "pregunta_04": lambda m: (wind(m, 0.3, 400), birds(m, 8, 0.3),
                              melody(m, "flute", "A4:2 C5:2 E5:4 D5:2 C5:2 A4:4 R:16", 0.25, 0.3)),
    # The big hunter walking through the ferns.
    "pregunta_05": lambda m: (steps(m, [0.5, 2.1, 3.7, 5.3], 1.0, 42), insects(m, 0.1), wind(m, 0.2, 300)),
    # The asteroid strikes.
    "pregunta_06": lambda m: (impact(m, 1.0), wind(m, 0.25, 250)),
    # From giants to the smallest bird.
    "pregunta_07": lambda m: (steps(m, [0.3, 1.5], 1.0, 38),
                              melody(m, "pluck", "R:6 C4:2 G4:2 C5:2 G5:2 C6:2 G6:4 R:12", 0.25, 0.5),
                              birds(m, 4, 0.3, 3600, 5200)),
    # A nesting colony: a gentle lullaby.
    "pregunta_08": lambda m: (melody(m, "pluck", "E5:2 G5:2 C6:4 B5:2 G5:2 A5:4 G5:2 E5:2 F5:2 D5:2 C5:8",
                                     0.25, 0.6), birds(m, 3, 0.2)),
    # One small brain: a curious, puzzling tune.
    "pregunta_09": lambda m: (melody(m, "pluck", "C5:1 R:1 E5:1 R:1 G5:1 R:1 F#5:2 R:2 "
                                                 "G5:1 R:1 E5:1 R:1 C5:2 R:2 D5:1 Eb5:1 E5:4 R:8", 0.25, 0.55),
                              ticks(m, 1.0, 0.2)),
    # Sea reptiles under water.
    "pregunta_10": lambda m: (underwater(m, 0.4), bubbles(m, 12, 0.9)),
    # A small feathered hunter scurrying.
    "pregunta_11": lambda m: (patter(m, [0.5 + i * 0.13 for i in range(10)] + [4.0 + i * 0.13 for i in range(8)], 1.0),
                              birds(m, 3, 0.25, 1800, 3000), wind(m, 0.2, 500)),
    # Colours under the microscope: a bright, sparkling arpeggio.
    "pregunta_12": lambda m: (melody(m, "pluck", "C5:1 E5:1 G5:1 C6:1 E6:2 R:2 D5:1 F5:1 A5:1 D6:1 F6:2 R:2 "
                                                 "E5:1 G5:1 B5:1 E6:1 G6:4 R:8", 0.25, 0.55), birds(m, 3, 0.2)),
    # A forest in Antarctica, long ago.
    "pregunta_13": lambda m: (wind(m, 0.55, 350), river(m, 0.2), birds(m, 4, 0.2, 1600, 2600)),
    # Footprints by the river.
    "pregunta_14": lambda m: (river(m, 0.25), steps(m, [1.0, 2.2, 3.4, 4.6], 1.0, 60)),
    # A Permian riverbank in the sun.
    "pregunta_15": lambda m: (river(m, 0.4), insects(m, 0.14)),
    # A long road through time.
    "pregunta_16": lambda m: (ticks(m, 0.5, 0.35),
                              melody(m, "flute", "C5:4 G4:4 E5:4 C5:4 G5:6 E5:2 C6:8", 0.25, 0.3)),
}


def render_question(name, work, out):
    """The piece for the question sound `name` ("pregunta_01") as a WAV at `out`."""
    if name not in RECIPES:
        raise KeyError(f"no sound recipe for {name}")
    mix = Mix(work, random.Random(name), [])
    RECIPES[name](mix)
    args = []
    for wav, gain in mix.layers:
        args += ["-v", gain, wav]
    sox(*(["-m"] if len(mix.layers) > 1 else []), *args, out, "pad", 0, SECONDS, "trim", 0, SECONDS, "fade", "q", 0.4, SECONDS, 1.2,
        "gain", "-n", -3)
