// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The circuit's reals where the compiler's long double is the x87 extended
// format (x86 Linux, MinGW): the hardware type, as fast as a double.

#include <cmath>
#include <limits>

namespace ombrix {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the 80-bit extended format");

using Real = long double;

// Round to an integer, ties to even (the default rounding mode).
inline Real rint(Real x) noexcept { return std::rint(x); }
inline Real copysign(Real magnitude, Real sign) noexcept { return std::copysign(magnitude, sign); }
inline long double toLongDouble(Real x) noexcept { return x; }

} // namespace ombrix
