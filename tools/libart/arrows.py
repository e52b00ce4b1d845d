"""The "drag" hint over the plate's strips: two white arrows, left and right."""

from svg import WHITE, document

ARROWS_SIZE = (200, 80)

# A soft dark halo keeps the white arrows readable over light pictures.
SHADOW = (
    '<filter id="shadow" x="-20%" y="-30%" width="140%" height="160%">'
    '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/>'
    '<feOffset dx="0" dy="2" result="blur"/>'
    '<feComponentTransfer><feFuncA type="linear" slope="0.55"/></feComponentTransfer>'
    '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
)

# The right-pointing arrow; the left one is its mirror image about the picture's centre.
RIGHT_ARROW = "M112,31 L146,31 L146,16 L184,40 L146,64 L146,49 L112,49 Z"


def arrows():
    width, _ = ARROWS_SIZE
    shape = (f'<path d="{RIGHT_ARROW}" fill="{WHITE}" stroke="{WHITE}" stroke-width="6" '
             f'stroke-linejoin="round"/>')
    body = (
        f'<g filter="url(#shadow)">{shape}'
        f'<g transform="translate({width},0) scale(-1,1)">{shape}</g></g>'
    )
    return document(*ARROWS_SIZE, body, SHADOW)
