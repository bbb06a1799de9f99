// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// No sound from the program: the browser's page makes it (Sound.h says what
// the page needs), and a build for a system without a sound call of ours
// says that it has none.

#include "Sound.h"

namespace ombrix {

namespace {

class NoSound final : public SoundOutput {
public:
    bool MakesSound() const override { return false; }
    bool Play(const SoundScore&) override { return false; }
    void Stop() override {}
    bool Playing() const override { return false; }
};

} // namespace

std::unique_ptr<SoundOutput> SystemSound()
{
    return std::make_unique<NoSound>();
}

} // namespace ombrix
