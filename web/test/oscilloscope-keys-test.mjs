// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The page's oscilloscope screen walked with the keys and heard, in
// headless Chromium, on the inversor (Vi1 at 0, a 2 V 1 kHz sine into Vi1):
//  - the screen is a slider in the Tab order, named, its focus drawn, its
//    value the cursor's place and point, its description first saying how
//    to turn the sound on and off (the same either way); Tab leaves it;
//  - X-Y: each key's effect and what it says: a step's point as the
//    slider's value text, not also in the live region (once), the same
//    point again and the other keys in the live region; the first
//    step at the operating point, Home and End the ends, every step from
//    one end to the other the rule's Vo, "saturado" past the corners at
//    -1,5 V and 1,5 V and only there, Page Up/Down ten steps, the cursor
//    drawn; D, H, M, P and S, O; Esc left to the page while nothing plays;
//  - Y-T: the steps along the time from the trigger;
//  - the sound off until asked for: no score played before O;
//  - the sweep the page plays, rendered through sound.js's own graph in an
//    OfflineAudioContext: its pitch at ten points within a semitone of the
//    rule (200 Hz to 1600 Hz over ±15 V, 36 semitones), a flat tone at the
//    limit's note past each corner, the pan from left to right;
//  - a browser without Web Audio, and one whose audio will not start: the
//    box off and disabled, that said, the keys still speaking; axe-core
//    clean.
//
// Environment: as oscilloscope-test.mjs.

import fs from "node:fs";

import { axeSource, axTree, runAxe } from "./a11y-probes.mjs";
import { check, summary } from "./checks.mjs";
import { launch, serve, settle, waitFor, windows } from "./serve.mjs";

const work = process.env.OMBRIX_WORK;
const kClientHeight = 484;
const onButton = [56, 19];
const kFragment = "c=0_0_-15_15_1000_10000_1000_1000&t=Inversor&osc=xy&ger=senoidal_2000_1000_vi1";

const server = await serve(process.env.OMBRIX_SITE);
const profile = `${work}/profile-oscilloscope-keys`;
fs.rmSync(profile, { recursive: true, force: true });
const browser = await launch(process.env.OMBRIX_NODE_MODULES, profile);

// The page, ON, in X-Y; what the oscilloscope says and plays is recorded
// (window.heard, window.played).
async function open(before = () => {}) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 657 });
    const problems = [];
    page.on("console", m => { if (m.type() === "error") problems.push("console: " + m.text()); });
    page.on("pageerror", e => problems.push("page error: " + e.message));
    await page.evaluateOnNewDocument(before);
    await page.goto(`${server.url}#${kFragment}`, { waitUntil: "load", timeout: 120000 });
    const main = await waitFor("the main window", async () => (await windows(page).catch(() => []))
        .find(w => w.title === "Ombrix" && Math.abs(w.width - 716) < 1), 240);
    await page.evaluate(() => {
        window.heard = [];
        const announce = window.ombrixAccess.announce;
        window.ombrixAccess.announce = (text, ...rest) => {
            // The oscilloscope's words, not the main window's readings.
            if (new Error().stack.includes("oscilloscope.js"))
                window.heard.push(text);
            return announce(text, ...rest);
        };
        // The slider's value texts, as a screen reader hears them change.
        window.valued = [];
        new MutationObserver(() => window.valued.push(document.getElementById("osc-chart").getAttribute("aria-valuetext")))
            .observe(document.getElementById("osc-chart"), { attributeFilter: ["aria-valuetext"] });
        window.played = [];
        const play = window.ombrixSound.play;
        window.ombrixSound.play = score => {
            window.played.push(score);
            return play(score);
        };
    });
    await page.mouse.click(main.x + onButton[0], main.y + main.height - kClientHeight + onButton[1]);
    await settle(() => page.evaluate(() => (document.getElementById("osc-curve").getAttribute("d") || "").length),
                 n => n > 100, 60);
    return { page, problems };
}

// A key on the focused screen: what it said last (the live region's words
// or the slider's new value text), where, the slider's value, the cursor,
// the sound's box.
async function press(page, key) {
    const heard = () => page.evaluate(() => [window.heard.length, window.valued.length]);
    const [live, valued] = await heard();
    await page.keyboard.press(key);
    const [liveNow, valuedNow] = await settle(heard, ([l, v]) => l > live || v > valued, 5);
    const told = [liveNow > live && "live", valuedNow > valued && "value"].filter(Boolean).join(" ");
    return page.evaluate(told => ({
        said: (told === "value" ? window.valued : window.heard).at(-1) || "",
        told,
        now: Number(document.getElementById("osc-chart").getAttribute("aria-valuenow")),
        max: Number(document.getElementById("osc-chart").getAttribute("aria-valuemax")),
        text: document.getElementById("osc-chart").getAttribute("aria-valuetext"),
        count: window.heard.length,
        cursor: document.getElementById("osc-cursor").getAttribute("visibility") === "visible"
            ? document.getElementById("osc-cursor-line").getAttribute("d") : "",
        mark: document.getElementById("osc-cursor-mark").getAttribute("d") || "",
        sound: document.getElementById("osc-sound").checked,
        played: window.played.length,
    }), told);
}
const focusChart = page => page.focus("#osc-chart");

// "Vi1 -1,6 V, Vo 15 V, saturado" to numbers.
function point(said) {
    const m = /^Vi1 (-?[\d,]+) (m?)V, Vo (-?[\d,]+) V(, saturado)?$/.exec(said);
    if (!m)
        return null;
    const n = s => Number(s.replace(",", "."));
    return { vi: n(m[1]) / (m[2] ? 1000 : 1), vo: n(m[3]), saturated: Boolean(m[4]) };
}
// The inversor: Vo = -10 Vi1 within ±15 V.
const rule = vi => Math.max(-15, Math.min(15, -10 * vi));

async function chart(page) {
    console.log("the screen as a slider:");
    const a = await page.evaluate(() => {
        const c = document.getElementById("osc-chart");
        const described = c.getAttribute("aria-describedby").split(" ").map(id => document.getElementById(id).textContent);
        const attribute = name => c.getAttribute(name);
        return { role: attribute("role"), roledescription: attribute("aria-roledescription"), label: attribute("aria-label"),
                 orientation: attribute("aria-orientation"), min: attribute("aria-valuemin"), max: attribute("aria-valuemax"),
                 now: attribute("aria-valuenow"), text: attribute("aria-valuetext"), tabindex: c.tabIndex, described,
                 sound: document.getElementById("osc-sound").checked };
    });
    check("a slider named \"Tela do osciloscópio\", roledescription \"gráfico\", horizontal, in the Tab order",
          a.role === "slider" && a.roledescription === "gráfico" && a.label === "Tela do osciloscópio" &&
          a.orientation === "horizontal" && a.tabindex === 0, JSON.stringify(a));
    check("  its value before any step: the operating point's place, the middle of the points table's, in words",
          a.min === "0" && Number(a.max) > 20 && Number(a.now) * 2 === Number(a.max) && a.text === "Vi1 0 V, Vo 0 V",
          JSON.stringify(a));
    check("  its description says first how to turn the sound on and off, then the curve, then the keys",
          a.described[0] === "A tecla O liga ou desliga o som." && a.described[1].startsWith("Modo X-Y") &&
          a.described[2].startsWith("Teclas na tela:") && !a.described[2].includes("fecha a janela"),
          JSON.stringify(a.described));
    check("  the sound off by default", !a.sound);
    await page.focus("#osc-toggle");
    const stops = [];
    for (let i = 0; i < 10 && stops.at(-1) !== "osc-chart"; i++) {
        await page.keyboard.press("Tab");
        stops.push(await page.evaluate(() => document.activeElement.id || document.activeElement.name));
    }
    const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    check("  Tab from the oscilloscope's button reaches the screen, its focus drawn",
          stops.at(-1) === "osc-chart" && ring !== "none", stops.join(" ") + " " + ring);
    const node = (await axTree(page)).find(n => n.focused && n.role !== "RootWebArea");
    // (Chromium 156's DevTools protocol gives a string property's UTF-8 bytes
    // as Latin-1, aria-keyshortcuts' too; the name and the description come
    // whole; a slider's value text comes empty: Orca, over AT-SPI, says it.)
    const asWritten = text => [text, Buffer.from(text ?? "", "latin1").toString("utf8")];
    check("  the accessibility tree: the focused slider, its name, its value, its description the sound's key first, then the curve and the keys",
          node?.role === "slider" && asWritten(node.roledescription).includes("gráfico") && node.name === "Tela do osciloscópio" &&
          node.value * 2 === node.valuemax &&
          node.description.startsWith("A tecla O liga ou desliga o som. Modo X-Y") && node.description.includes("Teclas na tela:"),
          JSON.stringify(node));
    await page.keyboard.press("Tab");
    const next = await page.evaluate(() => document.activeElement.name);
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    const back = await page.evaluate(() => document.activeElement.id);
    check("  Tab leaves it for the mode's choice, Shift+Tab comes back: no trap", next === "osc-mode" && back === "osc-chart",
          `${next} ${back}`);
}

async function walkXY(page) {
    console.log("X-Y, the keys:");
    await focusChart(page);
    let k = await press(page, "ArrowRight");
    check("the first step: the operating point, Vi1 0 V, the cursor on it; the slider's value already that, so the live region says it",
          k.said === "Vi1 0 V, Vo 0 V" && k.told === "live" && k.cursor === "M250 0V400" && k.mark.startsWith("M250 194"),
          JSON.stringify(k));
    const middle = k.now;
    k = await press(page, "End");
    check("End: \"Vi1 2 V, Vo -15 V, saturado\" as the slider's value text alone (said once), its value the last place, the cursor at the right end",
          k.said === "Vi1 2 V, Vo -15 V, saturado" && k.told === "value" && k.text === k.said && k.now === k.max &&
          k.max === 2 * middle && k.cursor === "M350 0V400", JSON.stringify(k));
    const slider = (await axTree(page)).find(n => n.role === "slider");
    check("  the accessibility tree's slider at the last place", slider?.value === k.now && slider?.valuemax === k.max,
          JSON.stringify(slider));
    k = await press(page, "PageDown");
    check("Page Down: ten steps back", point(k.said)?.vi === 1, k.said);
    k = await press(page, "PageUp");
    check("Page Up: ten steps on", point(k.said)?.vi === 2, k.said);
    k = await press(page, "Home");
    check("Home: \"Vi1 -2 V, Vo 15 V, saturado\", the cursor at the left end", k.said === "Vi1 -2 V, Vo 15 V, saturado" &&
          k.cursor === "M150 0V400", JSON.stringify(k));
    const walked = [point(k.said)];
    const steps = [k.told];
    for (let i = 0; i < 60 && walked.at(-1)?.vi < 2; i++) {
        const right = await press(page, "ArrowRight");
        walked.push(point(right.said));
        steps.push(right.told);
    }
    const wrong = walked.filter(p => !p || p.vo !== rule(p.vi) || p.saturated !== (Math.abs(p.vi) > 1.5));
    check("Right from Home to End: each point the inversor's Vo, \"saturado\" past -1,5 V and 1,5 V only",
          walked.length > 20 && wrong.length === 0 && walked.at(-1).vi === 2, JSON.stringify(wrong.slice(0, 3)));
    check("  the corners reached by stepping: Vi1 -1,5 V gives 15 V, 1,5 V gives -15 V, neither said clipped",
          walked.some(p => p.vi === -1.5 && p.vo === 15 && !p.saturated) &&
          walked.some(p => p.vi === 1.5 && p.vo === -15 && !p.saturated), JSON.stringify(walked.map(p => p.vi)));
    check("  every step said once: by the slider's value text alone", steps.every(t => t === "value"), steps.join(" "));
    k = await press(page, "ArrowRight");
    check("  Right at the end stays there, said again in the live region (the slider's value unchanged)",
          k.said === "Vi1 2 V, Vo -15 V, saturado" && k.told === "live", JSON.stringify(k));
    const desc = await page.evaluate(() => document.getElementById("osc-desc").textContent);
    k = await press(page, "d");
    check("D: the description again, in the live region", k.said === desc && k.told === "live", JSON.stringify(k));
    k = await press(page, "h");
    check("H: the keys", k.said.startsWith("Teclas na tela: setas esquerda e direita, um passo;") && k.said.includes("O, liga ou desliga o som"),
          k.said);
    k = await press(page, "p");
    check("P with the sound off: the sentence, then how to turn it on; nothing played",
          k.said === "Curva de Vo contra Vi1, de -2 V a 2 V: saturada em 15 V até -1,5 V; desce com ganho -10 V/V até 1,5 V; " +
          "saturada em -15 V até 2 V. Som desligado: a tecla O liga." && k.played === 0, JSON.stringify(k));
    k = await press(page, "s");
    check("S: \"Som parado\"", k.said === "Som parado", k.said);
    k = await press(page, "m");
    check("M: follows the operating point, the cursor on it",
          k.said === "Segue o ponto de operação. Ponto de operação: Vi1 0 V, Vo 0 V" && k.cursor === "M250 0V400", JSON.stringify(k));
    k = await press(page, "m");
    check("  M again: \"Deixa de seguir o ponto de operação\"", k.said === "Deixa de seguir o ponto de operação", k.said);
    const escape = await page.evaluate(() => new Promise(resolve => {
        window.addEventListener("keydown", e => resolve({ prevented: e.defaultPrevented, key: e.key }), { once: true });
        document.getElementById("osc-chart").dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true, cancelable: true }));
    }));
    check("Esc while nothing plays: left to the page", escape.key === "Escape" && !escape.prevented, JSON.stringify(escape));
    const letters = await page.evaluate(() => window.played.length);
    check("no sound played before the sound is turned on", letters === 0, String(letters));
}

async function walkYT(page) {
    console.log("Y-T, the keys:");
    await page.click('input[name="osc-mode"][value="yt"]');
    await settle(() => page.evaluate(() => (document.getElementById("osc-trace2").getAttribute("d") || "").length), n => n > 100);
    await focusChart(page);
    const said = [];
    for (let i = 0; i < 3; i++)
        said.push((await press(page, "ArrowRight")).said);
    check("Right: from the trigger along the time by a tenth of a division",
          /^t 0 s, Vi1 0 V, Vo 0 V$/.test(said[0]) && /^t 20 µs, Vi1 0,25\d* V, Vo -2,5\d* V$/.test(said[1]) &&
          /^t 40 µs, Vi1 0,49\d* V, Vo -4,9\d* V$/.test(said[2]), JSON.stringify(said));
    const k = await press(page, "End");
    check("  End: the screen's right end, at 2 ms, its cursor there", k.said.startsWith("t 2 ms, Vi1 ") && k.cursor === "M500 0V400",
          JSON.stringify(k));
    await page.click('input[name="osc-mode"][value="xy"]');
    await settle(() => page.evaluate(() => (document.getElementById("osc-curve").getAttribute("d") || "").length), n => n > 100);
}

// The sweep rendered by sound.js into an OfflineAudioContext, its pitch
// measured by a Goertzel filter swept in twentieths of a semitone over a
// Hann window of 2048 samples at each time; and each channel's loudness.
function render(score, times) {
    return (async () => {
        const rate = 44100;
        const context = new OfflineAudioContext(2, Math.ceil((score.duration + 0.05) * rate), rate);
        window.ombrixSound.build(context, score, context.destination, 0);
        const buffer = await context.startRendering();
        const left = buffer.getChannelData(0);
        const right = buffer.getChannelData(1);
        const n = 2048;
        const pitch = t => {
            const from = Math.round(t * rate) - n / 2;
            let best = 0;
            let bestPower = -1;
            for (let f = 180; f < 1800; f *= 2 ** (1 / 240)) {
                const w = 2 * Math.cos(2 * Math.PI * f / rate);
                let s1 = 0;
                let s2 = 0;
                for (let k = 0; k < n; k++) {
                    const hann = 0.5 - 0.5 * Math.cos(2 * Math.PI * k / (n - 1));
                    const s0 = (left[from + k] + right[from + k]) * hann + w * s1 - s2;
                    s2 = s1;
                    s1 = s0;
                }
                const power = s1 * s1 + s2 * s2 - w * s1 * s2;
                if (power > bestPower) {
                    bestPower = power;
                    best = f;
                }
            }
            return best;
        };
        const loudness = (channel, t) => {
            const from = Math.round(t * rate);
            let sum = 0;
            for (let k = 0; k < n; k++)
                sum += channel[from + k] ** 2;
            return Math.sqrt(sum / n);
        };
        return { pitches: times.map(pitch), pans: times.map(t => [loudness(left, t), loudness(right, t)]) };
    })();
}

async function sound(page) {
    console.log("the sound:");
    await focusChart(page);
    let k = await press(page, "o");
    const hint = await page.evaluate(() => document.getElementById("osc-sound-hint").textContent);
    check("O: \"Som ligado\" in the live region, the box checked, the screen's description the same (nothing more said)",
          k.said === "Som ligado" && k.told === "live" && k.sound && hint === "A tecla O liga ou desliga o som.", JSON.stringify([k, hint]));
    k = await press(page, "Home");
    const note = await page.evaluate(() => window.played.at(-1));
    check("a step plays a short note at the point's pitch: Home, Vo 15 V, 1600 Hz at the left",
          k.played === 1 && note.tone.length === 0 && Math.abs(note.cues[0][2] - 1600) < 0.01 && note.cues[0][3] === -1,
          JSON.stringify(note));
    k = await press(page, "p");
    const sweep = await page.evaluate(() => window.played.at(-1));
    check("P: the sentence said, the whole curve played",
          k.said.startsWith("Curva de Vo contra Vi1, de -2 V a 2 V:") && !k.said.includes("Som desligado") && k.played === 2 &&
          sweep.tone.length > 100, `${k.said} ${sweep.tone.length}`);
    const playing = await page.evaluate(() => window.ombrixSound.playing());
    k = await press(page, "Escape");
    const after = await page.evaluate(() => window.ombrixSound.playing());
    check("Esc while it plays: \"Som parado\", and it stops", playing && k.said === "Som parado" && !after,
          JSON.stringify([playing, k.said, after]));

    // The curve from -2 V to 2 V over the tone's first to last stretch.
    const start = sweep.tone[0][0];
    const end = sweep.tone.at(-1)[1];
    const at = mv => start + (mv + 2000) / 4000 * (end - start);
    const ten = [-1750, -1250, -1100, -750, -250, 250, 750, 1100, 1250, 1750];
    const flatLow = [-1925, -1850, -1775, -1700];
    const flatHigh = [1700, 1775, 1850, 1925];
    const measured = await page.evaluate(render, sweep, [...ten, ...flatLow, ...flatHigh].map(at));
    const expected = mv => 200 * 8 ** ((rule(mv / 1000) + 15) / 30);
    const semitones = (f, g) => 12 * Math.log2(f / g);
    const off = ten.map((mv, i) => semitones(measured.pitches[i], expected(mv)));
    check("the rendered sweep: the pitch at ten points within a semitone of the rule",
          off.every(d => Math.abs(d) < 1),
          ten.map((mv, i) => `${mv} mV ${measured.pitches[i].toFixed(1)} Hz (${expected(mv).toFixed(2)})`).join(", "));
    console.log("    measured: " + ten.map((mv, i) => `${mv} mV ${measured.pitches[i].toFixed(1)} Hz`).join(", "));
    const flat = (list, from, hz) => {
        const p = measured.pitches.slice(from, from + list.length);
        return p.every(f => Math.abs(semitones(f, hz)) < 0.1);
    };
    check("  a flat tone at 1600 Hz before the corner at -1,5 V and at 200 Hz past the one at 1,5 V",
          flat(flatLow, ten.length, 1600) && flat(flatHigh, ten.length + flatLow.length, 200),
          measured.pitches.slice(ten.length).map(f => f.toFixed(1)).join(" "));
    const [first, last] = [measured.pans[0], measured.pans[ten.length - 1]];
    check("  the pan: louder on the left at the start, on the right at the end",
          first[0] > 2 * first[1] && last[1] > 2 * last[0], JSON.stringify([first, last]));
    k = await press(page, "o");
    check("O again: \"Som desligado\", the box unchecked", k.said === "Som desligado" && !k.sound, JSON.stringify(k));
}

async function withoutWebAudio() {
    console.log("a browser without Web Audio:");
    const { page, problems } = await open(() => { delete window.AudioContext; delete window.webkitAudioContext; });
    const box = await page.evaluate(() => ({ disabled: document.getElementById("osc-sound").disabled,
                                             hint: document.getElementById("osc-sound-hint").textContent }));
    const kNone = "Este navegador não produz som; as teclas continuam dizendo cada ponto.";
    check("the box disabled, the screen's description says there is no sound", box.disabled && box.hint === kNone,
          JSON.stringify(box));
    await focusChart(page);
    let k = await press(page, "o");
    check("  O says so", k.said === kNone && !k.sound, k.said);
    k = await press(page, "End");
    check("  the keys still speak", k.said === "Vi1 2 V, Vo -15 V, saturado", k.said);
    k = await press(page, "p");
    check("  P: the sentence and that there is no sound", k.said.startsWith("Curva de Vo") && k.said.endsWith(kNone), k.said);
    check("  no page or console error", problems.length === 0, problems.join(" | "));
    await page.close();
}

async function audioThatWillNotStart() {
    console.log("a browser whose audio will not start:");
    const { page, problems } = await open(() => {
        window.AudioContext = class extends window.AudioContext {
            get state() { return "suspended"; }
            resume() { return Promise.reject(new Error("no output")); }
        };
    });
    await focusChart(page);
    await press(page, "o");
    const kNoOutput = "Sem saída de som neste computador; as teclas continuam dizendo cada ponto.";
    const after = await settle(() => page.evaluate(() => ({
        said: window.heard.slice(-2), on: document.getElementById("osc-sound").checked,
        disabled: document.getElementById("osc-sound").disabled, hint: document.getElementById("osc-sound-hint").textContent,
    })), x => x.disabled, 10);
    check("O: \"Som ligado\", then that there is no output: the box off and disabled, the screen's description says so",
          after.said[0] === "Som ligado" && after.said[1] === kNoOutput && !after.on && after.hint === kNoOutput,
          JSON.stringify(after));
    const p = await press(page, "p");
    check("  P: the sentence and that there is no output", p.said.startsWith("Curva de Vo") && p.said.endsWith(kNoOutput), p.said);
    check("  no page or console error", problems.length === 0, problems.join(" | "));
    await page.close();
}

try {
    const { page, problems } = await open();
    await chart(page);
    await walkXY(page);
    await walkYT(page);
    await sound(page);
    await page.addScriptTag({ content: axeSource(process.env.OMBRIX_NODE_MODULES) });
    const violations = await page.evaluate(runAxe);
    check("axe-core with the screen walked and the sound box: no violation", violations.length === 0, violations.join(" | "));
    check("no page or console error", problems.length === 0, problems.join(" | "));
    await page.close();
    await withoutWebAudio();
    await audioThatWillNotStart();
} finally {
    await browser.close();
    server.close();
}
process.exit(summary("oscilloscope keys"));
