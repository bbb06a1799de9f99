// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Looks into the page's copy of the program for screen readers
// (web/access/), as every browser driver can: accessProbe() runs
// inside the page, sent there as its source with plain arguments.
//   driver.evaluate(accessProbe, "controls")

import fs from "node:fs";
import path from "node:path";

// The page's accessibility tree, as a screen reader gets it (the DevTools
// protocol's): the nodes not ignored, each as { role, name, description,
// value, pressed, focused, valuemax, keys, roledescription }.
export async function axTree(page) {
    const cdp = await page.createCDPSession();
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    await cdp.detach();
    const property = (node, name) => node.properties?.find(p => p.name === name)?.value?.value;
    return nodes.filter(n => !n.ignored).map(n => ({
        role: n.role?.value ?? "", name: n.name?.value ?? "", description: n.description?.value ?? "",
        value: n.value?.value ?? "", pressed: property(n, "pressed"), focused: property(n, "focused") === true,
        valuemax: property(n, "valuemax"), keys: property(n, "keyshortcuts"),
        roledescription: property(n, "roledescription") ?? "",
    }));
}

export function accessProbe(name, ...args) {
    const region = document.getElementById("program");
    const nameOf = e => e.getAttribute("aria-label") ?? e.textContent;
    const probes = {
        // The controls of the program's windows: kind, name, value, pressed.
        controls() {
            return [...region.querySelectorAll("[data-kind]")].filter(e => !["window", "dialog", "alertdialog"].includes(e.dataset.kind))
                .map(e => ({ kind: e.dataset.kind, name: nameOf(e), value: e.value ?? null,
                             pressed: e.getAttribute("aria-pressed") }));
        },

        // What has the page's focus: whether it is one of the program's
        // controls, its name, and the file of a button of the page's list.
        focused() {
            const e = document.activeElement;
            if (!e || e === document.body)
                return { inProgram: false, name: "", file: "" };
            return { inProgram: region.contains(e), name: nameOf(e) ?? "", file: e.dataset?.file ?? "",
                     inDialog: Boolean(e.closest("[role=dialog], [role=alertdialog]")),
                     menu: e.closest("[role=menu]")?.getAttribute("aria-label") ?? null,
                     role: e.getAttribute("role") ?? e.tagName.toLowerCase() };
        },

        // Whether the page's focus is on an element of a menu, box or
        // dialog that is not shown: under the element's middle, Qt's
        // topmost window is then the main window (the largest), not the
        // menu's or the box's own. Gives what is wrong, or "".
        focusHidden() {
            const e = document.activeElement;
            if (!e || !region.contains(e) || !e.closest("[role=menu], [role=dialog], [role=alertdialog]"))
                return "";
            const r = e.getBoundingClientRect();
            const [x, y] = [r.left + r.width / 2, r.top + r.height / 2];
            let under = document.elementFromPoint(x, y);
            while (under?.shadowRoot) {
                const inner = under.shadowRoot.elementFromPoint(x, y);
                if (!inner || inner === under)
                    break;
                under = inner;
            }
            const shown = [...document.getElementById("qt-shadow-container").shadowRoot.querySelectorAll(".qt-window")]
                .filter(w => w.style.display !== "none");
            const area = w => { const c = w.querySelector("canvas")?.getBoundingClientRect(); return c ? c.width * c.height : 0; };
            const main = shown.sort((a, b) => area(b) - area(a))[0];
            const window = under?.closest(".qt-window");
            return !window || window === main ? `${nameOf(e)} (${e.getAttribute("role")}) over ${window ? "the main window" : "nothing of Qt's"}` : "";
        },

        // From now on, keeps what the live region says, with the time.
        listen() {
            window.ombrixHeard = [];
            window.ombrixQtBoxFocused = 0;
            document.addEventListener("focusin", event => {
                if (event.target.matches("body > input"))
                    window.ombrixQtBoxFocused++;
            }, true);
            new MutationObserver(records => {
                for (const record of records)
                    for (const node of record.addedNodes)
                        window.ombrixHeard.push({ text: node.textContent, at: performance.now() });
            }).observe(document.getElementById("program-news"), { childList: true });
        },
        heard() {
            return window.ombrixHeard ?? [];
        },
        // How often Qt's own text box has had the page's focus.
        qtBoxFocused() {
            return window.ombrixQtBoxFocused ?? 0;
        },
    };
    return probes[name](...args);
}

// axe-core's source, to be put into the page.
export function axeSource(nodeModules) {
    return fs.readFileSync(path.join(nodeModules, "axe-core", "axe.min.js"), "utf8");
}

// axe-core's run on the page as it is, at WCAG 2.0 and 2.1, A and AA: its
// violations, each as "rule (count): the first element". Runs in the page,
// after axeSource() has been put there.
export async function runAxe() {
    const result = await window.axe.run(document, {
        runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] },
        resultTypes: ["violations"],
    });
    return result.violations.map(v => `${v.id} (${v.nodes.length}): ${v.nodes[0]?.html?.slice(0, 120) ?? ""}`);
}

// The eight fields of an example file (lines 6 to 13, in the file's order),
// by name.
export function exampleFields(file) {
    const lines = fs.readFileSync(file, "latin1").split("\r\n").slice(5, 13);
    const order = ["Vi1", "Vi2", "LimInf", "LimSup", "R1", "Rf", "R2", "Rx"];
    return Object.fromEntries(order.map((field, i) => [field, lines[i]]));
}

// Each field's unit, as its name says it.
export const fieldUnits = {
    R1: "ohms", Vi1: "milivolts", R2: "ohms", Vi2: "milivolts", Rx: "ohms", Rf: "ohms", LimSup: "volts", LimInf: "volts",
};
// The program's Tab order: the fields along the schematic, then OFF and ON.
export const tabOrder = ["R1", "Vi1", "R2", "Vi2", "Rx", "Rf", "LimSup", "LimInf", "OFF", "ON"];
