// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The browser's program beside a minimal Qt window built the same way, in
// headless Chromium, RUNS times each (medians):
//  - what the page transfers, raw and gzip-compressed;
//  - the time from navigation to the first drawn frame of the main window
//    (for the program that is after its three-second splash, so the time to
//    the splash's first frame is given too);
//  - the renderer's CPU time over SECONDS seconds, the program switched ON
//    and saturated, so that "Saturado" blinks while the displays update.
// Environment: OMBRIX_SITE, OMBRIX_NODE_MODULES, OMBRIX_WORK, RUNS, MEASURE_SECONDS.

import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { launch, serve, sleep, waitFor, windows } from "../test/serve.mjs";

const site = process.env.OMBRIX_SITE;
const work = process.env.OMBRIX_WORK;
const runs = Number(process.env.RUNS || 5);
const seconds = Number(process.env.MEASURE_SECONDS || 20);

const median = values => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// CPU seconds (user + system) of Chromium's renderer processes.
function rendererCpu() {
    const tick = 100; // USER_HZ on Linux
    let total = 0;
    for (const pid of fs.readdirSync("/proc").filter(name => /^\d+$/.test(name))) {
        try {
            const command = fs.readFileSync(`/proc/${pid}/cmdline`, "latin1");
            if (!command.includes("--type=renderer"))
                continue;
            const fields = fs.readFileSync(`/proc/${pid}/stat`, "latin1").split(") ")[1].split(" ");
            total += (Number(fields[11]) + Number(fields[12])) / tick;
        } catch (e) {
            // gone meanwhile
        }
    }
    return total;
}

async function measure(server, page, title, { switchOn, shot }) {
    const browser = await launch(process.env.OMBRIX_NODE_MODULES, `${work}/profile-${title}-${Date.now()}`);
    try {
        const tab = await browser.newPage();
        await tab.setViewport({ width: 1100, height: 700 });
        await tab.setCacheEnabled(false);
        const files = new Set();
        tab.on("response", response => files.add(new URL(response.url()).pathname));
        const start = Date.now();
        await tab.goto(server.url + page, { waitUntil: "domcontentloaded" });
        const first = await waitFor("a first frame", async () => (await windows(tab)).some(w => w.drawn) && Date.now(), 240);
        const main = await waitFor("the main window", async () => (await windows(tab)).find(w => w.title === title && w.drawn), 240);
        const mainAt = Date.now();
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
        const cpuBefore = rendererCpu();
        await sleep(seconds * 1000);
        const cpu = rendererCpu() - cpuBefore;
        if (shot)
            await tab.screenshot({ path: `${work}/${title}.png` });
        let raw = 0;
        let gzip = 0;
        for (const name of files) {
            const file = path.join(site, name.endsWith("/") ? name + "index.html" : name);
            if (!fs.existsSync(file))
                continue;
            const data = fs.readFileSync(file);
            raw += data.length;
            gzip += zlib.gzipSync(data, { level: 9 }).length;
        }
        return { raw, gzip, first: (first - start) / 1000, main: (mainAt - start) / 1000, cpu };
    } finally {
        await browser.close();
    }
}

const server = await serve(site);
const results = { program: [], minimal: [] };
try {
    for (let i = 0; i < runs; i++) {
        // The first run leaves a picture of each page as it was measured.
        results.program.push(await measure(server, "index.html", "Ombrix", { switchOn: true, shot: i === 0 }));
        results.minimal.push(await measure(server, "minimal.html", "Minimal", { switchOn: false, shot: i === 0 }));
        console.log(`run ${i + 1}: program ${JSON.stringify(results.program[i])}`);
        console.log(`run ${i + 1}: minimal ${JSON.stringify(results.minimal[i])}`);
    }
} finally {
    server.close();
}
const row = (name, key, unit, digits) => {
    const p = median(results.program.map(r => r[key]));
    const m = median(results.minimal.map(r => r[key]));
    console.log(`${name.padEnd(34)} ${p.toFixed(digits).padStart(12)} ${m.toFixed(digits).padStart(12)} ${unit.padEnd(3)} ratio ${(p / m).toFixed(2)}`);
};
console.log(`medians of ${runs} runs${" ".repeat(14)}     program      minimal`);
row("transfer, raw", "raw", "B", 0);
row("transfer, gzip -9", "gzip", "B", 0);
row("navigation to first frame", "first", "s", 2);
row("navigation to main window frame", "main", "s", 2);
row(`renderer CPU over ${seconds} s`, "cpu", "s", 2);
