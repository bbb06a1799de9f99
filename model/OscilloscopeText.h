// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The oscilloscope's words: its scales, readouts and the description of
// each view as a teacher would say it, in Portuguese (UTF-8). Every voltage
// and every plain number goes through FormatVolts with the user's decimal
// separator, so the desktop and the page say the same digits.

#include "Oscilloscope.h"

#include <string>
#include <string_view>

namespace ombrix {

const char* InputName(DrivenInput input);  // "Vi1", "Vi2"
const char* WaveformName(Waveform waveform); // "senoidal", "triangular", "quadrada"

// A voltage in mV as shown: "-1,5 V".
std::string MillivoltsText(const Real& millivolts, std::string_view separator);
// A plain number through the volt display, without its unit: "-10".
std::string NumberText(const Real& value, std::string_view separator);
// "5 V/div", "0,5 V/div" (the scale in mV).
std::string VoltsPerDivisionText(std::int64_t millivolts, std::string_view separator);
// "0,4 ms", "0 s" (the time in ns).
std::string TimeText(std::int64_t nanoseconds, std::string_view separator);
// "200 µs/div", "1 ms/div" (the scale in ns).
std::string TimePerDivisionText(std::int64_t nanoseconds, std::string_view separator);
// The slope or gain as the readout shows it: "-10 V/V".
std::string GainText(const Real& slope, std::string_view separator);

// One point as said in a list or a step: "Vi1 -1,2 V, Vo 12 V, saturado".
std::string PointText(const CurvePoint& point, DrivenInput input, std::string_view separator);

// What each view shows, in a few sentences.
std::string DescribeYT(const YTView& view, const Transfer& transfer, const CircuitParams& params,
                       const Generator& generator, std::string_view separator);
std::string DescribeXY(const XYView& view, const CircuitParams& params, const Generator& generator,
                       std::string_view separator);

inline constexpr std::string_view kShortCircuitText = "Curto-circuito em Vi2";

} // namespace ombrix
