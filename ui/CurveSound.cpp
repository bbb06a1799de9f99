// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "CurveSound.h"

#include "ScreenReader.h"

#include <QPointer>

#include <algorithm>

namespace ombrix {

namespace {

// A screen reader at its usual rate says some fifteen characters a second.
constexpr double kSecondsPerCharacter = 0.065;
constexpr double kShortestLead = 0.5;
constexpr double kLongestLead = 4;

} // namespace

QString CurveSound::NoSoundText()
{
    return QStringLiteral("Esta versão do Ombrix não produz som; as teclas continuam dizendo cada ponto.");
}

QString CurveSound::NoDeviceText()
{
    return QStringLiteral("Sem saída de som neste computador; as teclas continuam dizendo cada ponto.");
}

QString CurveSound::SoundOffText()
{
    return QStringLiteral("Som desligado");
}

QString CurveSound::NothingText()
{
    return QStringLiteral("A curva não tem pontos para tocar.");
}

QString CurveSound::SwitchedText(bool on)
{
    return on ? QStringLiteral("Som ligado") : QStringLiteral("Som desligado");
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
    return std::clamp(kSecondsPerCharacter * static_cast<double>(sentence.size()), kShortestLead, kLongestLead);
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
