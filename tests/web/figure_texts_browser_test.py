#!/usr/bin/python3
"""The page on a phone of 360 x 740 CSS pixels in headless Chromium: for 600
tasks of one seeded stream of every type and kind, as "weiter" brings them, and
with their first hint, no two texts of the figure (lengths, the points' names,
a word problem's story, the line figure's question and names) run into each
other, and none leaves the figure. The boxes are read from the drawn figure, each text's white box
as the page measured it in its font.

Usage: figure_texts_browser_test.py --site build-wasm/site --trace build/tools/trace/strahlen-trace
"""
import argparse
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import headless_chromium as headless  # noqa: E402

ARGS = None
RATIO = 2
SEED = 17
COUNT = 600

# "weiter" COUNT times in one script: each press draws its task at once, so
# the figure is read right after it. Returns each task's number and what is
# wrong with its texts, in device pixels.
PRESS_AND_READ = r"""
const [count] = arguments;
const start = document.getElementById('start');
const tip = document.getElementById('tipp');
const svg = document.getElementById('figur');
// What is wrong with the texts drawn now, each named by its text.
const wrongTexts = (when) => {
  const { width, height } = svg.viewBox.baseVal;
  const boxes = [...svg.querySelectorAll('text')].map((t) => {
    const r = t.previousElementSibling;
    const n = (a) => Number(r.getAttribute(a));
    return { text: t.textContent, x: n('x'), y: n('y'), w: n('width'), h: n('height') };
  });
  const wrong = [];
  boxes.forEach((a, k) => {
    if (a.x < 0 || a.y < 0 || a.x + a.w > width || a.y + a.h > height) wrong.push(`${when}${a.text} outside`);
    for (const b of boxes.slice(k + 1))
      if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
        wrong.push(`${when}${a.text.slice(0, 24)} and ${b.text.slice(0, 24)}`);
  });
  return [boxes.length, wrong];
};
const out = [];
for (let i = 0; i < count; ++i) {
  start.click();
  const [texts, wrong] = wrongTexts('');
  // The first hint draws as practice mode draws, its segments marked.
  if (!tip.disabled) {
    tip.click();
    wrong.push(...wrongTexts('with a hint: ')[1]);
  }
  out.push([strahlenSeite.number, texts, wrong]);
}
return out;
"""


class FigureTextsOnAPhone(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="strahlen-chromium-")
        cls.server = headless.Server(ARGS.site)
        # Six hundred addresses in a few seconds: Chromium would drop the
        # later ones as a flood.
        cls.driver = headless.start(cls.profile, 360, 740, RATIO, ["--disable-ipc-flooding-protection"])

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def test_no_two_texts_run_into_each_other_in_600_tasks_of_every_kind(self):
        d = self.driver
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 360, "height": 740, "deviceScaleFactor": RATIO, "mobile": True})
        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                          {"source": f"globalThis.strahlenSaat = {SEED};"})
        # The first task from its number, so that the stream's first comes
        # with the first "weiter".
        d.get(f"{self.server.url}#aufgabe=X001-0P2T-VAJ")
        headless.wait_ready(d)
        # Every type and kind checked, as in the types panel; the stream is
        # then the trace's for the same seed (the page practises Stufe 3).
        types = d.execute_script("""
            const boxes = [...document.querySelectorAll('input[name="typ"]')];
            for (const b of boxes) b.checked = true;
            return boxes.map((b) => Number(b.value));""")
        # The area as laid out once the first figure is painted.
        d.execute_async_script("const done = arguments[arguments.length - 1];"
                               "requestAnimationFrame(() => requestAnimationFrame(() => done(true)));")
        shown = d.execute_script(PRESS_AND_READ, COUNT)

        wrong = [f"{number}: {w}" for number, _, found in shown for w in found]
        self.assertEqual(wrong, [])
        lines = subprocess.run(
            [ARGS.trace, "--seed", str(SEED), "--count", str(COUNT), "--stufe", "3",
             "--types", ",".join(map(str, types)), "--separator", ",", "--fixed-metric"],
            check=True, capture_output=True, text=True).stdout.splitlines()
        traced = [json.loads(line) for line in lines]
        self.assertEqual([number for number, _, _ in shown], [t["task"] for t in traced],
                         "the trace's stream")
        self.assertEqual({t["type"] for t in traced}, set(types), "every type and kind drawn")
        for number, texts, _ in shown:
            self.assertGreaterEqual(texts, 3, f"{number}: texts drawn")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--trace", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
