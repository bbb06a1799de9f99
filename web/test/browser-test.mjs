// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The browser's Ombrix as a user meets it, in headless Chromium with a
// Brazilian browser language: the page loads without an error, the main
// window stands at its own size, a circuit typed in and switched ON shows
// what the Linux program shows, "Salvar" hands over the very bytes the Linux
// program writes, and "Abrir" takes a circuit through the browser's file
// chooser, with a bad file ending in the error box.
//
// Environment: OMBRIX_SITE (the built site), OMBRIX_EXPECT (a JSON file of
// what the Linux build makes of the test circuit), OMBRIX_NODE_MODULES,
// OMBRIX_WORK (a scratch folder), OMBRIX_SHOT (optional: a screenshot to take).

import fs from "node:fs";
import path from "node:path";

import { inScopes, launch, serve, sleep, waitFor, windows } from "./serve.mjs";

const expect = JSON.parse(fs.readFileSync(process.env.OMBRIX_EXPECT, "utf8"));
const work = process.env.OMBRIX_WORK;

let passed = 0;
let failed = 0;
function check(what, ok, detail = "") {
    if (ok) {
        passed++;
        console.log(`  ok: ${what}`);
    } else {
        failed++;
        console.log(`  FAILED: ${what}${detail ? ": " + detail : ""}`);
    }
}

const server = await serve(process.env.OMBRIX_SITE);
const browser = await launch(process.env.OMBRIX_NODE_MODULES, `${work}/profile`);
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 700 });
    const problems = [];
    page.on("console", message => {
        if (process.env.OMBRIX_DEBUG)
            console.log(`    (console ${message.type()}: ${message.text()})`);
        if (message.type() === "error")
            problems.push("console: " + message.text());
    });
    page.on("pageerror", error => {
        problems.push("page error: " + error.message);
        if (process.env.OMBRIX_DEBUG)
            console.log(`    (page error: ${error.stack})`);
    });

    // The browser's plain ways, which every browser has and a test can
    // answer: a download for "Salvar", the file chooser for "Abrir" (without
    // the newer file system pickers Qt takes these).
    const downloads = path.join(work, "downloads");
    fs.mkdirSync(downloads, { recursive: true });
    const session = await browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    await page.evaluateOnNewDocument(() => {
        // The plain file chooser, which every browser has and a test can answer.
        delete window.showOpenFilePicker;
        delete window.showSaveFilePicker;
        // What the loading line says while the program downloads.
        window.ombrixStatus = [];
        document.addEventListener("DOMContentLoaded", () => {
            const status = document.getElementById("status");
            if (status)
                new MutationObserver(() => window.ombrixStatus.push(status.textContent))
                    .observe(status, { childList: true, characterData: true, subtree: true });
        });
    });

    const started = Date.now();
    await page.goto(server.url, { waitUntil: "load" });
    check("the page is titled Ombrix", (await page.title()) === "Ombrix");
    check("the browser speaks Brazilian Portuguese", (await page.evaluate(() => navigator.language)) === "pt-BR");

    // The main window: after the splash, at its own size, not the page's.
    await waitFor("the example list", () => page.evaluate(() => !document.getElementById("examples").hidden), 240);
    console.log(`  (the main window was up ${((Date.now() - started) / 1000).toFixed(1)} s after navigation)`);
    const said = await page.evaluate(() => window.ombrixStatus);
    check("the download's progress is shown up to 100 %",
          said.some(t => /^Carregando… \d+ %$/.test(t)) && said.includes("Carregando… 100 %"), JSON.stringify(said.slice(-3)));
    const main = await waitFor("the main window", async () => (await windows(page)).find(w => w.title === "Ombrix" && w.drawn));
    check("the main window is 716 px wide", main.width === 716, JSON.stringify(main));
    check("the main window is its own height, not the page's", main.height >= 484 && main.height < 560, JSON.stringify(main));
    const client = { x: main.x, y: main.y + main.height - 484 }; // below the menu bar

    const mouse = page.mouse;

    // A menu item through its access keys, with the keyboard back on the
    // window first (a click on the empty schematic below the output).
    async function menuItem(menuKey, itemKey) {
        await mouse.click(client.x + 640, client.y + 420);
        await page.keyboard.down("Alt");
        await page.keyboard.press(menuKey);
        await page.keyboard.up("Alt");
        await sleep(500);
        if (process.env.OMBRIX_DEBUG)
            await page.screenshot({ path: `${work}/menu-${menuKey}-${itemKey}.png` });
        await page.keyboard.press(itemKey);
    }

    // A circuit typed in, in the tab order, then ON.
    await mouse.click(client.x + 152 + 30, client.y + 120 + 11);
    await page.keyboard.press("End");
    await page.keyboard.down("Shift");
    await page.keyboard.press("Home");
    await page.keyboard.up("Shift");
    const order = ["R1", "Vi1", "R2", "Vi2", "Rx", "Rf", "LimSup", "LimInf"];
    for (let i = 0; i < order.length; i++) {
        if (i > 0)
            await page.keyboard.press("Tab");
        await page.keyboard.type(String(expect.circuit[order[i]]));
    }
    await mouse.click(client.x + 40 + 16, client.y + 8 + 11); // ON
    await sleep(600);

    // What the window shows, read as a screen reader reads it.
    const enabled = await inScopes(page, scope => {
        const button = [...scope.querySelectorAll("button")].find(b => b.textContent === "Enable Screen Reader");
        if (!button)
            return null;
        button.click();
        return true;
    });
    check("the page offers the screen reader's view", enabled === true);
    await sleep(600);
    const readResult = d => inScopes(page, (scope, x) => scope.querySelector(`[aria-description="${x}"]`)?.textContent ?? null, d);
    const shown = { vx: await readResult("Vx"), vo: await readResult("Vo") };
    check(`Vo reads "${expect.vo}" as on Linux`, shown.vo === expect.vo, JSON.stringify(shown));
    check(`Vx reads "${expect.vx}" as on Linux`, shown.vx === expect.vx, JSON.stringify(shown));

    // Salvar: Alt+A opens Arquivo, S is Salvar.
    await menuItem("KeyA", "KeyS");
    const savedFile = path.join(downloads, "circuito.obx1");
    await waitFor("the downloaded circuit file", () => fs.existsSync(savedFile), 15);
    await sleep(300);
    const saved = fs.readFileSync(savedFile);
    const reference = fs.readFileSync(expect.savedFile);
    check("Salvar downloads the Linux save's bytes as circuito.obx1", Buffer.compare(saved, reference) === 0,
          JSON.stringify(saved.toString("latin1")) + " vs " + JSON.stringify(reference.toString("latin1")));

    // Abrir through the file chooser: a file that is not a circuit file
    // shows the conversion error with an empty text, and an example file
    // loads.
    async function openThroughChooser(file) {
        const chooser = page.waitForFileChooser({ timeout: 15000 });
        await menuItem("KeyA", "KeyA");
        await (await chooser).accept([file]);
    }
    const bad = path.join(work, "nao-e-circuito.obx1");
    fs.writeFileSync(bad, "isto não é um circuito\r\n");
    await openThroughChooser(bad);
    if (process.env.OMBRIX_DEBUG) {
        await sleep(1500);
        await page.screenshot({ path: `${work}/bad.png` });
        console.log("    (windows: " + JSON.stringify(await windows(page)) + ")");
    }
    const box = await waitFor("the error box", async () => (await windows(page)).find(w => w.title === "Ombrix" && w.width < 716), 15)
        .catch(() => null);
    check("a bad file shows the error box", box !== null);
    const boxText = await inScopes(page, scope =>
        [...scope.querySelectorAll("*")].map(e => e.textContent).find(t => t && t.includes("valid integer")) ?? null);
    check("it reads '' is not a valid integer value.", boxText !== null && boxText.includes("'' is not a valid integer value."), boxText);
    await page.keyboard.press("Enter");
    await sleep(300);
    await openThroughChooser(expect.openFile);
    await sleep(800);
    const afterOpen = await readResult("Vo");
    check(`Abrir loads ${path.basename(expect.openFile)}: Vo reads "${expect.openVo}"`, afterOpen === expect.openVo, afterOpen);

    // The examples listed on the page open without a download.
    const listed = await page.evaluate(file => {
        const button = [...document.querySelectorAll("#example-list button")].find(b => b.title.endsWith(file));
        button?.click();
        return button !== undefined;
    }, expect.listedFile);
    await sleep(800);
    const afterListed = await readResult("Vo");
    check(`the page's list opens ${expect.listedFile}: Vo reads "${expect.listedVo}"`,
          listed && afterListed === expect.listedVo, afterListed);

    if (process.env.OMBRIX_SHOT) {
        await page.evaluate(() => document.activeElement?.blur());
        await page.screenshot({ path: process.env.OMBRIX_SHOT });
    }

    // "Sobre..." stays until its OK, and the window goes on afterwards.
    await menuItem("KeyJ", "KeyS");
    const about = await waitFor("the Sobre... window", async () => (await windows(page)).find(w => w.title === "Sobre..." && w.drawn), 15)
        .catch(() => null);
    check("Sobre... opens its window", about !== null);
    if (about) {
        await mouse.click(about.x + 184 + 35, about.y + about.height - 330 + 288 + 16); // OK
        await sleep(800);
    }
    if (process.env.OMBRIX_DEBUG)
        await page.screenshot({ path: `${work}/sobre-ok.png` });
    check("its OK closes it", !(await windows(page)).some(w => w.title === "Sobre..." && w.width > 0));

    // "Arquivo de ajuda" opens the manual served beside the page in a new
    // tab, "Home-page" the product's address in another.
    await page.evaluate(() => {
        window.ombrixOpened = [];
        const open = window.open;
        window.open = (...args) => {
            window.ombrixOpened.push(String(args[0]));
            return open.apply(window, args);
        };
    });
    const manualTab = browser.waitForTarget(t => t.url().endsWith("/Ombrix.pdf"), { timeout: 15000 }).catch(() => null);
    await menuItem("KeyJ", "KeyA");
    const manual = await manualTab;
    check("Arquivo de ajuda opens Ombrix.pdf in a new tab", manual !== null);
    await (await manual?.page())?.close();
    await page.bringToFront();
    await sleep(500);
    await menuItem("KeyJ", "KeyH");
    await sleep(1000);
    const opened = await page.evaluate(() => window.ombrixOpened);
    check("Home-page opens https://kestrovan.com.br in a new tab",
          opened.length === 2 && /^https:\/\/kestrovan\.com\.br\/?$/.test(opened[1]), JSON.stringify(opened));
    for (const other of await browser.pages())
        if (other !== page)
            await other.close();
    await page.bringToFront();
    await sleep(500);

    // "Sair" ends the program and leaves the page that says so.
    await menuItem("KeyA", "KeyI");
    // (While the page is being replaced, a look into it fails: look again.)
    const ended = await waitFor("the page after Sair", () => page.evaluate(() =>
        location.pathname.endsWith("/encerrado.html") && document.body.innerText.includes("O Ombrix foi encerrado."))
        .catch(() => false), 15)
        .catch(() => false);
    check("Sair leaves the page that says the program has ended", ended === true);

    check("no page error and no console error", problems.length === 0, problems.join(" | "));
    check("every file the page asked for was there", server.missing.length === 0, server.missing.join(", "));
} catch (e) {
    failed++;
    console.log(`  FAILED: ${e.message}`);
} finally {
    await browser.close();
    server.close();
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
