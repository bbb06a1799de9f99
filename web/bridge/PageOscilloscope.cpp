// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "PageOscilloscope.h"

#include "OscilloscopeJson.h"
#include "Page.h"
#include "PageLinks.h"
#include "PlotWalkJson.h"

#include <algorithm>
#include <cmath>

namespace ombrix {

namespace {

// A number the page gave, whole and within [minimum, maximum]; fallback
// when it is no number.
std::int64_t pageNumber(const emscripten::val& settings, const char* name, std::int64_t minimum,
                        std::int64_t maximum, std::int64_t fallback)
{
    const emscripten::val v = settings[name];
    if (v.typeOf().as<std::string>() != "number")
        return fallback;
    const double d = v.as<double>();
    if (!std::isfinite(d))
        return fallback;
    return static_cast<std::int64_t>(std::clamp(std::floor(d), double(minimum), double(maximum)));
}

bool sameFields(const CircuitParams& a, const CircuitParams& b)
{
    return std::all_of(kFields.begin(), kFields.end(), [&](const FieldInfo& f) { return a.*f.member == b.*f.member; });
}

// The frame, computed once for the screen and its keys.
std::string frameNow(WebPage& page)
{
    WebPage::Oscilloscope& o = page.oscilloscope;
    const CircuitParams params = o.params ? *o.params : FieldsOfTheMainWindow();
    const OscilloscopeSettings& s = *o.shown;
    std::optional<OscilloscopeFrame> frame;
    if (o.on)
        frame = ComputeFrame(params, s.generator, s.timePerDivision);
    const OscilloscopeFrame* f = frame ? &*frame : nullptr;
    const std::optional<PlotWalk::Said> followed =
        o.walk.Shows(PlotView{s.mode == OscilloscopeMode::XY, params, s.generator, s.timePerDivision, o.separator,
                              FrameDescription(params, s, f, o.separator), f});
    o.lastFrame = OscilloscopeFrameJson(params, s, f, o.separator, WalkMembers(o.walk, s, followed));
    return o.lastFrame;
}

} // namespace

std::string ShowOscilloscope(emscripten::val settings)
{
    WebPage* page = WebPage::Of();
    if (!page)
        return {};
    WebPage::Oscilloscope& o = page->oscilloscope;
    if (settings.typeOf().as<std::string>() != "object" || settings.isNull()) {
        o.shown.reset();
        o.lastFrame.clear();
        return {};
    }
    OscilloscopeSettings s;
    const emscripten::val mode = settings["mode"];
    s.mode = mode.typeOf().as<std::string>() == "string" && mode.as<std::string>() == "xy" ? OscilloscopeMode::XY
                                                                                           : OscilloscopeMode::YT;
    s.generator.waveform = Waveform(pageNumber(settings, "waveform", 0, 2, 0));
    s.generator.amplitude = std::int32_t(pageNumber(settings, "amplitude", 0, kMaxAmplitude, s.generator.amplitude));
    s.generator.frequency = std::int32_t(pageNumber(settings, "frequency", 1, kMaxFrequency, s.generator.frequency));
    s.generator.input = pageNumber(settings, "input", 0, 1, 0) ? DrivenInput::Vi2 : DrivenInput::Vi1;
    s.ch1PerDivision = pageNumber(settings, "ch1", 1, 5000000, s.ch1PerDivision);
    s.ch2PerDivision = pageNumber(settings, "ch2", 1, 5000000, s.ch2PerDivision);
    s.timePerDivision = pageNumber(settings, "time", kMinTimePerDivision, kMaxTimePerDivision, s.timePerDivision);
    o.shown = Sanitized(s);
    return frameNow(*page);
}

std::string OscilloscopeScales()
{
    WebPage* page = WebPage::Of();
    return OscilloscopeScalesJson(page ? page->oscilloscope.separator : std::string("."));
}

void FollowInPage(const CircuitParams& params, bool on, const std::string& separator)
{
    WebPage* page = WebPage::Of();
    if (!page)
        return;
    WebPage::Oscilloscope& o = page->oscilloscope;
    const bool same = o.params && sameFields(*o.params, params) && o.on == on && o.separator == separator;
    o.params = params;
    o.on = on;
    o.separator = separator;
    // A tick that brings what was shown draws nothing: the display is
    // triggered, so it stands still.
    if (same || !o.shown)
        return;
    const std::string before = o.lastFrame;
    if (frameNow(*page) == before)
        return;
    emscripten::val show = PageFunction("ombrixOscilloscopeFrame");
    if (!show.isUndefined())
        show(o.lastFrame);
}

void TellPageOscilloscopeLink(const OscilloscopeLink& link)
{
    if (link.mode == OscilloscopeMode::Closed && !link.generator)
        return;
    emscripten::val tell = PageFunction("ombrixOscilloscopeLink");
    if (tell.isUndefined())
        return;
    emscripten::val asked = emscripten::val::object();
    asked.set("mode", std::string(link.mode == OscilloscopeMode::XY   ? "xy"
                                  : link.mode == OscilloscopeMode::YT ? "yt"
                                                                      : ""));
    if (link.generator) {
        asked.set("waveform", int(link.generator->waveform));
        asked.set("amplitude", link.generator->amplitude);
        asked.set("frequency", link.generator->frequency);
        asked.set("input", link.generator->input == DrivenInput::Vi2 ? 1 : 0);
    }
    tell(asked);
}

} // namespace ombrix
