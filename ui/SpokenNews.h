// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// What the main window has a screen reader say by itself, wherever the
// focus is, on the desktop and in the browser alike:
// - the switch: "Simulação ligada" or "Simulação desligada", once per change;
// - while ON, the readings ("Vx: 0 V, Vo: -5 V") when they differ from the
//   last ones said, at most once a second, the first once the first ticks
//   have made them (300 ms after ON), never while they stay the same;
// - while ON, the indicator ("Saturado", "Não saturado") when it changes.
// A box's message (the short circuit) is not said here: the box is read by
// itself as it opens, and a second copy would have it said twice.
// Only the rules live here: the time comes from a clock given to it (tests
// give their own), and what is to be said goes to say.

#include "Announcement.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace ombrix {

class SpokenNews {
public:
    using Clock = std::function<std::int64_t()>; // milliseconds, never going back
    using Say = std::function<void(const QString& text, Politeness politeness)>;

    static constexpr std::int64_t kReadingsInterval = 1000;
    static constexpr std::int64_t kFirstReadings = 300;

    // A steady clock in milliseconds.
    static std::int64_t SteadyMilliseconds();

    SpokenNews(Clock clock, Say say) : clock_(std::move(clock)), say_(std::move(say)) {}

    // The switch has been pressed to on (ON) or off (OFF); indicator is
    // what the saturation indicator says at that moment.
    void Switched(bool on, const QString& indicator);
    // A tick has shown readings and indicator.
    void Ticked(const QString& readings, const QString& indicator);
    bool On() const { return on_; }

private:
    Clock clock_;
    Say say_;
    bool on_ = false;
    std::int64_t onSince_ = 0;
    std::optional<std::int64_t> readingsSaidAt_;
    QString readingsSaid_;
    QString indicatorSaid_;
};

} // namespace ombrix
