"""The tile pyramid as static files (toner/<z>/<x>/<y>.png) for a static host: given areas at given
zooms, by default the world at the zooms of the country markers and a screenful around each site of
the shipped content at every zoom a user looks at a site with."""

import os
import time
import xml.etree.ElementTree as ElementTree
from concurrent.futures import ThreadPoolExecutor

from tiling import tiles_around, tiles_covering

WORLD_ZOOMS = range(3, 7)
SITE_ZOOMS = range(7, 16)  # a site marker's tap zooms to 7 or 8; the map goes up to 15
VIEW = (2048, 1536)  # the largest screen's map, in pixels, centred on the site
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "xml",
                       "configuracion_es.xml")


class Area:
    """A box of degrees (west, south, east, north) at a range of zooms."""

    def __init__(self, west, south, east, north, zooms):
        self.box, self.zooms = (west, south, east, north), zooms

    @staticmethod
    def parse(text):
        """west,south,east,north:zoom or west,south,east,north:first-last"""
        box, _, zooms = text.partition(":")
        west, south, east, north = (float(v) for v in box.split(","))
        first, _, last = zooms.partition("-")
        if not (-180 <= west < east <= 180 and -90 <= south < north <= 90):
            raise ValueError(f"not a box of degrees: {box}")
        return Area(west, south, east, north, range(int(first), int(last or first) + 1))

    def tiles(self):
        return [(z, c, r) for z in self.zooms for c, r in tiles_covering(z, *self.box)]


def site_positions(content_path=CONTENT):
    """(longitude, latitude) of every site; the content's "longitud" holds the latitude and
    "latitud" the longitude."""
    positions = []
    for site in ElementTree.parse(content_path).getroot().iter("sitio"):
        place = site.find("coordenadas")
        if place is not None:
            positions.append((float(place.findtext("latitud")), float(place.findtext("longitud"))))
    return positions


def default_tiles(content_path=CONTENT):
    tiles = Area(-180, -85.0511287798, 180, 85.0511287798, WORLD_ZOOMS).tiles()
    for longitude, latitude in site_positions(content_path):
        tiles += [(z, c, r) for z in SITE_ZOOMS for c, r in tiles_around(z, longitude, latitude, *VIEW)]
    return tiles


def prerender(cache, tiles, workers):
    """Renders every tile not yet in the cache; the count, bytes and seconds of the pyramid."""
    tiles = sorted(set(tiles))
    started = time.monotonic()
    with ThreadPoolExecutor(max_workers=workers) as pool:
        for _ in pool.map(lambda t: cache.ensure(*t), tiles):
            pass
    size = sum(os.path.getsize(cache.path(*t)) for t in tiles)
    return len(tiles), size, time.monotonic() - started
