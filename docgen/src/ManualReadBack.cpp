// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "ManualReadBack.h"

#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVariant>

#include <stdexcept>

namespace ombrix::manual {

namespace {

constexpr const char* kSourceProperty = "ombrixSource";

// The text with nothing that a PDF's text may space or join differently:
// no blanks, no invisible joiners or soft hyphens, and no hyphens (read
// back, "rail-to-" at a line's end and "rail" on the next are "rail-torail").
QString squashed(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace() && c != u'-' && c != QChar(0x2010) && c != QChar(0x2011) && c != QChar(0x2060) &&
            c != QChar(0x00AD) && c != QChar(0x200B))
            out += c;
    }
    return out;
}

// The html without its tables, nested ones too.
QString withoutTables(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)table\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    QString out;
    int depth = 0;
    qsizetype from = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        if (!closing && depth++ == 0)
            out += html.mid(from, m.capturedStart() - from);
        else if (closing && depth > 0 && --depth == 0)
            from = m.capturedEnd();
    }
    return depth == 0 ? out + html.mid(from) : out;
}

} // namespace

QString SourceOf(const QTextDocument& doc)
{
    return doc.property(kSourceProperty).toString();
}

void KeepSource(QTextDocument& doc, const QString& html)
{
    doc.setProperty(kSourceProperty, html);
}

QStringList SourceBlocks(const QString& html)
{
    static const QRegularExpression block(QStringLiteral("<(h[1-6]|p|li)\\b[^>]*>(.*?)</\\1>"),
                                          QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression inner(QStringLiteral("<(p|li|ul|ol|h[1-6])\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList blocks;
    const QString text = withoutTables(html);
    for (auto it = block.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // (A list item that holds paragraphs is checked by them.)
        if (m.captured(2).contains(u'@') || inner.match(m.captured(2)).hasMatch())
            continue;
        const QString plain = QTextDocumentFragment::fromHtml(m.captured(2)).toPlainText().simplified();
        if (!squashed(plain).isEmpty())
            blocks << plain;
    }
    return blocks;
}

QStringList LostBlocks(const QStringList& blocks, const QString& text)
{
    const QString pdf = squashed(text);
    QStringList lost;
    qsizetype at = 0;
    for (const QString& block : blocks) {
        const qsizetype found = pdf.indexOf(squashed(block), at);
        if (found < 0)
            lost << block.left(80);
        else
            at = found + squashed(block).size();
    }
    return lost;
}

QString PdfBodyText(const QString& pdf, double margin)
{
    const QSizeF page = QPageSize(QPageSize::A4).sizePoints();
    const int top = int(margin);
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-q"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-r"),
                   QStringLiteral("72"), QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"),
                   QString::number(top), QStringLiteral("-W"), QString::number(int(page.width()) + 1),
                   QStringLiteral("-H"), QString::number(int(page.height() - 2 * margin)), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("cannot read back " + pdf.toStdString() + " with pdftotext (poppler-utils): " +
                                 process.errorString().toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList TextLost(const QTextDocument& doc, const QString& pdf)
{
    const QString source = SourceOf(doc);
    if (source.isEmpty())
        throw std::runtime_error("a document without its source to check the PDF against");
    const double margin = doc.documentMargin() / doc.pageSize().width() * QPageSize(QPageSize::A4).sizePoints().width();
    return LostBlocks(SourceBlocks(source), PdfBodyText(pdf, margin));
}

} // namespace ombrix::manual
