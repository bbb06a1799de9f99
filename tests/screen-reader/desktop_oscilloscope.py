# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""The oscilloscope's part of the desktop task (desktop_task.py runs it in
its session), as roteiro 9.12 asks of a blind student: open the inversor,
type 0 in Vi1, switch ON, open the oscilloscope (F8), choose X-Y and the
generator's 2000 mV (sine and 1 kHz into Vi1 are the window's own), Tab
round to the screen and hear its description, say it again (D), hear the
keys (H), walk the curve to both corners (Home, then Right while Orca says
"saturado"; End, then Left), play it (Space: the sentence first), turn the
sound off (O), close the window; then, in the manual's page Ombrix.html
in Chromium, write the slope and the two corners' voltages heard into the
roteiro's fields, each field said by its name, and save the sheet's
answers, the file holding them.

Where Qt has no announcements (before 6.8) or Orca does not speak them,
the keys on the screen say nothing by themselves: without
--expect-announcements what they say is noted, and the values are those
of the description Orca reads as the focus comes to the screen.
"""

import os
import re
import time

from browser_task import start_chromium

# The inversor's curve with Vi1 = 0 and the generator's 2000 mV of peak.
AMPLITUDE = "2000"
WANTED = {"slope": "-10", "upper": "-1,5", "lower": "1,5"}
NUMBER = r"(-?\d+(?:,\d+)?)"
# The roteiro's fields, as the page names them, and what goes in each.
FIELDS = (("X-Y, inclinação da parte reta, em volts por volt", "slope"),
          ("canto em LimSup, Vi1, em volts", "upper"),
          ("canto em LimInf, Vi1, em volts", "lower"))
FIND = "X-Y, inclinação da parte"  # the first field's label, found as a student finds it
# What Orca says when it takes the label's first letter, X, for its own
# command in the page's browse mode (the next check box): typed into the
# find's box, the letters are echoed, and the text found said.
BROWSE_MODE_X = r"^(Não há mais caixas de seleção|No more check boxes)|caixa de seleção|check box"
# What Orca says as the find opens: its box, or again the box's text,
# selected.
FIND_OPENED = r"^(Find|Localizar)\b|^(selecionado|selected)$"
# An ALSA output that plays to nowhere: the session has no sound device.
ASOUNDRC = "pcm.!default { type null }\n"


def silent_sound(home):
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write(ASOUNDRC)


def once(said, pattern):
    return sum(len(re.findall(pattern, s)) for s in said) == 1


def run(desk):
    values = oscilloscope(desk)
    page(desk, values)


def heard(desk, said, title, pattern):
    """A key's words: required with announcements, noted without."""
    if desk.announcements:
        return desk.check(desk.says(said, pattern), "%s is said" % title)
    desk.note("%s: %s" % (title, "said" if desk.says(said, pattern) else "not said by itself"))
    return desk.says(said, pattern)


def walk(desk, start, toward, title):
    """Start (Home or End) said saturated, then toward the curve's middle one
    step at a time until a point is not saturated: the corner. Its input, in
    volts, as Orca said it (None if the keys said nothing)."""
    key, step, says = desk.key, desk.step, desk.says
    key(start)
    said = step(start + ": the curve's end, saturated", r"saturado", 5)
    if not heard(desk, said, start + ": the end, \"saturado\"", r"Vi1 -?2 V, Vo -?15 V, saturado"):
        for _ in range(5):  # (nothing to listen to: the corner is five steps in)
            key(toward)
        step(toward + " ×5", None, 3)
        return None
    for n in range(1, 11):
        key(toward)
        said = step("%s %d: %s" % (toward, n, title), r"Vi1 ", 5)
        point = [s for s in said if re.search(r"Vi1 -?[\d,]+ V, Vo", s)]
        if point and "saturado" not in point[-1]:
            desk.check(n == 5, "%s: the corner %d steps in (said %r)" % (title, n, point[-1]))
            found = re.search(r"Vi1 " + NUMBER + " V", point[-1])
            return found and found.group(1)
        if not point:
            desk.check(False, "%s %d says the point" % (toward, n))
            return None
    desk.check(False, "%s: a point not saturated within ten steps" % title)
    return None


def tab_to(desk, pattern, limit, key="Tab"):
    """Presses key until Orca says pattern (at most limit times); what it
    said at the last."""
    for n in range(limit):
        desk.key(key)
        said = desk.step("%s %d: towards /%s/" % (key, n + 1, pattern), pattern, 3)
        if desk.says(said, pattern):
            break
    return said


def focus_mode_by_hand(desk):
    """Orca's focus mode by its own key (Orca+A), as a student does where
    Orca did not switch to it by itself on a Tab to a field (Orca 43 at
    times): typed in browse mode, a digit would be a heading's level."""
    for _ in range(2):
        desk.key("Insert+a")
        said = desk.step("Orca+A: Orca's focus mode", r"^Modo de (foco|navegação)", 4)
        if desk.says(said, r"^Modo de foco"):
            desk.note("Orca did not switch to its focus mode in the field by itself; Orca+A did")
            return True
    desk.check(False, "Orca+A switches Orca to its focus mode")
    return False


def oscilloscope(desk):
    key, step, says, check = desk.key, desk.step, desk.says, desk.check
    silent_sound(desk.session.home)

    # 1. The inversor opened again, Vi1 0, ON.
    key("alt+a")
    step("Alt+A: Arquivo", r"Novo|Abrir", 4)
    key("a")
    step("A: Abrir", None, 5)
    desk.type_text(desk.example)
    desk.orca.until(1.5)
    key("Return")
    said = step("the inversor opened: back on OFF", r"OFF", 6)
    check(desk.active_window() == "Ombrix", "the inversor opened, the program's window active (%r)"
          % desk.active_window())
    check(says(said, r"\bOFF\b"), "the focus is back on OFF, where it was, and said")
    # (The focus comes back where it was: on OFF.)
    said = tab_to(desk, r"Vi1, em milivolts", 4)
    check(says(said, r"Vi1, em milivolts.*\b500\b"), "Tab reaches Vi1, said with the file's 500")
    desk.type_text("0")
    step("0 typed into Vi1", None, 2)
    key(*["Tab"] * 8)
    said = step("Tab ×8: ON", r"\bON\b", 4)
    check(says(said, r"\bON\b"), "Tab ×8 from Vi1 reaches ON")
    key("space")
    said = step("Space: ON, Vo 0 V", r"Vo: 0 V", 6)
    if desk.announcements:
        check(says(said, r"Vx: 0 V, Vo: 0 V"), "switched ON with Vi1 0: Vo 0 V is said")

    # 2. F8: the oscilloscope, its screen said.
    key("F8")
    said = step("F8: the oscilloscope", r"Tela do osciloscópio", 8)
    check(desk.active_window() == "Osciloscópio", "F8 opens the oscilloscope (%r)" % desk.active_window())
    check(says(said, r"Tela do osciloscópio"), "its screen is said by its name")
    check(says(said, r"Modo Y-T"), "its description is said, in Y-T")

    # 3. X-Y, the generator's choices, round to the screen with Tab.
    key("Tab")
    said = step("Tab: the mode", r"Modo Y-T", 3)
    check(once(said, r"Modo Y-T"), "Tab says the mode once: %s" % said)
    key("Right")
    said = step("Right: X-Y", r"Modo X-Y", 4)
    check(says(said, r"Modo X-Y"), "Right chooses X-Y, said")
    tabs = [("the waveform, sine already", r"Onda senoidal", r"Onda senoidal"),
            ("the amplitude", r"Amplitude do gerador, em milivolts de pico", r"\b1000\b"),
            ("the frequency, 1 kHz already", r"Frequência do gerador, em hertz", r"\b1000\b"),
            ("the generator's input, Vi1 already", r"\bVi1\b", r"\bVi1\b"),
            ("channel 1's scale", r"Canal 1", None), ("channel 2's scale", r"Canal 2", None),
            ("the time base", r"Base de tempo", None),
            ("the sound, on with a screen reader", r"Som da curva", r"Som da curva caixa de seleção selecionad"),
            ("the pitch's inversion, off", r"Inverter tons", r"não selecionad"),
            ("the points table", r"Tabela dos pontos X-Y", None)]
    for title, name, value in tabs:
        key("Tab")
        said = step("Tab: " + title, name, 3)
        if not once(said, name) and says(said, r"^tabela com \d+ linhas \d+ colunas " + name):
            # Qt 6.8's table gives its name for its help text too, which
            # Orca 48 says after the table's size.
            desk.note("Tab says %s, and Orca 48 its name again as its help text: %s" % (title, said))
        else:
            check(once(said, name), "Tab says %s once: %s" % (title, said))
        if value:
            check(says(said, value), "%s: /%s/" % (title, value))
        if title == "the amplitude":
            desk.type_text(AMPLITUDE)
            said = step(AMPLITUDE + " typed", None, 2)
    key("Tab")
    said = step("Tab: round to the screen, its X-Y description", r"Tela do osciloscópio", 6)
    check(once(said, r"Tela do osciloscópio"), "Tab round to the screen says it once: %s" % said)
    description = " ".join(said)
    check(says(said, r"Modo X-Y.*Vi1 de -2 V a 2 V"), "the description says X-Y over the 2000 mV swing")
    slope = re.search(r"inclinação " + NUMBER, description)
    upper = re.search(r"Vi1 = " + NUMBER + r" V, onde encontra LimSup", description)
    lower = re.search(r"Vi1 = " + NUMBER + r" V, onde encontra LimInf", description)
    check(slope and upper and lower, "the description says the slope and where the straight part meets each limit")
    values = {"slope": slope and slope.group(1), "upper": upper and upper.group(1), "lower": lower and lower.group(1)}

    # 4. D: the description again.
    key("d")
    said = step("D: the description again", r"Modo X-Y", 6)
    heard(desk, said, "D: the description again", r"Modo X-Y.*inclinação")
    key("h")
    said = step("H: the keys", r"Teclas na tela", 6)
    heard(desk, said, "H: the keys", r"^Teclas na tela: setas esquerda e direita, um passo")

    # 5. Both corners walked to.
    for start, toward, name in (("Home", "Right", "upper"), ("End", "Left", "lower")):
        corner = walk(desk, start, toward, "the corner at " + ("LimSup" if name == "upper" else "LimInf"))
        if corner is not None:
            check(corner == values[name], "the corner walked to is the description's: %s V" % corner)
            values[name] = corner

    # 6. Space plays it, the sentence first; O turns the sound off; P then
    # says so; Esc closes the window.
    key("space")
    said = step("Space: what is about to play, then the curve", r"Curva de Vo contra Vi1", 6)
    heard(desk, said, "Space: the sentence before the sound",
          r"Curva de Vo contra Vi1, de -2 V a 2 V: saturada em 15 V até -1,5 V; desce com ganho -10 V/V até 1,5 V")
    if desk.announcements:
        check(not says(said, r"não produz som|Sem saída de som|Som desligado"), "the curve plays: %s" % said)
    key("s")
    step("S: the sound stopped", r"Som parado", 3)
    key("o")
    said = step("O: the sound turned off", r"Som desligado", 4)
    heard(desk, said, "O: \"Som desligado\"", r"^Som desligado$")
    key("p")
    said = step("P: the sentence, and the sound is off", r"a tecla O liga", 5)
    heard(desk, said, "P with the sound off: the sentence and \"Som desligado\"", r"Som desligado: a tecla O liga")
    key("Escape")
    said = step("Esc: back in the program", r"\bON\b|Ombrix", 4)
    check(desk.active_window() == "Ombrix", "Esc closes it (%r)" % desk.active_window())
    for name, wanted in WANTED.items():
        check(values[name] == wanted, "%s heard: %s (the right answer %s)" % (name, values[name], wanted))
    return values


def page(desk, values):
    """The roteiro's fields in the manual's page, in Chromium."""
    key, step, says, check = desk.key, desk.step, desk.says, desk.check
    manual = os.path.join(os.path.dirname(os.path.abspath(desk.program)), "Ombrix.html")
    if not os.path.isfile(manual):
        check(False, "the manual's page is beside the program: %s" % manual)
        return
    start_chromium(desk.session, "file://" + manual)
    # (Orca says the window's title, which may still be Chromium's
    # "Untitled", then the page's landmarks or its title as it loads.)
    said = step("Chromium: the manual's page", r"Página tem \d+ marcos|Manual do usuário", 40)
    check(says(said, r"Página tem \d+ marcos|Manual do usuário"), "the page is said as it opens")
    desk.orca.quiet(3, 60)  # (Orca reads the page on: a student waits, or stops it)
    # (Typed into the page, in Orca's browse mode, the letters would be
    # Orca's commands: the find's box must have the focus first, and keep
    # it. Once here Orca 43 said a field of the page just after it; at
    # other times it said the box, yet took the label's letters for its
    # commands ("Não há mais caixas de seleção" for the X): heard, the
    # find is opened again, once Orca is quiet, and the label typed again.)
    stray = None  # (what Orca said as the label was typed, in its browse mode)
    for attempt in range(3):
        key("ctrl+f")
        said = step("Ctrl+F: Chromium's find", FIND_OPENED, 5)
        later = step("a moment later", None, 2)
        kept = says(said, FIND_OPENED) and not any(re.search(r"entrada", s) for s in later)
        if not kept:
            continue
        desk.type_text(FIND)
        desk.orca.quiet(1, 10)
        typed = step("the first field's label typed into the find", None, 1)
        stray = [s for s in typed if re.search(BROWSE_MODE_X, s)]
        if not stray:
            break
        desk.note("the label typed went to Orca, not to the find's box: %s" % stray[:3])
        desk.orca.quiet(2, 60)
    if not check(stray == [], "Ctrl+F opens Chromium's find, said, its box keeping the focus for the "
                 "label typed%s" % (" (at the %d. time)" % (attempt + 1) if attempt else "")):
        return
    key("Return", "Escape")
    step("the first field's label found, the find closed", None, 4)
    focus_mode = False  # (Orca's browse mode, in a page)
    for n, (name, which) in enumerate(FIELDS):
        key("Tab")
        said = step("Tab: " + name, re.escape(name), 5)
        check(once(said, re.escape(name)), "Tab says the field %r once: %s" % (name, said))
        focus_mode = says(said, r"^Modo de foco") or focus_mode and not says(said, r"^Modo de navegação")
        if not focus_mode:
            focus_mode = focus_mode_by_hand(desk)
        if values[which]:
            desk.type_text(values[which])
        said = step("typed: %s" % values[which], None, 2)
    # Back to the first: its name said with the value typed.
    key("shift+Tab", "shift+Tab")
    said = step("Shift+Tab ×2: the first field again, with its value", re.escape(FIELDS[0][0]), 5)
    check(says(said, re.escape(values["slope"] or "?")), "the slope is in its field: %s" % said)
    # The sheet's answers saved: its button "Salvar respostas", after the
    # two boxes and "Imprimir".
    key("Tab", "Tab")
    said = tab_to(desk, r"Salvar respostas", 8)
    check(says(said, r"Salvar respostas"), "Tab reaches \"Salvar respostas\"")
    key("space")
    said = step("Space: the answers saved", r"baixado", 8)
    # (Chromium's notice of the download may come first, and Orca 48 then
    # may not say the page's own status.)
    check(says(said, r"Arquivo ombrix-\S+\.txt baixado|Download complete: ombrix-\S+\.txt"),
          "the file is said saved (by the page or by Chromium)")
    if not says(said, r"baixado"):
        desk.note("the page's status \"Arquivo ... baixado\" was not said after Chromium's notice")
    time.sleep(2)
    saved = None
    for folder, _, files in os.walk(os.path.join(desk.session.home, "Downloads")):
        saved = saved or next((os.path.join(folder, f) for f in files if f.endswith(".txt")), None)
    check(saved, "the answers' file is in Downloads")
    if saved:
        with open(saved, encoding="utf-8-sig") as f:
            text = f.read()
        for name, which in FIELDS:
            line = "%s: %s" % (name, values[which])
            check(re.search("^" + re.escape(line) + r"\r?$", text, re.M), "the file holds %r" % line)
