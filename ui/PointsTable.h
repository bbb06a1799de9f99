// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The X-Y points as a table a screen reader walks cell by cell: the driven
// input and Vo in volts, and whether Vo is saturated. On the desktop a
// table widget (AT-SPI's table, UI Automation's grid); the browser's Qt has
// no item views, and there the page shows the same rows in its own table.
// One source file each (PointsTableItemViews.cpp, PointsTableNone.cpp).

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

// The table's widget, or nullptr where there is none.
QWidget* NewPointsTable(QWidget* parent);

// Sets its rows and the name of the input's column ("Vi1"); the same rows
// change nothing.
void SetPoints(QWidget* table, const QString& inputName, const std::vector<PointsRow>& rows);

} // namespace ombrix
