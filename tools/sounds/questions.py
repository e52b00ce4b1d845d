"""The question sound paths named by the content fragments."""

import re
import xml.etree.ElementTree as ElementTree
from pathlib import Path

SAFE_SOUND_PATH = re.compile(r"^sonidos/(?:[A-Za-z0-9_-]+/)*[A-Za-z0-9_-]+\.mp3$")


def question_sounds(content_dir):
    """The sound path of every question in the fragments of one language, in document order.

    Paths outside "sonidos/" or with unusual characters are refused: they would be written to.
    """
    found = []
    for fragment in sorted(Path(content_dir).glob("**/*.xml")):
        root = ElementTree.parse(fragment).getroot()
        for question in root.iter("pregunta"):
            path = (question.findtext("sonido") or "").strip()
            if not path or path.endswith("/"):
                continue  # an empty file part names no file
            if not SAFE_SOUND_PATH.match(path):
                raise ValueError(f"{fragment}: refusing sound path {path!r}")
            found.append(path)
    return found
