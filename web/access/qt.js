// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// What the browser's Qt (6.8) puts in the page besides the program's
// windows, and how it moves the page's focus, kept out of the program's
// way: its own view for screen readers, its canvases and its hidden text
// box, which takes the program's keys and text.
"use strict";

(function (access) {
    const region = access.region;

    // Qt's own text box, which takes its keys and text.
    const qtInput = () => [...document.querySelectorAll("body > input")].find(i => i["data-qinputcontext"] !== undefined);
    const qtScreen = () => document.getElementById("qt-shadow-container")?.shadowRoot;

    // What Qt adds to the page for its own view for screen readers, and
    // what would put its canvases and text box in the Tab order, kept out:
    // they are not the program's controls, and Tab must reach the page.
    function keepQtOut() {
        const input = qtInput();
        if (input && input.tabIndex !== -1) {
            input.tabIndex = -1;
            input.setAttribute("aria-hidden", "true");
            // (Named all the same, for a moment when a browser shows a
            // focused element to screen readers in spite of that.)
            input.setAttribute("aria-label", "Ombrix");
            // Qt focuses its text box whenever the program takes the
            // keyboard (a move of its focus, a key released in a field):
            // the page's focus goes on to the element of what has the
            // program's focus, once Qt is done.
            input.addEventListener("focus", () => queueMicrotask(() => access.leaving || access.focusTarget(true)));
        }
        const screen = qtScreen();
        if (!screen)
            return;
        for (const canvas of screen.querySelectorAll("canvas:not([tabindex])"))
            canvas.tabIndex = -1;
        for (const button of screen.querySelectorAll(".qt-window-a11y-container button:not([hidden])")) {
            button.hidden = true;
            button.tabIndex = -1;
        }
        for (const image of screen.querySelectorAll("img:not([alt])"))
            image.alt = "";
    }

    // Qt also focuses its text box, or a window's canvas, as the program's
    // focus moves (a menu that opens, a window activated). While the page's
    // focus is on one of the program's elements, which hand the keys on,
    // they are not focused at all: a screen reader would say an unnamed
    // text box or leave the region in between (Alt+A), and the page's
    // focus goes straight on to the element of what has the program's.
    // Nor is Qt's text box focused while the page's focus is with the
    // program in any other way (nowhere, as the page opens): that element
    // takes the page's focus instead, once Qt is done (it moves its own
    // focus first), or as soon as it comes. (A
    // window's canvas is focused as soon as it is made: only the page's
    // canvases, all of them Qt's, are kept that way.)
    function keepFocusWithProgram(prototype, isQts) {
        const focus = prototype.focus;
        prototype.focus = function (options) {
            if (!isQts(this))
                return focus.call(this, options);
            if (region.contains(document.activeElement))
                return;
            if (!(this instanceof HTMLInputElement) || !access.focusWithProgram())
                return focus.call(this, options);
            queueMicrotask(() => access.leaving || access.focusTarget(true));
        };
    }
    keepFocusWithProgram(HTMLCanvasElement.prototype, () => true);
    keepFocusWithProgram(HTMLInputElement.prototype, element => element === qtInput());

    // Qt's text box is kept out as soon as Qt makes it, before the program
    // has started: on a page just opened it takes the page's focus.
    new MutationObserver(keepQtOut).observe(document.body, { childList: true });

    Object.assign(access, {
        qtInput,
        keepQtOut,
        // As the program starts: Qt's screen is watched from then on.
        watchQt() {
            const screen = qtScreen();
            if (screen)
                new MutationObserver(keepQtOut).observe(screen, { childList: true, subtree: true });
            keepQtOut();
        },
    });
})(window.ombrixAccess);
