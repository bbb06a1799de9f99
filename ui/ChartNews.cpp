// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "ChartNews.h"

namespace ombrix {

void ChartNews::Shows(const QString& description, bool heard)
{
    if (!heard || description == said_)
        return;
    const std::int64_t now = clock_();
    if (saidAt_ && now - *saidAt_ < kInterval)
        return;
    said_ = description;
    saidAt_ = now;
    say_(description, Politeness::Polite);
}

void ChartNews::Read(const QString& description)
{
    said_ = description;
    saidAt_ = clock_();
}

} // namespace ombrix
