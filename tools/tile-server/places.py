"""Place names: read from libgeonames0, chosen by population at each zoom and placed on the whole
world's picture once per zoom, so that no two collide and a label crossing a tile edge stands at the
same place on both tiles."""

import ctypes
import threading
import unicodedata

from tiling import TILE_SIZE, world_pixel

# The smallest population named at a zoom (the data holds nearly every place of 15,000 or more).
MIN_POPULATION = [(3, 2_000_000), (4, 1_000_000), (5, 500_000), (6, 250_000), (7, 100_000),
                  (8, 30_000), (9, 15_000), (15, 0)]
DOT_RADIUS = 2.5
HALO = 2  # the white ring that keeps a name readable over rivers, borders and water
GAP = 4  # between the dot and its name
SPACING = 3  # kept free around every label, beyond its halo
GRID = 64  # cell of the collision index, in pixels


FONT_SIZES = (13, 15, 18)


def font_size(population):
    return 18 if population >= 1_000_000 else 15 if population >= 100_000 else 13


def is_latin(name):
    return all(not unicodedata.category(ch).startswith("L") or "LATIN" in unicodedata.name(ch, "")
               for ch in name)


class Place:
    __slots__ = ("name", "longitude", "latitude", "population")

    def __init__(self, name, longitude, latitude, population):
        self.name, self.longitude, self.latitude, self.population = name, longitude, latitude, population


def read_geonames(library_path):
    """Every place of the library that has a name in Latin script, through its C interface."""
    lib = ctypes.CDLL(library_path)
    lib.geonames_get_n_cities.restype = ctypes.c_int
    lib.geonames_get_city.restype = ctypes.c_void_p
    lib.geonames_get_city.argtypes = [ctypes.c_int]
    lib.geonames_city_free.argtypes = [ctypes.c_void_p]
    lib.geonames_city_get_name.restype = ctypes.c_char_p
    lib.geonames_city_get_population.restype = ctypes.c_uint
    for getter in ("name", "population", "latitude", "longitude"):
        getattr(lib, f"geonames_city_get_{getter}").argtypes = [ctypes.c_void_p]
    lib.geonames_city_get_latitude.restype = ctypes.c_double
    lib.geonames_city_get_longitude.restype = ctypes.c_double
    places = []
    for index in range(lib.geonames_get_n_cities()):
        city = lib.geonames_get_city(index)
        if not city:
            continue
        name = (lib.geonames_city_get_name(city) or b"").decode("utf-8", "replace").strip()
        if name and is_latin(name):
            places.append(Place(name, lib.geonames_city_get_longitude(city),
                                lib.geonames_city_get_latitude(city), lib.geonames_city_get_population(city)))
        lib.geonames_city_free(city)
    return places


class Label:
    """A placed name: its text, size, its dot and the text's anchor (left end, middle height) on
    the world's picture at one zoom, and the box it keeps for itself (halo and spacing included)."""
    __slots__ = ("name", "size", "dot", "anchor", "box")

    def __init__(self, name, size, dot, anchor, box):
        self.name, self.size, self.dot, self.anchor, self.box = name, size, dot, anchor, box

    def in_tile(self, column, row):
        """The label's dot and anchor in the tile's own pixels."""
        ox, oy = column * TILE_SIZE, row * TILE_SIZE
        return (self.dot[0] - ox, self.dot[1] - oy), (self.anchor[0] - ox, self.anchor[1] - oy)


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class Gazetteer:
    """The places and, per zoom, their placed labels (computed once, on first use)."""

    def __init__(self, places, fonts):
        self.places = sorted(places, key=lambda p: (-p.population, p.name))
        self.fonts = fonts  # size -> a Pillow font
        self.lock = threading.Lock()
        self.zoom_locks = {}
        self.placed = {}
        self.extents = {}  # (name, size) -> the text's box around its anchor; the same at every zoom

    @staticmethod
    def min_population(zoom):
        return next(population for last_zoom, population in MIN_POPULATION if zoom <= last_zoom)

    def labels(self, zoom):
        with self.lock:
            zoom_lock = self.zoom_locks.setdefault(zoom, threading.Lock())
        with zoom_lock:  # a zoom is placed once, while other zooms are placed or drawn
            if zoom not in self.placed:
                self.placed[zoom] = self.place(zoom)
            return self.placed[zoom]

    def place(self, zoom):
        """Greedy, most populous first: a name takes the first of four spots beside its dot (right,
        left, above, below) that collides with no name placed before it. Returns labels by tile."""
        threshold = self.min_population(zoom)
        grid = {}
        by_tile = {}
        for place in self.places:
            if place.population < threshold:
                break
            x, y = world_pixel(zoom, place.longitude, place.latitude)
            size = font_size(place.population)
            # The text's extent around its anchor (left end, middle height), in pixels.
            key = (place.name, size)
            if key not in self.extents:
                self.extents[key] = self.fonts[size].getbbox(place.name, anchor="lm")
            left, top, right, bottom = self.extents[key]
            width = right - left
            pad = HALO + SPACING
            dot_box = (x - DOT_RADIUS - 1, y - DOT_RADIUS - 1, x + DOT_RADIUS + 1, y + DOT_RADIUS + 1)
            spots = [(x + DOT_RADIUS + GAP - left, y), (x - DOT_RADIUS - GAP - right, y),
                     (x - left - width / 2, y - DOT_RADIUS - GAP - bottom),
                     (x - left - width / 2, y + DOT_RADIUS + GAP - top)]
            for ax, ay in spots:
                text_box = (ax + left - pad, ay + top - pad, ax + right + pad, ay + bottom + pad)
                box = (min(text_box[0], dot_box[0]), min(text_box[1], dot_box[1]),
                       max(text_box[2], dot_box[2]), max(text_box[3], dot_box[3]))
                cells = [(cx, cy) for cx in range(int(box[0] // GRID), int(box[2] // GRID) + 1)
                         for cy in range(int(box[1] // GRID), int(box[3] // GRID) + 1)]
                if any(overlaps(box, other.box) for cell in cells for other in grid.get(cell, ())):
                    continue
                label = Label(place.name, size, (x, y), (ax, ay), box)
                for cell in cells:
                    grid.setdefault(cell, []).append(label)
                for column in range(int(box[0] // TILE_SIZE), int(box[2] // TILE_SIZE) + 1):
                    for row in range(int(box[1] // TILE_SIZE), int(box[3] // TILE_SIZE) + 1):
                        by_tile.setdefault((column, row), []).append(label)
                break
        return by_tile

    def labels_in_tile(self, zoom, column, row):
        """The labels drawn on a tile: every one whose box touches it, also those of its neighbours'
        places that reach across the edge."""
        return self.labels(zoom).get((column, row), [])
