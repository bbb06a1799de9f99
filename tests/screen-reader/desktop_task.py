#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""A blind student's whole task on the desktop, with the real Orca.

Starts a private session (kit.session: an X server under Xvfb, a session
bus, the AT-SPI bus, openbox) and Orca in it (kit.orca; in Portuguese where
the pt_BR locale exists), its speech read from its log. Then, by the keyboard
alone, as the student would: opens an example by typing its name into
"Abrir" and pressing Enter, changes a value, switches ON, waits for Vo,
opens "Sobre..." and closes it with Space, makes a short circuit and answers
its box, switches ON and OFF, and saves under a new name; then the
oscilloscope's task of roteiro 9.12 and its fields in the manual's page
(desktop_oscilloscope.py). At each step it prints what Orca said and checks
it: what a step must say, nothing said twice on a Tab, and the program's
window active again after each dialog.

    desktop_task.py [--chroot ROOT] [--expect-announcements] PROGRAM

With --chroot the program runs inside that Debian root (for a Qt other than
this system's; PROGRAM's folder must be seen there at the same path), with
the session's folder bound into it at the same place (kit.root); Orca too,
where the root has one. --expect-announcements makes the switch, the
readings, the short circuit and the oscilloscope's keys required to be
spoken by themselves (a Qt with announcements and an Orca that speaks
them); without it they are reported only.

Exits 0 when all is well, 1 on a fault, and 77 (a skip) with the reason when
Orca, openbox, xdotool or the buses cannot be started here.
"""

import argparse
import contextlib
import os
import re
import subprocess
import sys
import time
import types

sys.dont_write_bytecode = True  # (no __pycache__ in the source tree)
import desktop_oscilloscope  # noqa: E402
from kit.keys import Keyboard  # noqa: E402
from kit.orca import Orca  # noqa: E402
from kit.report import Report, skip  # noqa: E402
from kit.root import InRoot, session_in_root  # noqa: E402
from kit.session import Session  # noqa: E402

report = Report()
check = report.check
note = report.note

# inversor.obx1: Vi1 500 mV, R1 1 kΩ, Rf 10 kΩ; Vo = -5 V.
INVERSOR = b"Kestrovan\r\nOMBRIX\r\nVersion 1.0\r\n16/12/2026\r\n\r\n500\r\n0\r\n-15\r\n15\r\n1000\r\n10000\r\n1000\r\n1000\r\n\r\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--chroot")
    parser.add_argument("--expect-announcements", action="store_true")
    parser.add_argument("program")
    args = parser.parse_args()
    language = "pt_BR.UTF-8"
    if "pt_BR.utf8" not in subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout:
        language = "C.UTF-8"
        note("no pt_BR.UTF-8 locale here: Orca speaks English")
    session = Session(language)
    with contextlib.ExitStack() as stack:
        stack.callback(session.close)
        session.start(window_manager=True)
        if args.chroot:
            stack.enter_context(session_in_root(args.chroot, session))
            stack.callback(session.close)  # (its processes ended before the home is unmounted)
        run(session, args)
    return report.status()


def run(session, args):
    env = session.env
    rooted = InRoot(session, args.chroot) if args.chroot else None
    # Orca too from the root where it has one: Debian 13's Orca 48 speaks
    # Qt 6.8's announcements, Debian 12's Orca 43 has no handler for them.
    orca_in_root = rooted and os.access(os.path.join(args.chroot, "usr/bin/orca"), os.X_OK)
    if orca_in_root:
        note("Orca from the root")
    orca = Orca(rooted if orca_in_root else session)
    orca.start()
    orca.until(3)  # its greeting

    example = os.path.join(session.home, "inversor.obx1")
    with open(example, "wb") as f:
        f.write(INVERSOR)
    saved = os.path.join(session.home, "meu-circuito.obx1")

    log = open(os.path.join(session.home, "program.log"), "wb")
    started = time.time()
    app = (rooted or session).start_process([os.path.abspath(args.program)], cwd=session.home, stdout=log,
                                            stderr=subprocess.STDOUT)

    # Before each key Orca has caught up (said nothing for a moment): a key
    # pressed while it lags behind may be lost.
    keyboard = Keyboard(session, before=lambda: orca.quiet(0.8, 10), pause=0.3)
    key = keyboard.keys

    def type_text(text):
        keyboard.type(text, delay=60)

    def active_window():
        answer = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], env=env,
                                capture_output=True, text=True)
        return answer.stdout.strip()

    def step(title, wanted=None, seconds=6):
        # On a busy machine Orca speaks seconds after the key: a step waits
        # long enough for what it wants, and stops once that is said.
        said = orca.until(max(seconds, 10) if wanted else seconds, wanted)
        print("\n== " + title, flush=True)
        for s in said:
            print("   Orca: " + repr(s), flush=True)
        return said

    def says(said, pattern):
        return any(re.search(pattern, s) for s in said)

    # 0. The program starts; after the splash the focus is in R1.
    said = step("start: the main window, the focus in R1", r"R1, em ohms", 25)
    if app.poll() is not None:
        raise SystemExit("the program ended (exit code %s)" % app.returncode)
    heard = orca.said()
    if not says(said, r"R1, em ohms") and not [at for at, _ in heard if at >= started]:
        # Orca no longer handles events (seen here under a heavy load, with
        # Orca 43 and no sound device): not the program's fault, nor a test.
        skip("Orca said nothing of the program in %.0f s; it last said %s"
             % (time.time() - started, [text for _, text in heard[-3:]]), "the Orca session")
    check(says(said, r"R1, em ohms"), "at start Orca says R1 with its unit")

    # 1. Arquivo > Abrir, the file's name typed, Enter.
    key("alt+a")
    said = step("Alt+A: the Arquivo menu", r"Novo|Abrir", 4)
    check(says(said, r"Novo|Arquivo"), "Alt+A opens Arquivo")
    key("a")
    said = step("A: the Abrir dialog", None, 5)
    check(active_window() != "Ombrix", "the file dialog is the active window (%r)" % active_window())
    type_text(example)
    orca.until(1.5)
    key("Return")
    said = step("the name typed, Enter: back in the program", r"R1, em ohms", 6)
    check(active_window() == "Ombrix", "after Enter the program's window is active (%r)" % active_window())
    check(says(said, r"R1, em ohms"), "after Enter the focus is back in R1, and said")

    # 2. A value changed: Tab to Vi1, Up.
    key("Tab")
    said = step("Tab: Vi1", r"Vi1", 3)
    check(says(said, r"Vi1, em milivolts"), "Tab says Vi1 with its unit")
    check(sum(len(re.findall(r"\b500\b", s)) for s in said) == 1,
          "Tab says Vi1's value once: %s" % said)
    key("Up")
    said = step("Up: the new value", r"501", 3)
    check(says(said, r"501"), "Up says 501")

    # 3. Tab to ON (each field said with its value once), Space.
    for name, value in (("R2", "1000"), ("Vi2", "0"), ("Rx", "1000"), ("Rf", "10000"), ("LimSup", "15"),
                        ("LimInf", "-15")):
        key("Tab")
        said = step("Tab: " + name, name + ",", 3)
        check(says(said, name + ", em"), "Tab says %s with its unit" % name)
        check(sum(len(re.findall(r"(?<![\d,])" + re.escape(value) + r"(?![\d,])", s)) for s in said) == 1,
              "Tab says %s's value %s once: %s" % (name, value, said))
    key("Tab")
    said = step("Tab: OFF", r"OFF", 3)
    check(says(said, r"OFF"), "Tab reaches OFF")
    key("Tab")
    said = step("Tab: ON", r"ON", 3)
    check(says(said, r"\bON\b"), "Tab reaches ON")
    key("space")
    said = step("Space on ON: switched on, then the readings", r"Vo: -5[.,]01 V", 6)
    announced = says(said, r"Simulação ligada") and says(said, r"Vx: 0 V, Vo: -5[.,]01 V")
    if args.expect_announcements:
        check(announced, "ON is said, then the readings")
    else:
        note("switched ON: %s" % ("said, with the readings" if announced else "not said by itself"))
    said = step("2.5 s of steady readings", None, 2.5)
    check(not says(said, r"Vo:"), "nothing more while the readings stay")

    # 4. Sobre...: read whole, closed by Space, the focus back on ON.
    key("alt+j")
    step("Alt+J: the Ajuda menu", None, 2)
    key("s")
    said = step("S: Sobre...", r"Contato", 5)
    whole = " ".join(said)
    check(all(t in whole for t in ("Ombrix", "Versão 2.0", "2009 - 2026", "Equipe Kestrovan de Ensino",
                                   "contato@kestrovan.com.br")),
          "Sobre... is read whole")
    key("Return", "Escape")
    check(active_window() == "Sobre...", "Enter and Escape leave Sobre... open")
    orca.until(1)
    key("space")
    said = step("Space: Sobre... closed", r"\bON\b", 4)
    check(active_window() == "Ombrix", "after Space the program's window is active (%r)" % active_window())
    check(says(said, r"\bON\b"), "the focus is back on ON, and said")

    # 5. A short circuit: Rx 0, Vi2 5, R2 0, while ON.
    key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
    orca.until(1)
    type_text("0")
    key("shift+Tab")
    type_text("5")
    key("shift+Tab")
    orca.until(1)
    type_text("0")
    # With announcements the stop is said too, after the box here (Orca 48
    # takes the box's window first).
    said = step("R2 0: the short circuit",
                r"Simulação desligada" if args.expect_announcements else r"Curto-circuito em Vi2", 8)
    check(says(said, r"Curto-circuito em Vi2"), "the short circuit is said")
    if args.expect_announcements:
        check(says(said, r"Simulação desligada"), "the simulation's stop is said")
    key("Return")
    answered = step("Enter: the box answered", r"R2, em ohms", 4)
    times = sum(s.count("Curto-circuito em Vi2") for s in said + answered)
    check(times == 1, "the short circuit is said once (%d)" % times)
    said = answered
    check(active_window() == "Ombrix", "after the box the program's window is active (%r)" % active_window())
    check(says(said, r"R2, em ohms"), "the focus is back in R2, and said")

    # 6. R2 back, ON, then OFF.
    type_text("1000")
    key("Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab")
    said = step("Tab ×7: ON", r"\bON\b", 3)
    key("space")
    said = step("Space: ON", r"Vo:", 4)
    key("shift+Tab")
    said = step("Shift+Tab: OFF", r"OFF", 3)
    key("space")
    said = step("Space on OFF: switched off", r"desligada", 3)
    if args.expect_announcements:
        check(says(said, r"Simulação desligada"), "OFF is said")
    else:
        note("switched OFF: %s" % ("said" if says(said, r"Simulação desligada") else "not said by itself"))

    # 7. Then save under a new name: Alt+A, S, the name, Enter.
    key("alt+a")
    said = step("Alt+A from OFF: the Arquivo menu", r"Novo|Salvar", 3)
    check(says(said, r"Novo|Arquivo"), "Alt+A opens Arquivo from OFF")
    key("s")
    step("S: the Salvar dialog", None, 4)
    type_text(saved)
    orca.until(1.5)
    key("Return")
    said = step("the name typed, Enter: saved, back in the program", r"OFF", 5)
    check(os.path.exists(saved), "the circuit is saved under the new name")
    check(active_window() == "Ombrix", "after saving the program's window is active (%r)" % active_window())
    check(says(said, r"OFF"), "the focus is back on OFF, and said")

    # 8. The oscilloscope and the roteiro's fields (desktop_oscilloscope.py).
    desktop_oscilloscope.run(types.SimpleNamespace(
        key=key, type_text=type_text, step=step, says=says, check=check, note=note, active_window=active_window,
        orca=orca, session=session, example=example, program=args.program,
        announcements=args.expect_announcements))
    if app.poll() is not None:
        check(False, "the program is still running (exit code %s)" % app.returncode)


if __name__ == "__main__":
    sys.exit(main())
