"""SVG documents rendered to PNG with rsvg-convert, and the motifs the pictures share."""

import math
import struct
import subprocess
import tempfile
import zlib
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
    index_if_few_colours(out)


PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_chunks(data):
    at = len(PNG_SIGNATURE)
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        yield data[at + 4 : at + 8], data[at + 8 : at + 8 + length]
        at += 12 + length


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def rgba_rows(data):
    """The rows of an 8-bit RGBA, non-interlaced PNG as rsvg-convert writes it, unfiltered."""
    header = next(body for kind, body in png_chunks(data) if kind == b"IHDR")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if (depth, colour, interlace) != (8, 6, 0):
        return None
    raw = zlib.decompress(b"".join(body for kind, body in png_chunks(data) if kind == b"IDAT"))
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def index_if_few_colours(path):
    """Rewrites the PNG at `path` with a palette when it has at most 256 colours, pixel for pixel the
    same: the app decodes a palette picture several times faster (the loading screen's backdrop is
    drawn before anything else)."""
    data = Path(path).read_bytes()
    picture = rgba_rows(data)
    if picture is None:
        return
    width, height, rows = picture
    palette = {}
    for row in rows:
        for x in range(0, len(row), 4):
            palette.setdefault(row[x : x + 4], len(palette))
            if len(palette) > 256:
                return
    # Opaque colours last, so the transparency chunk stops at the last translucent entry.
    colours = sorted(palette, key=lambda c: c[3] == 255)
    index = {c: i for i, c in enumerate(colours)}
    pixels = b"".join(b"\0" + bytes(index[row[x : x + 4]] for x in range(0, len(row), 4)) for row in rows)
    alphas = bytes(c[3] for c in colours).rstrip(b"\xff")
    Path(path).write_bytes(
        PNG_SIGNATURE
        + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
        + png_chunk(b"PLTE", b"".join(c[:3] for c in colours))
        + (png_chunk(b"tRNS", alphas) if alphas else b"")
        + png_chunk(b"IDAT", zlib.compress(pixels, 9))
        + png_chunk(b"IEND", b"")
    )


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
