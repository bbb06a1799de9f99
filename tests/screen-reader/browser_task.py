#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""A roteiro's whole task in the browser, by keyboard alone, with Orca.

Debian's Chromium (not headless) shows the browser's build, served on this
computer, in a private session with Orca (the kit beside this file); Orca is
in its default mode (browse mode in a page). The task, as a blind student does it: open
an example from the page's list, change a value, switch ON and hear Vo, open
"Sobre..." and close it, make a short circuit (R2 and Rx to 0 with Vi2 not
0: the program switches OFF and says so in a box), switch OFF, save under
a new name in Chromium's own save dialog (the file checked against the
Linux save) and come back to the program; at each step, what Orca says is
checked and kept (OUT_DIR/chromium-speech.md).

    browser_task.py SITE OUT_DIR [CIRCUIT_REFERENCE]

SITE is build/web; CIRCUIT_REFERENCE, the Linux build's circuit_reference,
gives the reading Orca must say (without it, any reading of Vo will do).
Exits 0 when Orca said what it should, 1 otherwise, 77 (skipped) with the
reason where Orca, Chromium or the session cannot start.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # (no __pycache__ in the source tree)
from kit.chromium import TOP, find_file, press_until, run_task, serve, start_chromium  # noqa: E402
from kit.report import skip  # noqa: E402

EXAMPLE = "inversor.obx1"
EXAMPLE_TITLE = "Amplificador inversor"
NEW_RF = "20000"
NEW_NAME = "meu-inversor"


def example_values():
    """The example's eight values (Vi1 Vi2 LimInf LimSup R1 Rf R2 Rx), as
    the release build lays it out and the browser's build has it."""
    example = os.path.join(TOP, "build", "release", "app", "exemplos", EXAMPLE)
    if not os.path.isfile(example):
        return None
    with open(example, encoding="latin-1") as f:
        return f.read().splitlines()[5:13]


def expected_vo(reference, values):
    """Vo as the Linux program shows it for these values."""
    if not reference or not os.access(reference, os.X_OK) or not values:
        return None
    displays = subprocess.run([reference, "DISPLAYS", ","] + values, capture_output=True, text=True, check=True)
    return displays.stdout.strip().split("|")[1]


def run(session, orca, keyboard, task, site, reference):
    values = example_values()
    if values:
        values[5] = NEW_RF
    vo = expected_vo(reference, values)
    # The fields at the save: Rf changed, then the short circuit's R2 = 0,
    # Vi2 = 100 mV and Rx = 0.
    saves = []
    if values:
        saves = linux_saves(reference, values[:1] + ["100"] + values[2:6] + ["0", "0"])
    vo_pattern = re.escape("Vo: " + vo) if vo else r"Vo: -?[\d,]+ m?V"
    start_chromium(session, serve(session, site))

    with task.step("the page opens; the program's first focus", "(none)") as step:
        # (The program is 3 MB of WebAssembly, compiled on a busy machine.)
        step.expect(r"R1, em ohms", seconds=180)
        step.refuse(r"\bentrada\b", "no unnamed text box (\"entrada\")")

    with task.step("open an example from the page's list", "Tab until \"%s\", Enter" % EXAMPLE_TITLE) as step:
        # (Orca's reading of the page as it opens may have put the page's
        # focus on the list already: Tab then goes round the browser.)
        step.check(press_until(keyboard, orca, "Tab", re.escape(EXAMPLE_TITLE), 30), "Tab reaches the list's " + EXAMPLE_TITLE)
        keyboard.keys("Return")
        step.expect(re.escape("Aberto: " + EXAMPLE_TITLE))

    with task.step("change a value: Rf", "Shift+Tab until Rf, %s, Up, Down" % NEW_RF) as step:
        step.check(press_until(keyboard, orca, "shift+Tab", r"Rf, em ohms", 8), "Shift+Tab reaches Rf")
        keyboard.type(NEW_RF)
        keyboard.keys("Up")
        step.expect(str(int(NEW_RF) + 1), what="Up: Orca says the new value %d" % (int(NEW_RF) + 1))
        keyboard.keys("Down")
        step.expect(r"\b%s\b" % NEW_RF, what="Down: back to " + NEW_RF)

    with task.step("switch ON and learn Vo", "Tab until ON, Space") as step:
        step.check(press_until(keyboard, orca, "Tab", r"\bON\b", 6), "Tab reaches ON")
        keyboard.keys("space")
        step.expect(r"Simulação ligada|pressionado", what="ON said pressed")
        step.expect(vo_pattern, seconds=15, what="the reading said: %s" % (vo and "Vo: " + vo or "a Vo"))

    with task.step("open \"Sobre...\" and close it", "Alt+J, S, then Space") as step:
        keyboard.keys("alt+j")
        step.expect(r"Ajuda|Arquivo de ajuda", what="Alt+J: the Ajuda menu")
        since = time.time()
        keyboard.keys("s")
        step.expect(r"Sobre\.\.\. diálogo", since=since, what="S: \"Sobre...\" named, as a dialog")
        for text in ("Ombrix", "Versão", "2009 - 2026", "Equipe Kestrovan de Ensino", "contato@kestrovan.com.br"):
            step.expect(re.escape(text), seconds=5, what="\"Sobre...\" read with \"%s\"" % text)
        # Orca reads the menu as it opens, its one separator with it; had it
        # taken the S as its own command it would have said a second.
        step.refuse(r"separador", "Orca never takes the S as its own command (\"separador\" beyond the menu's one)",
                    allowed=1)
        keyboard.keys("space")
        step.expect(r"\bON\b", what="Space closes it: back on ON")

    with task.step("a short circuit while ON: R2 = 0, Vi2 = 100 mV, Rx = 0", "Shift+Tab until R2, 0, Tab, 100, Tab, 0") as step:
        step.check(press_until(keyboard, orca, "shift+Tab", r"R2, em ohms", 10), "Shift+Tab reaches R2")
        keyboard.type("0")
        keyboard.keys("Tab")
        keyboard.type("100")
        keyboard.keys("Tab")
        keyboard.type("0")
        step.expect(r"Curto-circuito em Vi2", what="the short circuit's message said")
        time.sleep(3)
        step.count(r"Curto-circuito em Vi2", 2, "the message said once, or twice (Orca's own: the box, then its OK)")
        keyboard.keys("Return")
        step.expect(r"Rx, em ohms", what="Enter answers it: back on Rx")

    with task.step("switch OFF", "Tab until OFF, Space") as step:
        step.check(press_until(keyboard, orca, "Tab", r"\bOFF\b", 6), "Tab reaches OFF")
        keyboard.keys("space")
        step.expect(r"OFF.*pressionado|pressionado|Simulação desligada", what="OFF said pressed")

    with task.step("save, from OFF, under a new name", "Alt+A, S, the new name, Enter (Alt+S)") as step:
        keyboard.keys("alt+a")
        step.expect(r"Novo", what="Alt+A: the Arquivo menu, on Novo")
        since = time.time()
        keyboard.keys("s")
        step.expect(r"seletor de arquivos|diálogo", seconds=15, since=since,
                    what="S: \"Salvar\" asks the browser's save dialog for a name")
        step.refuse(r"separador", "Orca never takes the S as its own command (\"separador\" beyond the menu's two)",
                    allowed=2)
        # The name offered has its stem selected: the new one is typed over
        # it, the extension kept.
        keyboard.type(NEW_NAME)
        since = time.time()
        keyboard.keys("Return")
        # (Chromium's own dialog on Debian 12, GTK's, presses none of its
        # buttons on Enter: its "Salvar" is pressed by its access key.)
        if not orca.wait_said(r"quadro", 3, since=since):
            step.note("Enter left Chromium's dialog open; Alt+S, its \"Salvar\"'s access key, pressed")
            keyboard.keys("alt+s")
        step.expect(re.escape("Circuito salvo: %s.obx1" % NEW_NAME), seconds=15,
                    what="the circuit said saved, under its new name")
        saved = find_file(session.home, NEW_NAME + ".obx1")
        step.check(saved, "the circuit is in %s.obx1, where the dialog started" % NEW_NAME)
        if saved and saves:
            with open(saved, "rb") as f:
                content = f.read()
            step.check(any(content == reference for reference in saves),
                       "the file holds the Linux save's bytes of the circuit in the fields: %r" % content)

    with task.step("back in the program", "Tab") as step:
        keyboard.keys("Tab")
        step.expect(r"\bON\b", what="Tab from OFF reaches ON: the keyboard is back in the program")


def linux_saves(reference, values):
    """The bytes the Linux program saves for the circuit, dated today or
    tomorrow (a run past midnight), as the Brazilian short date has it."""
    if not reference or not os.access(reference, os.X_OK):
        return []
    saves = []
    with tempfile.TemporaryDirectory() as work:
        for day in (0, 1):
            date = time.strftime("%d/%m/%Y", time.localtime(time.time() + day * 86400))
            path = os.path.join(work, "%d.obx1" % day)
            subprocess.run([reference, "SAVE", path, date] + values, check=True)
            with open(path, "rb") as f:
                saves.append(f.read())
    return saves


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    site, out_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    reference = sys.argv[3] if len(sys.argv) > 3 else None
    if not os.path.isfile(os.path.join(site, "index.html")):
        skip("no browser build in %s: run ./make.sh web first" % site)
    return run_task(out_dir, "Chromium", lambda session, orca, keyboard, task:
                    run(session, orca, keyboard, task, site, reference))


if __name__ == "__main__":
    sys.exit(main())
