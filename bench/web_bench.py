#!/usr/bin/python3
"""The browser version's benchmark, in one headless Chromium run:
- time from navigation to the first drawn task, beside the floor: the same HTML
  and CSS with an empty drawing area and no wasm (goal: at most 1.5 times the
  floor), and to its fields, which come with the practice core after it;
- the bytes the page fetches before its first task is drawn, as sent (goal: at
  most 140 KiB) and unpacked (goal: at most 300 KiB),
  and of the single file (goal: under 350 KiB);
- a Start in the page (from the call into the wasm until the figure is in the
  page) at 1920 x 1080, beside the desktop program's Start onto a 1920 x 1080
  image (goal: within twice that);
- a drag step of "Entdecken" (an arrow key on a focused handle until the
  figure, the handles and the ratios are in the page) beside that Start
  (goal: at most 4 ms);
- a worksheet of 12 exercises laid out by the page's core and put into the
  page (goal: under 200 ms), beside the Start;
- the sheet view (12 exercises, goal: under 300 ms) and Entdecken opened for
  the first time, which includes loading their scripts and the full core.

Usage: web_bench.py SITE_DIR DESKTOP_BENCH [loads]   (bench/web.sh builds both)
"""
import json
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "scripts"))
import headless_chromium as headless  # noqa: E402

FLOOR_SCRIPT = """<script>
  // The floor: the page's drawing area sized as the page sizes it, and nothing drawn.
  const area = document.getElementById('zeichenflaeche');
  const figure = document.getElementById('figur');
  const ratio = window.devicePixelRatio || 1;
  const [w, h] = [Math.floor(area.clientWidth), Math.floor(area.clientHeight)];
  figure.setAttribute('viewBox', `0 0 ${Math.round(w * ratio)} ${Math.round(h * ratio)}`);
  figure.style.width = `${w}px`;
  figure.style.height = `${h}px`;
  performance.mark('strahlen-erste-aufgabe');
  window.strahlenSeite = { ready: true };
</script>"""


def floor_page(html):
    """The page's HTML and CSS without any of its scripts and without the wasm
    (nor its preload), the floor's script at the end of the body."""
    html = re.sub(r"<script\b.*?</script>\n?", "", html, flags=re.S)
    html = re.sub(r'<link rel="(modulepreload|preload)" [^>]*>\n', "", html)
    return html.replace("</body>", FLOOR_SCRIPT + "\n</body>", 1)


def main():
    site = pathlib.Path(sys.argv[1])
    desktop_bench = sys.argv[2]
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 15

    root = pathlib.Path(tempfile.mkdtemp(prefix="strahlen-bench-"))
    shutil.copytree(site, root / "site")
    html = (site / "index.html").read_text(encoding="utf-8")
    floor = floor_page(html)
    (root / "site" / "floor.html").write_text(floor, encoding="utf-8")

    server = headless.Server(root / "site")
    url = server.url
    driver = headless.start(root / "profile", 1920, 1080)
    try:
        # Every load from the network, none from a cache or the service worker.
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})

        def load(page):
            driver.get(url + page)
            headless.wait_ready(driver)
            return driver.execute_script(
                "return performance.getEntriesByName('strahlen-erste-aufgabe')[0].startTime")

        times = {"index.html": [], "floor.html": []}
        practice_times = []
        load("index.html")  # a first load of each warms the browser up
        load("floor.html")
        for _ in range(loads):
            for page in times:
                times[page].append(load(page))
                if page == "index.html":
                    # The fields, which come with the practice core after the figure.
                    practice_times.append(driver.execute_script(
                        "return performance.getEntriesByName('strahlen-uebung')[0]?.startTime ?? 0"))

        driver.get(url)
        headless.wait_ready(driver)
        # What the page fetched before its first task was drawn: as sent (the
        # server compresses where the browser asks) and as unpacked.
        fetched = driver.execute_script("""
            const first = performance.getEntriesByName('strahlen-erste-aufgabe')[0].startTime;
            const entries = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')]
              .filter((e) => e.startTime <= first);
            return entries.map((e) => [e.name, e.decodedBodySize, e.encodedBodySize]);""")
        # The sheet view and Entdecken opened for the first time on a page that
        # has just drawn its task: from the press until the view is laid out,
        # with the load of their scripts and their core (fetched, not cached).
        sheet_first_ms = driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const pages = document.getElementById('blatt-seiten');
            const t0 = performance.now();
            new MutationObserver((_, observer) => {
              if (!pages.firstElementChild) return;
              observer.disconnect();
              pages.getBoundingClientRect();
              done(performance.now() - t0);
            }).observe(pages, { childList: true });
            location.hash = 'blatt=2026&anzahl=12&typen=0,1,2,3,4';""")
        driver.get("about:blank")
        driver.get(url)
        headless.wait_ready(driver)
        explore_first_ms = driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const section = document.getElementById('entdecken');
            const t0 = performance.now();
            new MutationObserver((_, observer) => {
              if (!section.querySelector('#griffe .griff')) return;
              observer.disconnect();
              section.getBoundingClientRect();
              done(performance.now() - t0);
            }).observe(section, { childList: true, subtree: true });
            document.getElementById('entdecken-knopf').click();""")
        driver.get("about:blank")
        driver.get(url)
        headless.wait_ready(driver)
        starts = 2000
        page_start_us = driver.execute_script(f"""
            const page = window.strahlenSeite;
            for (let i = 0; i < 200; ++i) page.start();
            const t0 = performance.now();
            for (let i = 0; i < {starts}; ++i) page.start();
            return (performance.now() - t0) * 1000 / {starts};""")
        # The same with the browser's style and layout of each new figure, which
        # otherwise fall to the next frame.
        laid_out_us = driver.execute_script(f"""
            const page = window.strahlenSeite;
            const figure = document.getElementById('figur');
            const t0 = performance.now();
            for (let i = 0; i < {starts}; ++i) {{
              page.start();
              figure.getBoundingClientRect();
              figure.lastChild.lastChild.getBBox();
            }}
            return (performance.now() - t0) * 1000 / {starts};""")
        area = driver.execute_script("const b = document.getElementById('figur').viewBox.baseVal; return [b.width, b.height];")
        # A drag step of "Entdecken": an arrow key on a parallel's focused handle,
        # from the key's event until the figure, the handles and the ratios are
        # in the page, with and without the style and layout of the new figure.
        driver.get(url + "#entdecken")
        headless.wait_ready(driver)
        steps = 1000
        explore_us, explore_laid_out_us = driver.execute_script(f"""
            const grip = document.querySelectorAll('#griffe .griff')[3];
            grip.focus();
            const figure = document.getElementById('entdecken-figur');
            const step = (i) => grip.dispatchEvent(new KeyboardEvent('keydown', {{ key: i % 2 ? 'ArrowDown' : 'ArrowUp', bubbles: true }}));
            for (let i = 0; i < 100; ++i) step(i);
            let t0 = performance.now();
            for (let i = 0; i < {steps}; ++i) step(i);
            const plain = (performance.now() - t0) * 1000 / {steps};
            t0 = performance.now();
            for (let i = 0; i < {steps}; ++i) {{
              step(i);
              figure.getBoundingClientRect();
              figure.lastChild.lastChild.getBBox();
            }}
            return [plain, (performance.now() - t0) * 1000 / {steps}];""")
        explore_area = driver.execute_script(
            "const b = document.getElementById('entdecken-figur').viewBox.baseVal; return [b.width, b.height];")
        # A sheet of 12 exercises of every type laid out by the page's core and
        # put into the page, and the same with the browser's style and layout
        # of its pages.
        driver.get(url + "#blatt=2026&anzahl=12&typen=0,1,2,3,4")
        headless.wait_ready(driver)
        sheet_ms = driver.execute_script("""
            const sheet = strahlenSeite.sheet;
            const times = [];
            for (let i = 0; i < 15; ++i) times.push(sheet.layout());
            times.sort((a, b) => a - b);
            return times[7];""")
        sheet_laid_out_ms = driver.execute_script("""
            const sheet = strahlenSeite.sheet;
            const box = document.getElementById('blatt-seiten');
            const times = [];
            for (let i = 0; i < 15; ++i) {
              const t0 = performance.now();
              sheet.layout();
              box.getBoundingClientRect();
              box.lastElementChild.getBBox();
              times.push(performance.now() - t0);
            }
            times.sort((a, b) => a - b);
            return times[7];""")
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(root, ignore_errors=True)

    desktop = subprocess.run([desktop_bench, "--benchmark_filter=startOnRasterSurface", "--benchmark_format=json"],
                             check=True, capture_output=True, text=True,
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    desktop_us = json.loads(desktop)["benchmarks"][0]["real_time"]

    first = statistics.median(times["index.html"])
    floor_ms = statistics.median(times["floor.html"])
    total = sum(size for _, size, _ in fetched)
    sent = sum(size for _, _, size in fetched)
    single = (site / "strahlensaetze.html").stat().st_size
    print(f"first drawn task: median {first:.1f} ms over {loads} loads; floor page {floor_ms:.1f} ms; "
          f"ratio {first / floor_ms:.2f} (goal <= 1.5); its fields {statistics.median(practice_times):.1f} ms")
    print(f"fetched before the first task: {sent / 1024:.1f} KiB as sent (goal <= 140 KiB), "
          f"{total / 1024:.1f} KiB unpacked (goal <= 300 KiB):")
    for name, size, packed in fetched:
        print(f"  {name.rsplit('/', 1)[-1] or 'index.html'}: {packed / 1024:.1f} KiB sent, {size / 1024:.1f} KiB unpacked")
    print(f"single file strahlensaetze.html: {single / 1024:.1f} KiB (goal < 350 KiB)")
    print(f"Start in the page ({area[0]} x {area[1]} drawing): {page_start_us:.1f} us; desktop Start onto "
          f"1920 x 1080: {desktop_us:.1f} us; ratio {page_start_us / desktop_us:.2f} (goal <= 2); "
          f"with the figure's style and layout {laid_out_us:.1f} us")
    print(f"drag step of Entdecken in the page ({explore_area[0]} x {explore_area[1]} drawing): "
          f"{explore_us:.1f} us, with the figure's style and layout {explore_laid_out_us:.1f} us (goal <= 4 ms), "
          f"beside the page's Start {page_start_us:.1f} us")
    print(f"first opened, with the load of their scripts and core: the sheet view of 12 exercises "
          f"{sheet_first_ms:.1f} ms (goal < 300 ms), Entdecken {explore_first_ms:.1f} ms")
    print(f"sheet of 12 exercises in the page: median {sheet_ms:.1f} ms (goal < 200 ms), with the pages' "
          f"style and layout {sheet_laid_out_ms:.1f} ms; beside a Start in the page {page_start_us:.1f} us")


if __name__ == "__main__":
    main()
