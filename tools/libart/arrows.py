"""The "drag" hint over the plate's strips: two white arrows, up and down, the way a strip moves."""

from svg import WHITE, document

ARROWS_SIZE = (80, 200)

# A soft dark halo keeps the white arrows readable over light pictures.
SHADOW = (
    '<filter id="shadow" x="-30%" y="-20%" width="160%" height="140%">'
    '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/>'
    '<feOffset dx="0" dy="2" result="blur"/>'
    '<feComponentTransfer><feFuncA type="linear" slope="0.55"/></feComponentTransfer>'
    '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
)

# The downward arrow; the upward one is its mirror image about the picture's middle.
DOWN_ARROW = "M31,112 L31,146 L16,146 L40,184 L64,146 L49,146 L49,112 Z"


def arrows():
    _, height = ARROWS_SIZE
    shape = (f'<path d="{DOWN_ARROW}" fill="{WHITE}" stroke="{WHITE}" stroke-width="6" '
             f'stroke-linejoin="round"/>')
    body = (
        f'<g filter="url(#shadow)">{shape}'
        f'<g transform="translate(0,{height}) scale(1,-1)">{shape}</g></g>'
    )
    return document(*ARROWS_SIZE, body, SHADOW)
