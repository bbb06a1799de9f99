#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
# CTest's summary lists skipped tests without saying why. After a run this
# prints, under that summary, each skipped test with the reason it gave
# (GoogleTest's GTEST_SKIP message), read from the run's log.
#   tools/ctest-skips.sh BUILD_DIR
log=$1/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
awk '
/^[0-9]+\/[0-9]+ Testing: / { name = substr($0, index($0, ": ") + 2); reason = ""; grab = 0; next }
/: Skipped$/ { grab = 1; next }
grab && /^\[  SKIPPED \]/ { grab = 0; next }
grab && NF { reason = reason (reason == "" ? "" : " ") $0; next }
/^Skip regular expression found in output/ {
    if (!shown++) print "Skipped tests and their reasons:"
    printf "  %s: %s\n", name, (reason == "" ? "(no reason given)" : reason)
}
' "$log"
