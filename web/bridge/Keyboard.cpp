// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Keyboard.h"

#include "SpinEdit.h"

namespace ombrix {

std::string KeyboardFor(const QWidget* focus)
{
    const auto* field = qobject_cast<const TSpinEdit*>(focus);
    if (!field)
        return "none";
    const FieldInfo& info = field->Field();
    const bool signedValues = info.minValue < 0 || info.minValue == info.maxValue;
    return signedValues ? "text" : "numeric";
}

} // namespace ombrix
