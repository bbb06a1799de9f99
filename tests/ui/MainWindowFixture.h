// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The main window and the About window as start-up makes them, on a
// platform the test picks (the fake desktop unless it says otherwise), with
// what escapes a handler shown through that platform; and the window used
// as a user uses it: activated, a circuit typed in, the fields read back.

#include "Application.h"
#include "Circuit.h"
#include "Examples.h"
#include "FakePlatform.h"
#include "IntText.h"
#include "SpinEdit.h"
#include "Uombrix.h"
#include "Unit_About.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QStringList>
#include <QTest>

#include <initializer_list>

namespace ombrix::testing {

// While it lives, errors that escape a handler are shown through platform,
// as start-up has them shown through the program's. Every test that needs
// the error report sets it here.
class ErrorsShownThrough {
public:
    explicit ErrorsShownThrough(UiPlatform& platform) { TApplication::Instance()->Errors().SetPlatform(&platform); }
    ~ErrorsShownThrough() { TApplication::Instance()->Errors().SetPlatform(nullptr); }
    ErrorsShownThrough(const ErrorsShownThrough&) = delete;
    ErrorsShownThrough& operator=(const ErrorsShownThrough&) = delete;
};

template <class Platform>
class MainWindowOn : public ::testing::Test {
protected:
    MainWindowOn() { form.SetAboutForm(&about); }

    Platform platform;

private:
    ErrorsShownThrough errors_{platform};

protected:
    TForm1 form{platform};
    TForm_About about;

    // Shown and made the active window, as the desktop leaves it once the
    // program has started (or when the user comes back to it).
    ::testing::AssertionResult activate()
    {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            return ::testing::AssertionFailure() << "the main window did not become active";
        return ::testing::AssertionSuccess();
    }

    // Texts typed into the eight fields, in the field order: Vi1, Vi2,
    // LimInf, LimSup, R1, Rf, R2, Rx.
    void type(std::initializer_list<const char*> texts)
    {
        std::size_t k = 0;
        for (const char* text : texts)
            form.Fields()[k++]->setText(QString::fromUtf8(text));
    }
    // An example circuit typed in, each value as its decimal text.
    void type(const ExampleCircuit& example)
    {
        for (std::size_t k = 0; k < kFieldCount; ++k)
            form.Fields()[k]->setText(QString::fromStdString(IntToStr(example.params.*kFields[k].member)));
    }

    // The fields' texts, in the field order.
    QStringList texts() const
    {
        QStringList shown;
        for (const TSpinEdit* field : form.Fields())
            shown << field->text();
        return shown;
    }
    // Whether each field holds, by the read rule, the circuit's value; the
    // failure names the fields that do not.
    ::testing::AssertionResult fieldsHold(const CircuitParams& circuit) const
    {
        QStringList wrong;
        for (std::size_t k = 0; k < kFieldCount; ++k) {
            const std::int32_t held = form.Fields()[k]->Value();
            const std::int32_t value = circuit.*kFields[k].member;
            if (held != value)
                wrong << QStringLiteral("%1 holds %2, not %3")
                             .arg(QLatin1String(kFields[k].name))
                             .arg(held)
                             .arg(value);
        }
        if (!wrong.isEmpty())
            return ::testing::AssertionFailure() << wrong.join(QStringLiteral("; ")).toStdString();
        return ::testing::AssertionSuccess();
    }

    // The user's regional settings changed to those of locale; the system
    // tells the window so.
    void changeRegionalSettings(const QLocale& locale)
    {
        platform.regional = RegionalSettingsOf(locale);
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(&form, &change);
    }
};

// The main window on the fake desktop.
using MainWindowTest = MainWindowOn<FakePlatform>;

} // namespace ombrix::testing
