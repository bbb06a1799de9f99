// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The browser's program has no oscilloscope window: there the page is to
// show the oscilloscope beside the program, from the same model
// (model/Oscilloscope.h), and the command does nothing.

#include "Uombrix.h"

#include <QAction>
#include <QMenu>

namespace ombrix {

void TForm1::createOscilloscopeCommand()
{
    Osciloscopio1 = new QAction(QStringLiteral("&Osciloscópio"), this);
    Osciloscopio1->setObjectName(QStringLiteral("Osciloscopio1"));
    Osciloscopio1->setEnabled(false);
}

QMenu* TForm1::NewContextMenu(QWidget*)
{
    return new QMenu(this);
}

void TForm1::Osciloscopio1Click() {}

void TForm1::FollowInOscilloscope(const CircuitParams&) {}

} // namespace ombrix
