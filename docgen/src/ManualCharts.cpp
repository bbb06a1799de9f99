// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "ManualCharts.h"

#include "Lesson.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ombrix::manual {

// Draws two figures with QPainter: a circuit's output against its input Vi1, and an empty grid
// with the same axes to plot a sweep on. The curve is sampled once, on construction, and the
// bands, line and knees are all read from those samples. In both classes point() turns millivolts
// and volts into positions inside plot(), and draw() starts at the rectangle's top left corner at
// a fixed size, without scaling to the rectangle.
TransferChart::TransferChart(const CircuitParams& circuit) : circuit_(circuit), samples_(sample(circuit)) {}

void TransferChart::draw(QPainter& p, const QRectF& rect) const
{
    p.save();
    p.translate(rect.topLeft());
    p.setRenderHint(QPainter::Antialiasing);
    // Order matters: the bands are opaque fills, so they go under the grid and the curve, and the
    // knees' dots go over the line they mark.
    drawSaturatedBands(p);
    drawGrid(p);
    drawLimits(p);
    drawCurve(p);
    drawKnees(p);
    drawAxisTitles(p);
    p.restore();
}

// The circuit comes by value, so Vi1 can serve as the loop variable while the other parameters
// stay as given. Samples end up in ascending order of input, which the search for runs and knees
// relies on.
std::vector<TransferChart::Sample> TransferChart::sample(CircuitParams p)
{
    std::vector<Sample> samples;
    for (p.Vi1 = kFromMv; p.Vi1 <= kToMv; p.Vi1 += kStepMv) {
        const CircuitResult r = EvaluateCircuit(p);
        samples.push_back({p.Vi1, r.Vo, r.Saturated});
    }
    return samples;
}

QRectF TransferChart::plot() const
{
    return QRectF(kLeft, kTop, kSize.width() - kLeft - kRight, kSize.height() - kTop - kBottom);
}

// Zero volts sits at mid-height and kVoltsSpan at the top edge; y grows downwards, hence the
// subtraction. Nothing clips here: a value beyond the span lands outside the frame.
QPointF TransferChart::point(qreal mv, qreal volts) const
{
    const QRectF r = plot();
    return {r.left() + (mv - kFromMv) / (kToMv - kFromMv) * r.width(),
            r.center().y() - volts / kVoltsSpan * r.height() / 2};
}

// Sized in pixels, not points, so that the text keeps its proportion to the fixed boxes it is
// drawn in. A fraction is cut off.
QFont TransferChart::font(qreal pixels)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(int(pixels));
    return f;
}

QString TransferChart::number(qreal value)
{
    // A typographic minus and a decimal comma, as in the text.
    QString text = QString::number(value);
    return text.replace(u'-', QChar(0x2212)).replace(u'.', u',');
}

// Real division keeps the fraction: -1500 gives "−1,5" and 2000 gives "2".
QString TransferChart::inputVolts(std::int32_t mv)
{
    return number(mv / 1000.0);
}

void TransferChart::drawSaturatedBands(QPainter& p) const
{
    const QRectF r = plot();
    p.setPen(QColor(170, 40, 40));
    p.setFont(font(11));
    // Each pass takes one run of samples with the same flag, from first up to but not including
    // last. The first sample always matches itself, so a run is never empty, std::prev(last) is
    // valid and the loop moves on.
    for (auto first = samples_.begin(); first != samples_.end();) {
        const auto last = std::find_if(first, samples_.end(),
                                       [&](const Sample& s) { return s.saturated != first->saturated; });
        if (first->saturated) {
            const QRectF band(QPointF(point(first->mv, 0).x(), r.top()),
                              QPointF(point(std::prev(last)->mv, 0).x(), r.bottom()));
            p.fillRect(band, QColor(255, 228, 228));
            // Halfway between the axis and the far limit, clear of both.
            const qreal y = point(0, first->vo > 0 ? -8 : 8).y();
            p.drawText(QRectF(band.left(), y - 8, band.width(), 16), Qt::AlignCenter,
                       QStringLiteral("saturado"));
        }
        first = last;
    }
}

void TransferChart::drawGrid(QPainter& p) const
{
    const QRectF r = plot();
    p.setFont(font(10));
    for (std::int32_t mv = kFromMv; mv <= kToMv; mv += 1000) {
        const qreal x = point(mv, 0).x();
        p.setPen(QPen(mv == 0 ? QColor(60, 60, 60) : QColor(205, 205, 205), mv == 0 ? 1.2 : 0.6));
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        p.setPen(Qt::black);
        p.drawText(QRectF(x - 30, r.bottom() + 3, 60, 14), Qt::AlignHCenter | Qt::AlignTop,
                   inputVolts(mv));
    }
    // These marks are fixed, whatever the circuit's limits, so kVoltsSpan must be at least 20 to
    // keep them inside the frame.
    for (int v = -20; v <= 20; v += 5) {
        const qreal y = point(0, v).y();
        p.setPen(QPen(v == 0 ? QColor(60, 60, 60) : QColor(205, 205, 205), v == 0 ? 1.2 : 0.6));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(r.left() - 40, y - 7, 34, 14), Qt::AlignRight | Qt::AlignVCenter,
                   number(v));
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void TransferChart::drawLimits(QPainter& p) const
{
    const QRectF r = plot();
    const struct {
        std::int32_t volts;
        QString name;
    } limits[] = {{circuit_.LimSup, QStringLiteral("LimSup")}, {circuit_.LimInf, QStringLiteral("LimInf")}};
    p.setFont(font(11));
    for (const auto& l : limits) {
        const qreal y = point(0, l.volts).y();
        p.setPen(QPen(QColor(200, 30, 30), 1.4, Qt::DashLine));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        p.setPen(QColor(200, 30, 30));
        const QString text = QStringLiteral("%1 = %2 V").arg(l.name, number(l.volts));
        // A positive limit has its label above the line, a zero or negative one below it.
        const bool above = l.volts > 0;
        p.drawText(QRectF(r.right() - 150, above ? y - 17 : y + 2, 146, 15), Qt::AlignRight | Qt::AlignVCenter,
                   text);
    }
}

void TransferChart::drawCurve(QPainter& p) const
{
    // front() needs at least one sample, so kFromMv must not exceed kToMv. The loop visits that
    // first sample again, which adds no visible length.
    QPainterPath path(point(samples_.front().mv, double(samples_.front().vo)));
    for (const Sample& s : samples_)
        path.lineTo(point(s.mv, double(s.vo)));
    p.setPen(QPen(QColor(20, 60, 200), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void TransferChart::drawKnees(QPainter& p) const
{
    // The last input on each side that the output still follows.
    p.setFont(font(10));
    // A knee lies where the flag differs between neighbours, and the unsaturated one of the two is
    // marked. Flags true, false, false, true give the second and third samples. The position is
    // therefore only as fine as kStepMv.
    for (std::size_t k = 1; k < samples_.size(); ++k) {
        if (samples_[k - 1].saturated == samples_[k].saturated)
            continue;
        const Sample& knee = samples_[k].saturated ? samples_[k - 1] : samples_[k];
        const QPointF pt = point(knee.mv, double(knee.vo));
        // Filled: the curve holds the point.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(20, 60, 200));
        p.drawEllipse(pt, 3.5, 3.5);
        const QString text = QStringLiteral("Vi1 = %1 V").arg(inputVolts(knee.mv));
        // Beside the point, on the side away from the curve.
        const bool rising = knee.vo > 0;
        // The sign of the output picks the side: a positive knee's text ends 6 pixels left of the
        // point and below it, any other starts 6 pixels to the right and above.
        const QRectF box = rising ? QRectF(pt.x() - 126, pt.y() + 4, 120, 14)
                                  : QRectF(pt.x() + 6, pt.y() - 18, 120, 14);
        p.drawText(box, (rising ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
    }
}

void TransferChart::drawAxisTitles(QPainter& p) const
{
    const QRectF r = plot();
    p.setPen(Qt::black);
    p.setFont(font(11));
    p.drawText(QRectF(r.left(), r.bottom() + 20, r.width(), 16), Qt::AlignHCenter,
               QStringLiteral("Vi1 (V)"));
    p.save();
    // Moving the origin to the title's centre before rotating makes the text turn about itself and
    // read upwards.
    p.translate(12, r.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-60, -8, 120, 16), Qt::AlignCenter, QStringLiteral("Vo (V)"));
    p.restore();
}

// The range always includes zero, with a volt to spare at each end: limits of -12 and 12 give -13
// to 13, and limits of 0 and 12 give -1 to 13. The height is thus never zero when point() divides
// by it.
SweepGrid::SweepGrid(const CircuitParams& circuit)
    : lowest_(std::min(circuit.LimInf, 0) - 1), highest_(std::max(circuit.LimSup, 0) + 1)
{
}

void SweepGrid::draw(QPainter& p, const QRectF& rect) const
{
    p.save();
    p.translate(rect.topLeft());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = plot();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    p.setFont(font);
    for (std::int32_t mv = kSweepFromMv; mv <= kSweepToMv; mv += kSweepStepMv) {
        const qreal x = point(mv, 0).x();
        p.setPen(QPen(mv == 0 ? QColor(40, 40, 40) : QColor(190, 190, 190), mv == 0 ? 1.2 : 0.6));
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        // Every line is drawn but only even multiples of the step are labelled, so that the
        // numbers don't crowd.
        if (mv % (2 * kSweepStepMv) == 0) {
            p.setPen(Qt::black);
            p.drawText(QRectF(x - 30, r.bottom() + 3, 60, 14), Qt::AlignHCenter | Qt::AlignTop, number(mv));
        }
    }
    // One line per volt, heavier and labelled at multiples of 5; a range of -13 to 13 is labelled
    // from -10 to 10.
    for (std::int32_t v = lowest_; v <= highest_; ++v) {
        const qreal y = point(0, v).y();
        p.setPen(QPen(v == 0 ? QColor(40, 40, 40) : QColor(190, 190, 190), v == 0 ? 1.2 : (v % 5 == 0 ? 0.9 : 0.4)));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        if (v % 5 == 0) {
            p.setPen(Qt::black);
            p.drawText(QRectF(r.left() - 40, y - 7, 34, 14), Qt::AlignRight | Qt::AlignVCenter, number(v));
        }
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    font.setPixelSize(11);
    p.setFont(font);
    p.drawText(QRectF(r.left(), r.bottom() + 20, r.width(), 16), Qt::AlignHCenter, QStringLiteral("Vi1 (mV)"));
    // This shift and turn come last because only the final restore() undoes them; anything drawn
    // after would be rotated too.
    p.translate(12, r.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-60, -8, 120, 16), Qt::AlignCenter, QStringLiteral("Vo (V)"));
    p.restore();
}

QString SweepGrid::number(std::int32_t value)
{
    return QString::number(value).replace(u'-', QChar(0x2212));
}

QRectF SweepGrid::plot() const
{
    return QRectF(kLeft, kTop, kSize.width() - kLeft - kRight, kSize.height() - kTop - kBottom);
}

// Height is measured up from lowest_ at the bottom edge, since zero need not be in the middle:
// with -1 to 13 it lies a fourteenth of the way up.
QPointF SweepGrid::point(qreal mv, qreal volts) const
{
    const QRectF r = plot();
    return {r.left() + (mv - kSweepFromMv) / (kSweepToMv - kSweepFromMv) * r.width(),
            r.bottom() - (volts - lowest_) / (highest_ - lowest_) * r.height()};
}

} // namespace ombrix::manual
