// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// Product information shown in the windows. Settings, not behaviour.

#include "ProductVersion.h" // kVersion, kVersionText

namespace ombrix::product {

inline constexpr char16_t kHomePage[] = u"https://kestrovan.com.br";
inline constexpr char16_t kReleaseYears[] = u"2009 - 2026";
inline constexpr char16_t kAuthor[] = u"Equipe Kestrovan de Ensino";
inline constexpr char16_t kContact[] = u"contato@kestrovan.com.br";
inline constexpr char kDesktopId[] = "br.com.kestrovan.Ombrix";

} // namespace ombrix::product
