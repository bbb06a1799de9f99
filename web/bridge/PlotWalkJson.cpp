// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "PlotWalkJson.h"

#include "ScoreJson.h"

#include <string>

namespace ombrix {

namespace {

// The cursor, where it is drawn, and the slider's place.
void appendCursor(std::string& out, const PlotWalk& walk, const OscilloscopeSettings& settings)
{
    // With no cursor to draw the member is left out altogether, while "place" is written every
    // time.
    if (const std::optional<PlotWalk::Cursor> c = walk.CursorAt())
        AppendCursor(out, settings, c->x, c->vo, c->shorted);
    const PlotWalk::Place p = walk.PlaceNow();
    // The leading comma means that out must already hold a member; index 3 of last 40 gives
    // ,"place":[3,40, and then the text as a JSON string.
    out.append(",\"place\":[").append(std::to_string(p.index)).append(",").append(std::to_string(p.last)).append(",");
    AppendJsonString(out, p.text);
    out.push_back(']');
}

// A bare digit, so the page gets the number 1 or 0 and not true or false.
const char* flag(bool on)
{
    return on ? "1" : "0";
}

} // namespace

// A run of members, each with its comma in front, and no braces: the caller puts it inside an
// object it has already begun.
std::string WalkMembers(const PlotWalk& walk, const OscilloscopeSettings& settings,
                        const std::optional<PlotWalk::Said>& followed)
{
    std::string out;
    appendCursor(out, walk, settings);
    if (followed)
        AppendJsonMember(out, "follow", followed->text);
    return out;
}

std::string KeyOutcomeJson(const PlotWalk& walk, const PlotWalk::Outcome& outcome,
                           const OscilloscopeSettings& settings)
{
    std::string out = "{\"said\":";
    AppendJsonString(out, outcome.said.text);
    out.append(",\"polite\":").append(flag(outcome.said.polite));
    // Read from the walk, not the outcome, so the walk must have taken the key before this is
    // called.
    out.append(",\"sound\":").append(flag(walk.SoundOn()));
    out.append(",\"stop\":").append(flag(outcome.stop));
    // A key that plays nothing still sends the member, as null; the score is only read when there
    // is one.
    out.append(",\"play\":").append(outcome.play ? ScoreJson(*outcome.play) : std::string("null"));
    appendCursor(out, walk, settings);
    out.push_back('}');
    return out;
}

std::string SoundStateJson(const PlotWalk& walk, std::string_view said)
{
    std::string out = "{\"on\":";
    out.append(flag(walk.SoundOn())).append(",\"inverted\":").append(flag(walk.Inverted()));
    // Failed is the fallthrough: a state added to PageAudio would also go out as "failed" until it
    // is named here.
    AppendJsonMember(out, "audio", walk.Audio() == PageAudio::Ready     ? "ready"
                                   : walk.Audio() == PageAudio::Missing ? "missing"
                                                                        : "failed");
    AppendJsonMember(out, "hint", walk.SoundHint());
    AppendJsonMember(out, "keys", PlotWalk::KeysText());
    AppendJsonMember(out, "said", said);
    out.push_back('}');
    return out;
}

} // namespace ombrix
