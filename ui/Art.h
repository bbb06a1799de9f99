// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The program's two pictures, drawn by its own code so that they are crisp
// at any scale and need no picture format at run time: the maker's logo
// (250 x 152) and the program's icon (32 x 32, an amplifier on yellow; the
// same drawing as app/art/ombrix.svg, the icon installed on Linux).

#include <QIcon>

class QPainter;

namespace ombrix {

inline constexpr int kLogoWidth = 250;
inline constexpr int kLogoHeight = 152;
inline constexpr int kIconSize = 32;

// Each draws in its own units (250 x 152, 32 x 32) on the painter as it is
// transformed; scale the painter for other sizes.
void drawLogo(QPainter& p);
void drawIcon(QPainter& p);

// The icon at the given size in pixels, on a transparent ground.
QImage IconImage(int size);

// The icon for a launcher that cuts it to its own shape (a circle, a
// rounded square): the yellow fills the whole square, and the drawing sits
// within the circle of 80 % of its width that every such shape keeps.
QImage MaskableIconImage(int size);

// The window icon, drawn afresh for every size and scale it is asked for.
QIcon ProgramIcon();

} // namespace ombrix
