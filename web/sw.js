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
// old caches. The page's own files carry the build in their addresses
// (index.html asks for "Ombrix.wasm?v=BUILD"), so a page of one build
// never runs with a file of another: the page itself comes from the network
// while there is one, and its build's files with it.
//
// (web/stamp.sh writes the build's name and its files below.)
"use strict";

const BUILD = "@BUILD@";
const FILES = [@FILES@];
const CACHE = "ombrix-" + BUILD;
// How long a page waits for the network before it is taken from the
// cache: a link that has dropped may leave a request hanging for minutes.
const NETWORK_WAIT_MS = 6000;

self.addEventListener("install", event => {
    event.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        // The files whose address names the build are the ones the page has
        // just downloaded: the browser's HTTP cache gives them again, asking
        // the server at most whether they changed. The others are asked for
        // anew.
        await Promise.all(FILES.map(async file => {
            const versioned = file.includes("?v=");
            const response = await fetch(file, { cache: versioned ? "default" : "no-cache" });
            if (!response.ok)
                throw new Error(`${file}: ${response.status}`);
            if (file === "./" && !(await response.clone().text()).includes(`data-build="${BUILD}"`))
                throw new Error("the server already has another build");
            await cache.put(file, response);
        }));
        await self.skipWaiting();
    })());
});

self.addEventListener("activate", event => {
    event.waitUntil((async () => {
        for (const name of await caches.keys())
            if (name !== CACHE && name.startsWith("ombrix-"))
                await caches.delete(name);
        await self.clients.claim();
    })());
});

// A page: from the network while there is one, else this build's copy.
async function page(request) {
    const cached = async () => {
        const cache = await caches.open(CACHE);
        const url = new URL(request.url);
        const name = url.pathname.endsWith("/") || url.pathname.endsWith("/index.html") ? "./" : request.url;
        return cache.match(name, { ignoreSearch: name === "./" });
    };
    // Asked of the server every time (it answers "not modified" when the
    // page has not changed): the browser's HTTP cache may hold an older
    // build's page.
    const network = fetch(request.url, { cache: "no-cache", credentials: "same-origin" });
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
// that build still open), else the network.
async function file(request) {
    return (await caches.match(request)) || fetch(request);
}

self.addEventListener("fetch", event => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
        return;
    event.respondWith(request.mode === "navigate" ? page(request) : file(request));
});
