// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Art.h"

#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ombrix {

namespace {

void drawLine(QPainter& p, const QColor& colour, qreal width, QPointF from, QPointF to)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
}

// A wave of three half periods from (x, y): each half is one quadratic
// curve, the next one bending the other way.
void drawWave(QPainter& p, const QColor& colour, qreal x, qreal y, qreal halfWidth, qreal height)
{
    QPainterPath path(QPointF(x, y));
    for (int i = 0; i < 3; ++i) {
        const qreal bend = i % 2 == 0 ? -height : height;
        path.quadTo(x + halfWidth / 2, y + bend, x + halfWidth, y);
        x += halfWidth;
    }
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

class ProgramIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / qreal(kIconSize), rect.height() / qreal(kIconSize));
        drawIcon(*painter);
        painter->restore();
    }
    QIconEngine* clone() const override { return new ProgramIconEngine; }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64),
                QSize(128, 128), QSize(256, 256)};
    }
};

} // namespace

void drawLogo(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor navy(0x0a, 0x1a, 0x40);
    QLinearGradient sky(0, 0, 0, kLogoHeight);
    sky.setColorAt(0, QColor(0x1f, 0x3f, 0x8f));
    sky.setColorAt(1, navy);
    p.fillRect(QRectF(0, 0, kLogoWidth, kLogoHeight), sky);

    // An amplifier between its input and its larger output wave.
    drawWave(p, QColor(0x7f, 0xd4, 0xff), 12, 62, 20, 22);
    drawLine(p, Qt::white, 3, {72, 62}, {96, 62});
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xff, 0xd2, 0x00));
    const QPointF triangle[] = {{96, 22}, {96, 102}, {160, 62}};
    p.drawPolygon(triangle, 3);
    drawLine(p, navy, 3, {104, 46}, {116, 46});
    drawLine(p, navy, 3, {104, 78}, {116, 78});
    drawLine(p, navy, 3, {110, 72}, {110, 84});
    drawLine(p, Qt::white, 3, {160, 62}, {176, 62});
    drawWave(p, QColor(0xff, 0x8a, 0x3d), 176, 62, 18, 44);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    const QString maker = QStringLiteral("KESTROVAN");
    // Centred on x = 125, with its baseline at y = 138.
    const qreal width = QFontMetricsF(font).horizontalAdvance(maker);
    p.drawText(QPointF(125 - width / 2, 138), maker);
    p.restore();
}

void drawIcon(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, kIconSize, kIconSize), QColor(0xff, 0xff, 0x00));
    drawLine(p, Qt::black, 2, {1, 11}, {7, 11});
    drawLine(p, Qt::black, 2, {1, 21}, {7, 21});
    drawLine(p, Qt::black, 2, {25, 16}, {31, 16});
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    const QPointF triangle[] = {{7, 4}, {7, 28}, {26, 16}};
    p.drawPolygon(triangle, 3);
    // Plus above minus.
    drawLine(p, Qt::black, 2, {9, 11}, {15, 11});
    drawLine(p, Qt::black, 2, {12, 8}, {12, 14});
    drawLine(p, Qt::black, 2, {9, 21}, {15, 21});
    p.restore();
}

QImage IconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(size / qreal(kIconSize), size / qreal(kIconSize));
    drawIcon(p);
    return image;
}

QImage MaskableIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xff, 0xff, 0x00));
    QPainter p(&image);
    // The drawing, with the sharp corners of the amplifier's outline,
    // reaches 17.2 of its 32 units from its centre: at 72 % of the width it
    // stays within the circle of 80 %.
    constexpr qreal kSafeShare = 0.72;
    p.translate(size * (1 - kSafeShare) / 2, size * (1 - kSafeShare) / 2);
    p.scale(size * kSafeShare / kIconSize, size * kSafeShare / kIconSize);
    drawIcon(p);
    return image;
}

QIcon ProgramIcon()
{
    return QIcon(new ProgramIconEngine);
}

} // namespace ombrix
