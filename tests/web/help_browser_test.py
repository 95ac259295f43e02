#!/usr/bin/python3
"""The page's help in headless Chromium: "Hilfe" shows the manual
(docs/handbuch.md as the site builder makes it), fetched only when it is first
opened, so that the page's first load carries none of it; its links to its
sections scroll there and leave the task and the address alone; the page's
element ids stay unique; once opened it opens offline too; the single file
carries it inline and opens it from file://.

Usage: help_browser_test.py --site build-web/site
"""
import argparse
import functools
import http.server
import pathlib
import shutil
import sys
import tempfile
import threading
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import headless_chromium as headless  # noqa: E402

ARGS = None
HEADING = "Strahlensätze – Handbuch"


class RecordingServer:
    """The site on a free port of 127.0.0.1, noting every path asked for."""

    def __init__(self, root):
        self.paths = []
        paths = self.paths

        class Handler(http.server.SimpleHTTPRequestHandler):
            def do_GET(self):
                paths.append(self.path)
                super().do_GET()

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=str(root)))
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def asked_for_help(self):
        return [p for p in self.paths if "hilfe" in p]

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None


def shown(driver, element_id):
    return driver.execute_script(
        f"const e = document.getElementById('{element_id}'); return !!e && e.getClientRects().length > 0")


def open_help(driver):
    # On a phone, Hilfe is behind the menu button with the other commands.
    if shown(driver, "menue-knopf") and not shown(driver, "hilfe-knopf"):
        driver.find_element(By.ID, "menue-knopf").click()
    driver.find_element(By.ID, "hilfe-knopf").click()
    WebDriverWait(driver, 10).until(
        lambda d: d.execute_script("const h = document.querySelector('#hilfe-text h1'); return h && h.textContent")
        == HEADING)


class ServedPage(unittest.TestCase):
    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="strahlen-chromium-")
        self.server = RecordingServer(ARGS.site)
        self.driver = headless.start(self.profile, 1024, 768)

    def tearDown(self):
        self.driver.quit()
        self.server.stop()
        shutil.rmtree(self.profile, ignore_errors=True)

    def load(self):
        d = self.driver
        d.get(self.server.url)
        headless.wait_ready(d)
        # The service worker has put away what it keeps, the first visit's
        # work all done.
        d.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0](true))")
        return d

    def test_the_help_is_fetched_only_when_opened(self):
        d = self.load()
        self.assertEqual(self.server.asked_for_help(), [])
        self.assertEqual(d.execute_script(
            "return performance.getEntriesByType('resource').filter((e) => e.name.includes('hilfe')).length"), 0)
        button = d.find_element(By.ID, "hilfe-knopf")
        self.assertEqual(button.text, "Hilfe")
        self.assertEqual(button.get_attribute("aria-expanded"), "false")
        self.assertFalse(shown(d, "hilfe"))

        open_help(d)
        self.assertEqual(button.get_attribute("aria-expanded"), "true")
        # The manual, then only such pictures of it as come into view.
        asked = self.server.asked_for_help()
        self.assertEqual(asked[0], "/hilfe.html")
        self.assertEqual(asked.count("/hilfe.html"), 1)
        for path in asked[1:]:
            self.assertRegex(path, r"^/hilfe/[a-z-]+\.png$")
        # The manual in place of the task.
        self.assertTrue(shown(d, "hilfe"))
        self.assertFalse(shown(d, "zeichenflaeche"))
        headings = [h.text for h in d.find_elements(By.CSS_SELECTOR, "#hilfe-text h2")]
        for h in ["Üben", "Stufen", "Sachaufgaben", "Entdecken", "Arbeitsblätter, Tests und Quiz",
                  "Der Link für die Klasse", "Tasten und Zoom", "Was wo gespeichert wird"]:
            self.assertIn(h, headings)
        # Its pictures come from beside it, when they come into view.
        picture = d.find_element(By.CSS_SELECTOR, '#hilfe-text img[src="hilfe/ueben.png"]')
        d.execute_script("arguments[0].scrollIntoView()", picture)
        WebDriverWait(d, 10).until(lambda _: d.execute_script(
            "return arguments[0].complete && arguments[0].naturalWidth > 0", picture))
        # Every element id of the page and of the manual is one element's.
        ids = d.execute_script("return [...document.querySelectorAll('[id]')].map((e) => e.id)")
        self.assertEqual(len(ids), len(set(ids)))

    def test_a_section_link_scrolls_there_and_the_task_stays(self):
        d = self.load()
        number = d.find_element(By.ID, "nummer").text
        address = d.execute_script("return location.hash")
        open_help(d)
        d.find_element(By.LINK_TEXT, "Entdecken").click()
        self.assertTrue(d.execute_script("""
            const heading = document.getElementById('handbuch-entdecken');
            const box = document.getElementById('hilfe').getBoundingClientRect();
            const top = heading.getBoundingClientRect().top;
            return box.top - 1 <= top && top < box.top + 40"""))  # a subpixel above is the top
        self.assertEqual(d.execute_script("return location.hash"), address)

        d.find_element(By.ID, "hilfe-zurueck").click()
        self.assertFalse(shown(d, "hilfe"))
        self.assertTrue(shown(d, "zeichenflaeche"))
        self.assertEqual(d.find_element(By.ID, "hilfe-knopf").get_attribute("aria-expanded"), "false")
        self.assertEqual(d.find_element(By.ID, "nummer").text, number)
        # Opened again, it is there without a second fetch; Hilfe closes it too.
        open_help(d)
        d.find_element(By.ID, "hilfe-knopf").click()
        self.assertFalse(shown(d, "hilfe"))
        self.assertEqual(self.server.asked_for_help().count("/hilfe.html"), 1)
        self.assertEqual(d.find_element(By.ID, "nummer").text, number)

    def test_another_button_of_the_bar_goes_back_to_the_page(self):
        d = self.load()
        number = d.find_element(By.ID, "nummer").text
        open_help(d)
        d.find_element(By.ID, "start").click()
        self.assertFalse(shown(d, "hilfe"))
        self.assertTrue(shown(d, "zeichenflaeche"))
        self.assertEqual(d.find_element(By.ID, "hilfe-knopf").get_attribute("aria-expanded"), "false")
        self.assertNotEqual(d.find_element(By.ID, "nummer").text, number)
        open_help(d)
        d.find_element(By.ID, "entdecken-knopf").click()
        self.assertFalse(shown(d, "hilfe"))
        headless.wait(d).until(lambda d: shown(d, "entdecken"))  # loaded on this first use

    def test_once_opened_the_help_opens_offline(self):
        d = self.load()
        open_help(d)
        self.server.stop()
        d.get(self.server.url)
        headless.wait_ready(d)
        open_help(d)


class OnAPhone(unittest.TestCase):
    def test_the_help_does_not_scroll_sideways(self):
        profile = tempfile.mkdtemp(prefix="strahlen-chromium-")
        server = RecordingServer(ARGS.site)
        d = headless.start(profile, 360, 740)
        try:
            d.get(server.url)
            headless.wait_ready(d)
            open_help(d)
            # Only the code blocks scroll, each within itself.
            self.assertEqual(d.execute_script(
                "const box = document.getElementById('hilfe'); return box.scrollWidth - box.clientWidth"), 0)
        finally:
            d.quit()
            server.stop()
            shutil.rmtree(profile, ignore_errors=True)


class SingleFile(unittest.TestCase):
    def test_the_single_file_carries_the_help(self):
        profile = tempfile.mkdtemp(prefix="strahlen-chromium-")
        d = headless.start(profile, 1024, 768)
        try:
            d.get(pathlib.Path(ARGS.site, "strahlensaetze.html").resolve().as_uri())
            headless.wait_ready(d)
            open_help(d)
            # Without the pictures, which would only make the file heavier.
            self.assertEqual(d.find_elements(By.CSS_SELECTOR, "#hilfe-text img"), [])
            self.assertTrue(shown(d, "hilfe"))
        finally:
            d.quit()
            shutil.rmtree(profile, ignore_errors=True)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
