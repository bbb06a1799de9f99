// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// In the browser, for screen readers and the keyboard: the page keeps a
// hidden copy of the program's controls (web/ombrix-access.js), made from
// what the windows tell screen readers through Qt, and the page's focus and
// the program's follow each other.

#include <string>

class QWidget;

namespace ombrix {

// The keyboard a tablet shows for a widget: "numeric", "text" or "none".
using KeyboardForWidget = std::string (*)(const QWidget* widget);

// Starts keeping the page's copy, when the page has the script for it.
void StartPageAccessibility(KeyboardForWidget keyboardFor);

} // namespace ombrix
