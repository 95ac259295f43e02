"""The manual (docs/handbuch.md) as the page's help: HTML for the part of
Markdown that the manual is written in, so that the site builder needs no
library. Headings, paragraphs, lists (a blank line and an indented paragraph
stay in the item), code blocks indented by four spaces, tables, pictures,
links, bold, italics, code and backslash escapes. Anything else that would
come out wrong (a quote, a nested list, a link to another file, which the help
cannot follow) stops the build with the line it is on.

The headings get the ids that the common renderers give them (lower case,
punctuation dropped, spaces as dashes), behind a prefix, so that they cannot
clash with the page's own element ids; the manual's links to its sections are
rewritten to match.
"""
import html
import re

PREFIX = "handbuch-"
HEADING = re.compile(r"^(#{1,6}) +(.*?)\s*$")
BULLET = re.compile(r"^- +(.*)$")
NUMBERED = re.compile(r"^\d+\. +(.*)$")
TABLE_RULE = re.compile(r"^\|( *:?-+:? *\|)+$")
LINK = re.compile(r"(!?)\[([^\]]*)\]\(([^)\s]+)\)")


class ManualError(Exception):
    pass


def heading_id(text):
    name = re.sub(r"[^\w\- ]", "", plain(text).lower())
    return name.replace(" ", "-")


def plain(text):
    """A heading's text as a reader sees it: without its marks."""
    text = re.sub(r"\\(.)", r"\1", text)
    return re.sub(r"[*`]", "", text)


class Converter:
    def __init__(self, pictures):
        self.pictures = pictures  # folder prefix of the pictures, or None to leave them out
        self.used_ids = {}
        self.images = []

    def inline(self, text, line):
        out = []
        # Code spans first: nothing inside them is a mark.
        for i, part in enumerate(re.split(r"(`[^`]*`)", text)):
            if i % 2:
                out.append(f"<code>{html.escape(part[1:-1], quote=False)}</code>")
            else:
                out.append(self.marks(part, line))
        return "".join(out)

    def marks(self, text, line):
        escaped = {}

        def hold(m):
            key = f"\x00{len(escaped)}\x00"
            escaped[key] = html.escape(m.group(1), quote=False)
            return key

        text = re.sub(r"\\([\\*_\[\]()#`|!])", hold, text)
        pieces = []
        last = 0
        for m in LINK.finditer(text):
            pieces.append(self.emphasis(html.escape(text[last:m.start()], quote=False)))
            pieces.append(self.link(m, line))
            last = m.end()
        pieces.append(self.emphasis(html.escape(text[last:], quote=False)))
        result = "".join(pieces)
        for key, value in escaped.items():
            result = result.replace(key, value)
        return result

    @staticmethod
    def emphasis(text):
        text = re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", text)
        return re.sub(r"(?<![\w*])\*(?!\s)(.+?)(?<!\s)\*(?![\w*])", r"<em>\1</em>", text)

    def link(self, m, line):
        image, label, target = m.groups()
        if image:
            self.images.append(target)
            if self.pictures is None:
                return ""
            return (f'<img src="{html.escape(self.pictures + target)}" alt="{html.escape(label)}" '
                    'loading="lazy">')
        text = self.emphasis(html.escape(label, quote=False))
        if target.startswith("#"):
            return f'<a href="#{PREFIX}{html.escape(target[1:])}">{text}</a>'
        if target.startswith("https://"):
            return f'<a href="{html.escape(target)}" target="_blank" rel="noopener">{text}</a>'
        raise ManualError(f"line {line}: the help cannot follow a link to {target}")

    def heading(self, level, text):
        base = heading_id(text)
        n = self.used_ids.get(base, 0)
        self.used_ids[base] = n + 1
        ident = PREFIX + (base if n == 0 else f"{base}-{n}")
        return f'<h{level} id="{html.escape(ident)}">{self.inline(text, 0)}</h{level}>'


def split_row(row):
    cells = re.split(r"(?<!\\)\|(?=(?:[^`]*`[^`]*`)*[^`]*$)", row.strip())
    return [c.strip() for c in cells[1:-1]]


def convert(markdown, pictures="hilfe/"):
    """(html, pictures used): the manual's body as HTML, and the file names of
    its pictures (whose src is prefixed with pictures; None leaves them out)."""
    c = Converter(pictures)
    lines = markdown.split("\n")
    out = []
    i = 0

    def para(text, line):
        body = c.inline(text, line)
        return f"<p>{body}</p>" if body.strip() else ""

    while i < len(lines):
        line = lines[i]
        n = i + 1
        if not line.strip():
            i += 1
            continue
        if line.startswith(">"):
            raise ManualError(f"line {n}: quotes are not part of the help's Markdown")
        m = HEADING.match(line)
        if m:
            out.append(c.heading(len(m.group(1)), m.group(2)))
            i += 1
            continue
        if line.startswith("    "):
            code = []
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                code.append(lines[i][4:])
                i += 1
            while code and not code[-1].strip():
                code.pop()
            out.append("<pre><code>" + html.escape("\n".join(code), quote=False) + "</code></pre>")
            continue
        if line.startswith("|"):
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                rows.append(lines[i])
                i += 1
            if len(rows) < 2 or not TABLE_RULE.match(rows[1].replace(" ", "")):
                raise ManualError(f"line {n}: a table needs a header and a rule beneath it")
            head = "".join(f"<th>{c.inline(cell, n)}</th>" for cell in split_row(rows[0]))
            body = "".join("<tr>" + "".join(f"<td>{c.inline(cell, n)}</td>" for cell in split_row(r)) + "</tr>"
                           for r in rows[2:])
            out.append(f"<table><thead><tr>{head}</tr></thead><tbody>{body}</tbody></table>")
            continue
        if BULLET.match(line) or NUMBERED.match(line):
            pattern, tag = (BULLET, "ul") if BULLET.match(line) else (NUMBERED, "ol")
            items = []
            while i < len(lines):
                m = pattern.match(lines[i])
                if m:
                    items.append([[m.group(1)]])  # paragraphs of lines
                    i += 1
                elif lines[i].startswith("  ") and lines[i].strip():
                    if BULLET.match(lines[i].strip()) or NUMBERED.match(lines[i].strip()):
                        raise ManualError(f"line {i + 1}: nested lists are not part of the help's Markdown")
                    items[-1][-1].append(lines[i].strip())
                    i += 1
                elif not lines[i].strip() and i + 1 < len(lines) and lines[i + 1].startswith("  ") \
                        and not pattern.match(lines[i + 1]):
                    items[-1].append([])
                    i += 1
                else:
                    break
            rendered = []
            for paragraphs in items:
                texts = [c.inline(" ".join(p), n) for p in paragraphs if p]
                rendered.append("<li>" + "".join(
                    t if k == 0 else f"<p>{t}</p>" for k, t in enumerate(texts)) + "</li>")
            out.append(f"<{tag}>" + "".join(rendered) + f"</{tag}>")
            continue
        text = []
        while i < len(lines) and lines[i].strip() and not (
                HEADING.match(lines[i]) or lines[i].startswith("|") or BULLET.match(lines[i])
                or NUMBERED.match(lines[i])):
            text.append(lines[i].strip())
            i += 1
        out.append(para(" ".join(text), n))
    return "\n".join(x for x in out if x) + "\n", c.images
