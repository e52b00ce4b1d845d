"""The puzzle board: a mitred wooden frame, and the sandy dig-site floor inside it."""

import math
import random

from svg import ammonite, document, footprint

BOARD_SIZE = (1400, 1100)
INTERIOR_SIZE = (1200, 900)
FRAME = 100  # width of the frame around the interior, which lies at (FRAME, FRAME)
CORNER = 40
WOOD = "#9A6330"
GRAIN_DARK = "#5E3818"
GRAIN_LIGHT = "#C48A4C"
RECESS = "#3A2412"
SAND = "#D9C59B"


def grain(rng, length, across):
    """Wavy lines along a board `length` long and `across` wide, running along x."""
    lines = []
    for _ in range(int(across * 0.9)):
        y = rng.uniform(0, across)
        amplitude = rng.uniform(0.5, 4)
        wavelength = rng.uniform(120, 420)
        phase = rng.uniform(0, 2 * math.pi)
        points = " L".join(
            f"{x},{y + amplitude * math.sin(x / wavelength * 2 * math.pi + phase):.1f}"
            for x in range(-20, length + 40, 20)
        )
        colour = GRAIN_DARK if rng.random() < 0.6 else GRAIN_LIGHT
        lines.append(
            f'<path d="M{points}" stroke="{colour}" stroke-opacity="{rng.uniform(0.15, 0.45):.2f}" '
            f'stroke-width="{rng.uniform(0.8, 3):.1f}" fill="none"/>'
        )
    return "".join(lines)


def frame_pieces():
    """The four mitred pieces as (clip polygon, grain transform, length, across)."""
    w, h = BOARD_SIZE
    f = FRAME
    return (
        (f"0,0 {w},0 {w - f},{f} {f},{f}", "", w, f),
        (f"0,{h} {w},{h} {w - f},{h - f} {f},{h - f}", f"translate(0,{h - f})", w, f),
        (f"0,0 {f},{f} {f},{h - f} 0,{h}", f"translate({f},0) rotate(90)", h, f),
        (f"{w},0 {w - f},{f} {w - f},{h - f} {w},{h}", f"translate({w},0) rotate(90)", h, f),
    )


def board():
    w, h = BOARD_SIZE
    f = FRAME
    rng = random.Random(7)
    defs = [f'<clipPath id="outline"><rect width="{w}" height="{h}" rx="{CORNER}"/></clipPath>']
    pieces = []
    for index, (polygon, transform, length, across) in enumerate(frame_pieces()):
        defs.append(f'<clipPath id="piece{index}"><polygon points="{polygon}"/></clipPath>')
        pieces.append(
            f'<g clip-path="url(#piece{index})"><polygon points="{polygon}" fill="{WOOD}"/>'
            f'<g transform="{transform}">{grain(rng, length, across)}</g></g>'
        )
    mitres = "".join(
        f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"/>'
        for x1, y1, x2, y2 in ((0, 0, f, f), (w, 0, w - f, f), (0, h, f, h - f), (w, h, w - f, h - f))
    )
    screws = "".join(
        f'<g transform="translate({x},{y})"><circle r="13" fill="url(#brass)"/>'
        f'<line x1="-8" y1="-3" x2="8" y2="3" stroke="#6B4A12" stroke-width="3"/></g>'
        for x, y in ((f / 2, f / 2), (w - f / 2, f / 2), (f / 2, h - f / 2), (w - f / 2, h - f / 2))
    )
    defs.append(
        '<radialGradient id="brass" cx="35%" cy="35%" r="70%"><stop offset="0" stop-color="#F3D27A"/>'
        '<stop offset="1" stop-color="#9C7424"/></radialGradient>'
    )
    body = (
        f'<g clip-path="url(#outline)">{"".join(pieces)}'
        f'<g stroke="{GRAIN_DARK}" stroke-opacity="0.7" stroke-width="3">{mitres}</g></g>'
        # light falls from the top left: lit outer edges there, shaded edges opposite
        f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{CORNER - 3}" fill="none" '
        f'stroke="#000" stroke-opacity="0.35" stroke-width="6"/>'
        f'<path d="M8,{h - CORNER} V{CORNER} Q8,8 {CORNER},8 H{w - CORNER}" fill="none" '
        f'stroke="#FFFFFF" stroke-opacity="0.25" stroke-width="4"/>'
        f'<rect x="{f}" y="{f}" width="{w - 2 * f}" height="{h - 2 * f}" fill="{RECESS}"/>'
        f'<path d="M{f - 6},{h - f + 6} V{f - 6} H{w - f + 6}" fill="none" stroke="#000" '
        f'stroke-opacity="0.45" stroke-width="10"/>'
        f'<path d="M{f - 6},{h - f + 6} H{w - f + 6} V{f - 6}" fill="none" stroke="#FFFFFF" '
        f'stroke-opacity="0.22" stroke-width="8"/>'
        f"{screws}"
    )
    return document(w, h, body, "".join(defs))


def interior():
    """Packed sand with grains, pebbles and a few fossils pressed into it, darker at the edges."""
    w, h = INTERIOR_SIZE
    rng = random.Random(11)
    grains = []
    for _ in range(2600):
        colour = rng.choice(("#C4AD7F", "#E9DAB6", "#B89D6C", "#CDB78B"))
        grains.append(
            f'<circle cx="{rng.uniform(0, w):.0f}" cy="{rng.uniform(0, h):.0f}" '
            f'r="{rng.uniform(0.8, 2.6):.1f}" fill="{colour}" fill-opacity="{rng.uniform(0.4, 0.9):.2f}"/>'
        )
    pebbles = []
    for _ in range(40):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        pebbles.append(
            f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rng.uniform(4, 10):.1f}" '
            f'ry="{rng.uniform(3, 7):.1f}" transform="rotate({rng.uniform(0, 180):.0f} {x:.0f} {y:.0f})" '
            f'fill="#A88F62" fill-opacity="0.5"/>'
        )
    fossils = (
        ammonite(230, 210, 70, "#9E8458", 0.45, 5)
        + ammonite(980, 700, 50, "#9E8458", 0.4, 4)
        + "".join(
            footprint(520 + step * 90, 640 - step * 70 + (12 if step % 2 else -12), 1.3, 52,
                      "#A48A5D", 0.35)
            for step in range(5)
        )
    )
    defs = (
        '<radialGradient id="vignette" cx="50%" cy="50%" r="75%">'
        '<stop offset="0.55" stop-color="#000" stop-opacity="0"/>'
        '<stop offset="1" stop-color="#000" stop-opacity="0.35"/></radialGradient>'
    )
    body = (
        f'<rect width="{w}" height="{h}" fill="{SAND}"/>'
        f'{"".join(grains)}{"".join(pebbles)}{fossils}'
        f'<rect width="{w}" height="{h}" fill="url(#vignette)"/>'
    )
    return document(w, h, body, defs)
