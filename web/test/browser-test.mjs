// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The browser's Ombrix as a user meets it, in headless Chromium with a
// Brazilian browser language, on the screens a class has.
//
// The whole round (round() below) at 1100x700, at 1366x657 (a Chromebook)
// and at 1024x768 on a touch screen (a tablet, tapped): the page loads
// without an error, the main window stands at its own size on the page's
// stage and is wholly seen, a circuit typed in and switched ON shows what
// the Linux program shows, "Salvar" hands over the very bytes the Linux
// program writes, "Abrir" takes a circuit through the browser's file
// chooser, with a bad file ending in the error box, the page's list opens
// an example, "Sobre...", the help commands and "Sair" do what they do.
// On the tablet, besides: OFF and ON, a field tapped and typed into or
// stepped with its arrows, the keyboard the page asks for, an example
// tapped in the page's list, and the message box answered by a tap.
//
// Then the whole window seen on two phones (390x844 at 3x, 360x800 at 2x,
// the page zoomed out to their width and drawn at their own pixels), at
// 1920x1080 and at 2560x1440, and while the program runs a tablet turned
// (1024x768 to 768x1024 and back), a phone turned (390x844 to 844x390 and
// back) and a browser window enlarged (1100x700 to 1920x1080); in each, ON
// still switches.
//
// Last, the site on a school's network (firstAndRepeatVisits, update): what
// a first and a repeat visit cost over the wire, the program without the
// network, an update from one build to the next, and the page installable
// as an app; and the deployments a service worker meets (halfUpload,
// withoutHtml, twoFolders).
//
// Environment: OMBRIX_SITE (the built site), OMBRIX_SITE_B (the same with
// one file changed, stamped as another build), OMBRIX_SITE_C (the same with
// its page's scripts changed), OMBRIX_SITE_MIXED (the site with C's page and
// worker only), OMBRIX_EXPECT (a JSON file of
// what the Linux build makes of the test circuits), OMBRIX_NODE_MODULES,
// OMBRIX_WORK (a scratch folder), OMBRIX_SHOTS (optional: a folder for
// pictures of the page on each screen, as it comes up and switched ON).

import fs from "node:fs";
import path from "node:path";

import { check, checkSaved, summary } from "./checks.mjs";
import { probe } from "./probes.mjs";
import { launch, serve, settle, sleep, waitFor, windows } from "./serve.mjs";

const expect = JSON.parse(fs.readFileSync(process.env.OMBRIX_EXPECT, "utf8"));
const work = process.env.OMBRIX_WORK;
const shots = process.env.OMBRIX_SHOTS || "";
const debug = Boolean(process.env.OMBRIX_DEBUG);

// Where things are in the main window, from the top-left corner of its
// client area, below the menu bar (Uombrix.cpp, SpinEdit.cpp).
const kClientHeight = 484;
const at = {
    off: [23, 19],
    on: [56, 19],
    r1: [182, 131],
    r1TextEnd: [192, 131], // right of its digits, left of its arrows
    r1Up: [208, 126],
    vi1: [50, 131],
    empty: [640, 420], // the schematic, below the output
};
// The menus: where their titles are on the menu bar, and their rows, "-"
// for a separator.
const menus = {
    Arquivo: { x: 29, rows: ["Novo", "-", "Abrir", "Salvar", "-", "Sair"], key: "KeyA" },
    Ajuda: { x: 77, rows: ["Arquivo de ajuda", "Home-page", "-", "Sobre..."], key: "KeyJ" },
};
const kSeparatorHeight = 2;
const menusSeen = new Set(); // the menus checked for being wholly seen

const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const smallPhone = { width: 360, height: 800, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const tablet = { width: 1024, height: 768, isMobile: true, hasTouch: true };
const tabletTurned = { ...tablet, width: 768, height: 1024 };
const phoneTurned = { ...phone, width: 844, height: 390 };

const server = await serve(process.env.OMBRIX_SITE);
const browser = await launch(process.env.OMBRIX_NODE_MODULES, `${work}/profile`);
// "Salvar" through the browser's plain download, which a test can read.
const downloads = path.join(work, "downloads");
fs.mkdirSync(downloads, { recursive: true });
const cdp = await browser.target().createCDPSession();
await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });

// A new tab at that screen size with the program loaded and its main window
// up. Gives the tab, what it reported as errors, the main window and how
// long it took from navigation to the main window.
async function open(viewport, { from = browser, at: site = server, offline = false, folder = "" } = {}) {
    const page = await from.newPage();
    if (offline)
        await page.setOfflineMode(true);
    await page.setViewport(viewport);
    const problems = [];
    page.on("console", message => {
        if (debug)
            console.log(`    (console ${message.type()}: ${message.text()})`);
        if (message.type() === "error")
            problems.push("console: " + message.text());
    });
    page.on("pageerror", error => {
        problems.push("page error: " + error.message);
        if (debug)
            console.log(`    (page error: ${error.stack})`);
    });
    await page.evaluateOnNewDocument(() => {
        // The plain file chooser, which every browser has and a test can answer.
        delete window.showOpenFilePicker;
        delete window.showSaveFilePicker;
        // What the loading line says while the program downloads: every
        // text it is given, from the parser's first one on. The whole
        // document is watched from before the page's first script: a
        // program that comes from a cache may have arrived before the
        // document has finished loading (DOMContentLoaded), or in one piece
        // with all its texts in one task. Each text notes whether the
        // document was still loading.
        window.ombrixStatus = [];
        window.ombrixStatusWhileLoading = 0;
        new MutationObserver(records => {
            for (const record of records) {
                const line = record.type === "characterData" ? record.target.parentNode : record.target;
                if (line?.id !== "status")
                    continue;
                const texts = record.type === "characterData" ? [record.target.data]
                                                              : [...record.addedNodes].map(node => node.textContent);
                window.ombrixStatus.push(...texts);
                if (document.readyState === "loading")
                    window.ombrixStatusWhileLoading += texts.length;
            }
        }).observe(document, { childList: true, characterData: true, subtree: true });
    });
    const realDownload = !visited.has(from);
    visited.add(from);
    const started = Date.now();
    await page.goto(site.url + folder, { waitUntil: "load", timeout: 120000 });
    await waitFor("the example list", () => page.evaluate(() => !document.getElementById("examples").hidden), 240);
    const main = await waitFor("the main window",
                               async () => (await windows(page)).find(w => w.title === "Ombrix" && w.drawn), 120);
    const seconds = (Date.now() - started) / 1000;
    await checkLoadingLine(page, realDownload);
    return { page, problems, main, seconds };
}

// The loading line, from the page's first text to the program's start:
// "Carregando…", the percentages of the download in order, "Preparando…".
// A first visit downloads the program, and the line shows its progress up
// to 100 %; a program that comes from the browser's cache in one piece may
// skip the percentages, but any it shows go up to 100 %.
const visited = new WeakSet(); // the browsers that have loaded the page before
async function checkLoadingLine(page, realDownload) {
    const { said, whileLoading } = await page.evaluate(() =>
        ({ said: window.ombrixStatus, whileLoading: window.ombrixStatusWhileLoading }));
    const percents = said.map(t => /^Carregando… (\d+) %$/.exec(t)).filter(Boolean).map(m => Number(m[1]));
    const inOrder = said[0] === "Carregando…" && said[said.length - 1] === "Preparando…" &&
        said.slice(1, -1).every(t => /^Carregando… \d+ %$/.test(t)) && percents.every((p, i) => i === 0 || p >= percents[i - 1]);
    const detail = `${JSON.stringify(said.length > 8 ? [...said.slice(0, 3), "…", ...said.slice(-3)] : said)}` +
        ` (${said.length} texts, ${whileLoading} while the document was loading)`;
    if (debug)
        console.log(`    (the loading line: ${detail})`);
    if (realDownload)
        check("the download's progress is shown up to 100 %",
              inOrder && percents.some(p => p < 100) && percents[percents.length - 1] === 100, detail);
    else
        check("a later visit: the loading line goes on to Preparando…, any percentage up to 100 %",
              inOrder && (percents.length === 0 || percents[percents.length - 1] === 100), detail);
}

const clientOf = main => ({ x: main.x, y: main.y + main.height - kClientHeight });
const place = (main, [x, y]) => [clientOf(main).x + x, clientOf(main).y + y];
// (A zoomed-out page may show it a fraction of a pixel narrower.)
const mainWindow = async page => (await windows(page)).find(w => w.title === "Ombrix" && Math.abs(w.width - 716) < 1);

// The main window wholly seen, or another: the menu that has dropped down
// (untitled), "Sobre...", or a box (the narrower window titled Ombrix).
// (After the page is laid out anew, the program moves its windows a moment
// later.)
async function seenWhole(page, where, title = "Ombrix", what = "the whole main window") {
    const { seen, detail } = await settle(() => page.evaluate(probe, "wholeWindowSeen", title, what === "the whole main window"),
                                          result => result.seen);
    check(`${where}: ${what} is seen`, seen, detail);
}

// Reads a display as a screen reader reads it.
async function readDisplay(page, description) {
    return page.evaluate(probe, "described", description);
}

// The display once it reads what is expected (the next tick of a program
// switched ON), or what it reads when the time limit has passed.
const displayOnceIt = (page, description, expected) =>
    settle(() => readDisplay(page, description), text => text === expected);

// Whether the shown windows come to satisfy that, within the time limit.
const windowsCome = (page, ok, seconds = 30) => settle(() => windows(page), ok, seconds).then(ok);
const popupShown = list => list.some(w => w.title === "" && w.drawn && w.width > 0);
const boxShown = list => list.some(w => w.title === "Ombrix" && w.width > 0 && w.width < 716);
const aboutShown = list => list.some(w => w.title === "Sobre..." && w.width > 0);

// Opens one of the examples the page lists, as a click (or a tap) on it.
async function openListed(page, file, tap) {
    const button = await page.$(`#example-list button[data-file="${file}"]`);
    if (!button)
        return false;
    await (tap ? button.tap() : button.click());
    return true;
}

// The screen (or the page's list) pressed: clicked, or tapped on a touch screen.
function presser(page, touch) {
    return touch ? (x, y) => page.touchscreen.tap(x, y) : (x, y) => page.mouse.click(x, y);
}

// A menu item picked: with the keyboard's access keys, the keyboard first
// back on the window (a click on the empty schematic), or by tapping the
// menu's title and then its row.
async function pickMenuItem(page, touch, menuName, item) {
    const menu = menus[menuName];
    const main = await mainWindow(page);
    if (!touch) {
        const itemKey = { "Salvar": "KeyS", "Abrir": "KeyA", "Sair": "KeyI", "Arquivo de ajuda": "KeyA",
                          "Home-page": "KeyH", "Sobre...": "KeyS" }[item];
        // The menu dropped down before its item's key; a window that did
        // not have the keyboard yet (a busy page) is asked again.
        for (let attempt = 1; ; attempt++) {
            await page.mouse.click(...place(main, at.empty));
            await page.keyboard.down("Alt");
            await page.keyboard.press(menu.key);
            await page.keyboard.up("Alt");
            if (await windowsCome(page, popupShown, 15) || attempt === 3)
                break;
        }
        await page.keyboard.press(itemKey);
        return;
    }
    await page.touchscreen.tap(main.x + menu.x, main.y + (main.height - kClientHeight) / 2);
    const popup = await waitFor(`the ${menuName} menu`,
                                async () => (await windows(page)).find(w => w.title === "" && w.drawn && w.width > 0), 30);
    if (!menusSeen.has(menuName)) {
        menusSeen.add(menuName);
        await seenWhole(page, `${menuName} tapped`, "", "the menu that drops down");
    }
    const items = menu.rows.filter(r => r !== "-").length;
    const separators = menu.rows.length - items;
    const rowHeight = (popup.height - separators * kSeparatorHeight) / items;
    let y = popup.y;
    for (const row of menu.rows) {
        if (row === item)
            break;
        y += row === "-" ? kSeparatorHeight : rowHeight;
    }
    await page.touchscreen.tap(popup.x + popup.width / 2, y + rowHeight / 2);
}

// Where "Sobre..."'s OK is (Unit_About.cpp): its window is 330 high, the
// button 71 x 33 at (184, 288).
const aboutOk = about => [about.x + 184 + 35, about.y + about.height - 330 + 288 + 16];

// The OK of a box, pressed where the page's copy of the program for screen
// readers places it (over the box's own).
async function answerBox(page, box, press) {
    const ok = (await page.evaluate(probe, "buttonsLabelled", "OK")).find(b =>
        Math.abs(b.window.x - box.x) < 1 && Math.abs(b.window.y - box.y) < 1);
    if (!ok)
        return false;
    await press(ok.x + ok.width / 2, ok.y + ok.height / 2);
    return true;
}

const readSaved = () => {
    const file = path.join(downloads, "circuito.obx1");
    if (!fs.existsSync(file))
        return null;
    const bytes = fs.readFileSync(file);
    fs.rmSync(file);
    return bytes;
};

// The whole round on one screen; touch: the screen is tapped.
async function round(name, viewport, touch) {
    console.log(`${name}:`);
    const { page, problems, main, seconds } = await open(viewport);
    const press = presser(page, touch);
    console.log(`  (the main window was up ${seconds.toFixed(1)} s after navigation)`);
    check("the page is titled Ombrix", (await page.title()) === "Ombrix");
    check("the browser speaks Brazilian Portuguese", (await page.evaluate(() => navigator.language)) === "pt-BR");

    // The main window: after the splash, at its own size, not the page's,
    // its frame on the page's stage, all of it seen.
    check("the main window is 716 px wide", main.width === 716, JSON.stringify(main));
    check("the main window is its own height, not the page's", main.height >= 484 && main.height < 560, JSON.stringify(main));
    const placed = await page.evaluate(probe, "frameAndStage", "Ombrix");
    check("the main window's frame covers the page's stage", placed !== null &&
          ["x", "y", "width", "height"].every(k => Math.abs(placed.frame[k] - placed.stage[k]) <= 1), JSON.stringify(placed));
    await seenWhole(page, name);
    if (shots)
        await page.screenshot({ path: path.join(shots, `${viewport.width}x${viewport.height}.png`) });

    // A circuit typed in, in the tab order, then ON.
    await press(...place(main, at.r1));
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
    await press(...place(main, at.on));

    // What the window shows, read as a screen reader reads it.
    const shown = { vo: await displayOnceIt(page, "Vo", expect.vo), vx: await displayOnceIt(page, "Vx", expect.vx) };
    check(`Vo reads "${expect.vo}" as on Linux`, shown.vo === expect.vo, JSON.stringify(shown));
    check(`Vx reads "${expect.vx}" as on Linux`, shown.vx === expect.vx, JSON.stringify(shown));

    await pickMenuItem(page, touch, "Arquivo", "Salvar");
    const saved = await waitFor("the downloaded circuit file", async () => {
        await sleep(300);
        return readSaved();
    }, 30).catch(() => null);
    checkSaved(saved, expect.savedFiles);

    // Abrir through the file chooser: a file that is not a circuit file
    // shows the conversion error with an empty text, and an example file
    // loads.
    async function openThroughChooser(file) {
        const chooser = page.waitForFileChooser({ timeout: 30000 });
        await pickMenuItem(page, touch, "Arquivo", "Abrir");
        await (await chooser).accept([file]);
    }
    const bad = path.join(work, "nao-e-circuito.obx1");
    fs.writeFileSync(bad, "isto não é um circuito\r\n");
    await openThroughChooser(bad);
    const box = await waitFor("the error box", async () => (await windows(page)).find(w => w.title === "Ombrix" && w.drawn && w.width < 716), 30)
        .catch(() => null);
    check("a bad file shows the error box", box !== null);
    const boxText = await page.evaluate(probe, "textWith", "valid integer");
    check("it reads '' is not a valid integer value.", boxText !== null && boxText.includes("'' is not a valid integer value."), boxText);
    if (box) {
        await seenWhole(page, "a bad file", "Ombrix", "the whole error box");
        if (touch)
            check("a tap on its OK answers the error box", await answerBox(page, box, press));
        else
            await page.keyboard.press("Enter");
        check("the error box is gone", await windowsCome(page, list => !boxShown(list)));
    }
    await openThroughChooser(expect.openFile);
    const afterOpen = await displayOnceIt(page, "Vo", expect.openVo);
    check(`Abrir loads ${path.basename(expect.openFile)}: Vo reads "${expect.openVo}"`, afterOpen === expect.openVo, afterOpen);
    if (shots)
        await page.screenshot({ path: path.join(shots, `${viewport.width}x${viewport.height}-on.png`) });

    // The examples listed on the page open without a download.
    const listed = await openListed(page, expect.listedFile, touch);
    const afterListed = await displayOnceIt(page, "Vo", expect.listedVo);
    check(`the page's list opens ${expect.listedFile}: Vo reads "${expect.listedVo}"`,
          listed && afterListed === expect.listedVo, afterListed);

    if (touch)
        await fingerWork(page, press);

    // "Sobre..." stays until its OK, and the window goes on afterwards.
    await pickMenuItem(page, touch, "Ajuda", "Sobre...");
    const about = await waitFor("the Sobre... window", async () => (await windows(page)).find(w => w.title === "Sobre..." && w.drawn), 30)
        .catch(() => null);
    check("Sobre... opens its window", about !== null);
    if (about) {
        await seenWhole(page, "Sobre...", "Sobre...", "all of it");
        const keyboard = await page.evaluate(probe, "focused");
        check("with Sobre... open the page asks for no keyboard", !keyboard?.editable || keyboard.inputMode === "none",
              JSON.stringify(keyboard));
        await press(...aboutOk(about));
    }
    check("its OK closes it", about !== null && await windowsCome(page, list => !aboutShown(list)));

    // "Arquivo de ajuda" opens the manual's accessible page, whose roteiros
    // are forms, served beside the page in a new tab; "Home-page" the
    // product's address in another.
    await page.evaluate(() => {
        window.ombrixOpened = [];
        const open = window.open;
        window.open = (...args) => {
            window.ombrixOpened.push(String(args[0]));
            return open.apply(window, args);
        };
    });
    const manualTab = browser.waitForTarget(t => t.url().endsWith("/Ombrix.html"), { timeout: 30000 }).catch(() => null);
    await pickMenuItem(page, touch, "Ajuda", "Arquivo de ajuda");
    const manual = await manualTab;
    check("Arquivo de ajuda opens Ombrix.html in a new tab", manual !== null);
    await (await manual?.page())?.close();
    await page.bringToFront();
    await pickMenuItem(page, touch, "Ajuda", "Home-page");
    const opened = await settle(() => page.evaluate(() => window.ombrixOpened), list => list.length >= 2);
    check("Home-page opens https://kestrovan.com.br in a new tab",
          opened.length === 2 && /^https:\/\/kestrovan\.com\.br\/?$/.test(opened[1]), JSON.stringify(opened));
    const homeTab = await settle(async () => (await cdp.send("Target.getTargets")).targetInfos
        .find(t => t.url.startsWith("https://kestrovan.com.br")), Boolean);
    check("  with no handle back to the Ombrix tab (noopener)", homeTab?.canAccessOpener === false, JSON.stringify(homeTab));
    for (const other of await browser.pages())
        if (other !== page)
            await other.close();
    await page.bringToFront();

    // "Sair" ends the program and leaves the page that says so.
    await pickMenuItem(page, touch, "Arquivo", "Sair");
    // (While the page is being replaced, a look into it fails: look again.)
    const ended = await waitFor("the page after Sair", () => page.evaluate(() =>
        location.pathname.endsWith("/encerrado.html") && document.body.innerText.includes("O Ombrix foi encerrado."))
        .catch(() => false), 30)
        .catch(() => false);
    check("Sair leaves the page that says the program has ended", ended === true);

    check("no page error and no console error", problems.length === 0, problems.join(" | "));
    await page.close();
    return seconds;
}

// What a tablet user does with a finger, each effect read back.
async function fingerWork(page, tap) {
    const main = await mainWindow(page);
    const touch = expect.touch;
    await tap(...place(main, at.off));
    check(`a tap on the page's list opens ${touch.file}`, await openListed(page, touch.file, true));
    await tap(...place(main, at.on));
    const on = await displayOnceIt(page, "Vo", touch.vo);
    check(`a tap on ON switches it on: Vo reads "${touch.vo}"`, on === touch.vo, on);

    // R1 tapped and typed into, as a tablet's own keyboard types: text put
    // into the focused text box of the page, the old digits rubbed out.
    await tap(...place(main, at.off));
    await tap(...place(main, at.r1TextEnd));
    const keyboard = await settle(() => page.evaluate(probe, "focused"),
                                  focused => focused?.editable === true && focused.inputMode === "numeric");
    check("a tap on R1 focuses a text box of the page, which asks for the numeric keyboard",
          keyboard?.editable === true && keyboard.inputMode === "numeric", JSON.stringify(keyboard));
    for (let i = 0; i < touch.r1Text.length; i++)
        await page.keyboard.press("Backspace");
    for (const c of touch.typed)
        await page.keyboard.sendCharacter(c);
    // (Nothing to wait for: a program switched OFF shows no change, so
    // this looks for one over a few ticks' time.)
    await sleep(600);
    const off = await readDisplay(page, "Vo");
    check(`switched OFF, Vo stays "${touch.vo}"`, off === touch.vo, off);
    await tap(...place(main, at.on));
    const typed = await displayOnceIt(page, "Vo", touch.typedVo);
    check(`R1 = ${touch.typed} and ON: Vo reads "${touch.typedVo}" as on Linux`, typed === touch.typedVo, typed);
    for (let i = 0; i < touch.steps; i++) {
        await tap(...place(main, at.r1Up));
        await sleep(150); // taps apart, as a finger makes them
    }
    const stepped = await displayOnceIt(page, "Vo", touch.steppedVo);
    check(`R1's up arrow tapped ${touch.steps} times: Vo reads "${touch.steppedVo}" as on Linux`,
          stepped === touch.steppedVo, stepped);
    await tap(...place(main, at.vi1));
    const signed = await settle(() => page.evaluate(probe, "focused"),
                                focused => focused?.editable === true && focused.inputMode === "text");
    check("a tap on Vi1, which may be negative, asks for the full keyboard, with its minus sign",
          signed?.editable === true && signed.inputMode === "text", JSON.stringify(signed));

    // The message box, answered by a tap.
    check(`a tap on the page's list opens ${touch.messageFile}`, await openListed(page, touch.messageFile, true));
    const box = await waitFor("the message box", async () => (await windows(page)).find(w => w.title === "Ombrix" && w.drawn && w.width < 716), 30)
        .catch(() => null);
    const boxText = await page.evaluate(probe, "textWith", touch.message);
    check(`switched ON, it shows the message box "${touch.message}"`, box !== null && boxText !== null);
    if (box) {
        await seenWhole(page, "the message box", "Ombrix", "all of it");
        check("a tap on its OK answers the message box", await answerBox(page, box, tap));
        check("the message box is gone", await windowsCome(page, list => !boxShown(list)));
    }
}

// The page on one screen: the whole window seen and a press on ON
// switching it, after opening the example the taps use.
async function switchesOn(page, where, touch) {
    const main = await mainWindow(page);
    await presser(page, touch)(...place(main, at.off));
    await openListed(page, expect.touch.file, touch);
    await presser(page, touch)(...place(main, at.on));
    const vo = await displayOnceIt(page, "Vo", expect.touch.vo);
    check(`${where}: a ${touch ? "tap" : "click"} on ON switches it: Vo reads "${expect.touch.vo}"`, vo === expect.touch.vo, vo);
}

// The main window's canvas at the screen's own pixels: as many as the CSS
// pixels it covers times the device pixel ratio times the page's zoom.
// (A canvas is sized anew a moment after the page's zoom changes.)
async function drawnSharp(page, where) {
    const isSharp = sharp => Math.abs(sharp.pixels - sharp.css * sharp.scale) <= 1;
    const sharp = await settle(() => page.evaluate(probe, "mainCanvas"), isSharp);
    check(`${where}: the window's canvas has one pixel per screen pixel`, isSharp(sharp), JSON.stringify(sharp));
}

async function seenOn(name, viewport) {
    console.log(`${name}:`);
    const { page, problems } = await open(viewport);
    await seenWhole(page, name);
    if (viewport.isMobile) {
        // Zoomed out to the screen's width, drawn at the screen's own pixels.
        const view = await page.evaluate(() =>
            ({ zoom: visualViewport.scale, pageWidth: document.querySelector("main").getBoundingClientRect().width }));
        console.log(`  (the page is shown at ${view.zoom.toFixed(3)} of its size)`);
        check("the page is zoomed out to the screen's width", Math.abs(view.zoom * view.pageWidth - viewport.width) < 1,
              JSON.stringify(view));
        await drawnSharp(page, name);
    }
    if (shots)
        await page.screenshot({ path: path.join(shots, `${viewport.width}x${viewport.height}.png`) });
    await switchesOn(page, name, viewport.hasTouch === true);
    if (shots)
        await page.screenshot({ path: path.join(shots, `${viewport.width}x${viewport.height}-on.png`) });
    if (viewport.isMobile) {
        menusSeen.clear();
        await pickMenuItem(page, true, "Ajuda", "Sobre...");
        const about = await waitFor("the Sobre... window", async () => (await windows(page)).find(w => w.title === "Sobre..." && w.drawn), 30)
            .catch(() => null);
        if (about) {
            await seenWhole(page, `${name}, Sobre... tapped`, "Sobre...", "all of it");
            await page.touchscreen.tap(...aboutOk(about));
        }
        check(`${name}: Sobre... opens by taps and its OK tapped closes it`,
              about !== null && await windowsCome(page, list => !aboutShown(list)));
        // Pinched to another zoom, the window in place: drawn anew at the
        // screen's pixels, not cut.
        const pinch = await page.createCDPSession();
        await pinch.send("Emulation.setPageScaleFactor", { pageScaleFactor: 0.8 });
        await drawnSharp(page, `${name}, pinched to 0.8`);
    }
    check(`${name}: no page error and no console error`, problems.length === 0, problems.join(" | "));
    await page.close();
}

async function resized(name, sizes) {
    console.log(`${name}:`);
    const { page, problems } = await open(sizes[0]);
    await seenWhole(page, `${sizes[0].width}x${sizes[0].height}`);
    for (const size of sizes.slice(1)) {
        await page.setViewport(size);
        await seenWhole(page, `then ${size.width}x${size.height}`);
        if (size.isMobile)
            await drawnSharp(page, `then ${size.width}x${size.height}`);
    }
    await switchesOn(page, "after that", sizes[0].hasTouch === true);
    check(`${name}: no page error and no console error`, problems.length === 0, problems.join(" | "));
    await page.close();
}

// The site on a school's network, each part in a browser of its own (a new
// profile: nothing kept from before).
//  - A first visit, through a server that sends the compressed copies
//    (brotli), and one that only does gzip: what goes over the wire,
//    the service worker's keeping of the build included. Then a second
//    visit with the network, and one without: the main window, an example
//    from the page's list, the manual.
//  - An update: build A visited, then build B put on the server in its
//    place (another file, so another build), and visited with the network:
//    B runs, with none of A's files, and A's cache is gone; then B again
//    without the network.
//  - The page's installability as an app, as Chromium judges it.
// The first visit's budget over the wire, headers included: what a class on
// one school link waits for. A change that passes it fails here, and the
// table printed beside shows where its bytes went.
const kFirstVisitLimit = { br: 1.85e6, gzip: 2.4e6 };
function printBudget(site, encoding) {
    const kinds = [["wasm", /\.wasm$/], ["js", /\.m?js$/], ["pages", /(\/|\.html)$/], ["other", /./]];
    const totals = new Map(kinds.map(([kind]) => [kind, { bytes: 0, files: 0 }]));
    for (const { url, bytes } of site.log) {
        const name = new URL(url, "http://x").pathname;
        const [kind] = kinds.find(([, pattern]) => pattern.test(name));
        totals.get(kind).bytes += bytes;
        totals.get(kind).files += 1;
    }
    const bodies = [...totals.values()].reduce((sum, t) => sum + t.bytes, 0);
    console.log(`  the first visit's bytes (${encoding}), by kind of file:`);
    for (const [kind, { bytes, files }] of totals)
        console.log(`    ${kind.padEnd(6)} ${String(bytes).padStart(9)} B in ${files} file(s)`);
    console.log(`    ${"headers".padEnd(6)} ${String(site.sent - bodies).padStart(9)} B`);
    console.log(`    ${"total".padEnd(6)} ${String(site.sent).padStart(9)} B of ${kFirstVisitLimit[encoding]} B`);
}
const kRepeatVisitLimit = 100e3;
async function freshBrowser(name) {
    const profile = `${work}/profile-${name}`;
    fs.rmSync(profile, { recursive: true, force: true });
    return launch(process.env.OMBRIX_NODE_MODULES, profile);
}

// What the page runs: its build, the addresses it loaded, the service
// worker's caches once it has taken the page over.
async function keptBuild(page) {
    return page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        for (let i = 0; i < 300 && !navigator.serviceWorker.controller; i++)
            await new Promise(resolve => setTimeout(resolve, 100));
        return {
            build: document.documentElement.dataset.build,
            active: Boolean(registration.active),
            controlled: Boolean(navigator.serviceWorker.controller),
            caches: await caches.keys(),
            loaded: performance.getEntriesByType("resource").map(r => r.name)
                .concat(performance.getEntriesByType("navigation").map(r => r.name)),
        };
    });
}

// Waits until the service worker's caches are those of that build alone
// (each named for its folder and its build).
const cacheOf = (build, folder) => `ombrix ${folder} ${build}`;
async function onlyCache(page, build) {
    return waitFor(`the cache of build ${build} alone`, async () => {
        const names = await page.evaluate(() => caches.keys());
        const folder = await page.evaluate(async () => (await navigator.serviceWorker.ready).scope);
        return names.length === 1 && names[0] === cacheOf(build, folder) && names;
    }, 60).catch(() => null);
}

const buildOf = folder => /data-build="([^"]+)"/.exec(fs.readFileSync(path.join(folder, "index.html"), "utf8"))[1];

async function firstAndRepeatVisits(encoding) {
    const name = encoding === "br" ? "brotli" : "gzip only";
    console.log(`a school's network, a server that sends ${name}:`);
    const site = await serve(process.env.OMBRIX_SITE, "", { encodings: encoding === "br" ? ["br", "gzip"] : ["gzip"] });
    const own = await freshBrowser(`network-${encoding}`);
    try {
        const first = await open({ width: 1100, height: 700 }, { from: own, at: site });
        const said = await first.page.evaluate(() => window.ombrixStatus);
        check("the progress still reaches 100 % through a compressed transfer", said.includes("Carregando… 100 %"),
              JSON.stringify(said.slice(-3)));
        const kept = await keptBuild(first.page);
        check("the service worker keeps the build", kept.active && (await onlyCache(first.page, kept.build)) !== null,
              JSON.stringify(kept.caches));
        const wasm = site.log.find(r => r.url.startsWith("/Ombrix.wasm"));
        const firstBytes = site.sent;
        printBudget(site, encoding);
        check(`a first visit costs at most ${kFirstVisitLimit[encoding] / 1e6} MB over the wire (${firstBytes} B; ` +
              `Ombrix.wasm ${wasm?.bytes} B)`, firstBytes <= kFirstVisitLimit[encoding],
              JSON.stringify(site.log.filter(r => r.bytes > 10000)));
        check("a first visit leaves the PDF manual out", !site.log.some(r => r.url.startsWith("/Ombrix.pdf")),
              JSON.stringify(site.log.map(r => r.url)));
        const client = await first.page.createCDPSession();
        const { installabilityErrors } = await client.send("Page.getInstallabilityErrors");
        check("Chromium finds the page installable as an app", installabilityErrors.length === 0,
              JSON.stringify(installabilityErrors));
        await first.page.close();

        site.resetCount();
        const again = await open({ width: 1100, height: 700 }, { from: own, at: site });
        check(`a repeat visit costs at most ${kRepeatVisitLimit / 1e3} kB over the wire (${site.sent} B)`,
              site.sent <= kRepeatVisitLimit, JSON.stringify(site.log));
        check("a repeat visit: no page error and no console error", again.problems.length === 0, again.problems.join(" | "));
        await again.page.close();

        if (encoding === "br")
            await withoutNetwork(own, site, kept.build);
    } finally {
        await own.close();
        site.close();
    }
}

// The network gone (the browser told so, and the server unreachable): the
// page comes up from the service worker's cache.
async function withoutNetwork(own, site, build) {
    // The PDF manual opened once while the network is there.
    const pdf = await own.newPage();
    await pdf.goto(site.url + "Ombrix.pdf", { waitUntil: "load", timeout: 60000 }).catch(() => null);
    await waitFor("the PDF manual fetched", () => site.log.some(r => r.url.startsWith("/Ombrix.pdf") && r.status === 200), 30)
        .catch(() => null);
    await pdf.close();
    site.setOffline(true);
    let page;
    try {
        const offline = await open({ width: 1100, height: 700 }, { from: own, at: site, offline: true });
        page = offline.page;
        check("without the network the page and the main window come up",
              (await page.evaluate(() => document.documentElement.dataset.build)) === build);
        await page.mouse.click(...place(offline.main, at.on));
        const listed = await openListed(page, expect.listedFile, false);
        const vo = await displayOnceIt(page, "Vo", expect.listedVo);
        check(`without the network the page's list opens ${expect.listedFile}: Vo reads "${expect.listedVo}"`,
              listed && vo === expect.listedVo, vo);
        const manualTab = own.waitForTarget(t => t.url().endsWith("/Ombrix.html"), { timeout: 30000 }).catch(() => null);
        await pickMenuItem(page, false, "Ajuda", "Arquivo de ajuda");
        const manual = await manualTab;
        const manualPage = await manual?.page();
        const kept = manualPage ? await waitFor("the manual", () => manualPage.evaluate(() =>
            document.readyState === "complete" && document.querySelectorAll("section.folha textarea").length > 0 &&
            "yes").catch(() => false), 30).catch(() => null) : null;
        check("without the network Arquivo de ajuda opens the kept manual, its roteiros forms", kept === "yes");
        await manualPage?.close();
        const pdfKept = await page.evaluate(async () => {
            const response = await fetch("Ombrix.pdf").catch(() => null);
            return response?.ok && response.headers.get("Content-Type") === "application/pdf";
        });
        check("without the network the PDF manual opened once before is there", pdfKept === true);
        check("without the network: no page error", offline.problems.every(p => !p.startsWith("page error")),
              offline.problems.join(" | "));
    } catch (e) {
        check("without the network the program comes up", false, e.message);
    } finally {
        await page?.close();
        site.setOffline(false);
    }
}

async function update() {
    const siteA = process.env.OMBRIX_SITE;
    const siteB = process.env.OMBRIX_SITE_B;
    const buildA = buildOf(siteA);
    const buildB = buildOf(siteB);
    console.log(`an update from build ${buildA} to ${buildB}:`);
    check("the two builds have different names", buildA !== buildB);
    const site = await serve(siteA);
    const own = await freshBrowser("update");
    try {
        const a = await open({ width: 1100, height: 700 }, { from: own, at: site });
        const keptA = await keptBuild(a.page);
        check("build A is kept, its service worker in charge", keptA.controlled && (await onlyCache(a.page, buildA)) !== null,
              JSON.stringify(keptA.caches));
        await a.page.close();

        site.setFolder(siteB);
        const b = await open({ width: 1100, height: 700 }, { from: own, at: site });
        const running = await keptBuild(b.page);
        check("with the network, the next visit runs build B", running.build === buildB, running.build);
        const named = running.loaded.filter(url => url.includes("?v="));
        check("every file of the build the page loaded is B's, none is A's",
              named.length >= 4 && named.every(url => url.includes(`?v=${encodeURIComponent(buildB)}`)),
              JSON.stringify(named));
        check("build B's page says which build it is",
              (await b.page.evaluate(() => document.getElementById("build").textContent)).includes(buildB));
        check("only build B's cache is left", (await onlyCache(b.page, buildB)) !== null,
              JSON.stringify(await b.page.evaluate(() => caches.keys())));
        await b.page.close();

        site.setOffline(true);
        const offline = await open({ width: 1100, height: 700 }, { from: own, at: site, offline: true });
        check("without the network, build B runs",
              (await offline.page.evaluate(() => document.documentElement.dataset.build)) === buildB);
        const loaded = (await offline.page.evaluate(() => performance.getEntriesByType("resource").map(r => r.name)))
            .filter(url => url.includes("?v="));
        check("without the network, every file of the build is B's",
              loaded.length >= 4 && loaded.every(url => url.includes(`?v=${encodeURIComponent(buildB)}`)), JSON.stringify(loaded));
        await offline.page.close();
    } catch (e) {
        check("the update went to its end", false, e.message);
    } finally {
        await own.close();
        site.close();
    }
}

// Deployments the service worker meets on a school's server, each in a
// browser of its own:
//  - an upload half done: build A visited, then C's page and worker put on
//    the server before the rest of C (A's scripts and program still
//    there): the page refuses A's scripts and says why, C's worker keeps
//    none of A's bytes, A stays kept; once the rest is up, C runs, all of
//    its own;
//  - a host that leaves ".html" out of its addresses (a 308 to the address
//    without it): "Sair"'s page with the network and without;
//  - two folders of one server (last year's build A in /a/, this year's B
//    in /b/): each kept, and /a/ still works without the network after
//    /b/ was visited.
const siteC = process.env.OMBRIX_SITE_C;
// One part in a browser of its own against its own server, which go once
// it has ended (a part that throws is a failed check).
async function ownBrowser(name, site, what, part) {
    const own = await freshBrowser(name);
    try {
        await part(own);
    } catch (e) {
        check(`${what} went to its end`, false, e.message);
    } finally {
        await own.close();
        site.close();
    }
}
const readKept = (page, file) => page.evaluate(async name => {
    const response = await caches.match(new URL(name, location.href).href);
    return response ? response.text() : null;
}, file);
async function halfUpload() {
    const buildA = buildOf(process.env.OMBRIX_SITE);
    const buildC = buildOf(siteC);
    console.log(`an upload of build ${buildC} half done, over build ${buildA}:`);
    const site = await serve(process.env.OMBRIX_SITE);
    await ownBrowser("half-upload", site, "the half-done upload", async own => {
        const a = await open({ width: 1100, height: 700 }, { from: own, at: site });
        await keptBuild(a.page);
        await onlyCache(a.page, buildA);
        await a.page.close();

        site.setFolder(process.env.OMBRIX_SITE_MIXED);
        const page = await own.newPage();
        await page.goto(site.url, { waitUntil: "load", timeout: 120000 });
        const said = await settle(() => page.evaluate(() => document.getElementById("status").textContent),
                                  text => text.includes("outra versão"));
        check("the new page with the old build's scripts says the server has another build's files",
              said.includes("outra versão") && await page.evaluate(build =>
                  document.documentElement.dataset.build === build && window.ombrixStarted === undefined, buildC), said);
        // The new worker tried (the page's own update), and done with.
        const kept = await page.evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            await registration.update().catch(() => {});
            for (let i = 0; i < 600 && (registration.installing || registration.waiting); i++)
                await new Promise(resolve => setTimeout(resolve, 100));
            return caches.keys();
        });
        check("the new build's worker kept none of the old build's bytes, and the old build stays kept",
              kept.length === 1 && kept[0].endsWith(" " + buildA), JSON.stringify(kept));
        await page.close();

        site.setFolder(siteC);
        const c = await open({ width: 1100, height: 700 }, { from: own, at: site });
        const running = await keptBuild(c.page);
        const cache = await onlyCache(c.page, buildC);
        const pageScript = await readKept(c.page, `ombrix-page.js?v=${buildC}`);
        check("the upload done: the next visit runs the new build, kept alone, with its own bytes",
              running.build === buildC && cache !== null &&
              pageScript === fs.readFileSync(path.join(siteC, "ombrix-page.js"), "utf8"),
              `${running.build} ${JSON.stringify(cache)} ${pageScript?.length}`);
        check("  no page error", c.problems.every(p => !p.startsWith("page error")), c.problems.join(" | "));
        await c.page.close();
    });
}

async function withoutHtml() {
    console.log('a host that leaves ".html" out of its addresses:');
    const site = await serve(process.env.OMBRIX_SITE, "", { stripHtml: true });
    const ended = page => waitFor("the page after Sair", () => page.evaluate(() =>
        document.body.innerText.includes("O Ombrix foi encerrado.") && location.pathname).catch(() => false), 30)
        .catch(() => null);
    await ownBrowser("strip-html", site, "the host without .html", async own => {
        const { page, problems } = await open({ width: 1100, height: 700 }, { from: own, at: site });
        check("the service worker keeps the build through the redirects", (await keptBuild(page)).controlled &&
              (await readKept(page, "encerrado.html"))?.includes("O Ombrix foi encerrado."));
        await page.evaluate(() => window.ombrixEnded());
        check('Sair: the redirected page comes, under the worker', (await ended(page)) === "/encerrado");
        check("  no page error", problems.every(p => !p.startsWith("page error")), problems.join(" | "));
        site.setOffline(true);
        await page.setOfflineMode(true);
        await page.goto(site.url + "encerrado", { timeout: 60000 }).catch(() => {});
        check("  and without the network, from the kept copy", (await ended(page)) === "/encerrado");
        await page.close();
    });
}

async function twoFolders() {
    const buildA = buildOf(process.env.OMBRIX_SITE);
    const buildB = buildOf(process.env.OMBRIX_SITE_B);
    console.log(`two folders of one server, /a/ (${buildA}) and /b/ (${buildB}):`);
    const parent = path.join(work, "two-folders");
    fs.rmSync(parent, { recursive: true, force: true });
    fs.mkdirSync(parent);
    fs.symlinkSync(process.env.OMBRIX_SITE, path.join(parent, "a"));
    fs.symlinkSync(process.env.OMBRIX_SITE_B, path.join(parent, "b"));
    const site = await serve(parent);
    await ownBrowser("two-folders", site, "the two folders", async own => {
        for (const [folder, build] of [["a/", buildA], ["b/", buildB]]) {
            const { page } = await open({ width: 1100, height: 700 }, { from: own, at: site, folder });
            const kept = await keptBuild(page);
            check(`/${folder} is kept by its own worker`, kept.controlled && kept.build === build &&
                  await waitFor("its cache", async () => (await page.evaluate(() => caches.keys()))
                      .includes(cacheOf(build, site.url + folder)), 60).catch(() => false), JSON.stringify(kept.caches));
            await page.close();
        }
        site.setOffline(true);
        const a = await open({ width: 1100, height: 700 }, { from: own, at: site, folder: "a/", offline: true });
        check("after /b/ was visited, /a/ still comes up without the network",
              (await a.page.evaluate(() => document.documentElement.dataset.build)) === buildA);
        await a.page.close();
    });
}

let mainWindowUp = null;
try {
    mainWindowUp = await round("1100x700", { width: 1100, height: 700 }, false);
    await round("1366x657, a Chromebook", { width: 1366, height: 657 }, false);
    await round("1024x768, a tablet, tapped", tablet, true);
    await seenOn("390x844, a phone", phone);
    await seenOn("360x800, a phone", smallPhone);
    await seenOn("1920x1080", { width: 1920, height: 1080 });
    await seenOn("2560x1440", { width: 2560, height: 1440 });
    await resized("a tablet turned while the program runs", [tablet, tabletTurned, tablet]);
    await resized("a phone turned while the program runs", [phone, phoneTurned, phone]);
    await resized("a browser window enlarged while the program runs",
                  [{ width: 1100, height: 700 }, { width: 1920, height: 1080 }]);
    check("every file the page asked for was there", server.missing.length === 0, server.missing.join(", "));
    await firstAndRepeatVisits("br");
    await firstAndRepeatVisits("gzip");
    await update();
    await halfUpload();
    await withoutHtml();
    await twoFolders();
} catch (e) {
    check("the round went to its end", false, e.message);
    if (debug)
        console.log(e.stack);
} finally {
    await browser.close();
    server.close();
}
if (mainWindowUp !== null)
    console.log(`browser: Chromium had the main window up ${mainWindowUp.toFixed(1)} s after navigation (1100x700)`);
process.exit(summary("browser"));
