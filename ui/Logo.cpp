// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Logo.h"

#include <QPainter>
#include <QSvgRenderer>

namespace ombrix {

TLogo::TLogo(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setFixedSize(250, 152);
    setAccessibleName(QStringLiteral("Logotipo"));
}

void TLogo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QSvgRenderer renderer(QStringLiteral(":/art/logo.svg"));
    renderer.render(&p, QRectF(rect()));
}

} // namespace ombrix
