// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The oscilloscope beside the program: its controls, its screen (an SVG of
// 10 x 8 divisions), its readouts and the table of the X-Y points. The
// program computes each frame from its model (web/bridge/OscilloscopeJson.h,
// messages.txt) when the controls change and while the simulation runs;
// this draws what it is given, as text and paths only. The description in
// words is said through the page's live region when it changes, at most
// once a second. The screen is walked with the keys, as on the desktop, a
// slider along the curve whose value is the cursor's point: the program
// says what each key does (web/bridge/PlotWalk.h), and its sound is played
// by sound.js, off until the student turns it on. (A slider, not an
// application: Orca 43 reads an application as a document, in its browse
// mode, silent on Tab and keeping the screen's letters for itself.)
"use strict";

(function () {
    const $ = id => document.getElementById(id);
    const section = $("osc");
    const toggle = $("osc-toggle");
    const kSvg = "http://www.w3.org/2000/svg";
    const kSaidEvery = 1000;
    let instance = null;
    let wanted = false; // shown, or asked for by a link before the program was up
    let lastDescription = "";
    let saidAt = -Infinity;
    let sayLater = null;
    const chart = $("osc-chart");
    const soundBox = $("osc-sound");
    const invertBox = $("osc-invert");
    const say = text => { if (text) window.ombrixAccess?.announce(text, false); };

    const checked = name => document.querySelector(`input[name="${name}"]:checked`).value;
    const setChecked = (name, value) => {
        const radio = document.querySelector(`input[name="${name}"][value="${value}"]`);
        if (radio)
            radio.checked = true;
    };
    // A typed number within its field's range, or the field's last good value.
    function fieldNumber(input) {
        const n = Math.floor(Number(input.value));
        const good = input.value !== "" && Number.isFinite(n) && n >= Number(input.min) && n <= Number(input.max);
        input.setAttribute("aria-invalid", good ? "false" : "true");
        if (good)
            input.dataset.good = String(n);
        return Number(input.dataset.good ?? input.defaultValue);
    }
    function settings() {
        return {
            mode: checked("osc-mode"),
            waveform: Number(checked("osc-wave")),
            amplitude: fieldNumber($("osc-amplitude")),
            frequency: fieldNumber($("osc-frequency")),
            input: Number(checked("osc-input")),
            ch1: Number($("osc-ch1").value),
            ch2: Number($("osc-ch2").value),
            time: Number($("osc-time").value),
        };
    }

    // The choices of the scales, in the program's words (its separator).
    function fillScales() {
        const scales = JSON.parse(instance.oscilloscopeScales());
        for (const [id, list, chosen] of [["osc-ch1", scales.volts, 1000], ["osc-ch2", scales.volts, 5000],
                                          ["osc-time", scales.times, 200000]]) {
            const select = $(id);
            select.replaceChildren(...list.map(([value, text]) => new Option(text, value, false, value === chosen)));
        }
    }

    function refresh() {
        if (!instance || section.hidden)
            return;
        draw(instance.oscilloscope(settings()));
    }

    function show(on) {
        wanted = on;
        section.hidden = !on;
        toggle.setAttribute("aria-expanded", String(on));
        if (!instance)
            return;
        if (on)
            refresh();
        else
            instance.oscilloscope(null);
    }

    function text(id, value) {
        const element = $(id);
        if (element.textContent !== value)
            element.textContent = value;
    }

    // One frame (messages.txt). Only ever set as text and attributes.
    function draw(json) {
        if (!json)
            return;
        const f = JSON.parse(json);
        const xy = f.mode === "xy";
        section.dataset.mode = f.mode;
        text("osc-mode-shown", xy ? "X-Y" : "Y-T");
        text("osc-trigger", xy ? "X: CH1   Y: CH2" : "Disparo: subida do gerador");
        text("osc-state", f.on ? "ON" : "OFF");
        text("osc-scale1", f.ch1);
        text("osc-scale2", f.ch2);
        text("osc-scale-time", f.time);
        $("osc-trace1").setAttribute("d", xy ? "" : f.trace1 || "");
        $("osc-trace2").setAttribute("d", xy ? "" : f.trace2 || "");
        $("osc-curve").setAttribute("d", xy ? f.curve || "" : "");
        const marks = $("osc-marks");
        marks.replaceChildren();
        for (const c of xy ? f.corners || [] : []) {
            const square = document.createElementNS(kSvg, "rect");
            square.setAttribute("x", c.at[0] - 4);
            square.setAttribute("y", c.at[1] - 4);
            square.setAttribute("width", 8);
            square.setAttribute("height", 8);
            square.setAttribute("class", "corner");
            const label = document.createElementNS(kSvg, "text");
            label.setAttribute("x", c.at[0]);
            label.setAttribute("y", c.upper ? c.at[1] - 10 : c.at[1] + 20);
            label.setAttribute("text-anchor", "middle");
            label.textContent = c.label;
            marks.append(square, label);
        }
        if (xy && f.operating) {
            const ring = document.createElementNS(kSvg, "circle");
            ring.setAttribute("cx", f.operating[0]);
            ring.setAttribute("cy", f.operating[1]);
            ring.setAttribute("r", 6);
            ring.setAttribute("class", "operating");
            marks.append(ring);
        }
        text("osc-notice", f.notice);
        $("osc-notice-box").setAttribute("visibility", f.notice ? "visible" : "hidden");
        text("osc-read1", f.read1);
        text("osc-read2", f.read2);
        text("osc-gain", f.gain);
        text("osc-saturated", f.saturated ? "Saturado" : "");
        text("osc-desc", f.desc);
        text("osc-caption", f.caption);
        text("osc-table-input", checked("osc-input") === "1" ? "Vi2" : "Vi1");
        const rows = f.rows.map(([input, vo, state]) => {
            const row = document.createElement("tr");
            const head = document.createElement("th");
            head.scope = "row";
            head.textContent = input;
            const out = document.createElement("td");
            out.textContent = vo;
            const kind = document.createElement("td");
            kind.textContent = state;
            row.append(head, out, kind);
            return row;
        });
        $("osc-rows").replaceChildren(...rows);
        setCursor(f.cursor);
        setPlace(f.place);
        tell(f.desc);
        say(f.follow);
    }

    // The keys' cursor: a dashed line across the screen, a diamond on Vo.
    function setCursor(at) {
        $("osc-cursor").setAttribute("visibility", at ? "visible" : "hidden");
        if (!at)
            return;
        const [x, y] = at;
        $("osc-cursor-line").setAttribute("d", `M${x} 0V400`);
        $("osc-cursor-mark").setAttribute("d", at.length > 1 ? `M${x} ${y - 6}L${x + 6} ${y}L${x} ${y + 6}L${x - 6} ${y}Z` : "");
    }

    // The screen as a slider: the cursor's place along the curve and what it
    // says. Whether its words changed: a screen reader says the focused
    // slider's new value text by itself.
    function setPlace(place) {
        if (!place)
            return false;
        const [index, last, words] = place;
        chart.setAttribute("aria-valuemax", String(last));
        chart.setAttribute("aria-valuenow", String(index));
        if (chart.getAttribute("aria-valuetext") === words)
            return false;
        chart.setAttribute("aria-valuetext", words);
        return true;
    }

    // The sound's state as the program keeps it (messages.txt), told what
    // the page asks; audio: the page's Web Audio woken by this gesture.
    function setSound(asked) {
        if (!instance)
            return;
        if (asked.on)
            asked.audio = window.ombrixSound.wake(soundFailed);
        const state = JSON.parse(instance.oscilloscopeSound(asked));
        soundBox.checked = Boolean(state.on);
        soundBox.disabled = invertBox.disabled = state.audio !== "ready";
        text("osc-sound-hint", state.hint);
        text("osc-keys", state.keys);
        chart.title = state.keys;
        if (!state.on)
            window.ombrixSound.stop();
        say(state.said);
    }
    function soundFailed() {
        setSound({ audio: "failed" });
    }

    function key(event) {
        if (!instance || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey)
            return;
        const json = instance.oscilloscopeKey(event.key, window.ombrixSound.playing());
        if (!json)
            return;
        event.preventDefault();
        const o = JSON.parse(json);
        if (Boolean(o.sound) !== soundBox.checked)
            setSound({ on: Boolean(o.sound) });
        if (o.stop)
            window.ombrixSound.stop();
        if (o.play)
            window.ombrixSound.play(o.play);
        setCursor(o.cursor);
        // A step's point is the slider's new value, said once by the
        // screen reader; the same point again (an end) and the other keys'
        // words through the live region.
        if (!(setPlace(o.place) && o.said === o.place[2]))
            say(o.said);
    }

    // The description, said when it changes, at most once a second: the
    // latest one once the second is over.
    function tell(description) {
        if (description === lastDescription)
            return;
        lastDescription = description;
        if (sayLater)
            return;
        const wait = saidAt + kSaidEvery - performance.now();
        const say = () => {
            sayLater = null;
            saidAt = performance.now();
            window.ombrixAccess?.announce(lastDescription, false);
        };
        if (wait <= 0)
            say();
        else
            sayLater = setTimeout(say, wait);
    }

    // The program's calls: a new frame while the simulation runs, and what
    // a link asks of the oscilloscope (its mode opens it).
    window.ombrixOscilloscopeFrame = json => { if (!section.hidden) draw(json); };
    window.ombrixOscilloscopeLink = asked => {
        if (asked.waveform !== undefined) {
            setChecked("osc-wave", asked.waveform);
            $("osc-amplitude").value = $("osc-amplitude").dataset.good = asked.amplitude;
            $("osc-frequency").value = $("osc-frequency").dataset.good = asked.frequency;
            setChecked("osc-input", asked.input);
        }
        if (asked.mode) {
            setChecked("osc-mode", asked.mode);
            show(true);
        } else {
            refresh();
        }
    };
    // The page's: once the program is up; and the link's part for "Copiar link".
    window.ombrixOscilloscope = {
        started(program) {
            instance = program;
            fillScales();
            setSound({ audio: window.ombrixSound.available() ? "ready" : "missing" });
            show(wanted);
        },
        link: () => instance && !section.hidden ? instance.oscilloscopeLink() : "",
    };

    toggle.addEventListener("click", () => show(section.hidden));
    section.addEventListener("change", event => {
        if (event.target === soundBox || event.target === invertBox)
            setSound({ on: soundBox.checked, inverted: invertBox.checked });
        else
            refresh();
    });
    chart.addEventListener("keydown", key);
    section.addEventListener("input", event => { if (event.target.type === "number") refresh(); });

    // The graticule: the division lines, and the centre lines' small marks.
    const grid = [];
    for (let i = 50; i < 500; i += 50)
        grid.push(`M${i} 0V400`);
    for (let j = 50; j < 400; j += 50)
        grid.push(`M0 ${j}H500`);
    $("osc-grid").setAttribute("d", grid.join(""));
    const ticks = [];
    for (let i = 0; i <= 500; i += 10)
        ticks.push(`M${i} 197V203`);
    for (let j = 0; j <= 400; j += 10)
        ticks.push(`M247 ${j}H253`);
    $("osc-axes").setAttribute("d", ticks.join("") + "M0 200H500M250 0V400");
})();
