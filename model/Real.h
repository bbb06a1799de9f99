// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The real type every voltage is computed in: the 80-bit extended format
// (64-bit significand, 15-bit exponent, each operation rounded to nearest),
// with rint (ties to even), copysign and an exact conversion to long double
// for printing. The build picks the one implementation that fits the
// compiler (model/real/x87 or model/real/soft).

#include "RealType.h"
