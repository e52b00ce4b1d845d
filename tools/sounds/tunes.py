"""The three music loops, written as voices of notes.

A voice is a string of "NOTE:UNITS" tokens: NOTE is a pitch such as C5, F#4 or Bb3, "R" a rest
or "x" a percussion hit; UNITS is the length in the tune's unit (an eighth note). Every voice
of a tune adds up to the same length, a whole number of bars, so the loop closes on a bar line;
the last bar leads back into the first.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Voice:
    instrument: str  # "pluck", "bass", "flute" or "hat" (see sox_render.INSTRUMENTS)
    gain: float  # mix level, 0..1
    notes: str


@dataclass(frozen=True)
class Tune:
    file_name: str
    unit_seconds: float  # one eighth note; chosen so a unit is a whole number of samples
    voices: tuple


# 120 bpm, 4/4, C major: a bouncy stomp over C Am F G, then a second tune over F G Em Am; sixteen
# bars (32 s).
TEMA_PRINCIPAL = Tune(
    "TEMA_PRINCIPAL.mp3",
    0.25,
    (
        Voice(
            "pluck",
            1.0,
            "C5:2 E5:2 G5:2 E5:2  A5:3 G5:1 E5:2 C5:2  F5:2 A5:2 C6:2 A5:2  G5:3 F5:1 E5:2 D5:2 "
            "E5:2 G5:2 C6:2 G5:2  A5:2 E5:2 C5:2 E5:2  F5:2 E5:2 D5:2 B4:2  C5:3 R:1 G4:2 B4:2 "
            "A5:2 C6:2 A5:2 F5:2  G5:2 B5:2 D6:3 R:1  E5:2 G5:2 B5:2 G5:2  A5:3 G5:1 E5:2 C5:2 "
            "F5:2 A5:2 C6:2 D6:2  B5:2 G5:2 D5:2 G5:2  E5:2 C5:2 A4:2 C5:2  D5:3 R:1 G4:2 B4:2",
        ),
        Voice(
            "bass",
            0.8,
            "C3:2 G2:2 C3:2 G2:2  A2:2 E3:2 A2:2 E3:2  F2:2 C3:2 F2:2 C3:2  G2:2 D3:2 G2:2 D3:2 "
            "C3:2 G2:2 C3:2 G2:2  A2:2 E3:2 A2:2 E3:2  F2:2 C3:2 G2:2 D3:2  C3:2 G2:2 C3:2 G2:2 "
            "F2:2 C3:2 F2:2 C3:2  G2:2 D3:2 G2:2 D3:2  E2:2 B2:2 E2:2 B2:2  A2:2 E3:2 A2:2 E3:2 "
            "F2:2 C3:2 F2:2 A2:2  G2:2 D3:2 G2:2 B2:2  C3:2 G2:2 A2:2 E3:2  G2:2 D3:2 G2:2 D3:2",
        ),
        Voice("hat", 0.25, " ".join(["R:1 x:1"] * 64)),
    ),
)

# 120 bpm, 3/4, F major: a gentle waltz over F Dm Bb C, a middle part over Bb F Gm C and the first
# tune again with a new ending; twenty-four bars (36 s).
CREDITOS = Tune(
    "CREDITOS.mp3",
    0.25,
    (
        Voice(
            "flute",
            0.9,
            "A5:4 C6:2  D6:4 A5:2  Bb5:2 A5:2 G5:2  G5:4 E5:2 "
            "F5:2 A5:2 C6:2  D6:3 C6:1 A5:2  Bb5:2 G5:2 E5:2  F5:4 R:2 "
            "D6:4 C6:2  A5:4 F5:2  G5:2 Bb5:2 D6:2  C6:4 R:2 "
            "Bb5:2 D6:2 F6:2  F6:3 E6:1 C6:2  D6:2 Bb5:2 G5:2  C6:4 E5:2 "
            "C6:4 A5:2  F6:4 D6:2  D6:2 C6:2 Bb5:2  Bb5:4 G5:2 "
            "A5:2 C6:2 F6:2  E6:3 D6:1 C6:2  Bb5:2 G5:2 E5:2  F5:4 R:2",
        ),
        Voice(
            "pluck",
            0.5,
            "R:2 A4:2 C5:2  R:2 F4:2 A4:2  R:2 D4:2 F4:2  R:2 E4:2 G4:2 "
            "R:2 A4:2 C5:2  R:2 F4:2 A4:2  R:2 Bb4:2 G4:2  R:2 A4:2 C5:2 "
            "R:2 F4:2 Bb4:2  R:2 C5:2 A4:2  R:2 Bb4:2 G4:2  R:2 E4:2 G4:2 "
            "R:2 F4:2 Bb4:2  R:2 A4:2 C5:2  R:2 D4:2 G4:2  R:2 E4:2 Bb4:2 "
            "R:2 A4:2 C5:2  R:2 F4:2 A4:2  R:2 D4:2 F4:2  R:2 E4:2 G4:2 "
            "R:2 A4:2 C5:2  R:2 F4:2 A4:2  R:2 Bb4:2 G4:2  R:2 A4:2 C5:2",
        ),
        Voice(
            "bass",
            0.8,
            "F2:6  D3:6  Bb2:6  C3:6  F2:6  D3:6  G2:3 C3:3  F2:6 "
            "Bb2:6  F2:6  G2:6  C3:6  Bb2:6  A2:6  G2:6  C3:6 "
            "F2:6  D3:6  Bb2:6  C3:6  F2:6  D3:6  G2:3 C3:3  F2:6",
        ),
    ),
)

# 150 bpm, 4/4, A minor: a busy, curious tune over Am F C G Am F G E, a second one over Dm Am E Am
# Dm G C E and a four-bar climb over F G E back to the start; twenty bars (32 s).
JUEGO_PUZZLE = Tune(
    "JUEGO_PUZZLE.mp3",
    0.2,
    (
        Voice(
            "pluck",
            1.0,
            "A4:1 C5:1 E5:1 R:1 A5:1 R:1 E5:1 C5:1  F5:1 R:1 A5:1 F5:1 C5:2 R:2 "
            "E5:1 G5:1 C6:1 R:1 G5:1 E5:1 C5:1 R:1  D5:1 G5:1 B5:1 R:1 D6:2 R:2 "
            "A5:1 R:1 G5:1 R:1 E5:1 R:1 C5:1 E5:1  F5:1 A5:1 C6:1 A5:1 F5:2 R:2 "
            "G5:1 B5:1 D6:1 B5:1 G5:1 R:1 D5:1 R:1  E5:1 G#5:1 B5:1 R:1 E5:2 R:2 "
            "D5:1 F5:1 A5:1 R:1 D6:1 R:1 A5:1 F5:1  E5:1 R:1 A5:1 E5:1 C5:2 R:2 "
            "B4:1 E5:1 G#5:1 R:1 B5:1 G#5:1 E5:1 R:1  A5:1 C6:1 E6:1 C6:1 A5:2 R:2 "
            "F5:1 A5:1 D6:1 R:1 A5:1 F5:1 D5:1 R:1  G5:1 B5:1 D6:1 B5:1 G5:2 R:2 "
            "E5:1 G5:1 C6:1 R:1 G5:1 E5:1 C5:1 R:1  B4:1 D5:1 E5:1 G#5:1 B5:2 R:2 "
            "C6:1 A5:1 F5:1 A5:1 C6:1 R:1 A5:1 R:1  D6:1 B5:1 G5:1 B5:1 D6:1 R:1 B5:1 R:1 "
            "E6:1 R:1 D6:1 R:1 B5:1 R:1 G#5:1 R:1  E5:1 G#5:1 B5:1 D6:1 E6:2 R:2",
        ),
        Voice(
            "bass",
            0.8,
            "A2:2 E3:2 A2:2 C3:2  F2:2 C3:2 F2:2 A2:2  C3:2 G2:2 C3:2 E3:2  G2:2 D3:2 G2:2 B2:2 "
            "A2:2 E3:2 A2:2 C3:2  F2:2 C3:2 F2:2 A2:2  G2:2 D3:2 G2:2 B2:2  E2:2 B2:2 E2:2 G#2:2 "
            "D3:2 A2:2 D3:2 F3:2  A2:2 E3:2 A2:2 C3:2  E2:2 B2:2 E2:2 G#2:2  A2:2 E3:2 A2:2 C3:2 "
            "D3:2 A2:2 D3:2 F3:2  G2:2 D3:2 G2:2 B2:2  C3:2 G2:2 C3:2 E3:2  E2:2 B2:2 E2:2 G#2:2 "
            "F2:2 C3:2 F2:2 A2:2  G2:2 D3:2 G2:2 B2:2  E2:2 B2:2 E2:2 G#2:2  E2:2 E3:2 E2:2 E3:2",
        ),
        Voice("hat", 0.35, " ".join(["x:1 x:1"] * 80)),
    ),
)

TUNES = (TEMA_PRINCIPAL, CREDITOS, JUEGO_PUZZLE)
