#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""A blind student's whole task on the desktop, with the real Orca.

Starts a private session bus, an X server (Xvfb), a window manager
(openbox), the AT-SPI bus and Orca (in Portuguese where the pt_BR locale
exists), its speech read from its debug output. Then, by the keyboard
alone, as the student would: opens an example by typing its name into
"Abrir" and pressing Enter, changes a value, switches ON, waits for Vo,
opens "Sobre..." and closes it with Space, makes a short circuit and answers
its box, switches ON and OFF, and saves under a new name. At each step it
prints what Orca said and checks it: what a step must say, nothing said
twice on a Tab, and the program's window active again after each dialog.

    orca-desktop.py [--chroot ROOT] [--expect-announcements] PROGRAM

With --chroot the program runs inside that Debian root (for a Qt other than
this system's), with the session's folder mounted into it at the same place;
Orca stays this system's. --expect-announcements makes the switch, the
readings and the short circuit required to be spoken by themselves (a Qt
with announcements and an Orca that speaks them); without it they are
reported only.

Exits 0 when all is well, 1 on a fault, and 77 (a skip) with the reason when
Orca, openbox, xdotool or the buses cannot be started here.
"""

import argparse
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # (no __pycache__ in the source tree)
SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))

# The session's set-up is the AT-SPI test's.
_spec = importlib.util.spec_from_file_location("atspi_session", os.path.join(HERE, "screen-reader-atspi.py"))
session_tools = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(session_tools)
# Orca is started as the browser's task starts it: beside the other Orcas on
# the machine, killing none (--replace would end another test's).
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "screen-reader"))
from orca_session import LAUNCH_ORCA  # noqa: E402

failures = []
notes = []


def check(ok, what):
    print(("ok    " if ok else "FAULT ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def note(what):
    print("note  " + what, flush=True)
    notes.append(what)


def skip(reason):
    print("orca-desktop.py: Skipped\n" + reason + "\n[  SKIPPED ] the Orca session", flush=True)
    sys.exit(SKIP)


session_tools.skip = skip

# inversor.obx1: Vi1 500 mV, R1 1 kΩ, Rf 10 kΩ; Vo = -5 V.
INVERSOR = b"Kestrovan\r\nOMBRIX\r\nVersion 1.0\r\n16/12/2026\r\n\r\n500\r\n0\r\n-15\r\n15\r\n1000\r\n10000\r\n1000\r\n1000\r\n\r\n"


class Speech:
    """What Orca says, read from its debug output as it comes."""

    # Orca 43 writes the voice right after the text, Orca 48 after a blank.
    LINE = re.compile(r"SPEECH OUTPUT: '(.*)'(?:[ \t]*\{[^\n]*\})?[ \t]*$", re.M)

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.heard = []

    def read(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return []
        end = data.rfind(b"\n") + 1  # whole lines only
        self.offset += end
        new = [m.group(1) for m in self.LINE.finditer(data[:end].decode(errors="replace"))]
        self.heard += new
        return new

    def until(self, seconds, wanted=None):
        """What is said within seconds, or until wanted (a regex) is said and
        a short quiet follows."""
        said = []
        deadline = time.monotonic() + seconds
        matched_at = None
        while time.monotonic() < deadline:
            new = self.read()
            said += new
            if wanted and matched_at is None and any(re.search(wanted, s) for s in said):
                matched_at = time.monotonic()
            if matched_at is not None and time.monotonic() - matched_at > 0.8 and not new:
                break
            time.sleep(0.1)
        return said


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--chroot")
    parser.add_argument("--expect-announcements", action="store_true")
    parser.add_argument("program")
    args = parser.parse_args()
    for tool in ("orca", "openbox", "xdotool"):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    session = session_tools.Session()
    mounted = None
    try:
        session.env["LANG"] = "C.UTF-8"
        if "pt_BR.utf8" in subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout:
            session.env["LANG"] = "pt_BR.UTF-8"
        else:
            note("no pt_BR.UTF-8 locale here: Orca speaks English")
        session_tools.start_buses(session)
        if not os.environ.get("OMBRIX_NO_WM"):
            session.start(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if args.chroot:
            target = os.path.join(args.chroot, session.home.lstrip("/"))
            os.makedirs(target, exist_ok=True)
            subprocess.run(["mount", "--bind", session.home, target], check=True)
            mounted = target
        run(session, args)
    finally:
        for process in reversed(session.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        # Orca's speech server leaves the session's process group: stopped by
        # its socket, which lies in the session's folder.
        for pid in os.listdir("/proc"):
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    if session.home.encode() in f.read():
                        os.kill(int(pid), 9)
            except (OSError, ValueError):
                pass
        if mounted:
            subprocess.run(["umount", mounted])
            try:
                os.rmdir(mounted)
            except OSError:
                pass
        if os.environ.get("OMBRIX_KEEP_SESSION"):
            print("session's folder kept: " + session.home)
        else:
            shutil.rmtree(session.home, ignore_errors=True)
    print("notes: %d; faults: %d" % (len(notes), len(failures)))
    return 1 if failures else 0


def run(session, args):
    env = session.env
    debug = os.path.join(session.home, "orca.out")
    prefs = os.path.join(session.home, "orca-prefs")
    os.makedirs(prefs)
    orca_log = open(os.path.join(session.home, "orca.log"), "wb")
    # Its speech is read from its debug output, where each utterance is
    # written before it goes to the synthesizer. The synthesizer is a silent
    # one of the session's own: with no sound device the usual one keeps
    # the speech server busy, and Orca waits on it. Its sound goes to libao's
    # null driver: speech-dispatcher 0.12 (Debian 13) refuses a module
    # without a sound device.
    speechd = os.path.join(session.home, ".config", "speech-dispatcher")
    os.makedirs(os.path.join(speechd, "modules"))
    with open(os.path.join(speechd, "speechd.conf"), "w") as f:
        f.write('AddModule "silent" "sd_generic" "silent.conf"\nDefaultModule silent\n'
                'AudioOutputMethod "libao"\n')
    with open(os.path.join(speechd, "modules", "silent.conf"), "w") as f:
        f.write('GenericExecuteSynth "true"\n'
                'AddVoice "pt" "MALE1" "pt"\nAddVoice "en" "MALE1" "en"\nDefaultVoice "pt"\n'
                'GenericLanguage "pt" "pt" "utf-8"\nGenericLanguage "en" "en" "utf-8"\n')
    with open(os.path.join(session.home, ".libao"), "w") as f:
        f.write("default_driver=null\n")
    session.start(["/usr/bin/python3", "-c", LAUNCH_ORCA, "--user-prefs", prefs, "--debug-file", debug],
                  stdout=orca_log, stderr=subprocess.STDOUT)
    speech = Speech(debug)
    deadline = time.monotonic() + 90  # a busy machine starts Orca slowly
    while not (os.path.exists(debug) and os.path.getsize(debug) > 0):
        if time.monotonic() > deadline:
            with open(os.path.join(session.home, "orca.log"), errors="replace") as f:
                skip("Orca wrote no debug output within 90 s of starting: " + f.read()[-500:])
        time.sleep(0.2)
    speech.until(3)  # its greeting, if any

    example = os.path.join(session.home, "inversor.obx1")
    with open(example, "wb") as f:
        f.write(INVERSOR)
    saved = os.path.join(session.home, "meu-circuito.obx1")

    command = [os.path.abspath(args.program) if not args.chroot else args.program]
    if args.chroot:
        command = ["chroot", args.chroot, "/usr/bin/env", "HOME=" + session.home] + command
    log = open(os.path.join(session.home, "program.log"), "wb")
    app = session.start(command, cwd=session.home if not args.chroot else "/", stdout=log,
                        stderr=subprocess.STDOUT)

    def xdotool(*words):
        subprocess.run(["xdotool"] + list(words), env=env, check=True)

    def settle():
        """Waits until Orca has caught up (its debug output still for a
        moment): a key pressed while it lags behind may be lost."""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and time.time() - os.path.getmtime(debug) < 0.8:
            time.sleep(0.1)

    def key(*keys):
        for k in keys:
            settle()
            if k.startswith(("alt+", "shift+")):
                # The modifier held a moment, as a hand does: a chord sent
                # at once can reach Orca's key listener out of order.
                modifier, rest = k.split("+", 1)
                modifier = {"alt": "Alt_L", "shift": "Shift_L"}[modifier]
                xdotool("keydown", modifier)
                time.sleep(0.15)
                xdotool("key", rest)
                time.sleep(0.15)
                xdotool("keyup", modifier)
            else:
                xdotool("key", k)
            time.sleep(0.3)

    def type_text(text):
        settle()
        xdotool("type", "--delay", "60", text)

    def active_window():
        answer = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], env=env,
                                capture_output=True, text=True)
        return answer.stdout.strip()

    def step(title, wanted=None, seconds=6):
        # On a busy machine Orca speaks seconds after the key: a step waits
        # long enough for what it wants, and stops once that is said.
        said = speech.until(max(seconds, 10) if wanted else seconds, wanted)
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
    quiet = time.time() - os.path.getmtime(debug)
    if not says(said, r"R1, em ohms") and quiet > 10:
        # Orca no longer handles events (seen here under a heavy load, with
        # Orca 43 and no sound device): not the program's fault, nor a test.
        skip("Orca stopped handling events %.0f s ago; it last said %s" % (quiet, speech.heard[-3:]))
    check(says(said, r"R1, em ohms"), "at start Orca says R1 with its unit")

    # 1. Arquivo > Abrir, the file's name typed, Enter.
    key("alt+a")
    said = step("Alt+A: the Arquivo menu", r"Novo|Abrir", 4)
    check(says(said, r"Novo|Arquivo"), "Alt+A opens Arquivo")
    key("a")
    said = step("A: the Abrir dialog", None, 5)
    check(active_window() != "Ombrix", "the file dialog is the active window (%r)" % active_window())
    type_text(example)
    speech.until(1.5)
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
    speech.until(1)
    key("space")
    said = step("Space: Sobre... closed", r"\bON\b", 4)
    check(active_window() == "Ombrix", "after Space the program's window is active (%r)" % active_window())
    check(says(said, r"\bON\b"), "the focus is back on ON, and said")

    # 5. A short circuit: Rx 0, Vi2 5, R2 0, while ON.
    key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
    speech.until(1)
    type_text("0")
    key("shift+Tab")
    type_text("5")
    key("shift+Tab")
    speech.until(1)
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
    speech.until(1.5)
    key("Return")
    said = step("the name typed, Enter: saved, back in the program", r"OFF", 5)
    check(os.path.exists(saved), "the circuit is saved under the new name")
    check(active_window() == "Ombrix", "after saving the program's window is active (%r)" % active_window())
    check(says(said, r"OFF"), "the focus is back on OFF, and said")

    # 8. The oscilloscope: ON, F8, its screen and what it shows said; Esc
    # closes it.
    key("Tab")
    step("Tab: ON", r"\bON\b", 3)
    key("space")
    step("Space: ON", r"Vo:|ligada", 4)
    key("F8")
    said = step("F8: the oscilloscope", r"Modo Y-T", 8)
    check(active_window() == "Osciloscópio", "F8 opens the oscilloscope (%r)" % active_window())
    check(says(said, r"Tela do osciloscópio"), "its screen is said by its name")
    check(says(said, r"invertida em relação a Vi1 \(ganho -10\)"), "its description says Vo inverted, and the gain")
    key("Escape")
    said = step("Esc: back in the program", r"\bON\b|Ombrix", 4)
    check(active_window() == "Ombrix", "Esc closes it, the program's window active again (%r)" % active_window())
    if app.poll() is not None:
        check(False, "the program is still running (exit code %s)" % app.returncode)


if __name__ == "__main__":
    sys.exit(main())
