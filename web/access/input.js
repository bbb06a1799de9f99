// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Keys pressed on an element go to the program as Qt takes them from its
// own hidden text box, and so does text typed there (a tablet's keyboard).
// Tab and Shift+Tab move in the program's order, but past its last control
// (or before its first) they leave the program for the page, as in any
// page. A screen reader's click on a button or a menu item is its control's
// default action.
"use strict";

(function (access) {
    const region = access.region;
    // A key the program took on this element: the click the browser makes
    // of it (Space or Enter on a button) is not the program's to repeat.
    let keyTaken = false;
    // While Tab leaves the program: the page's focus is not the program's.
    access.leaving = false;

    // Whether Tab (or Shift+Tab) from this element leaves the program: from
    // the main window's last control (its first), with no box open.
    function leavesProgram(element, backwards) {
        const main = region.querySelector(':scope > [data-kind="window"]');
        if (!main || !main.contains(element) || region.querySelector('[aria-modal="true"]'))
            return false;
        const stops = [...main.querySelectorAll('[tabindex="0"]')];
        return element === (backwards ? stops[0] : stops[stops.length - 1]);
    }

    // Whether the program's Tab went round, from its last control to its
    // first (Shift+Tab: the other way).
    function wentRound(from, to, backwards) {
        if (!from || !to || from === to)
            return false;
        const after = from.compareDocumentPosition(to) & Node.DOCUMENT_POSITION_FOLLOWING;
        return backwards ? Boolean(after) : !after;
    }

    // The page's next Tab stop after the program (before it, backwards).
    function pageStop(backwards) {
        const stops = [...document.querySelectorAll("a[href], button, input, select, textarea, [tabindex]")]
            .filter(e => e.tabIndex >= 0 && !e.disabled && !region.contains(e) && e.getClientRects().length > 0);
        const after = e => region.compareDocumentPosition(e) & Node.DOCUMENT_POSITION_FOLLOWING;
        return backwards ? stops.filter(e => !after(e)).at(-1) : stops.find(after);
    }

    // A key on an element, to the program as on Qt's text box.
    function forwardKey(event) {
        const input = access.qtInput();
        if (!input || !event.isTrusted)
            return;
        const tab = event.key === "Tab" && event.type === "keydown";
        if (tab && leavesProgram(event.target, event.shiftKey))
            return;
        const from = access.targetElement();
        const copy = new KeyboardEvent(event.type, {
            key: event.key, code: event.code, location: event.location, repeat: event.repeat,
            isComposing: event.isComposing, ctrlKey: event.ctrlKey, shiftKey: event.shiftKey,
            altKey: event.altKey, metaKey: event.metaKey, bubbles: true, cancelable: true,
        });
        input.dispatchEvent(copy);
        // Tab moves in the program's order, never also in the page's; but
        // where the program's order goes round, Tab leaves the program
        // from where it was pressed, as the browser does.
        if (tab && !region.querySelector('[aria-modal="true"]') &&
            wentRound(from, access.targetElement(), event.shiftKey)) {
            access.leaving = true;
            setTimeout(() => { access.leaving = false; }, 0);
            const stop = pageStop(event.shiftKey);
            if (stop) {
                event.preventDefault();
                stop.focus();
            } else {
                event.target.focus({ preventScroll: true }); // the browser goes on from here
            }
            event.stopPropagation();
            return;
        }
        if (copy.defaultPrevented || tab) {
            event.preventDefault();
            keyTaken = true;
            setTimeout(() => { keyTaken = false; }, 0);
        }
        event.stopPropagation();
    }

    // Text typed into a field's element (a tablet's keyboard, a screen
    // reader's typing), to the program as into Qt's text box. The element
    // shows the field's text as the program has it.
    access.typed = function (event) {
        const input = access.qtInput();
        if (!input)
            return;
        if (event.cancelable)
            event.preventDefault();
        input.dispatchEvent(new InputEvent("input", { inputType: event.inputType, data: event.data, bubbles: true }));
    };

    function forwardClipboard(event) {
        const input = access.qtInput();
        if (!input || !event.isTrusted)
            return;
        const copy = new ClipboardEvent(event.type, { clipboardData: event.clipboardData, bubbles: true, cancelable: true });
        input.dispatchEvent(copy);
        if (copy.defaultPrevented)
            event.preventDefault();
    }

    function forwardComposition(event) {
        const input = access.qtInput();
        if (input && event.isTrusted)
            input.dispatchEvent(new CompositionEvent(event.type, { data: event.data, bubbles: true }));
    }

    region.addEventListener("keydown", forwardKey);
    region.addEventListener("keyup", forwardKey);
    for (const type of ["copy", "cut", "paste"])
        region.addEventListener(type, forwardClipboard);
    for (const type of ["compositionstart", "compositionupdate", "compositionend"])
        region.addEventListener(type, forwardComposition);
    region.addEventListener("click", event => {
        const element = event.target.closest("[data-id]");
        if (!element || keyTaken || !["button", "menuitem"].includes(element.dataset.kind))
            return;
        event.preventDefault();
        access.activated(element.dataset.id);
    });
})(window.ombrixAccess);
