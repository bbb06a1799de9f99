// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The system's sound output: plays a score (Sonification.h) without waiting
// for it, one sound at a time. The desktop's render it to samples
// (SoundRender.h) and hand them to the device. One source file per system, chosen
// by the build: ALSA on Linux (SoundAlsa.cpp, a thread of the output's own
// feeding the device), the waveOut calls on Windows (SoundWindows.cpp), and
// none in the browser (SoundNone.cpp): there the page makes the sound itself
// from the score through Web Audio, so the program's build for the browser
// carries neither the renderer nor a device; it is the score that a browser
// output would hand to the page.
//
// What the page needs, for when the bridge carries the sound: the score of
// a sweep or a step as the program makes it (the tone's stretches: start,
// end, hz0, hz1, pan0, pan1, timbre; the cues: start, duration, hz, pan,
// gain, kind, timbre; the tone's gain), played at once, replacing what
// plays, and a stop. Each stretch is an oscillator frequency ramp
// (exponentialRampToValueAtTime, the rule's own shape) with a StereoPanner's
// pan ramped linearly; the hollow timbre a PeriodicWave of the harmonics 1,
// 3 and 5 at 1, 0.3 and 0.15; each cue a short oscillator with its gain's
// envelope. Whether the page can make sound is the page's to say
// (an AudioContext exists and is allowed to start).

#include "Sonification.h"

#include <memory>

namespace ombrix {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Whether this build can make sound at all.
    virtual bool MakesSound() const = 0;
    // Starts playing, replacing what plays. False when the system has no
    // output to give (no device, or a build without sound); nothing plays.
    virtual bool Play(const SoundScore& score) = 0;
    // Stops what plays, at once; nothing when nothing plays.
    virtual void Stop() = 0;
    // Whether a sound is still being played.
    virtual bool Playing() const = 0;
};

// The system's default output.
std::unique_ptr<SoundOutput> SystemSound();

} // namespace ombrix
