"""The page's folder served over HTTP on a free local port, as a static file server would (the
browser loads WebAssembly over HTTP only)."""

import functools
import http.server
import threading


def serve(folder):
    """(server, base address); server.shutdown() stops it."""

    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(
        ('127.0.0.1', 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, 'http://127.0.0.1:%d/' % server.server_address[1]
