# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""A private desktop session: its own X server (Xvfb), session bus and
AT-SPI bus, a window manager (openbox) if asked for, in a home folder of
its own. Everything started in it is ended by close(), the processes its
programs started for themselves included (Orca's speech server, its
module), known by the session's home."""

import contextlib
import os
import selectors
import shutil
import subprocess
import sys
import tempfile
import time

from kit.report import skip

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# What would tie the session to the caller's desktop or choose for it.
NOT_INHERITED = ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY",
                 "QT_QPA_PLATFORM", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY",
                 "LANGUAGE", "LC_ALL")


class Session:
    """The processes started here, ended in reverse order by close()."""

    def __init__(self, language="C.UTF-8", screen="1024x768x24", logs=None):
        """logs: the folder of the processes' logs (the session's home by
        default, deleted with it)."""
        self.processes = []
        self.screen = screen
        self.home = tempfile.mkdtemp(prefix="ombrix-session-")
        self.logs = logs or self.home
        os.makedirs(self.logs, exist_ok=True)
        self.env = {k: v for k, v in os.environ.items() if k not in NOT_INHERITED}
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        self.env.update(HOME=self.home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        LANG=language, LC_ALL=language, NO_AT_BRIDGE="0", GTK_MODULES="",
                        GSETTINGS_BACKEND="memory", XDG_SESSION_TYPE="x11")

    def start_process(self, argv, log=None, **kwargs):
        """A process of the session; its output into the log of that name
        in the logs' folder, or nowhere."""
        if log and "stdout" not in kwargs:
            kwargs["stdout"] = open(os.path.join(self.logs, log), "wb")
            kwargs.setdefault("stderr", subprocess.STDOUT)
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(argv, env=self.env, **kwargs)
        self.processes.append(process)
        return process

    def start(self, window_manager=False, tools_required=False):
        """The X server, the buses, and a screen reader said to be running
        (which switches the programs' accessibility bridges on); a skip with
        the reason where one cannot start. With tools_required (tools the
        build's own packages bring) a missing tool or an X server that does
        not start is a fault instead."""
        cannot = (lambda reason: sys.exit(reason)) if tools_required else skip
        for tool in ("Xvfb", "dbus-daemon", "gdbus") + (("openbox",) if window_manager else ()):
            if not shutil.which(tool):
                cannot(tool + " is not installed")
        if not os.access(LAUNCHER, os.X_OK):
            cannot(LAUNCHER + " is missing: install at-spi2-core")
        # The X server first: the buses' services (the AT-SPI registry, which
        # hears the keys) take the display from the session bus.
        read_fd, write_fd = os.pipe()
        self.start_process(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.screen, "-nolisten", "tcp"],
                           pass_fds=(write_fd,))
        os.close(write_fd)
        with os.fdopen(read_fd, "rb") as display:
            number = display.readline().decode().strip()
        if not number:
            cannot("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number

        bus = self.start_process(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                 stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = first_line(bus, 10, "the D-Bus session bus")

        # The session bus starts the AT-SPI bus's launcher when first asked
        # for it, as in a desktop session; the bus is up once the launcher
        # answers with its address.
        deadline = time.monotonic() + 15
        while True:
            answer = self.gdbus("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
            if answer.returncode == 0 and "unix:" in answer.stdout:
                break
            if time.monotonic() > deadline:
                skip("the AT-SPI bus did not start: " + (answer.stderr.strip() or answer.stdout.strip()))
            time.sleep(0.1)
        self.gdbus("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                   "org.a11y.Status", "ScreenReaderEnabled", "<true>")
        if window_manager and not os.environ.get("OMBRIX_NO_WM"):
            self.start_process(["openbox", "--sm-disable"], log="openbox.log")
            time.sleep(1)

    def gdbus(self, dest, path, method, *args):
        return subprocess.run(["gdbus", "call", "--session", "--dest", dest, "--object-path", path,
                               "--method", method, *args],
                              env=self.env, capture_output=True, text=True)

    def close(self):
        """Ends the session's processes, the last started first, and those
        they started (known by the session's home in their environment or
        their command line: speech-dispatcher leaves the session's process
        group), then deletes the home unless OMBRIX_KEEP_SESSION is set."""
        known = {p.pid for p in self.processes} | {os.getpid()}
        home = self.home.encode()
        for pid in os.listdir("/proc"):
            if not pid.isdigit() or int(pid) in known:
                continue
            try:
                with open("/proc/%s/environ" % pid, "rb") as f:
                    mine = b"HOME=" + home + b"\0" in f.read()
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    mine = mine or home in f.read()
            except OSError:
                continue
            if mine:
                self.processes.append(_Started(int(pid)))
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    with contextlib.suppress(subprocess.TimeoutExpired):
                        process.wait(5)
        if os.environ.get("OMBRIX_KEEP_SESSION"):
            print("session's folder kept: " + self.home, flush=True)
        else:
            shutil.rmtree(self.home, ignore_errors=True)


def first_line(process, timeout, what):
    """The first line a process prints on its stdout, or a skip."""
    with selectors.DefaultSelector() as selector:
        selector.register(process.stdout, selectors.EVENT_READ)
        if not selector.select(timeout):
            skip(what + " did not start within %d s" % timeout)
    line = process.stdout.readline().decode().strip()
    if not line:
        skip(what + " ended at once (exit code %s)" % process.wait())
    return line


class _Started:
    """A process started by one of the session's, ended with them."""

    def __init__(self, pid):
        self.pid = pid

    def poll(self):
        """None while it runs; 0 once it has ended (a zombie has: its
        parent, not this one, reaps it)."""
        try:
            with open("/proc/%d/stat" % self.pid) as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
        except (OSError, IndexError):
            return 0
        return 0 if state in ("Z", "X") else None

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
