// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "CircuitBody.h"

#include "IntText.h"
#include "UArquivo.h"

namespace ombrix {

std::string BuildCircuitBody(const CircuitParams& params)
{
    std::string body;
    for (const FieldInfo& field : kFields)
        body.append(IntToStr(params.*field.member)).append(kCRLF);
    return body;
}

void ApplyCircuitBody(std::string_view body, const StoreField& store)
{
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        const std::int32_t value = StrToInt(GetLine(body, static_cast<int>(k + 1)));
        store(k, ClampToRange(value, kFields[k]));
    }
}

void SaveCircuitFile(const CircuitParams& params, const std::string& path, std::string_view date)
{
    SaveStampedText(kProductWord, kFormatVersion, BuildCircuitBody(params), path, date);
}

void OpenCircuitFile(const std::string& path, const StoreField& store)
{
    ApplyCircuitBody(LoadStampedText(path), store);
}

} // namespace ombrix
