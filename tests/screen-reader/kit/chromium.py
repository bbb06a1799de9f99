# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""Debian's Chromium in a session of kit.session, showing the browser's
site served on this computer (web/serve.py), and what the browser tasks
do with it by the keyboard: press a key until Orca says something, read
on line by line, find what the browser downloaded."""

import json
import os
import re
import socket
import time

from kit.heard import hear_into
from kit.keys import Keyboard
from kit.orca import Orca
from kit.report import Task, skip
from kit.session import Session

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))


def run_task(out_dir, target, run, pause=0.6, heard=None):
    """A browser task in a session of its own with Orca: run(session,
    orca, keyboard, task), its steps written to OUT_DIR/<target>-speech.md;
    with heard, what the synthesizer was given into OUT_DIR/heard (kit.heard).
    The exit status: 0, or 1 for a fault or a task that stopped."""
    session = Session("pt_BR.UTF-8", screen="1366x768x24", logs=out_dir)
    orca = Orca(session)
    task = Task(orca, out_dir, target)
    task.session = session
    stopped = False
    try:
        session.start(window_manager=True)
        if heard:
            hear_into(os.path.join(out_dir, heard))
        orca.start()
        run(session, orca, Keyboard(session, pause=pause), task)
    except Exception as e:  # what went wrong ends the task, as a failure
        print("the task stopped: %r" % e, flush=True)
        stopped = True
    finally:
        session.close()
    return max(task.finish(), int(stopped))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def serve(session, site):
    """The site served on a free port of this computer: its address."""
    port = free_port()
    session.start_process(["python3", os.path.join(TOP, "web", "serve.py"), site, str(port)], log="serve.log")
    time.sleep(1)
    return "http://127.0.0.1:%d/" % port


def downloads(session):
    """Where the session's Chromium saves what it downloads."""
    return os.path.join(session.home, "Downloads")


def start_chromium(session, url):
    """Chromium in the session, in Portuguese, its translation offer off
    (it would take the focus), its save dialog opening in the session's
    Downloads, where a download goes without asking."""
    profile = os.path.join(session.home, "chromium")
    os.makedirs(os.path.join(profile, "Default"))
    os.makedirs(downloads(session))
    with open(os.path.join(profile, "Default", "Preferences"), "w") as f:
        json.dump({"translate": {"enabled": False}, "intl": {"accept_languages": "pt-BR,pt"},
                   "download": {"default_directory": downloads(session), "prompt_for_download": False},
                   "savefile": {"default_directory": downloads(session)}}, f)
    browser = "chromium"
    if not any(os.access(os.path.join(d, browser), os.X_OK) for d in os.environ.get("PATH", "").split(":")):
        skip("chromium is not installed (./make.sh screen-reader-test installs it)")
    # (As root, Chromium runs only without its sandbox.)
    sandbox = ["--no-sandbox"] if os.getuid() == 0 else []
    session.start_process([browser, *sandbox, "--no-first-run", "--no-default-browser-check",
                           "--force-renderer-accessibility", "--disable-features=Translate", "--lang=pt-BR",
                           "--password-store=basic", "--window-position=0,0", "--window-size=1366,768",
                           "--user-data-dir=" + profile, url], log="chromium.log")


def press_until(keyboard, orca, key, pattern, limit, seconds=3):
    """Presses key until Orca says something matching pattern, at most
    limit times; after each press, waits for Orca to answer (within
    seconds) and fall quiet."""
    rx = re.compile(pattern)
    for _ in range(limit):
        since = time.time()
        keyboard.keys(key)
        deadline = since + seconds
        while time.time() < deadline:
            said = [(at, text) for at, text in orca.said() if at >= since]
            if any(rx.search(text) for _, text in said):
                return True
            if said and time.time() - said[-1][0] > 0.8:
                break
            time.sleep(0.1)
    return False


def read_on(keyboard, orca, key, stop, limit, seconds=4):
    """Presses key (Down, in browse mode: the next line) and waits for
    what Orca says, until it says something matching stop or has said
    nothing for three presses running (the end of the page); what it
    said, press by press."""
    heard = []
    silent = 0
    for _ in range(limit):
        since = time.time()
        keyboard.keys(key)
        orca.wait_said(r".", seconds, since=since)
        orca.quiet(0.5, limit=seconds)
        said = [text for at, text in orca.said() if at >= since]
        heard.append(said)
        silent = 0 if said else silent + 1
        if any(re.search(stop, text) for text in said) or silent == 3:
            break
    return heard


def wait_file(folder, pattern, seconds=15, since=0.0):
    """The newest file in folder whose name matches pattern, written after
    since, once Chromium has finished it (no .crdownload left), or None."""
    deadline = time.time() + seconds
    rx = re.compile(pattern)
    while time.time() < deadline:
        names = os.listdir(folder) if os.path.isdir(folder) else []
        if not any(n.endswith(".crdownload") for n in names):
            found = [os.path.join(folder, n) for n in names if rx.search(n)]
            found = [p for p in found if os.path.getmtime(p) >= since - 1]
            if found:
                return max(found, key=os.path.getmtime)
        time.sleep(0.3)
    return None


def find_file(top, name):
    """Where a file of that name is, below top (or None)."""
    for folder, _, files in os.walk(top):
        if name in files:
            return os.path.join(folder, name)
    return None


def type_text(keyboard, text, delay=90):
    """Types text, a key every delay ms; a text that starts with "-" (a
    negative number) too, which xdotool would take for an option of its
    own."""
    keyboard.before()
    keyboard.xdotool("type", "--delay", str(delay), "--", text)
