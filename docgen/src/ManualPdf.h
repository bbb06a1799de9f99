// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The manual's PDF, the same bytes from one build to the next.

#include <QDateTime>
#include <QString>

class QTextDocument;

namespace ombrix::manual {

// Prints the laid-out document to a PDF with its title, language, bookmarks
// and dates at stamp, each page numbered at its foot and, when header is
// not empty, headed by it; the pages of a roteiro or the activity are headed
// by its name too.
bool WritePdf(QTextDocument& doc, const QString& path, const QString& title, const QDateTime& stamp,
              const QString& header = {});

} // namespace ombrix::manual
