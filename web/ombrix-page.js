// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Starts the program in the page: downloads it with a progress bar, hands it
// to Qt's loader, lists the example circuits the program offers and, when
// the program ends, moves on to the page that says so.
"use strict";

(function () {
    const screen = document.getElementById("screen");
    const loading = document.getElementById("loading");
    const progress = document.getElementById("progress");
    const status = document.getElementById("status");
    let instance = null;

    // The program's code, compiled while it downloads, with the download's
    // progress shown.
    async function fetchProgram() {
        const response = await fetch("Ombrix.wasm");
        if (!response.ok)
            throw new Error("Ombrix.wasm: " + response.status);
        const total = Number(response.headers.get("Content-Length")) || 0;
        let received = 0;
        const counted = response.body.pipeThrough(new TransformStream({
            transform(chunk, controller) {
                received += chunk.length;
                if (total > 0) {
                    progress.value = received / total;
                    status.textContent = "Carregando… " + Math.floor(100 * received / total) + " %";
                }
                controller.enqueue(chunk);
            },
            flush() {
                status.textContent = "Preparando…";
                progress.removeAttribute("value");
            },
        }));
        const wasm = new Response(counted, { headers: { "Content-Type": "application/wasm" } });
        if (WebAssembly.compileStreaming)
            return WebAssembly.compileStreaming(wasm);
        return WebAssembly.compile(await wasm.arrayBuffer());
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
            button.title = example.file;
            button.addEventListener("click", () => instance && instance.openExample(example.file));
            item.appendChild(button);
            list.appendChild(item);
        }
        document.getElementById("examples").hidden = false;
    };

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
        try {
            instance = await qtLoad({
                qt: {
                    module: fetchProgram(),
                    containerElements: [screen],
                    onLoaded: () => { loading.hidden = true; },
                    onExit: exit => { if (exit.crashed) failed(exit.text || "erro interno"); },
                    entryFunction: window.Ombrix_entry,
                },
            });
        } catch (e) {
            console.error(e);
            failed(String(e && e.message || e));
        }
    }

    start();
})();
