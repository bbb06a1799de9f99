# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""The sheets of the manual's page (Ombrix.html) as a browser's Tab meets
them: each stop's kind, its name in the form (its key in the answers) and
the name a screen reader gives it (its label, as the page's script writes
it into the saved answers); and the lines of its saved answers."""

import html.parser
import re


class Stop:
    def __init__(self, kind, name, label, labelled_by):
        self.kind = kind  # "input", "textarea", "a", "button"
        self.name = name
        self.label = label
        self.labelled_by = labelled_by
        self.spoken = ""  # filled once the whole page is read

    def __repr__(self):
        return "%s %s: %s" % (self.kind, self.name, self.spoken)


class _Sheets(html.parser.HTMLParser):
    """The Tab stops of each sheet (section.folha), and the text of every
    element with an id (what aria-labelledby points at)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.sheets = {}
        self.sheet = None
        self.texts = {}
        self.open_ids = []  # (tag, id, depth) of the elements with an id still open
        self.depth = 0
        self.link = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "section" and "data-folha" in a:
            self.sheet = self.sheets.setdefault(a["data-folha"], [])
        if tag not in ("input", "br", "hr", "img", "meta", "line", "rect", "circle", "polyline", "link"):
            self.depth += 1
            if "id" in a:
                self.open_ids.append((tag, a["id"], self.depth))
                self.texts[a["id"]] = ""
        if self.sheet is None:
            return
        if tag in ("input", "textarea") and "name" in a and a.get("type", "text") == "text" or tag == "textarea":
            self.sheet.append(Stop(tag, a.get("name"), a.get("aria-label"), a.get("aria-labelledby")))
        elif tag == "button":
            self.link = Stop("button", a.get("data-acao"), None, None)
            self.link.label = ""
            self.sheet.append(self.link)
        elif tag == "a" and "href" in a:
            self.link = Stop("a", a["href"], "", None)
            self.sheet.append(self.link)

    def handle_endtag(self, tag):
        if tag in ("input", "br", "hr", "img", "meta", "line", "rect", "circle", "polyline", "link"):
            return
        if self.open_ids and self.open_ids[-1][2] == self.depth:
            self.open_ids.pop()
        self.depth -= 1
        if tag == "section":
            self.sheet = None
        if tag in ("a", "button"):
            self.link = None

    def handle_data(self, data):
        for _, ident, _ in self.open_ids:
            self.texts[ident] += data
        if self.link is not None:
            self.link.label += data


def plain(text):
    return re.sub(r"\s+", " ", text or "").strip()


def sheet_stops(page_html):
    """{sheet key ("9-12"): [Stop, ...]}, each stop's spoken name filled."""
    parser = _Sheets()
    parser.feed(page_html)
    for stops in parser.sheets.values():
        for stop in stops:
            if stop.label is not None:
                stop.spoken = plain(stop.label)
            elif stop.labelled_by:
                stop.spoken = plain(" ".join(parser.texts.get(i, "") for i in stop.labelled_by.split()))
    return parser.sheets


def answers_lines(stops, values):
    """The lines a sheet's "Salvar respostas" writes after its heading for
    these values ({field name: value}; the others blank), as the page's
    script writes them: a line's question and answer on one line, a box's
    question, its answer and a blank line."""
    lines = []
    for stop in stops:
        value = values.get(stop.name, "") or "(em branco)"
        if stop.kind == "input":
            lines.append("%s: %s" % (stop.spoken, value))
        elif stop.kind == "textarea":
            lines += [stop.spoken, value, ""]
    return lines


def saved_lines(text):
    """The answers of a saved file, without its four lines of heading."""
    return text.lstrip("\ufeff").replace("\r\n", "\n").split("\n")[4:]
