// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The browser tests' checks: one line each, counted.

import fs from "node:fs";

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

// "Salvar"'s download against the Linux program's saves of the same
// circuit, dated the day the test began or the next (a test that runs past
// midnight saves with the next day's date): the very bytes of one of them.
export function checkSaved(saved, files) {
    const references = files.map(file => fs.readFileSync(file));
    check("Salvar downloads the Linux save's bytes as circuito.obx1",
          Boolean(saved) && references.some(reference => Buffer.compare(saved, reference) === 0),
          JSON.stringify(saved?.toString("latin1")) + " vs " + JSON.stringify(references[0].toString("latin1")));
}

// Prints the count under that name and gives the process's exit status.
export function summary(name) {
    console.log(`${name}: ${passed} passed, ${failed} failed`);
    return failed === 0 ? 0 : 1;
}
