// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The schematic of the stage, drawn as vector art at 609 x 449.

#include <QWidget>

namespace ombrix {

class TSchematic : public QWidget {
    Q_OBJECT
public:
    explicit TSchematic(QWidget* parent);

    QSize sizeHint() const override { return {609, 449}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawAmplifier(QPainter& p) const;
    void drawSupplyTerminals(QPainter& p) const;
    void drawInvertingSide(QPainter& p) const;
    void drawFeedback(QPainter& p) const;
    void drawNonInvertingSide(QPainter& p) const;
    void drawGround(QPainter& p) const;
    void drawInputBranch(QPainter& p, qreal terminalX, qreal boxLeft, qreal y, qreal junctionX) const;
};

} // namespace ombrix
