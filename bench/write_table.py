#!/usr/bin/python3
"""Runs the benchmarks and writes docs/benchmarks.md anew: one table of this
run's figures, each beside its floor (measured in the same run) and its goal.
The file is a snapshot, not a log: every run replaces it.

Usage: write_table.py BUILD_DIR SITE_DIR [--output FILE] [--skip-startup]
       [--skip-web] [--skip-soak]          (bench/write-table.sh builds both)
"""
import argparse
import datetime
import json
import os
import pathlib
import platform
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]


class Goal:
    """A goal as the table writes it, and its test on a figure and its floor."""

    def __init__(self, text, met):
        self.text = text
        self.met = met


def at_most_times(k):
    return Goal(f"≤ {k:g} × floor", lambda v, f: f is not None and v <= k * f)


# Times are held in microseconds; sizes as they are written.
SCALE = {"ns": 1e-3, "µs": 1.0, "ms": 1e3, "s": 1e6}


def under(limit, unit):
    return Goal(f"< {limit:g} {unit}", lambda v, f: v < limit * SCALE.get(unit, 1))


def at_most(limit, unit):
    return Goal(f"≤ {limit:g} {unit}", lambda v, f: v <= limit * SCALE.get(unit, 1))


def adds_at_most_times(k):
    # The part a step adds on top of its floor, against the floor itself.
    return Goal(f"adds ≤ {k:g} × floor", lambda v, f: f is not None and v - f <= k * f)


FRAME = under(16, "ms")

# (executable, benchmark, floor or None, goal or None, what it measures)
GBENCH = [
    ("strahlen_bench", "generate/all_types", None, None, "generate a task of every type, with the check that the shown lengths fix every unknown"),
    ("strahlen_bench", "generate/type_3", None, None, "generate a task of \"2 Strahlen, 3 Parallelen\""),
    ("strahlen_bench", "generateAndSolve", "generate/all_types", adds_at_most_times(2), "generate and solve (the steps' values)"),
    ("strahlen_bench", "stepTexts", "generate/all_types", None, "the step texts of a task"),
    ("strahlen_bench", "textbookSteps", "generate/all_types", None, "the steps in textbook form"),
    ("strahlen_bench", "checkAllAnswers", "generate/all_types", None, "judge every unknown of a task not checked before"),
    ("strahlen_bench", "judgeOneAnsatz", "startOnRecordingSurface", under(1, "ms"), "judge one Ansatz"),
    ("strahlen_bench", "judgeWrongAnsatz", "startOnRecordingSurface", under(1, "ms"), "judge a wrong Ansatz, its mistake named"),
    ("strahlen_bench", "judgeLongestAnsatz", "startOnRecordingSurface", under(1, "ms"), "judge the longest Ansatz the reader takes"),
    ("strahlen_bench", "sheetTask/all_types", "generate/all_types", at_most_times(1.5), "a sheet's task: its type from the shares, needing its theorem"),
    ("strahlen_bench", "taskNumberOf", "generate/all_types", None, "write a task's number"),
    ("strahlen_bench", "taskNumberRoundTrip", "generate/all_types", None, "a task number read back into its task"),
    ("strahlen_bench", "startOnRecordingSurface", None, FRAME, "a Start onto the recording surface"),
    ("strahlen_bench", "taskOfStufe/1", "startOnRecordingSurface", FRAME, "the next task of Stufe 1, every type checked"),
    ("strahlen_bench", "taskOfStufe/2", "startOnRecordingSurface", FRAME, "the next task of Stufe 2"),
    ("strahlen_bench", "taskOfStufe/3", "startOnRecordingSurface", FRAME, "the next task of Stufe 3"),
    ("strahlen_bench", "figureTaskInPractice", None, None, "a figure task drawn as practice draws it, points named"),
    ("strahlen_bench", "wordProblemInPractice", "figureTaskInPractice", at_most_times(2), "a word problem with its story and sketch"),
    ("strahlen_bench", "contextInPractice/baum", "figureTaskInPractice", at_most_times(2), "a word problem \"Baum und Schatten\", drawn in practice"),
    ("strahlen_bench", "contextInPractice/kirchturm", "contextInPractice/baum", at_most_times(1.5), "a word problem \"Kirchturm und Messlatte\", drawn in practice"),
    ("strahlen_bench", "converseTask/parallel", "figureTaskInPractice", at_most_times(2), "a task \"Sind g und h parallel?\", drawn"),
    ("strahlen_bench", "converseTask/streckfaktor", "figureTaskInPractice", at_most_times(2), "a task \"Bestimme den Streckfaktor k\", drawn"),
    ("strahlen_bench_raster", "startOnRasterSurface", "memsetFloor", None, "a Start onto a 1920×1080 image, beside a memset of it"),
    ("strahlen_bench_raster", "pruefen", "startOnRasterSurface", FRAME, "practice: Prüfen on every field of a fresh task"),
    ("strahlen_bench_raster", "hint", "startOnRasterSurface", FRAME, "practice: one rung of the hint ladder at 1920×1080"),
    ("strahlen_bench_raster", "exploreDragStep", "startOnRasterSurface", at_most(2, "ms"), "Entdecken: an arrow key on a parallel, drawn at 1920×1080"),
    ("strahlen_bench_raster", "explorePointerStep", "startOnRasterSurface", at_most(2, "ms"), "Entdecken: a ray's end dragged, drawn at 1920×1080"),
    ("strahlen_bench_raster", "sheetOf100ResultsOnly", None, under(500, "ms"), "a sheet of 100, six to a page, solution lines only"),
    ("strahlen_bench_raster", "sheetOf100WithWorkedSolutions", None, under(500, "ms"), "a sheet of 100 with worked solutions (the default sheet)"),
    ("strahlen_bench_raster", "testOf100WithPointsAndKey", "sheetOf100WithWorkedSolutions", None, "a test of 100 with points and the grading key"),
    ("strahlen_bench_raster", "moodleQuizOf100", None, under(500, "ms"), "a Moodle quiz of 100 questions, a PNG each"),
    ("strahlen_bench_raster", "sheetOf4GroupsOf25/all_types", "sheetOf100WithWorkedSolutions", None, "a test of four groups of 25, every type"),
    ("strahlen_bench_raster", "sheetOf4GroupsOf25/type3", "sheetOf100Type3", None, "a test of four groups of 25, \"2 Strahlen, 3 Parallelen\""),
    ("strahlen_bench_raster", "tasks/of4GroupsOf25_all_types", "tasks/of100_all_types", None, "the groups' tasks alone, every type"),
    ("strahlen_bench_raster", "tasks/of4GroupsOf25_type3", "tasks/of100_type3", None, "the groups' tasks alone, type 3"),
    ("strahlen_bench_raster", "windowPicturePng", "pngEncodingFloor", at_most_times(2), "the window's picture as PNG at 1920×1047"),
    ("strahlen_bench_raster", "windowPictureCopied", "pngEncodingFloor", None, "the window's picture put on the clipboard"),
    ("strahlen_bench_window", "startInTheWindow", None, None, "a Start in the main window at 1920×1080, painted"),
    ("strahlen_bench_window", "sheetDialogPreview/6", "startInTheWindow", under(100, "ms"), "the sheet dialog's preview, 6 exercises"),
    ("strahlen_bench_window", "sheetDialogPreview/12", "startInTheWindow", under(100, "ms"), "the sheet dialog's preview, 12 exercises"),
    ("strahlen_bench_window", "sheetDialogPreview/120", "startInTheWindow", under(100, "ms"), "the sheet dialog's preview, 120 exercises"),
]

UNITS = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}  # to microseconds


def gbench(executable, repetitions):
    """Medians of every benchmark of one executable, in microseconds."""
    out = subprocess.run([str(executable), f"--benchmark_repetitions={repetitions}",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            medians[b["run_name"]] = b["real_time"] * UNITS[b["time_unit"]]
    return medians


def show_time(us):
    if us is None:
        return "—"
    if us >= 1000:
        return f"{us / 1000:.3g} ms"
    if us >= 1:
        return f"{us:.3g} µs"
    return f"{us * 1000:.3g} ns"


def row(what, value, floor, goal, shown=show_time, ratio=None):
    if ratio is None:
        ratio = value / floor if value is not None and floor else None
    met = "—"
    if goal is not None and value is not None:
        met = "yes" if goal.met(value, floor) else "**no**"
    return (f"| {what} | {shown(value)} | {shown(floor) if floor is not None else '—'} | "
            f"{f'{ratio:.2f}' if ratio is not None else '—'} | {goal.text if goal else '—'} | {met} |")


def core_rows(build, repetitions):
    lines = []
    results = {}
    for exe in dict.fromkeys(e for e, *_ in GBENCH):
        path = build / "bench" / exe
        if path.exists():
            results.update(gbench(path, repetitions))
        else:
            print(f"{path} is missing; its rows stay empty", file=sys.stderr)
    for _, name, floor, goal, what in GBENCH:
        value = results.get(name)
        floor_value = results.get(floor) if floor else None
        label = f"{what} (`{name}`" + (f", floor `{floor}`)" if floor else ")")
        lines.append(row(label, value, floor_value, goal))
    return lines


def soak_rows(build):
    path = build / "bench" / "strahlen_soak"
    if not path.exists():
        return []
    out = subprocess.run([str(path), "--benchmark_format=json"], check=True, capture_output=True,
                         text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    found = {b["name"].split("/")[0]: b for b in json.loads(out)["benchmarks"]}
    kib = lambda v: "—" if v is None else f"{v:.0f} KiB"  # noqa: E731
    lines = []
    starts = found.get("startsAt1920x1080")
    if starts:
        lines.append(row(f"memory growth over 10,000 Starts in the window ({starts['starts_per_s']:.0f} Starts a second)",
                         starts["growth_KiB"], None, at_most(1024, "KiB"), shown=kib))
    trace = found.get("traceMillionTasks")
    if trace:
        lines.append(row(f"`strahlen-trace --seed 1 --count 1000000`: peak above a one-task run "
                         f"({trace['peak_million_MiB']:.1f} against {trace['peak_one_task_MiB']:.1f} MiB, "
                         f"{trace['tasks_per_s']:.0f} tasks a second)",
                         trace["growth_KiB"], None, at_most(2048, "KiB"), shown=kib))
    return lines


def number(pattern, text, group=1):
    m = re.search(pattern, text)
    return float(m.group(group)) if m else None


def micro(ms):
    return None if ms is None else ms * 1000


def startup_rows(runs):
    out = subprocess.run(["bash", str(ROOT / "bench" / "startup.sh"), str(runs)], check=True,
                         capture_output=True, text=True).stdout
    mean = {n: micro(number(rf"first frame {n}: best \d+ ms, mean (\d+) ms", out)) for n in ("menu", "program", "ueben")}
    peak = {n: number(rf"first frame {n}: .*peak memory (\d+) MB", out) for n in ("menu", "program", "ueben")}
    mb = lambda v: "—" if v is None else f"{v:.0f} MB"  # noqa: E731
    return [
        row(f"the window's first frame, default mode (mean of {runs}; floor: a main window with a menu bar and one label)",
            mean["program"], mean["menu"], at_most_times(1.1)),
        row("the window's first frame, default mode", mean["program"], None, under(150, "ms")),
        row("the window's first frame with `--ueben`", mean["ueben"], mean["menu"], None),
        row("peak memory up to the first frame, default mode", peak["program"], peak["menu"], under(40, "MB"), shown=mb),
        row("peak memory up to the first frame with `--ueben`", peak["ueben"], peak["menu"], None, shown=mb),
    ]


def web_rows(build, site, loads):
    out = subprocess.run(["/usr/bin/python3", str(ROOT / "bench" / "web_bench.py"), str(site),
                          str(build / "bench" / "strahlen_bench_raster"), str(loads)],
                         check=True, capture_output=True, text=True).stdout
    kib = lambda v: "—" if v is None else f"{v:.0f} KiB"  # noqa: E731
    first = micro(number(r"first drawn task: median ([\d.]+) ms", out))
    first_floor = micro(number(r"floor page ([\d.]+) ms", out))
    start = number(r"Start in the page .*?: ([\d.]+) us; desktop", out)
    desktop = number(r"desktop Start onto 1920 x 1080: ([\d.]+) us", out)
    drag = number(r"drag step of Entdecken .*?: ([\d.]+) us, with", out)
    drag_laid_out = number(r"drag step of Entdecken .*?with the figure's style and layout ([\d.]+) us", out)
    sheet = micro(number(r"sheet of 12 exercises in the page: median ([\d.]+) ms", out))
    return [
        row(f"the page's first drawn task after navigation (median of {loads} loads; floor: the same HTML and CSS, "
            "no scripts)", first, first_floor, at_most_times(1.5)),
        row("what the page fetches before its first task, as sent (compressed where the browser asks)",
            number(r"fetched before the first task: ([\d.]+) KiB as sent", out), None, at_most(140, "KiB"),
            shown=kib),
        row("what the page fetches before its first task, unpacked",
            number(r"KiB as sent \(goal <= 140 KiB\), ([\d.]+) KiB unpacked", out), None, at_most(300, "KiB"),
            shown=kib),
        row("the single file `strahlensaetze.html`", number(r"single file strahlensaetze.html: ([\d.]+) KiB", out),
            None, under(350, "KiB"), shown=kib),
        row("a Start in the page (floor: the desktop's Start onto 1920×1080)", start, desktop, at_most_times(2)),
        row("a drag step of Entdecken in the page, with the figure's style and layout", drag_laid_out, None,
            at_most(4, "ms")),
        row("a drag step of Entdecken in the page, without style and layout", drag, start, None),
        row("a sheet of 12 exercises laid out in the page", sheet, None, under(200, "ms")),
        row("the sheet view first opened: its scripts and the full core loaded, 12 exercises laid out",
            micro(number(r"first opened(?:, with the load of their scripts and core)?: the sheet view of 12 exercises ([\d.]+) ms", out)), None,
            under(300, "ms")),
        row("Entdecken first opened, its scripts and the full core loaded", micro(number(r"Entdecken ([\d.]+) ms\n", out)), None, None),
    ]


HEAD = """# Benchmarks

One table of one run, written by `bash bench/write-table.sh`; the next run
replaces it. Every figure stands beside its floor, measured in the same run, so
that the ratio holds where the machine's load moves both. Times are medians of
{repetitions} repetitions (Google Benchmark's real time) unless the row says
otherwise; a goal that is not met says **no**. The noise between runs on a busy
machine is about ±5 % for the core's benchmarks and about ±0.05 in the page's
first-task ratio.

Run: {date} on {machine}.

| what | measured | floor | ratio | goal | met |
| --- | ---: | ---: | ---: | --- | --- |
"""

TAIL = """
## What the benchmarks are

- `build/bench/strahlen_bench`: generation, solving, texts, judging, task
  numbers, and Starts onto the recording surface (no Qt).
- `build/bench/strahlen_bench_raster`: Starts, practice, Entdecken, sheets,
  quizzes and pictures onto 1920×1080 images and the PDF.
- `build/bench/strahlen_bench_window`: the sheet dialog's preview beside a
  Start in the main window, both painted.
- `build/bench/strahlen_soak`: memory over 10,000 Starts and a million traced
  tasks.
- `bench/startup.sh [runs] [--instructions]`: launches, in turn, an empty Qt
  window, the same window writing one line of text, a main window with a menu
  bar and one label in the program's font (the floor), the program, and the
  program with `--ueben`, each maximised under openbox on Xvfb, and prints each
  first painted frame, peak memory and the ratios; with `--instructions` it
  counts the instructions up to each first frame under callgrind instead.
- `bench/web.sh [loads]`: the page in one headless Chromium run, served from
  127.0.0.1 with caches and the service worker bypassed: the first drawn task
  beside a floor page, the bytes fetched, the single file, a Start, a drag step
  of Entdecken and a worksheet of 12 exercises.

`bench/write-table.sh [--skip-startup] [--skip-web] [--skip-soak]` builds, runs
all of them and writes this file.

## Why the figures are what they are

- The window's first frame: the practice pane is built only when practice
  mode is first switched on; the font is chosen from the list of installed
  families (asking for a missing family by name makes fontconfig resolve its
  aliases first); the drawing area's image is written white only when it is
  first drawn on (until then the area paints white), so the first frame
  neither writes nor reads its 8 MB; the manual is read only when it is first
  opened. Qt's font system (fontconfig reading its configuration) takes most
  of the instructions up to the first frame of every window that shows a
  text. With `--ueben` the pane is on screen at once, its worked-solution box
  (a QPlainTextEdit) the largest part of it.
- The page's first task: the first frame waits for the first figure
  (`<link rel="expect" blocking="render">`), the core compiles while the page
  loads, and the help, with its style and pictures, is fetched only when Hilfe
  is pressed. A drag step of Entdecken reads no layout: the area's size is
  measured again only when it changes.
- A word problem's story has each of its words measured once, and the
  sketch's hatching and waves are about thirty strokes at any size.
- The groups of a test search for exercises that look like group A's; that
  search is a few percent of the sheet.
- The window's picture: one pass over the pixels tells whether the figure is
  black and white and packs it into bits; Ctrl+C puts that 1-bit image on the
  clipboard without writing and reading a PNG.
- A task's number looks its tables up by the lengths.
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("site", type=pathlib.Path)
    parser.add_argument("--output", type=pathlib.Path, default=ROOT / "docs" / "benchmarks.md")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--runs", type=int, default=10, help="launches of each window in startup.sh")
    parser.add_argument("--loads", type=int, default=10, help="loads of each page in web_bench.py")
    parser.add_argument("--skip-startup", action="store_true")
    parser.add_argument("--skip-web", action="store_true")
    parser.add_argument("--skip-soak", action="store_true")
    args = parser.parse_args()

    sections = [("The core and the desktop", core_rows(args.build, args.repetitions))]
    if not args.skip_soak:
        sections.append(("Long runs", soak_rows(args.build)))
    if not args.skip_startup:
        sections.append(("The window's start", startup_rows(args.runs)))
    if not args.skip_web:
        sections.append(("The page", web_rows(args.build, args.site, args.loads)))

    machine = f"{platform.machine()}, {os.cpu_count()} cores"
    try:
        model = next(line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo")
                     if line.startswith("model name"))
        machine = f"{model}, {os.cpu_count()} cores"
    except (OSError, StopIteration):
        pass
    text = HEAD.format(repetitions=args.repetitions, machine=machine,
                       date=datetime.date.today().isoformat())
    for title, lines in sections:
        if lines:
            text += f"| **{title}** | | | | | |\n" + "\n".join(lines) + "\n"
    text += TAIL
    args.output.write_text(text, encoding="utf-8")
    print(args.output)


if __name__ == "__main__":
    main()
