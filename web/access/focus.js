// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The page's focus and the program's follow each other: the element of
// what has the program's focus takes the page's focus while the page's
// focus is with the program (or always, for a box, a dialog or a menu that
// opens), and an element the page focuses (a screen reader's command, a
// click) gives the program's focus to its control.
"use strict";

(function (access) {
    const { region, elements } = access;
    let target = null; // the element of what has the program's focus, by id
    let takeTarget = false;
    let lastControl = null; // the main window's control that had it last, by id

    function focusTarget(take) {
        const element = elements.get(target);
        if (element && element.isConnected && document.activeElement !== element && (take || focusWithProgram()))
            element.focus({ preventScroll: true });
    }

    // Whether the page's focus is with the program: on one of its elements,
    // on what Qt puts in the page, or nowhere.
    function focusWithProgram() {
        const active = document.activeElement;
        return !active || active === document.body || region.contains(active) || active === access.qtInput() ||
            active.id === "qt-shadow-container";
    }

    region.addEventListener("focusin", event => {
        const id = event.target.dataset?.id;
        if (id && !access.leaving)
            access.focused(id);
    });

    Object.assign(access, {
        focusTarget,
        focusWithProgram,
        // The element of what has the program's focus.
        targetElement: () => elements.get(target),
        // Before the copy changes: afterwards, the focus on an element that
        // has only then come (a box, a menu).
        focusOnceItComes() {
            const waiting = target !== null && !elements.get(target)?.isConnected;
            return () => waiting && focusTarget(takeTarget);
        },

        // The program's focus has moved to the control id: the page's
        // follows when it is with the program, or always (take) for a box,
        // a dialog or a menu that opens; now, or once its element comes.
        focus(id, take) {
            const element = elements.get(id);
            if (element?.dataset.kind === "menubar") {
                // The menu bar itself, nothing in it highlighted: Qt leaves
                // its focus there when the menus are left with Escape after
                // a second menu's access key. The focus goes back to the
                // control it came from, as when the menus are left otherwise.
                const back = elements.get(lastControl);
                if (back?.isConnected)
                    setTimeout(() => access.focused(lastControl), 0);
                return;
            }
            if (element && ["spin", "button"].includes(element.dataset.kind) &&
                region.querySelector(':scope > [data-kind="window"]')?.contains(element))
                lastControl = id;
            target = id;
            takeTarget = take;
            if (take || focusWithProgram())
                setTimeout(() => focusTarget(take), 0);
        },
    });
})(window.ombrixAccess);
