"""SVG documents rendered to PNG with rsvg-convert, and the motifs the pictures share."""

import math
import struct
import subprocess
import tempfile
from pathlib import Path

ORANGE = "#F26522"
YELLOW = "#FFA800"
WHITE = "#FFFFFF"
BACKGROUND = "#0B0C0C"
LINE = "#6A6A6A"
# The lettering uses the app's decorative face, found through fontconfig (fonts-leckerli-one).
LETTERING_FAMILY = "Leckerli One"


def document(width, height, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>'
    )


def render(svg, out, width, height):
    """Renders `svg` to the PNG `out` and checks that it came out `width` x `height`."""
    with tempfile.NamedTemporaryFile("w", suffix=".svg", encoding="utf-8") as source:
        source.write(svg)
        source.flush()
        subprocess.run(
            ["rsvg-convert", "-w", str(width), "-h", str(height), "-o", str(out), source.name],
            check=True,
        )
    size = png_size(out)
    if size != (width, height):
        raise RuntimeError(f"{out}: rendered {size}, expected {(width, height)}")


def png_size(path):
    header = Path(path).read_bytes()[:24]
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        raise RuntimeError(f"{path}: not a PNG")
    return struct.unpack(">II", header[16:24])


def footprint(x, y, scale, angle, fill, opacity):
    """A three-toed dinosaur track centred at (x, y), toes pointing up before rotation."""
    toe = "M0,-2 C-8,-14 -6,-34 0,-46 C6,-34 8,-14 0,-2 Z"
    toes = "".join(
        f'<path d="{toe}" transform="rotate({spread})"/>' for spread in (-32, 0, 32)
    )
    return (
        f'<g transform="translate({x:.1f},{y:.1f}) rotate({angle:.1f}) scale({scale:.3f})" '
        f'fill="{fill}" fill-opacity="{opacity}">'
        f'<ellipse cx="0" cy="6" rx="13" ry="16"/>{toes}</g>'
    )


def ammonite(x, y, radius, stroke, opacity, width):
    """A coiled shell: a logarithmic spiral of three turns with ribs across the outer whorl."""
    growth = math.log(3.2) / (2 * math.pi)  # each turn is 3.2 times narrower than the last

    def point(theta):
        r = radius * math.exp(-growth * theta)
        return x + r * math.cos(theta), y + r * math.sin(theta)

    steps = [i * math.pi / 24 for i in range(3 * 48 + 1)]
    spiral = "M" + " L".join(f"{px:.1f},{py:.1f}" for px, py in map(point, steps))
    ribs = []
    for theta in steps[:48:3]:
        (ox, oy), (ix, iy) = point(theta), point(theta + 2 * math.pi)
        ribs.append(f"M{ox:.1f},{oy:.1f} L{ix:.1f},{iy:.1f}")
    return (
        f'<g fill="none" stroke="{stroke}" stroke-opacity="{opacity}" stroke-width="{width}" '
        f'stroke-linecap="round" stroke-linejoin="round">'
        f'<path d="{spiral}"/><path d="{" ".join(ribs)}"/></g>'
    )
