"""--prerender writes the tile pyramid of given areas as static files; the server serves them and
draws the rest."""

import os
import re
import subprocess
import tempfile
import unittest

from PIL import Image

import support
from prerender import default_tiles, site_positions


class Prerender(unittest.TestCase):
    def test_a_small_area_writes_the_expected_tiles_each_a_256_square_png(self):
        with tempfile.TemporaryDirectory() as folder:
            # Around Teruel: two tiles side by side at each zoom (the box crosses longitude
            # -1.0546875, a tile edge at both).
            run = subprocess.run([support.SCRIPT, "--prerender", folder, "--area=-1.1,40.33,-1.0,40.36:10-11"],
                                 capture_output=True, text=True, timeout=120, check=True)
            written = sorted(os.path.relpath(os.path.join(d, f), folder)
                             for d, _, files in os.walk(folder) for f in files if f.endswith(".png"))
            self.assertEqual(written, ["toner/10/508/386.png", "toner/10/509/386.png",
                                       "toner/11/1017/772.png", "toner/11/1018/772.png"])
            for name in written:
                with Image.open(os.path.join(folder, name)) as picture:
                    picture.verify()
                    self.assertEqual((picture.format, picture.size), ("PNG", (256, 256)))
            self.assertRegex(run.stdout, r"prerendered 4 tiles, \d+\.\d MB, in \d+ s")

            server = support.ServerProcess("--cache", os.path.join(folder, "toner"))
            try:
                prerendered = server.get("toner/11/1017/772.png")
                missing = server.get("toner/11/1017/773.png")
            finally:
                server.close()
            self.assertEqual((prerendered[0], prerendered[2]), (200, "hit"))
            with open(os.path.join(folder, "toner/11/1017/772.png"), "rb") as f:
                self.assertEqual(prerendered[1], f.read())
            self.assertEqual((missing[0], missing[2]), (200, "miss"))

    def test_by_default_the_world_to_zoom_6_and_a_screenful_around_every_site_to_zoom_15(self):
        tiles = set(default_tiles())
        for zoom in range(3, 7):
            self.assertEqual(sum(1 for t in tiles if t[0] == zoom), 4 ** zoom)
        sites = site_positions()
        self.assertGreater(len(sites), 10)
        longitude, latitude = -1.0811, 40.3325  # Dinópolis, Teruel
        self.assertIn((longitude, latitude), sites)
        for zoom, column, row in [(7, 63, 48), (11, 1017, 772), (15, 16285, 12365)]:
            self.assertIn((zoom, column, row), tiles)
        self.assertFalse(any(t[0] > 15 or t[0] < 3 for t in tiles))

    def test_an_area_that_is_no_box_of_degrees_is_refused(self):
        for area in ["1,2,3:4", "10,40,5,41:8", "0,0,1,1", "0,0,1,100:3"]:
            with self.subTest(area=area):
                run = subprocess.run([support.SCRIPT, "--prerender", "/nonexistent", f"--area={area}"],
                                     capture_output=True, text=True, timeout=60)
                self.assertEqual(run.returncode, 2)
                self.assertTrue(re.search(r"--area", run.stderr))


if __name__ == "__main__":
    unittest.main()
