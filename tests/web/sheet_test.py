#!/usr/bin/python3
"""The page's worksheet view and the class's link in headless Chromium, against
strahlen-blatt and strahlen-trace with the same choices: the printed sheet
(Page.printToPDF, read with pdftotext) holds the command line's texts on as
many pages, the page's quiz is the command line's apart from the pictures'
bytes, and the class's link opens exercise n of the sheet, counts each
exercise as the page's practice does and sums them up.

Usage: sheet_test.py --site build-wasm/site --blatt build/tools/blatt/strahlen-blatt
                     --trace build/tools/trace/strahlen-trace
"""
import argparse
import base64
import json
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import headless_chromium as headless  # noqa: E402

ARGS = None
# The command line with the page's decimal comma.
GERMAN = dict(os.environ, LC_ALL="de_DE.UTF-8", QT_QPA_PLATFORM="offscreen")

# The same sheets as addresses and as the command line's options.
SHEETS = [
    ("7&anzahl=6", ["--seed", "7", "--count", "6"]),
    ("2026&anzahl=5&typen=2,3,4&seiten=eine&pro-seite=2&weg=nein&gruppen=2",
     ["--seed", "2026", "--count", "5", "--types", "2,3,4", "--one-side", "--pro-seite", "2",
      "--nur-ergebnisse", "--gruppen", "2"]),
    ("11&anzahl=7&typen=0,2&pro-seite=6&stufe=2",
     ["--seed", "11", "--count", "7", "--types", "0,2", "--pro-seite", "6", "--stufe", "2"]),
    # Word problems by their names; the address writes their numbers.
    ("4&anzahl=5&typen=0,baum,fluss", ["--seed", "4", "--count", "5", "--types", "0,baum,fluss"]),
    # A test: its title, points and grading key.
    ("4711&anzahl=8&typen=2,3,5,9&gruppen=2&titel=Test&punkte=ja&schluessel=90,75,60,45,20",
     ["--seed", "4711", "--count", "8", "--types", "2,3,5,9", "--gruppen", "2", "--titel", "Test",
      "--punkte", "--notenschluessel", "90,75,60,45,20"]),
]


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, env=GERMAN).stdout


# A line of a figure's letters and point names alone ("a B*"): a label that
# stands beside a name, which the fonts' widths decide.
FIGURE_NAMES = re.compile(r"([a-d]|[A-Z]['*]*)( ([a-d]|[A-Z]['*]*))*")


def pdf_pages(pdf):
    """Each page's lines that are not a figure's label (those hold no space and
    end in no colon, or hold letters and point names alone), sorted: the texts
    of a page, whatever order the renderer's reading puts them in."""
    with tempfile.TemporaryDirectory() as tmp:
        path = pathlib.Path(tmp, "sheet.pdf")
        path.write_bytes(pdf)
        text = subprocess.run(["pdftotext", "-enc", "UTF-8", str(path), "-"], check=True,
                              capture_output=True, text=True).stdout
    pages = text.split("\f")
    if pages and not pages[-1].strip():
        pages.pop()
    return [sorted(line for line in page.splitlines()
                   if (" " in line.strip() or line.endswith(":"))
                   and not FIGURE_NAMES.fullmatch(line.strip()))
            for page in pages]


def without_pictures(xml):
    return re.sub(r"(<file [^>]*>)[^<]*(</file>)", r"\1\2", xml)


def png_size(data):
    """A PNG's width and height from its header."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", data[:8]
    return struct.unpack(">II", data[16:24])


class SheetPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="strahlen-chromium-")
        cls.server = headless.Server(ARGS.site)
        cls.driver = headless.start(cls.profile, 1200, 900, 1, ["--allow-file-access-from-files"])

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def open(self, hash_):
        d = self.driver
        d.get("about:blank")  # a new document, not only a new hash
        d.get(self.server.url + "#" + hash_)
        headless.wait_ready(d)

    def test_printed_sheet_holds_the_command_lines_texts(self):
        d = self.driver
        for address, options in SHEETS:
            with self.subTest(address=address):
                self.open("blatt=" + address)
                self.assertEqual(d.find_element(By.ID, "blatt-fehler").text, "")
                printed = base64.b64decode(d.execute_cdp_cmd(
                    "Page.printToPDF", {"preferCSSPageSize": True, "printBackground": True})["data"])
                cli = run(ARGS.blatt, *options, "--output", "-")
                page, expected = pdf_pages(printed), pdf_pages(cli)
                self.assertEqual(len(page), len(expected), "pages")
                for n, (got, want) in enumerate(zip(page, expected), 1):
                    self.assertEqual(got, want, f"page {n}")
                # The address holds every choice, as the command line's
                # defaults leave them.
                written = address.replace("baum,fluss", "5,6")
                self.assertEqual(d.execute_script("return location.hash"), "#blatt=" + written
                                 if "typen" in address else "#blatt=" + address + "&typen=0,1")

    def test_a_level_without_a_chosen_kind_says_so_where_the_pages_stand(self):
        d = self.driver
        self.open("blatt=5&anzahl=4&typen=0,parallel&stufe=2")
        self.assertEqual(d.find_element(By.ID, "blatt-abgelehnt").text,
                         "Kein Blatt: Stufe 2 bietet „Sind g und h parallel?“ nicht an; es gibt sie in Stufe 3.")
        self.assertEqual(d.find_elements(By.CSS_SELECTOR, "#blatt-seiten svg"), [])
        # Every task type again: the sheet, and no word about it.
        d.find_element(By.ID, "blatt-stufe").send_keys("3")
        self.assertEqual(d.find_elements(By.ID, "blatt-abgelehnt"), [])
        self.assertTrue(d.find_elements(By.CSS_SELECTOR, "#blatt-seiten svg"))

    def test_controls_make_the_address_and_missing_keys_take_the_defaults(self):
        d = self.driver
        self.open("blatt=5")
        self.assertEqual(d.execute_script("return location.hash"), "#blatt=5&anzahl=6&typen=0,1")
        count = d.find_element(By.ID, "blatt-anzahl")
        count.send_keys(Keys.CONTROL, "a")
        count.send_keys("12")
        d.find_element(By.CSS_SELECTOR, 'input[name="blatt-typ"][value="4"]').click()
        d.find_element(By.ID, "blatt-weg").click()
        self.assertEqual(d.execute_script("return location.hash"),
                         "#blatt=5&anzahl=12&typen=0,1,4&weg=nein")
        # The word problems by their titles, after the figure types.
        kind = d.find_element(By.CSS_SELECTOR, 'input[name="blatt-typ"][value="5"]')
        self.assertEqual(kind.find_element(By.XPATH, "..").text, "Baum und Schatten")
        kind.click()
        self.assertEqual(d.execute_script("return location.hash"),
                         "#blatt=5&anzahl=12&typen=0,1,4,5&weg=nein")
        kind.click()
        # 12 exercises, 4 to a page, the solutions without steps on one page.
        self.assertEqual(d.execute_script("return strahlenSeite.sheet.pages"), 4)
        d.find_element(By.ID, "blatt-neu").click()
        self.assertNotEqual(d.find_element(By.ID, "blatt-nr").get_attribute("value"), "5")
        # A key that cannot be read says so and keeps its default.
        self.open("blatt=5&anzahl=500&pro-seite=3")
        self.assertIn("anzahl=500", d.find_element(By.ID, "blatt-fehler").text)
        self.assertEqual(d.execute_script("return location.hash"), "#blatt=5&anzahl=6&typen=0,1")
        # A sheet's level is the sheet's, not the level of the page's own tasks.
        self.open("blatt=5&stufe=2")
        self.assertEqual(d.find_element(By.ID, "blatt-stufe").get_attribute("value"), "2")
        d.find_element(By.ID, "blatt-zurueck").click()
        self.assertEqual(d.find_element(By.ID, "stufe-knopf").text, "Stufe 3")
        self.assertTrue(d.execute_script("return location.hash").startswith("#aufgabe="))
        self.assertFalse(d.find_element(By.ID, "blatt").is_displayed())
        self.assertTrue(d.find_element(By.ID, "zeichenflaeche").is_displayed())

    def test_quiz_is_the_command_lines_apart_from_the_pictures(self):
        d = self.driver
        # Every figure type; word problems and the tasks on the line figure.
        for types in ("0,1,2,3,4", "baum,parallel,streckfaktor"):
            with self.subTest(types=types):
                self.open(f"blatt=7&anzahl=4&typen={types}")
                d.find_element(By.ID, "blatt-quiz").click()
                xml = d.execute_async_script("""
                    const done = arguments[0];
                    const wait = () => strahlenSeite.sheet.quiz ? done(strahlenSeite.sheet.quiz) : requestAnimationFrame(wait);
                    wait();""")
                cli = run(ARGS.blatt, "--seed", "7", "--count", "4", "--types", types, "--format", "moodle",
                          "--output", "-").decode("utf-8")
                self.assertEqual(without_pictures(xml), without_pictures(cli))
                pictures = re.findall(r'<file name="(aufgabe-\d+\.png)"[^>]*>([^<]*)</file>', xml)
                self.assertEqual([name for name, _ in pictures], [f"aufgabe-0{i}.png" for i in range(1, 5)])
                for name, data in pictures:
                    self.assertEqual(png_size(base64.b64decode(data)), (480, 360), name)

    def test_class_link_and_its_qr_code(self):
        d = self.driver
        self.open("blatt=7&anzahl=6&seiten=eine&gruppen=3&pro-seite=2")
        link = d.find_element(By.ID, "klassenlink").get_attribute("value")
        # Only what decides group A's exercises, from the page's own address.
        self.assertEqual(link, self.server.url + "#klasse=7&anzahl=6&typen=0,1&seiten=eine")
        self.assertIn("nur auf diesem Gerät", d.find_element(By.ID, "klassenlink-hinweis").text)
        self.assertTrue(d.find_element(By.CSS_SELECTOR, "#klassenlink-code svg.qr").is_displayed())
        # The longest link a sheet makes, from a school's server, fits version
        # 10 with error correction M.
        longest = ("https://www.gymnasium-beispielstadt.de/mathematik/klasse-9/strahlensaetze/index.html"
                   "#klasse=18446744073709551615&anzahl=120&typen=0,1,2,3,4&seiten=eine&stufe=2")
        version = d.execute_script("return strahlenSeite.sheet.qrVersionOf(arguments[0])", longest)
        self.assertTrue(1 <= version <= 10, version)
        self.assertEqual(d.execute_script("return strahlenSeite.sheet.qrVersionOf(arguments[0])",
                                          longest + "x" * 200), 0)

    def answer(self, right):
        """Fills every field with the solution line's number, or a wrong one, and checks."""
        d = self.driver
        solution = d.execute_script("return strahlenSeite.solution")
        for letter, value in re.findall(r"([a-d]) ?= ?([0-9,]+)", solution):
            field = d.find_element(By.ID, f"antwort-{letter}")
            field.clear()
            field.send_keys(value if right else "1")
        d.find_element(By.ID, "pruefen").click()

    def test_class_link_opens_exercise_n_and_sums_up(self):
        d = self.driver
        numbers = [json.loads(line)["task"] for line in
                   run(ARGS.trace, "--blatt", "--seed", "7", "--count", "4", "--types", "0,1").decode().splitlines()]
        self.open("klasse=7&anzahl=4&typen=0,1&nr=2")
        d.execute_script("localStorage.clear(); sessionStorage.clear()")
        self.open("klasse=7&anzahl=4&typen=0,1&nr=2")
        number_line = d.find_element(By.ID, "nummer")
        self.assertEqual(number_line.text, f"Aufgabe 2 von 4 · Nr. {numbers[1]}")
        self.assertEqual(d.execute_script("return strahlenSeite.number"), numbers[1])
        self.answer(True)
        self.assertEqual(d.find_element(By.ID, "urteil").text, "Alles richtig!")
        d.find_element(By.ID, "start").click()
        self.assertEqual(number_line.text, f"Aufgabe 3 von 4 · Nr. {numbers[2]}")
        self.assertEqual(d.execute_script("return location.hash"), "#klasse=7&anzahl=4&typen=0,1&nr=3")
        d.find_element(By.ID, "tipp").click()
        self.answer(True)
        d.find_element(By.ID, "start").click()
        # A reload in the middle keeps the exercise and what went before.
        d.refresh()
        headless.wait_ready(d)
        number_line = d.find_element(By.ID, "nummer")
        self.assertEqual(number_line.text, f"Aufgabe 4 von 4 · Nr. {numbers[3]}")
        self.answer(False)
        d.find_element(By.ID, "start").click()
        summary = d.find_element(By.ID, "zusammenfassung-text")
        self.assertTrue(summary.is_displayed())
        self.assertFalse(d.find_element(By.ID, "zeichenflaeche").is_displayed())
        self.assertEqual(summary.get_attribute("value").splitlines(), [
            "Strahlensätze – Blatt-Nr. 7, 4 Aufgaben",
            f"Aufgabe 1 (Nr. {numbers[0]}): nicht bearbeitet",
            f"Aufgabe 2 (Nr. {numbers[1]}): auf Anhieb richtig",
            f"Aufgabe 3 (Nr. {numbers[2]}): mit Hilfe",
            f"Aufgabe 4 (Nr. {numbers[3]}): aufgegeben",
            "auf Anhieb richtig: 1, mit Hilfe: 1, aufgegeben: 1, nicht bearbeitet: 1"])
        self.assertTrue(d.execute_script(
            "const t = arguments[0]; return t.scrollHeight <= t.clientHeight;", summary),
            "the summary needs no scrolling")
        # Counted as any practice, in this browser.
        self.assertIn("Heute: 1 auf Anhieb, 1 mit Hilfe, 1 aufgegeben.",
                      d.find_element(By.ID, "statistik").text)
        # Start after the summary goes back to the page's own tasks.
        d.find_element(By.ID, "start").click()
        self.assertTrue(d.find_element(By.ID, "zeichenflaeche").is_displayed())
        self.assertTrue(number_line.text.startswith("Aufgabe Nr. "))

    def test_single_file_makes_the_sheet_and_its_link_from_file_url(self):
        d = self.driver
        d.get("about:blank")
        d.get(pathlib.Path(ARGS.site, "strahlensaetze.html").resolve().as_uri() + "#blatt=7&anzahl=2")
        headless.wait_ready(d)
        self.assertEqual(d.execute_script("return strahlenSeite.sheet.pages"), 2)
        self.assertTrue(d.find_element(By.ID, "klassenlink").get_attribute("value").startswith("file://"))
        self.assertIn("nur auf diesem Gerät", d.find_element(By.ID, "klassenlink-hinweis").text)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--blatt", required=True)
    parser.add_argument("--trace", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
