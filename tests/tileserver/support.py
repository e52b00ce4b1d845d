"""What the tile server's tests share: its modules, its data as found here, a server process."""

import os
import re
import subprocess
import sys
import urllib.request

sys.dont_write_bytecode = True
TOOL_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "tile-server")
SCRIPT = os.path.join(TOOL_DIR, "tile-server")
sys.path.insert(0, TOOL_DIR)

from datasets import Datasets  # noqa: E402
from drawing import Drawing, load_fonts  # noqa: E402
from places import Gazetteer, read_geonames  # noqa: E402

_drawing = None


def drawing():
    """The drawing from every data set of this machine, made once."""
    global _drawing
    if _drawing is None:
        data = Datasets()
        _drawing = Drawing(data, Gazetteer(read_geonames(data.geonames_library), load_fonts()))
    return _drawing


class ServerProcess:
    """tools/tile-server on a free loopback port; what it said before it served."""

    def __init__(self, *arguments):
        self.process = subprocess.Popen([SCRIPT, "--port", "0", *arguments], stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True)
        banner = self.process.stdout.readline()
        port = re.search(r"http://127\.0\.0\.1:(\d+)/", banner)
        if not port:
            self.close()
            raise RuntimeError(f"no server: {banner}{self.process.stderr.read()}")
        self.base = port.group(0)
        self.said = ""

    def get(self, path):
        """Status, body and the cache's mark of a request."""
        try:
            with urllib.request.urlopen(self.base + path, timeout=60) as answer:
                return answer.status, answer.read(), answer.headers.get("X-Tile-Cache")
        except urllib.error.HTTPError as error:
            return error.code, error.read(), None

    def close(self):
        self.process.kill()
        self.process.wait()
        self.said = self.process.stderr.read()
        self.process.stdout.close()
        self.process.stderr.close()
