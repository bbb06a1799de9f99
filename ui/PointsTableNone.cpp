// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// No table widget: the page beside the program shows the points.

#include "PointsTable.h"

namespace ombrix {

QWidget* NewPointsTable(QWidget*)
{
    return nullptr;
}

void SetPoints(QWidget*, const QString&, const std::vector<PointsRow>&) {}

} // namespace ombrix
