// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "StartFolder.h"

#include <QDir>

namespace ombrix {

// The user's home folder: there is no drive root to start from.
QString FirstDialogFolder()
{
    return QDir::homePath();
}

} // namespace ombrix
