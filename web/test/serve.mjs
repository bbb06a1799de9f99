// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// A static file server on the loopback address, as any web server would
// serve the site, and Debian's Chromium started headless for it.

import { createRequire } from "node:module";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

import { probe } from "./probes.mjs";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
                ".wasm": "application/wasm", ".svg": "image/svg+xml", ".pdf": "application/pdf",
                ".zip": "application/zip" };

// Serves the folder; every request for a missing file is listed in missing.
// A script given as head goes first into the head of every HTML page: what
// a browser driver without scripts of its own before the page's needs to
// watch the page from its start.
export async function serve(folder, head = "") {
    const root = path.resolve(folder);
    const missing = [];
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
        const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
        if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            missing.push(name);
            response.writeHead(404);
            response.end();
            return;
        }
        let data = fs.readFileSync(file);
        if (head && file.endsWith(".html"))
            data = Buffer.from(data.toString("utf8").replace("<head>", `<head><script>${head}</script>`));
        response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                                  "Content-Length": data.length, "Cache-Control": "no-store" });
        response.end(data);
    });
    await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
    return { url: `http://127.0.0.1:${server.address().port}/`, missing, close: () => server.close() };
}

// Chromium in Brazilian Portuguese, with nothing that would reach out to the
// network on its own.
export async function launch(nodeModules, profile) {
    const require = createRequire(path.join(nodeModules, "index.js"));
    const puppeteer = require("puppeteer-core");
    return puppeteer.launch({
        executablePath: "/usr/bin/chromium",
        headless: true,
        args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--accept-lang=pt-BR", `--user-data-dir=${profile}`],
        env: { ...process.env, LANG: "pt_BR.UTF-8", TZ: "UTC" },
    });
}

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// Waits until look() gives something, or throws after the time limit.
export async function waitFor(what, look, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const value = await look();
        if (value)
            return value;
        if (Date.now() > end)
            throw new Error(`timed out waiting for ${what}`);
        await sleep(100);
    }
}

// The program's windows as the page holds them (see probe's qtWindows).
export function windows(page) {
    return page.evaluate(probe, "qtWindows");
}
