// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// Whether a screen reader is running, as the system itself says: Windows's
// screen reader flag, AT-SPI's ScreenReaderEnabled on Linux (which Orca
// sets). Qt's accessibility being on says less: any assistive client turns
// it on, a screen reader or not. One source file per system defines it.

namespace ombrix {

// Asked afresh at every call, so that a screen reader started or stopped
// while the program runs counts. False where the system cannot tell (a page
// in the browser cannot know).
bool SystemScreenReaderRunning();

} // namespace ombrix
