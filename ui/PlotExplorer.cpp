// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "PlotExplorer.h"

#include "OscilloscopeText.h"

#include <QKeyEvent>


namespace ombrix {

namespace {

// Turns key presses on the oscilloscope's screen into a cursor, announced text and sound. Shows
// stores what was drawn (the places, the operating point, the sentence, the description), and the
// keys act on that state until it is called again. The event filter hands key presses to Key,
// which moves the cursor, plays the curve or switches the following of the operating point. While
// a frame is shown, either the followed point or the place in at_ decides the cursor, following
// first.
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

TPlotExplorer::TPlotExplorer(TOscilloscopeScreen* screen, std::unique_ptr<SoundOutput> output,
                             bool screenReaderRunning)
    : QObject(screen), screen_(screen)
{
    sound_ = std::make_unique<CurveSound>(
        std::move(output), [this](const QString& text, Politeness politeness) { say(text, politeness); },
        screenReaderRunning);
    screen->installEventFilter(this);
}

QString TPlotExplorer::KeysText()
{
    return qs(kPlotKeysText);
}

void TPlotExplorer::say(const QString& text, Politeness politeness)
{
    screen_->SetSaid(text);
    Announce(screen_, text, politeness);
}

void TPlotExplorer::Shows(const View& view)
{
    // Taken before places_ is rebuilt: at_ is an index into the old list, so only its x can be
    // carried over to the new one.
    const bool modeChanged = view.xy != xy_;
    const bool wasOn = at_.has_value();
    const std::int64_t wasAt = wasOn ? places_[*at_].x : 0;
    xy_ = view.xy;
    on_ = view.frame != nullptr;
    separator_ = view.separator;
    description_ = view.description;
    params_ = *view.params;
    generator_ = *view.generator;
    timePerDivision_ = view.timePerDivision;
    places_.clear();
    curveReady_ = false;
    if (on_) {
        const XYView& xy = view.frame->xy;
        input_ = xy.transfer.input;
        operating_ = xy.operating;
        places_ = xy_ ? XYPlaces(params_, xy) : YTPlaces(params_, generator_, timePerDivision_);
        sentence_ = qs(xy_ ? XYSweepSentence(xy, params_, separator_) : YTSweepSentence(view.frame->yt, separator_));
        if (xy_) {
            sound_->SetCurve(XYSoundCurve(xy, params_));
            curveReady_ = true;
        }
    }
    // An x from the other mode measures something else (input against time), so a change of mode
    // drops the cursor. Otherwise it goes to the new place nearest its old x.
    if (modeChanged || places_.empty() || !wasOn)
        at_.reset();
    else
        at_ = NearestPlace(places_, wasAt);
    // Following survives a frame going away: monitoring_ stays set, and the next view with a frame
    // takes it up again.
    if (monitoring_ && on_) {
        follow();
    } else if (at_) {
        const ExplorePlace& p = places_[*at_];
        screen_->SetCursor(ScreenCursor{p.x, p.point.result.Vo, p.point.result.ShortCircuitVi2});
    } else {
        screen_->SetCursor(std::nullopt);
    }
}

bool TPlotExplorer::Key(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is let through so that the keypad's arrows work too; with Shift, Ctrl or Alt
    // the key is left alone.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_Left:
        step(-1);
        return true;
    case Qt::Key_Right:
        step(1);
        return true;
    // Page Down goes back along the places and Page Up forward, as on a slider.
    case Qt::Key_PageDown:
        step(-kPageSteps);
        return true;
    case Qt::Key_PageUp:
        step(kPageSteps);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        // With no places, size() - 1 would wrap round to a huge index.
        if (places_.empty())
            say(description_);
        else
            moveTo(key == Qt::Key_Home ? 0 : places_.size() - 1);
        return true;
    case Qt::Key_Space:
    case Qt::Key_P:
        play();
        return true;
    case Qt::Key_S:
        sound_->Stop();
        say(qs(kSoundStoppedText));
        return true;
    case Qt::Key_Escape: // only while a sound plays (otherwise it closes the window)
        sound_->Stop();
        say(qs(kSoundStoppedText));
        return true;
    case Qt::Key_M:
        switchMonitor();
        return true;
    case Qt::Key_D:
        say(description_);
        return true;
    case Qt::Key_H:
        say(KeysText());
        return true;
    case Qt::Key_O:
        sound_->Toggle();
        emit SoundSwitched(sound_->On());
        return true;
    default:
        return false;
    }
}

bool TPlotExplorer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != screen_)
        return false;
    // Qt asks with ShortcutOverride before it runs a shortcut; accepting it makes Escape arrive as
    // an ordinary KeyPress, handled below.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier && sound_->Playing()) {
            event->accept(); // the key comes to the screen instead of closing the window
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Escape && !sound_->Playing())
            return false;
        return Key(k->key(), k->modifiers());
    }
    return false;
}

void TPlotExplorer::ensureCurve()
{
    // In X-Y mode Shows has already set the curve, so only Y-T gets past this, once for each view.
    if (curveReady_ || !on_)
        return;
    sound_->SetCurve(YTSoundCurve(params_, generator_, timePerDivision_));
    curveReady_ = true;
}

// index must be below places_.size(); step and Key check for an empty list first.
void TPlotExplorer::moveTo(std::size_t index)
{
    const ExplorePlace& to = places_[index];
    // Without an earlier place the step starts and ends at the same x.
    const std::int64_t from = at_ ? places_[*at_].x : to.x;
    at_ = index;
    monitoring_ = false;
    screen_->SetCursor(ScreenCursor{to.x, to.point.result.Vo, to.point.result.ShortCircuitVi2});
    say(qs(PlaceText(to, xy_, input_, separator_)));
    if (sound_->On()) {
        ensureCurve();
        sound_->PlayStep(double(from), double(to.x));
    }
}

void TPlotExplorer::step(std::ptrdiff_t by)
{
    if (places_.empty()) {
        say(description_);
        return;
    }
    // Where a walk begins: in X-Y at the place nearest the operating point, in Y-T at the first
    // one.
    const std::size_t start = xy_ ? NearestPlace(places_, operating_.input) : 0;
    // monitoring_ is passed as it was before the move, since moveTo then clears it.
    moveTo(SteppedPlace(places_.size(), at_, start, monitoring_, xy_, by));
}

void TPlotExplorer::play()
{
    if (!on_) {
        say(description_);
        return;
    }
    // Without sound the sentence is still said, followed by the reason. A missing output is told
    // before a sound switched off, as switching it on would not help there.
    if (!sound_->MakesSound()) {
        say(sentence_ + QStringLiteral(" ") + CurveSound::NoSoundText());
        return;
    }
    if (!sound_->On()) {
        say(sentence_ + QStringLiteral(" ") + qs(kSoundOffHintText));
        return;
    }
    ensureCurve();
    sound_->PlayCurve(sentence_);
}

void TPlotExplorer::switchMonitor()
{
    if (!on_) {
        say(description_);
        return;
    }
    monitoring_ = !monitoring_;
    if (!monitoring_) {
        say(qs(kNotFollowingText));
        // at_ was kept while following, so the cursor returns to the place it had before.
        const ExplorePlace* p = at_ ? &places_[*at_] : nullptr;
        screen_->SetCursor(p ? std::optional(ScreenCursor{p->x, p->point.result.Vo, p->point.result.ShortCircuitVi2})
                             : std::nullopt);
        return;
    }
    // An empty followed_ makes follow treat the next text as the first, and so announce that
    // following has begun.
    followed_.clear();
    follow();
}

void TPlotExplorer::follow()
{
    const QString text = qs(kOperatingPointText) + qs(PointText(operating_, input_, separator_));
    if (xy_)
        screen_->SetCursor(
            ScreenCursor{operating_.input, operating_.result.Vo, operating_.result.ShortCircuitVi2});
    else
        screen_->SetCursor(std::nullopt);
    // Shows comes here at each new view; a point whose text is unchanged is not said again.
    if (text == followed_)
        return;
    const bool first = followed_.isEmpty();
    followed_ = text;
    if (first)
        say(qs(kFollowingText) + text);
    else
        say(text, Politeness::Polite);
}

} // namespace ombrix
