// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The page's calls for its oscilloscope screen's keys and sound
// (PageOscilloscope.h, PlotWalk.h).

#include "Page.h"
#include "PageOscilloscope.h"
#include "PlotWalkJson.h"

namespace ombrix {

namespace {

bool given(const emscripten::val& state, const char* name, bool fallback)
{
    const emscripten::val v = state[name];
    return v.typeOf().as<std::string>() == "boolean" ? v.as<bool>() : fallback;
}

} // namespace

std::string OscilloscopeKey(std::string key, bool playing)
{
    WebPage* page = WebPage::Of();
    if (!page || !page->oscilloscope.shown)
        return {};
    WebPage::Oscilloscope& o = page->oscilloscope;
    const std::optional<PlotWalk::Outcome> outcome = o.walk.Key(key, playing);
    return outcome ? KeyOutcomeJson(o.walk, *outcome, *o.shown) : std::string();
}

std::string OscilloscopeSound(emscripten::val state)
{
    WebPage* page = WebPage::Of();
    if (!page)
        return {};
    PlotWalk& walk = page->oscilloscope.walk;
    PageAudio audio = walk.Audio();
    if (state.typeOf().as<std::string>() == "object" && !state.isNull()) {
        const emscripten::val a = state["audio"];
        if (a.typeOf().as<std::string>() == "string") {
            const std::string name = a.as<std::string>();
            audio = name == "missing" ? PageAudio::Missing : name == "failed" ? PageAudio::Failed : PageAudio::Ready;
        }
    } else {
        state = emscripten::val::object();
    }
    const bool failedNow = audio == PageAudio::Failed && walk.Audio() != PageAudio::Failed;
    walk.SetSound(given(state, "on", walk.SoundOn()), given(state, "inverted", walk.Inverted()), audio);
    return SoundStateJson(walk, failedNow ? walk.SoundHint() : std::string());
}

} // namespace ombrix
