// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Schematic.h"

#include <QPainter>
#include <QPainterPath>

namespace ombrix {

namespace {

constexpr qreal kWire = 2;
constexpr qreal kOutline = 4;
constexpr qreal kTerminalRadius = 11;

void terminal(QPainter& p, QPointF centre)
{
    p.drawEllipse(centre, kTerminalRadius, kTerminalRadius);
}

void junction(QPainter& p, QPointF at)
{
    p.save();
    p.setBrush(Qt::black);
    p.drawEllipse(at, 3, 3);
    p.restore();
}

} // namespace

TSchematic::TSchematic(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setFixedSize(609, 449);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Esquema do circuito"));
}

void TSchematic::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, kWire, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    drawInvertingSide(p);
    drawFeedback(p);
    drawNonInvertingSide(p);
    drawGround(p);
    drawSupplyTerminals(p);
    drawAmplifier(p);
}

void TSchematic::drawAmplifier(QPainter& p) const
{
    p.save();
    p.setPen(QPen(Qt::black, kOutline, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const QPointF triangle[] = {{265, 54}, {265, 336}, {520, 195}};
    p.drawPolygon(triangle, 3);
    p.setPen(QPen(Qt::black, kWire));
    p.drawLine(QPointF(279, 115), QPointF(295, 115));  // minus: inverting input
    p.drawLine(QPointF(280, 272), QPointF(296, 272));  // plus: non-inverting input
    p.drawLine(QPointF(288, 264), QPointF(288, 280));
    p.restore();
}

void TSchematic::drawSupplyTerminals(QPainter& p) const
{
    p.drawLine(QPointF(376, 112), QPointF(398, 90));
    terminal(p, {420, 88});
    p.drawLine(QPointF(375, 277), QPointF(393, 296));
    terminal(p, {415, 296});
}

void TSchematic::drawInvertingSide(QPainter& p) const
{
    drawInputBranch(p, 17, 58, 113, 200); // Vi1, R1
}

void TSchematic::drawFeedback(QPainter& p) const
{
    QPainterPath in;
    in.moveTo(200, 113);
    in.lineTo(200, 16);
    in.lineTo(346, 16);
    p.drawPath(in);
    p.drawRect(QRectF(346, 3, 82, 28)); // Rf
    QPainterPath out;
    out.moveTo(428, 16);
    out.lineTo(602, 16);
    out.lineTo(602, 195);
    out.lineTo(520, 195);
    p.drawPath(out);
}

void TSchematic::drawNonInvertingSide(QPainter& p) const
{
    drawInputBranch(p, 12, 56, 273, 197); // Vi2, R2
    p.drawLine(QPointF(197, 273), QPointF(197, 360));
    p.drawRect(QRectF(186, 360, 21, 46)); // Rx
    p.drawLine(QPointF(197, 406), QPointF(197, 433));
}

// An input terminal, its wire, an 82 x 28 resistor box and the wire on to the
// amplifier's input side at x = 265, with a junction dot on it.
void TSchematic::drawInputBranch(QPainter& p, qreal terminalX, qreal boxLeft, qreal y,
                                 qreal junctionX) const
{
    terminal(p, {terminalX, y});
    p.drawLine(QPointF(terminalX + kTerminalRadius, y), QPointF(boxLeft, y));
    p.drawRect(QRectF(boxLeft, y - 13, 82, 28));
    p.drawLine(QPointF(boxLeft + 82, y), QPointF(265, y));
    junction(p, {junctionX, y});
}

void TSchematic::drawGround(QPainter& p) const
{
    p.drawLine(QPointF(180, 433), QPointF(214, 433));
    p.drawLine(QPointF(186, 443), QPointF(208, 443));
}

} // namespace ombrix
