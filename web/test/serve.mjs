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
                ".zip": "application/zip", ".png": "image/png", ".webmanifest": "application/manifest+json",
                ".obx1": "text/plain; charset=iso-8859-1" };

// Serves the folder as a school's static web server would: with the dates
// and tags that let a browser ask whether a file changed, and, when the
// browser accepts them, the compressed copies beside the files (.br, .gz).
// Every request for a missing file is listed in missing.
// A script given as head goes first into the head of every HTML page: what
// a browser driver without scripts of its own before the page's needs to
// watch the page from its start. Options:
//   encodings: the compressed copies served, best first (default br, gzip;
//              [] sends every file as it is)
// The server counts what it sends (sent: bytes, headers included; and the
// requests, with their answers), takes another folder (setFolder), and
// can act as a link that has dropped (setOffline).
//   coop:      sends Cross-Origin-Opener-Policy: same-origin, as the
//              README's server lines do (default: not, as a server set up
//              without them)
//   stripHtml: serves a page's address without its ".html", redirecting
//              (308) an address with it there, as some hosts do
// A folder asked for without its "/" is redirected (301) to it.
export async function serve(folder, head = "", { encodings = ["br", "gzip"], coop = false, stripHtml = false } = {}) {
    let root = path.resolve(folder);
    const missing = [];
    const log = [];
    let offline = false;
    const sockets = new Set();
    const suffix = { br: ".br", gzip: ".gz" };
    const server = http.createServer((request, response) => {
        const address = new URL(request.url, "http://x");
        const name = decodeURIComponent(address.pathname);
        let file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
        const answer = (status, headers, body) => {
            log.push({ url: request.url, status, bytes: body ? body.length : 0 });
            if (coop)
                headers["Cross-Origin-Opener-Policy"] = "same-origin";
            response.writeHead(status, headers);
            response.end(body);
        };
        if (file.startsWith(root + path.sep) && fs.existsSync(file) && fs.statSync(file).isDirectory()) {
            answer(301, { Location: address.pathname + "/" + address.search });
            return;
        }
        if (stripHtml && name.endsWith(".html")) {
            answer(308, { Location: address.pathname.slice(0, -".html".length) + address.search });
            return;
        }
        if (stripHtml && !fs.existsSync(file) && fs.existsSync(file + ".html"))
            file += ".html";
        if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            missing.push(name);
            answer(404, {});
            return;
        }
        const accepted = (request.headers["accept-encoding"] || "").split(",").map(e => e.trim().split(";")[0]);
        const injected = head && file.endsWith(".html");
        const encoding = injected ? undefined
                                  : encodings.find(e => accepted.includes(e) && fs.existsSync(file + suffix[e]));
        const sentFile = encoding ? file + suffix[encoding] : file;
        const stat = fs.statSync(sentFile);
        const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? "-" + encoding : ""}"`;
        const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                          "Last-Modified": stat.mtime.toUTCString(), "ETag": tag, "Vary": "Accept-Encoding" };
        if (encoding)
            headers["Content-Encoding"] = encoding;
        if (request.headers["if-none-match"] === tag ||
            (!request.headers["if-none-match"] && request.headers["if-modified-since"] &&
             Date.parse(request.headers["if-modified-since"]) >= Math.floor(stat.mtimeMs / 1000) * 1000)) {
            answer(304, headers);
            return;
        }
        let data = fs.readFileSync(sentFile);
        if (injected)
            data = Buffer.from(data.toString("utf8").replace("<head>", `<head><script>${head}</script>`));
        headers["Content-Length"] = data.length;
        answer(200, headers, data);
    });
    // What goes over the wire: every byte written to a connection.
    let sent = 0;
    server.on("connection", socket => {
        if (offline) {
            socket.destroy();
            return;
        }
        sockets.add(socket);
        socket.on("close", () => sockets.delete(socket));
        const write = socket.write;
        socket.write = function (chunk, ...rest) {
            if (chunk)
                sent += typeof chunk === "string" ? Buffer.byteLength(chunk) : chunk.length;
            return write.call(this, chunk, ...rest);
        };
    });
    await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`, missing, log,
        get sent() { return sent; },
        resetCount() { sent = 0; log.length = 0; },
        setFolder(other) { root = path.resolve(other); },
        setOffline(value) {
            offline = value;
            if (offline)
                for (const socket of sockets)
                    socket.destroy();
        },
        close: () => { for (const socket of sockets) socket.destroy(); server.close(); },
    };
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

// The time limits below are those of a busy two-core machine: a test waits
// for what it checks, and only a program that never gets there makes it
// wait that long.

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

// Looks until ok() accepts what look() gives, or the time limit passes, and
// gives the last thing looked at: the check that follows judges it, and
// shows it when it fails.
export async function settle(look, ok, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const value = await look();
        if (ok(value) || Date.now() > end)
            return value;
        await sleep(100);
    }
}

// The program's windows as the page holds them (see probe's qtWindows).
export function windows(page) {
    return page.evaluate(probe, "qtWindows");
}
