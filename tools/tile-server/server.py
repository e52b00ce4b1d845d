"""Serving tiles over HTTP from a disk cache that renders what it lacks."""

import http.server
import os
import re
import shutil
import sys
import threading

from tiling import MAX_ZOOM, MIN_ZOOM

TILE_PATH = re.compile(r"^/toner/(\d+)/(\d+)/(\d+)\.png$")
STAMP = ".drawing"  # what the cached tiles were drawn with


class TileCache:
    """Tiles on disk under root/<z>/<x>/<y>.png; each tile is rendered once even when several
    requests for it arrive together, and at most `workers` render at one time. Tiles drawn with
    other data or another drawing are dropped when the cache opens."""

    def __init__(self, root, workers, drawing, stamp):
        self.root = root
        self.drawing = drawing
        self.slots = threading.BoundedSemaphore(workers)
        self.lock = threading.Lock()
        self.rendering = {}
        self.rendered = 0
        self.renew(stamp)

    def renew(self, stamp):
        os.makedirs(self.root, exist_ok=True)
        stamp_path = os.path.join(self.root, STAMP)
        try:
            with open(stamp_path, encoding="utf-8") as f:
                if f.read() == stamp:
                    return
        except OSError:
            pass
        # Only the zoom folders are the cache's own: nothing else under root is touched.
        for name in os.listdir(self.root):
            if name.isdigit():
                shutil.rmtree(os.path.join(self.root, name), ignore_errors=True)
        with open(stamp_path, "w", encoding="utf-8") as f:
            f.write(stamp)

    def path(self, zoom, column, row):
        return os.path.join(self.root, str(zoom), str(column), f"{row}.png")

    def ensure(self, zoom, column, row):
        """Renders the tile unless it is on disk; whether it was there."""
        path = self.path(zoom, column, row)
        if os.path.exists(path):
            return True
        with self.lock:
            event = self.rendering.get(path)
            owner = event is None
            if owner:
                event = self.rendering[path] = threading.Event()
        if owner:
            try:
                with self.slots:
                    self.drawing.render(zoom, column, row, path)
                    self.rendered += 1
            finally:
                with self.lock:
                    del self.rendering[path]
                event.set()
        else:
            event.wait()
            if not os.path.exists(path):
                raise RuntimeError("the tile's drawing failed")
        return False

    def get(self, zoom, column, row):
        """The tile's bytes and whether they came from the disk cache."""
        cached = self.ensure(zoom, column, row)
        with open(self.path(zoom, column, row), "rb") as f:
            return f.read(), cached


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "dino-tile-server/2.0"

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def answer(self, send_body):
        match = TILE_PATH.match(self.path.split("?", 1)[0])
        if not match:
            return self.fail(404, "no such path")
        zoom, column, row = (int(g) for g in match.groups())
        n = 2 ** zoom
        # Rows outside 0..2^z-1 have no tile; columns are asked for wrapped.
        if not MIN_ZOOM <= zoom <= MAX_ZOOM or column >= n or row >= n:
            return self.fail(404, "no such tile")
        try:
            body, cached = self.server.cache.get(zoom, column, row)
        except (RuntimeError, OSError) as error:
            sys.stderr.write(f"tile {zoom}/{column}/{row}: {error}\n")
            return self.fail(500, "the tile could not be drawn")
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "max-age=604800")
        self.send_header("X-Tile-Cache", "hit" if cached else "miss")
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def fail(self, status, text):
        body = text.encode() + b"\n"
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def serve(port, cache, verbose):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    server.daemon_threads = True
    server.cache = cache
    server.verbose = verbose
    print(f"tile-server: http://127.0.0.1:{server.server_port}/ (cache {cache.root})", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
