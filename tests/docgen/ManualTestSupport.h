// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// What the manual's tests share: the two editions, built once a run from
// the build's example files and kept until the run ends, the PDFs the build
// wrote, their text, and the phrases and parts of the lesson texts the
// checks are made of, so that a test follows a reworded text.

#include "Circuit.h"
#include "Examples.h"
#include "Manual.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

class QTextDocument;

namespace ombrix::manualtest {

// The editions as BuildManual lays them out from the build's examples, at
// stamp(): each built on first use and kept for the run, for the checks
// only read them. The environment frees them at the run's end, while the
// application still runs (the window in the figures is a widget).
class Editions : public ::testing::Environment {
public:
    Editions();
    ~Editions() override;
    void TearDown() override;

    static QTextDocument& Of(manual::Edition edition);
    // Its plain text, blanks made one.
    static const QString& TextOf(manual::Edition edition);

private:
    struct Built;
    static Editions* instance_;
    std::unique_ptr<Built> built_;
};

struct ToolRun {
    int exitCode = -1;
    QByteArray output;
    QString text() const { return QString::fromUtf8(output); }
};

// Runs a tool (a PDF tool from the build packages, git, the generator); a
// missing tool fails the test.
ToolRun RunTool(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// The PDFs and the page the build wrote.
QString StudentPdf();
QString TeacherPdf();
QString ManualPage();

// A PDF's text (or one page's) with every run of blanks and line ends made
// one blank.
QString PdfText(const QString& pdf, int page = 0);

// A voltage as the text writes it: the display's digits with the
// typographic minus.
QString Volts(Real value);

// The date the tests build the editions at.
QDateTime Stamp();

// The plain text of a document, blanks made one.
QString Plain(QTextDocument& doc);

// HTML made plain text, blanks made one.
QString PlainOf(const QString& html);

// Where a roteiro begins.
QString RoteiroStart(const ExampleCircuit& e);

// The text between two markers.
QString Between(const QString& text, const QString& from, const QString& to);

// A phrase of the phrase table filled for the teacher (for circuit, when
// given, of example e), as plain text.
QString PhrasePlain(const QString& name, const ExampleCircuit* e = nullptr, const CircuitParams* circuit = nullptr);

// The lines of a phrase of several lines, each as plain text.
QStringList PhraseLines(const QString& name);

// The text of a roteiro's or an exercise's part, filled for the teacher, as
// plain text.
QString PartText(const QString& file, const char* part, const ExampleCircuit& e, const CircuitParams& circuit,
                 const CircuitParams* question = nullptr);
QString RoteiroFile(const ExampleCircuit& e);
QString ExerciseFile(int number);

// What the teacher's edition says the program shows for a circuit, as the
// phrase the book uses for it says it.
QString ShownLine(const ExampleCircuit& e, const CircuitParams& p);

// The plain text of one numbered section ("2" for "2. A janela principal")
// of a laid-out edition, from its heading to the next section's.
QString SectionText(QTextDocument& doc, int number);

} // namespace ombrix::manualtest
