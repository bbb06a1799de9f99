# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""Checks, notes and skips as every check of the kit prints them, and the
steps of a task with what Orca said in each."""

import contextlib
import os
import re
import sys
import time

SKIP = 77  # the exit status of a check that cannot run here


def skip(reason, what=None):
    """Ends the check as skipped, with its reason, in GoogleTest's form
    (CTest's SKIP_REGULAR_EXPRESSION and tools/ctest-skips.sh read it)."""
    name = os.path.basename(sys.argv[0])
    print("%s: Skipped\n%s\n[  SKIPPED ] %s" % (name, reason, what or name), flush=True)
    sys.exit(SKIP)


def verdict(ok):
    return "note " if ok is None else "ok   " if ok else "FAULT"


class Report:
    """The checks of one run: each printed as it is made."""

    def __init__(self):
        self.faults = []
        self.notes = []

    def check(self, ok, what):
        print("%s %s" % (verdict(bool(ok)), what), flush=True)
        if not ok:
            self.faults.append(what)
        return ok

    def note(self, what):
        """Something met and gone round: kept, not a fault."""
        print("%s %s" % (verdict(None), what), flush=True)
        self.notes.append(what)

    def status(self):
        """Prints the counts; the exit status, 0 or 1."""
        print("notes: %d; faults: %d" % (len(self.notes), len(self.faults)), flush=True)
        return 1 if self.faults else 0


class Step:
    """One step of a task: what Orca said while it ran, and its checks."""

    def __init__(self, speech, name, keys):
        self.speech = speech
        self.name = name
        self.keys = keys
        self.start = time.time()
        self.end = None
        self.checks = []  # (ok, what); ok None for a note

    def texts(self):
        end = self.end or float("inf")
        return [text for at, text in self.speech.said() if self.start <= at <= end]

    def expect(self, *patterns, seconds=10, what=None, since=None):
        """Each pattern is said in this step, or after since (a time.time()),
        waiting for it up to seconds."""
        for pattern in patterns:
            ok = self.speech.wait_said(pattern, seconds, since=since or self.start)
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
        with the checks, not a fault."""
        self.checks.append((None, what))


class Task:
    """The steps of one target's run, and what Orca said in each; finish()
    writes them to OUT_DIR/<target>-speech.md."""

    def __init__(self, speech, out_dir, target):
        self.speech = speech
        self.out_dir = out_dir
        self.target = target
        self.steps = []

    @contextlib.contextmanager
    def step(self, name, keys):
        self.speech.quiet()
        step = Step(self.speech, name, keys)
        self.steps.append(step)
        print("step: %s (%s)" % (name, keys), flush=True)
        try:
            yield step
        except Exception as e:  # a step that cannot go on ends the task
            step.check(False, "the step went to its end: %s" % e)
            raise
        finally:
            self.speech.quiet()
            step.end = time.time()
            for text in step.texts():
                print("    Orca: %s" % text, flush=True)
            for ok, what in step.checks:
                print("  %s %s" % (verdict(ok), what), flush=True)

    def finish(self):
        failed = sum(1 for s in self.steps for ok, _ in s.checks if ok is False)
        passed = sum(1 for s in self.steps for ok, _ in s.checks if ok)
        report = os.path.join(self.out_dir, "%s-speech.md" % self.target.lower().replace(" ", "-"))
        with open(report, "w") as f:
            f.write("# What Orca said: %s\n\n" % self.target)
            for s in self.steps:
                f.write("## %s (%s)\n\n" % (s.name, s.keys))
                for text in s.texts():
                    f.write("- \"%s\"\n" % text)
                f.write("\n")
                for ok, what in s.checks:
                    f.write("%s %s\n" % (verdict(ok), what))
                f.write("\n")
        print("screen-reader-test (%s): %d passed, %d failed; what Orca said: %s"
              % (self.target, passed, failed, report), flush=True)
        return 0 if failed == 0 else 1
