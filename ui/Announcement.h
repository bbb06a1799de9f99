// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// A text a screen reader says by itself, wherever the focus is: Qt's
// announcement, which reaches Orca through AT-SPI and NVDA and Narrator
// through UI Automation. Qt has it from 6.8 on; built against an older Qt
// (Debian 12's 6.4) the program says nothing this way. In the browser the
// page's live region says it. One source file each (AnnouncementQt.cpp,
// AnnouncementNone.cpp, AnnouncementWeb.cpp), chosen by the build.

#include <QString>

class QObject;

namespace ombrix {

enum class Politeness {
    Polite,    // after what the screen reader is saying
    Assertive, // at once, interrupting it
};

// Whether this build's announcements reach a screen reader.
bool AnnouncementsSpoken();

// Has text said, as coming from source (a widget of the window it concerns).
void Announce(QObject* source, const QString& text, Politeness politeness);

} // namespace ombrix
