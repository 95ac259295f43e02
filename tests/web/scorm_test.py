#!/usr/bin/python3
"""The SCORM package in headless Chromium, played in a frame under scorm-again
(a SCORM 1.2 runtime that refuses values outside the data model) as the
learning platform's side: the score and status, a hint's half, leaving and
resuming with the same tasks, the interactions' task numbers, the commit on
pagehide, the package without a platform and with one that refuses; the
manifest lists every file and the package asks for nothing outside itself;
and the page's sheet view makes the bytes that strahlen-blatt writes.

Usage: scorm_test.py --site build-wasm/site --blatt build/tools/blatt/strahlen-blatt
                     --scorm-again .web-tests/node_modules/scorm-again
"""
import argparse
import base64
import io
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile
import zlib

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import headless_chromium as headless  # noqa: E402

ARGS = None
HERE = pathlib.Path(__file__).resolve().parent
# Four figure tasks, whose solution lines the page shows.
SHEET = ["--seed", "2026", "--count", "4", "--types", "0,1"]


def package(*options):
    return subprocess.run([ARGS.blatt, *SHEET, "--format", "scorm", "--seite", ARGS.site, *options,
                           "--output", "-"], check=True, capture_output=True).stdout


def assignment_of(zip_bytes):
    page = zipfile.ZipFile(io.BytesIO(zip_bytes)).read("index.html").decode("utf-8")
    return json.loads(re.search(r'<script type="application/json" id="strahlen-paket">([^<]*)</script>',
                                page).group(1))


class ScormPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = pathlib.Path(tempfile.mkdtemp(prefix="strahlen-scorm-"))
        cls.zip = package()
        zipfile.ZipFile(io.BytesIO(cls.zip)).extractall(cls.root / "paket")
        shutil.copyfile(HERE / "scorm_platform.html", cls.root / "platform.html")
        shutil.copyfile(pathlib.Path(ARGS.scorm_again, "dist", "scorm12.js"), cls.root / "scorm12.js")
        cls.numbers = assignment_of(cls.zip)["aufgaben"]
        cls.server = headless.Server(cls.root)
        cls.site = headless.Server(ARGS.site)
        cls.profile = tempfile.mkdtemp(prefix="strahlen-chromium-")
        cls.driver = headless.start(cls.profile, 1100, 800, 1, network_log=True)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        cls.site.stop()
        shutil.rmtree(cls.profile, ignore_errors=True)
        shutil.rmtree(cls.root, ignore_errors=True)

    # The platform, and the package in its frame.
    def open_platform(self, previous=None, api="scorm-again"):
        d = self.driver
        d.switch_to.default_content()
        d.get("about:blank")
        d.get(self.server.url + "platform.html")
        d.execute_script("localStorage.clear()")  # the page's statistics, kept by the origin
        d.execute_script("openSco(arguments[0], arguments[1])", previous or {}, api)
        WebDriverWait(d, 30).until(lambda dr: dr.execute_script(
            "const w = document.getElementById('sco').contentWindow;"
            "return !!(w && w.strahlenSeite && w.strahlenSeite.ready)"))
        d.switch_to.frame(d.find_element(By.ID, "sco"))

    def calls(self):
        d = self.driver
        d.switch_to.default_content()
        calls = d.execute_script("return calls")
        frames = d.find_elements(By.ID, "sco")
        if frames and d.execute_script("return document.getElementById('sco').src").endswith("index.html"):
            d.switch_to.frame(frames[0])
        return calls

    def values(self, calls):
        """The last value set of each element."""
        return {c[1]: c[2] for c in calls if c[0] == "LMSSetValue"}

    def answer(self, right):
        d = self.driver
        solution = d.execute_script("return strahlenSeite.solution")
        for letter, value in re.findall(r"([a-d]) ?= ?([0-9,]+)", solution):
            field = d.find_element(By.ID, f"antwort-{letter}")
            field.clear()
            field.send_keys(value if right else "1")
        d.find_element(By.ID, "pruefen").click()

    def weiter(self):
        self.driver.find_element(By.ID, "start").click()

    def label(self):
        return self.driver.find_element(By.ID, "nummer").text

    def test_three_of_four_right_at_the_first_try_is_75_and_passed(self):
        self.open_platform()
        d = self.driver
        self.assertIn("Hallo Anna!", d.find_element(By.ID, "lernplattform").text)
        for n in range(4):
            self.assertTrue(self.label().startswith(f"Aufgabe {n + 1} von 4 · Nr. {self.numbers[n]}"),
                            self.label())
            self.answer(right=n < 3)
            self.weiter()
        # The device's statistics count as in any practice.
        self.assertIn("Heute: 3 auf Anhieb, 0 mit Hilfe, 1 aufgegeben.",
                      d.find_element(By.ID, "statistik").text)
        calls = self.calls()
        self.assertEqual([c for c in calls if c[0] == "refused"], [])
        values = self.values(calls)
        self.assertEqual(values["cmi.core.score.raw"], "75")
        self.assertEqual((values["cmi.core.score.min"], values["cmi.core.score.max"]), ("0", "100"))
        self.assertEqual(values["cmi.core.lesson_status"], "passed")
        self.assertEqual(values["cmi.core.exit"], "")
        self.assertRegex(values["cmi.core.session_time"], r"^\d{4}:\d{2}:\d{2}\.\d{2}$")
        events = [c[0] for c in calls if c[0] != "LMSSetValue"]
        self.assertEqual(events[0], "LMSInitialize")
        self.assertEqual(events[1:], ["LMSCommit"] * 5 + ["LMSFinish"],
                         "a commit at the start and after each exercise, then the finish")
        # The interactions: one per answer, with the task number and letter.
        ids = [c[2] for c in calls if c[0] == "LMSSetValue" and re.fullmatch(r"cmi\.interactions\.\d+\.id", c[1])]
        self.assertGreaterEqual(len(ids), 4)
        for i, number in enumerate(self.numbers):
            self.assertTrue(any(x.startswith(number + "-") for x in ids), (number, ids))
        self.assertTrue(all(re.fullmatch(r"X[0-9A-Z]{3}-[0-9A-Z]{4}-[0-9A-Z]{3}-[a-d]", x) for x in ids), ids)
        results = [c[2] for c in calls if c[1].endswith(".result")]
        self.assertEqual(results.count("wrong"), sum(1 for x in ids if x.startswith(self.numbers[3])))
        types = {c[2] for c in calls if c[1].endswith(".type")}
        self.assertEqual(types, {"numeric"})
        weights = {c[2] for c in calls if c[1].endswith(".weighting")}
        self.assertEqual(weights, {"1"})
        self.assertTrue(all(re.fullmatch(r"-?\d+(\.\d+)?", c[2]) for c in calls if c[1].endswith(".student_response")))

    def test_a_hint_gives_half_and_leaving_after_two_resumes_at_three_with_the_same_tasks(self):
        self.open_platform()
        d = self.driver
        d.find_element(By.ID, "tipp").click()
        self.answer(right=True)
        self.weiter()
        self.answer(right=True)
        self.weiter()
        self.assertTrue(self.label().startswith("Aufgabe 3 von 4"))
        # Leaving the page: pagehide commits and finishes.
        d.switch_to.default_content()
        d.execute_script("closeSco()")
        WebDriverWait(d, 10).until(lambda dr: any(c[0] == "LMSFinish" for c in dr.execute_script("return calls")))
        calls = d.execute_script("return calls")
        self.assertEqual([c[0] for c in calls if c[0] != "LMSSetValue"][-2:], ["LMSCommit", "LMSFinish"])
        self.assertEqual([c for c in calls if c[0] == "refused"], [])
        values = self.values(calls)
        self.assertEqual(values["cmi.core.exit"], "suspend")
        self.assertEqual(values["cmi.core.lesson_status"], "incomplete")
        # No score before the end, which the platform would turn into "failed".
        self.assertNotIn("cmi.core.score.raw", values)
        suspend = values["cmi.suspend_data"]
        # Exercise 3 next; the first with hints (2), the second at the first try (1).
        self.assertRegex(suspend, r"^1;[0-9a-f]{8};2;2100$")
        self.assertLessEqual(len(suspend), 4096)

        self.open_platform({"core": {"entry": "resume"}, "suspend_data": suspend})
        self.assertTrue(self.label().startswith(f"Aufgabe 3 von 4 · Nr. {self.numbers[2]}"), self.label())
        self.answer(right=True)
        self.weiter()
        self.assertTrue(self.label().startswith(f"Aufgabe 4 von 4 · Nr. {self.numbers[3]}"), self.label())
        self.answer(right=True)
        self.weiter()
        values = self.values(self.calls())
        # ½ + 1 + 1 + 1 of 4: 87,5, to the even 88.
        self.assertEqual((values["cmi.core.score.raw"], values["cmi.core.lesson_status"]), ("88", "passed"))

    def test_in_the_platforms_pop_up_at_a_tablets_size(self):
        d = self.driver
        d.switch_to.default_content()
        d.get("about:blank")
        d.get(self.server.url + "platform.html")
        main = d.current_window_handle
        d.execute_script("openSco({}, 'scorm-again', true)")
        WebDriverWait(d, 10).until(lambda dr: len(dr.window_handles) == 2)
        d.switch_to.window([h for h in d.window_handles if h != main][0])
        headless.wait_ready(d)
        d.set_window_size(768, 1024)  # headless Chromium leaves a pop-up's size to the driver
        WebDriverWait(d, 10).until(lambda dr: dr.execute_script("return innerWidth") <= 768)
        self.assertIn("Hallo Anna!", d.find_element(By.ID, "lernplattform").text)
        self.assertTrue(d.find_element(By.ID, "antwort-a").is_displayed())
        self.answer(right=True)
        self.weiter()
        self.assertTrue(self.label().startswith("Aufgabe 2 von 4"))
        d.close()
        d.switch_to.window(main)
        calls = d.execute_script("return calls")
        self.assertEqual([c for c in calls if c[0] == "refused"], [])
        self.assertGreaterEqual([c[0] for c in calls].count("LMSCommit"), 2)
        self.assertTrue(any(c[1] == "cmi.interactions.0.id" and c[2].startswith(self.numbers[0])
                            for c in calls), "the answer went to the opener's API")

    def test_its_own_suspend_data_resume_also_after_a_reload_that_kept_the_entry(self):
        # A reload within one visit: the launch's entry, the visit's data.
        text = re.search(r'id="strahlen-paket">([^<]*)<', zipfile.ZipFile(io.BytesIO(self.zip))
                         .read("index.html").decode("utf-8")).group(1)
        data = f"1;{zlib.crc32(text.encode('utf-8')):08x};1;1000"
        for entry in ["resume", "ab-initio", ""]:
            with self.subTest(entry=entry):
                self.open_platform({"core": {"entry": entry}, "suspend_data": data})
                self.assertTrue(self.label().startswith(f"Aufgabe 2 von 4 · Nr. {self.numbers[1]}"),
                                self.label())

    def test_an_attempt_that_ended_keeps_its_result(self):
        self.open_platform({"core": {"lesson_status": "passed"}})
        d = self.driver
        self.assertIn("schon abgeschlossen (bestanden)", d.find_element(By.ID, "lernplattform").text)
        self.answer(right=False)
        self.weiter()
        self.assertTrue(self.label().startswith("Aufgabe 2 von 4"))
        calls = self.calls()
        self.assertEqual([c for c in calls if c[0] == "LMSSetValue"], [])
        self.assertEqual([c[0] for c in calls], ["LMSInitialize", "LMSFinish"])

    def test_suspend_data_of_another_sheet_or_unreadable_is_ignored(self):
        other = assignment_of(package("--gruppe", "B"))
        self.assertNotEqual(other["aufgaben"], self.numbers)
        for data in ["kaputt", "1;00000000;2;1100", "9;" + "x" * 5000]:
            with self.subTest(data=data[:20]):
                self.open_platform({"core": {"entry": "resume"}, "suspend_data": data})
                self.assertTrue(self.label().startswith(f"Aufgabe 1 von 4 · Nr. {self.numbers[0]}"), self.label())

    def test_without_a_platform_or_with_one_that_refuses_the_practice_goes_on(self):
        d = self.driver
        for api, says in [("none", "nirgendwohin"), ("false", "antwortet nicht"), ("throws", "antwortet nicht")]:
            with self.subTest(api=api):
                self.open_platform(api=api)
                line = d.find_element(By.ID, "lernplattform").text
                self.assertIn(says, line)
                self.assertIn("nirgendwohin", line)
                self.assertTrue(self.label().startswith("Aufgabe 1 von 4"))
                self.answer(right=True)
                self.weiter()
                self.assertTrue(self.label().startswith("Aufgabe 2 von 4"))
        # The zip unpacked and its page opened as a file.
        d.switch_to.default_content()
        d.get("about:blank")
        d.get((self.root / "paket" / "index.html").as_uri())
        headless.wait_ready(d)
        self.assertIn("nirgendwohin", d.find_element(By.ID, "lernplattform").text)
        self.assertTrue(self.label().startswith(f"Aufgabe 1 von 4 · Nr. {self.numbers[0]}"))
        # The teacher's sheet view is not the pupil's.
        self.assertFalse(d.find_element(By.ID, "blatt-knopf").is_displayed())
        for id_ in ["start", "pruefen", "antwort-a"]:
            self.assertTrue(d.find_element(By.ID, id_).is_displayed(), id_)

    def test_manifest_lists_every_file_and_the_package_asks_for_nothing_outside(self):
        archive = zipfile.ZipFile(io.BytesIO(self.zip))
        self.assertIsNone(archive.testzip())
        names = archive.namelist()
        self.assertEqual(names[0], "imsmanifest.xml")
        manifest = archive.read("imsmanifest.xml").decode("utf-8")
        listed = re.findall(r'<file href="([^"]+)"/>', manifest)
        self.assertEqual(sorted(listed), sorted(n for n in names if n != "imsmanifest.xml"))
        self.assertIn("<adlcp:masteryscore>50</adlcp:masteryscore>", manifest)
        self.assertIn("<title>Strahlensätze – 4 Aufgaben – Blatt 2026</title>", manifest)
        self.assertTrue(all(i.compress_type == zipfile.ZIP_STORED and i.date_time == (1980, 1, 1, 0, 0, 0)
                            for i in archive.infolist()))

        d = self.driver
        d.get_log("performance")  # what went before
        self.open_platform()
        self.answer(right=True)
        self.weiter()
        urls = set()
        for entry in d.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.add(message["params"]["request"]["url"])
        inside = self.server.url + "paket/"
        platform = {self.server.url + "platform.html", self.server.url + "scorm12.js",
                    self.server.url + "favicon.ico"}
        outside = [u for u in urls if not u.startswith(inside) and u not in platform
                   and not u.startswith(("data:", "blob:", "about:"))]
        self.assertEqual(outside, [])
        self.assertIn(inside + "index.html", urls)

    def test_the_sheet_view_makes_the_command_lines_bytes(self):
        d = self.driver
        d.switch_to.default_content()
        for group, mastery in [(0, 50), (2, 80)]:
            with self.subTest(group=group):
                d.get("about:blank")
                d.get(self.site.url + "#blatt=2026&anzahl=4&typen=0,1")
                headless.wait_ready(d)
                d.execute_script("document.getElementById('blatt-paket-gruppe').value = arguments[0];"
                                 "document.getElementById('blatt-bestanden').value = arguments[1];"
                                 "strahlenSeite.sheet.scorm = null;", str(group), str(mastery))
                d.find_element(By.ID, "blatt-scorm").click()
                made = d.execute_async_script("""
                    const done = arguments[0];
                    const wait = () => {
                      const b = strahlenSeite.sheet.scorm;
                      if (!b) return requestAnimationFrame(wait);
                      let s = '';
                      for (const x of b) s += String.fromCharCode(x);
                      done(btoa(s));
                    };
                    wait();""")
                options = ["--bestanden", str(mastery)] + (["--gruppe", "ABCD"[group]] if group else [])
                self.assertEqual(base64.b64decode(made), package(*options))

    def test_the_single_file_from_a_file_url_asks_for_itself_and_makes_the_same_bytes(self):
        d = self.driver
        d.switch_to.default_content()
        d.get("about:blank")
        single = pathlib.Path(ARGS.site, "strahlensaetze.html").resolve()
        d.get(single.as_uri() + "#blatt=2026&anzahl=4&typen=0,1")
        headless.wait_ready(d)
        d.find_element(By.ID, "blatt-scorm").click()
        WebDriverWait(d, 10).until(lambda dr: dr.find_element(By.ID, "blatt-seite-datei").is_displayed())
        self.assertIn("strahlensaetze.html wählen", d.find_element(By.ID, "blatt-paket-hinweis").text)
        d.find_element(By.ID, "blatt-seite-datei").send_keys(str(single))
        made = d.execute_async_script("""
            const done = arguments[0];
            const wait = () => {
              const b = strahlenSeite.sheet.scorm;
              if (!b) return requestAnimationFrame(wait);
              let s = '';
              for (const x of b) s += String.fromCharCode(x);
              done(btoa(s));
            };
            wait();""")
        self.assertEqual(base64.b64decode(made), self.zip)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--blatt", required=True)
    parser.add_argument("--scorm-again", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
