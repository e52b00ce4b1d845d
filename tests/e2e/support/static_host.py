#!/usr/bin/env python3
"""A static host as a publisher would rent one, on loopback: the files of a folder, each with a
strong ETag (of its bytes) and Last-Modified (its modification time), answering If-None-Match and
If-Modified-Since with 304, and a precompressed FILE.gz beside FILE sent gzip-encoded to a client
that accepts it. Files are read at each request, so the folder can change under it.

Usage: static_host.py PORT ROOT LOG
Appends one line per answer to LOG: METHOD PATH STATUS BODY_BYTES TOTAL_BYTES, where TOTAL_BYTES
counts the request and the answer's status line, headers and body as they crossed the socket.
Prints "serving" once listening and answers until killed."""
import email.utils
import hashlib
import os
import sys
import threading

from loopback_http import AnsweringHandler, serve

port, root, log_path = int(sys.argv[1]), os.path.realpath(sys.argv[2]), sys.argv[3]
log_lock = threading.Lock()


def http_date(seconds):
    return email.utils.formatdate(int(seconds), usegmt=True)


class Handler(AnsweringHandler):
    protocol_version = "HTTP/1.1"

    def record(self, status, body_bytes, header_bytes):
        request_bytes = len(self.raw_requestline) + len(bytes(self.headers))
        with log_lock, open(log_path, "a") as log:
            log.write("%s %s %d %d %d\n" % (self.command, self.path, status, body_bytes,
                                             request_bytes + header_bytes + body_bytes))

    def end_headers(self):
        self.header_bytes = sum(len(line) for line in self._headers_buffer) + 2
        super().end_headers()

    def reply(self, status, headers, body, send_body):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        sent = body if send_body else b""
        self.wfile.write(sent)
        self.record(status, len(sent), self.header_bytes)

    def file_for(self):
        relative = self.path.split("?")[0].lstrip("/")
        full = os.path.realpath(os.path.join(root, relative))
        if not full.startswith(root + os.sep) or not os.path.isfile(full):
            return None
        return full

    def answer(self, send_body):
        full = self.file_for()
        if full is None:
            return self.reply(404, [("Content-Length", "9")], b"not found", send_body)
        headers = []
        chosen = full
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(full + ".gz"):
            chosen = full + ".gz"
            headers.append(("Content-Encoding", "gzip"))
        if os.path.isfile(full + ".gz"):
            headers.append(("Vary", "Accept-Encoding"))
        with open(chosen, "rb") as f:
            data = f.read()
        modified = int(os.stat(chosen).st_mtime)
        # Each encoding is its own representation, with its own tag.
        etag = '"%s%s"' % (hashlib.sha256(data).hexdigest()[:32], "-gz" if chosen != full else "")
        headers += [("ETag", etag), ("Last-Modified", http_date(modified))]
        if self.unchanged(etag, modified):
            return self.reply(304, headers, b"", False)
        headers.append(("Content-Length", str(len(data))))
        self.reply(200, headers, data, send_body)

    def unchanged(self, etag, modified):
        tags = self.headers.get("If-None-Match")
        if tags is not None:
            return etag in [t.strip() for t in tags.split(",")] or tags.strip() == "*"
        since = self.headers.get("If-Modified-Since")
        if since is None:
            return False
        try:
            return modified <= email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError):
            return False

    def do_GET(self):
        try:
            self.answer(True)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_HEAD(self):
        self.answer(False)


server = serve(port, Handler)
print("serving", root, "on", port, flush=True)
server.serve_forever()
