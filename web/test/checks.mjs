// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The browser tests' checks: one line each, counted.

let passed = 0;
let failed = 0;

export function check(what, ok, detail = "") {
    if (ok) {
        passed++;
        console.log(`  ok: ${what}`);
    } else {
        failed++;
        console.log(`  FAILED: ${what}${detail ? ": " + detail : ""}`);
    }
}

// Prints the count under that name and gives the process's exit status.
export function summary(name) {
    console.log(`${name}: ${passed} passed, ${failed} failed`);
    return failed === 0 ? 0 : 1;
}
