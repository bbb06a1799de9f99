// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The page's oscilloscope as a student meets it, for any engine's driver:
// the probes run inside the page (self-contained, sent as their source),
// the checks of the inversor's lab run on what they bring back.
//   driver.evaluate(oscilloscopeShown)

// What the oscilloscope shows: its texts, its traces' points ([x, y] on the
// 500 x 400 screen), the marks, the table and what the live region said.
export function oscilloscopeShown() {
    const t = id => document.getElementById(id).textContent;
    const points = id => [...(document.getElementById(id).getAttribute("d") || "").matchAll(/[ML](-?[\d.]+) (-?[\d.]+)/g)]
        .map(m => [Number(m[1]), Number(m[2])]);
    const ring = document.querySelector("#osc-marks circle");
    return {
        hidden: document.getElementById("osc").hidden,
        mode: document.querySelector('input[name="osc-mode"]:checked').value,
        amplitude: document.getElementById("osc-amplitude").value,
        notice: document.getElementById("osc-notice-box").getAttribute("visibility") === "visible" ? t("osc-notice") : "",
        scales: [t("osc-scale1"), t("osc-scale2"), t("osc-scale-time")],
        read: [t("osc-read1"), t("osc-read2"), t("osc-gain"), t("osc-saturated")],
        desc: t("osc-desc"),
        trace1: points("osc-trace1"),
        trace2: points("osc-trace2"),
        curve: points("osc-curve"),
        corners: [...document.querySelectorAll("#osc-marks text")].map(e => e.textContent),
        operating: ring ? [Number(ring.getAttribute("cx")), Number(ring.getAttribute("cy"))] : null,
        caption: t("osc-caption"),
        headers: [...document.querySelectorAll("#osc thead th")].map(e => e.textContent),
        rows: [...document.querySelectorAll("#osc-rows tr")].map(r => [...r.cells].map(c => c.textContent)),
        svgRole: document.getElementById("osc-screen").getAttribute("role"),
        heard: document.getElementById("program-news").textContent,
    };
}

// The oscilloscope's controls as the page names them for a screen reader:
// by their aria-label, their label's text, or the element that labels
// them; their role, and whether Tab reaches them.
export function oscilloscopeControls() {
    const section = document.getElementById("osc");
    // A label's own text, without the control inside it (a select's options).
    const labelText = label => {
        const copy = label.cloneNode(true);
        copy.querySelectorAll("input, select").forEach(c => c.remove());
        return copy.textContent;
    };
    const nameOf = e => (e.getAttribute("aria-label") ?? (e.labels?.[0] ? labelText(e.labels[0]) : "")).replace(/\s+/g, " ").trim();
    return [...section.querySelectorAll("input, select, [role]")].map(e => ({
        id: e.id || `${e.name}=${e.value}`,
        name: e.getAttribute("aria-labelledby") ? document.getElementById(e.getAttribute("aria-labelledby")).textContent : nameOf(e),
        role: e.getAttribute("role") ?? (e.type === "number" ? "spinbutton" : e.type === "radio" ? "radio" : e.tagName.toLowerCase()),
        tabbable: e.tabIndex >= 0,
    }));
}

// The oscilloscope at the window's size: whether it stays inside the page's
// width (the page may be wider for the program's screen alone, where the
// browser shows no zoomed-out layout), and which of its controls cannot be
// reached: scrolled to, the point at its middle is not itself or its label.
export function oscilloscopeFit() {
    const width = document.documentElement.clientWidth;
    const main = getComputedStyle(document.querySelector("main"));
    const programWidth = document.getElementById("stage").offsetWidth + parseFloat(main.paddingLeft) + parseFloat(main.paddingRight);
    const section = document.getElementById("osc");
    window.scrollTo(0, 0);
    const r = section.getBoundingClientRect();
    const unreachable = [...section.querySelectorAll("input, select, #osc-points")].filter(c => {
        c.scrollIntoView({ block: "center", inline: "nearest" });
        const b = c.getBoundingClientRect();
        const x = b.left + b.width / 2;
        const y = b.top + b.height / 2;
        const hit = document.elementFromPoint(x, y);
        return !(b.width > 0 && b.left >= 0 && b.right <= width + 0.5 && hit &&
                 (c.contains(hit) || hit.closest("label")?.control === c));
    }).map(c => c.id || `${c.name}=${c.value}`);
    window.scrollTo(0, 0);
    return {
        width, height: document.documentElement.clientHeight, scrollWidth: document.documentElement.scrollWidth,
        programWidth, left: r.left + window.scrollX, right: r.right + window.scrollX, unreachable,
    };
}

// Whether the fit is good: the oscilloscope inside the page's width and
// its controls reachable; no sideways scrolling where the program's
// screen fits, and none wider than the program's screen where it does not.
export function oscilloscopeFits(fit) {
    const sideways = fit.scrollWidth > Math.max(fit.width, fit.programWidth) + 1 ||
        (fit.width >= fit.programWidth && fit.scrollWidth > fit.width + 1);
    return fit.left >= -0.5 && fit.right <= fit.width + 0.5 && !sideways && fit.unreachable.length === 0;
}

// "Saturado" watched for 3 s: its blink's timing and its opacity sampled
// every 200 ms, each change to it, what the live region was given, and
// whether it is in a live region itself.
export async function saturatedWatch() {
    const label = document.getElementById("osc-saturated");
    const news = document.getElementById("program-news");
    let changed = 0;
    const said = [];
    const labelWatch = new MutationObserver(list => { changed += list.length; });
    labelWatch.observe(label, { childList: true, characterData: true, subtree: true, attributes: true });
    // (What the live region gets: a paragraph for each text said.)
    const newsWatch = new MutationObserver(list => {
        for (const m of list)
            said.push(...[...m.addedNodes].map(n => n.textContent));
    });
    newsWatch.observe(news, { childList: true, characterData: true, subtree: true });
    const [blink] = label.getAnimations();
    const samples = [];
    for (let i = 0; i < 17; i++) {
        samples.push({ at: blink ? Number(blink.currentTime) : null, opacity: getComputedStyle(label).opacity });
        await new Promise(resolve => setTimeout(resolve, 200));
    }
    labelWatch.disconnect();
    newsWatch.disconnect();
    const timing = blink?.effect.getComputedTiming();
    return { text: label.textContent, changed, said, samples, animations: label.getAnimations().length,
             timing: timing ? [Number(timing.duration), String(timing.iterations)] : null,
             inLiveRegion: label.closest("[aria-live], [role=status], [role=alert], [role=log]") !== null };
}

// Whether it blinks as the main window's "Saturado" does, 800 ms shown and
// 800 ms hidden, by the page's style alone: its text set once, nothing said
// again, always there for a screen reader.
export function blinking(b) {
    // Each sample shown in the first half of a period, hidden in the
    // second (those within 20 ms of a toggle left aside).
    const phase = at => at % 1600;
    const off = b.samples.filter(x => x.at !== null && Math.abs(phase(x.at) - 800) > 20 && phase(x.at) > 20 && phase(x.at) < 1580 &&
                                      x.opacity !== (phase(x.at) < 800 ? "1" : "0"));
    return [
        ["\"Saturado\" blinks: 800 ms shown, 800 ms hidden, over and over",
         b.text === "Saturado" && JSON.stringify(b.timing) === JSON.stringify([1600, "Infinity"]) && off.length === 0 &&
         b.samples.some(x => x.opacity === "0") && b.samples.some(x => x.opacity === "1"), JSON.stringify([b.timing, off, b.samples])],
        ["  its text set once, not said again in 3 s, in no live region",
         b.changed === 0 && !b.said.some(t => /satura/i.test(t)) && !b.inLiveRegion, JSON.stringify([b.changed, b.said, b.inLiveRegion])],
    ];
}

// A volt on the screen: 50 units a division, 0 V at 200.
const volts = (y, perDivision) => (200 - y) / 50 * perDivision;

// The inversor's lab in Y-T (Vi1 at 0, a 2 V 1 kHz sine into Vi1, the
// scales 1 V/div and 5 V/div): [what, ok, detail] for each check.
export function inversorYT(s) {
    const ys1 = s.trace1.map(p => p[1]);
    const ys2 = s.trace2.map(p => p[1]);
    // After the trigger the input is small: Vo is -10 times it (each an
    // integer number of millivolts, so from 0,15 V on).
    const ratios = [];
    for (let k = 10; k < 40 && k < s.trace1.length && k < s.trace2.length; k++)
        ratios.push(volts(s.trace2[k][1], 5000) / volts(s.trace1[k][1], 1000));
    return [
        ["the scales written: 1 V/div, 5 V/div, 200 µs/div",
         s.scales[0] === "CH1 Vi1  1 V/div" && s.scales[1] === "CH2 Vo  5 V/div" && s.scales[2] === "200 µs/div",
         JSON.stringify(s.scales)],
        ["CH1 swings ±2 V", ys1.length > 0 && Math.abs(volts(Math.min(...ys1), 1) - 2) < 0.01 &&
         Math.abs(volts(Math.max(...ys1), 1) + 2) < 0.01, `${Math.min(...ys1)} ${Math.max(...ys1)}`],
        ["CH2 flat at +15 V and -15 V over many columns",
         ys2.filter(y => y === 50).length > 50 && ys2.filter(y => y === 350).length > 50,
         `${ys2.filter(y => y === 50).length} ${ys2.filter(y => y === 350).length}`],
        ["Vo inverted and ten times larger where unclipped", ratios.length === 30 && ratios.every(r => Math.abs(r + 10) < 0.1),
         ratios.join(" ")],
        ["readouts: peaks, the gain -10 V/V, \"Saturado\"",
         s.read[0].startsWith("CH1 (Vi1): máx 2 V") && s.read[1].startsWith("CH2 (Vo): máx 15 V") &&
         s.read[2] === "Ganho (Vo/Vi1): -10 V/V" && s.read[3] === "Saturado", JSON.stringify(s.read)],
        ["the description says inverted and clipped", /invertid/.test(s.desc) && /satura|limit/i.test(s.desc), s.desc],
    ];
}

// The same in X-Y: the corners, the table, the description.
export function inversorXY(s) {
    const row = at => s.rows.find(r => r[0] === at)?.[1];
    return [
        ["X-Y: the corners at -1,5 V and 1,5 V", JSON.stringify([...s.corners].sort()) === JSON.stringify(["-1,5 V", "1,5 V"]),
         JSON.stringify(s.corners)],
        ["  the operating point marked; the scale written as X-Y", s.operating !== null && s.scales[2] === "X-Y",
         JSON.stringify([s.operating, s.scales])],
        ["  the points table: caption, header cells, Vi1 -1,5 V and 1,5 V give 15 V and -15 V, 1 V gives -10 V",
         s.caption.startsWith("Pontos X-Y: Vi1 de -2 V a 2 V") && s.headers.join("|") === "Vi1|Vo|Estado" &&
         row("-1,5 V") === "15 V" && row("1,5 V") === "-15 V" && row("1 V") === "-10 V" && s.rows.length > 20,
         JSON.stringify([s.caption, s.headers, row("-1,5 V"), row("1,5 V"), row("1 V"), s.rows.length])],
        ["  the description says where the curve meets the limits", /-1,5 V/.test(s.desc) && /[^-]1,5 V/.test(s.desc), s.desc],
    ];
}
