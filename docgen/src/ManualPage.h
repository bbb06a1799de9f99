// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The accessible page's making (Manual.h's AccessibleManual).

#include "Examples.h"

#include <QString>

#include <span>

class QTextDocument;

namespace ombrix::manual {

// The student's edition as one HTML page, its figures drawn by laidOut (the
// student's edition as BuildManual lays it out).
QString AccessiblePage(std::span<const ExampleCircuit> examples, const QString& examplesFolder, QTextDocument& laidOut);

} // namespace ombrix::manual
