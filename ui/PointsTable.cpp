// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "PointsTable.h"

#include <QHeaderView>
#include <QTableWidget>

namespace ombrix {

namespace {

QString stateText(const PointsRow& row)
{
    if (row.shortCircuit)
        return QStringLiteral("curto-circuito");
    return row.saturated ? QStringLiteral("saturado") : QStringLiteral("linear");
}

QTableWidgetItem* cell(const QString& text, int column)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment((column < 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

} // namespace

QWidget* NewPointsTable(QWidget* parent)
{
    auto* table = new QTableWidget(0, 3, parent);
    table->setObjectName(QStringLiteral("TabelaPontos"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setAccessibleName(QStringLiteral("Tabela de pontos X-Y"));
    return table;
}

void SetPoints(QWidget* widget, const QString& inputName, const std::vector<PointsRow>& rows)
{
    auto* table = static_cast<QTableWidget*>(widget);
    const QStringList headers{inputName, QStringLiteral("Vo"), QStringLiteral("Estado")};
    for (int c = 0; c < 3; ++c) {
        if (!table->horizontalHeaderItem(c) || table->horizontalHeaderItem(c)->text() != headers[c])
            table->setHorizontalHeaderItem(c, new QTableWidgetItem(headers[c]));
    }
    const int count = int(rows.size());
    if (table->rowCount() != count)
        table->setRowCount(count);
    for (int r = 0; r < count; ++r) {
        const PointsRow& row = rows[std::size_t(r)];
        const QString texts[] = {row.input, row.shortCircuit ? QStringLiteral("—") : row.output, stateText(row)};
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = table->item(r, c);
            if (!item)
                table->setItem(r, c, cell(texts[c], c));
            else if (item->text() != texts[c])
                item->setText(texts[c]);
        }
    }
}

} // namespace ombrix
