// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Starts the program in the page: downloads it with a progress bar, hands it
// to Qt's loader, lists the example circuits the program offers, has the
// browser keep the program for use without the network (sw.js) and, when
// the program ends, moves on to the page that says so. On a screen smaller
// than the page it has the browser show the page zoomed out. A circuit or
// an example named in the page's address opens once the main window is up
// (the program reads the address), "Copiar link" copies such an address for
// the circuit in the window, "Salvar" has the browser keep the file the
// program wrote, and inside another page's frame the page shows the
// program alone.
"use strict";

(function () {
    // Inside a frame of another page (a class's page, a course platform):
    // the program alone. (A frame of another site cannot look at its
    // parent, but can compare it with itself.)
    const embedded = window.self !== window.top;
    if (embedded)
        document.documentElement.classList.add("embedded");

    // A phone's screen is smaller than the program's window: narrower, or,
    // turned sideways, lower. There the page asks for a layout as large as
    // the page needs, and the browser shows it zoomed out to the screen:
    // the whole window, with no sideways scrolling. Qt draws into its
    // canvases at the device pixel ratio times that zoom, so the window
    // stays sharp, and a tap lands where the browser shows it. Where the
    // screen is large enough, the page keeps the device's own width.
    // (Browsers that show no zoomed-out layout, as on a computer, ignore the
    // request.)
    const viewport = document.querySelector('meta[name="viewport"]');
    const page = document.querySelector("main");
    const stage = document.getElementById("stage");
    let fittedWidth = 0;
    function fitToScreen() {
        // The screen in the page's pixels at the browser's zoom of 1,
        // whatever the page's zoom is now.
        const shown = window.visualViewport;
        const scale = shown ? shown.scale : 1;
        const screenWidth = Math.round(shown ? shown.width * scale : window.innerWidth);
        const screenHeight = shown ? shown.height * scale : window.innerHeight;
        // Only a new width (the phone turned) fits the page again: the
        // keyboard coming and going changes the height alone.
        if (screenWidth === fittedWidth)
            return;
        fittedWidth = screenWidth;
        const style = getComputedStyle(page);
        const pageWidth = stage.offsetWidth + parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
        const pageHeight = stage.offsetHeight + parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
        // The zoom rounded up to four places, the layout's width up to a
        // whole pixel: the page fits the screen within a fraction of a pixel.
        const zoom = Math.ceil(10000 * Math.min(screenWidth / pageWidth, screenHeight / pageHeight)) / 10000;
        const wanted = zoom < 1 ? "width=" + Math.ceil(screenWidth / zoom) + ", initial-scale=" + zoom
                                : "width=device-width, initial-scale=1";
        if (viewport.content !== wanted)
            viewport.content = wanted;
    }
    // (In a frame the program keeps its own size, centred in a larger
    // frame, a smaller one scrolling to the rest: Qt 6.8.2 maps a pointer
    // by the event's unscaled offset plus the difference of the scaled
    // places of the elements, and takes its screen's size from the scaled
    // element, so a CSS zoom or transform would put clicks beside the
    // controls, as README's "On a phone" says.)
    if (!embedded) {
        fitToScreen();
        window.addEventListener("resize", fitToScreen);
    }

    const screen = document.getElementById("screen");
    const loading = document.getElementById("loading");
    const progress = document.getElementById("progress");
    const status = document.getElementById("status");
    let instance = null;

    // What the page says when the server has files of another build beside
    // this page (an upload under way).
    const kOtherBuild = "o servidor tem arquivos de outra versão (uma atualização em andamento?). " +
        "Recarregue a página daqui a alguns minutos.";

    // The browser's HTTP cache may keep what a half-done upload gave under
    // this build's names: those files are asked for anew, for the reload.
    function refreshed(files) {
        for (const f of files)
            fetch(f.src, { cache: "reload" }).catch(() => {});
    }

    // The build this page belongs to (web/stamp.sh writes it into the page):
    // its files are asked for under addresses that name it.
    const build = document.documentElement.dataset.build || "";
    const ofThisBuild = file => build ? file + "?v=" + encodeURIComponent(build) : file;

    // The program's code, compiled while it downloads, with the download's
    // progress shown. The progress counts the program's own bytes, against
    // its size as the page gives it: a server that sends it compressed
    // gives only the compressed size.
    async function fetchProgram() {
        const response = await fetch(ofThisBuild("Ombrix.wasm"));
        if (!response.ok)
            throw new Error("Ombrix.wasm: " + response.status);
        const sent = response.headers.get("Content-Encoding") ? 0 : Number(response.headers.get("Content-Length"));
        const total = Number(document.documentElement.dataset.wasmSize) || sent || 0;
        let received = 0;
        const counted = response.body.pipeThrough(new TransformStream({
            transform(chunk, controller) {
                received += chunk.length;
                if (total > 0) {
                    const part = Math.min(1, received / total);
                    progress.value = part;
                    status.textContent = "Carregando… " + Math.floor(100 * part) + " %";
                }
                controller.enqueue(chunk);
            },
            flush() {
                status.textContent = "Preparando…";
                progress.removeAttribute("value");
            },
        }));
        // The program's bytes are checked against the hash the page carries
        // (where the browser can hash: https:// or this computer), so that a
        // half-done upload of a new build never runs the old program.
        const wanted = document.documentElement.dataset.wasmSha256;
        let body = counted;
        let hashed = null;
        if (wanted && window.crypto?.subtle) {
            const [forCode, forHash] = counted.tee();
            body = forCode;
            hashed = new Response(forHash).arrayBuffer().then(bytes => crypto.subtle.digest("SHA-256", bytes));
        }
        const wasm = new Response(body, { headers: { "Content-Type": "application/wasm" } });
        const code = WebAssembly.compileStreaming ? await WebAssembly.compileStreaming(wasm)
                                                  : await WebAssembly.compile(await wasm.arrayBuffer());
        if (hashed && [...new Uint8Array(await hashed)].map(b => b.toString(16).padStart(2, "0")).join("") !== wanted) {
            refreshed([{ src: ofThisBuild("Ombrix.wasm") }]);
            throw new Error(kOtherBuild);
        }
        return code;
    }

    // Called by the program once its window is up.
    window.ombrixStarted = function (examples) {
        const list = document.getElementById("example-list");
        list.replaceChildren();
        for (const example of examples) {
            const item = document.createElement("li");
            const button = document.createElement("button");
            button.type = "button";
            button.textContent = example.title;
            button.dataset.file = example.file;
            button.addEventListener("click", () => instance && instance.openExample(example.file));
            // A click or a tap leaves the keyboard with the program, where
            // the opened circuit is.
            button.addEventListener("mousedown", event => event.preventDefault());
            item.appendChild(button);
            list.appendChild(item);
        }
        document.getElementById("examples").hidden = false;
        fieldsOpened();
        keepForOffline();
    };

    // Called by the program once an example from the list, or a circuit an
    // address brought, is in its fields: said politely, as the keyboard
    // stays where it was. The title is only ever text.
    window.ombrixOpened = function (title, fromAddress) {
        const shown = title || "circuito do link";
        window.ombrixAccess?.announce("Aberto: " + shown, false);
        linkTitle.value = title;
        showLinkMessage("");
        fieldsOpened();
        if (fromAddress)
            document.title = shown + " – Ombrix";
    };

    // "Salvar": the file the program wrote, to keep. Where the browser can
    // ask where to keep a file (Chromium, Edge) its save dialog asks, with
    // the program's one filter, and once the file is written the circuit is
    // said saved, under the name chosen (a screen reader hears nothing else
    // of it); a cancelled dialog does nothing, and a write that fails goes
    // back to the program, whose error box says so. Where the browser
    // cannot ask, or may not from here (inside another site's frame), the
    // file is a download, which the browser keeps as it keeps any.
    window.ombrixSave = async function (view, name) {
        const bytes = new Uint8Array(view); // a copy: the program's memory moves on
        let file;
        try {
            file = await window.showSaveFilePicker({
                suggestedName: name,
                types: [{ description: "Ombrix File", accept: { "application/x-ombrix": [".obx1"] } }],
                excludeAcceptAllOption: true,
            });
        } catch (e) {
            if (e?.name !== "AbortError") {
                download(bytes, name);
                fieldsOpened();
            }
            return;
        }
        let writable = null;
        try {
            writable = await file.createWritable();
            await writable.write(bytes);
            await writable.close();
        } catch (e) {
            writable?.abort().catch(() => {});
            instance?.saveFailed(String(e?.name ?? ""));
            return;
        }
        fieldsOpened();
        window.ombrixAccess?.announce("Circuito salvo: " + file.name, false);
    };

    function download(bytes, name) {
        const address = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
        const link = document.createElement("a");
        link.href = address;
        link.download = name;
        link.hidden = true;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(address), 60000);
    }

    // An address that carries no circuit: the program says why, and the
    // page shows it (and says it) as text.
    const linkMessage = document.getElementById("link-message");
    const linkMessageText = document.getElementById("link-message-text");
    function showLinkMessage(text) {
        linkMessageText.textContent = text;
        linkMessage.hidden = !text;
    }
    window.ombrixLinkRefused = function (message) {
        showLinkMessage(message);
        window.ombrixAccess?.announce(message, false);
    };
    document.getElementById("link-message-close").addEventListener("click", () => showLinkMessage(""));

    // A new fragment typed into the address bar (or a link to this page
    // followed from it) opens what it carries, as on arrival. Another site
    // can change the address too (a page that opened this one, or frames
    // it), so when the fields have changed since their circuit was opened
    // the page asks first, in a line of its own with two buttons; the
    // student's circuit stays until "Abrir o circuito do endereço" is
    // pressed. A burst of new addresses leaves that one question, which
    // opens the address as it is when it is answered; "Manter o meu
    // circuito" puts the address back as it was.
    const fragmentOf = address => {
        const hash = address.indexOf("#");
        return hash < 0 ? "" : address.slice(hash + 1);
    };
    // The fields as "Copiar link" reads them, when their circuit was opened
    // (at the start, from the list or an address, or saved), and the
    // address the page had then. (Until the program's instance is known the
    // start's reading waits for it.)
    let openedFields = null;
    let fieldsOpenedLater = true;
    let openedAddress = location.href;
    function fieldsOpened() {
        fieldsOpenedLater = !instance;
        if (instance)
            openedFields = instance.circuitLink("");
    }
    const fieldsChanged = () => openedFields !== null && instance.circuitLink("") !== openedFields;
    const ask = document.getElementById("link-ask");
    let focusBeforeAsking = null;
    function closeAsk() {
        ask.hidden = true;
        const back = focusBeforeAsking;
        focusBeforeAsking = null;
        if (back && back.isConnected)
            back.focus();
    }
    function openAddressed() {
        openedAddress = location.href;
        instance.openLink(fragmentOf(openedAddress));
    }
    window.addEventListener("hashchange", () => {
        if (!instance)
            return;
        if (!fieldsChanged() || !fragmentOf(location.href)) { // (an empty fragment opens nothing)
            openAddressed();
            return;
        }
        if (!ask.hidden)
            return;
        focusBeforeAsking = document.activeElement;
        ask.hidden = false;
        const keep = document.getElementById("link-ask-keep");
        keep.focus();
        // (A frame that does not have the browser's focus cannot take it:
        // there the question is said.)
        if (document.activeElement !== keep || !document.hasFocus())
            window.ombrixAccess?.announce(document.getElementById("link-ask-text").textContent, false);
    });
    document.getElementById("link-ask-open").addEventListener("click", () => {
        closeAsk();
        openAddressed();
    });
    document.getElementById("link-ask-keep").addEventListener("click", () => {
        history.replaceState(history.state, "", openedAddress);
        closeAsk();
    });
    ask.addEventListener("keydown", event => {
        if (event.key === "Escape") {
            event.preventDefault();
            document.getElementById("link-ask-keep").click();
        }
    });

    // "Copiar link": the page's address with the circuit in the window, to
    // the clipboard. Where the browser refuses (a plain http:// server, a
    // refused permission), the address is shown selected, to be copied by
    // hand; it is shown in any case, to be seen.
    const linkTitle = document.getElementById("link-title");
    // Entered, the title is selected whole, as the program's fields are: a
    // title typed then replaces the example's.
    linkTitle.addEventListener("focus", () => linkTitle.select());
    linkTitle.addEventListener("mousedown", event => {
        if (document.activeElement !== linkTitle) {
            event.preventDefault();
            linkTitle.focus();
        }
    });
    const linkAddress = document.getElementById("link-address");
    async function copyLink() {
        if (!instance)
            return;
        const oscilloscope = window.ombrixOscilloscope?.link() || "";
        const address = location.href.split("#")[0] + "#" + instance.circuitLink(linkTitle.value) +
            (oscilloscope ? "&" + oscilloscope : "");
        linkAddress.value = address;
        linkAddress.hidden = false;
        let copied = false;
        try {
            await navigator.clipboard.writeText(address);
            copied = true;
        } catch (e) {
            linkAddress.focus();
            linkAddress.select();
            try {
                copied = document.execCommand("copy");
            } catch (e2) {
                copied = false;
            }
        }
        // Seen beside the button; heard through the page's live region.
        document.getElementById("link-state").textContent = copied ? "Link copiado." : "Copie o link selecionado (Ctrl+C).";
        window.ombrixAccess?.announce(copied ? "Link copiado"
            : "O navegador não deixou copiar o link: ele está selecionado no campo abaixo do botão; copie com Ctrl+C.",
                                      false);
    }
    document.getElementById("copy-link").addEventListener("click", copyLink);

    // Once the program is up (so that nothing competes with its download),
    // the service worker keeps this build for use without the network. A
    // browser has service workers only on https:// or on this computer
    // (localhost); on a plain http:// server the page goes on as it is,
    // and the browser's HTTP cache still spares the download next time.
    function keepForOffline() {
        if (!build || !("serviceWorker" in navigator))
            return;
        navigator.serviceWorker.register("sw.js").catch(error => console.warn("Ombrix offline: " + error));
    }

    // Called by the program when its main window closes ("Sair").
    window.ombrixEnded = function () {
        location.replace("encerrado.html");
    };

    function failed(text) {
        loading.hidden = false;
        progress.hidden = true;
        status.textContent = "O Ombrix parou: " + text;
    }

    async function start() {
        // A script of another build was refused (its hash is not the one
        // the page carries).
        if (typeof qtLoad !== "function" || typeof window.Ombrix_entry !== "function" || !window.ombrixAccess) {
            refreshed(document.querySelectorAll("script[integrity]"));
            failed(kOtherBuild);
            return;
        }
        try {
            const started = await qtLoad({
                qt: {
                    module: fetchProgram(),
                    containerElements: [screen],
                    onLoaded: () => { loading.hidden = true; },
                    onExit: exit => { if (exit.crashed) failed(exit.text || "erro interno"); },
                    entryFunction: window.Ombrix_entry,
                },
            });
            instance = started;
            window.ombrixOscilloscope?.started(instance);
            if (fieldsOpenedLater)
                fieldsOpened();
        } catch (e) {
            console.error(e);
            failed(String(e && e.message || e));
        }
    }

    start();
})();
