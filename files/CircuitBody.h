// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The body of a circuit file: the eight values of a circuit, one decimal line
// each, in the field order, each ended by CR LF.

#include "Circuit.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ombrix {

std::string BuildCircuitBody(const CircuitParams& params);

// Stores field k (0 to 7, in the field order) with a value already under the
// range rule.
using StoreField = std::function<void(std::size_t field, std::int32_t value)>;

// Line by line: GetLine, StrToInt, the range rule, store. Stops at the first
// line that is not an integer by raising EConvertError: the fields before it
// keep their new values and the rest are not touched. Lines after the eighth
// are ignored.
void ApplyCircuitBody(std::string_view body, const StoreField& store);

// The whole Open and Save of a circuit file, without the dialogs. date is
// the day of saving as the stamp shows it (SaveStampedText).
void SaveCircuitFile(const CircuitParams& params, const std::string& path, std::string_view date);
void OpenCircuitFile(const std::string& path, const StoreField& store);

} // namespace ombrix
