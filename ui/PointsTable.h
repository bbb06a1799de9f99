// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The X-Y points as a table a screen reader walks cell by cell: the driven
// input and Vo in volts, and whether Vo is saturated. A read-only table
// view on a model of its own that holds the rows' texts, no item per cell
// (AT-SPI's table, UI Automation's grid); the arrows walk it, Tab leaves it.

#include <QString>
#include <QWidget>

#include <vector>

namespace ombrix {

struct PointsRow {
    QString input; // "-1,5 V"
    QString output;
    bool saturated = false;
    bool shortCircuit = false;
};

// The table's widget.
QWidget* NewPointsTable(QWidget* parent);

// Sets its rows and the name of the input's column ("Vi1"); the same rows
// change nothing.
void SetPoints(QWidget* table, const QString& inputName, const std::vector<PointsRow>& rows);

} // namespace ombrix
