// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// What the program says by itself (the switch, the readings while ON) and
// what the page says (a circuit opened, saved, a link copied): one region
// that speaks politely and keeps what it said only as long as it takes to
// be heard, since a reading read back later would be an old one.
"use strict";

(function (access) {
    const news = document.getElementById("program-news");
    // How long a text said is surely with a screen reader (an earlier one
    // goes once a new one comes after it), and how long one is kept.
    const kHeard = 900;
    const kKept = 3000;

    // Said once, politely. Each text comes in a new paragraph, so that two
    // said at once are both heard; it is taken away again once a screen
    // reader has had it, and the texts before it as a new one comes, so
    // that no old reading is left to be read back.
    access.announce = function (text) {
        const said = document.createElement("p");
        said.textContent = text;
        said.dataset.at = String(performance.now());
        for (const old of [...news.children])
            if (performance.now() - Number(old.dataset.at) >= kHeard)
                old.remove();
        news.appendChild(said);
        setTimeout(() => said.remove(), kKept);
    };
})(window.ombrixAccess);
