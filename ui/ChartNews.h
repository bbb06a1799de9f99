// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// What a chart has a screen reader say by itself: its description, when it
// differs from the last one said, at most once a second; a description that
// comes too soon is said by a later call if it is still the new one then
// (the ticks come every 100 ms while the simulation runs). Only the rules
// live here: the clock and the voice are given to it, as to SpokenNews.

#include "SpokenNews.h"

namespace ombrix {

class ChartNews {
public:
    static constexpr std::int64_t kInterval = 1000;

    ChartNews(SpokenNews::Clock clock, SpokenNews::Say say) : clock_(std::move(clock)), say_(std::move(say)) {}

    // The chart now shows what description says; heard is false while the
    // chart's window is not the one being used (nothing is said then, and
    // the description is said when it is used again if it changed).
    void Shows(const QString& description, bool heard);
    // The screen reader reads description by itself (the chart's window
    // has just been entered): it is not said again.
    void Read(const QString& description);

private:
    SpokenNews::Clock clock_;
    SpokenNews::Say say_;
    QString said_;
    std::optional<std::int64_t> saidAt_;
};

} // namespace ombrix
