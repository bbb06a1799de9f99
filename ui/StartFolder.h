// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The folder the open and save dialogs show the first time; after that they
// start where the last one ended. One source file per system defines it.

#include <QString>

namespace ombrix {

QString FirstDialogFolder();

} // namespace ombrix
