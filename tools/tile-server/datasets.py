"""Which map data this machine has, and what is drawn from it at each zoom.

GSHHG (Debian's gmt-gshhg-low, -high, -full) holds shores, lakes, rivers and national borders at
five resolutions; DCW (gmt-dcw) the regional borders of a few countries; libgeonames0 the places."""

import ctypes.util
import os
import subprocess

# GSHHG resolutions, coarsest first, with their Debian packages.
RESOLUTIONS = [("c", "crude", "gmt-gshhg-low"), ("l", "low", "gmt-gshhg-low"),
               ("i", "intermediate", "gmt-gshhg-low"), ("h", "high", "gmt-gshhg-high"),
               ("f", "full", "gmt-gshhg-full")]
NAMES = {code: name for code, name, _ in RESOLUTIONS}

# The resolution each zoom wants: a coarse world stays light, a site shows its shores and rivers.
WANTED = [(3, "c"), (5, "l"), (7, "i"), (10, "h"), (15, "f")]

# Countries whose regions DCW holds, with their boxes in degrees (west, south, east, north; east of
# 180 where a country crosses it), as DCW 2.1.1 gives them (gmt mapproject -R<code> -WR).
REGIONAL_COUNTRIES = {
    "AR": (-73.57, -55.07, -53.63, -21.78), "AU": (112.91, -55.12, 159.26, -9.22),
    "BR": (-73.99, -33.76, -28.83, 5.27), "CA": (-141.01, 41.67, -52.61, 83.12),
    "CN": (73.55, 15.78, 134.78, 53.57), "IN": (68.18, 6.75, 97.42, 35.51),
    "RU": (19.78, 41.18, 191.00, 81.86), "US": (172.43, 18.90, 293.06, 71.40),
}


def gmt_setting(name):
    answer = subprocess.run(["gmt", "get", name], capture_output=True, text=True, check=False)
    return answer.stdout.strip() if answer.returncode == 0 else ""


class Datasets:
    """The data found: GSHHG resolutions, DCW's regions, the library of places."""

    def __init__(self, gshhg_dir=None, dcw_dir=None, geonames_library=None):
        self.gshhg_dir = gshhg_dir or gmt_setting("DIR_GSHHG")
        self.dcw_dir = dcw_dir if dcw_dir is not None else gmt_setting("DIR_DCW")
        self.resolutions = [code for code, _, _ in RESOLUTIONS
                            if os.path.exists(os.path.join(self.gshhg_dir, f"binned_GSHHS_{code}.nc"))]
        self.dcw = bool(self.dcw_dir) and os.path.exists(os.path.join(self.dcw_dir, "dcw-gmt.nc"))
        self.states = self.read_states() if self.dcw else {}
        if geonames_library is None:
            geonames_library = ctypes.util.find_library("geonames") or ""
        self.geonames_library = geonames_library

    def read_states(self):
        """DCW's state codes by country (its dcw-states.txt: country, state, name)."""
        states = {}
        with open(os.path.join(self.dcw_dir, "dcw-states.txt"), encoding="utf-8") as f:
            for line in f:
                if not line.startswith("#") and line.strip():
                    country, state = line.split()[:2]
                    states.setdefault(country, []).append(state)
        return states

    def wanted(self, zoom):
        return next(code for last_zoom, code in WANTED if zoom <= last_zoom)

    def resolution(self, zoom):
        """The wanted resolution, else the finest coarser one found, else the coarsest finer one."""
        wanted = [code for code, _, _ in RESOLUTIONS].index(self.wanted(zoom))
        order = [code for code, _, _ in RESOLUTIONS]
        coarser = [c for c in self.resolutions if order.index(c) <= wanted]
        return coarser[-1] if coarser else self.resolutions[0]

    def report(self):
        """Lines saying what was found and what each missing piece costs."""
        if not self.resolutions:
            return [f"no GSHHG coastlines in {self.gshhg_dir or '(no folder)'}: nothing can be drawn"]
        lines = [f"GSHHG in {self.gshhg_dir}: " + ", ".join(NAMES[c] for c in self.resolutions)]
        for code, name, package in RESOLUTIONS:
            zooms = [z for z in range(0, 16) if self.wanted(z) == code]
            if code not in self.resolutions and zooms:
                used = NAMES[self.resolution(zooms[0])]
                lines.append(f"no {name} resolution ({package}): zooms {zooms[0]}-{zooms[-1]} fall back "
                             f"to the {used} resolution")
        lines.append(f"DCW regional borders in {self.dcw_dir}" if self.dcw else
                     "no DCW (gmt-dcw): no regional borders")
        lines.append(f"places from {self.geonames_library}" if self.geonames_library else
                     "no libgeonames0: no place names")
        return lines
