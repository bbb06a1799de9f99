// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#ifndef OMBRIX_SOURCEDATE_H
#define OMBRIX_SOURCEDATE_H

#include <QDateTime>
#include <QString>

namespace ombrix::manual {

// The date the documents carry, and where it came from. Two builds of the
// same source must find the same date, so it never depends on the day of
// the build. In this order:
//   1. SOURCE_DATE_EPOCH, when it holds a whole number of seconds;
//   2. the last commit's date, when the source tree is a git checkout and
//      git is installed;
//   3. the commit date that `git archive` (and a forge's archive download)
//      writes into docgen/source-date, marked export-subst in .gitattributes;
//   4. the newest modification time of the source files (those not ignored
//      by the top .gitignore, outside hidden folders and build trees).
struct SourceDate {
    QDateTime when; // UTC; invalid only when the tree holds no file at all
    QString how;    // one line: which date was used, and why
};

SourceDate FindSourceDate(const QString& sourceDir, const QByteArray& sourceDateEpoch);

// The file that carries an archive's date, relative to the source tree.
inline constexpr const char* kArchiveDateFile = "docgen/source-date";

} // namespace ombrix::manual

#endif
