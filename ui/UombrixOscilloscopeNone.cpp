// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The browser's program has no oscilloscope window: there the page shows
// the oscilloscope beside the program, from the same model
// (model/Oscilloscope.h), and the command does nothing. The platform hears
// the fields at each tick and as the simulation is switched.

#include "Uombrix.h"

#include "SpeedButton.h"
#include "Timer.h"

#include <QAction>
#include <QMenu>

namespace ombrix {

void TForm1::createOscilloscopeCommand()
{
    Osciloscopio1 = new QAction(QStringLiteral("&Osciloscópio"), this);
    Osciloscopio1->setObjectName(QStringLiteral("Osciloscopio1"));
    Osciloscopio1->setEnabled(false);
    connect(SpeedButton2, &QAbstractButton::toggled, this, [this](bool on) { platform_.FollowFields(readCircuit(), on); });
}

QMenu* TForm1::NewContextMenu(QWidget*)
{
    return new QMenu(this);
}

void TForm1::Osciloscopio1Click() {}

void TForm1::FollowInOscilloscope(const CircuitParams& params)
{
    platform_.FollowFields(params, Timer1->Enabled());
}

} // namespace ombrix
