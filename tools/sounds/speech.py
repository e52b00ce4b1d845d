"""Spanish speech with espeak-ng, and the question texts to speak."""

import html
import re
import subprocess
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from sox_render import sox

VOICE = ["-v", "es+f3", "-s", "140", "-p", "60"]
SPEECH_RATE = 22050
TAG = re.compile(r"<[^>]+>")
UNICODE_ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})")
SAFE_SOUND_PATH = re.compile(r"^sonidos/(?:[A-Za-z0-9_-]+/)*[A-Za-z0-9_-]+\.mp3$")


def speak(text, out):
    """`text` spoken into a WAV at SPEECH_RATE, the silence around the words trimmed."""
    raw = Path(out).with_suffix(".raw.wav")
    subprocess.run(["espeak-ng", *VOICE, "-w", str(raw), "--", text], check=True)
    sox(raw, "-r", SPEECH_RATE, "-c", 1, "-b", 16, out,
        "silence", 1, 0.01, "0.5%", "reverse", "silence", 1, 0.01, "0.5%", "reverse")
    raw.unlink()


def plain_text(text):
    """A document text as it is read: escapes decoded, markup and extra spaces removed."""
    text = UNICODE_ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text or "")
    text = html.unescape(TAG.sub(" ", text))
    return " ".join(text.split())


def questions(content_dir):
    """(sound path, spoken text) of every question with a sound in the content fragments.

    Paths outside "sonidos/" or with unusual characters are refused: they would be written to.
    """
    found = []
    for fragment in sorted(Path(content_dir).glob("**/*.xml")):
        root = ElementTree.parse(fragment).getroot()
        for question in root.iter():
            sound = question.find("sonido")
            title = question.find("titular")
            if sound is None or title is None or not (sound.text or "").strip():
                continue
            path = sound.text.strip()
            if path.endswith("/"):
                continue  # an empty file part names no file
            if not SAFE_SOUND_PATH.match(path):
                raise ValueError(f"{fragment}: refusing sound path {path!r}")
            found.append((path, plain_text("".join(title.itertext()))))
    return found
