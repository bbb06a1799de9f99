// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once

#include <QStringList>

namespace ombrix {

// Makes the access keys ("&" marks) of one menu's captions distinct. In menu
// order an item keeps its marked key unless an earlier item holds it already,
// in which case the mark goes; then each item left without a key is marked
// before its first letter A-Z or digit not yet taken. Separators ("-") take
// no part; "&&" is a literal ampersand.
QStringList DistinctAccessKeys(const QStringList& captions);

} // namespace ombrix
