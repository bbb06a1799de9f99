// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The manual's two charts, drawn from the circuit model: the transfer
// characteristic of the inversor example and the empty grid the student
// draws it on.

#include "Circuit.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

class QFont;
class QPainter;

namespace ombrix::manual {

// Vo against Vi1 for a circuit, point by point from the model.
class TransferChart {
public:
    static constexpr QSizeF kSize{560, 330};

    explicit TransferChart(const CircuitParams& circuit);

    void draw(QPainter& p, const QRectF& rect) const;

private:
    static constexpr qreal kLeft = 58, kRight = 14, kTop = 16, kBottom = 42;
    static constexpr std::int32_t kFromMv = -3000, kToMv = 3000, kStepMv = 10;
    static constexpr qreal kVoltsSpan = 20;

    // One evaluation of the circuit per input step, made once.
    struct Sample {
        std::int32_t mv;
        Real vo;
        bool saturated;
    };
    static std::vector<Sample> sample(CircuitParams p);
    static QFont font(qreal pixels);
    static QString number(qreal value);
    // The horizontal axis is in volts, as the vertical one: Vi1 / 1000.
    static QString inputVolts(std::int32_t mv);
    QRectF plot() const;
    QPointF point(qreal mv, qreal volts) const;

    void drawSaturatedBands(QPainter& p) const;
    void drawGrid(QPainter& p) const;
    void drawLimits(QPainter& p) const;
    void drawCurve(QPainter& p) const;
    void drawKnees(QPainter& p) const;
    void drawAxisTitles(QPainter& p) const;

    CircuitParams circuit_;
    std::vector<Sample> samples_;
};

// The empty grid the student draws the transfer curve on: the activity's
// sweep across (Lesson.h), the output from one supply to the other up, a
// line at every step of the sweep and every volt.
class SweepGrid {
public:
    static constexpr QSizeF kSize{640, 600};

    explicit SweepGrid(const CircuitParams& circuit);

    void draw(QPainter& p, const QRectF& rect) const;

private:
    static constexpr qreal kLeft = 58, kRight = 14, kTop = 10, kBottom = 42;
    static QString number(std::int32_t value);
    QRectF plot() const;
    QPointF point(qreal mv, qreal volts) const;

    std::int32_t lowest_, highest_;
};

} // namespace ombrix::manual
