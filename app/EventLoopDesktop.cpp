// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// On the desktop the event loop runs until the main window closes; the
// program's objects are then destroyed, the application last.

#include "Program.h"

namespace ombrix {

int RunEventLoop(std::unique_ptr<Program> program)
{
    const int code = QApplication::exec();
    program.reset();
    return code;
}

} // namespace ombrix
