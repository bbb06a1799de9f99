// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "CurveSound.h"

#include "OscilloscopeExplore.h"
#include "ScreenReader.h"

#include <QPointer>


namespace ombrix {

namespace {

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

QString CurveSound::NoSoundText()
{
    return QStringLiteral("Esta versão do Ombrix não produz som; as teclas continuam dizendo cada ponto.");
}

QString CurveSound::NoDeviceText()
{
    return qs(kNoSoundOutputText);
}

QString CurveSound::SoundOffText()
{
    return qs(kSoundOffText);
}

QString CurveSound::NothingText()
{
    return qs(kNoPointsToPlayText);
}

QString CurveSound::SwitchedText(bool on)
{
    return qs(on ? kSoundOnText : kSoundOffText);
}

std::unique_ptr<CurveSound> CurveSound::ForSystem(QObject* source)
{
    QPointer<QObject> window(source);
    return std::make_unique<CurveSound>(
        SystemSound(),
        [window](const QString& text, Politeness politeness) {
            if (window)
                Announce(window, text, politeness);
        },
        SystemScreenReaderRunning());
}

CurveSound::CurveSound(std::unique_ptr<SoundOutput> output, Say say, bool screenReaderRunning)
    : output_(std::move(output)), say_(std::move(say))
{
    SetOn(screenReaderRunning);
}

void CurveSound::SetOn(bool on)
{
    on_ = on && output_->MakesSound();
    if (!on_)
        output_->Stop();
}

void CurveSound::Toggle()
{
    if (!output_->MakesSound()) {
        say_(NoSoundText(), Politeness::Assertive);
        return;
    }
    SetOn(!on_);
    say_(SwitchedText(on_), Politeness::Assertive);
}

double CurveSound::LeadSeconds(const QString& sentence)
{
    return SweepLeadSeconds(std::size_t(sentence.size()));
}

bool CurveSound::PlayCurve(const QString& sentence)
{
    if (!output_->MakesSound()) {
        say_(NoSoundText(), Politeness::Assertive);
        return false;
    }
    if (!on_) {
        say_(SoundOffText(), Politeness::Assertive);
        return false;
    }
    const SoundScore score = SweepScore(curve_, SweepOptions{inverted_, kSweepSeconds, LeadSeconds(sentence)});
    if (score.tone.empty()) {
        say_(NothingText(), Politeness::Assertive);
        return false;
    }
    say_(sentence, Politeness::Assertive);
    if (!output_->Play(score)) {
        say_(NoDeviceText(), Politeness::Polite);
        return false;
    }
    return true;
}

bool CurveSound::PlayStep(double fromX, double toX)
{
    if (!on_)
        return false;
    const SoundScore score = StepScore(curve_, fromX, toX, inverted_);
    if (score.cues.empty()) {
        output_->Stop();
        return false;
    }
    return output_->Play(score);
}

} // namespace ombrix
