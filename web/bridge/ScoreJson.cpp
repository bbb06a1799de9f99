// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "ScoreJson.h"

#include <cstdio>
#include <initializer_list>

namespace ombrix {

namespace {

// Seven digits: a microsecond, a thousandth of a hertz, far finer than an
// ear, and a 3 s sweep's thousands of stretches kept short.
void appendNumber(std::string& out, double n)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.7g", n);
    out.append(text);
}

void appendNumbers(std::string& out, std::initializer_list<double> numbers)
{
    out.push_back('[');
    for (const double n : numbers) {
        if (out.back() != '[')
            out.push_back(',');
        appendNumber(out, n);
    }
    out.push_back(']');
}

} // namespace

std::string ScoreJson(const SoundScore& score)
{
    std::string out = "{\"duration\":";
    appendNumber(out, score.duration);
    out.append(",\"gain\":");
    appendNumber(out, score.toneGain);
    out.append(",\"tone\":[");
    for (std::size_t k = 0; k < score.tone.size(); ++k) {
        const ToneStretch& s = score.tone[k];
        if (k)
            out.push_back(',');
        appendNumbers(out, {s.start, s.end, s.hz0, s.hz1, s.pan0, s.pan1, s.timbre == Timbre::Hollow ? 1.0 : 0.0});
    }
    out.append("],\"cues\":[");
    for (std::size_t k = 0; k < score.cues.size(); ++k) {
        const Cue& c = score.cues[k];
        if (k)
            out.push_back(',');
        appendNumbers(out, {c.start, c.duration, c.hz, c.pan, c.gain, c.kind == CueKind::Reference ? 1.0 : 0.0,
                            c.timbre == Timbre::Hollow ? 1.0 : 0.0});
    }
    out.append("]}");
    return out;
}

} // namespace ombrix
