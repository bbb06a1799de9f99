// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// What of the manual's page, Ombrix.html, does not fit a phone's screen:
// run inside the page (self-contained, for any engine's driver). Its
// width is the page's own, without a scrollbar; a sheet's element is out
// when it reaches past either side, a cell when its text runs out of it,
// and a field is too narrow to fill when it is under two characters' em.
export function phoneFit() {
    const width = document.documentElement.clientWidth;
    const where = e => `${e.id ? "#" + e.id : e.tagName.toLowerCase()} in ${e.closest("section.folha")?.dataset.folha ?? "the page"}`;
    const out = e => {
        const r = e.getBoundingClientRect();
        return r.width > 0 && (r.left < -0.5 || r.right > width + 0.5);
    };
    const sheets = [...document.querySelectorAll("section.folha")];
    const wide = sheets.flatMap(s => [s, ...s.querySelectorAll("*")]).filter(out).map(where);
    const spilling = [...document.querySelectorAll("main td, main th")]
        .filter(c => c.getClientRects().length && c.scrollWidth > c.clientWidth + 1).map(where);
    const fields = [...document.querySelectorAll("section.folha input, section.folha textarea")];
    const narrow = fields.filter(f => f.getBoundingClientRect().width < 2 * parseFloat(getComputedStyle(f).fontSize)).map(where);
    return {
        width, scrollWidth: document.documentElement.scrollWidth, sheets: sheets.length, fields: fields.length,
        tablesOut: [...document.querySelectorAll("main table")].filter(out).length,
        wide: wide.length, spilling: spilling.length, narrow: narrow.length,
        examples: [...wide, ...spilling, ...narrow].slice(0, 8),
    };
}

// Whether the probe's answer is a page that fits: no sideways scrolling,
// no sheet's element past the screen, no text out of its cell, every field
// wide enough to type in.
export function fits(fit) {
    return fit.sheets > 0 && fit.scrollWidth <= fit.width && fit.tablesOut === 0 && fit.wide === 0 &&
        fit.spilling === 0 && fit.narrow === 0;
}
