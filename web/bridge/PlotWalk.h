// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The page's oscilloscope screen walked with the keys and heard, as the
// desktop's window is (ui/PlotExplorer.h): the same keys, places, words and
// scores, from the model (OscilloscopeExplore.h, Sonification.h). The page
// names the key (a KeyboardEvent's key) and plays the score it is handed
// (web/sound.js). The sound is off until the student turns it on, by the
// box or the key O; the page says whether it can make sound at all.

#include "Circuit.h"
#include "Oscilloscope.h"
#include "OscilloscopeExplore.h"
#include "Sonification.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

// What the screen shows now; frame: none while the simulation is off.
struct PlotView {
    bool xy = false;
    CircuitParams params;
    Generator generator;
    std::int64_t timePerDivision = 0;
    std::string separator;
    std::string description;
    const OscilloscopeFrame* frame = nullptr;
};

// Whether the page can make sound: it has Web Audio and it started, it has
// none, or it would not start.
enum class PageAudio { Ready, Missing, Failed };

class PlotWalk {
public:
    struct Said {
        std::string text;
        bool polite = false;
    };
    struct Outcome {
        Said said;
        std::optional<SoundScore> play; // replaces what plays
        bool stop = false;
    };
    struct Cursor {
        std::int64_t x = 0; // the input in mV (X-Y), the time in ns (Y-T)
        Real vo = 0;
        bool shorted = false;
    };
    // The screen as a slider along the curve: the cursor's place (before
    // any step, where the first step goes), the last place, and what the
    // place says; while there are none, 0, 0 and the description.
    struct Place {
        std::size_t index = 0;
        std::size_t last = 0;
        std::string text;
    };

    // The screen drawn anew; what the monitor mode says of it, if anything.
    std::optional<Said> Shows(const PlotView& view);
    // A key on the screen; none for a key it leaves alone (Esc while
    // nothing plays, so that it goes on to the page).
    std::optional<Outcome> Key(std::string_view key, bool playing);
    // Where the cursor is drawn, if anywhere.
    std::optional<Cursor> CursorAt() const;
    Place PlaceNow() const;

    bool SoundOn() const { return soundOn_; }
    bool Inverted() const { return inverted_; }
    PageAudio Audio() const { return audio_; }
    // The box's state and the page's sound; on stays off without sound.
    void SetSound(bool on, bool inverted, PageAudio audio);
    // Said first of the screen: how to turn the sound on and off, or why
    // there is none. The same while the sound is on and off, so that the
    // key O changes no description (the key says the new state).
    std::string SoundHint() const;
    // The keys, as the page has them.
    static std::string KeysText();

private:
    Outcome moveTo(std::size_t index);
    Outcome step(std::ptrdiff_t by);
    std::size_t startPlace() const;
    Outcome play();
    Said switchSound();
    Said switchMonitor();
    std::optional<Said> follow();
    const SoundCurve& curve();

    PlotView view_;
    bool on_ = false; // a frame is shown
    DrivenInput input_ = DrivenInput::Vi1;
    std::string sentence_;
    CurvePoint operating_;
    std::vector<ExplorePlace> places_;
    std::optional<std::size_t> at_;
    bool monitoring_ = false;
    std::string followed_;
    std::optional<SoundCurve> curve_; // Y-T's made when first needed
    bool soundOn_ = false;
    bool inverted_ = false;
    PageAudio audio_ = PageAudio::Ready;
};

} // namespace ombrix
