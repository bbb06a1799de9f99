// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "ScreenReader.h"

namespace ombrix {

// A page cannot know whether a screen reader reads it.
bool SystemScreenReaderRunning()
{
    return false;
}

} // namespace ombrix
