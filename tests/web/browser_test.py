#!/usr/bin/python3
"""The page in headless Chromium: it opens, draws a task, and Start and "Lösung"
draw and show what strahlen-trace gives for the same task; the same for the
single file from file://; the layout at 360 px and full HD; offline use.

What the page shows is read from its SVG figure and turned back into the
drawing-surface calls (the page draws at device pixel ratio 2 here, in device
pixels) and compared with the trace's for a window as wide as the drawing area
and 40 pixels higher, without a panel, which the page moves to the middle of
its area: polylines and rectangles exactly, texts by content and centre (the
page measures texts in its own font).

Usage: browser_test.py --site build-wasm/site --trace build/tools/trace/strahlen-trace
"""
import argparse
import functools
import http.server
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import headless_chromium as headless  # noqa: E402
import serve_site  # noqa: E402

ARGS = None
RATIO = 2
# The practice script that the window's test plays too.
PRACTICE_SCRIPT = pathlib.Path(__file__).resolve().parents[1] / "support" / "practice_script.txt"

# The figure's elements in order: tag, geometry, pen and text.
READ_FIGURE = r"""
return [...document.querySelectorAll('#figur > g > *')].map((e) => {
  const a = (name) => e.getAttribute(name);
  const number = (name) => Number(a(name));
  if (e.tagName === 'polyline')
    return ['polyline', a('points').split(' ').map((p) => p.split(',').map(Number)), a('stroke'), number('stroke-width')];
  if (e.tagName === 'rect')
    return ['rect', number('x'), number('y'), number('width'), number('height'), a('stroke'), number('stroke-width')];
  // A text: what it says, and whether it can be seen.
  return [e.tagName, e.textContent, getComputedStyle(e).fill, e.getBBox().width];
});
"""


def set_clock(driver, day=14, hour=12, minute=0):
    """The page's clock (strahlenUhr) stands at that local time of March 2026
    from the next document on, so that no test reads the real clock; returns
    the script's id for Page.removeScriptToEvaluateOnNewDocument. The tab's
    time zone is Berlin's (UTC+1 then), so a day that ended at midnight in UTC
    instead would show."""
    source = (f"globalThis.strahlenUhrZeit = new Date(2026, 2, {day}, {hour}, {minute}).getTime();"
              "globalThis.strahlenUhr = () => new Date(globalThis.strahlenUhrZeit);")
    return driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})["identifier"]


def set_zone_and_clock(driver):
    """A new tab's time zone and clock, as set_clock says."""
    driver.execute_cdp_cmd("Emulation.setTimezoneOverride", {"timezoneId": "Europe/Berlin"})
    set_clock(driver)


def start_browser(profile, width=1024, height=768):
    driver = headless.start(profile, width, height, RATIO, ["--allow-file-access-from-files"])
    set_zone_and_clock(driver)
    return driver


wait_ready = headless.wait_ready
Server = headless.Server


def drawn_ops(elements):
    """The drawing-surface calls behind the figure's elements, in CSS pixels."""
    ops = []
    i = 0
    while i < len(elements):
        kind = elements[i][0]
        if kind == "polyline":
            mid = elements[i][3] / 2  # lines lie on pixel centres
            ops.append({"op": "polyline",
                        "points": [[round((x - mid) / RATIO), round((y - mid) / RATIO)] for x, y in elements[i][1]]})
            i += 1
        elif kind == "rect" and elements[i][5]:
            # The frame drawn inside x1..x2-1 by y1..y2-1: the stroke's middle
            # half a line inside.
            _, x, y, w, h, _, line = elements[i]
            mid = line / 2
            ops.append({"op": "rect", "x1": round((x - mid) / RATIO), "y1": round((y - mid) / RATIO),
                        "x2": round((x + w + mid) / RATIO), "y2": round((y + h + mid) / RATIO)})
            i += 1
        elif kind == "rect":
            # A text's white box, then the text.
            _, x, y, w, h, _, _ = elements[i]
            following = elements[i + 1]
            assert following[0] == "text", following
            assert following[2] == "rgb(0, 0, 0)" and following[3] > 0, f"{following[1]!r} not shown: {following}"
            ops.append({"op": "text", "text": following[1], "x": round(x / RATIO), "y": round(y / RATIO),
                        "w": round(w / RATIO), "h": round(h / RATIO)})
            i += 2
        else:
            raise AssertionError(f"unexpected element {elements[i]}")
    return ops


def moved(traced, drawn):
    """The trace's calls, all but the clearing first one moved by the shift
    that took its first marker (the first rectangle after it) to where the
    page drew it."""
    first = next((i for i, op in enumerate(traced) if i > 0 and op["op"] == "rect"), None)
    if first is None or first >= len(drawn) or drawn[first]["op"] != "rect":
        return traced
    dx, dy = drawn[first]["x1"] - traced[first]["x1"], drawn[first]["y1"] - traced[first]["y1"]
    out = [traced[0]]
    for op in traced[1:]:
        op = dict(op)
        if op["op"] == "polyline":
            op["points"] = [[x + dx, y + dy] for x, y in op["points"]]
        elif op["op"] == "rect":
            op.update(x1=op["x1"] + dx, y1=op["y1"] + dy, x2=op["x2"] + dx, y2=op["y2"] + dy)
        else:
            op.update(x=op["x"] + dx, y=op["y"] + dy)
        out.append(op)
    return out


def trace_for(page, area):
    """strahlen-trace's line for the page's task, for a window around the
    drawing area (width, height in CSS pixels): from its draws where it drew
    the task, else from its number."""
    types = ",".join(str(t) for t in range(5) if page["mask"] & (1 << t)) or "1"
    if page["draws"]:
        task = ["--draws", ",".join(str(d) for d in page["draws"]), "--types", types,
                "--both-sides" if page["bothSides"] else "--one-side"]
    else:
        task = ["--task", page["number"]]
    args = [ARGS.trace, *task, "--separator", ",",
            "--width", str(area[0]), "--height", str(area[1] + 40), "--panel", "0"]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return json.loads(out)


class HeldBack:
    """The site served with the practice core's wasm held back until
    release(): the page has drawn its first task and waits for it."""

    def __init__(self, root):
        gate = self.gate = threading.Event()
        served = serve_site.handler(root, quiet=True)

        class Handler(served.func):
            def send_head(self):
                if self.path.endswith("/strahlen-core.wasm"):
                    gate.wait(60)
                return super().send_head()

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, **served.keywords))
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def release(self):
        self.gate.set()

    def stop(self):
        self.release()
        self.httpd.shutdown()
        self.httpd.server_close()


def written_solution(traced):
    """The solution line as the page writes it, an exact half rounded up: the
    trace's solution_written where the window's own rounding differs."""
    return traced.get("solution_written", traced["solution"]).strip()


class PageCase(unittest.TestCase):
    def assert_same_drawing(self, drawn, traced):
        shapes = [op for op in drawn if op["op"] != "text"]
        traced_shapes = [op for op in traced if op["op"] != "text"]
        self.assertEqual(shapes, traced_shapes, "polylines and rectangles")
        texts = [op for op in drawn if op["op"] == "text"]
        traced_texts = [op for op in traced if op["op"] == "text"]
        self.assertEqual([t["text"] for t in texts], [t["text"] for t in traced_texts])

        def meets(box, others):
            return any(box["x"] < o["x"] + o["w"] and o["x"] < box["x"] + box["w"] and
                       box["y"] < o["y"] + o["h"] and o["y"] < box["y"] + box["h"] for o in others)
        for k, (mine, theirs) in enumerate(zip(texts, traced_texts)):
            # Twice the centre: x + w/2 lies within half a pixel of the segment's midpoint.
            if all(abs((2 * mine[axis] + mine[size]) - (2 * theirs[axis] + theirs[size])) <= 1
                   for axis, size in (("x", "w"), ("y", "h"))):
                continue
            # A label that runs into one before it, in the page's font, is
            # written elsewhere, clear of them (where the page's box stood at
            # the trace's centre, give or take the pixel of rounding).
            at_trace = {"x": theirs["x"] + (theirs["w"] - mine["w"]) // 2 - 1,
                        "y": theirs["y"] + (theirs["h"] - mine["h"]) // 2 - 1,
                        "w": mine["w"] + 2, "h": mine["h"] + 2}
            self.assertTrue(meets(at_trace, texts[:k]) and not meets(mine, texts[:k]),
                            f"centre of {mine['text']!r}: page {mine}, trace {theirs}")

    def assert_arrows(self, added, traced_type):
        """The page's calls after the trace's: for "3 Strahlen, 2 Parallelen"
        the arrows on the parallels, black three-point polylines, none for
        the other types; then the points' names, as practice mode names them."""
        arrows = [op for op in added if op["op"] != "text"]
        names = [op for op in added if op["op"] == "text"]
        self.assertEqual(added, arrows + names, "the names come last")
        self.assertGreaterEqual(len(names), 3, "the points are named")
        for name in names:
            self.assertRegex(name["text"], r"^[A-Z]", name)
        if traced_type != 4:
            self.assertEqual(arrows, [], "only figures of three rays get arrows")
        for op in arrows:
            self.assertEqual((op["op"], len(op["points"])), ("polyline", 3), op)

    def check_current_task(self, driver):
        # A scroll bar that comes or goes with the fields resizes the drawing
        # area, and the page draws again in the next frame: the figure is read
        # once it fills the area as it is now.
        WebDriverWait(driver, 10).until(lambda d: d.execute_script(
            "const a = document.getElementById('zeichenflaeche');"
            "const b = document.getElementById('figur').viewBox.baseVal;"
            "const r = window.devicePixelRatio || 1;"
            "return Math.abs(b.width - Math.floor(a.clientWidth) * r) < 1 &&"
            " Math.abs(b.height - Math.floor(a.clientHeight) * r) < 1;"))
        elements = driver.execute_script(READ_FIGURE)
        page = driver.execute_script("return window.strahlenSeite")
        width, height = driver.execute_script(
            "const b = document.getElementById('figur').viewBox.baseVal; return [b.width, b.height];")
        area = (round(width / RATIO), round(height / RATIO))
        expected = trace_for(page, area)
        expected["area"] = area
        drawn = drawn_ops(elements)
        self.assertGreater(len([op for op in drawn if op["op"] == "text"]), 2, "labels drawn")
        self.assert_arrows(drawn[len(expected["ops"]):], expected["type"])
        del drawn[len(expected["ops"]):]
        self.assert_same_drawing(drawn, moved(expected["ops"], drawn))
        # The shift puts the points' markers in the middle of the figure's area.
        markers = [e for e in elements[1:] if e[0] == "rect" and e[5]]
        left = min(e[1] for e in markers)
        right = width - max(e[1] + e[3] for e in markers)
        top = min(e[2] for e in markers)
        bottom = height - max(e[2] + e[4] for e in markers)
        self.assertLessEqual(abs(left - right), 2 * RATIO + 1, f"left {left}, right {right}")
        self.assertLessEqual(abs(top - bottom), 2 * RATIO + 1, f"top {top}, bottom {bottom}")
        return expected


class ServedPage(PageCase):
    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="strahlen-chromium-")
        cls.server = Server(ARGS.site)
        cls.driver = start_browser(cls.profile)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def test_start_and_solution_give_what_the_trace_gives(self):
        d = self.driver
        d.get(self.server.url)
        wait_ready(d)
        self.check_current_task(d)  # a task is drawn on load
        # The first frame waits for the figure: what the head's rel=expect
        # names is the first figure, lines and all.
        self.assertTrue(d.execute_script(
            "const l = document.querySelector('link[rel=expect]');"
            "return !!(l && document.querySelector(l.getAttribute('href') + ' polyline'))"))
        start = d.find_element(By.ID, "start")
        self.assertEqual(start.text, "Start")
        # Every type and both sides, chosen in the panel as a user would.
        d.find_element(By.ID, "typen-knopf").click()
        self.assertEqual([label.text for label in d.find_elements(By.CSS_SELECTOR, ".typen label")],
                         ["1. Strahlensatz", "2. Strahlensatz", "2 Strahlen, 2 Parallelen",
                          "2 Strahlen, 3 Parallelen", "3 Strahlen, 2 Parallelen",
                          "auf beiden Seiten des Zentrums", "Baum und Schatten",
                          "Breite eines Flusses", "Försterdreieck", "Daumensprung", "Lochkamera",
                          "Schatten unter der Laterne", "Sind g und h parallel?", "Streckfaktor k",
                          "Kirchturm und Messlatte"])
        for box in d.find_elements(By.CSS_SELECTOR, 'input[name="typ"]'):
            if int(box.get_attribute("value")) < 5 and not box.is_selected():
                box.click()
        for press in range(6):
            start.click()
            self.assertEqual(start.text, "weiter")
            self.assertEqual(d.find_element(By.ID, "loesungszeile").text, "")
            expected = self.check_current_task(d)
            d.find_element(By.ID, "loesung").click()
            self.assertEqual(d.find_element(By.ID, "loesungszeile").text, written_solution(expected))
        page = d.execute_script("return window.strahlenSeite")
        self.assertEqual(page["mask"], 31)

    def test_task_number_in_the_address(self):
        d = self.driver
        first = json.loads(subprocess.run([ARGS.trace, "--seed", "3", "--types", "0,1,2,3,4"],
                                          check=True, capture_output=True, text=True).stdout)
        d.get(f"{self.server.url}#aufgabe={first['task']}")
        wait_ready(d)
        page = d.execute_script("return window.strahlenSeite")
        self.assertEqual(page["number"], first["task"])
        self.assertIn(first["task"], d.find_element(By.ID, "nummer").text)
        self.check_current_task(d)
        # Start puts the new task's number in the address, and that number is
        # the same task again.
        d.find_element(By.ID, "start").click()
        page = d.execute_script("return window.strahlenSeite")
        self.assertEqual(d.execute_script("return location.hash"), f"#aufgabe={page['number']}")
        by_draws = self.check_current_task(d)
        page["draws"] = []
        self.assertEqual(trace_for(page, by_draws["area"])["ops"], by_draws["ops"])
        # A number printed before the version character opens its task, and
        # the page and its address then show that task's number of today.
        d.get(f"{self.server.url}#aufgabe=0010-P2TV-AB")
        wait_ready(d)
        self.assertEqual(d.execute_script("return window.strahlenSeite")["number"], "X001-0P2T-VAJ")
        self.assertEqual(d.execute_script("return location.hash"), "#aufgabe=X001-0P2T-VAJ")
        self.assertEqual(self.check_current_task(d)["solution"], "b=45; a=20; ")
        # A mistyped number, or one with a malformed escape: the core's German
        # message, and a task all the same.
        for number in ["XXXX-XXXX-XX", "%E0%A4%A"]:
            d.get(f"{self.server.url}#aufgabe={number}")
            wait_ready(d)
            refused = subprocess.run([ARGS.trace, "--task", number], capture_output=True, text=True)
            self.assertEqual(d.find_element(By.ID, "loesungszeile").text,
                             refused.stderr.splitlines()[0].split("--task: ", 1)[1])
            self.check_current_task(d)

    def test_a_word_problem_drawn_by_start_shows_its_story(self):
        d = self.driver
        d.get("about:blank")
        d.get(self.server.url)
        wait_ready(d)
        d.find_element(By.ID, "typen-knopf").click()

        def choose(chosen):
            for box in d.find_elements(By.CSS_SELECTOR, 'input[name="typ"]'):
                if box.is_selected() != chosen(int(box.get_attribute("value"))):
                    box.click()
        choose(lambda t: t == 5)  # Baum und Schatten alone
        # the choice is stored: the other tests find the five types again
        self.addCleanup(choose, lambda t: t < 5)
        for press in range(3):
            d.find_element(By.ID, "start").click()
            number = d.execute_script("return window.strahlenSeite")["number"]
            line = json.loads(subprocess.run([ARGS.trace, "--task", number], check=True,
                                             capture_output=True, text=True).stdout)
            story = line["story"]
            # each field reads "a = ____ m", in the unit the trace asks for
            units = [u.text for u in d.find_elements(By.CSS_SELECTOR, "#felder .feld .einheit")]
            self.assertEqual(units, [s["unit"] for s in line["sought"]], number)
            texts = d.execute_script(
                "return [...document.querySelectorAll('#figur text')].map(t => t.textContent)")
            self.assertIn("Z", texts, number)  # the point names of practice
            # the story's words stand in the figure, line by line
            self.assertTrue(story.split()[0] in " ".join(texts), number)
        # An answer typed with its unit shows the unit once: the one after the
        # field steps aside, and comes back when the unit is taken away.
        field = d.find_element(By.CSS_SELECTOR, "#felder .feld input")
        unit = d.find_element(By.CSS_SELECTOR, "#felder .feld .einheit")
        field.send_keys("12,5 m")
        self.assertFalse(unit.is_displayed())
        field.send_keys(Keys.BACKSPACE, Keys.BACKSPACE)
        self.assertTrue(unit.is_displayed())

    def test_a_converse_task_is_drawn_and_judged(self):
        d = self.driver
        number = "Y000-TGZT-5S6"  # "Sind g und h parallel?", not parallel
        d.get("about:blank")
        d.get(f"{self.server.url}#aufgabe={number}")
        wait_ready(d)
        d.execute_script("localStorage.clear()")
        d.refresh()
        wait_ready(d)
        self.assertEqual(d.execute_script("return window.strahlenSeite")["number"], number)
        texts = [t for t in d.execute_script(
            "return [...document.querySelectorAll('#figur text')].map(t => t.textContent)")]
        for text in ["Sind g und h parallel?", "24", "58", "20", "50", "g", "h", "A'"]:
            self.assertIn(text, texts)
        fields = {f.get_attribute("data-letter"): f for f in d.find_elements(By.CSS_SELECTOR, "#felder .feld")}
        self.assertEqual(sorted(fields), ["a"])
        self.assertEqual(d.find_elements(By.CSS_SELECTOR, "#felder .ansatz-knopf"), [])  # none to check
        field = fields["a"].find_element(By.TAG_NAME, "input")
        field.send_keys("ja")
        d.find_element(By.ID, "pruefen").click()
        self.assertEqual(fields["a"].find_element(By.CLASS_NAME, "wort").text, "falsch")
        field.clear()
        field.send_keys(" Nein")
        d.find_element(By.ID, "pruefen").click()
        self.assertEqual(fields["a"].find_element(By.CLASS_NAME, "wort").text, "richtig")
        d.find_element(By.ID, "loesung").click()
        self.assertEqual(d.find_element(By.ID, "loesungszeile").text, "a=nein;")
        # Right after a wrong try: counted "mit Hilfe", in the kind's group.
        get = "return localStorage.getItem('strahlensaetze.statistik')"
        self.assertIn("Heute: 0 auf Anhieb, 1 mit Hilfe, 0 aufgegeben", d.find_element(By.ID, "statistik").text)
        self.assertEqual(d.execute_script(get), "2;0=0,0,0;1=0,0,0;2=0,0,0;3=0,0,0;4=0,0,0;11=0,1,0")
        # A word problem ("Baum und Schatten") solved at the first try counts
        # in its own group and in the totals.
        d.get(f"{self.server.url}#aufgabe=Y000-0003-DDV")
        wait_ready(d)
        d.find_element(By.CSS_SELECTOR, '#felder .feld[data-letter="a"] input').send_keys("14 m")
        d.find_element(By.ID, "pruefen").click()
        self.assertEqual(d.find_element(By.ID, "urteil").text, "Alles richtig!")
        self.assertIn("Heute: 1 auf Anhieb, 1 mit Hilfe, 0 aufgegeben. Insgesamt: 1 auf Anhieb",
                      d.find_element(By.ID, "statistik").text)
        self.assertEqual(d.execute_script(get),
                         "2;0=0,0,0;1=0,0,0;2=0,0,0;3=0,0,0;4=0,0,0;5=1,0,0;11=0,1,0")

    def open_traced_task(self):
        """A "2 Strahlen, 3 Parallelen" task opened by its number: the trace's
        line for it and its answers by letter."""
        line = json.loads(subprocess.run([ARGS.trace, "--seed", "11", "--types", "3", "--separator", ","],
                                         check=True, capture_output=True, text=True).stdout)
        self.driver.get("about:blank")  # a fresh page, also where the address is the same
        self.driver.get(f"{self.server.url}#aufgabe={line['task']}")
        wait_ready(self.driver)
        return line, dict(piece.split("=") for piece in line["solution"].split("; ") if piece)

    def test_tab_runs_through_the_answers_then_check_then_the_ansatz_buttons(self):
        d = self.driver
        line, answers = self.open_traced_task()
        letters = sorted(answers)  # four unknowns
        first = d.find_element(By.ID, f"antwort-{letters[0]}")
        first.click()
        order = [f"antwort-{letter}" for letter in letters[1:]] + ["pruefen"]
        order += [None] * len(letters)  # the Ansatz buttons, then the rest
        for expected in order:
            d.switch_to.active_element.send_keys(Keys.TAB)
            active = d.switch_to.active_element
            if expected:
                self.assertEqual(active.get_attribute("id"), expected)
            else:
                self.assertEqual(active.get_attribute("class"), "ansatz-knopf")
        d.switch_to.active_element.send_keys(Keys.TAB)
        self.assertNotEqual(d.switch_to.active_element.get_attribute("class"), "ansatz-knopf")
        # a, Tab, b, Enter: both answers checked.
        first.click()
        first.send_keys(answers[letters[0]], Keys.TAB)
        d.switch_to.active_element.send_keys(answers[letters[1]], Keys.ENTER)
        for letter in letters[:2]:
            box = d.find_element(By.CSS_SELECTOR, f'#felder .feld[data-letter="{letter}"]')
            self.assertEqual(box.get_attribute("class"), "feld richtig", letter)

    def test_answers_are_judged_and_the_worked_solution_shown(self):
        d = self.driver
        line, answers = self.open_traced_task()
        letters = sorted(answers)
        fields = {f.get_attribute("data-letter"): f for f in d.find_elements(By.CSS_SELECTOR, "#felder .feld")}
        self.assertEqual(sorted(fields), letters)
        wrong = letters[0]
        for letter in letters:
            text = "999" if letter == wrong else answers[letter]
            fields[letter].find_element(By.TAG_NAME, "input").send_keys(text)
        d.find_element(By.ID, "pruefen").click()
        words = {letter: fields[letter].find_element(By.CLASS_NAME, "wort").text for letter in letters}
        self.assertEqual(words[wrong], "falsch")
        for letter in letters[1:]:
            self.assertEqual(words[letter], "richtig")
        self.assertEqual(d.find_element(By.ID, "urteil").text, "")
        # Corrected, and Enter checks again.
        box = fields[wrong].find_element(By.TAG_NAME, "input")
        box.clear()
        box.send_keys(answers[wrong] + "\n")
        self.assertEqual(fields[wrong].find_element(By.CLASS_NAME, "wort").text, "richtig")
        self.assertEqual(d.find_element(By.ID, "urteil").text, "Alles richtig!")
        # The worked solution is the solver's steps in textbook form, as
        # strahlen-trace gives them.
        d.find_element(By.ID, "loesungsweg").click()
        shown = [item.text for item in d.find_elements(By.CSS_SELECTOR, "#schritte li")]
        self.assertEqual(len(shown), len(line["steps"]))
        for i, (item, step) in enumerate(zip(shown, line["steps"])):
            textbook = " ⇒ ".join([step["ansatz"], step["einsetzen"], *step["umformen"]])
            self.assertEqual(item, f"Schritt {i + 1} ({step['rule']}): {textbook}")
        # Enter once more, all being right, goes on to the next task.
        box.send_keys("\n")
        self.assertNotEqual(d.execute_script("return strahlenSeite.number"), line["task"])
        self.assertEqual(d.find_element(By.ID, "urteil").text, "")
        self.check_current_task(d)

    def test_an_ansatz_is_judged_as_the_trace_judges_it_and_is_no_try(self):
        d = self.driver
        line, answers = self.open_traced_task()
        step = line["steps"][0]
        letter = step["finds"]["label"]
        box = d.find_element(By.CSS_SELECTOR, f'#felder .feld[data-letter="{letter}"]')
        knopf = box.find_element(By.CLASS_NAME, "ansatz-knopf")
        field = d.find_element(By.ID, f"ansatz-{letter}")
        self.assertFalse(field.is_displayed())
        knopf.click()
        self.assertEqual(knopf.get_attribute("aria-expanded"), "true")
        self.assertEqual(d.switch_to.active_element, field)
        statistics = d.find_element(By.ID, "statistik").text
        for text in (step["ansatz"], step["einsetzen"], "ZA : ZA' = AB", "ZA : AA' = 13 : 999"):
            check = json.loads(subprocess.run(
                [ARGS.trace, "--task", line["task"], "--separator", ",", "--ansatz", f"{letter}: {text}"],
                check=True, capture_output=True, text=True).stdout)["ansatz_check"]
            field.send_keys(Keys.CONTROL, "a")
            field.send_keys(Keys.BACKSPACE, text, Keys.ENTER)
            words = check["verdict"] + (": " + check["reason"] if check["reason"] else "")
            self.assertEqual(d.find_element(By.ID, f"ansatzwort-{letter}").text, words)
        self.assertEqual(d.find_element(By.ID, f"ansatzwort-{letter}").text.split(":")[0], "falsch")
        # Neither the answers were checked nor anything counted.
        self.assertEqual(box.find_element(By.CLASS_NAME, "wort").text, "")
        self.assertEqual(d.find_element(By.ID, "statistik").text, statistics)

    def test_a_level_draws_the_traces_tasks_of_that_level_and_counts_them_apart(self):
        """#stufe=1 draws, from a seeded stream, the tasks that strahlen-trace
        --seed --stufe 1 gives; the choice is remembered and in the address,
        a level without the checked types refuses as the window does, and a
        task practised there counts in its level's group."""
        d = self.driver
        seed = 3  # a stream in which the level skips tasks
        saat = d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                 {"source": f"globalThis.strahlenSaat = {seed};"})["identifier"]
        self.addCleanup(d.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument", {"identifier": saat})
        d.get(self.server.url)
        wait_ready(d)
        d.execute_script("localStorage.clear()")
        self.addCleanup(d.execute_script, "localStorage.clear()")  # no level left for the other tests
        d.get("about:blank")
        d.get(f"{self.server.url}#stufe=1")
        wait_ready(d)
        numbers = [d.execute_script("return strahlenSeite.number")]
        for _ in range(5):
            d.find_element(By.ID, "start").click()
            numbers.append(d.execute_script("return strahlenSeite.number"))
            self.assertEqual(d.execute_script("return location.hash"), f"#aufgabe={numbers[-1]}&stufe=1")
        self.check_current_task(d)  # the kept task's own draws make it
        traced = [json.loads(line) for line in subprocess.run(
            [ARGS.trace, "--seed", str(seed), "--stufe", "1", "--count", str(len(numbers)), "--types", "0,1",
             "--separator", ","], check=True, capture_output=True, text=True).stdout.splitlines()]
        self.assertEqual(numbers, [line["task"] for line in traced])
        unfiltered = subprocess.run([ARGS.trace, "--seed", str(seed), "--count", str(len(numbers)), "--types", "0,1"],
                                    check=True, capture_output=True, text=True).stdout.splitlines()
        self.assertNotEqual(numbers, [json.loads(line)["task"] for line in unfiltered], "the level skipped tasks")

        # The selector names what each level offers on the chosen sides.
        button = d.find_element(By.ID, "stufe-knopf")
        self.assertEqual(button.text, "Stufe 1")
        button.click()
        names = lambda: [label.text for label in d.find_elements(By.CSS_SELECTOR, ".stufen label")]  # noqa: E731
        self.assertEqual(names(), ["Stufe 1 (ganze Zahlen, ein Schritt, ab hier leichte Sachaufgaben): "
                                   "1. Strahlensatz, 2. Strahlensatz, 2 Strahlen, 2 Parallelen",
                                   "Stufe 2 (bis zu drei Schritte): 1. Strahlensatz, 2. Strahlensatz, "
                                   "2 Strahlen, 2 Parallelen",
                                   "Stufe 3 (alles, ab hier alle Sachaufgaben): alle Aufgabentypen"])
        d.find_element(By.ID, "typen-knopf").click()
        d.find_element(By.ID, "beide-seiten").click()
        self.assertEqual(names()[0],
                         "Stufe 1 (ganze Zahlen, ein Schritt, ab hier leichte Sachaufgaben): 1. Strahlensatz")
        # Only "2. Strahlensatz" on one side: Stufe 1 offers none of it, and
        # Start takes a task of Stufe 2, saying so beside the fields.
        d.find_element(By.CSS_SELECTOR, 'input[name="typ"][value="0"]').click()
        d.find_element(By.ID, "start").click()
        self.assertEqual(d.find_element(By.ID, "wahl-hinweis").text,
                         "Stufe 1 bietet keinen der gewählten Aufgabentypen: Aufgaben der Stufe 2")
        self.assertNotEqual(d.execute_script("return strahlenSeite.number"), numbers[-1])
        d.find_element(By.CSS_SELECTOR, 'input[name="typ"][value="0"]').click()
        d.find_element(By.ID, "beide-seiten").click()
        d.execute_script("location.hash = arguments[0]", f"aufgabe={numbers[-1]}&stufe=1")
        headless.wait(d, 10).until(lambda d: d.execute_script("return strahlenSeite.number") == numbers[-1])
        self.assertFalse(d.find_element(By.ID, "wahl-hinweis").is_displayed())

        # Solved at the first try, at Stufe 1: counted in its type's group and
        # in its level's.
        solution = traced[-1]["solution"]
        self.solve(dict(piece.split("=") for piece in solution.split("; ") if piece))
        groups = d.execute_script("return localStorage.getItem('strahlensaetze.statistik')").split(";")
        self.assertIn(f"{traced[-1]['type']}/stufe1=1,0,0", groups)
        self.assertNotIn("stufe2", ";".join(groups))
        self.assertIn("Stufe 1: heute 1 auf Anhieb, 0 mit Hilfe, 0 aufgegeben; insgesamt 1 auf Anhieb, "
                      "0 mit Hilfe, 0 aufgegeben.", self.statistics_line())
        self.assertNotIn("Stufe 2:", self.statistics_line())

        # Remembered without the address's key; Stufe 3 takes the key away.
        d.get("about:blank")
        d.get(self.server.url)
        wait_ready(d)
        self.assertTrue(d.execute_script("return location.hash").endswith("&stufe=1"))
        d.find_element(By.ID, "stufe-knopf").click()
        d.find_element(By.CSS_SELECTOR, 'input[name="stufe"][value="3"]').click()
        self.assertEqual(d.find_element(By.ID, "stufe-knopf").text, "Stufe 3")
        self.assertNotIn("stufe", d.execute_script("return location.hash"))
        self.assertEqual(d.execute_script("return localStorage.getItem('strahlensaetze.stufe')"), "3")

    def test_hints_climb_the_ladder_and_statistics_stay_in_the_browser(self):
        d = self.driver
        line, answers = self.open_traced_task()
        d.execute_script("localStorage.clear()")
        d.refresh()
        wait_ready(d)
        tip = d.find_element(By.ID, "tipp")
        # Rung 1 marks the step's segments in colour, twice as wide; rungs 2
        # to 4 add the Ansatz in point names, the equation with the numbers and
        # the rearranging down to the result of the same step.
        tip.click()
        rung = [p.text for p in d.find_elements(By.CSS_SELECTOR, "#tipptext p")]
        self.assertEqual(len(rung), 1)
        self.assertTrue(rung[0].startswith("Schritt 1"), rung)
        lines = [e for e in d.execute_script(READ_FIGURE) if e[0] == "polyline"]
        marked = [e for e in lines if e[2] != "#000000"]
        self.assertTrue(marked, "the step's segments are drawn in colour")
        self.assertTrue(all(e[3] >= 2 * RATIO for e in marked), marked)
        tip.click()
        first = line["steps"][0]
        rungs = [p.text for p in d.find_elements(By.CSS_SELECTOR, "#tipptext p")]
        self.assertEqual(rungs[1:], [first["rule"] + ": " + first["ansatz"]])
        tip.click()
        tip.click()
        rungs = [p.text for p in d.find_elements(By.CSS_SELECTOR, "#tipptext p")]
        self.assertEqual(rungs[2:], [first["einsetzen"]] + first["umformen"], (rungs, first))
        # Solved after hints: counted "mit Hilfe" and kept in local storage.
        for box in d.find_elements(By.CSS_SELECTOR, "#felder .feld"):
            box.find_element(By.TAG_NAME, "input").send_keys(answers[box.get_attribute("data-letter")])
        d.find_element(By.ID, "pruefen").click()
        self.assertEqual(d.find_element(By.ID, "urteil").text, "Alles richtig!")
        lines = [e for e in d.execute_script(READ_FIGURE) if e[0] == "polyline"]
        self.assertEqual([e for e in lines if e[2] != "#000000"], [], "the hint's highlight is gone")
        self.assertIn("Heute: 0 auf Anhieb, 1 mit Hilfe, 0 aufgegeben", d.find_element(By.ID, "statistik").text)
        stored = d.execute_script("return localStorage.getItem('strahlensaetze.statistik')")
        self.assertEqual(stored, "2;0=0,0,0;1=0,0,0;2=0,0,0;3=0,1,0;4=0,0,0")
        # A new visit on the same day: both counts stay.
        d.refresh()
        wait_ready(d)
        text = d.find_element(By.ID, "statistik").text
        self.assertIn("Heute: 0 auf Anhieb, 1 mit Hilfe, 0 aufgegeben", text)
        self.assertIn("Insgesamt: 0 auf Anhieb, 1 mit Hilfe, 0 aufgegeben", text)

    def solve(self, answers):
        d = self.driver
        for box in d.find_elements(By.CSS_SELECTOR, "#felder .feld"):
            box.find_element(By.TAG_NAME, "input").send_keys(answers[box.get_attribute("data-letter")])
        d.find_element(By.ID, "pruefen").click()
        self.assertEqual(d.find_element(By.ID, "urteil").text, "Alles richtig!")

    def statistics_line(self):
        return self.driver.find_element(By.ID, "statistik").text

    def test_today_lasts_until_local_midnight_across_reloads(self):
        d = self.driver
        line, answers = self.open_traced_task()
        d.execute_script("localStorage.clear()")
        clock = set_clock(d, 14, 23, 50)
        try:
            d.refresh()
            wait_ready(d)
            self.solve(answers)
            self.assertIn("Heute: 1 auf Anhieb, 0 mit Hilfe, 0 aufgegeben. Insgesamt: 1 auf Anhieb",
                          self.statistics_line())
            self.assertEqual(d.execute_script("return localStorage.getItem('strahlensaetze.heute')"),
                             "2;tag=2026-03-14;0=0,0,0;1=0,0,0;2=0,0,0;3=1,0,0;4=0,0,0")
            d.refresh()
            wait_ready(d)
            self.assertIn("Heute: 1 auf Anhieb", self.statistics_line())
            # 00:10 in Berlin, still the 14th in UTC: a new day all the same,
            # in the open page and after a reload.
            d.execute_script("strahlenUhrZeit = new Date(2026, 2, 15, 0, 10).getTime()")
            d.find_element(By.ID, "start").click()
            self.assertIn("Heute: 0 auf Anhieb, 0 mit Hilfe, 0 aufgegeben. Insgesamt: 1 auf Anhieb",
                          self.statistics_line())
            d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": clock})
            clock = set_clock(d, 15, 0, 10)
            d.refresh()
            wait_ready(d)
            self.assertIn("Heute: 0 auf Anhieb, 0 mit Hilfe, 0 aufgegeben. Insgesamt: 1 auf Anhieb",
                          self.statistics_line())
        finally:
            d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": clock})

    def test_a_store_it_cannot_take_stays_as_it_is_and_the_page_says_so(self):
        d = self.driver
        line, answers = self.open_traced_task()
        put = "localStorage.clear(); localStorage.setItem('strahlensaetze.statistik', arguments[0])"
        get = "return localStorage.getItem('strahlensaetze.statistik')"
        # A later version's text, and one that begins with NUL: the core
        # reads the whole of it, and neither is written over.
        for kept in ("3;0=5,0,0;neu=1", "\u0000\u0001"):
            d.execute_script(put, kept)
            d.refresh()
            wait_ready(d)
            self.solve(answers)
            self.assertEqual(d.execute_script(get), kept)
            self.assertIn("Insgesamt: 1 auf Anhieb", self.statistics_line())
            notes = d.find_elements(By.ID, "statistik-hinweis")
            self.assertEqual(len(notes), 1)
            self.assertIn("wurde nicht verändert", notes[0].text)
        # A count beyond 32 bits is read, shown whole, and written on.
        d.execute_script(put, "1;9999999999,0,0;0,0,0;0,0,0;0,0,0;0,0,0")
        d.refresh()
        wait_ready(d)
        self.solve(answers)
        self.assertIn("Insgesamt: 10000000000 auf Anhieb", self.statistics_line())
        self.assertEqual(d.execute_script(get), "2;0=9999999999,0,0;1=0,0,0;2=0,0,0;3=1,0,0;4=0,0,0")
        self.assertEqual(d.find_elements(By.ID, "statistik-hinweis"), [])

    def test_what_a_task_counts_when_the_next_one_comes(self):
        d = self.driver
        for name, action, counts in (
                ("only looked at", lambda: None, "0 auf Anhieb, 0 mit Hilfe, 0 aufgegeben"),
                ("an answer typed", lambda: d.find_element(By.CSS_SELECTOR, "#felder input").send_keys("7"),
                 "0 auf Anhieb, 0 mit Hilfe, 1 aufgegeben"),
                ("a hint taken", lambda: d.find_element(By.ID, "tipp").click(),
                 "0 auf Anhieb, 0 mit Hilfe, 1 aufgegeben"),
                ("the solution shown", lambda: d.find_element(By.ID, "loesung").click(),
                 "0 auf Anhieb, 0 mit Hilfe, 1 aufgegeben")):
            with self.subTest(name):
                self.open_traced_task()
                d.execute_script("localStorage.clear()")
                d.refresh()
                wait_ready(d)
                action()
                d.find_element(By.ID, "start").click()
                self.assertIn(f"Heute: {counts}.", d.find_element(By.ID, "statistik").text)

    def test_the_shared_script_stores_what_the_window_stores(self):
        """The presses of the practice script, as a pupil makes them, store
        the statistics text that the window stores for them."""
        d = self.driver
        d.get(self.server.url)
        wait_ready(d)
        d.execute_script("localStorage.clear()")
        d.refresh()
        wait_ready(d)
        buttons = {"pruefen": "pruefen", "tipp": "tipp", "loesung": "loesung", "loesungsweg": "loesungsweg",
                   "weiter": "start"}
        expected = None
        actions = 0
        for raw in PRACTICE_SCRIPT.read_text(encoding="utf-8").splitlines():
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            actions += 1
            word, _, rest = line.partition(" ")
            if word == "aufgabe":
                d.execute_script("location.hash = arguments[0]", f"aufgabe={rest}")
                headless.wait(d, 10).until(lambda d: d.execute_script("return strahlenSeite.number") == rest)
            elif word in buttons:
                d.find_element(By.ID, buttons[word]).click()
            elif word == "statistik":
                expected = rest
            elif line[1:2] == "=":
                field = d.find_element(By.ID, f"antwort-{line[0]}")
                field.send_keys(Keys.CONTROL, "a")
                field.send_keys(Keys.BACKSPACE, line[2:])
            else:
                self.fail(f"unknown action: {line}")
        self.assertGreater(actions, 30)
        self.assertEqual(d.execute_script("return localStorage.getItem('strahlensaetze.statistik')"), expected)

    def test_two_tabs_add_up_their_counts(self):
        d = self.driver
        line, answers = self.open_traced_task()
        d.execute_script("localStorage.clear()")
        d.refresh()
        wait_ready(d)
        first = d.current_window_handle

        def solve():
            for box in d.find_elements(By.CSS_SELECTOR, "#felder .feld"):
                box.find_element(By.TAG_NAME, "input").send_keys(answers[box.get_attribute("data-letter")])
            d.find_element(By.ID, "pruefen").click()
            self.assertEqual(d.find_element(By.ID, "urteil").text, "Alles richtig!")

        # The second tab has read the (empty) counts before the first writes.
        d.switch_to.new_window("tab")
        set_zone_and_clock(d)
        d.get(f"{self.server.url}#aufgabe={line['task']}")
        wait_ready(d)
        second = d.current_window_handle
        d.find_element(By.ID, "pruefen").click()
        try:
            d.switch_to.window(first)
            solve()
            d.switch_to.window(second)
            solve()
            self.assertIn("Heute: 2 auf Anhieb, 0 mit Hilfe, 0 aufgegeben. Insgesamt: 2 auf Anhieb",
                          d.find_element(By.ID, "statistik").text)
            self.assertEqual(d.execute_script("return localStorage.getItem('strahlensaetze.statistik')"),
                             "2;0=0,0,0;1=0,0,0;2=0,0,0;3=2,0,0;4=0,0,0")
            self.assertEqual(d.execute_script("return localStorage.getItem('strahlensaetze.heute')"),
                             "2;tag=2026-03-14;0=0,0,0;1=0,0,0;2=0,0,0;3=2,0,0;4=0,0,0")
        finally:
            d.close()
            d.switch_to.window(first)

    def test_layout_from_a_phone_to_full_hd(self):
        d = self.driver
        for width, height in ((360, 740), (768, 1024), (1920, 1080)):
            # A headless window has a smallest width of its own; the viewport is set.
            d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": RATIO, "mobile": width < 800})
            d.get(self.server.url)
            wait_ready(d)
            self.command("typen-knopf")
            # The open panel takes room; the figure refits on the next frame.
            headless.wait(d, 10).until(lambda d: d.execute_script("""
                const box = document.getElementById('figur').viewBox.baseVal;
                const area = document.getElementById('zeichenflaeche');
                return box.height === Math.round(area.clientHeight * devicePixelRatio);"""))
            sizes = d.execute_script("""
                const r = (e) => e.getBoundingClientRect();
                // The controls shown: a closed view's stay out of it.
                const controls = [...document.querySelectorAll('button, .typen label, .feld input')]
                  .filter((e) => e.getClientRects().length > 0);
                const figure = document.getElementById('figur');
                const box = figure.viewBox.baseVal;
                return {
                  smallest: Math.min(...controls.map((e) => Math.min(r(e).width, r(e).height))),
                  overflow: document.documentElement.scrollWidth - window.innerWidth,
                  figure: [figure.parentElement.clientWidth, figure.parentElement.clientHeight,
                           r(figure).width, r(figure).height, box.width, box.height],
                };""")
            self.assertGreaterEqual(sizes["smallest"], 44, f"touch targets at {width} px")
            self.assertLessEqual(sizes["overflow"], 0, f"no sideways scrolling at {width} px")
            css_w, css_h, shown_w, shown_h, dev_w, dev_h = sizes["figure"]
            self.assertGreater(css_h, 200, f"room for the figure at {width} px")
            self.assertEqual((shown_w, shown_h), (css_w, css_h), "the figure fills its area")
            self.assertEqual((dev_w, dev_h), (round(css_w * RATIO), round(css_h * RATIO)),
                             "the figure's units are device pixels")
            self.assertEqual(d.execute_script("return window.innerWidth"), width)
            self.check_current_task(d)
        d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_the_figure_is_laid_out_once_with_room_and_the_points_named(self):
        """At three sizes: the drawing area and its figure as they were at
        "ready" two frames later and after "weiter"; the figure's share of the
        viewport; the toolbar of a phone in one row; the points named."""
        d = self.driver
        self.addCleanup(d.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        state = """const a = document.getElementById('zeichenflaeche');
            const svg = document.getElementById('figur');
            return [a.clientWidth, a.clientHeight, svg.getAttribute('viewBox'), svg.innerHTML,
                    document.querySelector('header').getBoundingClientRect().height];"""
        two_frames = ("const done = arguments[arguments.length - 1];"
                      "requestAnimationFrame(() => requestAnimationFrame(() => done(true)));")
        for width, height, task in ((1024, 768, "Y000-020E-JE3"), (1280, 800, "X0VW-079K-VNK"),
                                    (360, 740, "Y000-020E-JE3")):
            with self.subTest(f"{width} x {height}"):
                d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": RATIO, "mobile": width < 800})
                d.get("about:blank")
                d.get(f"{self.server.url}#aufgabe={task}")
                wait_ready(d)
                ready = d.execute_script(state)
                d.execute_async_script(two_frames)
                self.assertEqual(d.execute_script(state), ready, "the figure stays as it was drawn")
                area_w, area_h, _, figure, toolbar = ready
                self.assertEqual(d.execute_script(
                    "const b = document.getElementById('figur').viewBox.baseVal; return [b.width, b.height]"),
                    [area_w * RATIO, area_h * RATIO])
                names = [t for t in d.execute_script(
                    "return [...document.querySelectorAll('#figur text')].map((t) => t.textContent)")
                    if re.fullmatch(r"[A-Z][*']?", t)]
                self.assertGreaterEqual(len(names), 4, "the points are named")
                if width >= 1024:
                    self.assertGreaterEqual(area_h, 0.6 * height, "the figure's share of the height")
                else:
                    self.assertLessEqual(toolbar, 56, "the phone's toolbar is one row")
                    self.assertGreaterEqual(area_h, 300, "the figure's height on a phone")
                # "weiter" draws at the size the area has now.
                d.find_element(By.ID, "start").click()
                d.execute_async_script(two_frames)
                after = d.execute_script(state)
                self.assertEqual(after[:3], ready[:3])
                self.assertNotEqual(after[3], figure, "a new task")

    def command(self, element_id):
        """Presses a command of the toolbar; on a phone it is behind the menu button."""
        d = self.driver
        button = d.find_element(By.ID, element_id)
        if not button.is_displayed():
            d.find_element(By.ID, "menue-knopf").click()
        button.click()

    def on_a_phone(self):
        """The page at 360 x 740 CSS pixels, as a phone held upright shows it."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 360, "height": 740, "deviceScaleFactor": RATIO, "mobile": True})
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})

    def in_view(self, selector):
        return self.driver.execute_script("""
            const r = document.querySelector(arguments[0]).getBoundingClientRect();
            return r.top >= 0 && r.bottom <= innerHeight && r.height > 0;""", selector)

    def test_on_a_phone_a_hint_and_the_worked_solution_come_into_view(self):
        d = self.driver
        self.on_a_phone()
        self.open_traced_task()  # four unknowns: the fields reach below the screen
        tip = d.find_element(By.ID, "tipp")
        self.assertFalse(self.in_view("#tipptext"))
        tip.click()
        self.assertTrue(self.in_view("#tipptext p"), "the hint in view")
        self.assertTrue(self.in_view("#tipp"), "and the button pressed")
        self.command("loesungsweg")
        self.assertTrue(self.in_view("#schritte li"), "the first step in view")
        self.assertTrue(self.in_view("#weg h2"))
        # Nothing stands between the figure and the fields while the solution
        # line is empty; "Lösung" fills it there.
        d.find_element(By.ID, "start").click()
        # The next task is seen from its figure, below the toolbar that stays
        # at the top, not from the fields the last one left in view.
        self.assertTrue(d.execute_script("""
            const bar = document.querySelector('.leiste').getBoundingClientRect();
            const area = document.getElementById('zeichenflaeche').getBoundingClientRect();
            return area.top >= bar.bottom && area.bottom <= innerHeight;"""), "the next figure in view")
        gap = "return document.getElementById('antworten').getBoundingClientRect().top - " \
              "document.getElementById('zeichenflaeche').getBoundingClientRect().bottom"
        self.assertEqual(d.execute_script(gap), 0)
        d.find_element(By.ID, "loesung").click()
        self.assertGreaterEqual(d.execute_script(gap), 44)
        self.assertTrue(d.find_element(By.ID, "loesungszeile").is_displayed())

    def test_on_a_phone_no_text_is_cut_off_and_no_name_covers_a_length(self):
        d = self.driver
        self.on_a_phone()
        lines = subprocess.run([ARGS.trace, "--seed", "5", "--count", "40", "--types", "0,1,2,3,4"],
                               check=True, capture_output=True, text=True).stdout.splitlines()
        d.get(self.server.url)
        wait_ready(d)
        for line in lines:
            number = json.loads(line)["task"]
            with self.subTest(number):
                d.execute_script("location.hash = arguments[0]", f"aufgabe={number}")
                headless.wait(d, 10).until(lambda d: d.execute_script("return strahlenSeite.number") == number)
                d.find_element(By.ID, "tipp").click()  # the figure with the point names
                width, height, texts = d.execute_script("""
                    const svg = document.getElementById('figur');
                    const box = svg.viewBox.baseVal;
                    return [box.width, box.height, [...svg.querySelectorAll('text')].map((t) => {
                      const r = t.previousElementSibling, g = t.getBBox();
                      const n = (a) => Number(r.getAttribute(a));
                      return [t.textContent, n('x'), n('y'), n('width'), n('height'), g.x, g.width];
                    })];""")
                for text, x, y, w, h, glyph_x, glyph_w in texts:
                    self.assertTrue(0 <= x and 0 <= y and x + w <= width and y + h <= height
                                    and 0 <= glyph_x and glyph_x + glyph_w <= width,
                                    f"{text!r} at {x},{y} in {width} x {height}")
                names = [t for t in texts if t[0][0].isupper()]
                lengths = [t for t in texts if not t[0][0].isupper()]
                self.assertGreaterEqual(len(names), 3, texts)
                for name in names:
                    for length in lengths:
                        self.assertFalse(name[1] < length[1] + length[3] and length[1] < name[1] + name[3]
                                         and name[2] < length[2] + length[4] and length[2] < name[2] + name[4],
                                         f"{name[0]!r} over {length[0]!r}")

    def test_three_rays_mark_their_parallels_with_arrows(self):
        d = self.driver
        line = json.loads(subprocess.run([ARGS.trace, "--seed", "11", "--types", "4", "--separator", ","],
                                         check=True, capture_output=True, text=True).stdout)
        d.get(f"{self.server.url}#aufgabe={line['task']}")
        wait_ready(d)
        self.check_current_task(d)

        def arrows():
            # Black three-point polylines after the last marker.
            found = []
            for e in d.execute_script(READ_FIGURE):
                if e[0] == "rect" and e[5]:
                    found = []
                elif e[0] == "polyline" and len(e[1]) == 3 and e[2] == "#000000":
                    found.append(e)
            return found
        # Two parallels of two pieces each: one arrow on the first piece, two
        # on the second; the same with a hint's names and marks.
        self.assertEqual(len(arrows()), 2 * (1 + 2))
        d.find_element(By.ID, "tipp").click()
        self.assertEqual(len(arrows()), 2 * (1 + 2))

    def fetched(self):
        return self.driver.execute_script(
            "return performance.getEntriesByType('resource').map((e) => e.name.split('/').pop())")

    def test_the_first_load_takes_the_first_tasks_core_and_the_rest_later(self):
        d = self.driver
        d.get("about:blank")
        d.get(self.server.url)
        wait_ready(d)
        # The first task's core, then the practice core, and nothing else yet.
        first = self.fetched()
        self.assertLess(first.index("strahlen-figur.wasm"), first.index("strahlen-core.wasm"), first)
        for name in ("more.js", "strahlen-voll.wasm", "hilfe.html"):
            self.assertNotIn(name, first)
        number = d.execute_script("return strahlenSeite.number")
        # Entdecken gets the task from the practice core, and gives it back unmoved.
        d.find_element(By.ID, "entdecken-knopf").click()
        headless.wait(d).until(lambda d: d.find_elements(By.CSS_SELECTOR, "#griffe .griff"))
        d.find_element(By.ID, "ueben-knopf").click()
        self.assertEqual(d.execute_script("return strahlenSeite.number"), number)
        d.find_element(By.ID, "blatt-knopf").click()
        headless.wait(d).until(lambda d: d.execute_script("return (strahlenSeite.sheet?.pages ?? 0) > 0"))
        # Loaded once for both views.
        after = self.fetched()
        self.assertEqual([after.count(n) for n in ("more.js", "strahlen-voll.wasm")], [1, 1], after)
        self.assertTrue(d.find_element(By.ID, "laedt").get_attribute("hidden"))
        # The practice core is still the page's: Start draws what the trace draws.
        d.find_element(By.ID, "blatt-zurueck").click()
        d.find_element(By.ID, "start").click()
        self.check_current_task(d)

    def test_a_start_pressed_before_the_practice_core_comes_runs_once_it_is_there(self):
        d = self.driver
        seed = 11
        saat = d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                 {"source": f"globalThis.strahlenSaat = {seed};"})["identifier"]
        self.addCleanup(d.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument", {"identifier": saat})
        server = HeldBack(ARGS.site)
        try:
            d.get("about:blank")
            d.get(server.url)
            headless.wait(d).until(lambda d: d.execute_script("return strahlenSeite?.drawn > 0"))
            self.assertFalse(d.execute_script("return strahlenSeite.ready"))
            first = d.execute_script("return strahlenSeite.number")
            d.find_element(By.ID, "start").click()
            self.assertEqual(d.execute_script("return strahlenSeite.number"), first, "it waits")
            server.release()
            wait_ready(d)
            headless.wait(d).until(lambda d: d.execute_script("return strahlenSeite.number") != first)
            # The practice core went on with the first core's stream.
            traced = [json.loads(line)["task"] for line in subprocess.run(
                [ARGS.trace, "--seed", str(seed), "--count", "2", "--types", "0,1"],
                check=True, capture_output=True, text=True).stdout.splitlines()]
            self.assertEqual([first, d.execute_script("return strahlenSeite.number")], traced)
            self.check_current_task(d)
            self.assertEqual(d.find_element(By.ID, "fehler").get_attribute("hidden"), "true")
            self.assertTrue(d.find_elements(By.CSS_SELECTOR, "#felder input"))
        finally:
            server.stop()

    def test_a_part_that_cannot_be_loaded_says_so(self):
        root = pathlib.Path(tempfile.mkdtemp(prefix="strahlen-site-"))
        shutil.copytree(ARGS.site, root / "site")
        for packed in ("", ".gz", ".br"):
            (root / "site" / f"more.js{packed}").unlink()
        server = Server(root / "site")
        d = self.driver
        try:
            d.get("about:blank")
            d.get(server.url)
            wait_ready(d)
            d.find_element(By.ID, "entdecken-knopf").click()
            line = d.find_element(By.ID, "laedt")
            headless.wait(d).until(lambda d: "nicht geladen" in line.text)
            self.assertTrue(d.find_element(By.ID, "entdecken").get_attribute("hidden"))
            # The task page goes on as before.
            d.find_element(By.ID, "start").click()
            self.check_current_task(d)
        finally:
            server.stop()
            shutil.rmtree(root, ignore_errors=True)

    def test_works_offline_after_the_first_visit(self):
        profile = tempfile.mkdtemp(prefix="strahlen-chromium-")
        server = Server(ARGS.site)
        d = start_browser(profile)
        try:
            d.get(server.url)
            wait_ready(d)
            d.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0](true))")
            server.stop()
            d.get(server.url)
            wait_ready(d)
            d.find_element(By.ID, "start").click()
            self.check_current_task(d)
        finally:
            d.quit()
            server.stop()
            shutil.rmtree(profile, ignore_errors=True)


class SingleFile(PageCase):
    def test_the_single_file_is_at_most_350_kib(self):
        # A file for a USB stick or a learning platform's upload limit; the
        # bytes do not vary from build to build.
        size = pathlib.Path(ARGS.site, "strahlensaetze.html").stat().st_size
        self.assertLessEqual(size, 350 * 1024, f"{size / 1024:.1f} KiB")

    def test_single_file_works_from_file_url(self):
        profile = tempfile.mkdtemp(prefix="strahlen-chromium-")
        d = start_browser(profile)
        try:
            path = pathlib.Path(ARGS.site, "strahlensaetze.html").resolve()
            d.get(path.as_uri())
            wait_ready(d)
            self.check_current_task(d)
            d.find_element(By.ID, "start").click()
            expected = self.check_current_task(d)
            d.find_element(By.ID, "loesung").click()
            self.assertEqual(d.find_element(By.ID, "loesungszeile").text, written_solution(expected))
        finally:
            d.quit()
            shutil.rmtree(profile, ignore_errors=True)


    def test_without_decompression_stream_the_inflater_unpacks_the_core_and_the_help(self):
        """As in a browser that lacks it (Safari before 16.4)."""
        profile = tempfile.mkdtemp(prefix="strahlen-chromium-")
        d = start_browser(profile)
        try:
            d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                              {"source": "delete window.DecompressionStream;"})
            d.get(pathlib.Path(ARGS.site, "strahlensaetze.html").resolve().as_uri())
            wait_ready(d)
            self.assertEqual(d.execute_script("return typeof DecompressionStream"), "undefined")
            d.find_element(By.ID, "start").click()
            self.check_current_task(d)
            d.find_element(By.ID, "hilfe-knopf").click()
            headless.wait(d).until(lambda d: d.find_elements(By.CSS_SELECTOR, "#hilfe-text h2"))
            self.assertIn("Erste Schritte", d.find_element(By.ID, "hilfe-text").text)
            # The parts used later (here Entdecken) come packed as well.
            d.find_element(By.ID, "hilfe-zurueck").click()
            d.find_element(By.ID, "entdecken-knopf").click()
            headless.wait(d).until(lambda d: d.find_elements(By.CSS_SELECTOR, "#griffe .griff"))
            self.assertTrue(d.find_element(By.ID, "verhaeltnisse").text)
        finally:
            d.quit()
            shutil.rmtree(profile, ignore_errors=True)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--trace", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
