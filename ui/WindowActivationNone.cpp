// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Qt 6.5 and later: activation is not lost after a dialog, and the
// application's own record of its active window is no longer to be set.

#include "WindowActivation.h"

namespace ombrix {

void TakeBackActivation(QWidget&) {}

} // namespace ombrix
