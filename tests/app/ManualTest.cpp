// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The manual as the build made it: laid out so that a person can read it,
// holding every example's figures as the model gives them, and a sound PDF
// with its title and language.

#include "Examples.h"
#include "Manual.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>

using namespace ombrix;

namespace {

struct ToolRun {
    int exitCode = -1;
    QString output;
};

// Runs a PDF tool from the build packages; a missing tool fails the test.
ToolRun run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not run: " << process.errorString().toStdString();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

// The PDF's text with every run of blanks and line ends made one blank.
QString pdfText()
{
    const ToolRun text = run(QStringLiteral("pdftotext"),
                         {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral(OMBRIX_MANUAL_PDF),
                          QStringLiteral("-")});
    EXPECT_EQ(text.exitCode, 0);
    return text.output.simplified();
}

QString shown(Real volts)
{
    return QString::fromStdString(FormatVolts(volts, ","));
}

} // namespace

TEST(Manual, LaidOutWithoutCutWordsOrStrandedHeadings)
{
    const std::unique_ptr<QTextDocument> doc = manual::BuildManual(QStringLiteral(OMBRIX_EXAMPLES_DIR));
    EXPECT_EQ(manual::CutWords(*doc), QStringList());
    EXPECT_EQ(manual::HeadingsLeftAlone(*doc), QStringList());
    EXPECT_GE(manual::PageCount(*doc), 5);
}

TEST(Manual, CutWordsAreFound)
{
    // The check itself: a word too long for its column is reported.
    QTextDocument doc;
    doc.setPageSize(QSizeF(400, 600));
    doc.setHtml(QStringLiteral("<table width=100%><tr><td width=5%>realimentação</td><td>x</td></tr></table>"));
    EXPECT_FALSE(manual::CutWords(doc).isEmpty());
}

TEST(Manual, ItsTextHoldsEveryExampleAndTheModelsFigures)
{
    const QString text = pdfText();
    ASSERT_FALSE(text.isEmpty());
    for (const char* heading : {"Circuitos de exemplo", "Exercícios", "Respostas dos exercícios",
                                "O formato .obx1", "Figura 3"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
    }
    for (const ExampleCircuit& e : kExampleCircuits) {
        SCOPED_TRACE(e.fileName);
        const CircuitResult r = EvaluateCircuit(e.params);
        EXPECT_TRUE(text.contains(QString::fromUtf8(e.title)));
        EXPECT_TRUE(text.contains(QString::fromLatin1(e.fileName) + QStringLiteral(".obx1")));
        // What the program shows for it, in the example's own section.
        const QString line = QStringLiteral("Vx mostra %1 e Vo mostra %2").arg(shown(r.Vx), shown(r.Vo));
        EXPECT_TRUE(text.contains(line)) << line.toStdString();
    }
    // The answers are the model's too: the inversor at the very limit.
    CircuitParams p = ExampleNamed("inversor").params;
    p.Vi1 = 1500;
    const CircuitResult atLimit = EvaluateCircuit(p);
    ASSERT_FALSE(atLimit.Saturated);
    EXPECT_TRUE(text.contains(QStringLiteral("Vo mostra %1 e «Saturado» não aparece").arg(shown(atLimit.Vo))));
}

TEST(Manual, IsASoundPdfWithTitleAndLanguage)
{
    const ToolRun check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), QStringLiteral(OMBRIX_MANUAL_PDF)});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    const ToolRun catalog = run(QStringLiteral("qpdf"), {QStringLiteral("--show-object=trailer"),
                                                     QStringLiteral(OMBRIX_MANUAL_PDF)});
    const QRegularExpression root(QStringLiteral("/Root (\\d+) 0 R"));
    const auto match = root.match(catalog.output);
    ASSERT_TRUE(match.hasMatch()) << catalog.output.toStdString();
    const ToolRun dict = run(QStringLiteral("qpdf"), {QStringLiteral("--show-object=") + match.captured(1),
                                                  QStringLiteral(OMBRIX_MANUAL_PDF)});
    EXPECT_TRUE(dict.output.contains(QStringLiteral("/Lang (pt-BR)"))) << dict.output.toStdString();
    const ToolRun info = run(QStringLiteral("pdfinfo"), {QStringLiteral(OMBRIX_MANUAL_PDF)});
    EXPECT_TRUE(info.output.contains(QStringLiteral("Title:           Ombrix 2.0 - Manual do usuário")))
        << info.output.toStdString();
}
