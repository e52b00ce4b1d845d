"""The data found decides the drawing: without the finer GSHHG sets, DCW or the places, the server
falls back, says so, and still draws."""

import io
import os
import re
import tempfile
import unittest

from PIL import Image

import support
from datasets import Datasets
from drawing import Drawing

SHORES = ("binned_GSHHS", "binned_border", "binned_river")


def gshhg_with(resolutions):
    """A GSHHG folder holding only the given resolutions of this machine's."""
    folder = tempfile.TemporaryDirectory()
    source = Datasets().gshhg_dir
    for code in resolutions:
        for kind in SHORES:
            name = f"{kind}_{code}.nc"
            os.symlink(os.path.join(source, name), os.path.join(folder.name, name))
    return folder


class Fallback(unittest.TestCase):
    def test_each_zoom_takes_the_finest_resolution_there_is_up_to_the_one_it_wants(self):
        cases = [("clihf", {3: "c", 5: "l", 7: "i", 9: "h", 12: "f"}),
                 ("clih", {3: "c", 9: "h", 12: "h", 15: "h"}),
                 ("cl", {3: "c", 5: "l", 7: "l", 12: "l"}),
                 ("h", {3: "h", 12: "h"})]
        for found, zooms in cases:
            with gshhg_with(found) as folder:
                data = Datasets(gshhg_dir=folder)
                for zoom, resolution in zooms.items():
                    with self.subTest(found=found, zoom=zoom):
                        self.assertEqual(data.resolution(zoom), resolution)

    def test_without_the_full_set_zoom_12_falls_back_to_high_and_says_so(self):
        with gshhg_with("clih") as folder:
            report = Datasets(gshhg_dir=folder).report()
        self.assertIn("no full resolution (gmt-gshhg-full): zooms 11-15 fall back to the high resolution",
                      report)

    def test_with_the_low_set_only_the_server_says_so_and_draws_zoom_12_from_it(self):
        with gshhg_with("cl") as folder:
            server = support.ServerProcess("--gshhg", folder, "--cache", os.path.join(folder, "cache"))
            try:
                status, body, _ = server.get("toner/12/2035/1545.png")
            finally:
                server.close()
        self.assertIn("no high resolution (gmt-gshhg-high): zooms 8-10 fall back to the low resolution",
                      server.said)
        self.assertIn("zooms 11-15 fall back to the low resolution", server.said)
        self.assertEqual(status, 200)
        with Image.open(io.BytesIO(body)) as picture:
            self.assertEqual(picture.size, (256, 256))

    def test_without_dcw_or_places_a_tile_still_draws_and_the_server_says_what_is_missing(self):
        data = Datasets(dcw_dir="/nonexistent", geonames_library="")
        report = data.report()
        self.assertIn("no DCW (gmt-dcw): no regional borders", report)
        self.assertIn("no libgeonames0: no place names", report)
        # GSHHG's own state borders of the Americas stand in for DCW's.
        self.assertIn("-N2", " ".join(Drawing(data, None).coast_command(6, 13, 24)))
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "tile.png")
            self.assertEqual(Drawing(data, None).render(12, 2035, 1545, path), [])
            with Image.open(path) as picture:
                self.assertEqual(picture.size, (256, 256))

    def test_dcw_draws_the_regions_of_the_countries_it_has_them_for(self):
        drawing = support.drawing()
        # Zoom 6 over Colorado and Kansas; over Spain DCW has no regions.
        self.assertIn("US.CO", " ".join(drawing.coast_command(6, 13, 24)))
        self.assertNotIn("-E", " ".join(drawing.coast_command(6, 31, 24)))


class Attribution(unittest.TestCase):
    def test_the_default_credit_line_names_every_data_set_drawn(self):
        with open(os.path.join(support.TOOL_DIR, "..", "..", "CMakeLists.txt"), encoding="utf-8") as f:
            line = re.search(r'set\(TILE_ATTRIBUTION "([^"]*)"', f.read()).group(1)
        for data_set in ("GSHHG", "DCW", "GeoNames"):
            self.assertIn(data_set, line)


if __name__ == "__main__":
    unittest.main()
