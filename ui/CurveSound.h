// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The sound of the oscilloscope's transfer curve, owned by the window that
// shows it: on or off, the whole curve as one sweep with a spoken sentence
// before it, one short note for each step of the keys, and a stop.
//
// Off until the student turns it on (a class of thirty must not hear thirty
// computers), and on from the start where the system says a screen reader
// runs. A build or a computer without sound says so when asked for it; the
// keys go on speaking each point.

#include "Announcement.h"
#include "OscilloscopeExplore.h"
#include "Sonification.h"
#include "Sound.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace ombrix {

class CurveSound {
public:
    using Say = std::function<void(const QString& text, Politeness politeness)>;

    static constexpr double kSweepSeconds = kCurveSweepSeconds;

    static QString NoSoundText();    // this build makes no sound
    static QString NoDeviceText();   // this computer gave no sound output
    static QString SoundOffText();   // asked to play while the sound is off
    static QString NothingText();    // a curve with no point to hear
    static QString SwitchedText(bool on);

    // The sound of this system, said through source's window, on where a
    // screen reader runs (asked once, here: on Linux up to a second where
    // the accessibility bus must start).
    static std::unique_ptr<CurveSound> ForSystem(QObject* source);

    CurveSound(std::unique_ptr<SoundOutput> output, Say say, bool screenReaderRunning);

    bool MakesSound() const { return output_->MakesSound(); }
    bool On() const { return on_; }
    // Off stops what plays. A build without sound stays off.
    void SetOn(bool on);
    // The key: the other state, said.
    void Toggle();
    bool Inverted() const { return inverted_; }
    void SetInverted(bool inverted) { inverted_ = inverted; }

    // The curve to be heard from now on (what plays goes on to its end).
    void SetCurve(SoundCurve curve) { curve_ = std::move(curve); }
    const SoundCurve& Curve() const { return curve_; }

    // Says sentence (what is about to play), then plays the whole curve,
    // after a silence long enough for the sentence. False, with the reason
    // said instead, when nothing plays.
    bool PlayCurve(const QString& sentence);
    // The note of one step of the keys, from one x to the next; it
    // replaces what plays. False, silently, when nothing plays.
    bool PlayStep(double fromX, double toX);
    void Stop() { output_->Stop(); }
    bool Playing() const { return output_->Playing(); }

    // The silence before a sweep for a sentence of this length.
    static double LeadSeconds(const QString& sentence);

private:
    std::unique_ptr<SoundOutput> output_;
    Say say_;
    SoundCurve curve_;
    bool on_ = false;
    bool inverted_ = false;
};

} // namespace ombrix
