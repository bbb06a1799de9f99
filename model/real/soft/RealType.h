// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The circuit's reals where long double is not the x87 extended format
// (WebAssembly, whose long double is a 128-bit software type): the same
// format in software, 64-bit significand and 15-bit exponent, every
// operation rounded to nearest, so that every display matches the desktop
// program's to the last digit. Rounding a wider result again would not: it
// can round twice.

#include <boost/multiprecision/cpp_bin_float.hpp>

namespace ombrix {

using Real = boost::multiprecision::cpp_bin_float_double_extended;

// Round to an integer, ties to even. The fractional part of a binary float
// is exact, so the comparison with one half is too.
inline Real rint(const Real& x)
{
    const Real down = boost::multiprecision::floor(x);
    const Real fraction = x - down;
    if (fraction > Real(0.5))
        return down + 1;
    if (fraction < Real(0.5))
        return down;
    return boost::multiprecision::fmod(down, Real(2)) == 0 ? down : down + 1;
}

inline Real copysign(const Real& magnitude, const Real& sign)
{
    const Real a = boost::multiprecision::abs(magnitude);
    return boost::multiprecision::signbit(sign) ? Real(-a) : a;
}

// Exact wherever long double has at least 64 significand bits and a 15-bit
// exponent, as the 128-bit type has.
inline long double toLongDouble(const Real& x) { return x.convert_to<long double>(); }

} // namespace ombrix
