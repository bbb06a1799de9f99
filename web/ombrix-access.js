// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The program for screen readers and the keyboard. Qt draws the program's
// windows into canvases, which a screen reader cannot read: the program
// (ui/WebAccessibility.cpp) describes its shown windows here, and this
// keeps a copy of them in the page's region "Ombrix", one element per
// control (the fields as spin buttons, ON and OFF as buttons that say which
// is pressed, the readings as text, the menus, the boxes as dialogs), each
// over its control's place and never seen: a sighted user sees the program
// as Qt draws it.
//
// The page's focus and the program's follow each other. Keys pressed on an
// element go to the program as Qt takes them from its own hidden text box,
// and so does text typed there (a tablet's keyboard). Tab and Shift+Tab
// move in the program's order, but past its last control (or before its
// first) they leave the program for the page, as in any page.
//
// The menus and boxes follow the usual patterns for screen readers: an
// open menu is a menu of items and has the page's focus on its highlighted
// item, so that a screen reader in its reading mode goes over to its
// focus mode by itself and the menu's keys reach the program; a box or
// dialog is named by its title and described by its texts, said once as it
// takes the focus. One
// region speaks politely (the readings while ON), and keeps what it said
// only as long as it takes to be heard: a reading read back later would be
// an old one.
"use strict";

window.ombrixAccess = (function () {
    const region = document.getElementById("program");
    const news = document.getElementById("program-news");
    const elements = new Map(); // the program's id of each control: its element
    let target = null; // the element of what has the program's focus, by id
    let lastControl = null; // the main window's control that had it last, by id
    let focused = () => {};
    let activated = () => {};
    // A key the program took on this element: the click the browser makes
    // of it (Space or Enter on a button) is not the program's to repeat.
    let keyTaken = false;
    // How long a text said is surely with a screen reader (an earlier one
    // goes once a new one comes after it), and how long one is kept.
    const kHeard = 900;
    const kKept = 3000;

    // Qt's own text box, which takes its keys and text.
    const qtInput = () => [...document.querySelectorAll("body > input")].find(i => i["data-qinputcontext"] !== undefined);
    const qtScreen = () => document.getElementById("qt-shadow-container")?.shadowRoot;

    function setAttribute(element, name, value) {
        if (value === undefined || value === null || value === "") {
            if (element.hasAttribute(name))
                element.removeAttribute(name);
        } else if (element.getAttribute(name) !== String(value)) {
            element.setAttribute(name, String(value));
        }
    }

    function setText(element, text) {
        if (element.textContent !== text)
            element.textContent = text;
    }

    const containers = new Set(["window", "dialog", "menu", "menubar"]);

    function make(node) {
        let element;
        switch (node.kind) {
        case "spin":
            element = document.createElement("input");
            element.type = "text";
            element.setAttribute("role", "spinbutton");
            element.autocomplete = "off";
            element.spellcheck = false;
            element.addEventListener("beforeinput", typed);
            break;
        case "button":
            element = document.createElement("button");
            element.type = "button";
            break;
        case "text":
            element = document.createElement("p");
            break;
        case "window":
            element = document.createElement("div");
            break;
        default:
            element = document.createElement("div");
            setAttribute(element, "role", node.kind === "img" ? "img" : node.kind);
        }
        element.dataset.kind = node.kind;
        element.dataset.id = node.id;
        element.id = "ombrix-" + node.id; // what a dialog is described by
        return element;
    }

    // One element brought to what the program says of its control, each
    // attribute only when it changes.
    function apply(element, node) {
        const style = element.style;
        for (const [property, value] of [["left", node.x], ["top", node.y], ["width", node.w], ["height", node.h]])
            if (style[property] !== value + "px")
                style[property] = value + "px";
        switch (node.kind) {
        case "spin": {
            setAttribute(element, "aria-label", node.name);
            if (element.value !== node.value)
                element.value = node.value;
            setAttribute(element, "aria-valuetext", node.value);
            setAttribute(element, "aria-valuenow", /^[+-]?\d+$/.test(node.value.trim()) ? Number(node.value) : null);
            setAttribute(element, "aria-valuemin", node.min !== node.max ? node.min : null);
            setAttribute(element, "aria-valuemax", node.min !== node.max ? node.max : null);
            setAttribute(element, "inputmode", node.keyboard === "none" ? null : node.keyboard);
            break;
        }
        case "button":
            setText(element, node.name);
            setAttribute(element, "aria-pressed", node.pressed === undefined ? null : node.pressed ? "true" : "false");
            break;
        case "text":
        case "menuitem":
            setText(element, node.name);
            break;
        case "separator":
        case "window": // named by the region around it
            break;
        default:
            setAttribute(element, "aria-label", node.name);
        }
        setAttribute(element, "aria-description", node.desc);
        setAttribute(element, "aria-disabled", node.disabled ? "true" : null);
        if (node.kind === "menuitem") {
            setAttribute(element, "aria-haspopup", node.expanded === undefined ? null : "menu");
            setAttribute(element, "aria-expanded", node.expanded === undefined ? null : node.expanded ? "true" : "false");
            setAttribute(element, "aria-keyshortcuts", node.keys);
        }
        if (node.kind === "dialog")
            setAttribute(element, "aria-modal", node.modal ? "true" : null);
        // In the Tab order: the program's own. The menus' items are reached
        // with the program's keys; a menu, a box or a dialog can take the
        // focus itself when nothing in it can.
        if (node.kind !== "text" && node.kind !== "img" && node.kind !== "separator" && node.kind !== "menubar" &&
            node.kind !== "window")
            setAttribute(element, "tabindex", node.tab ? "0" : "-1");
    }

    // The children of parent brought to nodes, in their order.
    // A new element is made whole before it goes into the page, so that a
    // menu or a box comes in one piece (a screen reader told of it part by
    // part would say it again for each part).
    function reconcile(parent, nodes, seen) {
        nodes.forEach((node, i) => {
            let element = elements.get(node.id);
            if (!element || element.dataset.kind !== node.kind) {
                element?.remove();
                element = make(node);
                elements.set(node.id, element);
            }
            seen.add(node.id);
            apply(element, node);
            if (containers.has(node.kind))
                reconcile(element, node.children || [], seen);
            if (parent.children[i] !== element)
                parent.insertBefore(element, parent.children[i] || null);
            // A box or dialog is described by its texts: the message, or
            // "Sobre..."'s name, version and contact, read as it opens.
            if (node.kind === "dialog")
                setAttribute(element, "aria-describedby",
                             [...element.querySelectorAll('[data-kind="text"]')].map(text => text.id).join(" "));
        });
        while (parent.children.length > nodes.length)
            parent.lastElementChild.remove();
    }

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
            input.addEventListener("focus", () => queueMicrotask(() => leaving || focusTarget(true)));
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
            if (!(this instanceof HTMLInputElement) || !focusWithProgram())
                return focus.call(this, options);
            queueMicrotask(() => leaving || focusTarget(true));
        };
    }
    keepFocusWithProgram(HTMLCanvasElement.prototype, () => true);
    keepFocusWithProgram(HTMLInputElement.prototype, element => element === qtInput());

    function update(description) {
        keepQtOut();
        const seen = new Set();
        const waiting = target !== null && !elements.get(target)?.isConnected;
        reconcile(region, JSON.parse(description), seen);
        for (const id of [...elements.keys()])
            if (!seen.has(id))
                elements.delete(id);
        // The focus on an element that has only now come (a box, a menu).
        if (waiting)
            focusTarget(takeTarget);
    }

    let takeTarget = false;
    function focusTarget(take) {
        const element = elements.get(target);
        if (element && element.isConnected && document.activeElement !== element && (take || focusWithProgram()))
            element.focus({ preventScroll: true });
    }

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
    let leaving = false;
    function forwardKey(event) {
        const input = qtInput();
        if (!input || !event.isTrusted)
            return;
        const tab = event.key === "Tab" && event.type === "keydown";
        if (tab && leavesProgram(event.target, event.shiftKey))
            return;
        const from = elements.get(target);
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
            wentRound(from, elements.get(target), event.shiftKey)) {
            leaving = true;
            setTimeout(() => { leaving = false; }, 0);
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
    function typed(event) {
        const input = qtInput();
        if (!input)
            return;
        if (event.cancelable)
            event.preventDefault();
        input.dispatchEvent(new InputEvent("input", { inputType: event.inputType, data: event.data, bubbles: true }));
    }

    function forwardClipboard(event) {
        const input = qtInput();
        if (!input || !event.isTrusted)
            return;
        const copy = new ClipboardEvent(event.type, { clipboardData: event.clipboardData, bubbles: true, cancelable: true });
        input.dispatchEvent(copy);
        if (copy.defaultPrevented)
            event.preventDefault();
    }

    function forwardComposition(event) {
        const input = qtInput();
        if (input && event.isTrusted)
            input.dispatchEvent(new CompositionEvent(event.type, { data: event.data, bubbles: true }));
    }

    // Qt's text box is kept out as soon as Qt makes it, before the program
    // has started: on a page just opened it takes the page's focus.
    new MutationObserver(keepQtOut).observe(document.body, { childList: true });

    region.addEventListener("keydown", forwardKey);
    region.addEventListener("keyup", forwardKey);
    for (const type of ["copy", "cut", "paste"])
        region.addEventListener(type, forwardClipboard);
    for (const type of ["compositionstart", "compositionupdate", "compositionend"])
        region.addEventListener(type, forwardComposition);
    region.addEventListener("focusin", event => {
        const id = event.target.dataset?.id;
        if (id && !leaving)
            focused(id);
    });
    region.addEventListener("click", event => {
        const element = event.target.closest("[data-id]");
        if (!element || keyTaken || !["button", "menuitem"].includes(element.dataset.kind))
            return;
        event.preventDefault();
        activated(element.dataset.id);
    });

    // Whether the page's focus is with the program: on one of its elements,
    // on what Qt puts in the page, or nowhere.
    function focusWithProgram() {
        const active = document.activeElement;
        return !active || active === document.body || region.contains(active) || active === qtInput() ||
            active.id === "qt-shadow-container";
    }

    return {
        // Called by the program as it starts, with its answers to the page.
        start(onFocused, onActivated) {
            focused = onFocused;
            activated = onActivated;
            const screen = qtScreen();
            if (screen)
                new MutationObserver(keepQtOut).observe(screen, { childList: true, subtree: true });
            keepQtOut();
        },

        // The shown windows, as JSON (ui/WebAccessibility.cpp).
        update,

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
                    setTimeout(() => focused(lastControl), 0);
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

        // Said once, politely. Each text comes in a new paragraph, so that
        // two said at once are both heard; it is taken away again once a
        // screen reader has had it, and the texts before it as a new one
        // comes, so that no old reading is left to be read back.
        announce(text) {
            const said = document.createElement("p");
            said.textContent = text;
            said.dataset.at = String(performance.now());
            for (const old of [...news.children])
                if (performance.now() - Number(old.dataset.at) >= kHeard)
                    old.remove();
            news.appendChild(said);
            setTimeout(() => said.remove(), kKept);
        },
    };
})();
