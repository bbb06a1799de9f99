// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "PlotWalk.h"

#include "OscilloscopeText.h"

#include <algorithm>

namespace ombrix {

namespace {

constexpr std::string_view kNoWebAudioText = "Este navegador não produz som; as teclas continuam dizendo cada ponto.";

// Characters, not bytes, of a UTF-8 text.
std::size_t characters(std::string_view text)
{
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string noSoundText(PageAudio audio)
{
    return std::string(audio == PageAudio::Missing ? kNoWebAudioText : kNoSoundOutputText);
}

bool letter(std::string_view key, char lower)
{
    return key.size() == 1 && (key[0] == lower || key[0] == lower - 'a' + 'A');
}

} // namespace

std::string PlotWalk::KeysText()
{
    // The page has no window of the oscilloscope's own for Esc to close.
    std::string keys(kPlotKeysText);
    const std::string_view closing = ", ou fecha a janela";
    if (const std::size_t at = keys.find(closing); at != std::string::npos)
        keys.erase(at, closing.size());
    return keys;
}

void PlotWalk::SetSound(bool on, bool inverted, PageAudio audio)
{
    audio_ = audio;
    soundOn_ = on && audio == PageAudio::Ready;
    inverted_ = inverted;
}

std::string PlotWalk::SoundHint() const
{
    if (audio_ != PageAudio::Ready)
        return noSoundText(audio_);
    return std::string(kSoundKeyText);
}

std::optional<PlotWalk::Said> PlotWalk::Shows(const PlotView& view)
{
    const bool modeChanged = view.xy != view_.xy;
    const bool wasOn = at_.has_value();
    const std::int64_t wasAt = wasOn ? places_[*at_].x : 0;
    view_ = view;
    view_.frame = nullptr;
    on_ = view.frame != nullptr;
    places_.clear();
    curve_.reset();
    if (on_) {
        const XYView& xy = view.frame->xy;
        input_ = xy.transfer.input;
        operating_ = xy.operating;
        places_ = view.xy ? XYPlaces(view.params, xy) : YTPlaces(view.params, view.generator, view.timePerDivision);
        sentence_ = view.xy ? XYSweepSentence(xy, view.params, view.separator)
                            : YTSweepSentence(view.frame->yt, view.separator);
        if (view.xy)
            curve_ = XYSoundCurve(xy, view.params);
    }
    if (modeChanged || places_.empty() || !wasOn)
        at_.reset();
    else
        at_ = NearestPlace(places_, wasAt);
    if (monitoring_ && on_)
        return follow();
    return std::nullopt;
}

std::optional<PlotWalk::Cursor> PlotWalk::CursorAt() const
{
    if (monitoring_ && on_)
        return view_.xy ? std::optional(Cursor{operating_.input, operating_.result.Vo,
                                               operating_.result.ShortCircuitVi2})
                        : std::nullopt;
    if (!at_)
        return std::nullopt;
    const ExplorePlace& p = places_[*at_];
    return Cursor{p.x, p.point.result.Vo, p.point.result.ShortCircuitVi2};
}

std::optional<PlotWalk::Outcome> PlotWalk::Key(std::string_view key, bool playing)
{
    const auto said = [](std::string text) { return Outcome{Said{std::move(text)}, std::nullopt, false}; };
    if (key == "ArrowLeft")
        return step(-1);
    if (key == "ArrowRight")
        return step(1);
    if (key == "PageDown")
        return step(-kPageSteps);
    if (key == "PageUp")
        return step(kPageSteps);
    if (key == "Home" || key == "End") {
        if (places_.empty())
            return said(view_.description);
        return moveTo(key == "Home" ? 0 : places_.size() - 1);
    }
    if (key == " " || letter(key, 'p'))
        return play();
    if (letter(key, 's') || (key == "Escape" && playing))
        return Outcome{Said{std::string(kSoundStoppedText)}, std::nullopt, true};
    if (letter(key, 'm'))
        return said(switchMonitor().text);
    if (letter(key, 'd'))
        return said(view_.description);
    if (letter(key, 'h'))
        return said(KeysText());
    if (letter(key, 'o')) {
        Outcome o = said(switchSound().text);
        o.stop = !soundOn_;
        return o;
    }
    return std::nullopt;
}

const SoundCurve& PlotWalk::curve()
{
    if (!curve_)
        curve_ = YTSoundCurve(view_.params, view_.generator, view_.timePerDivision);
    return *curve_;
}

PlotWalk::Outcome PlotWalk::moveTo(std::size_t index)
{
    const ExplorePlace& to = places_[index];
    const std::int64_t from = at_ ? places_[*at_].x : to.x;
    at_ = index;
    monitoring_ = false;
    Outcome o{Said{PlaceText(to, view_.xy, input_, view_.separator)}, std::nullopt, false};
    if (soundOn_) {
        SoundScore score = StepScore(curve(), double(from), double(to.x), inverted_);
        if (score.cues.empty())
            o.stop = true;
        else
            o.play = std::move(score);
    }
    return o;
}

std::size_t PlotWalk::startPlace() const
{
    return view_.xy ? NearestPlace(places_, operating_.input) : 0;
}

PlotWalk::Place PlotWalk::PlaceNow() const
{
    if (places_.empty()) // its description, said beside it, tells why
        return Place{0, 0, std::string(kNoCurveText)};
    const std::size_t index = at_.value_or(startPlace());
    return Place{index, places_.size() - 1, PlaceText(places_[index], view_.xy, input_, view_.separator)};
}

PlotWalk::Outcome PlotWalk::step(std::ptrdiff_t by)
{
    if (places_.empty())
        return Outcome{Said{view_.description}, std::nullopt, false};
    return moveTo(SteppedPlace(places_.size(), at_, startPlace(), monitoring_, view_.xy, by));
}

PlotWalk::Outcome PlotWalk::play()
{
    const auto said = [](std::string text) { return Outcome{Said{std::move(text)}, std::nullopt, false}; };
    if (!on_)
        return said(view_.description);
    if (audio_ != PageAudio::Ready)
        return said(sentence_ + " " + noSoundText(audio_));
    if (!soundOn_)
        return said(sentence_ + " " + std::string(kSoundOffHintText));
    SoundScore score = SweepScore(
        curve(), SweepOptions{inverted_, kCurveSweepSeconds, SweepLeadSeconds(characters(sentence_))});
    if (score.tone.empty())
        return said(std::string(kNoPointsToPlayText));
    return Outcome{Said{sentence_}, std::move(score), false};
}

PlotWalk::Said PlotWalk::switchSound()
{
    if (audio_ != PageAudio::Ready)
        return Said{noSoundText(audio_)};
    soundOn_ = !soundOn_;
    return Said{std::string(soundOn_ ? kSoundOnText : kSoundOffText)};
}

PlotWalk::Said PlotWalk::switchMonitor()
{
    if (!on_)
        return Said{view_.description};
    monitoring_ = !monitoring_;
    if (!monitoring_)
        return Said{std::string(kNotFollowingText)};
    followed_.clear();
    return follow().value_or(Said{});
}

std::optional<PlotWalk::Said> PlotWalk::follow()
{
    std::string text = std::string(kOperatingPointText) + PointText(operating_, input_, view_.separator);
    if (text == followed_)
        return std::nullopt;
    const bool first = followed_.empty();
    followed_ = text;
    if (first)
        return Said{std::string(kFollowingText) + text};
    return Said{text, true};
}

} // namespace ombrix
