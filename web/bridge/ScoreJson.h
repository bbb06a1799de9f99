// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// A score of the curve's sound (Sonification.h) as the page plays it
// (web/sound.js; messages.txt has the form).

#include "Sonification.h"

#include <string>

namespace ombrix {

std::string ScoreJson(const SoundScore& score);

} // namespace ombrix
