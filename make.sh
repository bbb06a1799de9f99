#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
# The entry point on a fresh Debian system, which may not even have make:
# installs make and the build packages when some are missing, then hands its
# arguments to the Makefile, where every target is defined.
#   ./make.sh run | test | bench | fuzz | package | package-test | clean
set -eu
cd "$(dirname "$0")"
# In a git checkout the documents are dated by the last commit, which git
# gives; a source archive carries its date in a file instead.
checkout=
[ -e .git ] && checkout=git
sh tools/install-packages.sh $(grep -v '^#' tools/build-packages.txt) $checkout
exec make "$@"
