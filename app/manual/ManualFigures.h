// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The manual's page set-up and its three figures, drawn straight into the
// page as vector art: the labelled schematic, the real main window and the
// transfer characteristic of the inversor example.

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

// Puts each figure where the text holds its mark "@fig:NAME@"; the transfer
// chart only when asked (the teacher's edition).
void InsertFigures(QTextDocument& doc, bool transferChart);

// Moves to the next page a heading that would end a page, and a paragraph
// that a page break would split leaving one line alone.
void Paginate(QTextDocument& doc);

} // namespace ombrix::manual
