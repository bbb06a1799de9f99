// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The manual's accessible page, Ombrix.html, as a student fills it in, in
// headless Chromium, opened from a file:// copy as the desktop's installed
// one is (its script needs no server):
//  - every field of the sheets has a name a screen reader reads, from the
//    page's accessibility tree;
//  - by keyboard: Tab goes from a name to its number, text typed into the
//    fields of roteiro 9.1 stays across a reload, and kept apart from the
//    other sheets;
//  - "Salvar respostas" downloads one text file with the answers and the
//    names (a typed tag stays text); edited by hand with script and
//    opened from a file as the teacher would, nothing in it runs;
//  - a megabyte pasted into an answer keeps the answer's limit, said;
//  - "Imprimir" prints that sheet alone, the answers written in, a long
//    one whole and inside the page;
//  - "Apagar respostas" asks first: cancelled it keeps the answers,
//    confirmed it clears them, also after a reload;
//  - activity 10.1: the points typed in "Vo no programa" are drawn where
//    they belong on the plot, and said in its text alternative;
//  - a damaged store is ignored without a page error;
//  - on a phone, 360 by 800: every sheet within the screen, no sideways
//    scrolling, every field wide enough to type in; printed as before;
//  - each sheet's link to its example: hidden from a file:// copy and on a
//    site without the program, shown beside it (index.html#exemplo=...,
//    in a new tab, rel=noopener);
//  - axe-core finds no violation of WCAG 2.0 and 2.1, A and AA.
//
// Environment: OMBRIX_MANUAL (the page's path, in the browser's site
// beside its index.html), OMBRIX_NODE_MODULES, OMBRIX_WORK (a folder for the
// profile and the downloads), OMBRIX_SHOTS (a folder for pictures, or none).

import fs from "node:fs";
import path from "node:path";

import { axeSource, runAxe } from "./a11y-probes.mjs";
import { check, summary } from "./checks.mjs";
import { fits, phoneFit } from "./manual-probes.mjs";
import { launch, serve, settle, waitFor } from "./serve.mjs";

const manual = process.env.OMBRIX_MANUAL;
const work = process.env.OMBRIX_WORK;
const nodeModules = process.env.OMBRIX_NODE_MODULES;
const downloads = path.join(work, "manual-downloads");
fs.rmSync(downloads, { recursive: true, force: true });
fs.mkdirSync(downloads, { recursive: true });

// A new profile: no answers kept from an earlier run.
fs.rmSync(`${work}/profile-manual`, { recursive: true, force: true });
const browser = await launch(nodeModules, `${work}/profile-manual`);
const cdp = await browser.target().createCDPSession();
await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });

const page = await browser.newPage();
await page.setViewport({ width: 1366, height: 657 });
const problems = [];
page.on("pageerror", e => problems.push(`page error: ${e.message}`));
page.on("console", m => { if (m.type() === "error") problems.push(`console: ${m.text()}`); });
const url = "file://" + manual;
await page.goto(url, { waitUntil: "load" });

const value = id => page.$eval(`#${id}`, e => e.value);
const sheet = key => `section.folha[data-folha="${key}"]`;

// The accessible name of each field of the sheets, as a screen reader
// meets it in the page's accessibility tree.
async function fieldNames() {
    const session = await page.createCDPSession();
    const { root } = await session.send("DOM.getDocument", { depth: 0 });
    const { nodeIds } = await session.send("DOM.querySelectorAll",
        { nodeId: root.nodeId, selector: "section.folha input, section.folha textarea" });
    const { nodes } = await session.send("Accessibility.getFullAXTree");
    const byNode = new Map(nodes.filter(n => n.backendDOMNodeId).map(n => [n.backendDOMNodeId, n]));
    const names = [];
    for (const nodeId of nodeIds) {
        const { node } = await session.send("DOM.describeNode", { nodeId });
        const ax = byNode.get(node.backendNodeId);
        names.push(ax && !ax.ignored ? ax.name?.value ?? "" : "");
    }
    await session.detach();
    return names;
}

{
    const counts = await page.evaluate(() => ({
        sheets: document.querySelectorAll("section.folha").length,
        fields: document.querySelectorAll("section.folha input, section.folha textarea").length,
        outside: document.querySelectorAll("input, textarea").length -
            document.querySelectorAll("section.folha input, section.folha textarea").length,
    }));
    // Eleven roteiros on the examples, the oscilloscope's, the activity, the
    // exercises and the bench's sheet.
    check("fifteen sheets, each a form", counts.sheets === 15, JSON.stringify(counts));
    check("no field outside a sheet", counts.outside === 0, JSON.stringify(counts));
    const names = await fieldNames();
    check("every field has a name a screen reader reads",
          names.length === counts.fields && names.every(n => n.trim().length > 0),
          `${names.length} of ${counts.fields}; without a name: ${names.filter(n => !n.trim()).length}`);
    check("a results cell is named by its case and its column",
          names.includes("Valores do arquivo Vo") && names.includes("Nome, aluno 2"), names.slice(0, 12).join(" | "));
    const labelled = await page.evaluate(() => [...document.querySelectorAll("section.folha input, section.folha textarea")]
        .filter(f => !f.labels?.length && !f.getAttribute("aria-label") && !f.getAttribute("aria-labelledby"))
        .map(f => f.id));
    check("every field is labelled in the page", labelled.length === 0, labelled.slice(0, 5).join(" "));
    const answer = names.find(n => n.startsWith("Questão."));
    check("an answer box is named by its question", Boolean(answer), names.slice(0, 12).join(" | "));
}

// Roteiro 9.1 by keyboard.
await page.focus("#f9-1-nome");
await page.keyboard.type("Ana Souza");
await page.keyboard.press("Tab");
const afterName = await page.evaluate(() => document.activeElement?.id);
check("Tab goes from the first name to its number", afterName === "f9-1-numero", afterName);
await page.keyboard.type("3");
await page.focus("#f9-1-nome-2");
await page.keyboard.type("Bruno Lima");
await page.focus("#f9-1-calculo");
const tagged = "Vo = −Rf/R1 · Vi1 <img src=x onerror=\"window.ombrixRan = 1\">";
await page.keyboard.type(tagged);
await page.focus("#f9-1-r1-vo");
await page.keyboard.type("-5 V");
await page.focus("#f9-2-nome");
await page.keyboard.type("Carla");
await page.reload({ waitUntil: "load" });
const kept = { nome: await value("f9-1-nome"), numero: await value("f9-1-numero"), calc: await value("f9-1-calculo"),
               vo: await value("f9-1-r1-vo"), other: await value("f9-2-nome"), third: await value("f9-3-nome") };
check("answers typed are still there after a reload",
      kept.nome === "Ana Souza" && kept.numero === "3" && kept.calc === tagged && kept.vo === "-5 V", JSON.stringify(kept));
check("each sheet keeps its own answers", kept.other === "Carla" && kept.third === "", JSON.stringify(kept));
const keptNotes = await page.evaluate(() => ["9-1", "9-3"].map(k =>
    document.querySelector(`section.folha[data-folha="${k}"] p.guardadas`)?.textContent ?? null));
check("a sheet opened with kept answers says so at its top, for a shared computer; an empty one does not",
      keptNotes[0]?.startsWith("Esta folha abriu com respostas guardadas neste navegador, a última em") && keptNotes[1] === null,
      JSON.stringify(keptNotes));
check("the back of the sheet repeats the names for printing",
      await page.$eval(`${sheet("9-1")} [data-copia="nome-2"]`, e => e.textContent) === "Bruno Lima");

// "Salvar respostas", pressed from the keyboard.
await page.focus(`${sheet("9-1")} button[data-acao="salvar"]`);
await page.keyboard.press("Enter");
const saved = await waitFor("the saved answers", () => {
    const files = fs.readdirSync(downloads).filter(f => !f.endsWith(".crdownload"));
    return files.length ? files[0] : null;
}, 30).catch(() => null);
const file = saved ? fs.readFileSync(path.join(downloads, saved), "utf8") : "";
check("Salvar respostas downloads one text file named after the sheet and the pair",
      saved === "ombrix-folha-do-roteiro-9-1-ana-souza-bruno-lima.txt", saved);
check("the file holds the names and what was typed, each under what it answers",
      file.includes("Nome, aluno 1: Ana Souza") && file.includes("Nome, aluno 2: Bruno Lima") &&
      file.includes("Valores do arquivo Vo: -5 V") && file.includes("Cálculo (faça antes de ligar a simulação).") &&
      file.includes(tagged), file.slice(0, 300));
check("the file holds no note on kept answers", !file.includes("respostas guardadas"));
check("no typed text ran as a script", await page.evaluate(() => window.ombrixRan === undefined));
const status = await page.$eval(`${sheet("9-1")} p.estado`, e => e.textContent);
check("the sheet says the file was downloaded", status.includes(saved ?? "?"), status);

// The hand-in edited by hand on its way, with script and markup in it,
// opened from a file as the teacher would, in the browser that keeps the
// teacher's own sheets: nothing in it runs, nothing kept is touched.
{
    const keptBefore = await page.evaluate(() => localStorage.getItem("ombrix-respostas:9-1"));
    const edited = path.join(work, "manual-edited", saved ?? "none");
    fs.mkdirSync(path.dirname(edited), { recursive: true });
    const hostile = "<script>window.ombrixRan = 1; localStorage.setItem('ombrix-respostas:9-1', '{}');</script>" +
        "<img src=x onerror=\"window.ombrixRan = 2\"><svg onload=\"window.ombrixRan = 3\"></svg>";
    const lines = file.split("\r\n");
    fs.writeFileSync(edited, [lines[0], hostile, ...lines.slice(1)].join("\r\n").replace("Ana Souza", hostile));
    const teacher = await browser.newPage();
    await teacher.goto("file://" + edited, { waitUntil: "load" });
    const opened = await teacher.evaluate(() => ({ ran: window.ombrixRan ?? null, type: document.contentType,
                                                   text: document.body.innerText.includes("<script>") }));
    check("a hand-in edited with script, opened by the teacher: shown as text, nothing run",
          opened.ran === null && opened.type === "text/plain" && opened.text, JSON.stringify(opened));
    check("  and the teacher's browser keeps its sheets as they were",
          await page.evaluate(() => localStorage.getItem("ombrix-respostas:9-1")) === keptBefore);
    await teacher.close();
}

// A megabyte pasted into an answer, a box and a line: each keeps its
// limit, and the sheet says so.
{
    const input = await page.createCDPSession();
    for (const [id, limit] of [["f9-1-questao", 5000], ["f9-1-r3-vo", 200]]) {
        await page.focus(`#${id}`);
        await input.send("Input.insertText", { text: "x".repeat(1 << 20) });
        const got = await page.evaluate(k => ({ length: document.getElementById(k).value.length,
                                                said: document.querySelector('section.folha[data-folha="9-1"] p.estado').textContent }), id);
        check(`a megabyte pasted into ${id} keeps its first ${limit} characters, and the limit is said`,
              got.length === limit && got.said.includes(`limite de ${limit.toLocaleString("pt-BR")} caracteres`),
              JSON.stringify(got));
    }
    await input.detach();
}

// "Imprimir": the sheet alone, its answers written in.
await page.evaluate(() => { window.print = () => { window.ombrixPrinted = document.body.dataset.imprimir; }; });
await page.click(`${sheet("9-1")} button[data-acao="imprimir"]`);
await page.emulateMediaType("print");
const printed = await page.evaluate(() => {
    const shown = e => getComputedStyle(e).display !== "none";
    const mirror = document.querySelector("#f9-1-calculo + div.impresso");
    return {
        asked: window.ombrixPrinted,
        sheet: shown(document.querySelector('section.folha[data-folha="9-1"]')),
        others: [...document.querySelectorAll("main > *")].filter(e => e.dataset.folha !== "9-1" && shown(e)).length,
        calc: mirror && shown(mirror) ? mirror.textContent : null,
        buttons: shown(document.querySelector('section.folha[data-folha="9-1"] div.acoes')),
    };
});
check("Imprimir prints roteiro 9.1 alone, with the answers written in",
      printed.asked === "9-1" && printed.sheet && printed.others === 0 && printed.calc === tagged && !printed.buttons,
      JSON.stringify(printed));
// (The long answers pasted above, without a space.)
const long = await page.evaluate(() => {
    const mirror = document.querySelector("#f9-1-r3-vo + .impresso");
    const box = mirror?.getBoundingClientRect();
    return { text: mirror?.textContent.length ?? 0, shown: Boolean(box && box.width > 0 && getComputedStyle(mirror).display !== "none"),
             within: document.documentElement.scrollWidth <= document.documentElement.clientWidth };
});
check("  a long answer is printed whole, its line broken inside the page's width",
      long.text === 200 && long.shown && long.within, JSON.stringify(long));
await page.emulateMediaType("screen");
await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));

// "Apagar respostas" asks first.
let asked = 0;
let answerDialog = false;
page.on("dialog", dialog => {
    asked++;
    answerDialog ? dialog.accept() : dialog.dismiss();
});
await page.click(`${sheet("9-1")} button[data-acao="apagar"]`);
check("Apagar respostas asks, and cancelled keeps the answers",
      asked === 1 && await value("f9-1-nome") === "Ana Souza", `${asked} ${await value("f9-1-nome")}`);
answerDialog = true;
await page.click(`${sheet("9-1")} button[data-acao="apagar"]`);
const cleared = [await value("f9-1-nome"), await value("f9-1-calculo"), await value("f9-1-r1-vo")];
check("confirmed, it clears the sheet", asked === 2 && cleared.every(v => v === ""), JSON.stringify(cleared));
await page.reload({ waitUntil: "load" });
const afterClear = { nome: await value("f9-1-nome"), other: await value("f9-2-nome") };
const clearedNote = await page.$(`${sheet("9-1")} p.guardadas`);
check("cleared answers stay cleared after a reload, the other sheets' stay",
      afterClear.nome === "" && afterClear.other === "Carla" && clearedNote === null, JSON.stringify(afterClear));

// Activity 10.1: the points typed are drawn.
const typed = { 1: "15", 5: "15", 9: "−5 V", 13: "-12,5", 17: "-15000 mV" };
for (const [row, text] of Object.entries(typed)) {
    await page.focus(`#f10-1-p${row}-prog`);
    await page.keyboard.type(text);
}
const plot = await settle(() => page.evaluate(() => {
    const svg = document.querySelector("svg.grafico");
    const d = svg.dataset;
    return {
        frame: [+d.xMin, +d.xMax, +d.yMin, +d.yMax, +d.left, +d.right, +d.top, +d.bottom],
        dots: [...svg.querySelectorAll("g.pontos circle")].map(c => [+c.getAttribute("cx"), +c.getAttribute("cy")]),
        line: svg.querySelector("polyline.curva").getAttribute("points"),
        text: document.querySelector("#grafico-texto").textContent,
        name: svg.getAttribute("aria-labelledby"),
    };
}), p => p.dots.length === 5);
const rowVi1 = row => -2000 + (row - 1) * 250;
const [xMin, xMax, yMin, yMax, left, right, top, bottom] = plot.frame;
const expected = Object.entries({ 1: 15, 5: 15, 9: -5, 13: -12.5, 17: -15 }).map(([row, vo]) => [
    left + (rowVi1(+row) - xMin) * (right - left) / (xMax - xMin), top + (yMax - vo) * (bottom - top) / (yMax - yMin)]);
check("the 10.1 plot draws each point typed where it belongs",
      plot.dots.length === 5 && plot.dots.every(([x, y], k) => Math.abs(x - expected[k][0]) < 0.2 && Math.abs(y - expected[k][1]) < 0.2),
      JSON.stringify({ dots: plot.dots, expected }));
check("the points are joined in order", plot.line.split(" ").length === 5, plot.line);
check("the plot's text alternative says the points",
      plot.text.startsWith("5 de 17 pontos") && plot.text.includes("Vi1 = −2000 mV, Vo = 15 V") &&
      plot.text.includes("Vi1 = 0 mV, Vo = −5 V") && plot.text.includes("Vi1 = 2000 mV, Vo = −15 V") &&
      plot.name === "grafico-titulo grafico-texto", plot.text);
// A 400-digit entry (cut at the line's limit): said as a number.
await page.focus("#f10-1-p3-prog");
await page.keyboard.type("1" + "0".repeat(399));
const huge = await page.evaluate(() => document.querySelector("#grafico-texto").textContent);
check("  a 400-digit entry is said as a power of ten, never “Infinity”",
      !huge.includes("Infinity") && huge.includes("Vi1 = −1500 mV, Vo = 1 × 10^199 V"), huge);
await page.$eval("#f10-1-p3-prog", f => { f.value = ""; f.dispatchEvent(new Event("input", { bubbles: true })); });
await page.focus("#f10-1-inclinacao");
await page.keyboard.type("-0,01");
await page.reload({ waitUntil: "load" });
const again = await page.evaluate(() => ({
    dots: document.querySelectorAll("svg.grafico g.pontos circle").length,
    slope: document.querySelector("#f10-1-inclinacao").value,
}));
check("after a reload the points are drawn again and the slope is kept", again.dots === 5 && again.slope === "-0,01",
      JSON.stringify(again));

// A damaged store: ignored, no page error.
await page.evaluate(() => {
    localStorage.setItem("ombrix-respostas:9-3", "{not json");
    localStorage.setItem("ombrix-respostas:9-4", JSON.stringify({ nome: { toString: 1 }, turma: 7 }));
});
await page.reload({ waitUntil: "load" });
check("a damaged store is ignored", await value("f9-3-nome") === "" && await value("f9-4-nome") === "");

// On a phone: every sheet fits 360 px, the fields filled in; the tables
// stay tables. Printed, the phone's rules do not apply.
const shots = process.env.OMBRIX_SHOTS || "";
const printLook = () => page.evaluate(() => {
    const cell = document.querySelector('section.folha[data-folha="9-1"] td');
    const style = getComputedStyle(cell);
    return `${style.fontSize} ${style.padding} ${getComputedStyle(cell.closest("table")).tableLayout}`;
});
await page.emulateMediaType("print");
const printedWide = await printLook();
await page.setViewport({ width: 360, height: 800 });
const printedNarrow = await printLook();
await page.emulateMediaType("screen");
await page.reload({ waitUntil: "load" });
const phone = await page.evaluate(phoneFit);
check("on a 360 px phone every sheet fits: no sideways scrolling, no table or field past the screen",
      fits(phone) && phone.width === 360 && phone.sheets === 15, JSON.stringify(phone));
const roles = await page.evaluate(() => [...document.querySelectorAll("section.folha table")]
    .filter(t => getComputedStyle(t).display !== "table").length);
check("on a phone the sheets' tables are still tables", roles === 0, String(roles));
check("printed, the phone's rules do not apply", printedWide === printedNarrow, `${printedWide} | ${printedNarrow}`);
if (shots) {
    fs.mkdirSync(shots, { recursive: true });
    for (const [name, selector] of [["9-1", "#f9-1-c-caso"],
                                    ["bancada", 'section.folha[data-folha="bancada"] table'],
                                    ["10-1", 'section.folha[data-folha="10-1"] table']]) {
        await page.$eval(selector, e => e.scrollIntoView());
        await page.screenshot({ path: path.join(shots, `manual-phone-chromium-${name}.png`) });
    }
}
await page.setViewport({ width: 1366, height: 657 });

// The links to the examples: from this file:// copy, none is shown.
const exampleLinks = () => page.evaluate(() => [...document.querySelectorAll("section.folha a[href*='#exemplo=']")].map(a => ({
    sheet: a.closest("section.folha").dataset.folha, href: a.getAttribute("href"), shown: a.getClientRects().length > 0,
    target: a.target, rel: a.rel, text: a.textContent,
})));
const fromFile = await exampleLinks();
check("from a file, no sheet shows a link to its example", fromFile.length > 0 && fromFile.every(l => !l.shown),
      JSON.stringify(fromFile.filter(l => l.shown)));
// Served beside the program: each roteiro's and the activity's shown,
// opening its own example in a new tab.
const site = await serve(path.dirname(manual));
await page.goto(site.url + path.basename(manual), { waitUntil: "load" });
const served = await settle(exampleLinks, list => list.length > 0 && list.every(l => l.shown));
const examplesOf = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll("section.folha")].map(s =>
    [s.dataset.folha, s.textContent.match(/Arquivo ([a-z0-9-]+)\.obx1\./)?.[1] ?? null])));
examplesOf["10-1"] = "inversor";
const wrong = served.filter(l => l.href !== `index.html#exemplo=${examplesOf[l.sheet]}` || !l.shown ||
                                 l.target !== "_blank" || l.rel !== "noopener" || !l.text.includes(`${examplesOf[l.sheet]}.obx1`));
check("served beside the program, each roteiro and the activity link to their example, in a new tab",
      served.length === 12 && new Set(served.map(l => l.sheet)).size === 12 && wrong.length === 0,
      JSON.stringify(wrong.length ? wrong : served.map(l => l.sheet)));
const opened = new Promise(resolve => browser.once("targetcreated", target => resolve(target)));
await page.click('section.folha[data-folha="9-2"] p.abrir-exemplo a');
const tab = await Promise.race([opened, new Promise(resolve => setTimeout(() => resolve(null), 30000))]);
check("the link opens the program with its example in a new tab",
      tab !== null && tab.url() === `${site.url}index.html#exemplo=nao-inversor`, tab?.url());
if (tab)
    await (await tab.page())?.close();
site.close();
// Served without the program beside it: still hidden.
const alone = fs.mkdtempSync(path.join(work, "manual-alone-"));
fs.copyFileSync(manual, path.join(alone, "Ombrix.html"));
const aloneSite = await serve(alone);
await page.goto(aloneSite.url + "Ombrix.html", { waitUntil: "networkidle0" });
const withoutProgram = await exampleLinks();
check("served without the program, the links stay hidden", withoutProgram.every(l => !l.shown),
      JSON.stringify(withoutProgram.filter(l => l.shown)));
aloneSite.close();
// (The missing index.html is the browser's console error of that page.)
problems.splice(0, problems.length, ...problems.filter(p => !p.includes("404 (Not Found)")));
await page.goto(url, { waitUntil: "load" });

// axe-core on the page with its forms, some filled in.
await page.evaluate(axeSource(nodeModules));
const violations = await page.evaluate(runAxe);
check("axe-core finds no violation in the page with its forms", violations.length === 0, violations.join(" | "));
check("no page or console error", problems.length === 0, problems.join(" | "));

await browser.close();
process.exit(summary("manual-test"));
