#!/usr/bin/python3
"""Serves the page's folder on 127.0.0.1: a file's .br or .gz (which the site
builder writes beside it) goes out with Content-Encoding: br or gzip where the
browser asks for it (brotli first), the file itself otherwise. Used by scripts/web.sh, the browser tests
and the benchmark.

Usage: serve_site.py FOLDER PORT"""
import functools
import http.server
import os
import sys


class CompressedHandler(http.server.SimpleHTTPRequestHandler):
    """SimpleHTTPRequestHandler that prefers NAME.br, then NAME.gz, for a GET or HEAD of NAME."""

    quiet = False

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            packed = path + suffix
            if encoding not in accepted or not (os.path.isfile(path) and os.path.isfile(packed)):
                continue
            try:
                f = open(packed, "rb")
            except OSError:
                continue
            size = os.fstat(f.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(size))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return f
        return super().send_head()

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


def handler(root, quiet=False):
    """A handler class for the folder root."""
    return functools.partial(type("Handler", (CompressedHandler,), {"quiet": quiet}), directory=str(root))


def main():
    root, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler(root))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
