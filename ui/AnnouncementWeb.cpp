// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Announcements in the browser: the page's live region says them
// (web/access/news.js), politely, wherever the page's focus is.

#include "Announcement.h"

#include <emscripten/val.h>

namespace ombrix {

bool AnnouncementsSpoken()
{
    return true;
}

void Announce(QObject* source, const QString& text, Politeness)
{
    if (!source || text.isEmpty())
        return;
    emscripten::val page = emscripten::val::global("window")["ombrixAccess"];
    if (!page.isUndefined())
        page.call<void>("announce", text.toStdString());
}

} // namespace ombrix
