# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""The keyboard of a kit.session, through the X server (xdotool), as a
keyboard would: the screen reader hears the keys first, as it hears a
student's."""

import shutil
import subprocess
import time

from kit.report import skip

MODIFIERS = {"alt": "Alt_L", "shift": "Shift_L", "ctrl": "Control_L"}
HOLD = 0.15  # a modifier held before and after its key, as a hand holds it


class Keyboard:
    """before, if given, is called before each key and each text typed
    (to wait until the screen reader has caught up: a key pressed while it
    lags behind may be lost); pause is the time after each key."""

    def __init__(self, session, before=None, pause=0.6):
        if not shutil.which("xdotool"):
            skip("xdotool is not installed (./make.sh screen-reader-test installs it)")
        self.session = session
        self.before = before or (lambda: None)
        self.pause = pause

    def xdotool(self, *words):
        subprocess.run(["xdotool", *words], env=self.session.env, check=True)

    def keys(self, *keys):
        """Presses each key (xdotool's names: "Tab", "alt+a", "shift+Tab",
        "space") in turn, as a hand does: the modifiers down and held, the
        key pressed and released, then the modifiers up, the last one
        first. (xdotool's own "key alt+a" lets Alt go before the A: Orca
        then takes the A's release, without Alt, for its own command "a",
        and ignores what the page does next, as it would for a hand that
        did the same; a chord sent at once can also reach Orca's key
        listener out of order.)"""
        for key in keys:
            self.before()
            *modifiers, last = key.split("+")
            modifiers = [MODIFIERS.get(m.lower(), m) for m in modifiers]
            for modifier in modifiers:
                self.xdotool("keydown", modifier)
            if modifiers:
                time.sleep(HOLD)
            self.xdotool("key", last)
            if modifiers:
                time.sleep(HOLD)
            for modifier in reversed(modifiers):
                self.xdotool("keyup", modifier)
            time.sleep(self.pause)

    def type(self, text, delay=150):
        """Types text, a key every delay ms. (The "--" ends xdotool's own
        options: a text such as "-10" would be taken for one.)"""
        self.before()
        self.xdotool("type", "--delay", str(delay), "--", text)
