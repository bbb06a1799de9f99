// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The program for screen readers and the keyboard. Qt draws the program's
// windows into canvases, which a screen reader cannot read: the program
// (web/bridge/) describes its shown windows here, and this keeps a copy of
// them in the page's region "Ombrix", one element per control (the fields
// as spin buttons, ON and OFF as buttons that say which is pressed, the
// readings as text, the menus, the boxes as dialogs), each over its
// control's place and never seen: a sighted user sees the program as Qt
// draws it. What the program and the page say to each other is written
// down in web/bridge/messages.txt.
//
// One part a file, in the order the page loads them: this one, the copy;
// qt.js, what the browser's Qt needs besides; focus.js, the page's focus and
// the program's; input.js, the keys and text; news.js, the live region.
//
// The menus and boxes follow the usual patterns for screen readers: an
// open menu is a menu of items and has the page's focus on its highlighted
// item, so that a screen reader in its reading mode goes over to its
// focus mode by itself and the menu's keys reach the program; a box or
// dialog is named by its title and described by its texts, said once as it
// takes the focus.
"use strict";

window.ombrixAccess = (function () {
    const region = document.getElementById("program");
    const elements = new Map(); // the program's id of each control: its element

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
            element.addEventListener("beforeinput", access.typed);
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

    const access = {
        region,
        elements,
        // The program's answers to the page (start).
        focused: () => {},
        activated: () => {},

        // Called by the program as it starts, with its answers to the page.
        start(onFocused, onActivated) {
            access.focused = onFocused;
            access.activated = onActivated;
            access.watchQt();
        },

        // The shown windows, as JSON (web/bridge/messages.txt).
        update(description) {
            access.keepQtOut();
            const seen = new Set();
            const afterwards = access.focusOnceItComes();
            reconcile(region, JSON.parse(description), seen);
            for (const id of [...elements.keys()])
                if (!seen.has(id))
                    elements.delete(id);
            afterwards();
        },
    };
    return access;
})();
