// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The browser's Ombrix for a student who uses a screen reader or the
// keyboard alone, in headless Chromium at 1366x657 (a Chromebook), the
// page's accessibility tree read as a screen reader gets it (the DevTools
// protocol's Accessibility.getFullAXTree):
//  - the names, roles and values of the fields, the readings, OFF and ON
//    and the menu bar, and no opt-in button of Qt's;
//  - a session by keyboard alone: Tab from the page's start through the
//    program, in its order, and out of it to the page's list of examples;
//    the inversor opened from the list with Enter; Shift+Tab back to ON,
//    Space; Vo read in the tree and heard; a field changed; the readings
//    heard at most once a second and only on change, and no old one left
//    to be read back; "Saturado" heard; the menus by their access keys,
//    the page's focus in the menu from a field and from OFF and ON, never
//    on a menu that is not shown; the short-circuit and error boxes as
//    dialogs described by their message, said once, with the focus in them
//    and back; "Sobre..." described by its texts; "Salvar" through the
//    browser's save dialog, each of its answers;
//  - axe-core on the page with the program up: no violation of WCAG 2.0
//    and 2.1, A and AA.
//
// Environment: as browser-test.mjs (OMBRIX_SITE, OMBRIX_EXPECT,
// OMBRIX_NODE_MODULES, OMBRIX_WORK).

import fs from "node:fs";
import path from "node:path";

import { accessProbe, axeSource, axTree, exampleFields, fieldUnits, runAxe, tabOrder } from "./a11y-probes.mjs";
import { check, summary } from "./checks.mjs";
import { launch, serve, settle, sleep, waitFor, windows } from "./serve.mjs";

const expect = JSON.parse(fs.readFileSync(process.env.OMBRIX_EXPECT, "utf8"));
const work = process.env.OMBRIX_WORK;
const nodeModules = process.env.OMBRIX_NODE_MODULES;

const server = await serve(process.env.OMBRIX_SITE);
const browser = await launch(nodeModules, `${work}/profile-a11y`);

// The tree's nodes that say text (a name or a static text) containing text.
const saying = (tree, text) => tree.filter(n => n.role !== "InlineTextBox" && n.name.includes(text));
const reading = (tree, display) => tree.find(n => n.role === "StaticText" && n.name.startsWith(display + ": "))?.name ?? null;
const focused = page => page.evaluate(accessProbe, "focused");
const heard = page => page.evaluate(accessProbe, "heard");

// Presses a key ("Tab", "Shift+Tab", ...) and lets the program answer.
async function press(page, key, times = 1) {
    const keys = key.split("+");
    for (let i = 0; i < times; i++) {
        for (const modifier of keys.slice(0, -1))
            await page.keyboard.down(modifier);
        await page.keyboard.press(keys.at(-1));
        for (const modifier of keys.slice(0, -1).reverse())
            await page.keyboard.up(modifier);
        await sleep(150);
    }
}

// Presses key until the page's focus is on what found() accepts; gives
// what had the focus after each press.
async function pressUntil(page, key, found, limit) {
    const seen = [];
    for (let i = 0; i < limit; i++) {
        await press(page, key);
        const now = await focused(page);
        seen.push(now);
        if (found(now))
            break;
    }
    return seen;
}

async function open() {
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 657 });
    // The plain file chooser, which a test can answer.
    await page.evaluateOnNewDocument(() => {
        delete window.showOpenFilePicker;
        delete window.showSaveFilePicker;
    });
    const problems = [];
    page.on("console", m => { if (m.type() === "error") problems.push("console: " + m.text()); });
    page.on("pageerror", e => problems.push("page error: " + e.message));
    await page.goto(server.url, { waitUntil: "load" });
    await waitFor("the example list", () => page.evaluate(() => !document.getElementById("examples").hidden), 240);
    await waitFor("the main window", async () => (await windows(page)).find(w => w.title === "Ombrix" && w.drawn), 60);
    await waitFor("the program's controls in the page", async () =>
        (await page.evaluate(accessProbe, "controls")).some(c => c.name === "ON"), 30);
    return { page, problems };
}

// The tree as the program comes up: every field, reading and control
// named, with its role and value; nothing of Qt's own.
async function treeAtStart(page) {
    console.log("the program's controls in the accessibility tree:");
    const tree = await axTree(page);
    check("no button to switch a screen reader's view on", !tree.some(n => /Enable Screen Reader/.test(n.name)),
          JSON.stringify(tree.filter(n => /Enable/.test(n.name))));
    check("the program is a region named Ombrix", tree.some(n => n.role === "region" && n.name === "Ombrix"));
    for (const [field, unit] of Object.entries(fieldUnits)) {
        const node = tree.find(n => n.role === "spinbutton" && n.name.startsWith(field + ","));
        check(`${field} is a spin button whose name says ${unit}, with its text as value`,
              node !== undefined && node.name.includes(unit) && /^-?\d+$/.test(String(node.value)), JSON.stringify(node));
        // (A range's ends beyond what the field takes would be read out.)
        check(`${field}: no range end beyond the largest 32-bit value`,
              node !== undefined && (node.valuemax === undefined || node.valuemax <= 2147483647), JSON.stringify(node));
    }
    // The units beside the fields say nothing the fields' names do not.
    const units = tree.filter(n => ["StaticText", "paragraph"].includes(n.role) && ["mV", "V"].includes(n.name.trim()));
    check("no unit read as a line of its own", units.length === 0, JSON.stringify(units));
    // An empty region for alerts would be read out in browse mode.
    check("no empty alert in the tree", !tree.some(n => n.role === "alert"), JSON.stringify(tree.filter(n => n.role === "alert")));
    const listed = tree.filter(n => n.role === "button" && n.description !== "" && /\.obx1$/.test(n.description));
    check("the list's buttons are not described by their file names", listed.length === 0, JSON.stringify(listed));
    for (const display of ["Vx", "Vo"])
        check(`the display ${display} is read with its name`, reading(tree, display) !== null,
              JSON.stringify(tree.filter(n => n.role === "StaticText").map(n => n.name)));
    const off = tree.find(n => n.role === "button" && n.name === "OFF");
    const on = tree.find(n => n.role === "button" && n.name === "ON");
    check("OFF and ON are buttons; OFF is pressed, ON is not", off?.pressed === "true" && on?.pressed === "false",
          JSON.stringify([off, on]));
    const bar = tree.findIndex(n => n.role === "menubar");
    check("the menu bar holds Arquivo and Ajuda", bar >= 0 &&
          ["Arquivo", "Ajuda"].every(name => tree.slice(bar).some(n => n.role === "menuitem" && n.name === name)));
    check("the menu bar is named", bar >= 0 && tree[bar].name !== "", JSON.stringify(tree[bar]));
    const unnamed = tree.filter(n => ["textbox", "spinbutton", "button", "menubar", "menu", "menuitem", "dialog",
                                       "alertdialog", "region"].includes(n.role) && n.name.trim() === "");
    check("nothing a screen reader meets is unnamed", unnamed.length === 0, JSON.stringify(unnamed));
    const menus = tree.slice(bar).filter(n => n.role === "menuitem" && ["Arquivo", "Ajuda"].includes(n.name));
    check("their access keys as written on the keys: Alt+A, Alt+J",
          JSON.stringify(menus.map(n => n.keys)) === JSON.stringify(["Alt+A", "Alt+J"]), JSON.stringify(menus));
    if (process.env.OMBRIX_DEBUG)
        console.log(tree.filter(n => n.name && n.role !== "InlineTextBox").map(n => `    ${n.role} "${n.name}"${n.value ? ` = ${n.value}` : ""}`).join("\n"));
}

async function axe(page, when) {
    await page.addScriptTag({ content: axeSource(nodeModules) });
    const violations = await page.evaluate(runAxe);
    check(`axe-core ${await page.evaluate(() => axe.version)}, ${when}: no violation of WCAG 2.1 A and AA`,
          violations.length === 0, violations.join(" | "));
}

// A student with the keyboard alone.
// The first focus, as the main window comes up: on R1, its text selected,
// so that a digit typed replaces it and no other field changes.
async function firstFocus(page) {
    console.log("the first focus:");
    const fieldValue = (tree, field) => tree.find(n => n.role === "spinbutton" && n.name.startsWith(field + ","))?.value;
    let now = null;
    await waitFor("the page's focus on R1", async () => (now = await focused(page)).name === "R1, em ohms", 5).catch(() => null);
    check("the page's focus is on R1, em ohms", now?.inProgram && now.name === "R1, em ohms", JSON.stringify(now));
    const before = await axTree(page);
    const vi1 = fieldValue(before, "Vi1");
    const digit = String(fieldValue(before, "R1")).startsWith("7") ? "8" : "7";
    await page.keyboard.type(digit);
    let after = null;
    await waitFor("R1 typed over", async () => String(fieldValue(after = await axTree(page), "R1")) === digit, 5).catch(() => null);
    check(`a typed ${digit} replaces R1's text; Vi1 stays ${vi1}`,
          after && String(fieldValue(after, "R1")) === digit && fieldValue(after, "Vi1") === vi1,
          JSON.stringify({ R1: after && fieldValue(after, "R1"), Vi1: after && fieldValue(after, "Vi1") }));
}

async function keyboardSession(page) {
    console.log("by keyboard alone:");
    await page.evaluate(accessProbe, "listen");
    // From the page's start: Tab runs through the program in its order and
    // out of it into the page's list.
    await page.evaluate(() => {
        const start = document.createElement("span");
        start.tabIndex = -1;
        document.body.prepend(start);
        start.focus();
        start.remove();
    });
    const example = path.basename(expect.openFile);
    const seen = await pressUntil(page, "Tab", f => f.file === example, 30);
    const inProgram = seen.filter(f => f.inProgram).map(f => f.name.split(",")[0]);
    check(`Tab goes through the program in its order: ${tabOrder.join(", ")}`,
          JSON.stringify(inProgram) === JSON.stringify(tabOrder), JSON.stringify(inProgram));
    const after = seen.findIndex(f => f.inProgram && f.name === "ON");
    check("Tab past ON leaves the program for the page's list", after >= 0 && seen[after + 1] && !seen[after + 1].inProgram,
          JSON.stringify(seen[after + 1]));
    check(`and reaches ${example} in the list`, seen.at(-1)?.file === example, JSON.stringify(seen.at(-1)));

    await press(page, "Enter");
    const fields = exampleFields(expect.openFile);
    const wrongIn = tree => Object.entries(fields).map(([field, value]) =>
        [field, value, tree.find(n => n.role === "spinbutton" && n.name.startsWith(field + ","))?.value])
        .filter(([, value, read]) => String(read) !== value);
    let wrong = [];
    await waitFor("the example's values", async () => (wrong = wrongIn(await axTree(page))).length === 0, 5).catch(() => null);
    check(`Enter on it opens ${example}: each field's value in the tree is the file's`, wrong.length === 0, JSON.stringify(wrong));
    const title = await page.evaluate(file => document.querySelector(`#example-list [data-file="${file}"]`).textContent, example);
    const opened = await settle(() => heard(page), said => said.some(h => h.text === `Aberto: ${title}`), 5);
    check(`"Aberto: ${title}" is heard once it is open`,
          opened.filter(h => h.text === `Aberto: ${title}`).length === 1, JSON.stringify(opened));

    const back = await pressUntil(page, "Shift+Tab", f => f.inProgram, 20);
    check("Shift+Tab from the list comes back to ON", back.at(-1)?.inProgram && back.at(-1).name === "ON", JSON.stringify(back.at(-1)));
    await press(page, "Space");
    const vo = `Vo: ${expect.openVo}`;
    const on = await waitFor(`"${vo}" in the tree`, async () => reading(await axTree(page), "Vo") === vo, 5).catch(() => false);
    check(`Space on ON switches it on: the tree reads "${vo}"`, on, reading(await axTree(page), "Vo"));
    const onPressed = (await axTree(page)).find(n => n.role === "button" && n.name === "ON")?.pressed;
    check("ON says it is pressed", onPressed === "true", onPressed);
    const heardVo = await settle(() => heard(page), said => said.some(h => h.text.includes(vo)), 5);
    check(`"${vo}" is heard`, heardVo.some(h => h.text.includes(vo)), JSON.stringify(heardVo));
    check('"Simulação ligada" is heard once, as on the desktop',
          heardVo.filter(h => h.text === "Simulação ligada").length === 1, JSON.stringify(heardVo));

    const out = await pressUntil(page, "Tab", () => true, 1);
    check("Tab from ON leaves the program again", out[0] && !out[0].inProgram, JSON.stringify(out[0]));
    const again = await pressUntil(page, "Shift+Tab", () => true, 1);
    check("and Shift+Tab comes back to ON", again[0]?.inProgram && again[0].name === "ON", JSON.stringify(again[0]));

    // A value changed: Rf, four Shift+Tabs back, typed over.
    const rf = await pressUntil(page, "Shift+Tab", f => f.name.startsWith("Rf,"), 6);
    check("Shift+Tab goes back to Rf", rf.at(-1)?.name.startsWith("Rf,"), JSON.stringify(rf.at(-1)));
    const before = (await heard(page)).length;
    const oldVo = reading(await axTree(page), "Vo");
    await page.keyboard.type(String(Number(fields.Rf) * 2));
    // (The digits come one at a time: Vo settles on the last, which is
    // heard at most a second later.)
    const lastHeard = async () => (await heard(page)).at(-1)?.text ?? "";
    let changed = null;
    for (let tries = 0; tries < 10; tries++) {
        const now = reading(await axTree(page), "Vo");
        if (now !== oldVo && now === changed && (await lastHeard()).includes(now))
            break;
        changed = now;
        await sleep(1200);
    }
    const news = (await heard(page)).slice(before);
    check(`Rf typed over: the tree's Vo changes (${oldVo} to ${changed}), and the new one is heard`,
          changed !== oldVo && news.some(h => h.text.includes(changed)), JSON.stringify(news));
    // What was said before is not left in the page to be read back: the
    // tree says the old reading nowhere, the new one only as the display
    // and as just said; once heard, the live region empties.
    const stale = saying(await axTree(page), oldVo);
    check(`no old reading left in the tree ("${oldVo}")`, stale.length === 0, JSON.stringify(stale));
    const emptied = await waitFor("the live region emptied", () => page.evaluate(() =>
        document.getElementById("program-news").childElementCount === 0), 6).catch(() => false);
    check("what was said is taken away once heard", emptied,
          await page.evaluate(() => document.getElementById("program-news").textContent));
    const all = (await heard(page)).filter(h => h.text.startsWith("Vx: "));
    const gaps = all.slice(1).map((h, i) => h.at - all[i].at);
    check("the readings are heard at most about once a second", gaps.every(g => g >= 900), JSON.stringify(gaps));
    const quiet = (await heard(page)).length;
    await sleep(2500); // (what is not said: a while of listening)
    check("while nothing changes, nothing is heard", (await heard(page)).length === quiet,
          JSON.stringify((await heard(page)).slice(quiet)));

    // Saturation: the comparator from the list, while ON.
    await page.evaluate(file => document.querySelector(`#example-list button[data-file="${file}"]`).click(), expect.listedFile);
    const saturated = await settle(() => heard(page), said => said.some(h => h.text === "Saturado"), 5);
    check(`${expect.listedFile} ON: "Saturado" is heard`, saturated.some(h => h.text === "Saturado"),
          JSON.stringify(saturated.slice(quiet)));

    // The short circuit: the box is a dialog described by its message,
    // which a screen reader says as the box takes the focus; the page says
    // it nowhere else (not as an alert either, which Chromium and Orca
    // would say three times). Enter answers it.
    const saidBefore = (await heard(page)).length;
    await page.evaluate(file => document.querySelector(`#example-list button[data-file="${file}"]`).click(), expect.touch.messageFile);
    const box = await waitFor("the message box", async () => (await focused(page)).inDialog, 10).catch(() => null);
    const alertTree = await axTree(page);
    const alertBox = alertTree.find(n => n.role === "dialog");
    check(`the short circuit: a dialog "Ombrix" described "${expect.touch.message}"`,
          alertBox?.name === "Ombrix" && alertBox.description === expect.touch.message, JSON.stringify(alertBox));
    // (The example is named as its message: its button in the page's list,
    // the link's title field that opening it fills, and "Aberto: ..." as it
    // opens, are not the message.)
    const listed = alertTree.filter(n => ["button", "textbox"].includes(n.role) &&
                                         (n.name === expect.touch.message || n.value === expect.touch.message)).length;
    const message = alertTree.filter(n => n.role === "StaticText" && n.name === expect.touch.message).slice(listed);
    const repeated = (await heard(page)).slice(saidBefore).filter(h => h.text === expect.touch.message);
    const alerts = alertTree.filter(n => ["alert", "alertdialog"].includes(n.role));
    check("the message is in the page once, as the box's text, not as an alert and not said by the page",
          message.length === 1 && message[0].role === "StaticText" && repeated.length === 0 && alerts.length === 0,
          JSON.stringify({ message, repeated, alerts }));
    check("its box takes the focus, on OK", box !== null && (await focused(page)).name === "OK", JSON.stringify(await focused(page)));
    await press(page, "Enter");
    const backIn = await settle(() => focused(page), f => !f.inDialog && f.inProgram, 5);
    check("Enter answers it; the focus is back in the program", !backIn.inDialog && backIn.inProgram, JSON.stringify(backIn));

    // The menus by their access keys, opened and closed: the focus goes
    // from the field to the menus and back to the field, never through
    // Qt's own text box (an unnamed text box to a screen reader).
    await page.evaluate(() => [...document.querySelectorAll("#program [role=spinbutton]")]
        .find(e => e.getAttribute("aria-label").startsWith("Rf,")).focus());
    const field = [await settle(() => focused(page), f => f.name.startsWith("Rf,"), 5)];
    const qtBoxBefore = await page.evaluate(accessProbe, "qtBoxFocused");
    const altKey = async key => {
        await page.keyboard.down("Alt");
        await page.keyboard.press(key);
        await page.keyboard.up("Alt");
        await sleep(150);
    };
    await altKey("KeyA");
    await press(page, "Escape");
    await altKey("KeyJ");
    const ajuda = await settle(() => focused(page), f => f.role === "menuitem", 5);
    await press(page, "Escape", 2);
    const closed = await settle(() => focused(page), f => f.name.startsWith("Rf,"), 5);
    check("Alt+A, Escape, Alt+J, Escape, Escape from Rf: the menus and back to Rf",
          field.at(-1)?.name.startsWith("Rf,") && ajuda.role === "menuitem" && closed.name.startsWith("Rf,"),
          JSON.stringify({ from: field.at(-1), ajuda, closed }));
    const qtBox = await page.evaluate(accessProbe, "qtBoxFocused") - qtBoxBefore;
    check("and the page's focus never on Qt's text box", qtBox === 0, `${qtBox} times`);

    // Alt+A opens Arquivo with its items, A is Abrir; a bad file gives the
    // error box, heard as an alert.
    await altKey("KeyA");
    const menu = await settle(() => axTree(page), tree => tree.some(n => n.role === "menuitem" && n.name === "Novo"), 5);
    const items = menu.filter(n => n.role === "menuitem").map(n => n.name);
    check("Alt+A opens Arquivo: its items are in the tree, one of them focused",
          ["Novo", "Abrir", "Salvar", "Sair"].every(i => items.includes(i)) && (await focused(page)).role === "menuitem",
          JSON.stringify({ items, focused: await focused(page) }));
    const bad = path.join(work, "nao-e-circuito-a11y.obx1");
    fs.writeFileSync(bad, "isto não é um circuito\r\n");
    const chooser = page.waitForFileChooser({ timeout: 15000 });
    await page.keyboard.press("KeyA");
    await (await chooser).accept([bad]);
    const error = await waitFor("the error box", async () => (await axTree(page)).find(n =>
        n.role === "dialog" && n.description.includes("is not a valid integer value")), 10).catch(() => null);
    check("a bad file: the error box is a dialog described by its message", error !== null,
          JSON.stringify((await axTree(page)).filter(n => n.role === "dialog")));
    check("its box takes the focus", (await focused(page)).inDialog, JSON.stringify(await focused(page)));
    await press(page, "Enter");
    const answered = await settle(() => focused(page), f => !f.inDialog, 5);
    check("Enter answers it", !answered.inDialog, JSON.stringify(answered));
}

// The menus and "Sobre..." from OFF and ON, where a screen reader is in
// its reading mode: the page's focus goes into the menu, on an item (and
// the screen reader to its focus mode), never on a menu that is not shown;
// "Sobre..." is described by its texts; "Salvar" from OFF leaves the focus
// on OFF.
async function menusFromTheSwitch(page) {
    console.log("the menus and Sobre... from OFF and ON:");
    await page.evaluate(file => document.querySelector(`#example-list button[data-file="${file}"]`).click(),
                        path.basename(expect.openFile));
    await sleep(500);
    const focusButton = async name => {
        await page.evaluate(name => [...document.querySelectorAll("#program button")].find(b => b.textContent === name).focus(), name);
        return settle(() => focused(page), f => f.name === name, 5);
    };
    const hidden = [];
    const noteHidden = async when => {
        const wrong = await page.evaluate(accessProbe, "focusHidden");
        if (wrong)
            hidden.push(`${when}: ${wrong}`);
    };
    for (const [button, key, menu] of [["OFF", "KeyA", "Arquivo"], ["ON", "KeyA", "Arquivo"], ["ON", "KeyJ", "Ajuda"],
                                       ["OFF", "KeyJ", "Ajuda"]]) {
        await focusButton(button);
        await press(page, "Space");
        await press(page, "Alt+" + key);
        const inMenu = await settle(() => focused(page), f => f.role === "menuitem" && f.menu !== null, 5);
        await noteHidden(`${button}, Alt+${key.at(-1)}`);
        // Escape closes the menu, back to its item in the menu bar; a
        // second leaves the menu bar, back to the button.
        await press(page, "Escape");
        const bar = await settle(() => focused(page), f => f.name === menu && f.menu === null, 5);
        await noteHidden(`${button}, Alt+${key.at(-1)}, Escape`);
        await press(page, "Escape");
        const back = await settle(() => focused(page), f => f.name === button, 5);
        check(`${button}, Space, Alt+${key.at(-1)}: the page's focus on an item of the menu "${menu}"; Escape: on "${menu}" ` +
              `in the menu bar; Escape: back on ${button}`,
              inMenu.role === "menuitem" && inMenu.menu === menu && bar.name === menu && back.name === button,
              JSON.stringify({ inMenu, bar, back }));
    }

    // "Sobre..." from ON: a dialog named by its title, described by its
    // texts, the focus on OK; Space closes it.
    await focusButton("ON");
    await press(page, "Alt+KeyJ");
    await press(page, "KeyS");
    const dialog = await waitFor('"Sobre..."', async () => (await axTree(page)).find(n => n.role === "dialog" && n.name === "Sobre..."),
                                 10).catch(() => null);
    const texts = ["Ombrix", "Versão", "2009 - 2026", "Equipe Kestrovan de Ensino", "contato@kestrovan.com.br"];
    check(`"Sobre..." is a dialog described by its texts: ${texts.join(", ")}`,
          dialog !== null && texts.every(t => dialog.description.includes(t)), JSON.stringify(dialog));
    const ok = await settle(() => focused(page), f => f.inDialog && f.name === "OK", 5);
    check('its focus on "OK"', ok.inDialog && ok.name === "OK", JSON.stringify(ok));
    await noteHidden('"Sobre..."');
    await press(page, "Space");
    const closed = await settle(() => focused(page), f => f.name === "ON", 5);
    check('Space closes it: the focus back on ON', !closed.inDialog && closed.name === "ON", JSON.stringify(closed));

    // Switched OFF, then saved: Alt+A, S.
    await focusButton("OFF");
    await press(page, "Space");
    await press(page, "Alt+KeyA");
    await noteHidden("OFF, Alt+A");
    await press(page, "KeyS");
    await noteHidden("OFF, Alt+A, S");
    const saved = await settle(() => focused(page), f => f.name === "OFF", 5);
    await noteHidden("OFF, Alt+A, S, a while after");
    check("OFF, Alt+A, S (Salvar): the page's focus back on OFF", saved.name === "OFF" && saved.menu === null, JSON.stringify(saved));
    check("the page's focus never on a menu, box or dialog that is not shown", hidden.length === 0, hidden.join(" | "));
}

// "Salvar" where the browser asks where to keep the file (Chromium's own
// save dialog, answered here by a stand-in of the page's, since a test
// cannot reach the browser's dialog): what the dialog is asked, and what
// follows each of its answers. A file written is the Linux save's bytes and
// is said saved under the name chosen; a cancelled dialog does nothing; a
// dialog refused where the page may not ask (another site's frame) gives
// a download; a write that fails shows the error box with the desktop's
// words, which takes the focus.
async function savedThroughTheBrowsersDialog(page) {
    console.log("Salvar through the browser's save dialog:");
    const references = expect.openFileSaved.map(file => [...fs.readFileSync(file)]);
    const cases = [
        { what: "written", answer: {}, said: "Circuito salvo: meu-circuito.obx1", written: true },
        { what: "cancelled", answer: { picker: "AbortError" } },
        { what: "refused in a frame", answer: { picker: "SecurityError" }, download: "circuito.obx1" },
        { what: "held by another writer", answer: { write: "NoModificationAllowedError" }, box: "I/O error 32." },
        { what: "on a full disk", answer: { write: "QuotaExceededError" }, box: "I/O error 112." },
    ];
    for (const c of cases) {
        await page.evaluate(answer => {
            const trial = window.ombrixSaveTrial = { asked: null, written: null, aborted: false, downloads: [] };
            HTMLAnchorElement.prototype.click = function () { trial.downloads.push(this.download); };
            window.showSaveFilePicker = async options => {
                trial.asked = options;
                if (answer.picker)
                    throw new DOMException("refused", answer.picker);
                return {
                    name: "meu-circuito.obx1",
                    createWritable: async () => ({
                        async write(data) {
                            if (answer.write)
                                throw new DOMException("refused", answer.write);
                            trial.written = [...new Uint8Array(data)];
                        },
                        async close() {},
                        async abort() { trial.aborted = true; },
                    }),
                };
            };
        }, c.answer);
        await page.evaluate(() => [...document.querySelectorAll("#program button")].find(b => b.textContent === "OFF").focus());
        const before = (await heard(page)).length;
        await press(page, "Alt+KeyA");
        await press(page, "KeyS");
        const box = c.box ? await waitFor("the error box", async () => (await axTree(page)).find(n =>
            n.role === "dialog" && n.description.includes(c.box)), 10).catch(() => null) : null;
        // (Where nothing is to be said, a while for anything that would be.)
        const said = (await settle(async () => (await heard(page)).slice(before),
                                   news => news.some(h => /salvo/i.test(h.text)), c.said ? 5 : 2)).map(h => h.text);
        const trial = await page.evaluate(() => window.ombrixSaveTrial);
        const type = trial.asked?.types?.[0];
        const asked = trial.asked?.suggestedName === "circuito.obx1" && trial.asked.excludeAcceptAllOption === true &&
            type?.description === "Ombrix File" && Object.values(type.accept ?? {}).flat().join() === ".obx1";
        const written = trial.written !== null && references.some(r => r.length === trial.written.length &&
                                                                        r.every((b, i) => b === trial.written[i]));
        const focus = await settle(() => focused(page), f => c.box ? f.inDialog : f.name === "OFF", 5);
        check(`${c.what}: the dialog asked for circuito.obx1, with the one filter "Ombrix File" (*.obx1)`, asked,
              JSON.stringify(trial.asked));
        check(`${c.what}: ` + (c.written ? "the Linux save's bytes written" : "nothing written"),
              c.written ? written : trial.written === null, JSON.stringify(trial.written?.slice(0, 40)));
        check(`${c.what}: ` + (c.said ? `"${c.said}" heard` : "nothing said saved"),
              c.said ? said.includes(c.said) : !said.some(t => /salvo/i.test(t)), JSON.stringify(said));
        check(`${c.what}: ` + (c.download ? `a download of ${c.download}` : "no download"),
              JSON.stringify(trial.downloads) === JSON.stringify(c.download ? [c.download] : []), JSON.stringify(trial.downloads));
        check(`${c.what}: ` + (c.box ? `the error box says "${c.box}", with the focus in it` : "no box"),
              c.box ? box !== null && focus.inDialog : !focus.inDialog && focus.name === "OFF",
              JSON.stringify({ box, focus }));
        if (c.box) {
            await press(page, "Enter");
            const back = await settle(() => focused(page), f => f.name === "OFF", 5);
            check(`${c.what}: Enter answers the box, the focus back on OFF`, !back.inDialog && back.name === "OFF",
                  JSON.stringify(back));
        }
    }
}

try {
    const { page, problems } = await open();
    await firstFocus(page);
    await treeAtStart(page);
    await axe(page, "with the program up");
    await keyboardSession(page);
    await menusFromTheSwitch(page);
    await savedThroughTheBrowsersDialog(page);
    check("no page error and no console error", problems.length === 0, problems.join(" | "));
    await page.close();
} catch (e) {
    check("the accessibility test went to its end", false, e.message);
    if (process.env.OMBRIX_DEBUG)
        console.log(e.stack);
} finally {
    await browser.close();
    server.close();
}
process.exit(summary("accessibility"));
