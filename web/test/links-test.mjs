// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Circuits in the page's address, in headless Chromium at 1100x700:
//  - each example by name (#exemplo=...): its eight values in the fields,
//    its title on the tab and heard, and switched ON the Linux program's Vo;
//  - "Copiar link" from a changed circuit, with a title holding markup:
//    the address copied to the clipboard and heard as "Link copiado", then
//    opened in a new profile: the same fields, the title as text, the same
//    Vo once ON; and where the clipboard is refused, the address shown
//    selected and what to do heard;
//  - a table of hostile addresses (truncated, overlong, percent-encoded,
//    numbers beyond 32 bits, letters, decimal commas, negative
//    resistances, markup and script in the title or the example's name):
//    each ends as the same content in a file would (the error box, the
//    fields before the bad value loaded) or in the page's message, with
//    nothing run and no page error;
//  - a table of hostile oscilloscope parameters (empty and extra parts,
//    huge, negative and zero numbers, percent-encoded and Unicode text,
//    markup, repeated and bad osc and ger): each refused with the page's
//    message, the circuit and the rest of the link kept;
//  - a new fragment typed while the page is open; another site (one that
//    opened the page, one that frames it) giving a changed circuit a new
//    address;
//  - offline: a link opened after the first visit, the network cut;
//  - the sample class page: the program alone in its frame, the link's
//    circuit in it, ON clicked inside it, also in a frame half as large,
//    which scrolls to the rest; "Salvar" in another site's frame, where
//    the browser shows no save dialog: a download.
//
// Environment: as browser-test.mjs (OMBRIX_SITE, OMBRIX_EXPECT,
// OMBRIX_NODE_MODULES, OMBRIX_WORK).

import fs from "node:fs";
import path from "node:path";

import { accessProbe } from "./a11y-probes.mjs";
import { check, summary } from "./checks.mjs";
import { probe } from "./probes.mjs";
import { launch, serve, settle, sleep, waitFor, windows } from "./serve.mjs";

const expect = JSON.parse(fs.readFileSync(process.env.OMBRIX_EXPECT, "utf8"));
const work = process.env.OMBRIX_WORK;
const debug = Boolean(process.env.OMBRIX_DEBUG);
const kClientHeight = 484;
const at = { on: [56, 19], r1: [182, 131] };
const order = ["Vi1", "Vi2", "LimInf", "LimSup", "R1", "Rf", "R2", "Rx"];
const kNewCircuit = { Vi1: "0", Vi2: "0", LimInf: "-10000", LimSup: "10000", R1: "1", Rf: "1", R2: "1", Rx: "1" };
const viewport = { width: 1100, height: 700 };

const server = await serve(process.env.OMBRIX_SITE);

async function freshBrowser(name) {
    const profile = `${work}/profile-links-${name}`;
    fs.rmSync(profile, { recursive: true, force: true });
    return launch(process.env.OMBRIX_NODE_MODULES, profile);
}

// A new tab on that address with the main window up; what it reports as
// errors, and any dialog a script would open (alert), are kept.
async function open(browser, address, { offline = false, beforePage = null } = {}) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    if (offline)
        await page.setOfflineMode(true);
    const problems = [];
    page.on("console", message => {
        if (debug)
            console.log(`    (console ${message.type()}: ${message.text()})`);
        if (message.type() === "error")
            problems.push("console: " + message.text());
    });
    page.on("pageerror", error => problems.push("page error: " + error.message));
    page.on("dialog", dialog => {
        problems.push(`a script ran: ${dialog.type()} "${dialog.message()}"`);
        dialog.dismiss().catch(() => {});
    });
    if (beforePage)
        await page.evaluateOnNewDocument(beforePage);
    await page.goto(address, { waitUntil: "load", timeout: 120000 });
    return { page, problems, main: await mainWindowOf(page) };
}

// The main window once the page (or frame) has it up.
async function mainWindowOf(page) {
    await waitFor("the example list", () => page.evaluate(() => !document.getElementById("examples").hidden)
        .catch(() => false), 240);
    return waitFor("the main window", async () => (await page.evaluate(probe, "qtWindows").catch(() => []))
        .find(w => w.title === "Ombrix" && w.drawn && w.width === 716), 120);
}

// A field's text typed over, the field clicked where it is drawn (from the
// corner of the frame it is in, when it is in one).
async function typeOver(page, main, where, text, frameAt = { x: 0, y: 0 }) {
    const [x, y] = place(main, where);
    await page.mouse.click(frameAt.x + x, frameAt.y + y);
    await page.keyboard.press("End");
    await page.keyboard.down("Shift");
    await page.keyboard.press("Home");
    await page.keyboard.up("Shift");
    await page.keyboard.type(text);
}

const place = (main, [x, y]) => [main.x + x, main.y + main.height - kClientHeight + y];

// The eight fields as a screen reader reads them, by name.
async function fields(page) {
    const controls = await page.evaluate(accessProbe, "controls");
    return Object.fromEntries(order.map(f => [f, controls.find(c => c.kind === "spin" && c.name.startsWith(f + ","))?.value ?? null]));
}
const sameFields = (a, b) => order.every(f => a[f] === b[f]);
// The fields once they hold that, or what they hold when the time is up.
const fieldsOnceThey = (page, wanted) => settle(() => fields(page), got => sameFields(got, wanted));

const displayOnceIt = (page, expected) =>
    settle(() => page.evaluate(probe, "described", "Vo"), text => text === expected);
const heard = page => page.evaluate(() => document.getElementById("program-news").textContent);
const pageMessage = page => page.evaluate(() => {
    const message = document.getElementById("link-message");
    return message.hidden ? "" : document.getElementById("link-message-text").textContent;
});
const boxShown = list => list.some(w => w.title === "Ombrix" && w.drawn && w.width > 0 && w.width < 716);

// Each example by name.
async function examplesByName(browser) {
    console.log("each example by its name in the address:");
    for (const example of expect.examples) {
        const { page, problems, main } = await open(browser, `${server.url}#exemplo=${example.name}`);
        const title = await page.evaluate(file =>
            document.querySelector(`#example-list button[data-file="${file}"]`)?.textContent, example.name + ".obx1");
        const got = await fieldsOnceThey(page, example.values);
        check(`#exemplo=${example.name}: the fields hold its values`, sameFields(got, example.values),
              JSON.stringify(got));
        const tab = await settle(() => page.title(), t => t === `${title} – Ombrix`);
        check(`  the tab is titled "${title} – Ombrix"`, tab === `${title} – Ombrix`, tab);
        check(`  "Aberto: ${title}" is heard`, (await heard(page)).includes(`Aberto: ${title}`), await heard(page));
        await page.mouse.click(...place(main, at.on));
        const vo = await displayOnceIt(page, example.vo);
        check(`  ON: Vo reads "${example.vo}" as on Linux`, vo === example.vo, vo);
        check("  no page message, no page error and no console error",
              (await pageMessage(page)) === "" && problems.length === 0, (await pageMessage(page)) + problems.join(" | "));
        await page.close();
    }
}

// "Copiar link" from a changed circuit; gives the address copied.
async function copyLink(browser) {
    console.log('"Copiar link" from a changed circuit:');
    await browser.defaultBrowserContext().overridePermissions(server.url.replace(/\/$/, ""),
                                                              ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    const { page, problems, main } = await open(browser, `${server.url}#exemplo=${expect.changed.file}`);
    await fieldsOnceThey(page, expect.changed.from);
    // R1 typed over.
    await typeOver(page, main, at.r1, expect.changed.r1);
    const changed = await fieldsOnceThey(page, expect.changed.values);
    check(`R1 typed over with ${expect.changed.r1}`, sameFields(changed, expect.changed.values), JSON.stringify(changed));
    const titleField = await page.$("#link-title");
    check("the title field holds the opened example's title",
          (await page.evaluate(() => document.getElementById("link-title").value)) === expect.changed.fromTitle);
    // One click selects the title whole: what is typed replaces it.
    await titleField.click();
    await page.keyboard.type(expect.changed.title);
    const typedTitle = await page.evaluate(() => document.getElementById("link-title").value);
    check("a click and a title typed replace the example's title", typedTitle === expect.changed.title, typedTitle);
    await page.click("#copy-link");
    const said = await settle(() => heard(page), text => text.includes("Link copiado"));
    check('"Link copiado" is heard', said.includes("Link copiado"), said);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    const shown = await page.evaluate(() => document.getElementById("link-address").value);
    check("the clipboard holds the page's address with the circuit after its #",
          copied === shown && copied.startsWith(server.url + "#c="), `${copied} | ${shown}`);
    check("the button is named for screen readers and is in the Tab order", await page.evaluate(() => {
        const button = document.getElementById("copy-link");
        return button.textContent === "Copiar link" && button.tabIndex === 0 && !button.disabled;
    }));
    console.log(`  (the link: ${copied.length} characters, ${copied.length - server.url.length} from the #)`);
    check("no page error and no console error", problems.length === 0, problems.join(" | "));
    await page.close();
    return copied;
}

// Where the clipboard is refused: the address shown selected.
async function clipboardRefused(browser) {
    console.log("the clipboard refused:");
    const { page, problems } = await open(browser, server.url, {
        beforePage: () => {
            Object.defineProperty(navigator, "clipboard", { value: { writeText: () => Promise.reject(new Error("refused")) } });
            document.execCommand = () => false;
        },
    });
    await page.click("#copy-link");
    const state = await settle(() => page.evaluate(() => {
        const field = document.getElementById("link-address");
        return { shown: !field.hidden, focused: document.activeElement === field, value: field.value,
                 selected: field.selectionStart === 0 && field.selectionEnd === field.value.length && field.value.length > 0 };
    }), s => s.shown && s.focused && s.selected);
    check("the address is shown, focused and selected", state.shown && state.focused && state.selected &&
          state.value === `${server.url}#c=0_0_-10000_10000_1_1_1_1`, JSON.stringify(state));
    const said = await heard(page);
    check("what to do is heard", said.includes("não deixou copiar") && said.includes("Ctrl+C"), said);
    check("no page error and no console error", problems.length === 0, problems.join(" | "));
    await page.close();
}

// The copied link in a new profile: the same circuit, the same Vo.
async function reopened(address, offline) {
    const where = offline ? "the copied link without the network, after a first visit" : "the copied link in a new profile";
    console.log(`${where}:`);
    const browser = await freshBrowser(offline ? "offline" : "reopened");
    const site = offline ? await serve(process.env.OMBRIX_SITE) : server;
    const link = address.replace(server.url, site.url);
    try {
        if (offline) {
            // The first visit: the service worker keeps the build.
            const first = await open(browser, site.url);
            const kept = await first.page.evaluate(async () => {
                await navigator.serviceWorker.ready;
                for (let i = 0; i < 600 && !navigator.serviceWorker.controller; i++)
                    await new Promise(resolve => setTimeout(resolve, 100));
                return Boolean(navigator.serviceWorker.controller);
            });
            check("the first visit leaves the build kept", kept);
            await first.page.close();
            site.setOffline(true);
        }
        const { page, problems, main } = await open(browser, link, { offline });
        const got = await fieldsOnceThey(page, expect.changed.values);
        check("the fields hold the changed circuit", sameFields(got, expect.changed.values), JSON.stringify(got));
        const tab = await settle(() => page.title(), t => t === `${expect.changed.title} – Ombrix`);
        check("the tab is titled with the title, as text", tab === `${expect.changed.title} – Ombrix`, tab);
        check("the title is in the title field as text, and no markup of it is in the page", await page.evaluate(title =>
            document.getElementById("link-title").value === title && document.querySelectorAll("b, i, img").length === 0,
                                                                                                   expect.changed.title));
        await page.mouse.click(...place(main, at.on));
        const vo = await displayOnceIt(page, expect.changed.vo);
        check(`ON: Vo reads "${expect.changed.vo}" as on Linux`, vo === expect.changed.vo, vo);
        check(offline ? "no page error" : "no page error and no console error",
              problems.filter(p => !offline || p.startsWith("page error") || p.startsWith("a script")).length === 0,
              problems.join(" | "));
        await page.close();
    } catch (e) {
        check(`${where} went to its end`, false, e.message);
    } finally {
        await browser.close();
        if (offline)
            site.close();
    }
}

// Hostile addresses: each ends as the same content in a file would, or in
// the page's message; nothing is run.
const lengthy = "c=" + "1".repeat(3000);
const hostile = [
    { what: "truncated", fragment: "c=1_2", fields: { ...kNewCircuit, Vi1: "1", Vi2: "2" },
      box: "'' is not a valid integer value." },
    { what: "empty", fragment: "c=", fields: kNewCircuit, box: "'' is not a valid integer value." },
    { what: "a number beyond 32 bits", fragment: "c=99999999999_0_-15_15_1_1_1_1", fields: kNewCircuit,
      box: "'99999999999' is not a valid integer value." },
    { what: "letters", fragment: "c=10_abc_-15_15_1_1_1_1", fields: { ...kNewCircuit, Vi1: "10" },
      box: "'abc' is not a valid integer value." },
    { what: "a decimal comma", fragment: "c=1,5_0_-15_15_1_1_1_1", fields: kNewCircuit,
      box: "'1,5' is not a valid integer value." },
    { what: "a percent-encoded decimal comma", fragment: "c=1%2C5_0_-15_15_1_1_1_1", fields: kNewCircuit,
      box: "'1,5' is not a valid integer value." },
    { what: "negative resistances and limits beyond the supplies, clamped",
      fragment: "c=-700_300_-20000_20000_-1000_-5_1000_1000",
      fields: { Vi1: "-700", Vi2: "300", LimInf: "-10000", LimSup: "10000", R1: "0", Rf: "0", R2: "1000", Rx: "1000" } },
    { what: "percent-encoded values", fragment: "c=%2D500_%30_-15_15_1000_10000_1000_1000",
      fields: { Vi1: "-500", Vi2: "0", LimInf: "-15", LimSup: "15", R1: "1000", Rf: "10000", R2: "1000", Rx: "1000" } },
    { what: "a NUL byte in a value", fragment: "c=5%00%2000_0_-15_15_1_1_1_1", fields: kNewCircuit,
      box: "'5  00' is not a valid integer value." },
    { what: "a value of 2,000 characters, quoted up to 40", fragment: "c=" + "9".repeat(2000), fields: kNewCircuit,
      box: `'${"9".repeat(40)}…' is not a valid integer value.` },
    { what: "markup and script in a value", fragment: "c=%3Cscript%3Ealert(1)%3C%2Fscript%3E_0", fields: kNewCircuit,
      box: "'<script>alert(1)</script>' is not a valid integer value." },
    { what: "markup and script in the title", title: "<img src=x onerror=alert(1)><script>alert(2)</script>",
      fragment: "c=500_0_-15_15_1000_10000_1000_1000&t=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E%3Cscript%3Ealert(2)%3C%2Fscript%3E",
      fields: { Vi1: "500", Vi2: "0", LimInf: "-15", LimSup: "15", R1: "1000", Rf: "10000", R2: "1000", Rx: "1000" } },
    { what: "a bad title: a direction override, a byte that is not UTF-8, a NUL", title: "\uFFFD abc",
      fragment: "c=500_0_-15_15_1000_10000_1000_1000&t=%E2%80%AE%FF%00abc",
      fields: { Vi1: "500", Vi2: "0", LimInf: "-15", LimSup: "15", R1: "1000", Rf: "10000", R2: "1000", Rx: "1000" } },
    { what: "overlong", fragment: lengthy, fields: kNewCircuit,
      message: "Este link é longo demais para trazer um circuito do Ombrix (mais de 2048 caracteres); o circuito na janela não mudou." },
    { what: "an unknown example", fragment: "exemplo=xyz", fields: kNewCircuit,
      message: "O Ombrix não tem um exemplo chamado “xyz”; o circuito na janela não mudou." },
    { what: "markup as an example's name", fragment: "exemplo=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E", fields: kNewCircuit,
      message: "O Ombrix não tem um exemplo chamado “<img src=x onerror=alert(1)>”; o circuito na janela não mudou." },
    { what: "no circuit", fragment: "inversor", fields: kNewCircuit,
      message: "Este link não traz um circuito do Ombrix; o circuito na janela não mudou." },
];

// Hostile oscilloscope parameters beside the inversor: each refused with
// the page's message, the circuit opened, the oscilloscope as the rest of
// the link says (shown, its mode; its generator as it was, amplitude
// 1000 mV), nothing run. (The first of a repeated name counts.)
const kGenerated = "O gerador do link, “ger=";
const kRest = "; o resto do link foi aberto.";
const because = {
    parts: "”, não foi usado: o gerador tem quatro partes, forma_amplitude_frequência_entrada" + kRest,
    form: "”, não foi usado: a forma é senoidal, triangular ou quadrada" + kRest,
    amplitude: "”, não foi usado: a amplitude é um número de milivolts de 0 a 1000000000" + kRest,
    frequency: "”, não foi usado: a frequência é um número de hertz de 1 a 1000000" + kRest,
    input: "”, não foi usado: a entrada é vi1 ou vi2" + kRest,
    mode: "”, mas o modo é yt ou xy",
};
const hostileOscilloscope = [
    { what: "an empty part", fragment: "osc=yt&ger=senoidal__1000_vi1", mode: "yt",
      message: kGenerated + "senoidal__1000_vi1" + because.amplitude },
    { what: "a fifth part", fragment: "osc=xy&ger=senoidal_2000_1000_vi1_vi2", mode: "xy",
      message: kGenerated + "senoidal_2000_1000_vi1_vi2" + because.parts },
    { what: "a number of 20 digits", fragment: "osc=yt&ger=triangular_99999999999999999999_1000_vi1", mode: "yt",
      message: kGenerated + "triangular_99999999999999999999_1000_vi1" + because.amplitude },
    { what: "2000 mV in 14 digits", fragment: "osc=yt&ger=senoidal_00000000002000_1000_vi1", mode: "yt",
      message: kGenerated + "senoidal_00000000002000_1000_vi1" + because.amplitude },
    { what: "a negative amplitude", fragment: "osc=yt&ger=senoidal_-2000_1000_vi1", mode: "yt",
      message: kGenerated + "senoidal_-2000_1000_vi1" + because.amplitude },
    { what: "no frequency", fragment: "osc=yt&ger=quadrada_500_0_vi2", mode: "yt",
      message: kGenerated + "quadrada_500_0_vi2" + because.frequency },
    { what: "a negative frequency", fragment: "osc=xy&ger=quadrada_500_-50_vi2", mode: "xy",
      message: kGenerated + "quadrada_500_-50_vi2" + because.frequency },
    { what: "a full-width digit, percent-encoded", fragment: "osc=yt&ger=senoidal_%EF%BC%92000_1000_vi1", mode: "yt",
      message: kGenerated + "senoidal_２000_1000_vi1" + because.amplitude },
    { what: "a dotless ı in the input", fragment: "osc=yt&ger=senoidal_2000_1000_vi%C4%B1", mode: "yt",
      message: kGenerated + "senoidal_2000_1000_viı" + because.input },
    { what: "a direction override before the waveform", fragment: "osc=yt&ger=%E2%80%AEsenoidal_2000_1000_vi1", mode: "yt",
      message: kGenerated + "senoidal_2000_1000_vi1" + because.form },
    { what: "markup and script as the waveform", fragment: "osc=yt&ger=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E_1_1_vi1",
      mode: "yt", message: kGenerated + "<img src=x onerror=alert(1)>_1_1_vi1" + because.form },
    { what: "markup and script as the mode", fragment: "osc=%3Cscript%3Ealert(1)%3C%2Fscript%3E", mode: null,
      message: "O link pede o osciloscópio com “osc=<script>alert(1)</script>" + because.mode + kRest },
    { what: "an unknown mode, the generator taken", fragment: "osc=yx&ger=senoidal_2000_1000_vi1", mode: null, amplitude: "2000",
      message: "O link pede o osciloscópio com “osc=yx" + because.mode + kRest },
    { what: "both malformed", fragment: "osc=zz&ger=a_b_c_d", mode: null,
      message: "O link pede o osciloscópio com “osc=zz" + because.mode + ". " + kGenerated + "a_b_c_d" + because.form },
    { what: "a bad ger and osc after good ones", fragment: "osc=yt&ger=senoidal_2000_1000_vi1&ger=%3Cscript%3E&osc=zz", mode: "yt",
      amplitude: "2000", message: "" },
    { what: "a good ger after a bad one", fragment: "osc=xy&ger=seno_1_1_vi1&ger=senoidal_2000_1000_vi1", mode: "xy",
      message: kGenerated + "seno_1_1_vi1" + because.form },
];

async function hostileOscilloscopeLinks(browser) {
    console.log("hostile oscilloscope parameters:");
    const inversor = expect.examples.find(e => e.name === "inversor").values;
    const oscilloscope = page => page.evaluate(() => ({
        mode: document.getElementById("osc").hidden ? null : document.querySelector('input[name="osc-mode"]:checked').value,
        amplitude: document.getElementById("osc-amplitude").value,
        markup: document.querySelectorAll("img:not([src$='.png']), main script, #osc script").length,
    }));
    for (const c of hostileOscilloscope) {
        try {
            const { page, problems } = await open(browser, `${server.url}#exemplo=inversor&${c.fragment}`);
            const got = await fieldsOnceThey(page, inversor);
            const message = await settle(() => pageMessage(page), m => m === c.message, c.message ? 30 : 3);
            const amplitude = c.amplitude ?? "1000";
            const shown = await settle(() => oscilloscope(page), o => o.mode === c.mode && o.amplitude === amplitude, 10);
            check(`${c.what} (#…${c.fragment}): ${c.message ? "the page says why" : "no message"}`, message === c.message, message);
            check(`  the inversor opened, the oscilloscope ${c.mode ?? "closed"}, amplitude ${amplitude} mV`,
                  sameFields(got, inversor) && shown.mode === c.mode && shown.amplitude === amplitude,
                  JSON.stringify([got, shown]));
            check("  nothing run: no markup added, no page error and no console error",
                  shown.markup === 0 && problems.length === 0, JSON.stringify([shown.markup, problems]));
            await page.close();
        } catch (e) {
            check(`${c.what}: went to its end`, false, e.message);
        }
    }
}

async function hostileAddresses(browser) {
    console.log("hostile addresses:");
    for (const c of hostile) {
        try {
            const { page, problems } = await open(browser, `${server.url}#${c.fragment}`);
            const label = `#${c.fragment.length > 60 ? c.fragment.slice(0, 40) + `… (${c.fragment.length} characters)` : c.fragment}`;
            if (c.box) {
                const box = await settle(() => windows(page), boxShown);
                const text = await page.evaluate(probe, "textWith", "valid integer");
                check(`${c.what} (${label}): the error box says ${c.box}`, boxShown(box) && text?.includes(c.box), text);
            }
            if (c.message) {
                const message = await settle(() => pageMessage(page), m => m === c.message);
                check(`${c.what} (${label}): the page says why`, message === c.message, message);
                check("  and it is heard", (await heard(page)).includes(c.message));
                check("  and no box", !boxShown(await windows(page)));
            }
            const got = await fieldsOnceThey(page, c.fields);
            check(`${c.box || c.message ? "  " : `${c.what} (${label}): `}the fields hold ${JSON.stringify(c.fields)}`,
                  sameFields(got, c.fields), JSON.stringify(got));
            if (c.title !== undefined) {
                const tab = await settle(() => page.title(), t => t === `${c.title} – Ombrix`);
                check(`  the title is only text: "${c.title}"`, tab === `${c.title} – Ombrix` &&
                      await page.evaluate(() => document.querySelectorAll("img:not([src$='.png']), main script").length === 0), tab);
            }
            check("  no script run, no page error and no console error", problems.length === 0, problems.join(" | "));
            await page.close();
        } catch (e) {
            check(`${c.what}: went to its end`, false, e.message);
        }
    }

    // A fragment typed while the page is open opens what it carries.
    const { page, problems } = await open(browser, `${server.url}#exemplo=inversor`);
    const saturacao = expect.examples.find(e => e.name === "saturacao");
    await fieldsOnceThey(page, expect.examples.find(e => e.name === "inversor").values);
    await page.evaluate(() => { location.hash = "exemplo=saturacao"; });
    const got = await fieldsOnceThey(page, saturacao.values);
    check("a new fragment while the page is open opens its example", sameFields(got, saturacao.values), JSON.stringify(got));
    await page.evaluate(() => { location.hash = "exemplo=nada"; });
    const message = await settle(() => pageMessage(page), m => m.includes("“nada”"));
    check("  and an unknown one is said on the page, the circuit kept",
          message.includes("“nada”") && sameFields(await fields(page), saturacao.values), message);

    // A burst of bad fragments, 20 ms apart: the box shown and the last
    // one's, not a box for each to be answered one by one.
    await page.evaluate(async () => {
        for (let i = 0; i < 100; i++) {
            location.hash = `c=bad${i}`;
            await new Promise(resolve => setTimeout(resolve, 20));
        }
    });
    const boxText = () => page.evaluate(() =>
        document.querySelector('#program [data-kind="dialog"] [data-kind="text"]')?.textContent ?? null);
    const answered = [];
    for (let i = 0; i < 10; i++) {
        const text = await settle(boxText, t => t !== null && t !== answered.at(-1), 5);
        if (text === null || text === answered.at(-1))
            break;
        answered.push(text);
        await page.keyboard.press("Enter");
    }
    check("100 bad fragments in a burst: two boxes, the first's and the last's",
          JSON.stringify(answered) === JSON.stringify(["'bad0' is not a valid integer value.",
                                                      "'bad99' is not a valid integer value."]), JSON.stringify(answered));
    check("  no page error and no console error", problems.length === 0, problems.join(" | "));
    await page.close();
}

// Another site against a circuit the student has changed: a page that
// opened the Ombrix, and one that frames it, give it a new address. The
// page asks first, once however many addresses come, and the circuit
// stays until the student chooses the address's; kept, the address is put
// back. With the README's Cross-Origin-Opener-Policy the opener has no
// handle on the Ombrix at all.
const replaced = "c=1_1_-1_1_1_1_1_1&t=Substituido";
const replacedFields = { Vi1: "1", Vi2: "1", LimInf: "-1", LimSup: "1", R1: "1", Rf: "1", R2: "1", Rx: "1" };
const asking = page => page.evaluate(() => {
    const ask = document.getElementById("link-ask");
    return { shown: !ask.hidden && ask.getClientRects().length > 0,
             count: document.querySelectorAll('[role="alertdialog"]:not([hidden])').length,
             focused: document.activeElement?.id ?? "", hash: location.hash, title: document.title };
});
async function hostileSites(browser) {
    console.log("another site against a changed circuit:");
    const other = await serve(process.env.OMBRIX_SITE); // another port: another site
    const guarded = await serve(process.env.OMBRIX_SITE, "", { coop: true });
    const inversor = expect.examples.find(e => e.name === "inversor").values;
    const edited = { ...inversor, R1: expect.changed.r1 };
    const opener = await browser.newPage();
    try {
        await opener.goto(`${other.url}encerrado.html`, { waitUntil: "load" });
        const popupOf = async address => {
            const target = browser.waitForTarget(t => t.url() === address, { timeout: 60000 });
            await opener.evaluate(url => { window.w = window.open(url); }, address);
            const popup = await (await target).page();
            await popup.setViewport(viewport);
            return popup;
        };
        // The opener, the Ombrix served without the header.
        const popup = await popupOf(`${server.url}#exemplo=inversor`);
        const problems = [];
        popup.on("pageerror", error => problems.push("page error: " + error.message));
        popup.on("dialog", dialog => {
            problems.push(`a dialog: ${dialog.type()}`);
            dialog.dismiss().catch(() => {});
        });
        const main = await mainWindowOf(popup);
        await fieldsOnceThey(popup, inversor);
        await typeOver(popup, main, at.r1, expect.changed.r1);
        check("a page that opened the Ombrix: R1 typed over", sameFields(await fieldsOnceThey(popup, edited), edited));
        await opener.evaluate(url => { window.w.location = url; }, `${server.url}#${replaced}`);
        const asked = await settle(() => asking(popup), a => a.shown);
        check("  its new address is asked about, the focus on keeping the circuit",
              asked.shown && asked.focused === "link-ask-keep", JSON.stringify(asked));
        for (let i = 0; i < 50; i++) {
            await opener.evaluate(url => { window.w.location = url; }, `${server.url}#${replaced}${i}`);
            await sleep(20);
        }
        const burst = await asking(popup);
        check("  fifty more addresses: still one question, the fields and the tab's title kept",
              burst.count === 1 && sameFields(await fields(popup), edited) && !burst.title.includes("Substituido"),
              JSON.stringify(burst) + JSON.stringify(await fields(popup)));
        await popup.keyboard.press("Enter");
        const kept = await settle(() => asking(popup), a => !a.shown);
        check('  "Manter o meu circuito": the circuit kept, the address put back',
              !kept.shown && kept.hash === "#exemplo=inversor" && sameFields(await fields(popup), edited), JSON.stringify(kept));
        await opener.evaluate(url => { window.w.location = url; }, `${server.url}#${replaced}`);
        await settle(() => asking(popup), a => a.shown);
        await popup.click("#link-ask-open");
        const chosen = await fieldsOnceThey(popup, replacedFields);
        check('  "Abrir o circuito do endereço": the address\'s circuit', sameFields(chosen, replacedFields),
              JSON.stringify(chosen));
        check("  no dialog and no page error", problems.length === 0, problems.join(" | "));
        await popup.close();

        // The opener, the Ombrix served with the header.
        const cut = await popupOf(`${guarded.url}#exemplo=inversor`);
        await mainWindowOf(cut);
        const handle = await opener.evaluate(url => {
            try {
                window.w.location = url;
            } catch (e) {
                // (refused: as good as cut)
            }
            return window.w.closed;
        }, `${guarded.url}#${replaced}`);
        await sleep(1000);
        const address = await cut.evaluate(() => location.hash);
        check("  with Cross-Origin-Opener-Policy the opener's handle is cut, the address unchanged",
              handle === true && address === "#exemplo=inversor", `${handle} ${address}`);
        await cut.close();

        // A page that frames the Ombrix.
        await opener.goto(`${other.url}incorporar.html`, { waitUntil: "load" });
        await opener.evaluate(src => { document.querySelector("iframe").src = src; }, `${server.url}#exemplo=inversor`);
        const frame = await waitFor("the Ombrix's frame", () => opener.frames().find(f => f.url().startsWith(server.url)), 60);
        const framed = await mainWindowOf(frame);
        await settle(() => fields(frame), g => sameFields(g, inversor));
        const frameAt = await opener.evaluate(() => {
            const r = document.querySelector("iframe").getBoundingClientRect();
            return { x: r.left, y: r.top };
        });
        await typeOver(opener, framed, at.r1, expect.changed.r1, frameAt);
        await settle(() => fields(frame), g => sameFields(g, edited));
        await opener.evaluate(src => { document.querySelector("iframe").src = src; }, `${server.url}#${replaced}`);
        const inFrame = await settle(() => asking(frame), a => a.shown);
        check("a page that frames the Ombrix: its new address is asked about, the circuit kept",
              inFrame.shown && sameFields(await fields(frame), edited), JSON.stringify(inFrame));
    } catch (e) {
        check("another site against a changed circuit went to its end", false, e.message);
    } finally {
        await opener.close();
        other.close();
        guarded.close();
    }
}

// The sample class page: the program alone in its frame, with the link's
// circuit, and ON clicked inside the frame; then the frame half as large,
// another example in its address: the program at its own size, the frame
// scrolling to the rest, and ON clicked where it is drawn.
async function embedded(browser) {
    console.log("the sample class page, the program in a frame:");
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    const problems = [];
    page.on("pageerror", error => problems.push("page error: " + error.message));
    page.on("console", message => message.type() === "error" && problems.push("console: " + message.text()));
    page.on("dialog", dialog => {
        problems.push(`a script ran: ${dialog.type()}`);
        dialog.dismiss().catch(() => {});
    });
    await page.goto(`${server.url}incorporar.html`, { waitUntil: "load", timeout: 120000 });
    const frame = await waitFor("the frame", async () => page.frames().find(f => f !== page.mainFrame()), 60);
    const sizes = [
        { name: "a frame as large as the window", width: 724, height: 532, example: "inversor" },
        { name: "a frame half as large", width: 362, height: 266, example: "saturacao", src: "./?meia#exemplo=saturacao" },
    ];
    for (const size of sizes) {
        try {
            const example = expect.examples.find(e => e.name === size.example);
            if (size.src) {
                await page.evaluate((w, h, src) => {
                    const element = document.querySelector("iframe");
                    element.style.width = w + "px";
                    element.style.height = h + "px";
                    element.src = src;
                }, size.width, size.height, size.src);
                await waitFor("the new address in the frame", () => frame.url().includes("?meia"), 60);
            }
            await waitFor("the example list in the frame", () => frame.evaluate(() =>
                !document.getElementById("examples").hidden).catch(() => false), 240);
            const main = await waitFor("the main window in the frame", async () =>
                (await frame.evaluate(probe, "qtWindows")).find(w => w.title === "Ombrix" && w.drawn && w.width > 300), 120);
            const alone = await frame.evaluate(() => ({
                embedded: document.documentElement.classList.contains("embedded"),
                listShown: document.getElementById("example-list").getClientRects().length > 0,
                scrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth,
            }));
            check(`${size.name}: the program alone, without the list of examples`, alone.embedded && !alone.listShown,
                  JSON.stringify(alone));
            check("  the window at its own size", Math.abs(main.width - 716) < 1, JSON.stringify(main));
            check(`  ${size.width < 724 ? "the frame scrolls to the rest" : "nothing to scroll"}`,
                  alone.scrolls === size.width < 724, JSON.stringify(alone));
            const got = await settle(() => fields(frame), g => sameFields(g, example.values));
            check(`  the frame's address opens ${size.example}`, sameFields(got, example.values), JSON.stringify(got));
            // The window's canvas, as the frame reports it, in the frame's
            // pixels: the click goes where ON is drawn.
            const box = await page.evaluate(() => {
                const r = document.querySelector("iframe").getBoundingClientRect();
                return { x: r.left, y: r.top };
            });
            const client = { x: box.x + main.x, y: box.y + main.y + main.height - kClientHeight };
            await page.mouse.click(client.x + at.on[0], client.y + at.on[1]);
            const vo = await settle(() => frame.evaluate(probe, "described", "Vo"), t => t === example.vo);
            check(`  a click on ON inside the frame: Vo reads "${example.vo}" as on Linux`, vo === example.vo, vo);
        } catch (e) {
            check(`${size.name}: went to its end`, false, e.message);
        }
    }
    check("no script run, no page error and no console error", problems.length === 0, problems.join(" | "));
    await page.close();
}

// "Salvar" in another site's frame (the class page on one site, the program
// on another), where the browser shows no save dialog: the circuit in the
// frame's fields comes as a download.
async function savedInAnotherSitesFrame(browser) {
    console.log("Salvar in another site's frame:");
    const other = await serve(process.env.OMBRIX_SITE); // another port: another site
    const downloads = path.join(work, "frame-downloads");
    fs.rmSync(downloads, { recursive: true, force: true });
    fs.mkdirSync(downloads, { recursive: true });
    const cdp = await browser.target().createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    const problems = [];
    page.on("pageerror", error => problems.push("page error: " + error.message));
    page.on("console", message => message.type() === "error" && problems.push("console: " + message.text()));
    try {
        await page.goto(`${server.url}incorporar.html`, { waitUntil: "load", timeout: 120000 });
        await page.evaluate(src => { document.querySelector("iframe").src = src; }, `${other.url}#exemplo=inversor`);
        const frame = await waitFor("the other site's frame", () => page.frames().find(f => f.url().startsWith(other.url)), 60);
        const main = await waitFor("the main window in the frame", async () =>
            (await frame.evaluate(probe, "qtWindows").catch(() => [])).find(w => w.title === "Ombrix" && w.drawn && w.width > 300), 120);
        const inversor = expect.examples.find(e => e.name === "inversor").values;
        await settle(() => fields(frame), g => sameFields(g, inversor));
        // The keyboard into the frame (a click on R1), then Alt+A, S.
        const box = await page.evaluate(() => {
            const r = document.querySelector("iframe").getBoundingClientRect();
            return { x: r.left, y: r.top };
        });
        await page.mouse.click(box.x + main.x + at.r1[0], box.y + main.y + main.height - kClientHeight + at.r1[1]);
        await page.keyboard.down("Alt");
        await page.keyboard.press("KeyA");
        await page.keyboard.up("Alt");
        await page.keyboard.press("KeyS");
        const file = path.join(downloads, "circuito.obx1");
        const saved = await waitFor("the download", () => fs.existsSync(file) && fs.readFileSync(file, "latin1"), 30)
            .catch(() => null);
        const body = saved?.split("\r\n").slice(5, 13);
        check("the circuit in the frame's fields downloaded as circuito.obx1",
              body !== undefined && order.every((field, i) => body[i] === inversor[field]), JSON.stringify(saved));
    } catch (e) {
        check("Salvar in another site's frame went to its end", false, e.message);
    }
    check("no page error and no console error", problems.length === 0, problems.join(" | "));
    await cdp.detach();
    await page.close();
    other.close();
}

const browser = await launch(process.env.OMBRIX_NODE_MODULES, `${work}/profile-links`);
try {
    await examplesByName(browser);
    const copied = await copyLink(browser);
    await clipboardRefused(browser);
    await reopened(copied, false);
    await hostileAddresses(browser);
    await hostileOscilloscopeLinks(browser);
    await hostileSites(browser);
    await reopened(copied, true);
    await embedded(browser);
    await savedInAnotherSitesFrame(browser);
} catch (e) {
    check("the links' round went to its end", false, e.message);
    if (debug)
        console.log(e.stack);
} finally {
    await browser.close();
    server.close();
}
process.exit(summary("links"));
