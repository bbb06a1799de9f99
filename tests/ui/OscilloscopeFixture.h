// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The main window with a circuit typed in and its oscilloscope open.

#include "FakePlatform.h"
#include "UiTestSupport.h"
#include "Unit_Osciloscopio.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "Uombrix.h"

#include <gtest/gtest.h>

#include <QAccessible>

#include <initializer_list>

namespace ombrix::testing {

class OscilloscopeTest : public ::testing::Test {
protected:
    // The circuit typed into the fields, in the field order.
    void type(std::initializer_list<const char*> texts)
    {
        std::size_t k = 0;
        for (const char* text : texts)
            form.Fields()[k++]->setText(QString::fromUtf8(text));
    }
    // The inversor with Vi1 at 0, switched on, the oscilloscope open.
    TForm_Osciloscopio& openOnInversor()
    {
        type({"0", "0", "-15", "15", "1000", "10000", "1000", "1000"});
        form.SpeedButton2->click();
        form.Osciloscopio1->trigger();
        TForm_Osciloscopio* osc = form.Oscilloscope();
        EXPECT_NE(osc, nullptr);
        return *osc;
    }
    static QString name(QWidget* w)
    {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    }

    FakePlatform platform;
    const ErrorBoxesTo errors{platform};
    TForm1 form{platform};
};

} // namespace ombrix::testing
