#!/usr/bin/env python3
"""A content server for the end-to-end checks: the shipped files, with a master document whose own
stamp and the stamps of the first N pictures it names are a day later, and new pictures for
those. Each new picture is answered slowly (a wait, then the body in small pieces), so that an
update takes long enough to be cut short.

Usage: content_server.py PORT ASSETS_DIR WORK_DIR COUNT DELAY_MS [WIDTHxHEIGHT]
Writes WORK_DIR/changed.txt (the changed paths, one a line) and answers until killed."""
import os
import re
import subprocess
import sys
import threading
import time

from loopback_http import AnsweringHandler, serve

port, assets, work, count, delay_ms = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
size = sys.argv[6] if len(sys.argv) > 6 else "40x30"
MASTER = "xml/configuracion_es.xml"
NEW_STAMP = "2099/1/2 6:03 PM"

with open(os.path.join(assets, MASTER), encoding="utf-8") as f:
    master = f.read()

# Asset references of the pictures the update compares, in document order.
reference = re.compile(r'<(icono|lamina|laminaPeq|logotipo|imglista|img1|img2|imagen)\b([^>]*)>'
                       r'((?:imagenes)/[^<]*\.(?:jpg|png))</\1>')
changed = []


def restamp(match):
    tag, attributes, path = match.group(1), match.group(2), match.group(3)
    if len(changed) >= count or path in changed:
        return match.group(0)
    changed.append(path)
    attributes = re.sub(r'fecha="[^"]*"', 'fecha="%s"' % NEW_STAMP, attributes)
    return "<%s%s>%s</%s>" % (tag, attributes, path, tag)


master = reference.sub(restamp, master)
master = re.sub(r'(<urlIdioma\b[^>]*?)fecha="[^"]*"', r'\1fecha="%s"' % NEW_STAMP, master, count=1)
master_bytes = master.encode("utf-8")

os.makedirs(work, exist_ok=True)
pictures = {}
for i, path in enumerate(changed):
    out = os.path.join(work, "new%02d%s" % (i, os.path.splitext(path)[1]))
    subprocess.run(["convert", "-size", size, "plasma:fractal", "-seed", str(i), "-quality", "95", out], check=True)
    with open(out, "rb") as f:
        pictures[path] = f.read()
with open(os.path.join(work, "changed.txt"), "w") as f:
    f.write("".join(p + "\n" for p in changed))


class Handler(AnsweringHandler):
    protocol_version = "HTTP/1.0"

    def answer(self, body):
        path = self.path.lstrip("/").split("?")[0]
        if path == "":
            return self.send(200, b"ok", body)
        if path == MASTER:
            return self.send(200, master_bytes, body)
        if path in pictures:
            time.sleep(delay_ms / 1000)
            return self.send(200, pictures[path], body, slow=True)
        full = os.path.realpath(os.path.join(assets, path))
        if full.startswith(os.path.realpath(assets) + os.sep) and os.path.isfile(full):
            with open(full, "rb") as f:
                return self.send(200, f.read(), body)
        self.send(404, b"not found", body)

    def send(self, status, data, body, slow=False):
        self.send_response(status)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if not body:
            return
        step = max(1, len(data) // 10) if slow else len(data) or 1
        for start in range(0, len(data), step):
            self.wfile.write(data[start:start + step])
            self.wfile.flush()
            if slow:
                time.sleep(delay_ms / 10000)



server = serve(port, Handler)
print("serving", len(changed), "changed pictures on", port, flush=True)
server.serve_forever()
