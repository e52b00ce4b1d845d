"""What the loopback servers of the end-to-end checks share: a handler whose GET and HEAD both go
to its answer(send_body), and a threaded server for it on 127.0.0.1."""
import http.server


class AnsweringHandler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        try:
            self.answer(True)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client went away mid-answer

    def do_HEAD(self):
        self.answer(False)


def serve(port, handler):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(port)), handler)
    server.daemon_threads = True
    return server
