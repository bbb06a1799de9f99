// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Keeps the program for use without the network. On the first visit it
// keeps every file of this build in a cache named after the build, but the
// PDF manual, which is kept once it has been opened (the accessible manual,
// Ombrix.html, is kept from the first visit); from then on the files come
// from that cache, and a school whose link drops still has the program,
// its examples and its manual.
//
// A new build on the server has another name, so another service worker:
// the browser installs it on the next visit with the network, it keeps the
// new build's files in a cache of its own, then takes over and deletes the
// old caches of this folder (another folder of the same server, last
// year's Ombrix beside this year's, keeps its own). The page's own files carry the build in their addresses
// (index.html asks for "Ombrix.wasm?v=BUILD"), so a page of one build
// never runs with a file of another: the page itself comes from the network
// while there is one, and its build's files with it. Each file kept is
// checked against the hash stamp.sh wrote for it: a server that has the
// new build's page and worker but still some of the old build's files (an
// upload half done) fails the install, which the browser tries again on a
// later visit, and the page (whose scripts carry their hashes) refuses the
// old scripts.
//
// (web/stamp.sh writes the build's name and its files below.)
"use strict";

const BUILD = "@BUILD@";
// Each file with the SHA-256 of its bytes (the page, "./", carries the
// build's name instead: a server may add to a page).
const FILES = [@FILES@];
// The caches of this folder: "ombrix <folder's address> <build>".
const OURS = "ombrix " + self.registration.scope + " ";
const CACHE = OURS + BUILD;
// How long a page waits for the network before it is taken from the
// cache: a link that has dropped may leave a request hanging for minutes.
const NETWORK_WAIT_MS = 6000;

const hex = bytes => [...new Uint8Array(bytes)].map(b => b.toString(16).padStart(2, "0")).join("");

// A response as the browser may hand it to any request: one that came
// through a redirect is made anew, with the bytes it ended with (a page
// given the redirected response itself fails to load).
async function unredirected(response) {
    if (!response.redirected)
        return response;
    return new Response(await response.blob(),
                        { status: response.status, statusText: response.statusText, headers: response.headers });
}

self.addEventListener("install", event => {
    event.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        // The files whose address names the build are the ones the page has
        // just downloaded: the browser's HTTP cache gives them again, asking
        // the server at most whether they changed. The others are asked for
        // anew.
        // (What the HTTP cache gives under a versioned name may be what a
        // half-done upload gave under it: then the server is asked again.)
        const get = async (file, mode) => {
            const response = await unredirected(await fetch(file, { cache: mode }));
            if (!response.ok)
                throw new Error(`${file}: ${response.status}`);
            return response;
        };
        const isThisBuilds = async (response, hash) => hash
            ? hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer())) === hash
            : (await response.clone().text()).includes(`data-build="${BUILD}"`);
        await Promise.all(FILES.map(async ([file, hash]) => {
            const versioned = file.includes("?v=");
            let response = await get(file, versioned ? "default" : "no-cache");
            if (versioned && !(await isThisBuilds(response, hash)))
                response = await get(file, "no-cache");
            if (!(await isThisBuilds(response, hash)))
                throw new Error(`${file}: the server has another build's file`);
            await cache.put(file, response);
        }));
        await self.skipWaiting();
    })().catch(async error => {
        await caches.delete(CACHE);
        throw error;
    }));
});

// Taking over: the older builds' caches of this folder go. (A cache named
// "ombrix-BUILD" is an older worker's, which named its caches by the build
// alone: it goes when it holds this folder's page.)
self.addEventListener("activate", event => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            const older = name.startsWith(OURS) && name !== CACHE;
            if (older || (name.startsWith("ombrix-") && await (await caches.open(name)).match(self.registration.scope)))
                await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

// A page: from the network while there is one, else this build's copy. A
// redirect is handed to the browser, which follows it as without a worker.
async function page(request) {
    const cached = async () => {
        const cache = await caches.open(CACHE);
        const url = new URL(request.url);
        const name = url.pathname.endsWith("/") || url.pathname.endsWith("/index.html") ? "./" : request.url;
        // (A server that leaves ".html" out of its addresses.)
        return await cache.match(name, { ignoreSearch: name === "./" }) ||
            (/\/[^./]+$/.test(url.pathname) ? cache.match(url.origin + url.pathname + ".html") : undefined);
    };
    // Asked of the server every time (it answers "not modified" when the
    // page has not changed): the browser's HTTP cache may hold an older
    // build's page.
    const network = fetch(request.url, { cache: "no-cache", credentials: "same-origin", redirect: "manual" });
    network.catch(() => {}); // (answered below)
    let timer;
    const late = new Promise(resolve => { timer = setTimeout(resolve, NETWORK_WAIT_MS); });
    try {
        const first = await Promise.race([network, late]);
        if (first) {
            await keep(request, first);
            return first;
        }
        const copy = await cached();
        return copy || await network;
    } catch (error) {
        const copy = await cached();
        if (copy)
            return copy;
        throw error;
    } finally {
        clearTimeout(timer);
    }
}

// A page that came whole from this site is kept in this build's cache, so
// that a file left out of the first visit (the PDF manual, the largest of
// them) is there without the network once it has been opened.
async function keep(request, response) {
    if (!response.ok || response.redirected || response.type !== "basic" || response.status !== 200)
        return;
    const url = new URL(request.url);
    if (url.pathname.endsWith("/") || url.pathname.endsWith("/index.html"))
        return; // the page itself, kept as "./" at the install
    const cache = await caches.open(CACHE);
    await cache.put(url.origin + url.pathname, response.clone());
}

// Any other file: this build's copy (or an older build's, for a page of
// that build still open), else the network; another build's file (a page
// newer than this worker) from the server itself, not from the browser's
// HTTP cache, which may hold what a half-done upload gave under its name.
async function file(request) {
    const copy = await caches.match(request);
    if (copy)
        return copy;
    return fetch(new URL(request.url).searchParams.has("v") ? new Request(request, { cache: "no-cache" }) : request);
}

self.addEventListener("fetch", event => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
        return;
    event.respondWith(request.mode === "navigate" ? page(request) : file(request));
});
