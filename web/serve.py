#!/usr/bin/python3
"""Serves the browser build's folder, sending a file's gzip copy where the browser takes one.

Every answer carries validators (ETag, Last-Modified): a browser that has a file asks
again with them and gets a bodiless 304 while it is unchanged. The page's service
worker keeps the game's files besides, so a second visit asks for little or nothing.
"""

import email.utils
import hashlib
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html",
         ".css": "text/css", ".data": "application/octet-stream", ".png": "image/png",
         ".webmanifest": "application/manifest+json", ".ico": "image/x-icon"}

_tags = {}


def entity_tag(path):
    """A strong tag from the bytes sent, kept while the file's size and time stand."""
    st = os.stat(path)
    key = (path, st.st_size, st.st_mtime_ns)
    if key not in _tags:
        with open(path, "rb") as f:
            _tags[key] = '"' + hashlib.sha256(f.read()).hexdigest()[:32] + '"'
    return _tags[key]


class Handler(http.server.SimpleHTTPRequestHandler):
    # A test stands a server "offline": every request is dropped unanswered.
    offline = False

    def send_head(self):
        if self.offline:
            self.close_connection = True
            return None
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        zipped = path + ".gz"
        sent = zipped if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(zipped) else path
        tag = entity_tag(sent)
        modified = email.utils.formatdate(os.stat(path).st_mtime, usegmt=True)
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_validators(tag, modified)
            self.end_headers()
            return None
        f = open(sent, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if sent != path:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_validators(tag, modified)
        self.end_headers()
        return f

    def send_validators(self, tag, modified):
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        self.send_header("Vary", "Accept-Encoding")
        # Names stay the same from build to build: a browser asks again each time (a 304
        # while unchanged); the service worker's copies make a repeat visit need none.
        self.send_header("Cache-Control", "no-cache")

    def log_message(self, *args):
        pass


def main():
    folder, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    Handler.extensions_map.update(TYPES)
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    try:
        server = http.server.ThreadingHTTPServer((host, port), handler)
    except OSError as e:
        print(f"error: cannot serve on {host}:{port}: {e.strerror}", file=sys.stderr)
        return 1
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
