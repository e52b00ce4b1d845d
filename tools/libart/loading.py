"""The loading screen's pictures: the logo and the backdrop panel behind it."""

import random

from svg import (BACKGROUND, LETTERING_FAMILY, LINE, ORANGE, WHITE, YELLOW, ammonite, document,
                 footprint)

LOGO_SIZE = (386, 240)
PANEL_SIZE = (800, 500)
PANEL_RADIUS = 24


def sauropod():
    """A round, smiling long-neck dinosaur standing on the left of the logo, facing right."""
    legs = "".join(
        f'<rect x="{x}" y="160" width="22" height="60" rx="11"/>' for x in (38, 64, 112, 138)
    )
    spots = "".join(
        f'<circle cx="{cx}" cy="{cy}" r="7" fill="{YELLOW}"/>'
        for cx, cy in ((70, 140), (98, 128), (122, 146), (92, 160), (58, 162))
    )
    return (
        f'<g transform="translate(2,4) scale(0.88)">'
        f'<g fill="{ORANGE}" stroke="{WHITE}" stroke-width="5" stroke-linejoin="round" '
        f'paint-order="stroke">{legs}'
        # tail, body and neck as one outline so the white edge runs round the whole animal
        f'<path d="M6,176 C30,170 36,118 92,112 C124,108 140,120 150,96 '
        f'C158,76 160,50 176,36 C190,24 214,26 220,42 C226,58 212,68 196,66 C186,66 182,76 '
        f'180,96 C178,132 176,178 128,186 C96,191 60,188 40,182 C28,186 14,186 6,176 Z"/>'
        f"</g>{spots}"
        f'<circle cx="204" cy="44" r="7" fill="{WHITE}"/>'
        f'<circle cx="206" cy="45" r="3.5" fill="{BACKGROUND}"/>'
        f'<path d="M200,58 Q210,62 218,54" fill="none" stroke="{BACKGROUND}" stroke-width="2.5" '
        f'stroke-linecap="round"/></g>'
    )


def logo():
    lettering = (
        f'<text x="374" y="214" text-anchor="end" font-family="{LETTERING_FAMILY}" '
        f'font-size="100" letter-spacing="2">'
        f'<tspan fill="{ORANGE}" dx="4" dy="5" opacity="0.9">Dino</tspan></text>'
        f'<text x="374" y="214" text-anchor="end" font-family="{LETTERING_FAMILY}" '
        f'font-size="100" letter-spacing="2" fill="{YELLOW}" stroke="{WHITE}" stroke-width="4" '
        f'paint-order="stroke" stroke-linejoin="round">Dino</text>'
    )
    return document(*LOGO_SIZE, sauropod() + lettering)


def panel():
    """A dark rounded panel with a trail of tracks and a few shells pressed faintly into it."""
    width, height = PANEL_SIZE
    rng = random.Random(12)
    marks = []
    for step in range(14):
        # left and right feet in turn, walking from the lower left to the upper right
        side = 1 if step % 2 else -1
        x = 30 + step * 56 + side * 4
        y = 440 - step * 26 + side * 8
        marks.append(footprint(x, y, 0.75, 65 + rng.uniform(-8, 8), WHITE, 0.05))
    for x, y, radius in ((690, 400, 46), (110, 96, 34), (420, 470, 24)):
        marks.append(ammonite(x, y, radius, WHITE, 0.05, 3))
    clip = (f'<clipPath id="inside"><rect x="0" y="0" width="{width}" height="{height}" '
            f'rx="{PANEL_RADIUS}"/></clipPath>')
    body = (
        f'<rect x="0" y="0" width="{width}" height="{height}" rx="{PANEL_RADIUS}" '
        f'fill="{BACKGROUND}"/>'
        f'<g clip-path="url(#inside)">{"".join(marks)}</g>'
        f'<rect x="0.5" y="0.5" width="{width - 1}" height="{height - 1}" '
        f'rx="{PANEL_RADIUS - 0.5}" fill="none" stroke="{LINE}" stroke-width="1"/>'
    )
    return document(width, height, body, clip)
