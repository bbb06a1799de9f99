// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The curve's sound in the page: the program's score (model/Sonification.h,
// as messages.txt writes it) played through Web Audio as the desktop renders
// it to samples (model/SoundRender.h). Each run of the tone's stretches that
// meet is one oscillator whose frequency ramps exponentially from stretch to
// stretch, a twin of it with the odd harmonics (a PeriodicWave of the
// harmonics 1, 3 and 5 at 1, 0.3 and 0.15) for a negative Vo, the two
// crossed over 10 ms where the timbre changes, through a StereoPanner whose
// pan ramps linearly; each cue a short oscillator with its gain's envelope.
// One sound at a time: a new one replaces what plays. The AudioContext is
// made, or woken, only in a gesture of the student's (wake).
"use strict";

(function () {
    const Context = window.AudioContext || window.webkitAudioContext;
    const kFade = 0.01;         // the tone's fades and timbre changes, s
    const kLead = 0.03;         // from the call to the sound, s
    const kJoined = 1 / 44100;  // stretches closer than a sample meet
    const kPointsPerSecond = 4000; // a cue's envelope
    let context = null;
    let playing = null; // {sources, output, ends}

    function hollowWave(c) {
        return c.createPeriodicWave(new Float32Array([0, 0, 0, 0, 0, 0]), new Float32Array([0, 1, 0, 0.3, 0, 0.15]));
    }

    // One run of stretches that meet: [start, end, hz0, hz1, pan0, pan1, hollow].
    function buildRun(c, run, gain, wave, output, when, sources) {
        const start = when + run[0][0];
        const end = when + run[run.length - 1][1];
        const pure = c.createOscillator();
        const hollow = c.createOscillator();
        hollow.setPeriodicWave(wave);
        const pureGain = c.createGain();
        const hollowGain = c.createGain();
        const envelope = c.createGain();
        const panner = c.createStereoPanner();
        pure.connect(pureGain).connect(envelope);
        hollow.connect(hollowGain).connect(envelope);
        envelope.connect(panner).connect(output);
        let last = null;
        for (const [s0, s1, hz0, hz1, pan0, pan1, h] of run) {
            const t0 = when + s0;
            const t1 = when + s1;
            for (const o of [pure, hollow]) {
                if (!last || last[3] !== hz0)
                    o.frequency.setValueAtTime(hz0, t0);
                o.frequency.exponentialRampToValueAtTime(hz1, t1);
            }
            if (!last || last[5] !== pan0)
                panner.pan.setValueAtTime(pan0, t0);
            panner.pan.linearRampToValueAtTime(pan1, t1);
            if (!last) {
                pureGain.gain.setValueAtTime(1 - h, t0);
                hollowGain.gain.setValueAtTime(h, t0);
            } else if (last[6] !== h) {
                for (const [g, to] of [[pureGain, 1 - h], [hollowGain, h]]) {
                    g.gain.setValueAtTime(1 - to, t0);
                    g.gain.linearRampToValueAtTime(to, t0 + kFade);
                }
            }
            last = [s0, s1, hz0, hz1, pan0, pan1, h];
        }
        const fade = Math.min(kFade, (end - start) / 2);
        envelope.gain.setValueAtTime(0, start);
        envelope.gain.linearRampToValueAtTime(gain, start + fade);
        envelope.gain.setValueAtTime(gain, end - fade);
        envelope.gain.linearRampToValueAtTime(0, end);
        for (const o of [pure, hollow]) {
            o.start(start);
            o.stop(end);
            sources.push(o);
        }
    }

    // A cue: [start, duration, hz, pan, gain, held, hollow]: a quick rise and
    // a decay to silence over its duration; the held reference tone rises in
    // 15 ms, holds and falls over its last 30 ms.
    function buildCue(c, [start, duration, hz, pan, gain, held, hollow], wave, output, when, sources) {
        const o = c.createOscillator();
        if (hollow)
            o.setPeriodicWave(wave);
        o.frequency.value = hz;
        const envelope = c.createGain();
        const panner = c.createStereoPanner();
        panner.pan.value = pan;
        o.connect(envelope).connect(panner).connect(output);
        const attack = held ? 0.015 : 0.003;
        const release = held ? 0.03 : duration;
        const count = Math.max(8, Math.ceil(duration * kPointsPerSecond));
        const curve = new Float32Array(count);
        for (let k = 0; k < count; k++) {
            const t = k / (count - 1) * duration;
            const left = duration - t;
            let e = Math.min(1, t / attack);
            if (left < release)
                e *= held ? left / release : (left / release) ** 2;
            curve[k] = gain * e;
        }
        envelope.gain.value = 0; // (no other event may fall within the curve's time)
        envelope.gain.setValueCurveAtTime(curve, when + start, duration);
        o.start(when + start);
        o.stop(when + start + duration);
        sources.push(o);
    }

    // The score's graph on any BaseAudioContext (an OfflineAudioContext
    // too), into destination, starting at when on its clock.
    function build(c, score, destination, when) {
        const output = c.createGain();
        output.connect(destination);
        const wave = hollowWave(c);
        const sources = [];
        const tone = score.tone;
        for (let first = 0; first < tone.length;) {
            let last = first;
            while (last + 1 < tone.length && Math.abs(tone[last + 1][0] - tone[last][1]) < kJoined)
                last++;
            buildRun(c, tone.slice(first, last + 1), score.gain, wave, output, when, sources);
            first = last + 1;
        }
        for (const cue of score.cues)
            buildCue(c, cue, wave, output, when, sources);
        return { sources, output, ends: when + score.duration };
    }

    function stop() {
        if (!playing)
            return;
        for (const s of playing.sources) {
            try {
                s.stop();
            } catch (e) {
                // (already stopped)
            }
        }
        playing.output.disconnect();
        playing = null;
    }

    window.ombrixSound = {
        // Whether the browser has Web Audio at all.
        available: () => Boolean(Context),
        // In a gesture of the student's: makes or wakes the AudioContext.
        // "ready", "missing" (no Web Audio) or "failed"; failed() is called
        // if it will not start after all.
        wake(failed) {
            if (!Context)
                return "missing";
            try {
                context = context || new Context();
            } catch (e) {
                return "failed";
            }
            if (context.state !== "running") {
                let told = false;
                const check = () => {
                    if (!told && context.state !== "running") {
                        told = true;
                        failed();
                    }
                };
                context.resume().then(check, check);
                setTimeout(check, 2000);
            }
            return "ready";
        },
        play(score) {
            stop();
            if (!context)
                return false;
            playing = build(context, score, context.destination, context.currentTime + kLead);
            return true;
        },
        stop,
        playing: () => Boolean(playing && context && context.currentTime < playing.ends),
        build,
    };
})();
