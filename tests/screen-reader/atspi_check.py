#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""The real program as a screen reader meets it on Linux.

Starts a private session (kit.session: an X server under Xvfb, a session
bus and the AT-SPI bus), says a screen reader is running (as Orca does),
starts the program and reads its window through pyatspi: the fields'
names, roles and values, the displays' readings, OFF and ON and their
actions. Then, as a screen reader's own
commands would, it types a circuit into the fields, switches ON through the
button's action and waits for the output's new reading to come as an AT-SPI
event; it checks that an unchanged reading brings no event, and that the
blinking "Saturado" stays shown in the tree without showing events.

    atspi_check.py PROGRAM

Exits 0 when all is well, 1 on a fault, and 77 (a skip) with the reason when
no AT-SPI bus can be started here.
"""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # (no __pycache__ in the source tree)
from kit.report import Report  # noqa: E402
from kit.session import Session  # noqa: E402

FIELDS = {  # name: text at start-up
    "R1, em ohms": "1",
    "Vi1, em milivolts": "0",
    "R2, em ohms": "1",
    "Vi2, em milivolts": "0",
    "Rx, em ohms": "1",
    "Rf, em ohms": "1",
    "LimSup, em volts": "10000",
    "LimInf, em volts": "-10000",
}

report = Report()
check = report.check


def main():
    program = os.path.abspath(sys.argv[1])
    session = Session()
    try:
        # (The tools are the build's own packages: one missing is a fault.)
        session.start(tools_required=True)
        os.environ.update(session.env)  # pyatspi finds the buses through these
        run(session, program)
    finally:
        session.close()
    return report.status()


def run(session, program):
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi

    events = []  # (type, source name, source) as they come

    def heard(event):
        try:
            name = event.source.name
        except Exception:  # the source may be gone already
            name = None
        events.append((event.type, name, event.source))

    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name",
                                           "object:state-changed:showing")
    context = GLib.MainContext.default()

    def pump(seconds, until=None):
        """Dispatches the bus's messages for up to seconds, or until until()."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.pending():
                context.iteration(False)
            if until and until():
                return True
            time.sleep(0.02)
        return bool(until and until())

    log_name = os.path.join(session.home, "program.log")
    log = open(log_name, "wb")
    app = session.start_process([program], cwd=session.home, stdout=log, stderr=subprocess.STDOUT)
    try:
        read(window_of(app, pyatspi, pump), pyatspi, pump, events)
    finally:
        # What the program printed: a sanitizer's report is a fault too.
        log.close()
        with open(log_name, errors="replace") as f:
            printed = f.read()
        if not check("runtime error" not in printed and "Sanitizer" not in printed,
                     "the program printed no sanitizer report"):
            print(printed)


def window_of(app, pyatspi, pump):
    """The main window in the tree, once it is there with its fields."""

    def find_window():
        if app.poll() is not None:
            raise SystemExit("the program ended (exit code %s)" % app.returncode)
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and a.name == "Ombrix":
                for w in a:
                    if w is not None and w.getRole() == pyatspi.ROLE_FRAME and w.name == "Ombrix":
                        if pyatspi.findDescendant(w, lambda o: o.getRole() == pyatspi.ROLE_SPIN_BUTTON):
                            return w
        return None

    window = None
    deadline = time.monotonic() + 20  # the splash stays 3 s
    while window is None and time.monotonic() < deadline:
        pump(0.2)
        window = find_window()
    return window


def read(window, pyatspi, pump, events):
    if not check(window is not None, "the main window is in the AT-SPI tree"):
        return

    def all_of(role):
        return pyatspi.findAllDescendants(window, lambda o: o.getRole() == role)

    def named(role, name):
        found = [o for o in all_of(role) if o.name == name]
        return found[0] if found else None

    # The fields, as a screen reader announces them: name, role, value.
    fields = {o.name: o for o in all_of(pyatspi.ROLE_SPIN_BUTTON)}
    check(sorted(fields) == sorted(FIELDS), "the eight fields named with their units: %s" % sorted(fields))
    for name, text in FIELDS.items():
        field = fields.get(name)
        if field is None:
            continue
        shown = field.queryText().getText(0, -1)
        value = field.queryValue()
        check(shown == text and value.currentValue == float(text) and value.minimumIncrement == 1.0,
              "%s: spin button, text %r, value %g, step %g" % (name, shown, value.currentValue,
                                                               value.minimumIncrement))
        arrows = sorted(c.name for c in field if c.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        short = name.split(",")[0]
        check(arrows == ["Aumentar " + short, "Diminuir " + short], "%s: arrows %s" % (name, arrows))

    # The displays and the indicator, named by their readings.
    labels = {o.name: o for o in all_of(pyatspi.ROLE_LABEL)}
    for name, description in (("Vx: 0 mV", "tensão na entrada não inversora"),
                              ("Vo: 0 V", "tensão de saída"),
                              ("Não saturado", "indicador de saturação da saída")):
        label = labels.get(name)
        check(label is not None and label.description == description,
              "label %r described %r" % (name, label.description if label else None))

    off = named(pyatspi.ROLE_PUSH_BUTTON, "OFF")
    on = named(pyatspi.ROLE_PUSH_BUTTON, "ON")
    if not check(off is not None and on is not None, "OFF and ON are push buttons"):
        return

    def states(o):
        return o.getState()

    check(states(off).contains(pyatspi.STATE_CHECKED) and states(off).contains(pyatspi.STATE_PRESSED)
          and not states(on).contains(pyatspi.STATE_CHECKED), "OFF is the pressed one")
    check(states(on).contains(pyatspi.STATE_FOCUSABLE), "ON can take the focus")

    # The inversor, typed by a screen reader's editing commands.
    for name, text in (("Vi1, em milivolts", "500"), ("R1, em ohms", "1000"), ("Rf, em ohms", "10000")):
        fields[name].queryEditableText().setTextContents(text)
        check(fields[name].queryText().getText(0, -1) == text, "%s set to %s through AT-SPI" % (name, text))

    def action(o, wanted):
        a = o.queryAction()
        names = [a.getName(i) for i in range(a.nActions)]
        if wanted in names:
            a.doAction(names.index(wanted))
        return names

    names = action(on, "Toggle")
    check("Toggle" in names and "Press" in names, "ON's actions: %s" % names)

    def name_events(name_start):
        return [e for e in events if e[0] == "object:property-change:accessible-name"
                and e[1] and e[1].startswith(name_start)]

    check(pump(3, lambda: any(e[1] == "Vo: -5 V" for e in name_events("Vo:"))),
          "switched ON, the output's new reading comes as an event: %s"
          % [e[1] for e in name_events("Vo:")])
    check(states(on).contains(pyatspi.STATE_CHECKED), "ON is now the pressed one")

    # Ten ticks of the same readings: nothing to tell.
    before = len(name_events("V"))
    pump(1.2)
    check(len(name_events("V")) == before, "no event while the readings stay (%d more)"
          % (len(name_events("V")) - before))

    # Saturated: "Saturado" is told once, then blinks without leaving the tree.
    fields["R1, em ohms"].queryEditableText().setTextContents("0")
    check(pump(3, lambda: name_events("Saturado")), "the indicator's change to \"Saturado\" comes as an event")
    indicator = [e[2] for e in name_events("Saturado")][0] if name_events("Saturado") else None
    if indicator is not None:
        showing = [e for e in events if e[0].startswith("object:state-changed:showing")]
        shown_always = True
        end = time.monotonic() + 2.0  # more than two blink periods
        while time.monotonic() < end:
            pump(0.1)
            s = states(indicator)
            shown_always &= s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)
        flaps = [e for e in events if e[0].startswith("object:state-changed:showing")][len(showing):]
        check(shown_always and not flaps and indicator.name == "Saturado",
              "\"Saturado\" blinks but stays shown in the tree, %d showing events" % len(flaps))

    names = action(off, "Press")
    pump(0.3)
    check(states(off).contains(pyatspi.STATE_CHECKED) and not states(on).contains(pyatspi.STATE_CHECKED),
          "OFF pressed through its action")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    sys.exit(main())
