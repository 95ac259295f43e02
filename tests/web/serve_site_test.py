#!/usr/bin/python3
"""scripts/serve_site.py: a file's .br goes out where the browser accepts
brotli, else its .gz where it accepts gzip, else the file itself; a file
without a packed copy goes out as it is.

Usage: serve_site_test.py"""
import http.client
import pathlib
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import headless_chromium as headless  # noqa: E402


class ServeSite(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = pathlib.Path(tempfile.mkdtemp(prefix="strahlen-serve-"))
        # Distinct bytes in each copy, so that the test sees which one came.
        (cls.root / "index.html").write_bytes(b"plain page")
        (cls.root / "index.html.gz").write_bytes(b"gzip page")
        (cls.root / "index.html.br").write_bytes(b"brotli page")
        (cls.root / "only.gz.js").write_bytes(b"no packed copy")
        (cls.root / "gzip-only.js").write_bytes(b"plain script")
        (cls.root / "gzip-only.js.gz").write_bytes(b"gzip script")
        cls.server = headless.Server(cls.root)
        cls.port = int(cls.server.url.rsplit(":", 1)[1].rstrip("/"))

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        shutil.rmtree(cls.root, ignore_errors=True)

    def get(self, path, accepts):
        connection = http.client.HTTPConnection("127.0.0.1", self.port)
        try:
            connection.request("GET", path, headers={"Accept-Encoding": accepts} if accepts else {})
            response = connection.getresponse()
            return response.getheader("Content-Encoding"), response.getheader("Content-Type"), response.read()
        finally:
            connection.close()

    def test_the_copy_the_browser_accepts(self):
        cases = [
            ("/", "gzip, deflate, br, zstd", "br", b"brotli page"),
            ("/index.html", "br;q=1.0, gzip;q=0.5", "br", b"brotli page"),
            ("/", "gzip, deflate", "gzip", b"gzip page"),
            ("/", "", None, b"plain page"),
            ("/", "identity", None, b"plain page"),
            ("/gzip-only.js", "gzip, br", "gzip", b"gzip script"),
            ("/only.gz.js", "gzip, br", None, b"no packed copy"),
        ]
        for path, accepts, encoding, body in cases:
            with self.subTest(path=path, accepts=accepts):
                got_encoding, kind, got = self.get(path, accepts)
                self.assertEqual((got_encoding, got), (encoding, body))
                # The type is the file's, not that of its packed copy.
                self.assertNotIn("gzip", kind or "")


if __name__ == "__main__":
    unittest.main(verbosity=2)
