// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The manual's page set-up and its figures, drawn straight into the page as
// vector art: the labelled schematic, the real main window, the transfer
// characteristic of the inversor example and the empty grid the student
// draws it on (ManualCharts.h). The only part of the generator that needs
// the program's windows.

#include "Circuit.h"

#include <QDateTime>
#include <QImage>
#include <QString>

class QTextDocument;

namespace ombrix::manual {

// A4 pages, the fonts, and the painters of the figures. The main window's
// picture opens inversor.obx1 from examplesFolder, which must hold the
// values inversor, shows stamp on its clock and, when switchedOn, the
// displays of one tick; the transfer chart is inversor's.
void PrepareDocument(QTextDocument& doc, const QString& examplesFolder, const CircuitParams& inversor,
                     const QDateTime& stamp, bool switchedOn);

// The main window as Figure 2 shows it, for the README.
QImage WindowPicture(const QString& examplesFolder, const CircuitParams& inversor, const QDateTime& stamp);

// Puts each figure where the text holds its mark "@fig:NAME@" (schematic,
// window, transfer, grid); a mark of no figure throws std::runtime_error.
void InsertFigures(QTextDocument& doc);

// A figure of a prepared document by its mark, "@fig:window@", drawn alone
// at scale times its size on the page.
QImage FigureImage(QTextDocument& doc, const QString& mark, qreal scale);

} // namespace ombrix::manual
