// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The window icon is drawn by the program; the icon installed for the Linux
// desktop is app/art/ombrix.svg. The two must stay the same picture.

#include "Art.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace ombrix;

QImage fromSvg(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(OMBRIX_ICON_SVG));
    EXPECT_TRUE(renderer.isValid());
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

TEST(Art, DrawnIconMatchesTheInstalledSvgAtEveryScale)
{
    for (int size : {16, 32, 64, 256}) {
        const QImage drawn = IconImage(size);
        const QImage svg = fromSvg(size);
        ASSERT_EQ(drawn.size(), svg.size());
        long long total = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb a = drawn.pixel(x, y);
                const QRgb b = svg.pixel(x, y);
                total += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                         std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            }
        }
        // Antialiasing may differ by a shade here and there, a changed
        // drawing by far more.
        EXPECT_LT(double(total) / (size * size), 2.0) << size << " px";
    }
}

TEST(Art, ProgramIconOffersItsDrawingAtAnySize)
{
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(QSize(48, 48)).toImage();
    ASSERT_EQ(image.size(), QSize(48, 48));
    // Yellow ground in a corner, the white amplifier in the middle.
    EXPECT_EQ(image.pixel(1, 46), qRgb(0xff, 0xff, 0x00));
    EXPECT_EQ(image.pixel(20, 24), qRgb(0xff, 0xff, 0xff));
}

// A launcher cuts the maskable icon to its own shape, keeping at least the
// circle of 80 % of its width: everything outside that circle is yellow
// ground, and the whole drawing (black lines, white amplifier) is inside.
TEST(Art, MaskableIconKeepsTheDrawingInsideTheSafeCircle)
{
    for (int size : {192, 512}) {
        const QImage image = MaskableIconImage(size);
        ASSERT_EQ(image.size(), QSize(size, size));
        const double centre = size / 2.0;
        const double safe = 0.4 * size;
        int drawnInside = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb p = image.pixel(x, y);
                const double r = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
                if (r > safe + 1)
                    ASSERT_EQ(p, qRgb(0xff, 0xff, 0x00)) << size << " px at " << x << "," << y;
                else if (p != qRgb(0xff, 0xff, 0x00))
                    ++drawnInside;
            }
        }
        // The drawing is there, at the size of the safe circle, not a dot.
        EXPECT_GT(drawnInside, size * size / 10) << size << " px";
        EXPECT_EQ(image.pixel(size / 2 - size / 10, size / 2), qRgb(0xff, 0xff, 0xff)) << size << " px";
    }
}

} // namespace
