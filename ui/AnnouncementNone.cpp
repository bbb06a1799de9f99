// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// No announcements: Qt before 6.8 has none, and the browser's page makes its
// own.

#include "Announcement.h"

namespace ombrix {

bool AnnouncementsSpoken()
{
    return false;
}

void Announce(QObject*, const QString&, Politeness) {}

} // namespace ombrix
