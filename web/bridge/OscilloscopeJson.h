// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The page's oscilloscope, computed here from the model (Oscilloscope.h,
// OscilloscopeText.h) and handed to the page as one JSON text a frame: the
// traces as SVG paths on a 500 x 400 screen of 10 x 8 divisions, the
// scales, readouts, the description in words and the X-Y points table, in
// the words and digits of the desktop's window (messages.txt has the form).

#include "Circuit.h"
#include "CircuitLink.h"
#include "Oscilloscope.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

// What the page's controls set.
struct OscilloscopeSettings {
    OscilloscopeMode mode = OscilloscopeMode::YT; // Closed: not shown
    Generator generator;
    std::int64_t ch1PerDivision = 1000;    // mV
    std::int64_t ch2PerDivision = 5000;    // mV
    std::int64_t timePerDivision = 200000; // ns
};

// The settings within what the oscilloscope offers: the generator clamped,
// each scale the nearest 1-2-5 step not below it, within its range.
OscilloscopeSettings Sanitized(OscilloscopeSettings settings);

// The scale steps: V/div (1 mV to 5 kV) and time/div (100 ns to 10 s).
std::vector<std::int64_t> VoltScaleSteps();
std::vector<std::int64_t> TimeScaleSteps();

// The choices of the scales, as the page lists them:
// {"volts":[[1,"1 mV/div"],...],"times":[[100,"100 ns/div"],...]}.
std::string OscilloscopeScalesJson(std::string_view separator);

// One frame, as messages.txt says; on: the simulation runs.
std::string OscilloscopeFrameJson(const CircuitParams& params, bool on, const OscilloscopeSettings& settings,
                                  std::string_view separator);
// The same of a frame computed (none while the simulation is off), with
// more members (",\"name\":...") at its end.
std::string OscilloscopeFrameJson(const CircuitParams& params, const OscilloscopeSettings& settings,
                                  const OscilloscopeFrame* frame, std::string_view separator, std::string_view more);
// The screen's description in words (none: the simulation is off).
std::string FrameDescription(const CircuitParams& params, const OscilloscopeSettings& settings,
                             const OscilloscopeFrame* frame, std::string_view separator);
// ,"cursor":[x,y] on the screen, of the input in mV (X-Y) or the time in ns
// (Y-T) and Vo; [x] where Vo is lost to the short.
void AppendCursor(std::string& out, const OscilloscopeSettings& settings, std::int64_t x, const Real& vo,
                  bool shorted);

// A JSON text, and a member ,"name":"text", for what else the bridge writes.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonMember(std::string& out, std::string_view name, std::string_view text);

} // namespace ombrix
