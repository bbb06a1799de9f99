// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The manual's checks and its PDF.

#include "Manual.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace ombrix::manual {

namespace {

bool wordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

// Adds entries to the PDF's document catalog by an incremental update: the
// catalog object is written again with the entries, followed by a
// cross-reference section for it and a trailer that points back to the
// original one. The bytes Qt wrote stay as they are.
bool addCatalogEntries(QByteArray& pdf, const QByteArray& entries)
{
    static const QRegularExpression trailerRoot(QStringLiteral("/Root (\\d+) 0 R"));
    static const QRegularExpression trailerSize(QStringLiteral("/Size (\\d+)"));
    static const QRegularExpression trailerInfo(QStringLiteral("/Info (\\d+) 0 R"));
    static const QRegularExpression startXref(QStringLiteral("startxref\\s+(\\d+)"));
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    if (trailerAt < 0)
        return false;
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt));
    const auto root = trailerRoot.match(trailer);
    const auto size = trailerSize.match(trailer);
    const auto info = trailerInfo.match(trailer);
    const auto xref = startXref.match(trailer);
    if (!root.hasMatch() || !size.hasMatch() || !xref.hasMatch())
        return false;

    const QByteArray head = "\n" + root.captured(1).toLatin1() + " 0 obj";
    const qsizetype objectAt = pdf.indexOf(head);
    const qsizetype dictAt = objectAt < 0 ? -1 : pdf.indexOf("<<", objectAt);
    const qsizetype endAt = objectAt < 0 ? -1 : pdf.indexOf("endobj", objectAt);
    const qsizetype closeAt = endAt < 0 ? -1 : pdf.lastIndexOf(">>", endAt);
    if (dictAt < 0 || closeAt <= dictAt)
        return false;
    const QByteArray dict = pdf.mid(dictAt, closeAt - dictAt) + entries + "\n>>";

    if (!pdf.endsWith('\n'))
        pdf += '\n';
    const qsizetype newObjectAt = pdf.size();
    pdf += root.captured(1).toLatin1() + " 0 obj\n" + dict + "\nendobj\n";
    const qsizetype newXrefAt = pdf.size();
    pdf += "xref\n" + root.captured(1).toLatin1() + " 1\n" +
           QByteArray::number(newObjectAt).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<<\n/Size " + size.captured(1).toLatin1() + "\n/Root " +
           root.captured(1).toLatin1() + " 0 R\n";
    if (info.hasMatch())
        pdf += "/Info " + info.captured(1).toLatin1() + " 0 R\n";
    pdf += "/Prev " + xref.captured(1).toLatin1() + "\n>>\nstartxref\n" +
           QByteArray::number(newXrefAt) + "\n%%EOF\n";
    return true;
}

} // namespace

QStringList CutWords(QTextDocument& doc)
{
    doc.documentLayout()->documentSize(); // lays the whole document out
    QStringList cut;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int i = 1; layout != nullptr && i < layout->lineCount(); ++i) {
            const int start = layout->lineAt(i).textStart();
            if (start <= 0 || start >= text.size() || !wordCharacter(text[start - 1]) ||
                !wordCharacter(text[start]))
                continue;
            int from = start - 1;
            while (from > 0 && wordCharacter(text[from - 1]))
                --from;
            int to = start;
            while (to < text.size() && wordCharacter(text[to]))
                ++to;
            cut << text.mid(from, start - from) + u'|' + text.mid(start, to - start);
        }
    }
    return cut;
}

int PageCount(QTextDocument& doc)
{
    return doc.pageCount();
}

bool WritePdf(QTextDocument& doc, const QString& path)
{
    {
        QPdfWriter pdf(path);
        pdf.setTitle(QStringLiteral("Ombrix 2.0 - Manual do usuário"));
        pdf.setCreator(QStringLiteral("Ombrix"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(300);
        doc.print(&pdf);
    }
    // The language, for screen readers and hyphenation, and the title shown
    // in the viewer's window instead of the file name.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    if (!addCatalogEntries(bytes, "\n/Lang (pt-BR)\n/ViewerPreferences << /DisplayDocTitle true >>"))
        return false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace ombrix::manual
