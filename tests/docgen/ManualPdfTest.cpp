// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The manual's PDFs as the build wrote them: sound, with their title,
// language and bookmarks, every page numbered, the teacher's headed as such
// and a roteiro's pages by its name.

#include "ManualTestSupport.h"

#include "ManualText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <functional>

using namespace ombrix;
using namespace ombrix::manualtest;

TEST(Manual, EveryPageIsNumberedAndTheTeachersPagesSaySo)
{
    const QString header = manual::RunningHeader(manual::Edition::Teacher);
    EXPECT_FALSE(header.isEmpty());
    EXPECT_TRUE(manual::RunningHeader(manual::Edition::Student).isEmpty());
    for (const QString& pdf : {StudentPdf(), TeacherPdf()}) {
        SCOPED_TRACE(pdf.toStdString());
        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.text());
        ASSERT_TRUE(pages.hasMatch()) << info.output.toStdString();
        const int count = pages.captured(1).toInt();
        ASSERT_GT(count, int(kExampleCount));
        for (int page = 1; page <= count; ++page) {
            const QString text = PdfText(pdf, page);
            EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %2").arg(page).arg(count))) << page;
            EXPECT_EQ(text.contains(header), pdf == TeacherPdf()) << page;
        }
    }
}

TEST(Manual, AreSoundPdfsWithTitleLanguageAndBookmarks)
{
    const struct {
        QString pdf;
        manual::Edition edition;
    } editions[] = {{StudentPdf(), manual::Edition::Student}, {TeacherPdf(), manual::Edition::Teacher}};
    const QString labs = QString::number(manual::kLabSection);
    const QString sheetHead = manual::PhraseText(QStringLiteral("cabecalho-roteiro"));
    for (const auto& e : editions) {
        SCOPED_TRACE(e.pdf.toStdString());
        const ToolRun check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), e.pdf});
        EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
        const ToolRun catalog = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--show-object=trailer"), e.pdf});
        const auto match = QRegularExpression(QStringLiteral("/Root (\\d+) 0 R")).match(catalog.text());
        ASSERT_TRUE(match.hasMatch()) << catalog.output.toStdString();
        const ToolRun dict = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--show-object=") + match.captured(1), e.pdf});
        EXPECT_TRUE(dict.text().contains(QStringLiteral("/Lang (pt-BR)"))) << dict.output.toStdString();
        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {e.pdf});
        EXPECT_TRUE(info.text().contains(QStringLiteral("Title:           ") + manual::Title(e.edition)))
            << info.output.toStdString();

        // Every section and roteiro has a bookmark, and each bookmark opens
        // the page that holds its heading.
        const ToolRun json = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), e.pdf});
        QStringList titles;
        std::function<void(const QJsonArray&)> walk = [&](const QJsonArray& items) {
            for (const QJsonValue& item : items) {
                const QJsonObject o = item.toObject();
                const QString title = o.value(QStringLiteral("title")).toString();
                titles << title;
                const int page = o.value(QStringLiteral("destpageposfrom1")).toInt();
                EXPECT_TRUE(PdfText(e.pdf, page).contains(title)) << title.toStdString() << " on page " << page;
                // A roteiro's pages are headed with its number, the back of
                // a student's sheet too.
                const auto lab = QRegularExpression(QStringLiteral("^(%1\\.\\d+) ").arg(labs)).match(title);
                if (lab.hasMatch()) {
                    const QString head = sheetHead.arg(lab.captured(1));
                    EXPECT_TRUE(PdfText(e.pdf, page).contains(head)) << head.toStdString();
                    if (e.edition == manual::Edition::Student) {
                        EXPECT_TRUE(PdfText(e.pdf, page + 1).contains(head)) << head.toStdString();
                    }
                }
                walk(o.value(QStringLiteral("kids")).toArray());
            }
        };
        walk(QJsonDocument::fromJson(json.output).object().value(QStringLiteral("outlines")).toArray());
        for (int section = 1; section <= manual::kLabSection + 2; ++section) {
            const QString prefix = QStringLiteral("%1. ").arg(section);
            EXPECT_EQ(titles.filter(QRegularExpression(QStringLiteral("^") + prefix)).size(), 1) << section;
        }
        for (const ExampleCircuit& x : kExampleCircuits) {
            const QRegularExpression heading(QStringLiteral("^%1\\.\\d+ ").arg(labs) +
                                             QRegularExpression::escape(QString::fromUtf8(x.title)) + u'$');
            EXPECT_EQ(titles.filter(heading).size(), 1) << x.fileName;
        }
    }
}
