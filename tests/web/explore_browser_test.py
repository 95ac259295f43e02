#!/usr/bin/python3
"""The page's "Entdecken" in headless Chromium: the address #entdecken opens
it, Tab reaches the named handles, arrow keys on a focused handle change the
figure and keep the first theorem's ratios equal, a pointer drag moves a
handle, a loose line's turn makes the ratios differ, and "Diese Figur üben"
practises the figure as a task.

Usage: explore_browser_test.py --site build-wasm/site
"""
import argparse
import pathlib
import shutil
import sys
import tempfile
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import headless_chromium as headless  # noqa: E402

ARGS = None

FIGURE = "return document.getElementById('entdecken-figur').innerHTML"
# The panel's ratio rows: [text, class].
RATIOS = "return [...document.querySelectorAll('#verhaeltnisse li')].map((l) => [l.textContent, l.className])"


class Explore(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="strahlen-chromium-")
        cls.server = headless.Server(ARGS.site)
        cls.driver = headless.start(cls.profile, 1024, 768, 2)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def open(self, task=None):
        """The page opened at #entdecken, or at a task and then switched to it."""
        d = self.driver
        d.get("about:blank")  # a new document, not a jump within the last one
        d.get(self.server.url + (f"#aufgabe={task}" if task else "#entdecken"))
        headless.wait_ready(d)
        if task:
            # Entdecken's part of the page loads on this first use.
            d.find_element(By.ID, "entdecken-knopf").click()
            headless.wait(d).until(lambda d: d.find_elements(By.CSS_SELECTOR, "#griffe .griff"))
        self.assertFalse(d.find_element(By.ID, "entdecken").get_attribute("hidden"))
        self.assertEqual(d.execute_script("return location.hash"), "#entdecken")
        return d

    def focused(self):
        return self.driver.switch_to.active_element.get_attribute("aria-label")

    def assert_first_theorem_equal(self):
        rows = self.driver.execute_script(RATIOS)
        self.assertTrue(rows[0][0].startswith("ZA"), rows)
        self.assertTrue(rows[1][0].startswith("ZB"), rows)
        self.assertEqual(rows[0][0].split("=")[1], rows[1][0].split("=")[1], rows)
        self.assertEqual([rows[0][1], rows[1][1]], ["gleich", "gleich"], rows)
        return rows

    def test_arrow_keys_on_a_focused_handle_keep_the_ratios_equal(self):
        # ZA = 15, ZB = 18, BB' = 54, A'B' = 80
        d = self.open("X001-0P2T-VAJ")
        # the current task's figure, its handles named and reached by Tab
        names = [g.get_attribute("aria-label") for g in d.find_elements(By.CSS_SELECTOR, "#griffe .griff")]
        self.assertEqual(names[0], "Z verschieben")
        self.assertTrue(all(n.endswith(" verschieben") for n in names), names)
        self.assertEqual(names, ["Z verschieben", "Strahl durch A' verschieben", "Strahl durch B' verschieben",
                                 "Parallele AB verschieben", "Parallele A'B' verschieben"])
        self.assertEqual(self.focused(), "Z verschieben")
        before = self.assert_first_theorem_equal()
        for name, keys in [("Z verschieben", [Keys.ARROW_RIGHT, Keys.SHIFT + Keys.ARROW_DOWN]),
                           (names[1], [Keys.ARROW_LEFT, Keys.ARROW_UP]),
                           ("Parallele AB verschieben", [Keys.ARROW_UP, Keys.SHIFT + Keys.ARROW_UP])]:
            while self.focused() != name:
                d.switch_to.active_element.send_keys(Keys.TAB)
            figure = d.execute_script(FIGURE)
            for key in keys:
                d.switch_to.active_element.send_keys(key)
            self.assertNotEqual(d.execute_script(FIGURE), figure, name)
            self.assert_first_theorem_equal()
        # moving the parallel changed the ratios themselves
        self.assertNotEqual(self.assert_first_theorem_equal()[0], before[0])

    def test_a_mouse_or_a_finger_drags_a_handle(self):
        d = self.open()
        d.find_element(By.ID, "neue-figur").click()
        grip = d.find_element(By.CSS_SELECTOR, '#griffe .griff[aria-label="Strahl durch A\' verschieben"]')
        start = grip.rect
        ActionChains(d).click_and_hold(grip).move_by_offset(-30, 20).move_by_offset(-10, 5).release().perform()
        end = grip.rect
        self.assertAlmostEqual(end["x"] - start["x"], -40, delta=2)
        self.assertAlmostEqual(end["y"] - start["y"], 25, delta=2)
        self.assert_first_theorem_equal()
        # a finger on a tablet: touch pointer events
        finger = ActionBuilder(d, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        finger.pointer_action.move_to(grip).pointer_down().move_by(15, -10).move_by(5, -5).pointer_up()
        finger.perform()
        moved = grip.rect
        self.assertAlmostEqual(moved["x"] - end["x"], 20, delta=2)
        self.assertAlmostEqual(moved["y"] - end["y"], -15, delta=2)
        self.assert_first_theorem_equal()

    def test_a_loose_line_turned_makes_the_ratios_differ(self):
        d = self.open()
        d.find_element(By.ID, "neue-figur").click()
        d.find_element(By.ID, "loesen").click()
        grip = d.find_element(By.CSS_SELECTOR, '#griffe .griff[aria-label="Gerade A\'B\' verschieben"]')
        grip.send_keys(Keys.SHIFT + Keys.ARROW_LEFT)
        rows = d.execute_script(RATIOS)
        self.assertEqual(rows[0], ["ZA' : ZA = 1,50 ✓", "gleich"])
        self.assertEqual(rows[1][1], "verschieden", rows)
        self.assertIn("nicht parallel", d.find_element(By.ID, "verhaeltnisse").text)
        self.assertFalse(d.find_element(By.ID, "ueben-knopf").is_enabled())
        d.find_element(By.ID, "loesen").click()
        self.assertTrue(d.find_element(By.ID, "ueben-knopf").is_enabled())

    def test_a_task_explored_keeps_its_numbers_and_comes_back_unmoved(self):
        texts = "return [...document.querySelectorAll('#entdecken-figur text')].map((t) => t.textContent)"
        for task, shown, hidden in (("X000-H9Y1-VEC", ["95", "a"], ["95,1", "57,1"]),
                                    ("Y000-000W-X08", ["33 m", "1,9 m"], ["33,1", "1,91"]),
                                    # an easy question: its recipe's edition goes over and back too
                                    ("Z000-0016-Q2E", ["2 m", "1 m"], [])):
            with self.subTest(task):
                d = self.open(task)
                seen = d.execute_script(texts)
                for text in shown:
                    self.assertIn(text, seen)
                for text in hidden:
                    self.assertNotIn(text, seen)
                d.find_element(By.ID, "ueben-knopf").click()
                self.assertEqual(d.find_element(By.ID, "nummer").text, f"Aufgabe Nr. {task}")

    def test_the_figure_is_practised_as_a_task(self):
        d = self.open()
        d.find_element(By.ID, "neue-figur").click()
        d.find_element(By.ID, "ueben-knopf").click()
        self.assertTrue(d.find_element(By.ID, "entdecken").get_attribute("hidden"))
        self.assertEqual(d.find_element(By.ID, "nummer").text, "Aufgabe Nr. X001-F6FA-3YS")
        self.assertEqual(d.execute_script("return location.hash"), "#aufgabe=X001-F6FA-3YS")
        # "2 Strahlen, 2 Parallelen", ZA' = 120, ZB' = 90: a = 80, b = 84
        d.find_element(By.ID, "loesung").click()
        self.assertEqual(d.find_element(By.ID, "loesungszeile").text, "a=80; b=84;")
        # rounded outside the numbers' space: "ohne Nummer", and no number in the address
        d.find_element(By.ID, "entdecken-knopf").click()
        d.find_element(By.ID, "neue-figur").click()
        grip = d.find_element(By.CSS_SELECTOR, '#griffe .griff[aria-label="Strahl durch B\' verschieben"]')
        for _ in range(7):
            grip.send_keys(Keys.SHIFT + Keys.ARROW_DOWN)
        explored = d.execute_script(RATIOS)
        d.find_element(By.ID, "ueben-knopf").click()
        self.assertEqual(d.find_element(By.ID, "nummer").text, "Aufgabe Nr. ohne Nummer")
        self.assertEqual(d.execute_script("return location.hash"), "")
        # Without a number it goes to the practice and back to Entdecken all the same.
        d.find_element(By.ID, "entdecken-knopf").click()
        self.assertEqual(d.execute_script(RATIOS), explored)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
