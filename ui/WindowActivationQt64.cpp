// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Qt before 6.5: the application's own record of its active window.

#include "WindowActivation.h"

#include <QApplication>

namespace ombrix {

void TakeBackActivation(QWidget& window)
{
    QApplication::setActiveWindow(&window);
}

} // namespace ombrix
