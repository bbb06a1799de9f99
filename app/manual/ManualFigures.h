// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The manual's page set-up and its three figures, drawn straight into the
// page as vector art: the schematic, the real main window and the transfer
// characteristic of the inversor example.

#include <QString>

class QTextDocument;

namespace ombrix::manual {

// A4 pages, the fonts, and the painters of the figures (the main window's
// picture opens its circuit from examplesFolder).
void PrepareDocument(QTextDocument& doc, const QString& examplesFolder);

// Puts each figure where the text holds its mark "@fig:NAME@".
void InsertFigures(QTextDocument& doc);

// Moves a heading to the next page when its section would only start on it.
void KeepHeadingsWithTheirSections(QTextDocument& doc);

} // namespace ombrix::manual
