// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "OscilloscopeJson.h"

#include "OscilloscopeText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ombrix {

namespace {

// The screen: 50 units a division, 0 V on the centre lines.
constexpr double kDivision = 50;
constexpr double kWidth = kDivision * kDivisions;
constexpr double kHeight = kDivision * 8;
// Far enough off the screen to be clipped, near enough for the browser.
constexpr double kFarAway = 20000;

// Takes the first step not below value, so 1500 on the 1-2-5 steps gives 2000 and an exact step
// gives itself. Zero or a negative value gives the smallest step, a value past the end the
// largest. The steps have to be in ascending order for the search, and not empty, since back() is
// read.
std::int64_t onStep(std::int64_t value, const std::vector<std::int64_t>& steps)
{
    const auto at = std::lower_bound(steps.begin(), steps.end(), value);
    return at == steps.end() ? steps.back() : *at;
}

double toDouble(const Real& v)
{
    return static_cast<double>(toLongDouble(v));
}

// A coordinate in tenths of a unit.
void appendCoordinate(std::string& out, double value)
{
    // Room enough because of the clamp below: the longest number is "-20000.0", eight characters
    // and the closing null.
    char text[24];
    std::snprintf(text, sizeof text, "%.1f", std::clamp(value, -kFarAway, kFarAway));
    out.append(text);
}

// Turns volts into screen units, with the scales in mV per division: at 1000 mV/div, 2 V lies two
// divisions right of the centre, x = 250 + 100 = 350. SVG's y grows downwards, so y subtracts: at
// 5000 mV/div, 5 V gives 200 - 50 = 150. It keeps a reference, so the settings must outlive it,
// and their scales must not be zero.
struct Screen {
    const OscilloscopeSettings& s;
    double x(const Real& volts) const { return kWidth / 2 + toDouble(volts) * 1000 / double(s.ch1PerDivision) * kDivision; }
    double y(const Real& volts, std::int64_t perDivision) const
    {
        return kHeight / 2 - toDouble(volts) * 1000 / double(perDivision) * kDivision;
    }
};

// Adds one SVG path command: M starts a new stroke at the point, L draws to it from the last one.
// The letter itself separates the commands, as in "M350.0 150.0L360.0 140.0".
void moveOrLine(std::string& path, bool drawing, double x, double y)
{
    path.push_back(drawing ? 'L' : 'M');
    appendCoordinate(path, x);
    path.push_back(' ');
    appendCoordinate(path, y);
}

// A peak detector's trace: each column a stroke from its lowest to its
// highest value, joined to the next; a point where they are equal. A
// column with the short in Vi2 is left out.
std::string timeTrace(const YTView& v, const Screen& screen, bool output)
{
    const std::int64_t perDivision = output ? screen.s.ch2PerDivision : screen.s.ch1PerDivision;
    std::string path;
    bool drawing = false;
    double last = 0;
    for (std::size_t k = 0; k < v.columns.size(); ++k) {
        const TimeColumn& c = v.columns[k];
        // The short affects only the output's trace. Clearing drawing makes the next good column
        // start with M, so no line is drawn across the gap.
        if (output && c.shortCircuit) {
            drawing = false;
            continue;
        }
        // The middle of the column: with 250 columns each is 2 units wide and the first stands at
        // 1.0.
        const double x = (double(k) + 0.5) * kWidth / double(v.columns.size());
        // The inputs are in mV and become volts here; the outputs are in volts already.
        double a = screen.y(output ? c.outputLow : Real(c.inputLow) / 1000, perDivision);
        double b = screen.y(output ? c.outputHigh : Real(c.inputHigh) / 1000, perDivision);
        if (drawing && std::abs(b - last) < std::abs(a - last))
            std::swap(a, b); // from the end nearer the last point
        moveOrLine(path, drawing, x, a);
        if (b != a)
            moveOrLine(path, true, x, b);
        // The end where this stroke stops, after a possible swap, which the next column is
        // measured from. With last at 100 and a column from 180 to 120, the swap draws 120 first
        // and then 180, so last becomes 180.
        last = b;
        drawing = true;
    }
    return path;
}

// The Vo against input curve, through the points in their order. As in timeTrace, a point with the
// short in Vi2 is skipped and breaks the line, so the parts on either side are not joined.
std::string transferTrace(const XYView& v, const Screen& screen)
{
    std::string path;
    bool drawing = false;
    for (const CurvePoint& pt : v.points) {
        if (pt.result.ShortCircuitVi2) {
            drawing = false;
            continue;
        }
        moveOrLine(path, drawing, screen.x(Real(pt.input) / 1000), screen.y(pt.result.Vo, screen.s.ch2PerDivision));
        drawing = true;
    }
    return path;
}

// Writes ,"name":[x,y] with the comma in front, so the object it goes into must already have a
// member.
void appendPoint(std::string& out, std::string_view name, double x, double y)
{
    out.push_back(',');
    AppendJsonString(out, name);
    out.append(":[");
    appendCoordinate(out, x);
    out.push_back(',');
    appendCoordinate(out, y);
    out.push_back(']');
}

// The corners, where the straight part meets a limit: at the limit's value
// (their saturated neighbour's), their input written.
void appendCorners(std::string& out, const XYView& v, const Screen& screen, std::string_view separator)
{
    out.append(",\"corners\":[");
    bool first = true;
    for (const CornerMark& c : CornerMarks(v)) {
        if (!first)
            out.push_back(',');
        first = false;
        out.append("{\"upper\":").append(c.upper ? "1" : "0");
        // The corner's input is in mV, and screen.x takes volts; the label below is given the mV
        // as they are.
        appendPoint(out, "at", screen.x(c.input / 1000), screen.y(c.vo, screen.s.ch2PerDivision));
        AppendJsonMember(out, "label", MillivoltsText(c.input, separator));
        out.push_back('}');
    }
    out.push_back(']');
}

std::string peaksText(const ChannelPeaks& c, std::string_view separator)
{
    return "máx " + FormatVolts(c.high, separator) + ", mín " + FormatVolts(c.low, separator) + ", pico a pico " +
           FormatVolts(c.PeakToPeak(), separator);
}

void appendTable(std::string& out, const CircuitParams& params, const XYView& xy, std::string_view in,
                 std::string_view separator)
{
    // Used for the caption alone. The rows come from TablePoints, which has to go by the same step
    // for the caption to be true.
    const std::int32_t step = TableStep(xy.range);
    AppendJsonMember(out, "caption",
                 "Pontos X-Y: " + std::string(in) + " de " + MillivoltsText(Real(xy.range.from), separator) + " a " +
                     MillivoltsText(Real(xy.range.to), separator) + ", a cada " +
                     MillivoltsText(Real(step), separator));
    out.append(",\"rows\":[");
    bool first = true;
    for (const CurvePoint& pt : TablePoints(params, xy)) {
        if (!first)
            out.push_back(',');
        first = false;
        out.push_back('[');
        AppendJsonString(out, MillivoltsText(Real(pt.input), separator));
        out.push_back(',');
        // Each row is three texts: the input, Vo and the state. With the short there is no Vo to
        // give, so its text takes that place and the state stays empty.
        AppendJsonString(out, pt.result.ShortCircuitVi2 ? std::string(kShortCircuitText) : FormatVolts(pt.result.Vo, separator));
        out.push_back(',');
        AppendJsonString(out, pt.result.ShortCircuitVi2 ? "" : pt.result.Saturated ? "saturado" : "linear");
        out.push_back(']');
    }
    out.push_back(']');
}

} // namespace

// A JSON text: the quotes, the backslash and control characters escaped;
// everything else as it is (UTF-8).
void AppendJsonString(std::string& out, std::string_view text)
{
    out.push_back('"');
    for (const char c : text) {
        // The cast in the next test matters where char is signed: the bytes of "á" in UTF-8 would
        // be negative, thus below 0x20, and be escaped as control characters.
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out.append(escaped);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

// The comma comes first, so this can't write an object's first member; the frame opens with "on"
// by hand for that reason.
void AppendJsonMember(std::string& out, std::string_view name, std::string_view text)
{
    out.push_back(',');
    AppendJsonString(out, name);
    out.push_back(':');
    AppendJsonString(out, text);
}

// A scale already on a step stays as it is, so passing the settings through again does not move
// the scales. The mode is left alone.
OscilloscopeSettings Sanitized(OscilloscopeSettings s)
{
    s.generator = Clamped(s.generator);
    const std::vector<std::int64_t> volts = VoltScaleSteps();
    s.ch1PerDivision = onStep(s.ch1PerDivision, volts);
    s.ch2PerDivision = onStep(s.ch2PerDivision, volts);
    s.timePerDivision = onStep(s.timePerDivision, TimeScaleSteps());
    return s;
}

std::vector<std::int64_t> VoltScaleSteps()
{
    return ScaleSteps(1, 5000000);
}

std::vector<std::int64_t> TimeScaleSteps()
{
    return ScaleSteps(kMinTimePerDivision, kMaxTimePerDivision);
}

std::string OscilloscopeScalesJson(std::string_view separator)
{
    std::string out = "{\"volts\":[";
    // Writes one list of [value,label] pairs; text makes the label from the step, which is in mV
    // for the volts and in ns for the times.
    const auto list = [&](const std::vector<std::int64_t>& steps, auto text) {
        for (std::size_t k = 0; k < steps.size(); ++k) {
            out.append(k ? ",[" : "[").append(std::to_string(steps[k])).push_back(',');
            AppendJsonString(out, text(steps[k]));
            out.push_back(']');
        }
    };
    list(VoltScaleSteps(), [&](std::int64_t mv) { return VoltsPerDivisionText(mv, separator); });
    out.append("],\"times\":[");
    list(TimeScaleSteps(), [&](std::int64_t ns) { return TimePerDivisionText(ns, separator); });
    out.append("]}");
    return out;
}

std::string FrameDescription(const CircuitParams& params, const OscilloscopeSettings& s, const OscilloscopeFrame* frame,
                             std::string_view separator)
{
    if (!frame)
        return "Simulação desligada. Ligue a simulação (ON) na janela principal para ver as curvas.";
    // The Y-T description also needs the transfer from the X-Y half, so a frame must have both
    // halves filled whichever mode is shown.
    return s.mode == OscilloscopeMode::XY ? DescribeXY(frame->xy, params, s.generator, separator)
                                          : DescribeYT(frame->yt, frame->xy.transfer, params, s.generator, separator);
}

// Uses s as given, without Sanitized: the cursor lies on the trace only if s has the scales the
// frame was drawn with.
void AppendCursor(std::string& out, const OscilloscopeSettings& s, std::int64_t x, const Real& vo, bool shorted)
{
    const Screen screen{s};
    // In Y-T the whole width is kDivisions times the time scale: at 200000 ns/div, 500000 ns gives
    // 500 * 500000 / 2000000 = 125.
    const double across = s.mode == OscilloscopeMode::XY
                              ? screen.x(Real(x) / 1000)
                              : kWidth * double(x) / (double(s.timePerDivision) * kDivisions);
    out.append(",\"cursor\":[");
    appendCoordinate(out, across);
    if (!shorted) {
        out.push_back(',');
        appendCoordinate(out, screen.y(vo, s.ch2PerDivision));
    }
    out.push_back(']');
}

std::string OscilloscopeFrameJson(const CircuitParams& params, bool on, const OscilloscopeSettings& settings,
                                  std::string_view separator)
{
    // Done before ComputeFrame, so that the curves are computed for the same generator and time
    // scale that the labels and coordinates are written with.
    const OscilloscopeSettings s = Sanitized(settings);
    if (!on)
        return OscilloscopeFrameJson(params, s, nullptr, separator, {});
    const OscilloscopeFrame frame = ComputeFrame(params, s.generator, s.timePerDivision);
    return OscilloscopeFrameJson(params, s, &frame, separator, {});
}

// Writes the members common to both modes, then those of the mode shown. A null frame means the
// simulation is off. The frame must come from the same params and settings, since the labels are
// written from the settings and the traces from the frame.
std::string OscilloscopeFrameJson(const CircuitParams& params, const OscilloscopeSettings& settings,
                                  const OscilloscopeFrame* frame, std::string_view separator, std::string_view more)
{
    const OscilloscopeSettings s = Sanitized(settings);
    const bool on = frame != nullptr;
    const bool xyMode = s.mode == OscilloscopeMode::XY;
    const std::string in = InputName(s.generator.input);
    std::string out = "{\"on\":";
    out.append(on ? "1" : "0").append(",\"mode\":").append(xyMode ? "\"xy\"" : "\"yt\"");
    AppendJsonMember(out, "ch1", (xyMode ? "X: CH1 " : "CH1 ") + in + "  " + VoltsPerDivisionText(s.ch1PerDivision, separator));
    AppendJsonMember(out, "ch2", (xyMode ? "Y: CH2 Vo  " : "CH2 Vo  ") + VoltsPerDivisionText(s.ch2PerDivision, separator));
    AppendJsonMember(out, "time", xyMode ? "X-Y" : TimePerDivisionText(s.timePerDivision, separator));
    AppendJsonMember(out, "link", MakeOscilloscopeLink(s.mode, s.generator));
    const std::string gainName = "Ganho (Vo/" + in + "): ";
    // Off, the readouts are dashes and the rows empty, and no curve, trace, corner or operating
    // point is written.
    if (!on) {
        AppendJsonMember(out, "notice", "Simulação desligada");
        AppendJsonMember(out, "desc", FrameDescription(params, s, nullptr, separator));
        AppendJsonMember(out, "read1", "CH1 (" + in + "): —");
        AppendJsonMember(out, "read2", "CH2 (Vo): —");
        AppendJsonMember(out, "gain", gainName + "—");
        AppendJsonMember(out, "caption", "Pontos X-Y: ligue a simulação para vê-los.");
        // more is added as it is, so it must be empty or begin with a comma and hold valid
        // members.
        out.append(",\"saturated\":0,\"rows\":[]").append(more).push_back('}');
        return out;
    }
    const OscilloscopeFrame& f = *frame;
    const Screen screen{s};
    // Each mode warns of the short in its own half of the frame. Without one the notice is still
    // written, as an empty text.
    const bool shortCircuit = xyMode ? f.xy.shortCircuit : f.yt.shortCircuit;
    AppendJsonMember(out, "notice", shortCircuit ? std::string(kShortCircuitText) : std::string());
    AppendJsonMember(out, "desc", FrameDescription(params, s, frame, separator));
    if (xyMode) {
        AppendJsonMember(out, "curve", transferTrace(f.xy, screen));
        appendCorners(out, f.xy, screen, separator);
        // With the short the operating point has no Vo to be placed at, so the member is left out.
        if (!f.xy.operating.result.ShortCircuitVi2)
            appendPoint(out, "operating", screen.x(Real(f.xy.operating.input) / 1000),
                        screen.y(f.xy.operating.result.Vo, s.ch2PerDivision));
    } else {
        AppendJsonMember(out, "trace1", timeTrace(f.yt, screen, false));
        AppendJsonMember(out, "trace2", timeTrace(f.yt, screen, true));
    }
    const Transfer& t = f.xy.transfer;
    // The peaks come from the Y-T half in X-Y mode too, as does the saturation flag below; the
    // gain and the table come from the X-Y half in both modes.
    AppendJsonMember(out, "read1", "CH1 (" + in + "): " + peaksText(f.yt.input, separator));
    AppendJsonMember(out, "read2", "CH2 (Vo): " + (f.yt.output ? peaksText(*f.yt.output, separator)
                                                               : std::string(kShortCircuitText)));
    // The slope is shown if the gain depends on the input or the curve has a linear part;
    // otherwise a dash stands for it.
    AppendJsonMember(out, "gain", gainName + (t.dependsOnInput || t.hasLinear ? GainText(t.slope, separator) : "—"));
    out.append(",\"saturated\":").append(f.yt.clippedHigh || f.yt.clippedLow ? "1" : "0");
    appendTable(out, params, f.xy, in, separator);
    out.append(more).push_back('}');
    return out;
}

} // namespace ombrix
