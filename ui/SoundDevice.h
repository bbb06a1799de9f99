// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// What the desktops' outputs share: a score is rendered to samples, the
// sound playing is stopped, and the samples go to the system's device
// (StartDevice, one per system). Nothing to play stops and succeeds.

#include "Sound.h"
#include "SoundRender.h"

namespace ombrix {

class SoundDevice : public SoundOutput {
public:
    bool MakesSound() const final { return true; }

    bool Play(const SoundScore& score) final
    {
        Stop();
        PcmBuffer pcm = RenderScore(score);
        return pcm.samples.empty() || StartDevice(std::move(pcm));
    }

protected:
    // Hands the samples to the device, which plays them by itself; false
    // when the system gave no device.
    virtual bool StartDevice(PcmBuffer pcm) = 0;
};

} // namespace ombrix
