// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "SpokenNews.h"

#include <chrono>

namespace ombrix {

std::int64_t SpokenNews::SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SpokenNews::Switched(bool on, const QString& indicator)
{
    if (on == on_)
        return;
    on_ = on;
    say_(on ? QStringLiteral("Simulação ligada") : QStringLiteral("Simulação desligada"),
         Politeness::Polite);
    if (on) {
        // The readings are said again after each ON, the indicator only
        // when it changes.
        onSince_ = clock_();
        readingsSaid_.clear();
        indicatorSaid_ = indicator;
    }
}

void SpokenNews::Ticked(const QString& readings, const QString& indicator)
{
    if (!on_)
        return;
    if (indicator != indicatorSaid_) {
        indicatorSaid_ = indicator;
        say_(indicator, Politeness::Polite);
    }
    if (readings == readingsSaid_)
        return;
    const std::int64_t now = clock_();
    if (now - onSince_ < kFirstReadings)
        return;
    if (readingsSaidAt_ && now - *readingsSaidAt_ < kReadingsInterval)
        return; // a later tick says them, if they are still new then
    readingsSaid_ = readings;
    readingsSaidAt_ = now;
    say_(readings, Politeness::Polite);
}

} // namespace ombrix
