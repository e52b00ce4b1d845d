"""Draws one tile: land and water, rivers and borders by gmt (GSHHG, DCW) into PostScript,
rasterised by ghostscript without antialiasing (black and white, so neighbours meet without a
seam), then the place names over it, antialiased, each with a white halo (Pillow)."""

import os
import shutil
import subprocess
import tempfile

from PIL import Image, ImageDraw, ImageFont

from datasets import REGIONAL_COUNTRIES
from places import DOT_RADIUS, FONT_SIZES, HALO
from tiling import TILE_SIZE, tile_bounds

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"  # fonts-dejavu-core
MAJOR_RIVERS_ZOOM = 5  # double-lined and major rivers (GSHHG classes 0-2)
ALL_RIVERS_ZOOM = 9  # every river and canal
REGIONS_ZOOM = 5
POINT = 0.72  # one pixel at 100 dpi, in points


def smallest_area(zoom):
    """Shores and lakes smaller than this (km^2) are left out at a zoom."""
    return 5000 if zoom <= 3 else 500 if zoom <= 5 else 50 if zoom <= 7 else 0


def load_fonts():
    if not os.path.exists(FONT_FILE):
        return None
    return {size: ImageFont.truetype(FONT_FILE, size) for size in FONT_SIZES}


def crosses(tile, box):
    """Whether a tile's (west, east, south, north) meets a country's box, on either side of 180."""
    west, east, south, north = tile
    b_west, b_south, b_east, b_north = box
    if south > b_north or north < b_south:
        return False
    return any(west <= b_east + shift and east >= b_west + shift for shift in (-360, 0))


class Drawing:
    """What a tile is drawn from, and the drawing itself."""

    def __init__(self, datasets, gazetteer):
        self.data = datasets
        self.gazetteer = gazetteer

    def regions(self, zoom, bounds):
        if zoom < REGIONS_ZOOM or not self.data.dcw:
            return []
        return [f"{country}.{state}" for country, box in REGIONAL_COUNTRIES.items()
                if crosses(bounds, box) for state in self.data.states.get(country, [])]

    def coast_command(self, zoom, column, row):
        west, east, south, north = bounds = tile_bounds(zoom, column, row)
        px = POINT * (1 if zoom < 8 else 1.5 if zoom < 11 else 2)  # lines thicken as the map nears
        command = [
            "gmt", "pscoast",
            f"-R{west:.10f}/{east:.10f}/{south:.10f}/{north:.10f}",
            "-JM2.56i", "-Xa0", "-Ya0", "-P",
            f"-D{self.data.resolution(zoom)}", f"-A{smallest_area(zoom)}",
            "-Gwhite", "-Sblack",
            f"-N1/{1.5 * px:.2f}p,black",
            "--PROJ_ELLIPSOID=Sphere", "--PS_MEDIA=2.56ix2.56i", "--MAP_FRAME_PEN=0p",
            "--MAP_FRAME_TYPE=plain", "--PS_PAGE_COLOR=black",
            f"--DIR_GSHHG={self.data.gshhg_dir}",
        ]
        if zoom >= MAJOR_RIVERS_ZOOM:
            command += [f"-I0/{px:.2f}p,black", f"-I1/{px:.2f}p,black", f"-I2/{px:.2f}p,black"]
        if zoom >= ALL_RIVERS_ZOOM:
            command.append(f"-Ia/{0.7 * px:.2f}p,black")
        regions = self.regions(zoom, bounds)
        if regions:
            command += [f"-E{','.join(regions)}+p{0.7 * px:.2f}p,black,-", f"--DIR_DCW={self.data.dcw_dir}"]
        elif zoom >= REGIONS_ZOOM and not self.data.dcw:
            command.append(f"-N2/{0.7 * px:.2f}p,black,-")
        return command

    def labels(self, zoom, column, row):
        return self.gazetteer.labels_in_tile(zoom, column, row) if self.gazetteer else []

    def render(self, zoom, column, row, out_path):
        """Draws one tile into out_path (PNG), exactly 256 x 256: the PostScript page is the map
        itself, 2.56 inches square, rasterised at 100 dpi. Returns the labels drawn."""
        with tempfile.TemporaryDirectory(prefix="tile-") as work:
            env = dict(os.environ, GMT_TMPDIR=work, GMT_USERDIR=work)
            ps = subprocess.run(self.coast_command(zoom, column, row), cwd=work, env=env,
                                capture_output=True, check=False)
            if ps.returncode != 0 or not ps.stdout:
                raise RuntimeError(ps.stderr.decode(errors="replace").strip() or "gmt drew nothing")
            ps_path = os.path.join(work, "tile.ps")
            with open(ps_path, "wb") as f:
                f.write(ps.stdout)
            png_path = os.path.join(work, "tile.png")
            gs = subprocess.run(
                ["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r100",
                 f"-g{TILE_SIZE}x{TILE_SIZE}", "-dFIXEDMEDIA", "-o", png_path, ps_path],
                capture_output=True, check=False)
            if gs.returncode != 0 or not os.path.exists(png_path):
                raise RuntimeError(gs.stderr.decode(errors="replace").strip() or "ghostscript drew nothing")
            labels = self.labels(zoom, column, row)
            with Image.open(png_path) as picture:
                tile = picture.convert("L")
            draw_labels(tile, labels, column, row, self.gazetteer.fonts if labels else None)
            tile.save(os.path.join(work, "labelled.png"), optimize=True)
            os.makedirs(os.path.dirname(out_path) or ".", exist_ok=True)
            shutil.move(os.path.join(work, "labelled.png"), out_path + ".part")
            os.replace(out_path + ".part", out_path)
            return labels


def draw_labels(tile, labels, column, row, fonts):
    draw = ImageDraw.Draw(tile)
    for label in labels:
        (dx, dy), anchor = label.in_tile(column, row)
        r = DOT_RADIUS
        draw.ellipse((dx - r - 1, dy - r - 1, dx + r + 1, dy + r + 1), fill=255)
        draw.ellipse((dx - r, dy - r, dx + r, dy + r), fill=0)
        draw.text(anchor, label.name, font=fonts[label.size], fill=0, anchor="lm",
                  stroke_width=HALO, stroke_fill=255)
