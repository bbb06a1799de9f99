// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Logo.h"

#include "Art.h"

#include <QPainter>

namespace ombrix {

TLogo::TLogo(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setFixedSize(kLogoWidth, kLogoHeight);
    setAccessibleName(QStringLiteral("Logotipo"));
}

void TLogo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawLogo(p);
}

} // namespace ombrix
