// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// In the browser the page's own event loop carries the program's events,
// and the runtime stays up after main() has returned: the program's
// objects are kept for as long as the page is open (the page, not the
// program, ends it). exec() starts the loop as the application does (the
// screen reader's view takes the application as its root) and then leaves
// main() at once, unwinding its stack, which therefore holds none of the
// program's objects. main() need not wait inside the loop, so the
// program's code needs no machinery to suspend and resume it.

#include "Program.h"

namespace ombrix {

int RunEventLoop(std::unique_ptr<Program> program)
{
    static std::unique_ptr<Program> kept;
    kept = std::move(program);
    return QApplication::exec();
}

} // namespace ombrix
