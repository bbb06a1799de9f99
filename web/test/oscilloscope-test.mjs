// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The page's oscilloscope, in headless Chromium:
//  - the inversor with Vi1 at 0 and a 2 V, 1 kHz sine into Vi1 (from its
//    link): OFF says "Simulação desligada"; ON, Y-T shows CH1 at ±2 V and
//    CH2 Vo inverted, ten times larger and flat at ±15 V, the scales
//    written, "Saturado", the gain; X-Y the corners at -1,5 V and 1,5 V,
//    the operating point, the table of points with its caption and
//    headers; the description said; "Copiar link" writes what is shown;
//  - #exemplo=inversor&osc=xy&ger=senoidal_2000_1000_vi1 opens it so;
//  - a malformed ger refused with the page's message, the circuit and the
//    rest of the link kept;
//  - in a class's frame only when the frame's link asks for it;
//  - "Saturado" blinking as the main window's, steady with less motion;
//  - wholly seen at a phone's size (360 x 800), a tablet's (800 x 1280)
//    and a desktop's (1366 x 657), with no sideways scrolling, in both
//    modes; axe-core clean.
//
// Environment: as links-test.mjs; OMBRIX_SHOTS: a folder for pictures.

import fs from "node:fs";
import path from "node:path";

import { accessProbe, axeSource, runAxe } from "./a11y-probes.mjs";
import { check, summary } from "./checks.mjs";
import { blinking, inversorXY, inversorYT, oscilloscopeShown, saturatedWatch } from "./oscilloscope-probes.mjs";
import { launch, serve, settle, sleep, waitFor, windows } from "./serve.mjs";

const work = process.env.OMBRIX_WORK;
const shots = process.env.OMBRIX_SHOTS || "";
const kClientHeight = 484;
const onButton = [56, 19];
const desktop = { width: 1366, height: 657 };
const phone = { width: 360, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const tablet = { width: 800, height: 1280, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The inversor (R1 1 kΩ, Rf 10 kΩ, ±15 V) with Vi1 at 0.
const kInversorAtZero = "c=0_0_-15_15_1000_10000_1000_1000&t=Inversor";
const kGenerator = "ger=senoidal_2000_1000_vi1";

const server = await serve(process.env.OMBRIX_SITE);
const profile = `${work}/profile-oscilloscope`;
fs.rmSync(profile, { recursive: true, force: true });
const browser = await launch(process.env.OMBRIX_NODE_MODULES, profile);
await browser.defaultBrowserContext().overridePermissions(server.url.replace(/\/$/, ""),
                                                          ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);

async function open(fragment, viewport = desktop) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const problems = [];
    page.on("console", m => { if (m.type() === "error") problems.push("console: " + m.text()); });
    page.on("pageerror", e => problems.push("page error: " + e.message));
    await page.goto(`${server.url}#${fragment}`, { waitUntil: "load", timeout: 120000 });
    await waitFor("the example list", () => page.evaluate(() => !document.getElementById("examples").hidden)
        .catch(() => false), 240);
    const main = await waitFor("the main window", async () => (await windows(page).catch(() => []))
        .find(w => w.title === "Ombrix" && Math.abs(w.width - 716) < 1), 120);
    return { page, problems, main };
}
const switchOn = (page, main) => page.mouse.click(main.x + onButton[0], main.y + main.height - kClientHeight + onButton[1]);

const shown = page => page.evaluate(oscilloscopeShown);
const onceShown = (page, ok) => settle(() => shown(page), ok, 60);

async function picture(page, name) {
    if (!shots)
        return;
    await page.evaluate(() => document.getElementById("osc").scrollIntoView({ block: "start" }));
    await page.screenshot({ path: path.join(shots, `osc-web-${name}.png`), fullPage: true });
}

// The whole oscilloscope inside what the browser shows once scrolled to,
// with no sideways scrolling.
async function wholly(page, what) {
    const seen = await page.evaluate(() => {
        const osc = document.getElementById("osc");
        osc.scrollIntoView({ block: "start" });
        const r = osc.getBoundingClientRect();
        const v = window.visualViewport;
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: v.width, height: v.height,
                 sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth + 1 };
    });
    check(`${what}: the oscilloscope wholly seen, no sideways scrolling`,
          seen.left >= 0 && seen.right <= seen.width + 1 && seen.top >= -1 && seen.bottom <= seen.height + 1 && !seen.sideways,
          JSON.stringify(seen));
}

async function inversor() {
    console.log("the inversor, Vi1 at 0, a 2 V 1 kHz sine into Vi1:");
    const { page, problems, main } = await open(`${kInversorAtZero}&osc=yt&${kGenerator}`);
    let s = await onceShown(page, x => !x.hidden && x.notice !== "");
    check("the link opens the oscilloscope in Y-T with its generator", !s.hidden && s.mode === "yt" && s.amplitude === "2000",
          JSON.stringify([s.hidden, s.mode, s.amplitude]));
    check("OFF: \"Simulação desligada\"", s.notice === "Simulação desligada", s.notice);
    check("the screen is an image named, described in words", s.svgRole === "img" && s.desc.startsWith("Simulação desligada"),
          s.desc);
    await switchOn(page, main);
    s = await onceShown(page, x => x.trace2.length > 100);
    for (const [what, ok, detail] of inversorYT(s))
        check(what, ok, detail);
    const heardYT = await settle(() => shown(page), x => x.heard.includes(s.desc.slice(0, 40)), 5);
    check("the description is said in the live region", heardYT.heard.includes(s.desc.slice(0, 40)), heardYT.heard);
    await saturatedBlinks(page);
    // Three amplitudes typed within a second: the first description said at
    // once, the last one a second after it, none between.
    await page.evaluate(() => {
        window.saidByTest = [];
        const announce = window.ombrixAccess.announce;
        window.ombrixAccess.announce = (text, ...rest) => {
            window.saidByTest.push({ text, at: performance.now() });
            return announce(text, ...rest);
        };
    });
    await sleep(1100);
    for (const amplitude of ["1000", "500", "100"])
        await page.evaluate(value => {
            const field = document.getElementById("osc-amplitude");
            field.value = value;
            field.dispatchEvent(new Event("input", { bubbles: true }));
        }, amplitude);
    await sleep(1500);
    const said = await page.evaluate(() => window.saidByTest.filter(s => s.text.startsWith("Modo Y-T")));
    check("a description said at most once a second, the latest last",
          said.length === 2 && said[1].at - said[0].at >= 990 && said[1].text.includes("-0,1 V a 0,1 V") &&
          !said[0].text.includes("-0,1 V a 0,1 V"), JSON.stringify(said.map(s => [Math.round(s.at), s.text.slice(0, 90)])));
    await page.evaluate(() => {
        const field = document.getElementById("osc-amplitude");
        field.value = "2000";
        field.dispatchEvent(new Event("input", { bubbles: true }));
    });
    await onceShown(page, x => x.read[0].startsWith("CH1 (Vi1): máx 2 V"));
    await picture(page, "desktop-yt");
    await wholly(page, "1366 x 657, Y-T");

    await page.click('input[name="osc-mode"][value="xy"]');
    s = await onceShown(page, x => x.curve.length > 100);
    for (const [what, ok, detail] of inversorXY(s))
        check(what, ok, detail);
    await picture(page, "desktop-xy");
    await wholly(page, "1366 x 657, X-Y");

    // The keyboard alone: Tab reaches the mode's choice, the arrows choose
    // Y-T back, its focus drawn; Tab goes on through the controls to the
    // points table and out of the oscilloscope.
    await page.focus('input[name="osc-mode"][value="xy"]');
    await page.keyboard.press("ArrowUp");
    s = await onceShown(page, x => x.mode === "yt" && x.trace2.length > 100);
    const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    check("keys: the arrows choose Y-T, the focus drawn", s.mode === "yt" && ring !== "none", ring);
    const stops = [];
    for (let i = 0; i < 16; i++) {
        await page.keyboard.press("Tab");
        stops.push(await page.evaluate(() => document.activeElement.id || document.activeElement.name || document.activeElement.tagName));
    }
    const wanted = ["osc-wave", "osc-amplitude", "osc-frequency", "osc-input", "osc-ch1", "osc-ch2", "osc-time", "osc-points"];
    const order = wanted.map(id => stops.indexOf(id));
    check("  Tab: the generator, its amplitude and frequency, the input, the scales, the table, then on out",
          order.every((at, k) => at >= 0 && (k === 0 || at > order[k - 1])) && stops.slice(order.at(-1) + 1).some(id => !id.startsWith("osc")),
          stops.join(" "));
    await page.click('input[name="osc-mode"][value="xy"]');
    await onceShown(page, x => x.curve.length > 100);

    await page.click("#copy-link");
    const copied = await settle(() => page.evaluate(() => document.getElementById("link-address").value), v => v.includes("osc"));
    check("\"Copiar link\" writes the oscilloscope shown", copied.endsWith("&osc=xy&" + kGenerator), copied);

    await page.evaluate(() => window.scrollTo(0, 0)); // where the window was found
    await page.mouse.click(main.x + 23, main.y + main.height - kClientHeight + 19);
    s = await onceShown(page, x => x.notice === "Simulação desligada");
    check("OFF again: \"Simulação desligada\", the traces gone", s.notice === "Simulação desligada" && s.curve.length === 0,
          s.notice);
    await page.addScriptTag({ content: axeSource(process.env.OMBRIX_NODE_MODULES) });
    const violations = await page.evaluate(runAxe);
    check("axe-core with the oscilloscope shown: no violation", violations.length === 0, violations.join(" | "));
    check("no page or console error", problems.length === 0, problems.join(" | "));
    await page.close();
}

// "Saturado" blinks as the main window's does, 800 ms shown and 800 ms
// hidden, by the page's style alone: its text set once, nothing said again,
// always there for a screen reader; steady where less motion is asked for.
async function saturatedBlinks(page) {
    const watch = () => page.evaluate(saturatedWatch);
    for (const [what, ok, detail] of blinking(await watch()))
        check(what, ok, detail);
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
    const still = await watch();
    check("  with less motion asked for: steady, always shown",
          still.text === "Saturado" && still.animations === 0 && still.samples.every(x => x.opacity === "1"),
          JSON.stringify([still.animations, still.samples.map(x => x.opacity).join("")]));
    await page.emulateMediaFeatures([]);
}

async function links() {
    console.log("the oscilloscope in a link:");
    {
        const { page, problems, main } = await open(`exemplo=inversor&osc=xy&${kGenerator}`);
        await switchOn(page, main);
        const s = await onceShown(page, x => x.curve.length > 100);
        // (Its Vi1 at 0,5 V: the swing from -1,5 V, the upper corner at its end.)
        check("#exemplo=inversor&osc=xy&ger=senoidal_2000_1000_vi1: X-Y over Vi1 -1,5 V to 2,5 V, the corner at 1,5 V",
              !s.hidden && s.mode === "xy" && s.amplitude === "2000" && s.corners.includes("1,5 V") &&
              s.caption.startsWith("Pontos X-Y: Vi1 de -1,5 V a 2,5 V"), JSON.stringify([s.corners, s.caption]));
        check("  no page or console error", problems.length === 0, problems.join(" | "));
        await page.close();
    }
    {
        const { page, problems } = await open("exemplo=inversor&osc=yt&ger=senoidal_2000_mil_vi1");
        const message = await settle(() => page.evaluate(() => document.getElementById("link-message").hidden ? ""
            : document.getElementById("link-message-text").textContent), m => m !== "");
        check("a malformed ger: refused with the page's message", message.includes("O gerador do link") &&
              message.includes("frequência") && message.endsWith("o resto do link foi aberto."), message);
        const controls = await page.evaluate(accessProbe, "controls");
        const r1 = controls.find(c => c.kind === "spin" && c.name.startsWith("Rf,"))?.value;
        const s = await shown(page);
        check("  the circuit opened and the oscilloscope in Y-T, its generator as it was",
              r1 === "10000" && !s.hidden && s.mode === "yt" && s.amplitude === "1000", JSON.stringify([r1, s.mode, s.amplitude]));
        check("  no page or console error", problems.length === 0, problems.join(" | "));
        await page.close();
    }
}

// In a class's page: hidden unless the frame's link asks for it.
async function inAFrame() {
    console.log("in a class's frame (incorporar.html):");
    const page = await browser.newPage();
    await page.setViewport(desktop);
    const problems = [];
    page.on("pageerror", e => problems.push("page error: " + e.message));
    await page.goto(`${server.url}incorporar.html`, { waitUntil: "load", timeout: 120000 });
    const frame = await waitFor("the frame", async () => page.frames().find(f => f !== page.mainFrame()), 60);
    const state = () => frame.evaluate(() => ({
        started: !document.getElementById("examples").hidden,
        shown: !document.getElementById("osc").hidden,
        toggle: document.getElementById("osc-toggle").getClientRects().length > 0,
        mode: document.querySelector('input[name="osc-mode"]:checked').value,
        amplitude: document.getElementById("osc-amplitude").value,
    })).catch(() => ({}));
    let s = await settle(state, x => x.started, 240);
    check("a frame whose link has no osc: no oscilloscope, and no button for it", s.started && !s.shown && !s.toggle,
          JSON.stringify(s));
    await page.evaluate(() => { document.querySelector("iframe").src = "./?osc#exemplo=inversor&osc=xy&ger=quadrada_500_50_vi2"; });
    await waitFor("the new address in the frame", () => frame.url().includes("?osc"), 60);
    s = await settle(state, x => x.started && x.shown, 240);
    check("a frame whose link asks for it: shown, in X-Y, with the link's generator",
          s.shown && s.mode === "xy" && s.amplitude === "500", JSON.stringify(s));
    check("no page error", problems.length === 0, problems.join(" | "));
    await page.close();
}

// On a phone by touch, and on a tablet upright: wholly seen with no
// sideways scrolling in both modes, a tap choosing X-Y.
async function onScreen(name, viewport) {
    const size = `${viewport.width} x ${viewport.height}`;
    console.log(`on a ${name}, ${size}:`);
    const { page, problems, main } = await open(`${kInversorAtZero}&osc=yt&${kGenerator}`, viewport);
    await page.touchscreen.tap(main.x + onButton[0], main.y + main.height - kClientHeight + onButton[1]);
    await onceShown(page, x => x.trace2.length > 100);
    await wholly(page, `${size}, Y-T`);
    await picture(page, `${name}-yt`);
    await page.tap('input[name="osc-mode"][value="xy"]');
    const s = await onceShown(page, x => x.curve.length > 100);
    check("a tap chooses X-Y", s.mode === "xy" && s.corners.length === 2, JSON.stringify(s.corners));
    await wholly(page, `${size}, X-Y`);
    await picture(page, `${name}-xy`);
    check("no page or console error", problems.length === 0, problems.join(" | "));
    await page.close();
}

try {
    await inversor();
    await links();
    await inAFrame();
    await onScreen("phone", phone);
    await onScreen("tablet", tablet);
} finally {
    await browser.close();
    server.close();
}
process.exit(summary("oscilloscope"));
