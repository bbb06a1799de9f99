// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once

#include "Sound.h"

#include <functional>
#include <vector>

namespace ombrix::testing {

// Stands in for the system's sound output: records what it was given to
// play and the stops; a test sets whether the build makes sound and whether
// the device takes it.
class FakeSound : public SoundOutput {
public:
    struct Record {
        bool makesSound = true;
        bool deviceTakes = true;
        std::vector<SoundScore> played;
        int stops = 0;
        bool playing = false;
        std::function<void()> onPlay; // runs as a sound is handed over
    };

    explicit FakeSound(Record& record) : record_(record) {}

    bool MakesSound() const override { return record_.makesSound; }
    bool Play(const SoundScore& score) override
    {
        Stop();
        if (!record_.makesSound || !record_.deviceTakes)
            return false;
        record_.played.push_back(score);
        record_.playing = true;
        if (record_.onPlay)
            record_.onPlay();
        return true;
    }
    void Stop() override
    {
        if (record_.playing)
            ++record_.stops;
        record_.playing = false;
    }
    bool Playing() const override { return record_.playing; }

private:
    Record& record_;
};

} // namespace ombrix::testing
