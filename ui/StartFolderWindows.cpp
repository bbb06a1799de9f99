// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "StartFolder.h"

namespace ombrix {

// The root of drive C:, as the program has always done on Windows.
QString FirstDialogFolder()
{
    return QStringLiteral("C:\\");
}

} // namespace ombrix
