#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""The oscilloscope's whole task in the browser, by keyboard alone, with
Orca in its default mode: a blind student reads the inversor's transfer
curve by ear and writes what it found into the manual's sheets.

The page opened by its link to the inversor (#exemplo=inversor); Vi1 typed
0 (the sine's DC level) and the simulation switched ON; the page's
"Osciloscópio" opened; X-Y chosen (the mode's second choice, Down and
Space); the generator's amplitude typed 2000 mV (a sine of 1000 Hz, into
Vi1, as the page opens it); the screen reached, a slider: its name, its
point and its description heard, Orca in focus mode by itself, D and H
heard by the screen; Home and End, then the arrows, to both corners (where
Vo meets LimSup and LimInf, "saturado" one step past each), each point said
once; O turns the sound on, Space plays the curve (its sentence said
first), O turns it off, the description not read again. Then
"Manual acessível (HTML)" opens the manual's page in a second tab, where
the slope and the two corners Orca said are typed into roteiro 9.12's X-Y
line and activity 10.1's X-Y check, each sheet's answers saved and the
file checked. The corners must be the model's, LimSup and LimInf
over the gain −Rf/R1 of the example. What Orca said at each step:
OUT_DIR/chromium-oscilloscope-speech.md; what the synthesizer was given:
OUT_DIR/osc-heard.log.

    osc_task.py SITE OUT_DIR

Exits 0 when Orca said what it should, 1 otherwise, 77 (skipped) with the
reason where Orca, Chromium or the session cannot start.
"""

import os
import re
import sys
import time

sys.dont_write_bytecode = True  # (no __pycache__ in the source tree)
from kit.chromium import TOP, downloads, press_until, run_task, serve, start_chromium, type_text, wait_file  # noqa: E402
from kit.page import answers_lines, saved_lines, sheet_stops  # noqa: E402
from kit.report import skip  # noqa: E402

AMPLITUDE = "2000"
# The sheets' X-Y fields (their names in the form) and what Orca says on
# each, in their order: the slope, the corner at LimSup, the one at LimInf.
SHEETS = (("9-12", r"9\.12 Osciloscópio", "ombrix-folha-do-roteiro-9-12", ("xy", "canto", "canto-2"),
           (r"X-Y, inclinação da parte reta", r"canto em LimSup", r"canto em LimInf")),
          ("10-1", r"10\.1 Curva", "ombrix-folha-da-atividade-10-1", ("em", "canto", "canto-2"),
           (r"Em X-Y, inclinação", r"canto em LimSup", r"canto em LimInf")))


def decimal(v):
    """A number as the page says it: a decimal comma, "-" for minus."""
    return ("%g" % v).replace(".", ",")


def inversor():
    """The example's gain −Rf/R1 and limits, from the example as the
    release build lays it out (Vi1 Vi2 LimInf LimSup R1 Rf R2 Rx)."""
    with open(os.path.join(TOP, "build", "release", "app", "exemplos", "inversor.obx1"), encoding="latin-1") as f:
        values = [int(v) for v in f.read().splitlines()[5:13]]
    return -values[5] / values[4], values[3], values[2]


def last_match(orca, since, pattern):
    """The last thing Orca said after since that matches pattern (a match)."""
    found = None
    for at, text in orca.said():
        if at >= since:
            found = re.search(pattern, text) or found
    return found


def run(session, orca, keyboard, task, site):
    gain, lim_sup, lim_inf = inversor()
    corner_sup, corner_inf = lim_sup / gain, lim_inf / gain
    start_chromium(session, serve(session, site) + "#exemplo=inversor")
    found = {}

    with task.step("the page opens the inversor from its link", "(none)") as step:
        step.expect(r"R1, em ohms", seconds=180, since=1)
        step.expect(r"Aberto: Amplificador inversor", seconds=20, since=1)

    with task.step("Vi1 to 0, the sine's DC level; the simulation ON", "Tab to Vi1, 0; Tab until ON, Space") as step:
        step.check(press_until(keyboard, orca, "Tab", r"Vi1, em milivolts", 3), "Tab reaches Vi1")
        type_text(keyboard, "0")
        step.check(press_until(keyboard, orca, "Tab", r"\bON\b", 8), "Tab reaches ON")
        keyboard.keys("space")
        step.expect(r"Simulação ligada|pressionado", what="ON said pressed")

    with task.step("the page's oscilloscope opened", "Tab until \"Osciloscópio\", Enter") as step:
        step.check(press_until(keyboard, orca, "Tab", r"^Osciloscópio", 20), "Tab reaches the button \"Osciloscópio\"")
        since = time.time()
        keyboard.keys("Return")
        step.expect(r"expandido", since=since, what="Enter opens it (\"expandido\")")
        step.expect(r"Modo Y-T", since=since, what="its description said (the live region)")

    with task.step("X-Y chosen", "Tab past \"Copiar link\" and the screen to the mode's Y-T, Down, Space") as step:
        step.check(press_until(keyboard, orca, "Tab", r"Copiar link", 3), "Tab reaches \"Copiar link\"")
        keyboard.keys("Tab")  # (the screen)
        since = time.time()
        if press_until(keyboard, orca, "Tab", r"Y-T \(tensões no tempo\)", 1):
            keyboard.keys("Down")
            if not last_match(orca, since, r"X-Y \(Vo contra a entrada\).*\bselecionado"):
                keyboard.keys("space")
        else:
            step.note("the mode's choice not said on its Tab: Orca's Shift+R (previous radio button) finds X-Y")
            step.check(press_until(keyboard, orca, "shift+r", r"X-Y \(Vo contra a entrada\)", 7), "Shift+R reaches X-Y")
            keyboard.keys("space")
        step.expect(r"Modo X-Y", seconds=8, since=since, what="the description says X-Y (the live region)")

    with task.step("the generator's amplitude, %s mV" % AMPLITUDE, "Tab until the amplitude, %s" % AMPLITUDE) as step:
        step.check(press_until(keyboard, orca, "Tab", r"Amplitude de pico", 5), "Tab reaches the amplitude")
        since = time.time()
        type_text(keyboard, AMPLITUDE)
        step.expect(r"de -2 V a 2 V", seconds=8, since=since, what="the description says the new sweep, -2 V to 2 V")

    with task.step("the screen reached; its description heard", "Shift+Tab to the screen, D, H") as step:
        since = time.time()
        # (three stops back: the wave's choice, the mode's, the screen)
        step.check(press_until(keyboard, orca, "shift+Tab", r"Tela do osciloscópio", 3),
                   "Shift+Tab reaches the screen, said by its name")
        step.expect(r"Tela do osciloscópio.*Vi1 0 V, Vo 0 V", since=since,
                    what="its name and its value, the operating point, Vi1 0 V, Vo 0 V")
        step.expect(r"^A tecla O liga ou desliga o som\.", since=since,
                    what="its description says first how to turn the sound on")
        step.expect(r"Modo X-Y.*de -2 V a 2 V", since=since, what="the description said with the screen")
        step.expect(r"Modo de foco", since=since, what="Orca in focus mode by itself")
        # (No Insert+A: a slider's keys are the page's in Orca's focus mode.)
        since = time.time()
        keyboard.keys("d")
        step.expect(r"^Modo X-Y", since=since, what="D says the description again")
        since = time.time()
        keyboard.keys("h")
        step.expect(r"^Teclas na tela:", since=since, what="H says the keys")

    for limit, corner, end, toward, back, field, ending in (
            ("LimSup", corner_sup, "Home", "Right", "Left", "canto", "Vi1 -2 V, Vo 15 V, saturado"),
            ("LimInf", corner_inf, "End", "Left", "Right", "canto-2", "Vi1 2 V, Vo -15 V, saturado")):
        vo = decimal(lim_sup if limit == "LimSup" else lim_inf)
        at = re.escape("Vi1 %s V, Vo %s V" % (decimal(corner), vo))
        with task.step("to the corner at %s" % limit, "%s, %s until the corner, %s" % (end, toward, back)) as step:
            since = time.time()
            keyboard.keys(end)
            step.expect(re.escape(ending), since=since, what="%s: the end, saturado" % end)
            orca.quiet(0.8, limit=3)
            said = [text for at, text in orca.said() if at >= since and ending in text]
            step.check(len(said) == 1, "  said once (the slider's value, not the live region too): %r" % said)
            step.check(press_until(keyboard, orca, toward, at + "$", 10), "%s reaches the corner: %s" % (toward, at))
            said = last_match(orca, since, r"^Vi1 (-?[\d,]+) V, Vo %s V$" % re.escape(vo))
            found[field] = said.group(1) if said else ""
            since = time.time()
            keyboard.keys(back)
            step.expect(r"Vo %s V, saturado" % re.escape(vo), since=since, what="one step past it: saturado")

    with task.step("the curve played, then the sound off", "O, Space, O") as step:
        since = time.time()
        keyboard.keys("o")
        step.expect(r"Som ligado|Sem saída de som|não produz som", since=since, what="O: the sound said on (or why there is none)")
        orca.quiet(1, limit=4)
        since = time.time()
        keyboard.keys("space")
        step.expect(r"^Curva de Vo contra Vi1, de -2 V a 2 V", since=since, what="Space: the sentence said first")
        slope = last_match(orca, since, r"ganho (-?[\d,]+) V/V")
        found["xy"] = slope.group(1) if slope else ""
        time.sleep(2)
        since = time.time()
        keyboard.keys("o")
        step.expect(r"Som desligado", since=since, what="O: the sound said off")
        orca.quiet(1, limit=4)
        step.refuse(r"Teclas na tela", what="O reads no description again (the keys not said)")
        step.check(found == {"canto": decimal(corner_sup), "canto-2": decimal(corner_inf), "xy": decimal(gain)},
                   "Orca said the model's corners, %s V and %s V, and slope, %s V/V: %r"
                   % (decimal(corner_sup), decimal(corner_inf), decimal(gain), found))

    with open(os.path.join(site, "Ombrix.html"), encoding="utf-8") as f:
        stops = sheet_stops(f.read())
    with task.step("the manual's page in a second tab", "Shift+Tab until \"Manual acessível (HTML)\", Enter") as step:
        step.check(press_until(keyboard, orca, "shift+Tab", r"Manual acessível", 12), "Shift+Tab reaches the manual's link")
        since = time.time()
        keyboard.keys("Return")
        step.expect(r"Manual do usuário", seconds=30, since=since, what="the manual's page opens")
    for key, heading, stem, names, labels in SHEETS:
        values = {names[0]: found["xy"], names[1]: found["canto"], names[2]: found["canto-2"]}
        with task.step("%s: the X-Y values typed" % key, "H until /%s/, Tab until its X-Y line, the three values"
                       % heading) as step:
            step.check(press_until(keyboard, orca, "h", heading, 40), "H reaches the heading")
            for n, (name, label) in enumerate(zip(names, labels)):
                step.check(press_until(keyboard, orca, "Tab", label, 70 if n == 0 else 1),
                           "Tab reaches /%s/" % label)
                type_text(keyboard, values[name])
                orca.quiet(0.6, limit=8)
            step.check(press_until(keyboard, orca, "Tab", r"Salvar respostas", 8), "Tab reaches \"Salvar respostas\"")
            since = time.time()
            keyboard.keys("Return")
            saved = wait_file(downloads(session), re.escape(stem) + r".*\.txt$", since=since)
            step.check(saved, "the answers downloaded as %s…txt" % stem)
            if saved:
                with open(saved, encoding="utf-8-sig") as f:
                    got = saved_lines(f.read())
                wanted = answers_lines(stops[key], values)
                step.check(got[:len(wanted)] == wanted, "the file holds the three values under their fields' names: %r"
                           % [line for line in got if re.search(r"inclinação|canto", line)])


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    site, out_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not os.path.isfile(os.path.join(site, "index.html")):
        skip("no browser build in %s: run ./make.sh web first" % site)
    return run_task(out_dir, "Chromium oscilloscope", lambda session, orca, keyboard, task:
                    run(session, orca, keyboard, task, site), heard="osc-heard.log")


if __name__ == "__main__":
    sys.exit(main())
