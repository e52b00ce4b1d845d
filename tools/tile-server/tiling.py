"""The spherical (web) Mercator tile scheme: tiles of 256 x 256 pixels, 2^z x 2^z of them at zoom z."""

import math

TILE_SIZE = 256
MIN_ZOOM, MAX_ZOOM = 0, 15
MAX_LATITUDE = 85.0511287798  # where the square Mercator world ends


def tile_bounds(zoom, column, row):
    """West, east, south, north of a tile, in degrees."""
    n = 2 ** zoom

    def latitude(y):
        return math.degrees(math.atan(math.sinh(math.pi * (1 - 2 * y / n))))

    return column / n * 360 - 180, (column + 1) / n * 360 - 180, latitude(row + 1), latitude(row)


def world_pixel(zoom, longitude, latitude):
    """Where a position falls on the whole world's picture at a zoom, in pixels from its top left."""
    size = TILE_SIZE * 2 ** zoom
    latitude = max(-MAX_LATITUDE, min(MAX_LATITUDE, latitude))
    y = math.asinh(math.tan(math.radians(latitude)))
    return (longitude + 180) / 360 * size, (1 - y / math.pi) / 2 * size


def tiles_covering(zoom, west, south, east, north):
    """The (column, row) of every tile that a box of degrees touches, row by row."""
    n = 2 ** zoom
    left, top = world_pixel(zoom, west, north)
    right, bottom = world_pixel(zoom, east, south)
    first_column = max(0, int(left // TILE_SIZE))
    last_column = min(n - 1, int(math.ceil(right / TILE_SIZE)) - 1)
    first_row = max(0, int(top // TILE_SIZE))
    last_row = min(n - 1, int(math.ceil(bottom / TILE_SIZE)) - 1)
    return [(c, r) for r in range(first_row, last_row + 1) for c in range(first_column, last_column + 1)]


def tiles_around(zoom, longitude, latitude, width, height):
    """The tiles a view of width x height pixels centred on a position shows."""
    x, y = world_pixel(zoom, longitude, latitude)
    n = 2 ** zoom
    first_column = max(0, int((x - width / 2) // TILE_SIZE))
    last_column = min(n - 1, int((x + width / 2) // TILE_SIZE))
    first_row = max(0, int((y - height / 2) // TILE_SIZE))
    last_row = min(n - 1, int((y + height / 2) // TILE_SIZE))
    return [(c, r) for r in range(first_row, last_row + 1) for c in range(first_column, last_column + 1)]
