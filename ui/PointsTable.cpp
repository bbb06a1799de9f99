// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "PointsTable.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace ombrix {

namespace {

// Builds a read-only table view and keeps its rows in step with the points given. NewPointsTable
// joins the view to its model, and SetPoints reaches that model again through the view. The model
// compares the new rows with those it holds and signals just the differences, so a repeated call
// with equal rows and name signals nothing.
constexpr int kColumns = 3;

// A short circuit goes before saturation: a row with both flags set reads "curto-circuito".
QString stateText(const PointsRow& row)
{
    if (row.shortCircuit)
        return QStringLiteral("curto-circuito");
    return row.saturated ? QStringLiteral("saturado") : QStringLiteral("linear");
}

bool sameRow(const PointsRow& a, const PointsRow& b)
{
    return a.input == b.input && a.output == b.output && a.saturated == b.saturated &&
           a.shortCircuit == b.shortCircuit;
}

// The rows as they were given: each cell's text is made when the view or a
// screen reader asks for it, and no item is held for it.
class PointsModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A valid parent is a cell, and cells have no children in a flat table.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kColumns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(rows_.size()))
            return {};
        const PointsRow& row = rows_[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            // In a short circuit the dash replaces whatever text output holds.
            return index.column() == 0   ? row.input
                   : index.column() == 1 ? (row.shortCircuit ? QStringLiteral("—") : row.output)
                                         : stateText(row);
        case Qt::TextAlignmentRole:
            return int((index.column() < 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
            return section == 0 ? inputName_ : section == 1 ? QStringLiteral("Vo") : QStringLiteral("Estado");
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // Rows are added or taken at the end and only the changed ones are
    // told, so that the view's current cell (a screen reader's place)
    // stays where it was.
    void Set(const QString& inputName, const std::vector<PointsRow>& rows)
    {
        // Only the first column's heading depends on the name, so only section 0 is signalled.
        if (inputName != inputName_) {
            inputName_ = inputName;
            emit headerDataChanged(Qt::Horizontal, 0, 0);
        }
        const int had = int(rows_.size());
        const int count = int(rows.size());
        // From 5 rows to 3, rows 3 and 4 go. The change must stand between the begin and end
        // calls, which let the view adjust its indexes.
        if (count < had) {
            beginRemoveRows({}, count, had - 1);
            rows_.resize(std::size_t(count));
            endRemoveRows();
        }
        int first = -1;
        int last = -1;
        // Compares the rows both lists have. With 5 held and 3 given that is 0 to 2; with 3 held
        // and 5 given, the same.
        for (int r = 0; r < std::min(had, count); ++r) {
            if (!sameRow(rows_[std::size_t(r)], rows[std::size_t(r)])) {
                rows_[std::size_t(r)] = rows[std::size_t(r)];
                first = first < 0 ? r : first;
                last = r;
            }
        }
        // One range covers all changes: if rows 2 and 7 differ, 2 to 7 are signalled, with the
        // equal ones between. Alignment does not depend on a row's content, so DisplayRole is
        // enough.
        if (first >= 0)
            emit dataChanged(index(first, 0), index(last, kColumns - 1), {Qt::DisplayRole});
        // From 3 rows to 5, rows 3 and 4 are new, copied from rows.begin() + 3 on.
        if (count > had) {
            beginInsertRows({}, had, count - 1);
            rows_.insert(rows_.end(), rows.begin() + had, rows.end());
            endInsertRows();
        }
    }

private:
    QString inputName_;
    std::vector<PointsRow> rows_;
};

} // namespace

QWidget* NewPointsTable(QWidget* parent)
{
    auto* table = new QTableView(parent);
    // The view does not own its model; the table as parent deletes it.
    table->setModel(new PointsModel(table));
    table->setObjectName(QStringLiteral("TabelaPontos"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Otherwise Tab would go from cell to cell and keep the focus inside the table.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setAccessibleName(QStringLiteral("Tabela de pontos X-Y"));
    return table;
}

// widget must come from this file's NewPointsTable: neither cast is checked.
void SetPoints(QWidget* widget, const QString& inputName, const std::vector<PointsRow>& rows)
{
    static_cast<PointsModel*>(static_cast<QTableView*>(widget)->model())->Set(inputName, rows);
}

} // namespace ombrix
