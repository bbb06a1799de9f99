// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The page's oscilloscope: the page says what its controls set while it
// shows it, and gets a frame (OscilloscopeJson.h) then and whenever a tick
// of the simulation, or its switch, changes what it shows; nothing is
// computed while the page does not show it. A link's osc and ger
// (CircuitLink.h) are handed to the page's controls.

#include "Circuit.h"
#include "CircuitLink.h"

#include <emscripten/val.h>

#include <string>

namespace ombrix {

// The page's calls:
// oscilloscope(settings): shown with these settings ({mode: "yt" | "xy",
// waveform: 0-2, amplitude, frequency, input: 0 | 1, ch1, ch2, time}), or
// hidden with null; gives the frame now ("" when hidden).
std::string ShowOscilloscope(emscripten::val settings);
// oscilloscopeScales(): the scales' choices, in the user's digits.
std::string OscilloscopeScales();
// oscilloscopeKey(key, playing): a key on the screen (PlotWalk.h), "" for
// one it leaves alone; oscilloscopeSound(state): the sound's box and the
// page's Web Audio (PageOscilloscopeKeys.cpp).
std::string OscilloscopeKey(std::string key, bool playing);
std::string OscilloscopeSound(emscripten::val state);

// The fields at a tick, or as the simulation is switched.
void FollowInPage(const CircuitParams& params, bool on, const std::string& separator);

// What an address asks of the oscilloscope, to the page's controls.
void TellPageOscilloscopeLink(const OscilloscopeLink& link);

} // namespace ombrix
