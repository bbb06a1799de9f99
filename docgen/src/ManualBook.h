// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The book both editions and the accessible page are made from: the
// sections of texto/ in order, with the tables, the roteiros' and the
// exercises' sheets and the other blocks the generator makes, all filled by
// the circuit model. What differs between paper and the page is the
// Medium's.

#include "Examples.h"
#include "ManualText.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <span>

namespace ombrix::manual {

enum class Edition;
class Book;

// Where the book is read: printed (the PDFs), or the accessible page, whose
// tables have captions and header cells and whose sheets are forms.
class Medium {
public:
    virtual ~Medium() = default;
    // A table's caption; on paper the text before the table says it.
    virtual QString caption(const QString& text) const = 0;
    // The first cell of a row of the fields' and the values' tables, which
    // names the row.
    virtual QString rowHead(const QString& text) const = 0;
    // The start of a row of a circuit's values.
    virtual QString valuesRow(std::size_t index) const = 0;
    // The attributes of a table's or a column's head cell that name it for
    // the cells under it, by id: nothing on paper.
    virtual QString tableId(const QString& id) const = 0;
    virtual QString columnHead(const QString& id) const = 0;
    // A row of a sheet's table to write in: a roteiro's results (a case, the
    // circuit the teacher's edition gives the answers of, if any), the
    // activity's sweep (at mv, on circuit p) and the bench's measurements
    // (one a line, of the heads' columns). key names the sheet, n the row
    // from 0.
    virtual QString resultsRow(const Book& book, const QString& key, std::size_t n, const QString& name,
                               const CircuitParams* circuit) const = 0;
    virtual QString sweepRow(const Book& book, const QString& key, std::size_t n, std::int32_t mv,
                             const CircuitParams& p) const = 0;
    virtual QString benchRow(const Book& book, const QString& key, int n, const QStringList& head) const = 0;
    // A sheet's frame on the page (a form with its buttons), and the names
    // on the back of a sheet.
    virtual QString sheetStart(const QString& key, const QString& label) const = 0;
    virtual QString sheetEnd(const Book& book) const = 0;
    virtual QString backNames(const Book& book, bool individual) const = 0;
    // The notice of what the page's forms do, and the activity's grid: a
    // figure to draw on, or the page's plot of the points typed in.
    virtual QString formsNotice(const Book& book) const = 0;
    virtual QString grid(const Book& book) const = 0;
    // The link that opens a sheet's example in the browser's program, on
    // the page served beside it: nothing on paper.
    virtual QString exampleLink(const Book& book, const ExampleCircuit& e) const = 0;
};

// The printed book's medium.
const Medium& Paper();

// The marks of the curve's sound ({som-grave}, {som-tiques}, ...), from the
// oscilloscope's own figures.
QMap<QString, QString> SoundMarks();

class Book {
public:
    // studentPages: for the teacher's edition, the page each sheet starts
    // on in the student's, by its number ("9.1"), and the exercises' first
    // and last (kExercisesFirstPage, kExercisesLastPage).
    Book(Edition edition, std::span<const ExampleCircuit> examples, QString folder, const Medium& medium,
         QMap<QString, int> studentPages = {});

    // The whole text, every section in order, as HTML.
    QString html() const;
    // The blocks the sections name ({tabela-campos}, {roteiros}, ...).
    QMap<QString, QString> blocks() const;

    Edition edition() const { return edition_; }
    bool teacher() const;
    std::span<const ExampleCircuit> examples() const { return examples_; }
    // What the marks of a text stand for: the labels of the phrase table
    // always, and the circuit of a roteiro, an exercise or a question.
    TextScope scope(const ExampleCircuit* e = nullptr, const CircuitParams* circuit = nullptr,
                    const CircuitParams* question = nullptr) const;
    // One of the short phrases of the phrase table, filled.
    QString phrase(const QString& name, const TextScope& s) const;
    QString phrase(const QString& name) const { return phrase(name, scope()); }
    bool hasPhrase(const QString& name) const { return phrases_.contains(name); }
    // What the teacher's edition prints in a row for a circuit: Vx (or
    // first, when given), Vo and whether it saturates; the empty cells a
    // student writes in.
    QString answerCells(const CircuitResult& r, const QString& first = {}) const;
    static QString blankCells();

    // The keys of the exercises' first and last page among the student's
    // pages (beside the sheets' numbers).
    static const QString kExercisesFirstPage;
    static const QString kExercisesLastPage;

private:
    QString note(const QString& text) const;
    QString fieldTable() const;
    QString keysTable() const;
    QString valuesTable(const CircuitParams& p, const QString& title) const;
    QString display(const ExampleCircuit& e, const CircuitParams& p) const;
    QString saturated(const CircuitResult& r) const;
    QString summary() const;
    QString resultsTable(const ExampleCircuit& e, const QStringList& cases, const QString& adCase,
                         const QString& adQuestionCase) const;
    QString lab(const ExampleCircuit& e, int number) const;
    QString labs() const;
    QString sweepTable() const;
    QString benchTable() const;
    QString exercises() const;
    QString answerKey() const;
    QString fileListing(const QString& path) const;
    QString studentPagesNote(int first, int last) const;

    Edition edition_;
    std::span<const ExampleCircuit> examples_;
    QString folder_;
    const Medium& medium_;
    QMap<QString, QString> phrases_;
    QMap<QString, int> studentPages_;
};

// The book's style sheet, for the laid-out document.
extern const char* const kBookStyle;

// The small pieces of HTML the book and the page share.
QString Escaped(const QString& text);
// A value with its unit, "1,5 V", never broken across lines.
QString WithUnit(Real value, const char* unit);
// A table row, shaded every other one so that a line is easy to follow.
QString Row(std::size_t index);
// A sheet's key in the page's ids and its answers' store: "9-1".
QString SheetKey(const QString& number);
// An example's file name, "inversor.obx1".
QString ExampleFileName(const ExampleCircuit& e);
// The lines of a part, one a line of its text.
QStringList Lines(const QString& part);

} // namespace ombrix::manual
