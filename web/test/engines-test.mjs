// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The browser's Ombrix in the two other engines a class meets, both from
// Debian's packages: Firefox (firefox-esr, headless, driven over WebDriver
// BiDi by puppeteer-core) and WebKit, the engine of Safari (WebKitGTK's
// MiniBrowser under Xvfb, driven over plain WebDriver by WebKitWebDriver).
// In each, with a Brazilian browser language: the page loads without an
// error, the main window is wholly seen, a circuit typed in and switched ON
// shows what the Linux program shows, "Salvar" downloads the very bytes the
// Linux program writes, and a bad file opened ends in the error box. Then
// the sample class page, with the program in a frame, and a circuit's link
// opened without the network. Last, the manual's page in a phone's width:
// every sheet fits, and its links to the examples are shown beside the
// program. And the oscilloscope's lab with the inversor, at a phone's, a
// tablet's and a desktop's size (oscilloscopeLab).
//
// Environment: as browser-test.mjs (OMBRIX_SITE, OMBRIX_EXPECT,
// OMBRIX_NODE_MODULES, OMBRIX_WORK, OMBRIX_SHOTS); OMBRIX_ENGINES, the
// engines to try (default "firefox webkit").

import { spawn } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

import { accessProbe, axeSource, fieldUnits, runAxe } from "./a11y-probes.mjs";
import { check, checkSaved, summary } from "./checks.mjs";
import { fits, phoneFit } from "./manual-probes.mjs";
import {
    blinking, inversorXY, inversorYT, oscilloscopeControls, oscilloscopeFit, oscilloscopeFits, oscilloscopeShown, saturatedWatch,
} from "./oscilloscope-probes.mjs";
import { probe } from "./probes.mjs";
import { serve, settle, sleep, waitFor } from "./serve.mjs";

const expect = JSON.parse(fs.readFileSync(process.env.OMBRIX_EXPECT, "utf8"));
const work = process.env.OMBRIX_WORK;
const shots = process.env.OMBRIX_SHOTS || "";
fs.mkdirSync(work, { recursive: true });
const engines = (process.env.OMBRIX_ENGINES || "firefox webkit").split(/\s+/).filter(Boolean);

const kFirefox = "/usr/bin/firefox-esr";
const kMiniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const kClientHeight = 484;
// What the program is asked for with the keyboard: each key by its
// WebDriver code and by its name in puppeteer.
const keys = {
    Alt: ["\uE00A", "Alt"], Shift: ["\uE008", "Shift"], Tab: ["\uE004", "Tab"], Enter: ["\uE007", "Enter"],
    Home: ["\uE011", "Home"], End: ["\uE010", "End"],
};

// Firefox through puppeteer-core, which speaks WebDriver BiDi to it.
async function firefox(name) {
    const require = createRequire(path.join(process.env.OMBRIX_NODE_MODULES, "index.js"));
    const puppeteer = require("puppeteer-core");
    const downloads = path.join(work, name, "downloads");
    fs.mkdirSync(downloads, { recursive: true });
    const browser = await puppeteer.launch({
        browser: "firefox", executablePath: kFirefox, headless: true, userDataDir: path.join(work, name, "profile"),
        extraPrefsFirefox: {
            "intl.accept_languages": "pt-BR",
            // Downloads kept in a folder of the test's, without asking.
            "browser.download.dir": downloads, "browser.download.folderList": 2, "browser.download.useDownloadDir": true,
            "browser.download.always_ask_before_handling_new_types": false,
        },
        env: { ...process.env, TZ: "UTC" },
    });
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 657 });
    const problems = [];
    page.on("console", message => {
        if (message.type() === "error")
            problems.push("console: " + message.text());
    });
    page.on("pageerror", error => problems.push("page error: " + error.message));
    return {
        title: `Firefox ${(await browser.version()).replace(/^firefox\//, "")}`,
        seesErrors: true,
        downloads,
        problems: async () => problems,
        goto: url => page.goto(url, { waitUntil: "load", timeout: 120000 }),
        evaluate: (fn, ...args) => page.evaluate(fn, ...args),
        click: (x, y) => page.mouse.click(x, y),
        down: key => page.keyboard.down(keys[key][1]),
        up: key => page.keyboard.up(keys[key][1]),
        type: text => page.keyboard.type(text),
        // The file chooser answered by the driver.
        async chooseFile(file, ask) {
            const chooser = page.waitForFileChooser({ timeout: 30000 });
            await ask();
            await (await chooser).accept([file]);
        },
        screenshot: file => page.screenshot({ path: file }),
        // The page's size in CSS pixels.
        async resize(width, height) {
            await page.setViewport({ width, height });
            return page.evaluate(() => [innerWidth, innerHeight]);
        },
        // (Over WebDriver BiDi there is no computed label or role.)
        computed: null,
        close: () => browser.close(),
    };
}

// WebKitGTK's MiniBrowser through WebKitWebDriver, in a virtual X display.
async function webkit(name) {
    const folder = path.join(work, name);
    // Its downloads go to the home folder, here one of the test's own.
    const home = path.join(folder, "home");
    fs.mkdirSync(home, { recursive: true });
    const port = 20000 + (process.pid % 20000);
    const driver = spawn("xvfb-run", ["-a", "-s", "-screen 0 1600x1400x24", "WebKitWebDriver", `--port=${port}`], {
        detached: true, stdio: "ignore",
        env: { ...process.env, HOME: home, TZ: "UTC", LANG: "pt_BR.UTF-8", LANGUAGE: "pt_BR", LC_ALL: "pt_BR.UTF-8" },
    });
    const base = `http://127.0.0.1:${port}`;
    async function call(method, where, body) {
        const response = await fetch(base + where, {
            method, headers: { "Content-Type": "application/json" }, body: body ? JSON.stringify(body) : undefined });
        const answer = await response.json();
        if (!response.ok)
            throw new Error(`WebDriver ${method} ${where}: ${JSON.stringify(answer.value).slice(0, 300)}`);
        return answer.value;
    }
    let session;
    try {
        await waitFor("WebKitWebDriver", () => call("GET", "/status").then(() => true, () => false), 30);
        session = await call("POST", "/session", { capabilities: { alwaysMatch: {
            "webkitgtk:browserOptions": { binary: kMiniBrowser, args: ["--automation"] },
        } } });
    } catch (e) {
        process.kill(-driver.pid);
        throw e;
    }
    const at = `/session/${session.sessionId}`;
    await call("POST", `${at}/window/rect`, { width: 1366, height: 768 });
    const actions = list => call("POST", `${at}/actions`, { actions: list });
    const key = (type, value) => actions([{ type: "key", id: "keyboard", actions: [{ type, value }] }]);
    const evaluate = (fn, ...args) =>
        call("POST", `${at}/execute/sync`, { script: `return (${fn.toString()}).apply(null, arguments);`, args });
    return {
        title: `WebKitGTK ${session.capabilities.browserVersion} (MiniBrowser)`,
        downloads: home,
        // (Kept by the page itself: see kWatch.)
        problems: () => evaluate(() => window.ombrixProblems ?? ["the page kept no list of its errors"]),
        goto: url => call("POST", `${at}/url`, { url }),
        evaluate,
        click: (x, y) => actions([{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [
            { type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
            { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }]),
        down: name => key("keyDown", keys[name][0]),
        up: name => key("keyUp", keys[name][0]),
        type: text => actions([{ type: "key", id: "keyboard",
                                 actions: [...text].flatMap(c => [{ type: "keyDown", value: c }, { type: "keyUp", value: c }]) }]),
        // Plain WebDriver cannot answer the browser's own file chooser: the
        // page's file input, which Qt clicks and takes out again at once, is
        // put back into the page instead of opening the chooser, and the
        // driver gives it the file as WebDriver does for any file input.
        async chooseFile(file, ask) {
            await evaluate(() => {
                const click = HTMLInputElement.prototype.click;
                HTMLInputElement.prototype.click = function () {
                    if (this.type !== "file")
                        return click.call(this);
                    this.id = "ombrix-file-chooser";
                    setTimeout(() => document.body.appendChild(this), 0);
                };
            });
            await ask();
            const element = await waitFor("the file input", () => call("POST", `${at}/element`,
                { using: "css selector", value: "#ombrix-file-chooser" }).catch(() => null), 30);
            await call("POST", `${at}/element/${Object.values(element)[0]}/value`, { text: file });
        },
        screenshot: async file => fs.writeFileSync(file, Buffer.from(await call("GET", `${at}/screenshot`), "base64")),
        // The window made so large that the page gets that size, its
        // toolbar added; but not narrower than the toolbar, about 450 px.
        async resize(width, height) {
            await call("POST", `${at}/window/rect`, { width, height });
            const inner = await evaluate(() => innerHeight);
            await call("POST", `${at}/window/rect`, { width, height: 2 * height - inner });
            await sleep(300);
            return evaluate(() => [innerWidth, innerHeight]);
        },
        // WebDriver's computed label and role of the element found so.
        async computed(selector) {
            const element = Object.values(await call("POST", `${at}/element`, { using: "css selector", value: selector }))[0];
            return { label: await call("GET", `${at}/element/${element}/computedlabel`),
                     role: await call("GET", `${at}/element/${element}/computedrole`) };
        },
        close: async () => {
            await call("DELETE", at).catch(() => {});
            process.kill(-driver.pid);
        },
    };
}

// Plain WebDriver neither shows a page's errors nor runs a script of its own
// before the page's; so the server puts this first into the page for it,
// to keep the errors and what goes to the console as an error.
const kWatch = `window.ombrixProblems = [];
addEventListener("error", e => ombrixProblems.push("page error: " + e.message));
addEventListener("unhandledrejection", e => ombrixProblems.push("page error: " + (e.reason?.message ?? e.reason)));
const consoleError = console.error;
console.error = (...args) => { ombrixProblems.push("console: " + args.join(" ")); consoleError.apply(console, args); };`;

// axe-core's WCAG checks on the page as it is: its violations.
async function axeViolations(browser) {
    await browser.evaluate(source => {
        const script = document.createElement("script");
        script.textContent = source;
        document.head.appendChild(script);
    }, axeSource(process.env.OMBRIX_NODE_MODULES));
    return browser.evaluate(runAxe);
}

// What a screen reader meets: no button of Qt's to switch its view on, the
// fields named with their units and the readings with their names, as the
// page's copy of the program has them and, where the engine computes them
// for WebDriver, as the engine gives them; and axe-core's WCAG checks.
async function forScreenReaders(browser) {
    check("no button to switch a screen reader's view on", (await browser.evaluate(probe, "optInButtons")) === 0);
    const controls = await browser.evaluate(accessProbe, "controls");
    const unnamed = Object.entries(fieldUnits).filter(([field, unit]) =>
        !controls.some(c => c.kind === "spin" && c.name.startsWith(field + ",") && c.name.includes(unit)));
    check("each field is named with its unit", unnamed.length === 0, JSON.stringify(unnamed));
    check("the displays are named Vx and Vo", ["Vx", "Vo"].every(d => controls.some(c => c.kind === "text" && c.name.startsWith(d + ": "))),
          JSON.stringify(controls.filter(c => c.kind === "text")));
    if (browser.computed) {
        try {
            const r1 = await browser.computed('#program [aria-label^="R1,"]');
            const on = await browser.computed('#program button[aria-pressed]:last-of-type');
            check("the engine computes R1's label and role", r1.label.startsWith("R1,") && r1.role === "spinbutton", JSON.stringify(r1));
            check("and ON's", on.label === "ON" && on.role === "button", JSON.stringify(on));
        } catch (e) {
            check("the engine computes labels and roles", false, e.message);
        }
    } else {
        console.log("  (no computed label or role over this engine's driver)");
    }
    const violations = await axeViolations(browser);
    check("axe-core: no violation of WCAG 2.1 A and AA", violations.length === 0, violations.join(" | "));
}

// The sample class page (incorporar.html): the program alone in its
// frame, the circuit of the frame's address in its fields, and a click on
// ON inside the frame showing the Linux program's Vo. The frame is looked
// into from the page around it (the same site), as the probes look into a
// page.
async function embeddedPage(browser) {
    const inFrame = (name, ...args) => browser.evaluate((source, call) => {
        const inner = document.querySelector("iframe")?.contentWindow;
        if (!inner || !inner.document.getElementById("program"))
            return null;
        return inner.eval(`(${source}).apply(null, ${call})`);
    }, probe.toString(), JSON.stringify([name, ...args]));
    const frameProblems = () => browser.evaluate(() =>
        document.querySelector("iframe")?.contentWindow?.ombrixProblems ?? ["the frame kept no list of its errors"]);
    await browser.goto(`${watched.url}incorporar.html`);
    const main = await waitFor("the main window in the frame", async () =>
        ((await inFrame("qtWindows")) ?? []).find(w => w.title === "Ombrix" && w.drawn && w.width > 300), 120);
    const alone = await browser.evaluate(() => {
        const inner = document.querySelector("iframe").contentDocument;
        return { embedded: inner.documentElement.classList.contains("embedded"),
                 listShown: inner.getElementById("example-list").getClientRects().length > 0 };
    });
    check("in a class's page: the program alone in its frame", alone.embedded && !alone.listShown, JSON.stringify(alone));
    const frame = await browser.evaluate(() => {
        const r = document.querySelector("iframe").getBoundingClientRect();
        return { x: r.left, y: r.top };
    });
    await browser.click(frame.x + main.x + 56, frame.y + main.y + main.height - kClientHeight + 19); // ON
    const vo = await settle(() => inFrame("described", "Vo"), text => text === expect.touch.vo);
    check(`the frame's link opens the inversor, and ON clicked in the frame: Vo reads "${expect.touch.vo}" as on Linux`,
          vo === expect.touch.vo, vo);
    const problems = [...await browser.problems(), ...await frameProblems()];
    check("in a class's page: no page error and no console error", problems.length === 0, problems.join(" | "));
}

// The inversor's link, as "Copiar link" writes it, opened without the
// network after a first visit: the service worker has kept the build. The
// site is one of its own, which then answers nothing, as a dropped link.
const kInversorLink = "#c=500_0_-15_15_1000_10000_1000_1000&t=Amplificador+inversor";
async function offlineLink(browser) {
    const site = await serve(process.env.OMBRIX_SITE);
    const mainWindow = () => waitFor("the main window", async () =>
        (await browser.evaluate(probe, "qtWindows")).find(w => w.title === "Ombrix" && w.drawn && w.width > 300), 120);
    try {
        await browser.goto(site.url);
        await mainWindow();
        const kept = await browser.evaluate(async () => {
            if (!("serviceWorker" in navigator))
                return false;
            await navigator.serviceWorker.ready;
            for (let i = 0; i < 600 && !navigator.serviceWorker.controller; i++)
                await new Promise(resolve => setTimeout(resolve, 100));
            return Boolean(navigator.serviceWorker.controller);
        });
        check("offline: the first visit leaves the build kept", kept);
        site.setOffline(true);
        await browser.goto("about:blank");
        await browser.goto(site.url + kInversorLink);
        const main = await mainWindow();
        await browser.click(main.x + 56, main.y + main.height - kClientHeight + 19); // ON
        const vo = await settle(() => browser.evaluate(probe, "described", "Vo"), text => text === expect.touch.vo);
        check(`offline: the inversor's link opens, and ON: Vo reads "${expect.touch.vo}" as on Linux`,
              vo === expect.touch.vo, vo);
    } catch (e) {
        check("offline: the link opens without the network", false, e.message);
    } finally {
        site.close();
    }
}

// The manual's page at a phone's width: in a frame 360 px wide and 800
// high (the window of a desktop browser does not get so narrow), served
// beside the program. Every sheet fits, and each roteiro's link to its
// example is shown.
async function manualOnPhone(browser, name) {
    try {
        await browser.goto(`${server.url}Ombrix.html`);
        await browser.evaluate(() => {
            document.body.innerHTML = '<iframe id=telefone src="Ombrix.html" style="width:360px;height:800px;border:0"></iframe>';
        });
        const inFrame = (source, ...args) => browser.evaluate((code, list) =>
            document.querySelector("#telefone").contentWindow.eval(`(${code}).apply(null, ${list})`), source, JSON.stringify(args));
        await waitFor("the manual in the frame", () => browser.evaluate(() => {
            const inner = document.querySelector("#telefone")?.contentDocument;
            return inner?.readyState === "complete" && inner.querySelectorAll("section.folha").length > 0;
        }), 60);
        const fit = await inFrame(phoneFit.toString());
        check(`the manual on a 360 px phone: every sheet fits (${fit.scrollWidth} of ${fit.width} px)`,
              fits(fit) && fit.width >= 340 && fit.sheets === 15, JSON.stringify(fit));
        const links = await settle(() => inFrame((() =>
            [...document.querySelectorAll("p.abrir-exemplo a")].filter(a => a.getClientRects().length > 0).length).toString()),
            n => n === 12);
        check("the manual served beside the program shows its 12 links to the examples", links === 12, String(links));
        if (shots) {
            await inFrame((() => document.querySelector("#f9-1-c-caso").scrollIntoView()).toString());
            await browser.screenshot(path.join(shots, `manual-phone-${name}-9-1.png`));
        }
    } catch (e) {
        check("the manual on a phone", false, e.message);
    }
}

// The inversor's lab in the page's oscilloscope, from its link: Vi1 set
// to 0 in the program, ON; Y-T with CH1 at ±2 V and Vo inverted, clipped
// flat at ±15 V, the scales written; X-Y with its corners at -1,5 V and
// 1,5 V, the operating point moving when Vi1 changes; the controls named
// with their units; then at a phone's, two tablets' and a desktop's size,
// the oscilloscope inside the page's width, each control reached and the
// mode chosen with a click. Pictures of both modes at the desktop's size.
const kOscilloscopeLink = "#exemplo=inversor&osc=yt&ger=senoidal_2000_1000_vi1";
const kScreens = [["phone", 360, 800], ["tablet, upright", 800, 1280], ["tablet, sideways", 1280, 800], ["desktop", 1366, 700]];
async function oscilloscopeLab(browser, name) {
    try {
        // (Firefox's list runs on from the pages before; WebKit's is the page's.)
        const earlier = browser.seesErrors ? (await browser.problems()).length : 0;
        await browser.resize(1366, 700);
        await browser.goto((browser.seesErrors ? server : watched).url + kOscilloscopeLink);
        const mainWindow = () => waitFor("the main window", async () =>
            (await browser.evaluate(probe, "qtWindows")).find(w => w.title === "Ombrix" && w.drawn && w.width > 300), 120);
        const shown = () => browser.evaluate(oscilloscopeShown);
        const vi1 = async () => (await browser.evaluate(accessProbe, "controls")).find(c => c.kind === "spin" && c.name.startsWith("Vi1,"))?.value;
        // Vi1 typed in the program, its field reached from R1 with Tab.
        const typeVi1 = async value => {
            await browser.evaluate(() => window.scrollTo(0, 0));
            const main = await mainWindow();
            await browser.click(main.x + 182, main.y + main.height - kClientHeight + 131); // R1
            await browser.down("Tab");
            await browser.up("Tab");
            await browser.type(value);
            return settle(vi1, v => v === value);
        };
        // A control of the page's clicked where it is shown.
        const clickOn = async selector => {
            const r = await browser.evaluate(css => {
                const e = document.querySelector(css);
                e.scrollIntoView({ block: "center", inline: "nearest" });
                const b = e.getBoundingClientRect();
                return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
            }, selector);
            await browser.click(r.x, r.y);
        };
        const main = await mainWindow();
        let s = await settle(shown, x => !x.hidden && x.notice !== "", 60);
        check(`the oscilloscope's link (${kOscilloscopeLink}) opens it in Y-T with its generator`,
              !s.hidden && s.mode === "yt" && s.amplitude === "2000", JSON.stringify([s.hidden, s.mode, s.amplitude]));
        const first = await settle(vi1, v => v !== undefined);
        const zero = first === "0" ? first : await typeVi1("0");
        check(`Vi1 set to 0 (the example has ${first})`, zero === "0", zero);
        await browser.click(main.x + 56, main.y + main.height - kClientHeight + 19); // ON
        s = await settle(shown, x => x.trace2.length > 100 && x.read[3] === "Saturado");
        for (const [what, ok, detail] of inversorYT(s))
            check(what, ok, detail);
        // (Once the description of ON has been said.)
        await settle(shown, x => x.heard.includes(s.desc.slice(0, 40)), 10);
        for (const [what, ok, detail] of blinking(await browser.evaluate(saturatedWatch)))
            check(what, ok, detail);

        const named = await browser.evaluate(oscilloscopeControls);
        const nameOf = id => named.find(c => c.id === id)?.name ?? "";
        const units = { "osc-amplitude": "(mV)", "osc-frequency": "(Hz)", "osc-ch1": "(V/div)", "osc-ch2": "(V/div)",
                        "osc-time": "por divisão" };
        const unnamed = Object.entries(units).filter(([id, unit]) => !nameOf(id).includes(unit));
        check("the oscilloscope's fields named with their units, the modes and the screen named",
              unnamed.length === 0 && nameOf("osc-mode=yt").startsWith("Y-T") && nameOf("osc-mode=xy").startsWith("X-Y") &&
              nameOf("osc-screen") === "Tela do osciloscópio" && named.every(c => c.name !== ""),
              JSON.stringify(named));
        if (browser.computed) {
            const computed = {};
            for (const selector of ["#osc-amplitude", "#osc-frequency", "#osc-ch1", "#osc-time", '#osc input[value="xy"]', "#osc-screen",
                                   "#osc-chart"])
                computed[selector] = await browser.computed(selector).catch(e => ({ label: e.message, role: "" }));
            // (The roles as this engine names a number field, a drop-down
            // list and an image: WebKitGTK's textbox, button and image; the
            // screen's image is within the slider, whose children are
            // presentational, and WebKitGTK says so: none.)
            const role = (selector, ...roles) => roles.includes(computed[selector].role);
            check("and so computed by the engine, with their roles",
                  computed["#osc-amplitude"].label.includes("(mV)") && role("#osc-amplitude", "spinbutton", "textbox") &&
                  computed["#osc-frequency"].label.includes("(Hz)") && computed["#osc-ch1"].label.includes("(V/div)") &&
                  role("#osc-ch1", "combobox", "button") && computed["#osc-time"].label.includes("por divisão") &&
                  computed['#osc input[value="xy"]'].label.startsWith("X-Y") && role('#osc input[value="xy"]', "radio") &&
                  computed["#osc-screen"].label === "Tela do osciloscópio" && role("#osc-screen", "img", "image", "none") &&
                  computed["#osc-chart"].label === "Tela do osciloscópio" && role("#osc-chart", "slider"),
                  JSON.stringify(computed));
        }
        if (shots) {
            await browser.evaluate(() => document.getElementById("osc").scrollIntoView({ block: "start" }));
            await browser.screenshot(path.join(shots, `osc-${name}-desktop-yt.png`));
        }

        await clickOn('#osc input[value="xy"]');
        s = await settle(shown, x => x.mode === "xy" && x.curve.length > 100);
        for (const [what, ok, detail] of inversorXY(s))
            check(what, ok, detail);
        if (shots) {
            await browser.evaluate(() => document.getElementById("osc").scrollIntoView({ block: "start" }));
            await browser.screenshot(path.join(shots, `osc-${name}-desktop-xy.png`));
        }
        const before = s.operating;
        await typeVi1("1000");
        s = await settle(shown, x => x.caption.startsWith("Pontos X-Y: Vi1 de -1 V a 3 V"));
        check("Vi1 at 1 V: the operating point moves right and down, the table over -1 V to 3 V",
              before !== null && s.operating !== null && s.operating[0] > before[0] && s.operating[1] > before[1] &&
              s.caption.startsWith("Pontos X-Y: Vi1 de -1 V a 3 V"), JSON.stringify([before, s.operating, s.caption]));

        for (const [screen, width, height] of kScreens) {
            const [w, h] = await browser.resize(width, height);
            const fit = await browser.evaluate(oscilloscopeFit);
            check(`${screen} (the page ${w} x ${h}): the oscilloscope within the page's width, its controls reached`,
                  oscilloscopeFits(fit), JSON.stringify(fit));
            const mode = (await shown()).mode === "xy" ? "yt" : "xy";
            await clickOn(`#osc input[value="${mode}"]`);
            const now = await settle(shown, x => x.mode === mode && (mode === "yt" ? x.trace2.length : x.curve.length) > 100);
            check(`  a click chooses ${mode === "yt" ? "Y-T" : "X-Y"}`, now.mode === mode, now.mode);
        }
        await browser.resize(1366, 700);
        const violations = await axeViolations(browser);
        check("axe-core with the oscilloscope shown: no violation", violations.length === 0, violations.join(" | "));
        const problems = (await browser.problems()).slice(earlier);
        check("the oscilloscope: no page error and no console error", problems.length === 0, problems.join(" | "));
    } catch (e) {
        check("the oscilloscope's lab went through to the end", false, e.message);
    }
}

// One engine, as a user meets the program there.
async function round(name, start) {
    let browser;
    try {
        browser = await start(name);
    } catch (e) {
        check(`${name} starts`, false, e.message);
        return;
    }
    console.log(`${browser.title}:`);
    try {
        const started = Date.now();
        await browser.goto((browser.seesErrors ? server : watched).url);
        const main = await waitFor("the main window", async () =>
            (await browser.evaluate(probe, "qtWindows")).find(w => w.title === "Ombrix" && w.drawn), 120);
        const seconds = (Date.now() - started) / 1000;
        console.log(`  (the main window was up ${seconds.toFixed(1)} s after navigation)`);
        times.push(`${browser.title} ${seconds.toFixed(1)} s`);
        check("the browser speaks Brazilian Portuguese", (await browser.evaluate(() => navigator.language)) === "pt-BR",
              await browser.evaluate(() => navigator.language));
        const { seen, detail } = await browser.evaluate(probe, "wholeWindowSeen", "Ombrix", true);
        check(`the whole main window is seen at ${await browser.evaluate(() => `${innerWidth}x${innerHeight}`)}`, seen, detail);
        if (shots)
            await browser.screenshot(path.join(shots, `${name}.png`));

        const client = { x: main.x, y: main.y + main.height - kClientHeight };
        const chord = async (modifier, key) => {
            await browser.down(modifier);
            await browser.type(key);
            await browser.up(modifier);
        };
        const shownWindows = () => browser.evaluate(probe, "qtWindows");
        // The menu dropped down before its item's key; a window that did
        // not have the keyboard yet (a busy page) is asked again.
        const menuItem = async (menuKey, itemKey) => {
            for (let attempt = 1; ; attempt++) {
                await browser.click(client.x + 640, client.y + 420); // the schematic: the keyboard back on the window
                await chord("Alt", menuKey);
                const list = await settle(shownWindows, l => l.some(w => w.title === "" && w.drawn && w.width > 0), 15);
                if (list.some(w => w.title === "" && w.drawn && w.width > 0) || attempt === 3)
                    break;
            }
            await browser.type(itemKey);
        };

        // A circuit typed in, in the tab order, then ON.
        await browser.click(client.x + 182, client.y + 131); // R1
        await browser.down("End");
        await browser.up("End");
        await browser.down("Shift");
        await browser.down("Home");
        await browser.up("Home");
        await browser.up("Shift");
        const order = ["R1", "Vi1", "R2", "Vi2", "Rx", "Rf", "LimSup", "LimInf"];
        for (let i = 0; i < order.length; i++) {
            if (i > 0) {
                await browser.down("Tab");
                await browser.up("Tab");
            }
            await browser.type(String(expect.circuit[order[i]]));
        }
        await browser.click(client.x + 56, client.y + 19); // ON
        const vo = await settle(() => browser.evaluate(probe, "described", "Vo"), text => text === expect.vo);
        check(`a circuit typed in and ON: Vo reads "${expect.vo}" as on Linux`, vo === expect.vo, vo);
        await forScreenReaders(browser);

        // Salvar: Alt+A opens Arquivo, S is Salvar.
        await menuItem("a", "s");
        const savedFile = path.join(browser.downloads, "circuito.obx1");
        const saved = await waitFor("the downloaded circuit file", async () => {
            await sleep(300);
            return fs.existsSync(savedFile) && fs.readFileSync(savedFile);
        }, 30).catch(() => null);
        checkSaved(saved, expect.savedFiles);

        // A bad file opened: the error box.
        const bad = path.join(work, "nao-e-circuito.obx1");
        fs.writeFileSync(bad, "isto não é um circuito\r\n");
        await browser.chooseFile(bad, () => menuItem("a", "a"));
        const box = await waitFor("the error box", async () =>
            (await browser.evaluate(probe, "qtWindows")).find(w => w.title === "Ombrix" && w.drawn && w.width < 716), 30).catch(() => null);
        const text = await browser.evaluate(probe, "textWith", "valid integer");
        check("a bad file shows the error box: '' is not a valid integer value.",
              box !== undefined && box !== null && text !== null && text.includes("'' is not a valid integer value."), text);
        await browser.down("Enter");
        await browser.up("Enter");
        const boxShown = list => list.some(w => w.title === "Ombrix" && w.width > 0 && w.width < 716);
        check("Enter answers it", !boxShown(await settle(shownWindows, list => !boxShown(list))));

        const problems = await browser.problems();
        check("no page error and no console error", problems.length === 0, problems.join(" | "));

        await embeddedPage(browser);
        await offlineLink(browser);
        await manualOnPhone(browser, name);
        await oscilloscopeLab(browser, name);
    } catch (e) {
        check(`${browser.title} went through to the end`, false, e.message);
    } finally {
        await browser.close();
    }
}

const server = await serve(process.env.OMBRIX_SITE);
const watched = await serve(process.env.OMBRIX_SITE, kWatch);
const times = [];
try {
    for (const engine of engines)
        await round(engine, { firefox, webkit }[engine]);
    const missing = [...server.missing, ...watched.missing];
    check("every file the page asked for was there", missing.length === 0, missing.join(", "));
} finally {
    server.close();
    watched.close();
}
for (const time of times)
    console.log(`engines: ${time} from navigation to the main window`);
process.exit(summary("engines"));
