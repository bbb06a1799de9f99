// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "ManualTestSupport.h"

#include "ManualBook.h"
#include "ManualText.h"

#include <QProcess>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace ombrix::manualtest {

// Lays out each edition of the manual on first request and keeps the document and its plain text
// in a pair of slots, 1 for the teacher's edition and 0 otherwise. The constructor publishes the
// object through a static pointer, which the static lookups go through; they throw before
// construction and after TearDown. The other helpers reduce HTML, phrases, sections and PDF output
// to one form, without word joiners (U+2060) and with blanks collapsed, so that a test can compare
// them as plain strings.
struct Editions::Built {
    std::unique_ptr<QTextDocument> doc[2];
    QString text[2];
};

Editions* Editions::instance_ = nullptr;

Editions::Editions() : built_(std::make_unique<Built>())
{
    instance_ = this;
}

Editions::~Editions()
{
    instance_ = nullptr;
}

// Leaves instance_ set, so a lookup made after this is stopped by the check on built_ in Of, not
// by the null pointer check.
void Editions::TearDown()
{
    built_.reset();
}

QTextDocument& Editions::Of(manual::Edition edition)
{
    if (instance_ == nullptr || !instance_->built_)
        throw std::logic_error("the manual's tests run without their Editions environment");
    // Taken by reference, so the document built below lands in the shared slot and the next call
    // finds it there.
    std::unique_ptr<QTextDocument>& doc = instance_->built_->doc[edition == manual::Edition::Teacher ? 1 : 0];
    if (!doc)
        doc = manual::BuildManual(QStringLiteral(OMBRIX_EXAMPLES_DIR), edition, Stamp());
    return *doc;
}

const QString& Editions::TextOf(manual::Edition edition)
{
    // Must come first: Of throws when there is no environment, before the next line goes through
    // instance_.
    QTextDocument& doc = Of(edition);
    QString& text = instance_->built_->text[edition == manual::Edition::Teacher ? 1 : 0];
    if (text.isEmpty())
        text = Plain(doc);
    return text;
}

ToolRun RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // waitForFinished also returns false when the program cannot start, so a missing tool, a crash
    // and a run over three minutes end here, with exitCode -1 and no output. A non-zero exit code
    // is left for the caller to judge.
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not run: " << process.errorString().toStdString();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput()};
}

QString StudentPdf()
{
    return QStringLiteral(OMBRIX_MANUAL_PDF);
}

QString TeacherPdf()
{
    return QStringLiteral(OMBRIX_TEACHER_PDF);
}

QString ManualPage()
{
    return QStringLiteral(OMBRIX_MANUAL_HTML);
}

QString PdfText(const QString& pdf, int page)
{
    // Page 3 gives "-enc UTF-8 -f 3 -l 3 file -"; page 0 leaves the range out and takes the whole
    // PDF. The final dash sends the text to standard output, where RunTool collects it.
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    const ToolRun text = RunTool(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    EXPECT_EQ(text.exitCode, 0);
    return text.text().remove(QChar(0x2060)).simplified();
}

QString Volts(Real value)
{
    return QString::fromStdString(FormatVolts(value, ",")).replace(u'-', QChar(0x2212));
}

QDateTime Stamp()
{
    return QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);
}

QString Plain(QTextDocument& doc)
{
    // (without the word joiners that keep a fraction on one line)
    return doc.toPlainText().remove(QChar(0x2060)).simplified();
}

QString PlainOf(const QString& html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().remove(QChar(0x2060)).simplified();
}

QString RoteiroStart(const ExampleCircuit& e)
{
    return QStringLiteral("Arquivo %1.obx1.").arg(QString::fromLatin1(e.fileName));
}

QString Between(const QString& text, const QString& from, const QString& to)
{
    // The result includes the first marker and stops before the second. The second search starts
    // one place later, so one marker can serve for both ends.
    const qsizetype start = text.indexOf(from);
    const qsizetype end = text.indexOf(to, start + 1);
    EXPECT_GE(start, 0) << from.toStdString();
    EXPECT_GT(end, start) << to.toStdString();
    return text.mid(start, end - start);
}

QString PhrasePlain(const QString& name, const ExampleCircuit* e, const CircuitParams* circuit)
{
    const manual::TextScope scope{manual::Edition::Teacher, kExampleCircuits, e, circuit, nullptr, {}};
    return PlainOf(manual::Fill(manual::Phrases().value(name), scope));
}

QStringList PhraseLines(const QString& name)
{
    QStringList lines;
    // Split before PlainOf, which would run the lines together into one. The phrase is not filled
    // here, unlike in PhrasePlain.
    for (const QString& line : manual::Lines(manual::Phrases().value(name)))
        lines << PlainOf(line);
    return lines;
}

QString PartText(const QString& file, const char* part, const ExampleCircuit& e, const CircuitParams& circuit,
                 const CircuitParams* question)
{
    manual::TextScope scope{manual::Edition::Teacher, kExampleCircuits, &e, &circuit, question, {}};
    return PlainOf(manual::Fill(manual::TextParts(manual::TextFile(file)).value(QString::fromLatin1(part)), scope));
}

QString RoteiroFile(const ExampleCircuit& e)
{
    return QStringLiteral("roteiros/%1.html").arg(QString::fromLatin1(e.fileName));
}

QString ExerciseFile(int number)
{
    // Padded to two digits: 3 gives exercicios/03.html.
    return QStringLiteral("exercicios/%1.html").arg(number, 2, 10, QChar(u'0'));
}

QString ShownLine(const ExampleCircuit& e, const CircuitParams& p)
{
    const QString name = EvaluateCircuit(p).ShortCircuitVi2 ? QStringLiteral("mostra-curto") : QStringLiteral("mostra");
    const QString line = PhrasePlain(name, &e, &p);
    // From the displays' names on: what the program shows, without the
    // clause before it.
    return line.mid(line.indexOf(QStringLiteral("Vx")));
}

QString SectionText(QTextDocument& doc, int number)
{
    // The dot and blank keep section 2 from matching "20. ".
    const QString start = QStringLiteral("%1. ").arg(number);
    QStringList text;
    bool inside = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // Only level 2 headings open or close a section, so deeper headings stay in its text.
        if (block.blockFormat().headingLevel() == 2) {
            if (inside)
                break;
            inside = block.text().startsWith(start);
        }
        if (inside)
            text << block.text();
    }
    EXPECT_FALSE(text.isEmpty()) << "no section " << number;
    return text.join(u' ').remove(QChar(0x2060)).simplified();
}

} // namespace ombrix::manualtest
