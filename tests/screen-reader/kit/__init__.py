# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""The screen-reader test kit: what the three checks beside it share.

  session   a private desktop session: an X server under Xvfb, its own
            session bus and AT-SPI bus, a window manager if asked for, and
            every process of it ended at the end, those its programs
            started included;
  orca      Debian's Orca in that session, in its default settings, its
            synthesizer silent, its speech read from its own log;
  keys      the keyboard, pressed through the X server as a hand presses
            it;
  root      a session's programs run inside a Debian root (another
            release's Qt and Orca), its home and sockets bound there;
  report    the checks, the notes, the skip (one format, GoogleTest's, which
            CTest and tools/ctest-skips.sh read back) and the steps of a task
            with what Orca said in each.

The clients: atspi_check.py (the program read through AT-SPI, run by
CTest), desktop_task.py and browser_task.py (a student's task with the real
Orca, on the desktop and in Chromium; make screen-reader-test).
"""
