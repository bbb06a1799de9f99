// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Announcements through Qt (6.8 and later).

#include "Announcement.h"

#include <QAccessible>

namespace ombrix {

bool AnnouncementsSpoken()
{
    return true;
}

void Announce(QObject* source, const QString& text, Politeness politeness)
{
    if (!source || text.isEmpty() || !QAccessible::isActive())
        return;
    QAccessibleAnnouncementEvent event(source, text);
    event.setPoliteness(politeness == Politeness::Assertive ? QAccessible::AnnouncementPoliteness::Assertive
                                                            : QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
}

} // namespace ombrix
