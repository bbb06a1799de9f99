// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The keyboard a tablet or phone shows in the browser, which follows what
// has the focus: the numeric one for a field that holds no negative value;
// the full one for a field that may hold one, since a phone's numeric
// keypad may have no minus sign (the full one has it among its numbers);
// none for the buttons and the window itself.

#include <string>

class QWidget;

namespace ombrix {

// "numeric", "text" or "none", as the page's inputmode takes it.
std::string KeyboardFor(const QWidget* focus);

// The browser's Qt takes key presses and typed text through a hidden text
// box of the page, which it focuses whenever a widget takes the focus, and
// which has a tablet or phone show its keyboard: that box is told which
// keyboard to show as the focus moves (browser only).
void ShowKeyboardForTheFocus();

} // namespace ombrix
