// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// What the keys on the page's oscilloscope screen (PlotWalk.h) hand to the
// page, as messages.txt says: a key's outcome, the sound's state, and the
// cursor and the monitor mode's words that go with a frame.

#include "OscilloscopeJson.h"
#include "PlotWalk.h"

#include <optional>
#include <string>
#include <string_view>

namespace ombrix {

// ,"cursor":[...] where the cursor stands, ,"place":[index, last, "text"]
// (the screen as a slider), and ,"follow":"..." when the monitor mode says
// something of the frame.
std::string WalkMembers(const PlotWalk& walk, const OscilloscopeSettings& settings,
                        const std::optional<PlotWalk::Said>& followed);

// {"said", "polite", "sound", "stop", "play", "cursor", "place"}.
std::string KeyOutcomeJson(const PlotWalk& walk, const PlotWalk::Outcome& outcome,
                           const OscilloscopeSettings& settings);

// {"on", "inverted", "audio", "hint", "keys", "said"}.
std::string SoundStateJson(const PlotWalk& walk, std::string_view said);

} // namespace ombrix
