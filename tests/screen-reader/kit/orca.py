# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""Debian's Orca in a session of kit.session, in its default settings, and
what it says.

Its speech is read from the lines "SPEECH OUTPUT: '...'" that it writes
for its debug output before the text goes to the synthesizer, whether or
not one runs (Orca 43 and 48 alike: Orca 48 has no other log of its
speech). The orca-customizations.py of the session's own settings folder,
which changes no setting, copies them with the time into a file of their
own as they come, before Orca's own debug level drops them. Its full debug
output slows it down several times over, so it is written only when
OMBRIX_ORCA_DEBUG is set (to orca-debug.out in the session's logs).

The synthesizer is a silent one of the session's own, its sound sent to
libao's null driver: with no sound device speech-dispatcher's usual output
keeps the speech server busy, and Orca waits on it; and speech-dispatcher
0.12 (Debian 13) refuses a module without a sound device.
"""

import os
import re
import shutil
import time

from kit.report import skip

# "1234.567 SPEECH OUTPUT: 'text'", then Orca's name of the voice if it is
# not the default one (" voice=name"), or after a key's name the voice's
# settings (" {...}").
SPEECH = re.compile(r"^([0-9.]+) SPEECH OUTPUT: '(.*)'(?: voice=\w+)?(?:[ \t]*\{.*\})?\s*$")
# Run by Orca as it starts: its speech, with the time, to a file. (Orca 43
# writes its debug output through debug.println, Orca 48 through
# debug.print_message.)
CUSTOMIZATIONS = """import os, time
from orca import debug
_speech = open(os.environ["OMBRIX_ORCA_SPEECH"], "a", encoding="utf-8", buffering=1)
def _copy_speech(write):
    def written(level, text="", *args, **kwargs):
        if isinstance(text, str) and text.startswith("SPEECH OUTPUT: "):
            _speech.write("%.3f %s\\n" % (time.time(), text))
        return write(level, text, *args, **kwargs)
    return written
for _name in ("println", "print_message"):
    if hasattr(debug, _name):
        setattr(debug, _name, _copy_speech(getattr(debug, _name)))
"""
# Orca started as /usr/bin/orca starts it, except that it neither refuses to
# start nor kills (--replace) the other Orcas of this user on this machine:
# each session has buses and a display of its own, and another may be
# running a test beside this one. Its process keeps python3's name, not
# "orca", so that another's --replace leaves this one alone.
LAUNCH_ORCA = """import runpy, sys
sys.argv[0] = "/usr/bin/orca"
main = runpy.run_path("/usr/bin/orca", run_name="orca_launched")["main"]
main.__globals__["otherOrcas"] = lambda: []
main.__globals__["setProcessName"] = lambda name: False
sys.exit(main())
"""
SPEECHD = 'AddModule "silent" "sd_generic" "silent.conf"\nDefaultModule silent\nAudioOutputMethod "libao"\n'
SILENT_MODULE = ('GenericExecuteSynth "true"\n'
                 'AddVoice "pt" "MALE1" "pt"\nAddVoice "en" "MALE1" "en"\nDefaultVoice "pt"\n'
                 'GenericLanguage "pt" "pt" "utf-8"\nGenericLanguage "en" "en" "utf-8"\n')


def silence_speech_dispatcher(home):
    """speech-dispatcher, as started from this home, with the silent
    synthesizer, its sound through libao's null driver."""
    speechd = os.path.join(home, ".config", "speech-dispatcher")
    os.makedirs(os.path.join(speechd, "modules"), exist_ok=True)
    with open(os.path.join(speechd, "speechd.conf"), "w") as f:
        f.write(SPEECHD)
    with open(os.path.join(speechd, "modules", "silent.conf"), "w") as f:
        f.write(SILENT_MODULE)
    with open(os.path.join(home, ".libao"), "w") as f:
        f.write("default_driver=null\n")


class Orca:
    """Orca in the session, its logs in the session's; said() is what it
    has said."""

    def __init__(self, session):
        self.session = session
        self.folder = folder = session.logs
        self.speech_file = os.path.join(folder, "orca-speech.log")
        self.debug_file = os.path.join(folder, "orca-debug.out")
        self._read = 0
        self._said = []  # (time, text), all Orca said so far
        self._taken = 0  # how much of it until() has given

    def start(self, seconds=90):
        """Starts Orca; ready once it has said its first words ("Leitor de
        tela ativado."), within seconds (a busy machine starts it slowly),
        or a skip with the reason."""
        if not shutil.which("orca"):
            skip("orca is not installed (./make.sh screen-reader-test installs it)")
        silence_speech_dispatcher(self.session.home)
        prefs = os.path.join(self.session.home, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write(CUSTOMIZATIONS)
        self.session.env["OMBRIX_ORCA_SPEECH"] = self.speech_file
        debug = ["--debug-file", self.debug_file] if os.environ.get("OMBRIX_ORCA_DEBUG") else []
        self.process = self.session.start_process(["/usr/bin/python3", "-c", LAUNCH_ORCA, "--user-prefs", prefs]
                                                  + debug, log="orca.log")
        if not self.wait_said(r".", seconds):
            log = os.path.join(self.folder, "orca.log")
            if self.process.poll() is not None:
                skip("Orca ended at once (exit code %s; see %s)" % (self.process.returncode, log))
            skip("Orca said nothing within %d s (see %s)" % (seconds, log))

    def said(self):
        """Everything Orca has said so far: a list of (time, text)."""
        try:
            with open(self.speech_file, "rb") as f:
                f.seek(self._read)
                data = f.read()
        except FileNotFoundError:
            return self._said
        end = data.rfind(b"\n") + 1  # whole lines only
        self._read += end
        for line in data[:end].decode("utf-8", "replace").splitlines():
            found = SPEECH.search(line)
            if found and found.group(2).strip():
                self._said.append((float(found.group(1)), found.group(2).strip()))
        return self._said

    def wait_said(self, pattern, seconds, since=0.0):
        """Waits until Orca has said something matching pattern after since."""
        deadline = time.time() + seconds
        rx = re.compile(pattern)
        while time.time() < deadline:
            if any(at >= since and rx.search(text) for at, text in self.said()):
                return True
            time.sleep(0.2)
        return False

    def quiet(self, seconds=1.5, limit=15):
        """Waits until Orca has said nothing for seconds (at most limit)."""
        deadline = time.time() + limit
        while time.time() < deadline:
            said = self.said()
            last = said[-1][0] if said else 0
            if time.time() - last >= seconds:
                return
            time.sleep(0.1)

    def until(self, seconds, wanted=None):
        """What Orca has said since the last call, and says within seconds,
        or until wanted (a regex) is said and a short quiet follows."""
        start = self._taken
        deadline = time.monotonic() + seconds
        matched_at = None
        while time.monotonic() < deadline:
            before = len(self._said)
            said = [text for _, text in self.said()[start:]]
            if wanted and matched_at is None and any(re.search(wanted, s) for s in said):
                matched_at = time.monotonic()
            if matched_at is not None and time.monotonic() - matched_at > 0.8 and len(self._said) == before:
                break
            time.sleep(0.1)
        self._taken = len(self.said())
        return [text for _, text in self._said[start:]]
