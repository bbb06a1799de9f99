// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The browser's program beside a minimal Qt window built the same way, in
// headless Chromium, RUNS times each (medians), each visit in a new profile:
//  - what a first visit costs over the wire (headers included, the service
//    worker's keeping of the build too), from a server that sends the
//    compressed copies (brotli), and from one that only does gzip; the raw
//    size of the files it loaded; what a second visit costs;
//  - the time from navigation to the first drawn frame of the main window
//    (for the program that is after its three-second splash, so the time to
//    the splash's first frame is given too), and again on a school's link,
//    2 Mbit/s with 150 ms latency, and on one student's share of it, 0.26
//    Mbit/s (Chromium's network emulation);
//  - the renderer's CPU time over SECONDS seconds, the program switched ON
//    and saturated, so that "Saturado" blinks while the displays update.
// Environment: OMBRIX_SITE, OMBRIX_NODE_MODULES, OMBRIX_WORK, RUNS, MEASURE_SECONDS.

import fs from "node:fs";
import path from "node:path";

import { launch, serve, sleep, waitFor, windows } from "../test/serve.mjs";

const site = process.env.OMBRIX_SITE;
const work = process.env.OMBRIX_WORK;
const runs = Number(process.env.RUNS || 5);
const seconds = Number(process.env.MEASURE_SECONDS || 20);
const schoolLink = { download: 2e6 / 8, upload: 2e6 / 8, latency: 150 };
// One student's share of a Brazilian school's link (about 0.26 Mbit/s).
const pupilLink = { download: 0.26e6 / 8, upload: 0.26e6 / 8, latency: 150 };

const median = values => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The parent of a process, or 0.
function parentOf(pid) {
    try {
        return Number(fs.readFileSync(`/proc/${pid}/stat`, "latin1").split(") ")[1].split(" ")[1]);
    } catch (e) {
        return 0;
    }
}

// CPU seconds (user + system) of the renderer processes of the Chromium
// whose browser process is root (not those of another Chromium on the
// machine).
function rendererCpu(root) {
    const tick = 100; // USER_HZ on Linux
    let total = 0;
    for (const pid of fs.readdirSync("/proc").filter(name => /^\d+$/.test(name))) {
        try {
            const command = fs.readFileSync(`/proc/${pid}/cmdline`, "latin1");
            if (!command.includes("--type=renderer"))
                continue;
            let up = Number(pid);
            for (let i = 0; i < 8 && up > 1 && up !== root; i++)
                up = parentOf(up);
            if (up !== root)
                continue;
            const fields = fs.readFileSync(`/proc/${pid}/stat`, "latin1").split(") ")[1].split(" ");
            total += (Number(fields[11]) + Number(fields[12])) / tick;
        } catch (e) {
            // gone meanwhile
        }
    }
    return total;
}

// The raw size of the files a server sent (answers 200).
function rawBytes(server) {
    let raw = 0;
    for (const request of server.log) {
        const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
        const file = path.join(site, name.endsWith("/") ? name + "index.html" : name);
        if (request.status === 200 && fs.existsSync(file))
            raw += fs.statSync(file).size;
    }
    return raw;
}

// One visit in a new profile; throttled: on that link (Chromium's network
// emulation), and only the time to the main window is taken.
async function measure(server, page, title, { switchOn, shot, throttled }) {
    const browser = await launch(process.env.OMBRIX_NODE_MODULES, `${work}/profile-${title}-${Date.now()}`);
    try {
        const tab = await browser.newPage();
        await tab.setViewport({ width: 1100, height: 700 });
        if (throttled)
            await tab.emulateNetworkConditions(throttled);
        server.resetCount();
        const start = Date.now();
        await tab.goto(server.url + page, { waitUntil: "domcontentloaded" });
        const first = await waitFor("a first frame", async () => (await windows(tab)).some(w => w.drawn) && Date.now(), 600);
        const main = await waitFor("the main window", async () => (await windows(tab)).find(w => w.title === title && w.drawn), 600);
        const mainAt = Date.now();
        if (throttled)
            return (mainAt - start) / 1000;
        // The build kept by the service worker, where the page has one.
        await tab.evaluate(async () => {
            if (!document.documentElement.dataset.build || !navigator.serviceWorker)
                return;
            await navigator.serviceWorker.ready;
            for (let i = 0; i < 300 && !(await caches.keys()).length; i++)
                await new Promise(resolve => setTimeout(resolve, 100));
        });
        await sleep(500);
        const wire = server.sent;
        const raw = rawBytes(server);
        if (switchOn) {
            const top = main.y + main.height - 484;
            await tab.mouse.click(main.x + 56, top + 19); // ON
            await tab.mouse.click(main.x + 182, top + 131); // R1
            await tab.keyboard.press("End");
            await tab.keyboard.down("Shift");
            await tab.keyboard.press("Home");
            await tab.keyboard.up("Shift");
            await tab.keyboard.type("0"); // R1 = 0: saturated, "Saturado" blinks
            await sleep(500);
        }
        const cpuBefore = rendererCpu(browser.process().pid);
        await sleep(seconds * 1000);
        const cpu = rendererCpu(browser.process().pid) - cpuBefore;
        if (shot)
            await tab.screenshot({ path: `${work}/${title}.png` });
        await tab.close();
        // A second visit, in the same profile.
        server.resetCount();
        const again = await browser.newPage();
        await again.setViewport({ width: 1100, height: 700 });
        await again.goto(server.url + page, { waitUntil: "domcontentloaded" });
        await waitFor("the main window again", async () => (await windows(again)).find(w => w.title === title && w.drawn), 240);
        await sleep(500);
        const repeat = server.sent;
        return { wire, raw, repeat, first: (first - start) / 1000, main: (mainAt - start) / 1000, cpu };
    } finally {
        await browser.close();
    }
}

const brotli = await serve(site, "", { encodings: ["br", "gzip"] });
const gzip = await serve(site, "", { encodings: ["gzip"] });
const results = { program: [], minimal: [] };
const pages = { program: ["index.html", "Ombrix", true], minimal: ["minimal.html", "Minimal", false] };
try {
    for (let i = 0; i < runs; i++) {
        for (const [which, [page, title, switchOn]] of Object.entries(pages)) {
            // The first run leaves a picture of each page as it was measured.
            const visit = await measure(brotli, page, title, { switchOn, shot: i === 0 });
            const gzipOnly = await measure(gzip, page, title, { switchOn: false });
            const mainThrottled = await measure(brotli, page, title, { throttled: schoolLink });
            const mainPupil = await measure(brotli, page, title, { throttled: pupilLink });
            results[which].push({ ...visit, wireGzip: gzipOnly.wire, mainThrottled, mainPupil });
            console.log(`run ${i + 1}: ${which} ${JSON.stringify(results[which][i])}`);
        }
    }
} finally {
    brotli.close();
    gzip.close();
}
const row = (name, key, unit, digits) => {
    const p = median(results.program.map(r => r[key]));
    const m = median(results.minimal.map(r => r[key]));
    console.log(`${name.padEnd(44)} ${p.toFixed(digits).padStart(12)} ${m.toFixed(digits).padStart(12)} ${unit.padEnd(3)} ratio ${(p / m).toFixed(2)}`);
};
console.log(`medians of ${runs} runs${" ".repeat(24)}     program      minimal`);
row("first visit over the wire, brotli", "wire", "B", 0);
row("first visit over the wire, gzip only", "wireGzip", "B", 0);
row("first visit, raw size of the files", "raw", "B", 0);
row("second visit over the wire", "repeat", "B", 0);
row("navigation to first frame", "first", "s", 2);
row("navigation to main window frame", "main", "s", 2);
row("main window at 2 Mbit/s and 150 ms", "mainThrottled", "s", 2);
row("main window at 0.26 Mbit/s and 150 ms", "mainPupil", "s", 2);
row(`renderer CPU over ${seconds} s`, "cpu", "s", 2);
