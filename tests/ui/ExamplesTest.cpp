// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The example circuits as shipped: the files the build wrote, opened through
// the window's own Abrir command and switched on.

#include "CircuitBody.h"
#include "Examples.h"
#include "FlashingLabel.h"
#include "MainWindowFixture.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "Uombrix.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include <cstdlib>
#include <stdexcept>

using namespace ombrix;

namespace {

QString examplePath(const ExampleCircuit& e)
{
    return QDir(QStringLiteral(OMBRIX_EXAMPLES_DIR)).filePath(QString::fromLatin1(e.fileName) + ".obx1");
}

// The window as a Brazilian classroom has it.
class ExamplesTest : public ombrix::testing::MainWindowTest {
protected:
    void SetUp() override { changeRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
};

} // namespace

TEST_F(ExamplesTest, EachFileIsACircuitFileOfItsValues)
{
    for (const ExampleCircuit& e : kExampleCircuits) {
        SCOPED_TRACE(e.fileName);
        QFile file(examplePath(e));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the build did not write it";
        const QByteArray bytes = file.readAll();
        // The stamp, a date in day/month/year form, the empty line, the body
        // and the final line end; nothing else.
        static const QRegularExpression stamp(
            QStringLiteral("^Kestrovan\r\nOMBRIX\r\nVersion 1\\.0\r\n\\d\\d/\\d\\d/\\d{4}\r\n\r\n"));
        const auto match = stamp.match(QString::fromLatin1(bytes));
        ASSERT_TRUE(match.hasMatch()) << bytes.toStdString();
        EXPECT_EQ(bytes.mid(match.capturedLength()).toStdString(), BuildCircuitBody(e.params) + "\r\n");
    }
}

TEST_F(ExamplesTest, OpenedAndSwitchedOnEachShowsWhatTheModelGives)
{
    // One after another in the same window, as in a class.
    for (const ExampleCircuit& e : kExampleCircuits) {
        SCOPED_TRACE(e.fileName);
        platform.messageBoxes.clear();
        platform.openNames << examplePath(e);
        form.Open1->trigger();
        ASSERT_TRUE(platform.errorBoxes.isEmpty()) << platform.errorBoxes.join(u'\n').toStdString();
        EXPECT_TRUE(fieldsHold(e.params));

        form.SpeedButton2->click();
        form.Timer1Timer();
        const CircuitResult expected = EvaluateCircuit(e.params);
        EXPECT_EQ(form.Lvx->text().toStdString(), FormatVolts(expected.Vx, ","));
        EXPECT_EQ(form.Lvo->text().toStdString(), FormatVolts(expected.Vo, ","));
        EXPECT_EQ(form.FlashingLabel1->text(),
                  expected.Saturated ? QStringLiteral("Saturado") : QString());
        if (expected.ShortCircuitVi2) {
            EXPECT_EQ(platform.messageBoxes, QStringList{QStringLiteral("Ombrix|Curto-circuito em Vi2")});
            EXPECT_TRUE(form.SpeedButton1->isChecked()) << "switched OFF";
        } else {
            EXPECT_TRUE(platform.messageBoxes.isEmpty());
            EXPECT_TRUE(form.SpeedButton2->isChecked());
        }
    }
}

TEST(Examples, TeachWhatTheirNamesSay)
{
    // The classroom set covers each behaviour it is meant to show.
    const auto result = [](const char* name) { return EvaluateCircuit(ExampleNamed(name).params); };
    EXPECT_EQ(result("inversor").Vo, -5.0L);
    EXPECT_EQ(result("nao-inversor").Vo, 5.5L);
    EXPECT_EQ(result("seguidor").Vo, result("seguidor").Vx);
    EXPECT_TRUE(result("saturacao").Saturated);
    EXPECT_TRUE(result("r1-zero").Saturated);
    EXPECT_EQ(result("r1-zero").Vo, ExampleNamed("r1-zero").params.LimSup);
    EXPECT_TRUE(result("curto-vi2").ShortCircuitVi2);
    const CircuitParams& d = ExampleNamed("diferencial").params;
    EXPECT_EQ(d.R1, d.R2);
    EXPECT_EQ(d.Rf, d.Rx);
    // The unbalanced one lets a common-mode input through.
    const CircuitParams& u = ExampleNamed("diferencial-desbalanceado").params;
    EXPECT_EQ(u.Vi1, u.Vi2);
    EXPECT_NE(u.Rf * std::int64_t(u.R2), u.Rx * std::int64_t(u.R1));
    EXPECT_NE(result("diferencial-desbalanceado").Vo, 0);
    EXPECT_FALSE(result("diferencial-desbalanceado").Saturated);
    // The single supply clamps the inversor's negative output at ground.
    const CircuitParams& single = ExampleNamed("fonte-simples").params;
    EXPECT_EQ(single.LimInf, 0);
    EXPECT_TRUE(result("fonte-simples").Saturated);
    EXPECT_EQ(result("fonte-simples").Vo, single.LimInf);
}

TEST(Examples, TheComparatorSwitchesOnTheSignOfItsInput)
{
    // A positive input sends it to the lower limit, a negative one to the
    // upper, and none leaves the output at zero, unsaturated.
    const CircuitParams comparator = ExampleNamed("comparador").params;
    ASSERT_NE(comparator.R1, 0) << "a real resistor, not the program's R1 = 0 convention";
    const struct {
        std::int32_t vi1;
        Real vo;
        bool saturated;
    } cases[] = {
        {std::abs(comparator.Vi1), Real(comparator.LimInf), true},
        {-std::abs(comparator.Vi1), Real(comparator.LimSup), true},
        {1, Real(comparator.LimInf), true},
        {-1, Real(comparator.LimSup), true},
        {0, 0, false},
    };
    for (const auto& c : cases) {
        CircuitParams p = comparator;
        p.Vi1 = c.vi1;
        const CircuitResult r = EvaluateCircuit(p);
        EXPECT_EQ(r.Vo, c.vo) << c.vi1;
        EXPECT_EQ(r.Saturated, c.saturated) << c.vi1;
    }
}

TEST(Examples, AreNamedOnceWithValuesInTheirFieldsRanges)
{
    for (std::size_t i = 0; i < kExampleCount; ++i) {
        for (std::size_t j = i + 1; j < kExampleCount; ++j)
            EXPECT_STRNE(kExampleCircuits[i].fileName, kExampleCircuits[j].fileName);
    }
    for (const Exercise& x : kExercises)
        EXPECT_NO_THROW(ExampleNamed(x.example)) << x.example;
    EXPECT_THROW(ExampleNamed("malha-aberta"), std::out_of_range);
    for (const ExampleCircuit& e : kExampleCircuits) {
        for (const FieldInfo& f : kFields)
            EXPECT_EQ(ClampToRange(e.params.*f.member, f), e.params.*f.member) << e.fileName << " " << f.name;
    }
}
