// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "OscilloscopeScreen.h"

#include "OscilloscopeText.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ombrix {

namespace {

constexpr int kMarginLeft = 28;
constexpr int kMarginRight = 28;
constexpr int kMarginTop = 30;
constexpr int kMarginBottom = 46;
// Far enough off the screen to be clipped, near enough for the painter.
constexpr qreal kFarAway = 20000;

const QColor kBezel(0x1c, 0x1f, 0x22);
const QColor kPhosphor(0x06, 0x0d, 0x0a);
const QColor kGrid(0x3c, 0x4e, 0x44);
const QColor kAxis(0x6a, 0x80, 0x72);
const QColor kText(0xe6, 0xe6, 0xe0);
const QColor kDim(0x9a, 0xa4, 0x9e);
const QColor kChannel1(0xff, 0xd8, 0x3a); // yellow
const QColor kChannel2(0x3a, 0xd0, 0xff); // cyan
const QColor kAlert(0xff, 0x5a, 0x4a);

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

double toDouble(const Real& v)
{
    return static_cast<double>(toLongDouble(v));
}

// A trace's pen: one pixel wide whatever the painter's scale (the painter
// draws such a pen straight, without building the outline of a wide line,
// which for a thousand columns holds megabytes).
QPen channelPen(bool output)
{
    QPen pen(output ? kChannel2 : kChannel1, 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    if (output)
        pen.setDashPattern({5, 3}); // told apart without colour: CH2 dashed
    return pen;
}

// A trace drawn twice, half a pixel apart across and down, to stand out
// as a bench trace does.
void drawTrace(QPainter& p, const QPainterPath& path, const QPen& pen)
{
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.drawPath(path.translated(0.6, 0.6));
}

// The screen's interface for screen readers: a chart.
class ScreenAccessible : public QAccessibleWidget {
public:
    explicit ScreenAccessible(QWidget* w)
        : QAccessibleWidget(w, QAccessible::Chart)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<const TOscilloscopeScreen*>(widget())->Said();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* screenFactory(const QString& className, QObject* object)
{
    if (object && object->isWidgetType() && className == QLatin1String("ombrix::TOscilloscopeScreen"))
        return new ScreenAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

TOscilloscopeScreen::TOscilloscopeScreen(QWidget* parent)
    : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(screenFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("Tela"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    setAccessibleName(QStringLiteral("Tela do osciloscópio"));
}

QSize TOscilloscopeScreen::sizeHint() const
{
    return {kMarginLeft + kColumns * kDivision + kMarginRight, kMarginTop + kRows * kDivision + kMarginBottom};
}

void TOscilloscopeScreen::Show(ScreenPicture picture)
{
    picture_ = std::move(picture);
    update();
}

void TOscilloscopeScreen::SetCursor(std::optional<ScreenCursor> cursor)
{
    cursor_ = cursor;
    update();
}

QRectF TOscilloscopeScreen::graticule() const
{
    return {qreal(kMarginLeft), qreal(kMarginTop), qreal(kColumns * kDivision), qreal(kRows * kDivision)};
}

qreal TOscilloscopeScreen::xOfVolts(const Real& volts) const
{
    const QRectF g = graticule();
    const qreal x = toDouble(volts) * 1000 / double(picture_.ch1PerDivision) * kDivision;
    return g.center().x() + std::clamp(x, -kFarAway, kFarAway);
}

qreal TOscilloscopeScreen::yOfVolts(const Real& volts, std::int64_t perDivision) const
{
    const QRectF g = graticule();
    const qreal y = toDouble(volts) * 1000 / double(perDivision) * kDivision;
    return g.center().y() - std::clamp(y, -kFarAway, kFarAway);
}

void TOscilloscopeScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kBezel);
    p.fillRect(graticule(), kPhosphor);
    drawGrid(p);
    drawHeader(p);
    drawScales(p);
    const ScreenPicture& s = picture_;
    if (!s.simulationOn || !s.frame) {
        drawNotice(p, QStringLiteral("Simulação desligada"), QStringLiteral("Ligue ON na janela principal"));
    } else {
        p.save();
        p.setClipRect(graticule());
        p.setRenderHint(QPainter::Antialiasing);
        if (s.mode == ScreenMode::YT) {
            drawTimeTrace(p, false);
            drawTimeTrace(p, true);
        } else {
            drawTransfer(p);
        }
        drawCursor(p);
        p.restore();
        const bool shorted = s.mode == ScreenMode::YT ? s.frame->yt.shortCircuit : s.frame->xy.shortCircuit;
        if (shorted)
            drawNotice(p, QString::fromUtf8(kShortCircuitText.data(), qsizetype(kShortCircuitText.size())),
                       QStringLiteral("os pontos em curto não são mostrados"));
    }
    drawFocus(p);
}

void TOscilloscopeScreen::drawGrid(QPainter& p) const
{
    const QRectF g = graticule();
    p.setPen(QPen(kGrid, 1, Qt::DotLine));
    for (int i = 1; i < kColumns; ++i)
        p.drawLine(QPointF(g.left() + i * kDivision + 0.5, g.top()), QPointF(g.left() + i * kDivision + 0.5, g.bottom()));
    for (int j = 1; j < kRows; ++j)
        p.drawLine(QPointF(g.left(), g.top() + j * kDivision + 0.5), QPointF(g.right(), g.top() + j * kDivision + 0.5));
    // The centre lines with five small marks a division, as on a bench.
    p.setPen(QPen(kAxis, 1));
    const qreal cx = g.center().x() + 0.5;
    const qreal cy = g.center().y() + 0.5;
    for (int i = 0; i <= kColumns * 5; ++i) {
        const qreal x = g.left() + i * kDivision / 5.0 + 0.5;
        p.drawLine(QPointF(x, cy - 3), QPointF(x, cy + 3));
    }
    for (int j = 0; j <= kRows * 5; ++j) {
        const qreal y = g.top() + j * kDivision / 5.0 + 0.5;
        p.drawLine(QPointF(cx - 3, y), QPointF(cx + 3, y));
    }
    p.drawRect(g.adjusted(0.5, 0.5, -0.5, -0.5));
}

void TOscilloscopeScreen::drawHeader(QPainter& p) const
{
    const ScreenPicture& s = picture_;
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    const QRectF bar(kMarginLeft, 4, kColumns * kDivision, kMarginTop - 8);
    p.setPen(kText);
    p.drawText(bar, Qt::AlignLeft | Qt::AlignVCenter, s.mode == ScreenMode::YT ? QStringLiteral("Y-T") : QStringLiteral("X-Y"));
    f.setBold(false);
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(kDim);
    const QString trigger = s.mode == ScreenMode::YT ? QStringLiteral("Disparo: subida do gerador")
                                                     : QStringLiteral("X: CH1   Y: CH2");
    p.drawText(bar, Qt::AlignHCenter | Qt::AlignVCenter, trigger);
    p.setPen(s.simulationOn ? kChannel1 : kDim);
    p.drawText(bar, Qt::AlignRight | Qt::AlignVCenter, s.simulationOn ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

void TOscilloscopeScreen::drawScales(QPainter& p) const
{
    const ScreenPicture& s = picture_;
    QFont f = font();
    f.setPixelSize(13);
    p.setFont(f);
    const QRectF g = graticule();
    const qreal y = g.bottom() + 10;
    const QFontMetricsF m(f);
    qreal x = g.left();
    // Each channel: its line's style (Y-T) or its axis (X-Y), its name and
    // its scale.
    const bool yt = s.mode == ScreenMode::YT;
    for (const bool output : {false, true}) {
        if (yt) {
            QPainterPath sample;
            sample.moveTo(x, y + 9);
            sample.lineTo(x + 22, y + 9);
            drawTrace(p, sample, channelPen(output));
            x += 28;
        }
        const QString axis = yt ? QString() : output ? QStringLiteral("Y: ") : QStringLiteral("X: ");
        const QString name = output ? QStringLiteral("CH2 Vo")
                                    : QStringLiteral("CH1 ") + QString::fromLatin1(InputName(s.input));
        const QString text =
            axis + name + QStringLiteral("  ") +
            qs(VoltsPerDivisionText(output ? s.ch2PerDivision : s.ch1PerDivision, s.separator));
        p.setPen(output ? kChannel2 : kChannel1);
        p.drawText(QPointF(x, y + 14), text);
        x += m.horizontalAdvance(text) + 24;
    }
    p.setPen(kText);
    const QString time = s.mode == ScreenMode::YT ? qs(TimePerDivisionText(s.timePerDivision, s.separator))
                                                  : QStringLiteral("X-Y");
    p.drawText(QRectF(g.left(), y, g.width(), 20), Qt::AlignRight | Qt::AlignVCenter, time);
    // Where 0 V lies for each channel: a numbered flag on either side.
    const qreal cy = g.center().y();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    for (const bool output : {false, true}) {
        const qreal edge = output ? g.right() + 1 : g.left() - 1;
        const qreal dir = output ? 1 : -1;
        QPainterPath mark;
        mark.moveTo(edge, cy);
        mark.lineTo(edge + dir * 7, cy - 8);
        mark.lineTo(edge + dir * 22, cy - 8);
        mark.lineTo(edge + dir * 22, cy + 8);
        mark.lineTo(edge + dir * 7, cy + 8);
        mark.closeSubpath();
        p.fillPath(mark, output ? kChannel2 : kChannel1);
        p.setPen(kPhosphor);
        const QRectF number(output ? edge + 7 : edge - 22, cy - 8, 15, 16);
        p.drawText(number, Qt::AlignCenter, output ? QStringLiteral("2") : QStringLiteral("1"));
    }
}

// A peak detector's trace: each column a vertical stroke from its lowest to
// its highest value, joined to the next; a line where they are equal.
void TOscilloscopeScreen::drawTimeTrace(QPainter& p, bool output) const
{
    const YTView& v = picture_.frame->yt;
    const std::int64_t perDivision = output ? picture_.ch2PerDivision : picture_.ch1PerDivision;
    const QRectF g = graticule();
    QPainterPath path;
    bool drawing = false;
    qreal last = 0;
    for (std::size_t k = 0; k < v.columns.size(); ++k) {
        const TimeColumn& c = v.columns[k];
        if (output && c.shortCircuit) {
            drawing = false;
            continue;
        }
        const qreal x = g.left() + (qreal(k) + 0.5) * g.width() / qreal(v.columns.size());
        const Real lowVolts = output ? c.outputLow : Real(c.inputLow) / 1000;
        const Real highVolts = output ? c.outputHigh : Real(c.inputHigh) / 1000;
        qreal a = yOfVolts(lowVolts, perDivision);
        qreal b = yOfVolts(highVolts, perDivision);
        if (drawing && std::abs(b - last) < std::abs(a - last))
            std::swap(a, b); // start from the end nearer the last point
        if (!drawing)
            path.moveTo(x, a);
        else
            path.lineTo(x, a);
        if (b != a)
            path.lineTo(x, b);
        last = b;
        drawing = true;
    }
    drawTrace(p, path, channelPen(output));
}

void TOscilloscopeScreen::drawTransfer(QPainter& p) const
{
    const XYView& v = picture_.frame->xy;
    QPainterPath path;
    bool drawing = false;
    for (const CurvePoint& pt : v.points) {
        if (pt.result.ShortCircuitVi2) {
            drawing = false;
            continue;
        }
        const QPointF at(xOfVolts(Real(pt.input) / 1000), yOfVolts(pt.result.Vo, picture_.ch2PerDivision));
        if (drawing)
            path.lineTo(at);
        else
            path.moveTo(at);
        drawing = true;
    }
    // One trace only: drawn solid.
    QPen pen = channelPen(true);
    pen.setStyle(Qt::SolidLine);
    drawTrace(p, path, pen);
    // The corners: small open squares where the straight part meets a limit.
    for (const CornerMark& c : CornerMarks(v)) {
        const QPointF centre(xOfVolts(c.input / 1000), yOfVolts(c.vo, picture_.ch2PerDivision));
        p.setPen(QPen(kText, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(centre - QPointF(4, 4), QSizeF(8, 8)));
        // Its input written beside it, above the upper one, below the lower.
        QFont f = font();
        f.setPixelSize(12);
        p.setFont(f);
        const QRectF label(centre.x() - 60, c.upper ? centre.y() - 24 : centre.y() + 8, 120, 16);
        p.drawText(label, Qt::AlignCenter, qs(MillivoltsText(c.input, picture_.separator)));
    }
    // The operating point of the fields: a filled ring.
    if (!v.operating.result.ShortCircuitVi2) {
        const QPointF op(xOfVolts(Real(v.operating.input) / 1000),
                         yOfVolts(v.operating.result.Vo, picture_.ch2PerDivision));
        p.setPen(QPen(kChannel1, 2));
        p.setBrush(kPhosphor);
        p.drawEllipse(op, 6, 6);
        p.setBrush(kChannel1);
        p.drawEllipse(op, 2.5, 2.5);
    }
}

void TOscilloscopeScreen::drawNotice(QPainter& p, const QString& title, const QString& detail) const
{
    const QRectF g = graticule();
    QFont f = font();
    f.setPixelSize(18);
    f.setBold(true);
    const QRectF box(g.center().x() - 170, g.top() + 24, 340, 62);
    p.save();
    p.setPen(QPen(kAlert, 1.5));
    p.setBrush(QColor(0, 0, 0, 200));
    p.drawRoundedRect(box, 6, 6);
    p.setFont(f);
    p.setPen(kText);
    p.drawText(box.adjusted(0, 6, 0, -28), Qt::AlignCenter, title);
    f.setPixelSize(12);
    f.setBold(false);
    p.setFont(f);
    p.setPen(kDim);
    p.drawText(box.adjusted(0, 34, 0, -6), Qt::AlignCenter, detail);
    p.restore();
}

// A vertical line across the screen where the keys stand, and a diamond on
// Vo there: white, dashed, apart from both traces' colours and lines.
void TOscilloscopeScreen::drawCursor(QPainter& p) const
{
    if (!cursor_)
        return;
    const QRectF g = graticule();
    const qreal x = picture_.mode == ScreenMode::XY
                        ? xOfVolts(Real(cursor_->x) / 1000)
                        : g.left() + g.width() * double(cursor_->x) / (double(picture_.timePerDivision) * kColumns);
    QPen line(kText, 1, Qt::DashLine);
    line.setCosmetic(true);
    p.setPen(line);
    p.drawLine(QPointF(x, g.top()), QPointF(x, g.bottom()));
    if (cursor_->shorted)
        return;
    const qreal y = yOfVolts(cursor_->vo, picture_.ch2PerDivision);
    QPainterPath diamond;
    diamond.moveTo(x, y - 7);
    diamond.lineTo(x + 7, y);
    diamond.lineTo(x, y + 7);
    diamond.lineTo(x - 7, y);
    diamond.closeSubpath();
    p.setPen(QPen(kText, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(diamond);
}

void TOscilloscopeScreen::drawFocus(QPainter& p) const
{
    if (!hasFocus())
        return;
    p.setPen(QPen(palette().color(QPalette::Highlight), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

} // namespace ombrix
