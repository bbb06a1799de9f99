# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""A student's task with the real Orca: the part every target shares.

A private desktop session (its own session bus, an X server under Xvfb, the
AT-SPI bus, openbox) with Debian's Orca in Portuguese, in its default
settings, its speech read from its own log of what it says (the lines
"SPEECH OUTPUT: '...'" that its debug output has too, written whether or
not a synthesizer runs; a file handler is added to that log by the
orca-customizations.py of the session's own settings folder, which changes
no setting). Its full debug output slows it down several times over, so it
is written only when OMBRIX_ORCA_DEBUG is set (to OUT_DIR/orca-debug.out). The keys are
pressed through the X server (xdotool), as a keyboard would, so that Orca
sees them first, as it does a student's.

A target (browser_task.py: the program in Chromium) starts its program in
the session and runs the task as a list of steps:

    session = OrcaSession(out_dir)
    session.start()                  # a skip (exit 77) where Orca cannot start
    task = Task(session, "Chromium")
    with task.step("Sobre...", "Alt+J, S") as step:
        session.keys("alt+j", "s")
        step.expect(r"Sobre\\.\\.\\.", r"contato@")   # said within the step
        step.refuse(r"separador")                   # never said in it
    task.finish()                    # prints and writes what Orca said

Each step keeps what Orca said while it ran; task.finish() writes them all
to OUT_DIR/<target>-speech.md, with the checks, and gives the exit status.
"""

import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# "SPEECH OUTPUT: 'text'", then the voice: " voice=name" and "{...}".
SPEECH = re.compile(r"^([0-9.]+) SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*$")
# Run by Orca as it starts: its speech log, with the time, to a file.
CUSTOMIZATIONS = """import logging, os
_handler = logging.FileHandler(os.environ["OMBRIX_ORCA_SPEECH"], encoding="utf-8")
_handler.setFormatter(logging.Formatter("%(created).3f %(message)s"))
logging.getLogger("speech").addHandler(_handler)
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


def skip(reason):
    print("screen-reader-test: skipped: " + reason, flush=True)
    sys.exit(SKIP)


class OrcaSession:
    """The processes started here, stopped in reverse order by close()."""

    def __init__(self, out_dir, language="pt_BR.UTF-8"):
        self.out_dir = out_dir
        os.makedirs(out_dir, exist_ok=True)
        self.processes = []
        self.home = tempfile.mkdtemp(prefix="ombrix-orca-")
        self.env = dict(os.environ)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY",
                     "QT_QPA_PLATFORM", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY",
                     "LANGUAGE", "LC_ALL"):
            self.env.pop(name, None)
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        self.env.update(HOME=self.home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(self.home, ".config"), LANG=language, LC_ALL=language,
                        NO_AT_BRIDGE="0", GTK_MODULES="", XDG_SESSION_TYPE="x11")
        self.speech_file = os.path.join(out_dir, "orca-speech.log")
        self.env["OMBRIX_ORCA_SPEECH"] = self.speech_file
        self.debug_file = os.path.join(out_dir, "orca-debug.out")
        self._read = 0
        self._said = []  # (time, text), all Orca said so far

    def start_process(self, argv, log=None, **kwargs):
        out = open(os.path.join(self.out_dir, log), "wb") if log else subprocess.DEVNULL
        process = subprocess.Popen(argv, env=self.env, stdout=out, stderr=subprocess.STDOUT, **kwargs)
        self.processes.append(process)
        return process

    def start(self):
        for tool in ("orca", "Xvfb", "dbus-daemon", "openbox", "xdotool", "gdbus"):
            if not shutil.which(tool):
                skip(tool + " is not installed (./make.sh screen-reader-test installs it)")
        if not os.access(LAUNCHER, os.X_OK):
            skip(LAUNCHER + " is missing (at-spi2-core)")
        # The X server first: the buses' services (the AT-SPI registry, which
        # hears the keys) take the display from the session bus.
        read_fd, write_fd = os.pipe()
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
            env=self.env, pass_fds=(write_fd,), stderr=subprocess.DEVNULL))
        os.close(write_fd)
        with os.fdopen(read_fd, "rb") as display:
            number = display.readline().decode().strip()
        if not number:
            skip("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number

        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.processes.append(bus)
        address = bus.stdout.readline().decode().strip()
        if not address:
            skip("no D-Bus session bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

        # The AT-SPI bus, started by the session bus when first asked for.
        deadline = time.time() + 15
        while True:
            answer = self.gdbus("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
            if answer.returncode == 0 and "unix:" in answer.stdout:
                break
            if time.time() > deadline:
                skip("the AT-SPI bus did not start: " + answer.stderr.strip())
            time.sleep(0.2)
        self.start_process(["openbox", "--sm-disable"], log="openbox.log")
        time.sleep(1)
        # Orca in its default settings, in a home of its own.
        self.quiet_speech_dispatcher()
        prefs = os.path.join(self.home, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write(CUSTOMIZATIONS)
        debug = ["--debug-file", self.debug_file] if os.environ.get("OMBRIX_ORCA_DEBUG") else []
        self.orca = self.start_process(["/usr/bin/python3", "-c", LAUNCH_ORCA, "--user-prefs", prefs] + debug,
                                       log="orca.log")
        # Ready once it has said its first words ("Leitor de tela ativado.").
        if not self.wait_said(r".", 90):
            if self.orca.poll() is not None:
                skip("Orca ended at once (exit code %s; see %s)"
                     % (self.orca.returncode, os.path.join(self.out_dir, "orca.log")))
            skip("Orca said nothing within 90 s (see %s)" % os.path.join(self.out_dir, "orca.log"))

    def quiet_speech_dispatcher(self):
        """Orca's synthesizer speaks into nothing: speech-dispatcher as the
        system sets it up, its sound through libao's null driver. (Without a
        sound device its usual output blocks, and Orca with it.)"""
        config = os.path.join(self.home, ".config", "speech-dispatcher")
        if os.path.isdir("/etc/speech-dispatcher"):
            shutil.copytree("/etc/speech-dispatcher", config)
            with open(os.path.join(config, "speechd.conf"), "a") as f:
                f.write('\nAudioOutputMethod "libao"\n')
        with open(os.path.join(self.home, ".libao"), "w") as f:
            f.write("default_driver=null\n")

    def gdbus(self, dest, path, method, *args):
        return subprocess.run(["gdbus", "call", "--session", "--dest", dest, "--object-path", path,
                               "--method", method, *args],
                              env=self.env, capture_output=True, text=True)

    # What Orca says.
    def said(self):
        """Everything Orca has said so far: a list of (time, text)."""
        try:
            with open(self.speech_file, "rb") as f:
                f.seek(self._read)
                data = f.read()
        except FileNotFoundError:
            return self._said
        end = data.rfind(b"\n") + 1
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
            time.sleep(0.2)

    # The keyboard.
    def keys(self, *keys, pause=0.6):
        """Presses each key (xdotool's names: "Tab", "alt+a", "space") in
        turn, through the X server, as a hand does: the modifiers down, the
        key pressed and released, then the modifiers up. (xdotool's own
        "key alt+a" lets Alt go before the A: Orca then takes the A's
        release, without Alt, for its own command "a", and ignores what the
        page does next, as it would for a hand that did the same.)"""
        for key in keys:
            *modifiers, last = key.split("+")
            argv = ["xdotool"]
            for modifier in modifiers:
                argv += ["keydown", modifier]
            argv += ["key", last]
            for modifier in reversed(modifiers):
                argv += ["keyup", modifier]
            subprocess.run(argv, env=self.env, check=True)
            time.sleep(pause)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "150", text], env=self.env, check=True)

    def close(self):
        # What Orca started for itself (speech-dispatcher, its module) goes
        # on after it: they are known by this session's home.
        for pid in os.listdir("/proc"):
            try:
                with open("/proc/%s/environ" % pid, "rb") as f:
                    mine = b"HOME=" + self.home.encode() + b"\0" in f.read()
            except (OSError, ValueError):
                continue
            if mine and pid.isdigit() and int(pid) not in [p.pid for p in self.processes]:
                self.processes.append(_Known(int(pid)))
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


class _Known:
    """A process started by one of the session's, to be stopped with them."""

    def __init__(self, pid):
        self.pid = pid

    def poll(self):
        return None if os.path.exists("/proc/%d" % self.pid) else 0

    def terminate(self):
        with contextlib.suppress(ProcessLookupError):
            os.kill(self.pid, 15)

    def kill(self):
        with contextlib.suppress(ProcessLookupError):
            os.kill(self.pid, 9)

    def wait(self, timeout=None):
        deadline = time.time() + (timeout or 5)
        while self.poll() is None:
            if time.time() > deadline:
                raise subprocess.TimeoutExpired("pid %d" % self.pid, timeout)
            time.sleep(0.1)


class Step:
    def __init__(self, session, name, keys):
        self.session = session
        self.name = name
        self.keys = keys
        self.start = time.time()
        self.end = None
        self.checks = []  # (ok, what)

    def texts(self):
        end = self.end or float("inf")
        return [text for at, text in self.session.said() if self.start <= at <= end]

    def expect(self, *patterns, seconds=10, what=None, since=None):
        """Each pattern is said in this step, or after since (a time.time()),
        waiting for it up to seconds."""
        for pattern in patterns:
            ok = self.session.wait_said(pattern, seconds, since=since or self.start)
            self.checks.append((ok, what or "said: /%s/" % pattern))

    def refuse(self, pattern, what=None, allowed=0):
        """Nothing said in this step (so far) matches pattern, beyond the
        allowed number of times."""
        said = [t for t in self.texts() if re.search(pattern, t)]
        self.checks.append((len(said) <= allowed,
                            (what or "never said: /%s/" % pattern) + (" (said %r)" % said if said else "")))

    def count(self, pattern, most, what):
        """pattern said at least once and at most `most` times in this step."""
        said = [t for t in self.texts() if re.search(pattern, t)]
        self.checks.append((1 <= len(said) <= most, "%s: said %d time(s)" % (what, len(said))))

    def check(self, ok, what):
        self.checks.append((bool(ok), what))

    def note(self, what):
        """Something the task met and went round, as a student would: kept
        with the checks, not a failure."""
        self.checks.append((None, what))


def _verdict(ok):
    return "note" if ok is None else "ok" if ok else "FAILED"


class Task:
    """The steps of one target's run, and what Orca said in each."""

    def __init__(self, session, target):
        self.session = session
        self.target = target
        self.steps = []

    @contextlib.contextmanager
    def step(self, name, keys):
        self.session.quiet()
        step = Step(self.session, name, keys)
        self.steps.append(step)
        print("step: %s (%s)" % (name, keys), flush=True)
        try:
            yield step
        except Exception as e:  # a step that cannot go on ends the task
            step.check(False, "the step went to its end: %s" % e)
            raise
        finally:
            self.session.quiet()
            step.end = time.time()
            for text in step.texts():
                print("    Orca: %s" % text, flush=True)
            for ok, what in step.checks:
                print("  %s: %s" % (_verdict(ok), what), flush=True)

    def finish(self):
        failed = sum(1 for s in self.steps for ok, _ in s.checks if ok is False)
        passed = sum(1 for s in self.steps for ok, _ in s.checks if ok)
        report = os.path.join(self.session.out_dir, "%s-speech.md" % self.target.lower().replace(" ", "-"))
        with open(report, "w") as f:
            f.write("# What Orca said: %s\n\n" % self.target)
            for s in self.steps:
                f.write("## %s (%s)\n\n" % (s.name, s.keys))
                for text in s.texts():
                    f.write("- \"%s\"\n" % text)
                f.write("\n")
                for ok, what in s.checks:
                    f.write("%s: %s\n" % (_verdict(ok), what))
                f.write("\n")
        print("screen-reader-test (%s): %d passed, %d failed; what Orca said: %s"
              % (self.target, passed, failed, report), flush=True)
        return 0 if failed == 0 else 1
