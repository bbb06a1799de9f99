#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""The manual's page read and filled in Chromium with Orca, as a blind
student does it, Orca in its default mode (browse mode in a page).

Ombrix.html, served beside the browser's program. For roteiro 9.12 and then
activity 10.1: H until the sheet's heading; Down, line by line, through its
text to the next heading; back to the heading (Shift+H); Tab through its
fields, a value typed in each (the teacher's visto left to the teacher);
then its "Salvar respostas", whose file must hold every value under its
field's name. Then the page is reloaded and each sheet saved again from its
heading (B, Orca's next button): the answers came back from the browser's
storage. Orca must say each field's name as the page gives it, once on its
sheet. All it said is kept, step by step (OUT_DIR/chromium-manual-speech.md),
what it said on each field's Tab (OUT_DIR/manual-fields.md), and what the
synthesizer was given, speech-dispatcher's symbols put into words: what the
student hears (OUT_DIR/manual-heard.log).

    manual_task.py SITE OUT_DIR

SITE is build/web. Exits 0 when Orca said what it should, 1 otherwise, 77
(skipped) with the reason where Orca, Chromium or the session cannot start.
"""

import os
import re
import sys
import time

sys.dont_write_bytecode = True  # (no __pycache__ in the source tree)
from kit.chromium import downloads, press_until, read_on, run_task, serve, start_chromium, type_text, wait_file  # noqa: E402
from kit.page import answers_lines, saved_lines, sheet_stops  # noqa: E402
from kit.report import skip  # noqa: E402

# What a pair types in roteiro 9.12: the numbers the program shows (the
# teacher's edition has them), as a student types them, in volts.
ROTEIRO = ("9-12", r"9\.12 Osciloscópio", r"Folha da bancada", "ombrix-folha-do-roteiro-9-12", {
    "nome": "Ana Lima", "numero": "7", "nome-2": "Bia Reis", "numero-2": "8", "turma": "2B",
    "data": "04/01/2027", "calculo": "ganho -10; picos pedidos 20 V e -20 V; Vo de -15 V a 15 V",
    "yt": "2", "ch1": "-2", "ch1-2": "4", "yt-2": "15", "ch2": "-15", "ch2-2": "30",
    "vo": "invertida", "o": "sim", "ganho": "-7,5", "xy": "-10", "canto": "-1,5", "canto-2": "1,5",
    "comparacao": "Não: com a saída limitada, os picos não medem o ganho.",
    "questao": "1500 mV; de -10 V a 10 V; ganho -10",
})
NOT_TYPED = {"visto"}  # the teacher's


def sweep_values():
    """Activity 10.1's table as a student fills it from the inversor's
    gain (−10) and limits (±15 V), in volts with a decimal comma."""
    values = {}
    for n, mv in enumerate(range(-2000, 2001, 250), start=1):
        asked = -10 * mv / 1000
        shown = max(-15, min(15, asked))
        values["p%d-calc" % n] = ("%g" % asked).replace(".", ",")
        values["p%d-prog" % n] = ("%g" % shown).replace(".", ",")
        values["p%d-sat" % n] = "sim" if abs(asked) > 15 else "não"
    return values


ACTIVITY = ("10-1", r"10\.1 Curva", r"11\. Exercícios", "ombrix-folha-da-atividade-10-1", {
    "nome": "Ana Lima", "numero": "7", "turma": "2B", "data": "04/01/2027", **sweep_values(),
    "limsup": "15 V", "liminf": "-15 V", "a": "-1500 mV", "liminf-2": "1500 mV", "inclinacao": "-0,01 V/mV",
    "em": "-10", "canto": "-1,5", "canto-2": "1,5", "diferencas": "nenhuma",
})


def spoken_pattern(name):
    """Orca's words for a field's name: its start, as the page gives it."""
    return re.escape(name[:40]).replace(r"\ ", r"\s+")


def read_sheet(keyboard, orca, task, sheet, reading):
    key, heading, next_heading = sheet[:3]
    with task.step("%s: to its heading" % key, "H until /%s/" % heading) as step:
        step.check(press_until(keyboard, orca, "h", heading, 40), "H reaches the heading /%s/" % heading)
    with task.step("%s: its text read line by line" % key, "Down until /%s/" % next_heading) as step:
        heard = read_on(keyboard, orca, "Down", next_heading, 250)
        step.check(heard and any(re.search(next_heading, t) for t in heard[-1]),
                   "Down reads on to the next heading (%d lines)" % len(heard))
        step.refuse(r"_{3}|sublinhado sublinhado", "no blank read out as underscores")
        reading.append("## %s\n" % key)
        reading += ["%3d. %s" % (n, " | ".join(said)) for n, said in enumerate(heard, start=1)]
        reading.append("")


def fill_sheet(keyboard, orca, task, sheet, stops, fields):
    key, heading, _, file_stem, values = sheet
    with task.step("%s: back to its heading" % key, "Shift+H until /%s/" % heading) as step:
        step.check(press_until(keyboard, orca, "shift+h", heading, 4), "Shift+H comes back to the heading")
    with task.step("%s: its fields, a value typed in each" % key, "Tab, then the value") as step:
        fields.append("## %s\n\n| field | Orca on its Tab | typed |\n|---|---|---|" % key)
        spoken = [s.spoken for s in stops if s.kind in ("input", "textarea")]
        twice = sorted({n for n in spoken if spoken.count(n) > 1})
        step.check(not twice, "no two fields of the sheet have the same name%s" % (": %r" % twice if twice else ""))
        missed = []
        for stop in stops:
            if stop.kind == "button" and stop.name != "imprimir":
                break
            since = time.time()
            reached = press_until(keyboard, orca, "Tab", spoken_pattern(stop.spoken), 2)
            said = [t for at, t in orca.said() if at >= since and t not in ("tab",)]
            typed = values.get(stop.name, "") if stop.kind in ("input", "textarea") and stop.name not in NOT_TYPED else ""
            if not reached:
                missed.append(stop.spoken)
            elif typed:
                type_text(keyboard, typed)
                orca.quiet(0.6, limit=8)
            fields.append("| %s | %s | %s |" % (stop.spoken, " / ".join(said).replace("|", "\\|"), typed))
        fields.append("")
        step.check(not missed, "Tab reaches each stop of the sheet, Orca saying its name%s"
                   % (": missed %r" % missed if missed else ""))
    save_sheet(keyboard, orca, task, sheet, stops, "Tab", "saved")


def save_sheet(keyboard, orca, task, sheet, stops, key, why):
    """The sheet's "Salvar respostas" reached by key and pressed: the file
    downloaded holds the values typed, each under its field's name."""
    name, _, _, file_stem, values = sheet
    typed = {k: v for k, v in values.items() if k not in NOT_TYPED}
    with task.step("%s: \"Salvar respostas\" (%s)" % (name, why), "%s until the button, Enter" % key) as step:
        step.check(press_until(keyboard, orca, key, r"Salvar respostas", 4), "%s reaches \"Salvar respostas\"" % key)
        since = time.time()
        keyboard.keys("Return")
        saved = wait_file(downloads(task.session), re.escape(file_stem) + r".*\.txt$", since=since)
        step.check(saved, "the answers downloaded as %s…txt" % file_stem)
        if saved:
            with open(saved, encoding="utf-8-sig") as f:
                got = saved_lines(f.read())
            wanted = answers_lines(stops, typed)
            wrong = [(w, g) for w, g in zip(wanted, got) if w != g] + ([("(%d lines)" % len(wanted), "(%d)" % len(got))]
                                                                       if len(got) < len(wanted) else [])
            step.check(not wrong, "the file holds each value typed under its field's name, in order%s"
                       % (": first difference %r" % (wrong[:1],) if wrong else ""))
        step.expect(r"baixado|Entregue-o ao professor|download", seconds=8, since=since,
                    what="Orca says the answers were downloaded")


def run(session, orca, keyboard, task, site):
    with open(os.path.join(site, "Ombrix.html"), encoding="utf-8") as f:
        stops = sheet_stops(f.read())
    start_chromium(session, serve(session, site) + "Ombrix.html")
    reading = ["# Ombrix.html read line by line with Orca in Chromium (Down, in browse mode)\n"]
    fields = ["# Ombrix.html: what Orca said on each field's Tab\n"]
    try:
        with task.step("the manual's page opens", "(none)") as step:
            step.expect(r"Manual do usuário", seconds=60, since=1)
        for sheet in (ROTEIRO, ACTIVITY):
            read_sheet(keyboard, orca, task, sheet, reading)
            fill_sheet(keyboard, orca, task, sheet, stops[sheet[0]], fields)
        with task.step("the page reloaded: its answers kept in this browser", "F5") as step:
            keyboard.keys("F5")
            step.expect(r"Manual do usuário", seconds=30)
        for sheet in (ROTEIRO, ACTIVITY):
            with task.step("%s: to its heading again" % sheet[0], "H until /%s/" % sheet[1]) as step:
                step.check(press_until(keyboard, orca, "h", sheet[1], 40), "H reaches the heading")
            save_sheet(keyboard, orca, task, sheet, stops[sheet[0]], "b", "after the reload, from the storage")
    finally:
        for name, lines in (("manual-reading.md", reading), ("manual-fields.md", fields)):
            with open(os.path.join(task.out_dir, name), "w") as f:
                f.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    site, out_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not os.path.isfile(os.path.join(site, "Ombrix.html")):
        skip("no manual's page in %s: run ./make.sh web first" % site)
    return run_task(out_dir, "Chromium manual", lambda session, orca, keyboard, task: run(session, orca, keyboard, task, site),
                    pause=0.3, heard="manual-heard.log")


if __name__ == "__main__":
    sys.exit(main())
