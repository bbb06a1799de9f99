// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The program's own pixels, screen by screen, at 1x, 2x and 3x: the splash,
// the main window with the inversor switched ON, each menu dropped down,
// "Sobre...", the error box and the short-circuit box. Each window's canvas
// is what Qt drew, so its pixels are compared, not a picture of the page:
// the sums of every canvas at every step (each state of a blinking text
// cursor) must be those of
// web/test/pixels.json, written by a build whose screens were looked at:
// OMBRIX_PIXELS_RECORD=1 adds what a run sees to it (a few runs gather both
// phases of a text cursor; delete the file to record anew). A Qt built with
// other inputs (web/qt-inputs.py) must draw the very same pixels.
//
// The page's clock is held at one instant, so the status bar's date and
// time are the same at every run; the program's timers run as usual (they
// follow the browser's monotonic clock, not the date).
//
// Environment: OMBRIX_SITE, OMBRIX_NODE_MODULES, OMBRIX_WORK, and
// OMBRIX_PIXELS (the sums' file), OMBRIX_PIXELS_RECORD.

import fs from "node:fs";
import path from "node:path";

import { check, summary } from "./checks.mjs";
import { launch, serve, settle, sleep, waitFor, windows } from "./serve.mjs";

const work = process.env.OMBRIX_WORK;
const sumsFile = process.env.OMBRIX_PIXELS;
const record = Boolean(process.env.OMBRIX_PIXELS_RECORD);
const pictures = path.join(work, "pixels");
fs.mkdirSync(pictures, { recursive: true });

// 9 March 2026, 13:30 UTC: a school day.
const heldClock = `(() => {
    const held = Date.UTC(2026, 2, 9, 13, 30, 0);
    const RealDate = Date;
    class HeldDate extends RealDate {
        constructor(...args) { if (args.length === 0) super(held); else super(...args); }
        static now() { return held; }
    }
    window.Date = HeldDate;
})();`;

// Where things are in the main window's client area (Uombrix.cpp), and the
// menus' titles on its menu bar; as in browser-test.mjs.
const kClientHeight = 484;
const kMainWidth = 716;
const on = [56, 19];
const empty = [640, 420];
const menuTitles = { Arquivo: 29, Ajuda: 77 };

const server = await serve(process.env.OMBRIX_SITE, heldClock);
const browser = await launch(process.env.OMBRIX_NODE_MODULES, `${work}/profile-pixels`);
const expected = fs.existsSync(sumsFile) ? JSON.parse(fs.readFileSync(sumsFile, "utf8")) : {};
const found = {};

// Every shown window's canvas: its title, size and the SHA-256 of its
// pixels, in the page's order of windows.
function canvasSums(page) {
    return page.evaluate(async () => {
        const scopes = [document, ...[...document.querySelectorAll("*")].filter(e => e.shadowRoot).map(e => e.shadowRoot)];
        const shown = scopes.flatMap(s => [...s.querySelectorAll(".qt-window")]).filter(w => w.style.display !== "none");
        const sums = [];
        for (const w of shown) {
            const canvas = w.querySelector("canvas");
            if (!canvas || canvas.width === 0 || canvas.getBoundingClientRect().width === 0)
                continue;
            const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
            const digest = await crypto.subtle.digest("SHA-256", pixels);
            const hex = [...new Uint8Array(digest)].map(b => b.toString(16).padStart(2, "0")).join("");
            sums.push({ title: w.querySelector(".window-name")?.textContent ?? "",
                        size: `${canvas.width}x${canvas.height}`, sum: hex });
        }
        return sums;
    });
}

// The screen's states: eight looks at it, 0.4 s apart, once it has come,
// and the distinct sums seen, in order. A field with the keyboard's focus
// shows its text cursor blinking, so the main window has two states (and a
// window behind a box keeps the one it had when the box came); one still
// being drawn or moved has more, and is looked at again. Every state seen
// must be one recorded.
async function screen(page, name, ok) {
    await waitFor(`${name}: the screen`, async () => ok(await canvasSums(page)), 60);
    let states = [];
    for (let attempt = 0; attempt < 5; attempt++) {
        const looks = new Set();
        for (let i = 0; i < 8; i++) {
            looks.add(JSON.stringify(await canvasSums(page)));
            await sleep(400);
        }
        states = [...looks].sort();
        if (states.length <= 2)
            break;
    }
    await page.screenshot({ path: path.join(pictures, `${name.replaceAll("/", "-")}.png`) });
    const recorded = expected[name] ?? [];
    found[name] = [...new Set([...recorded.map(state => JSON.stringify(state)), ...states])].sort()
        .map(state => JSON.parse(state));
    if (record)
        return;
    // Each window seen, by its title and size, with pixels recorded for it
    // on this screen (the windows' states come and go independently).
    const windowKey = w => `${w.title} ${w.size}`;
    const known = new Map();
    for (const state of recorded)
        for (const w of state)
            known.set(windowKey(w), [...(known.get(windowKey(w)) ?? []), w.sum]);
    const shape = state => JSON.stringify(state.map(windowKey));
    const unknown = states.map(state => JSON.parse(state)).flatMap(state =>
        recorded.some(r => shape(r) === shape(state)) ? state.filter(w => !known.get(windowKey(w)).includes(w.sum))
                                                      : [{ title: "(other windows)", size: shape(state), sum: "" }]);
    check(`${name}: the same pixels as the recorded build`, recorded.length > 0 && unknown.length === 0,
          `not recorded: ${JSON.stringify(unknown)}`);
}

const titled = (list, title) => list.filter(w => w.title === title && w.drawn && w.width > 0);
const mainOf = list => list.find(w => w.title === "Ombrix" && Math.abs(w.width - kMainWidth) < 1);

for (const scale of [1, 2, 3]) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 768, deviceScaleFactor: scale });
    await page.goto(`${server.url}#exemplo=inversor`, { waitUntil: "load", timeout: 120000 });
    const at = `${scale}x`;
    // The splash comes first, alone, and stays for about three seconds.
    await screen(page, `${at}/splash`, sums => sums.length === 1 && sums[0].title === "Form_Apresentation");
    const main = await waitFor("the main window", async () => mainOf(await windows(page)), 120);
    const client = { x: main.x, y: main.y + main.height - kClientHeight };
    const click = ([x, y]) => page.mouse.click(client.x + x, client.y + y);
        await screen(page, `${at}/main`, sums => sums.length === 1);
    await click(on);
    await sleep(1000);
    await screen(page, `${at}/main-on`, sums => sums.length === 1);
    for (const [menu, x] of Object.entries(menuTitles)) {
        await page.mouse.click(main.x + x, client.y - 10);
        await waitFor(`the ${menu} menu`, async () => titled(await windows(page), "").length > 0, 30);
        await screen(page, `${at}/menu-${menu}`, sums => sums.length === 2);
        await page.keyboard.press("Escape");
        await waitFor(`the ${menu} menu closed`, async () => titled(await windows(page), "").length === 0, 30);
    }
    // "Sobre...": its menu clicked, then its access key.
    await page.mouse.click(main.x + menuTitles.Ajuda, client.y - 10);
    await waitFor("the Ajuda menu", async () => titled(await windows(page), "").length > 0, 30);
    await page.keyboard.press("KeyS");
    await waitFor("Sobre...", async () => titled(await windows(page), "Sobre...").length > 0, 30);
    await screen(page, `${at}/about`, sums => sums.some(s => s.title === "Sobre..."));
    // Its OK (Unit_About.cpp): the window is 330 high, the button 71 x 33 at (184, 288).
    const about = titled(await windows(page), "Sobre...")[0];
    await page.mouse.click(about.x + 184 + 35, about.y + about.height - 330 + 288 + 16);
    await waitFor("Sobre... closed", async () => titled(await windows(page), "Sobre...").length === 0, 30);
    // The error box: a circuit in the address that is not one.
    await page.evaluate(() => { location.hash = "#c=bad"; });
    await waitFor("the error box", async () => titled(await windows(page), "Ombrix").length === 2, 30);
    await screen(page, `${at}/error-box`, sums => sums.filter(s => s.title === "Ombrix").length === 2);
    await page.keyboard.press("Enter");
    await waitFor("the error box closed", async () => titled(await windows(page), "Ombrix").length === 1, 30);
    // The short circuit's box, from its example switched ON.
    await page.evaluate(() => { location.hash = "#exemplo=curto-vi2"; });
    await sleep(1000);
    await click(on);
    await waitFor("the short circuit's box", async () => titled(await windows(page), "Ombrix").length === 2, 30);
    await screen(page, `${at}/short-box`, sums => sums.filter(s => s.title === "Ombrix").length === 2);
    await page.keyboard.press("Enter");
    await page.close();
}

if (record) {
    fs.writeFileSync(sumsFile, JSON.stringify(found, null, 1) + "\n");
    console.log(`pixels: ${Object.keys(found).length} screens recorded in ${sumsFile}`);
}
await browser.close();
server.close();
process.exit(summary("pixels"));
