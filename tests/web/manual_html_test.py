#!/usr/bin/python3
"""The site builder's Markdown for the page's help (web/manual_html.py): what
the manual is written in comes out as HTML, and what would come out wrong
stops the build with its line."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "web"))
import manual_html  # noqa: E402

CONVERTS = [
    ("heading", "## Arbeitsblätter, Tests und Quiz", '<h2 id="handbuch-arbeitsblätter-tests-und-quiz">'
     "Arbeitsblätter, Tests und Quiz</h2>"),
    ("heading twice", "## Üben\n\n## Üben", '<h2 id="handbuch-üben">Üben</h2>\n<h2 id="handbuch-üben-1">Üben</h2>'),
    ("paragraph joined", "Erste Zeile\nzweite Zeile.", "<p>Erste Zeile zweite Zeile.</p>"),
    ("marks", "**Start** und *weiter*, `b=45; `", "<p><strong>Start</strong> und <em>weiter</em>, <code>b=45; </code></p>"),
    ("escaped star", "**A\\***, **B\\***", "<p><strong>A*</strong>, <strong>B*</strong></p>"),
    ("no marks in code", "`a ** b < c`", "<p><code>a ** b &lt; c</code></p>"),
    ("section link", "[Stufen](#stufen)", '<p><a href="#handbuch-stufen">Stufen</a></p>'),
    ("web link", "[Moodle](https://moodle.org)",
     '<p><a href="https://moodle.org" target="_blank" rel="noopener">Moodle</a></p>'),
    ("picture", "![Das Fenster](screenshot.png)",
     '<p><img src="hilfe/screenshot.png" alt="Das Fenster" loading="lazy"></p>'),
    ("list with a paragraph in an item", "- eins\n  weiter\n\n  zweiter Absatz\n- zwei",
     "<ul><li>eins weiter<p>zweiter Absatz</p></li><li>zwei</li></ul>"),
    ("numbered list", "1. erst\n2. dann", "<ol><li>erst</li><li>dann</li></ol>"),
    ("code block", "    a : 24 = 15 : 10\n    x < y", "<pre><code>a : 24 = 15 : 10\nx &lt; y</code></pre>"),
    ("table", "| Taste | im Fenster |\n| --- | ---: |\n| F1 | `Handbuch` |",
     "<table><thead><tr><th>Taste</th><th>im Fenster</th></tr></thead>"
     "<tbody><tr><td>F1</td><td><code>Handbuch</code></td></tr></tbody></table>"),
]

REFUSED = [
    ("link to another file", "Siehe [blatt.md](blatt.md).", "line 1"),
    ("nested list", "- eins\n  - innen", "line 2"),
    ("quote", "Text\n\n> zitiert", "line 3"),
    ("table without rule", "| a | b |\n| c | d |", "line 1"),
]


class ManualHtml(unittest.TestCase):
    def test_converts(self):
        for name, markdown, expected in CONVERTS:
            with self.subTest(name):
                self.assertEqual(manual_html.convert(markdown)[0], expected + "\n")

    def test_refuses_what_it_cannot_show(self):
        for name, markdown, where in REFUSED:
            with self.subTest(name):
                with self.assertRaises(manual_html.ManualError) as raised:
                    manual_html.convert(markdown)
                self.assertIn(where, str(raised.exception))

    def test_pictures_are_listed_and_can_be_left_out(self):
        markdown = "![A](a.png)\n\n![B](b.png)"
        body, pictures = manual_html.convert(markdown, None)
        self.assertEqual(pictures, ["a.png", "b.png"])
        self.assertNotIn("<img", body)

    def test_the_manual_converts_and_its_links_find_their_headings(self):
        manual = pathlib.Path(__file__).resolve().parents[2] / "docs" / "handbuch.md"
        body, pictures = manual_html.convert(manual.read_text(encoding="utf-8"))
        for name in pictures:
            self.assertTrue((manual.parent / name).is_file(), name)
        ids = set(manual_html.re.findall(r' id="([^"]+)"', body))
        links = manual_html.re.findall(r' href="#([^"]+)"', body)
        self.assertGreater(len(links), 10)
        for link in links:
            self.assertIn(link, ids)


if __name__ == "__main__":
    unittest.main(verbosity=2)
