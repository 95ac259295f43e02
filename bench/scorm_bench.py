#!/usr/bin/python3
"""The SCORM package's benchmark: its size, and the time from opening to the
first exercise drawn inside the platform's frame (scorm-again's runtime as
the platform, tests/web/scorm_platform.html), beside the page's own first
task, served and as the single file that the package carries. Each time is
the page's mark "strahlen-erste-aufgabe" from its document's start.

Usage: scorm_bench.py SITE STRAHLEN_BLATT SCORM_AGAIN
"""
import io
import pathlib
import shutil
import subprocess
import sys
import tempfile
import zipfile

from selenium.webdriver.support.ui import WebDriverWait

ROOT = pathlib.Path(__file__).resolve().parents[1]
TESTS = ROOT / "tests" / "web"
sys.path.insert(0, str(ROOT / "scripts"))
import headless_chromium as headless  # noqa: E402


def first_task_ms(driver):
    return driver.execute_script(
        "return performance.getEntriesByName('strahlen-erste-aufgabe')[0].startTime")


def bench(site_dir, blatt, scorm_again):
    """The package's size, and the time from opening to the first exercise
    drawn in the platform's frame beside the page's own first task."""
    zip_bytes = subprocess.run([blatt, "--seed", "2026", "--count", "8", "--format", "scorm", "--seite",
                                site_dir, "--output", "-"], check=True, capture_output=True).stdout
    root = pathlib.Path(tempfile.mkdtemp(prefix="strahlen-scorm-bench-"))
    zipfile.ZipFile(io.BytesIO(zip_bytes)).extractall(root / "paket")
    shutil.copyfile(TESTS / "scorm_platform.html", root / "platform.html")
    shutil.copyfile(pathlib.Path(scorm_again, "dist", "scorm12.js"), root / "scorm12.js")
    server, site = headless.Server(root), headless.Server(site_dir)
    profile = tempfile.mkdtemp(prefix="strahlen-chromium-")
    driver = headless.start(profile, 1100, 800, 1)
    runs = {"im Rahmen der Plattform": [], "Seite selbst (index.html)": [],
            "eine Datei (strahlensaetze.html)": []}
    try:
        for _ in range(7):
            driver.get("about:blank")
            driver.get(server.url + "platform.html")
            driver.execute_script("openSco()")
            WebDriverWait(driver, 30).until(lambda d: d.execute_script(
                "const w = document.getElementById('sco').contentWindow;"
                "return !!(w && w.performance.getEntriesByName('strahlen-erste-aufgabe').length)"))
            # From the frame's start, as the page's own mark counts from its navigation.
            runs["im Rahmen der Plattform"].append(driver.execute_script(
                "return document.getElementById('sco').contentWindow.performance"
                ".getEntriesByName('strahlen-erste-aufgabe')[0].startTime"))
            for name, url in [("Seite selbst (index.html)", site.url),
                              ("eine Datei (strahlensaetze.html)", site.url + "strahlensaetze.html")]:
                driver.get("about:blank")
                driver.get(url)
                headless.wait_ready(driver)
                runs[name].append(first_task_ms(driver))
    finally:
        driver.quit()
        server.stop()
        site.stop()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(root, ignore_errors=True)
    print(f"SCORM-Paket (8 Aufgaben): {len(zip_bytes)} Bytes")
    for name, times in runs.items():
        times.sort()
        print(f"erste Aufgabe gezeichnet, {name}: Median {times[len(times) // 2]:.0f} ms "
              f"(bestes {times[0]:.0f} ms, 7 Läufe)")




if __name__ == "__main__":
    bench(*sys.argv[1:4])
