// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// What the oscilloscope shows of the stage, computed from the eight values
// and a function generator's setting: the driven input and Vo against time
// (Y-T), and Vo against the driven input (X-Y), with the corners where the
// straight part meets the limits, its slope and the operating point.
//
// Every plotted point is EvaluateCircuit of the fields with the driven
// input set to an integer number of millivolts, so the curves are the main
// window's own readings. The generator drives one input, whose field holds
// the offset; its output stops at the 32-bit ends a field can hold.

#include "Circuit.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ombrix {

enum class Waveform { Senoidal, Triangular, Quadrada };
enum class DrivenInput { Vi1, Vi2 };

// The generator. An amplitude of 0 is no generator: the input stays at its
// field's value.
struct Generator {
    Waveform waveform = Waveform::Senoidal;
    std::int32_t amplitude = 1000; // mV, peak; 0 to kMaxAmplitude
    std::int32_t frequency = 1000; // Hz; 1 to kMaxFrequency
    DrivenInput input = DrivenInput::Vi1;
};

inline constexpr std::int32_t kMaxAmplitude = 1000000000; // 1000 kV
inline constexpr std::int32_t kMaxFrequency = 1000000;    // 1 MHz

// The generator's setting within its ranges (amplitude and frequency
// clamped).
Generator Clamped(Generator generator) noexcept;

// The generator's value at a phase in [0, 1), from -1 to 1: a sine, a
// triangle rising from 0 like the sine, or a square (+1 on the first half).
double WaveAt(Waveform waveform, double phase) noexcept;

// The driven input's field in a circuit, and the circuit with it set.
std::int32_t DrivenValue(const CircuitParams& params, DrivenInput input) noexcept;
CircuitParams WithInput(CircuitParams params, DrivenInput input, std::int32_t millivolts) noexcept;

// One evaluation at a driven input's value.
struct CurvePoint {
    std::int32_t input = 0; // mV
    CircuitResult result;
};

// Where the straight part meets a limit. The corner is the input at which
// the unlimited output equals the limit (closed form, mV, exact where the
// numbers are); lastLinear and firstSaturated are the integer inputs on
// either side of it as EvaluateCircuit sees them.
struct Corner {
    bool reached = false; // within the inputs a field can hold
    Real input = 0;       // mV
    std::int32_t lastLinear = 0;
    std::int32_t firstSaturated = 0;
};

// Vo as a function of the driven input, the other fields as they stand.
struct Transfer {
    DrivenInput input = DrivenInput::Vi1;
    // Vo moves with the input: false where it stays at one value (R1 = 0,
    // Rx = 0 with Vi2 driven, Rf = 0 with Vi1 driven ...).
    bool dependsOnInput = false;
    Real slope = 0; // dVo/dVin of the straight part, V/V
    // Some integer input leaves the output unsaturated, from linearFrom to
    // linearTo (mV, in increasing order). False with crossed limits, and
    // where the straight part lies beyond what a field can hold.
    bool hasLinear = false;
    std::int32_t linearFrom = 0;
    std::int32_t linearTo = 0;
    Corner upper; // meets LimSup
    Corner lower; // meets LimInf
    bool limitsCrossed = false; // LimInf above LimSup, while one is typed
};

Transfer TransferOf(const CircuitParams& params, DrivenInput input) noexcept;

// The integer inputs swept in X-Y when there is no generator: both corners
// with room around them, and the operating point.
struct InputRange {
    std::int32_t from = 0;
    std::int32_t to = 0;
};
InputRange RangeShowingLimits(const Transfer& transfer, std::int32_t operatingInput) noexcept;

// The X-Y view.
struct XYView {
    Transfer transfer;
    InputRange range;
    std::vector<CurvePoint> points; // increasing input, the corners' neighbours among them
    CurvePoint operating;           // the fields as they stand
    bool shortCircuit = false;      // some point has the short in Vi2: not drawn
};

inline constexpr int kXYSegments = 1000;

XYView ComputeXY(const CircuitParams& params, const Generator& generator);

// A corner as the screens mark it: at its input and at the limit's value
// (its saturated neighbour's Vo), where that neighbour is drawn.
struct CornerMark {
    bool upper = false; // where the straight part meets LimSup
    Real input = 0;     // mV
    Real vo = 0;        // V
};
std::vector<CornerMark> CornerMarks(const XYView& view);

// One column of the Y-T screen: the lowest and highest value over its time
// (a peak detector's column), each an evaluation at an integer input.
struct TimeColumn {
    std::int32_t inputLow = 0; // mV
    std::int32_t inputHigh = 0;
    Real outputLow = 0; // V
    Real outputHigh = 0;
    bool shortCircuit = false; // not drawn
};

// The peaks of one channel over a whole period of the generator.
struct ChannelPeaks {
    Real low = 0; // V
    Real high = 0;
    Real PeakToPeak() const { return high - low; }
};

// The Y-T view: time from the generator's rising zero crossing (the
// trigger) over ten divisions.
struct YTView {
    std::int64_t timePerDivision = 0; // ns
    std::vector<TimeColumn> columns;  // kYTColumns, left to right
    ChannelPeaks input;
    std::optional<ChannelPeaks> output; // none where every Vo has the short
    CurvePoint lowest;                  // the evaluations at the input's extremes
    CurvePoint highest;
    bool clippedHigh = false; // Vo flat at LimSup over part of the period
    bool clippedLow = false;
    bool shortCircuit = false;
};

inline constexpr int kYTColumns = 1000;
inline constexpr int kDivisions = 10;
inline constexpr std::int64_t kMinTimePerDivision = 100;          // ns
inline constexpr std::int64_t kMaxTimePerDivision = 10000000000;  // 10 s

// The generator's lowest and highest values, in mV, within a field's range.
InputRange Swing(const CircuitParams& params, const Generator& generator) noexcept;

YTView ComputeYT(const CircuitParams& params, const Generator& generator, std::int64_t timePerDivision);

// The evaluation at the left edge of a column of the Y-T screen (edge 0 the
// trigger, kYTColumns the screen's right end): the generator's value there,
// as ComputeYT finds it.
CurvePoint TimePoint(const CircuitParams& params, const Generator& generator, std::int64_t timePerDivision,
                     int edge) noexcept;

// One frame: both views.
struct OscilloscopeFrame {
    YTView yt;
    XYView xy;
};

OscilloscopeFrame ComputeFrame(const CircuitParams& params, const Generator& generator,
                               std::int64_t timePerDivision);

// A scale's settings from first to last, as a bench's knob steps: 1, 2
// and 5 times each power of ten.
std::vector<std::int64_t> ScaleSteps(std::int64_t first, std::int64_t last);

// The points of the X-Y table: at every multiple of a step a student would
// read (1, 2 or 5 times a power of ten, in mV) within the range, about
// forty rows.
std::int32_t TableStep(const InputRange& range) noexcept;
std::vector<CurvePoint> TablePoints(const CircuitParams& params, const XYView& view);

} // namespace ombrix
