// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// How the program's own controls show themselves to screen readers and
// automation clients, through Qt's accessibility interfaces (AT-SPI on
// Linux, UI Automation on Windows, and what the browser's page reads):
// - a value field is a spin box named by its window (with its unit), whose
//   value is its text and whose arrows step by 1, editable as a line edit;
// - a speed button is a push button named by its caption that says whether
//   it is the pressed one of its group, pressed by its Press and Toggle
//   actions;
// - a flashing label stays in the tree while it blinks: the blink's hiding
//   is neither reported nor seen as the label going away.

namespace ombrix {

// Installs the interfaces once; each of these controls calls it when made.
void InstallAccessibility();

// A label's property, true on a unit shown beside a field whose name
// already says it: the browser's page leaves such a label out.
inline constexpr char kUnitOfNamedField[] = "unitOfNamedField";

} // namespace ombrix
