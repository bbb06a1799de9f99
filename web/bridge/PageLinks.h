// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The page beside the window lists the example circuits and opens them; an
// address whose fragment carries a circuit, or names an example, opens it
// once the main window is up (CircuitLink.h), and the page's "Copiar link"
// asks here for the link to the circuit in the fields.

#include "Circuit.h"

#include <string>

namespace ombrix {

// The page's calls:
// openExample: opens one of the example circuits, named as the page was
// told, and tells the page its title once it is in the fields (not when the
// file could not be read: the error box says so). Any other name is ignored.
void OpenExample(const std::string& file);
// openLink: opens what an address's fragment carries: a circuit link's file
// exactly as "&Abrir" opens a chosen file, or an example as the page's list
// opens it. A refused address is told to the page, which says why; nothing
// is opened then. Gives what was done: "nothing", "circuit", "example" or
// "refused".
std::string OpenLink(const std::string& fragment);
// circuitLink ("Copiar link"): the fragment of a link to the circuit in the
// fields, read as "&Salvar" reads them, with the title given.
std::string LinkToTheFields(const std::string& title);
// oscilloscopeLink: the parameters that follow it for the oscilloscope the
// page shows ("" while it is hidden).
std::string LinkToTheOscilloscope();

// The circuit in the main window's fields, as "&Salvar" reads them.
CircuitParams FieldsOfTheMainWindow();

// Tells the page the program is up, with the examples to list, and opens
// what the page's own address carries.
void TellPageStarted();

} // namespace ombrix
