#!/usr/bin/python3
"""Puts the page together: the static files and the core's wasm into one
folder that any web server (or a plain copy) can serve, and the same page as one
self-contained file, strahlensaetze.html, with the style, the scripts and the
WebAssembly inlined (packed with gzip and unpacked by the browser, or by
inflate.js where it cannot), for file:// and USB sticks.

The served page loads only what its first task needs: the first task's core
(strahlen-figur.wasm) and the scripts that app.js imports; once the task is
drawn, the practice core (strahlen-core.js, its glue, and strahlen-core.wasm).
The worksheet view,
the class's link, the package's run and Entdecken (more.js and what it
imports, but not what the page has already) go into the file more.js, after
the full core's glue, and load on first use with strahlen-voll.wasm
(later.js). The single file carries all of it, with the full core alone;
more.js's scripts go in packed, as the wasm and the help do, and run on
first use.

Both pages carry their scripts inline as one plain script at the end of the
body: it runs as soon as the document is parsed, with no module graph to fetch
and link first, so that the first task is drawn early. The page's ES modules
(app.js and what it imports) go in as they would run: each in a scope of its
own, after the modules it imports, so that two modules may use the same
top-level name. A module imports by name from a file beside it
(`import { A, B as C } from './x.js';`) and exports declarations
(`export function`, `class`, `const`, `let`, one name each); any other import
or export stops the build with its file's name.

The inline script goes through terser (Debian's package): comments and
whitespace out, local names shortened. Top-level and property names stay, so
that what the tests and the page reach by name (window.strahlenSeite, the
core's exported functions, element ids) keeps working.

The manual (docs/handbuch.md) becomes the page's help (manual_html.py, with
the style of help.css): hilfe.html beside the page with its pictures in hilfe/, fetched only when the
help is opened, and in the single file an inert <template> at the end of the
body, without the pictures, packed as the wasm is and unpacked when opened.

Beside every file it writes the file compressed with gzip (NAME.gz) and with
brotli (NAME.br), for a server that sends those where the browser accepts them.

Usage: make_site.py SOURCE_DIR MODULE_DIR ICON OUT_DIR MANUAL
"""
import gzip
import hashlib
import pathlib
import re
import shutil
import subprocess
import sys

import manual_html

ENTRY = "app.js"  # the page's module; it imports the others
MORE = "more.js"  # what loads on first use, and its file in the site
CORES = ["strahlen-figur.wasm", "strahlen-core.wasm", "strahlen-voll.wasm"]
PRACTICE_GLUE = "strahlen-core.js"
STATIC = ["manifest.webmanifest"]
PAGE_SCRIPT = '<script type="module" src="app.js"></script>'
IMPORT = re.compile(r"^import \{([^}]*)\} from '\./([a-z-]+\.js)';\n", re.M)
EXPORT = re.compile(r"^export (?=(?:async )?(?:function|class|const|let) )", re.M)
EXPORTED = re.compile(r"^export (?:async )?(?:function|class|const|let) ([A-Za-z_$][\w$]*)", re.M)


def module_order(source, name, order, open_=()):
    """name and the modules it imports, each after what it imports."""
    if name in order:
        return
    if name in open_:
        sys.exit(f"make_site.py: {name} imports itself through {' -> '.join(open_)}")
    text = (source / name).read_text(encoding="utf-8")
    for _, imported in IMPORT.findall(text):
        module_order(source, imported, order, (*open_, name))
    order.append(name)


def inline_modules(source, entries, before=()):
    """The modules of entries (and what they import) as one plain script: each
    in a function of its own that takes its imports from the modules before it
    and returns its exports. Those in before ran in an earlier script; the
    scripts share their modules through strahlenModule."""
    order = list(before)
    for entry in entries:
        module_order(source, entry, order)
    parts = []
    for name in order[len(before):]:
        text = (source / name).read_text(encoding="utf-8")
        imports = []
        for names, imported in IMPORT.findall(text):
            bound = [n.strip().replace(" as ", ": ") for n in names.split(",") if n.strip()]
            imports.append(f"const {{ {', '.join(bound)} }} = modules['{imported}'];\n")
        exports = EXPORTED.findall(text)
        text = EXPORT.sub("", IMPORT.sub("", text))
        if re.search(r"^(import|export)\b", text, flags=re.M):
            sys.exit(f"make_site.py: {name} has an import or export that cannot be inlined")
        parts.append(f"// {name}\nmodules['{name}'] = (() => {{\n{''.join(imports)}{text}"
                     f"return {{ {', '.join(exports)} }};\n}})();\n")
    return ("(() => {\n'use strict';\nconst modules = globalThis.strahlenModule ??= {};\n" + "".join(parts)
            + "})();\n")


def page_modules(source):
    """The modules that the served page carries, in order."""
    order = []
    module_order(source, ENTRY, order)
    return order


def minified(script):
    """script, minified by terser; the build stops if terser fails."""
    try:
        done = subprocess.run(["terser", "--compress", "--mangle", "--ecma", "2020"], input=script,
                              capture_output=True, text=True, encoding="utf-8", check=False)
    except FileNotFoundError:
        sys.exit("make_site.py: terser is missing (scripts/install-deps.sh --web installs it)")
    if done.returncode != 0:
        sys.exit(f"make_site.py: terser failed: {done.stderr.strip()}")
    return done.stdout


def minified_css(css):
    """A style sheet without its comments and the whitespace that means
    nothing (around braces and semicolons; any other run becomes one space).
    The page's sheets hold no strings in which that would change a thing."""
    css = re.sub(r"/\*.*?\*/", "", css, flags=re.S)
    css = re.sub(r"\s+", " ", css)
    return re.sub(r"\s*([{};])\s*", r"\1", css).strip() + "\n"


def safe_in_script(text):
    return text.replace("</script", "<\\/script")


def page_html(html, glue, source, entries=(ENTRY,)):
    """index.html with the module script replaced by the core's glue and the
    page's modules, inline."""
    script = safe_in_script(minified(glue + "\n" + inline_modules(source, entries)))
    html, n = re.subn(re.escape(PAGE_SCRIPT), lambda _: f"<script>\n{script}</script>",
                      html, count=1)
    if n != 1:
        sys.exit(f"make_site.py: index.html lacks {PAGE_SCRIPT}")
    return html


def help_html(manual, pictures):
    """The manual as the help's HTML, its style (help.css) with it, and the
    pictures it shows."""
    try:
        body, shown = manual_html.convert(manual.read_text(encoding="utf-8"), pictures)
    except manual_html.ManualError as e:
        sys.exit(f"make_site.py: {manual}: {e}")
    style = minified_css((pathlib.Path(__file__).parent / "help.css").read_text(encoding="utf-8"))
    return f"<style>\n{style}</style>\n{body}", shown


# The digits of the single file's packed bytes (inflate.js reads them): the
# printable ASCII characters but for those that HTML or a string in a script
# would take for something else.
DIGITS = "!#$%()*+,-./0123456789;=?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_abcdefghijklmnopqrstuvwxyz{|}"


def as_text(data):
    """Bytes as the single file carries them: their count, a colon, and five
    digits for each four bytes (the last group filled with zeros)."""
    padded = data + bytes(-len(data) % 4)
    digits = []
    for i in range(0, len(padded), 4):
        v = int.from_bytes(padded[i:i + 4], "big")
        group = []
        for _ in range(5):
            v, d = divmod(v, 85)
            group.append(DIGITS[d])
        digits.append("".join(reversed(group)))
    return f"{len(data)}:{''.join(digits)}"


def packed(data):
    """data packed with gzip, as text for an HTML file."""
    return as_text(gzip.compress(data, compresslevel=9, mtime=0))


def packed_core(source, module_dir):
    """The head script of the single file: the full core's wasm packed with
    gzip (as text, as_text), unpacked by the browser or by inflate.js, and compiled
    while the page loads, as the served page's head compiles its fetched
    wasm."""
    data = packed((module_dir / "strahlen-voll.wasm").read_bytes())
    inflate = (source / "inflate.js").read_text(encoding="utf-8")
    script = (f"{inflate}\nwindow.strahlenVoll = true;\n"
              f"window.strahlenWasm = strahlenUnpack('{data}')"
              ".then((bytes) => WebAssembly.compile(bytes));\n")
    return f"<script>\n{safe_in_script(minified(script))}</script>\n"


def single_file(source, module_dir, icon, manual):
    html = (source / "index.html").read_text(encoding="utf-8")
    css = minified_css((source / "style.css").read_text(encoding="utf-8"))
    # The full core's glue: the wasm comes from the head's script, which the
    # glue takes through instantiateWasm (core.js) and never fetches.
    glue = (module_dir / "strahlen-voll.js").read_text(encoding="utf-8")
    svg = icon.read_text(encoding="utf-8")
    icon_uri = "data:image/svg+xml," + re.sub(r"[\n#<>\"%]", lambda m: "%{:02X}".format(ord(m.group(0))), svg)

    def replace_once(pattern, replacement):
        nonlocal html
        html, n = re.subn(pattern, lambda _: replacement, html, count=1, flags=re.S)
        if n != 1:
            sys.exit(f"make_site.py: index.html lacks {pattern}")

    replace_once(r'<link rel="stylesheet" href="style.css">', f"<style>\n{css}</style>")
    replace_once(r'<link rel="manifest" href="manifest.webmanifest">\n', "")
    # The wasm comes packed in the head, not fetched.
    replace_once(r"<script>\n  // The core compiles while.*?</script>\n", packed_core(source, module_dir))
    replace_once(r'href="icon.svg"', f'href="{icon_uri}"')
    # After the script, so that the first task does not wait for its parsing;
    # packed, unpacked when the help is first opened (help.js).
    body, _ = help_html(manual, None)
    replace_once(r"</body>", f'<template id="hilfe-inhalt">{packed(body.encode("utf-8"))}</template>\n</body>')
    # What the served page's more.js adds, packed too and run on first use
    # (later.js): before the page's script, so that it is there when the
    # script asks for it; the full core's glue stays in the page's script.
    more = minified(inline_modules(source, [MORE], page_modules(source)))
    replace_once(re.escape(PAGE_SCRIPT), f'<template id="mehr-inhalt">{packed(more.encode("utf-8"))}</template>\n'
                 + PAGE_SCRIPT)
    return page_html(html, glue, source)


def main():
    source, module_dir, icon, out, manual = (pathlib.Path(a) for a in sys.argv[1:6])
    shutil.rmtree(out, ignore_errors=True)  # no file of an earlier build stays to be served
    out.mkdir(parents=True)
    (out / "style.css").write_text(minified_css((source / "style.css").read_text(encoding="utf-8")),
                                   encoding="utf-8")
    for name in STATIC:
        shutil.copyfile(source / name, out / name)
    shutil.copyfile(icon, out / "icon.svg")
    for name in CORES:
        shutil.copyfile(module_dir / name, out / name)
    glue = (module_dir / "strahlen-figur.js").read_text(encoding="utf-8")
    html = page_html((source / "index.html").read_text(encoding="utf-8"), glue, source)
    (out / "index.html").write_text(html, encoding="utf-8")
    # The practice core's glue, which the page fetches after its first task.
    (out / PRACTICE_GLUE).write_text(minified((module_dir / PRACTICE_GLUE).read_text(encoding="utf-8")),
                                     encoding="utf-8")
    # What loads on first use: the full core's glue and the modules that the
    # page does not carry yet.
    full_glue = (module_dir / "strahlen-voll.js").read_text(encoding="utf-8")
    more = minified(full_glue + "\n" + inline_modules(source, [MORE], page_modules(source)))
    (out / MORE).write_text(more, encoding="utf-8")

    body, pictures = help_html(manual, "hilfe/")
    (out / "hilfe.html").write_text(body, encoding="utf-8")
    (out / "hilfe").mkdir()
    for name in pictures:
        shutil.copyfile(manual.parent / name, out / "hilfe" / name)

    digest = hashlib.sha256()
    for name in sorted(STATIC + CORES + ["style.css", "index.html", "icon.svg", PRACTICE_GLUE, MORE,
                                         "hilfe.html"]):
        digest.update((out / name).read_bytes())
    worker = (source / "sw.js").read_text(encoding="utf-8").replace("@VERSION@", digest.hexdigest()[:12])
    (out / "sw.js").write_text(worker, encoding="utf-8")

    (out / "strahlensaetze.html").write_text(single_file(source, module_dir, icon, manual),
                                              encoding="utf-8")
    write_compressed(out)


# Brotli from node's zlib (node comes with emscripten): Python's own library
# has none. Quality 11 and the file's size as the hint give the same bytes on
# every build.
BROTLI = """
const fs = require('fs');
const zlib = require('zlib');
for (const path of process.argv.slice(1)) {
  const data = fs.readFileSync(path);
  fs.writeFileSync(`${path}.br`, zlib.brotliCompressSync(data, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } }));
}
"""


def write_compressed(out):
    """A .gz and a .br beside each file, for a server that sends one of them
    to a browser that asks for it (scripts/serve_site.py; nginx's gzip_static
    and brotli_static): the same bytes on every build, with no name or time
    inside. Brotli packs the wasm a sixth smaller than gzip."""
    paths = sorted(p for p in out.iterdir() if p.is_file() and p.suffix not in (".gz", ".br"))
    for path in paths:
        data = gzip.compress(path.read_bytes(), compresslevel=9, mtime=0)
        (out / (path.name + ".gz")).write_bytes(data)
    try:
        done = subprocess.run(["node", "-e", BROTLI, *map(str, paths)], capture_output=True, text=True,
                              check=False)
    except FileNotFoundError:
        sys.exit("make_site.py: node is missing (it comes with emscripten)")
    if done.returncode != 0:
        sys.exit(f"make_site.py: brotli failed: {done.stderr.strip()}")


if __name__ == "__main__":
    main()
