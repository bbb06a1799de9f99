// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// A window that Qt has left without activation after a modal dialog closed.
// Qt 6.4 on X11 can end a dialog with no window active at all: the window
// manager gives the keyboard back to the window under the dialog while Qt
// still counts that window as blocked, and tells it nothing more. Keys
// still arrive, but a screen reader takes the program for inactive and
// says nothing (Orca 43 after "Abrir" with a typed name and Enter). Later
// Qt (6.8) does not lose it, and has no call for this: there it does
// nothing (WindowActivationQt64.cpp, WindowActivationNone.cpp, chosen by
// the build for the Qt it finds).

class QWidget;

namespace ombrix {

// Makes window Qt's active window.
void TakeBackActivation(QWidget& window);

} // namespace ombrix
