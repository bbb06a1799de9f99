# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""A kit.session's programs run inside a Debian root (for another
release's Qt and Orca): the session's home, its session bus's socket and
its X server's socket bound into the root at their own paths, so that the
files, the runtime folder (the AT-SPI bus's socket, speech-dispatcher's),
the logs and the addresses mean the same inside and out."""

import contextlib
import os
import re
import subprocess
import time


@contextlib.contextmanager
def bound(root, path):
    """A folder or a file (a socket) bound into root at the same path while
    the block runs; unmounted after, whatever happens."""
    target = os.path.join(root, path.lstrip("/"))
    folder = os.path.isdir(path)
    os.makedirs(target if folder else os.path.dirname(target), exist_ok=True)
    if not folder and not os.path.exists(target):
        open(target, "w").close()
    subprocess.run(["mount", "--bind", path, target], check=True)
    try:
        yield
    finally:
        # (The session's last processes may still be going.)
        for _ in range(20):
            if subprocess.run(["umount", target], stderr=subprocess.DEVNULL).returncode == 0:
                break
            time.sleep(0.25)
        else:
            subprocess.run(["umount", "-l", target])
        with contextlib.suppress(OSError):
            os.rmdir(target) if folder else os.remove(target)


@contextlib.contextmanager
def session_in_root(root, session):
    """The session's home and sockets bound into root while the block runs."""
    paths = [session.home]
    bus = re.search(r"unix:path=([^,;]+)", session.env.get("DBUS_SESSION_BUS_ADDRESS", ""))
    if bus:
        paths.append(bus.group(1))
    display = "/tmp/.X11-unix/X" + session.env.get("DISPLAY", ":").lstrip(":").split(".")[0]
    if os.path.exists(display):
        paths.append(display)
    with contextlib.ExitStack() as stack:
        for path in paths:
            stack.enter_context(bound(root, path))
        yield


class InRoot:
    """The session as seen from the root: what start_process starts runs
    there (chroot), with the session's environment; the rest is the
    session's."""

    def __init__(self, session, root):
        self._session = session
        self.root = root

    def __getattr__(self, name):
        return getattr(self._session, name)

    def start_process(self, argv, **kwargs):
        return self._session.start_process(["chroot", self.root, *argv], **kwargs)
