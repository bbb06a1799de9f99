// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// On a desktop (Linux, Windows) the program asks the desktop itself.

#include "Platform.h"

namespace ombrix {

std::unique_ptr<UiPlatform> MakeSystemPlatform()
{
    return std::make_unique<QtPlatform>();
}

} // namespace ombrix
