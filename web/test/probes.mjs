// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Looks into the page, as every browser driver can: probe() runs inside the
// page (it is sent there as its source, with plain arguments), so all it
// uses is inside it. Qt draws each top-level window into a canvas of its
// own, inside the screen's shadow root.
//   driver.evaluate(probe, "qtWindows")

export function probe(name, ...args) {
    // The document and every shadow root in it.
    const scopes = () => [document, ...[...document.querySelectorAll("*")].filter(e => e.shadowRoot).map(e => e.shadowRoot)];
    const shownWindows = () => scopes().flatMap(s => [...s.querySelectorAll(".qt-window")]).filter(w => w.style.display !== "none");
    const titleOf = w => w.querySelector(".window-name")?.textContent ?? "";
    const rectOf = element => {
        const r = element.getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
    };

    const probes = {
        // The program's windows: title, place and size of each window's
        // canvas, and whether anything is drawn in it.
        qtWindows() {
            const found = [];
            for (const w of scopes().flatMap(s => [...s.querySelectorAll(".qt-window")])) {
                const canvas = w.querySelector("canvas");
                if (!canvas)
                    continue;
                let drawn = false;
                try {
                    const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
                    for (let i = 3; i < pixels.length && !drawn; i += 4 * 97)
                        drawn = pixels[i] !== 0;
                } catch (e) {
                    drawn = canvas.getBoundingClientRect().width > 0;
                }
                found.push({ title: titleOf(w), ...rectOf(canvas), drawn });
            }
            return found;
        },

        // Whether a shown window titled so (the widest of them, or the
        // narrowest: the main window and a box share their title) is wholly
        // seen: a point a few pixels in from each corner of its canvas is
        // that window's, for what is found under it through the shadow roots
        // (not another window, nor the page), the canvas lies inside what
        // the browser shows (the visual viewport, which a phone's zoom makes
        // smaller than the layout) and the page does not scroll sideways.
        // Gives { seen, detail }.
        wholeWindowSeen(title, widest = true) {
            const titled = shownWindows().filter(w => titleOf(w) === title)
                .map(w => ({ w, r: w.querySelector("canvas").getBoundingClientRect() }))
                .sort((a, b) => widest ? b.r.width - a.r.width : a.r.width - b.r.width);
            if (titled.length === 0)
                return { seen: false, detail: `no window titled "${title}"` };
            const { w: shown, r } = titled[0];
            const inset = 3;
            const corners = [[r.left + inset, r.top + inset], [r.right - inset, r.top + inset],
                             [r.left + inset, r.bottom - inset], [r.right - inset, r.bottom - inset]];
            const under = (x, y) => {
                let element = document.elementFromPoint(x, y);
                while (element && element.shadowRoot) {
                    const inner = element.shadowRoot.elementFromPoint(x, y);
                    if (!inner || inner === element)
                        break;
                    element = inner;
                }
                return element;
            };
            const missed = corners.filter(([x, y]) => !shown.contains(under(x, y)))
                .map(([x, y]) => `(${Math.round(x)}, ${Math.round(y)}) hits ${under(x, y)?.outerHTML?.slice(0, 60) ?? "nothing"}`);
            const view = window.visualViewport ?? { offsetLeft: 0, offsetTop: 0, width: innerWidth, height: innerHeight };
            const slack = 0.5;
            const inView = r.left >= view.offsetLeft - slack && r.top >= view.offsetTop - slack &&
                r.right <= view.offsetLeft + view.width + slack && r.bottom <= view.offsetTop + view.height + slack;
            const root = document.documentElement;
            const detail = [];
            if (missed.length)
                detail.push("corners missed: " + missed.join("; "));
            if (!inView)
                detail.push(`canvas ${JSON.stringify([r.left, r.top, r.right, r.bottom])} outside the view ` +
                            JSON.stringify([view.offsetLeft, view.offsetTop, view.width, view.height]));
            if (root.scrollWidth > root.clientWidth)
                detail.push(`the page scrolls sideways (${root.scrollWidth} > ${root.clientWidth})`);
            return { seen: detail.length === 0, detail: detail.join(" | ") };
        },

        // The place of the shown window titled so, its frame included (the
        // title bar and border the browser's Qt draws around the canvas), and
        // the place of the page's stage, on which the program puts its main
        // window.
        frameAndStage(title) {
            const shown = shownWindows().find(w => titleOf(w) === title);
            return shown ? { frame: rectOf(shown), stage: rectOf(document.getElementById("stage")) } : null;
        },

        // The widest window's canvas: its pixels, the CSS pixels it covers,
        // and the screen pixels to one CSS pixel at the page's zoom.
        mainCanvas() {
            const canvas = shownWindows().map(w => w.querySelector("canvas"))
                .sort((a, b) => b.getBoundingClientRect().width - a.getBoundingClientRect().width)[0];
            return { pixels: canvas.width, css: canvas.getBoundingClientRect().width,
                     scale: devicePixelRatio * (window.visualViewport?.scale ?? 1) };
        },

        // The buttons Qt adds to switch its own view for screen readers on
        // ("Enable Screen Reader"), as far as a screen reader meets them.
        optInButtons() {
            return scopes().flatMap(s => [...s.querySelectorAll("button")])
                .filter(b => b.textContent === "Enable Screen Reader" && !b.hidden && !b.closest("[aria-hidden=true]")).length;
        },

        // The reading a screen reader hears for that display ("Vo", "Vx"):
        // the text after "Vo: " in the page's copy of the program
        // (web/access/), or the text described so; or null.
        described(description) {
            for (const element of document.querySelectorAll("#program p")) {
                if (element.textContent.startsWith(description + ": "))
                    return element.textContent.slice(description.length + 2);
                if (element.getAttribute("aria-description") === description)
                    return element.textContent;
            }
            return null;
        },

        // The first text the page's copy of the program holds that contains
        // that, or null.
        textWith(part) {
            for (const element of document.querySelectorAll("#program *"))
                if (element.textContent.includes(part))
                    return element.textContent;
            return null;
        },

        // Where the page's copy of the program places the buttons labelled
        // so (over the program's own), each with the place of the window it
        // belongs to.
        buttonsLabelled(label) {
            return [...document.querySelectorAll("#program button")].filter(b => b.textContent === label)
                .map(b => ({ ...rectOf(b), window: rectOf(b.closest("#program > *")) }));
        },

        // What has the page's focus: the element's tag, whether it can be
        // typed into, and the keyboard it asks a tablet for.
        focused() {
            const element = document.activeElement;
            if (!element)
                return null;
            const editable = (element.tagName === "INPUT" && !element.readOnly && !element.disabled) ||
                element.tagName === "TEXTAREA" || element.isContentEditable;
            return { tag: element.tagName, editable, inputMode: element.inputMode || element.getAttribute("inputmode") || "" };
        },
    };
    return probes[name](...args);
}
