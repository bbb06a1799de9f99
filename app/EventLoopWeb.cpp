// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// In the browser the page's own event loop carries the program's events
// once main() has returned, and the runtime stays up after it: the
// program's objects are kept for as long as the page is open (the page, not
// the program, ends it). main() need not wait inside the loop, so the
// program's code needs no machinery to suspend and resume it.
//
// exec() is not called: in the browser it would leave main() by throwing
// through Qt's loop, which reports that as an error of the program. What
// exec() does before its loop is done here: the screen reader's view takes
// the application as its root.

#include "Program.h"

#include <QAccessible>

namespace ombrix {

int RunEventLoop(std::unique_ptr<Program> program)
{
    static std::unique_ptr<Program> kept;
    kept = std::move(program);
    QAccessible::setRootObject(qApp);
    return 0;
}

} // namespace ombrix
