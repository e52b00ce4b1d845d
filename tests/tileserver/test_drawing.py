"""The tiles' drawing around a site: land, water, rivers, borders and names that never collide."""

import os
import tempfile
import unittest

from PIL import Image

import support
from places import is_latin, overlaps
from tiling import TILE_SIZE, world_pixel

TERUEL = (-1.10646, 40.3456)  # the town, as the places' data gives it


def tile_of(zoom, longitude, latitude):
    x, y = world_pixel(zoom, longitude, latitude)
    return int(x // TILE_SIZE), int(y // TILE_SIZE)


class Drawn:
    """One tile drawn into a temporary file: its picture and the labels drawn on it."""

    def __init__(self, zoom, column, row):
        self.zoom, self.column, self.row = zoom, column, row
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "tile.png")
            self.labels = support.drawing().render(zoom, column, row, path)
            with Image.open(path) as picture:
                self.format, self.size = picture.format, picture.size
                self.picture = picture.convert("L")

    def label_boxes(self):
        ox, oy = self.column * TILE_SIZE, self.row * TILE_SIZE
        return [(b[0] - ox, b[1] - oy, b[2] - ox, b[3] - oy) for b in (label.box for label in self.labels)]

    def dark_outside_labels(self):
        boxes = self.label_boxes()
        return sum(1 for x in range(TILE_SIZE) for y in range(TILE_SIZE)
                   if self.picture.getpixel((x, y)) < 128
                   and not any(b[0] <= x < b[2] and b[1] <= y < b[3] for b in boxes))


class SiteTile(unittest.TestCase):
    def test_teruel_at_zoom_12_shows_land_a_river_and_the_towns_name(self):
        column, row = tile_of(12, *TERUEL)
        tile = Drawn(12, column, row)
        self.assertEqual((tile.format, tile.size), ("PNG", (TILE_SIZE, TILE_SIZE)))
        self.assertIn("Teruel", [label.name for label in tile.labels])
        self.assertIn("-Ia", " ".join(support.drawing().coast_command(12, column, row)),
                      "every river is drawn at a site's zoom")
        shades = tile.picture.histogram()
        self.assertGreater(sum(shades[192:]), 0.9 * TILE_SIZE ** 2, "inland: mostly white land")
        # The Turia runs through the town: a black line away from every name.
        self.assertGreater(tile.dark_outside_labels(), 150)
        # The name is antialiased: greys between its black letters and its white halo.
        self.assertGreater(sum(shades[40:200]), 20)

    def test_neighbouring_tiles_meet_along_their_shared_edge(self):
        column, row = tile_of(12, *TERUEL)
        upper, lower = Drawn(12, column, row), Drawn(12, column, row + 1)  # the river crosses it
        above = [x for x in range(TILE_SIZE) if upper.picture.getpixel((x, TILE_SIZE - 1)) < 128]
        below = [x for x in range(TILE_SIZE) if lower.picture.getpixel((x, 0)) < 128]
        self.assertTrue(above and below, "the river crosses the edge")
        for xs, others in ((above, below), (below, above)):
            for x in xs:
                self.assertTrue(any(abs(x - o) <= 2 for o in others), f"a line ends at x={x}")

    def test_a_label_crossing_an_edge_is_drawn_on_both_tiles_at_the_same_place(self):
        zoom = 8
        centre = tile_of(zoom, *TERUEL)
        crossing = None
        for dc in range(-2, 3):
            for dr in range(-2, 3):
                column, row = centre[0] + dc, centre[1] + dr
                for label in support.drawing().labels(zoom, column, row):
                    if label.box[2] > (column + 1) * TILE_SIZE:
                        crossing = crossing or (label, column, row)
        self.assertIsNotNone(crossing, "near the Mediterranean coast a name reaches over an edge")
        label, column, row = crossing
        left, right = Drawn(zoom, column, row), Drawn(zoom, column + 1, row)
        self.assertIn(label, left.labels)
        self.assertIn(label, right.labels)
        edge = (column + 1) * TILE_SIZE
        # Its letters stand on both sides of the edge: a dark mark in each tile's part of its box.
        for tile, x_range in ((left, range(int(label.box[0]) - column * TILE_SIZE, TILE_SIZE)),
                              (right, range(0, int(label.box[2]) - edge))):
            top, bottom = (int(v) - row * TILE_SIZE for v in (label.box[1], label.box[3]))
            dark = sum(1 for x in x_range for y in range(max(0, top), min(TILE_SIZE, bottom))
                       if tile.picture.getpixel((x, y)) < 128)
            self.assertGreater(dark, 0, f"{label.name} on tile {tile.column}")


class Labels(unittest.TestCase):
    def test_no_two_labels_collide_at_any_zoom(self):
        gazetteer = support.drawing().gazetteer
        for zoom in (3, 6, 9, 12, 15):
            with self.subTest(zoom=zoom):
                for labels in gazetteer.labels(zoom).values():
                    for i, a in enumerate(labels):
                        for b in labels[i + 1:]:
                            self.assertFalse(overlaps(a.box, b.box), f"{a.name} and {b.name}")

    def test_more_names_as_the_map_zooms_in_the_most_populous_first(self):
        gazetteer = support.drawing().gazetteer
        counts = [len({label.name for labels in gazetteer.labels(z).values() for label in labels})
                  for z in (3, 6, 9, 12)]
        self.assertEqual(counts, sorted(counts))
        self.assertLess(counts[0], counts[-1] / 10)
        world = {label.name for labels in gazetteer.labels(3).values() for label in labels}
        self.assertTrue({"London", "Madrid", "Paris"} <= world)
        self.assertNotIn("Teruel", world)

    def test_names_in_latin_script_only(self):
        for name, latin in [("Teruel", True), ("Alaquàs", True), ("Shīnḏanḏ", True),
                            ("Saint-Étienne", True), ("Москва", False), ("東京", False), ("Αθήνα", False)]:
            with self.subTest(name=name):
                self.assertEqual(is_latin(name), latin)


if __name__ == "__main__":
    unittest.main()
