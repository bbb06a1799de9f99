// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "AccessKeys.h"
#include "Application.h"
#include "FlashingLabel.h"
#include "IntText.h"
#include "IoError.h"
#include "MainWindowFixture.h"
#include "ProductInfo.h"
#include "Schematic.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "Timer.h"
#include "UiTestSupport.h"
#include "Uombrix.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace ombrix;
using ombrix::testing::ErrorsShownThrough;
using ombrix::testing::ErrorBoxesTo;
using ombrix::testing::FakePlatform;
using ombrix::testing::MainWindowTest;

TEST_F(MainWindowTest, StartsSwitchedOffWithItsLayout)
{
    EXPECT_EQ(platform.splashes, 1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ombrix"));
    EXPECT_EQ(form.centralWidget()->size(), QSize(716, 484));
    EXPECT_TRUE(form.SpeedButton1->isChecked());
    EXPECT_FALSE(form.SpeedButton2->isChecked());
    EXPECT_FALSE(form.Timer1->Enabled());
    EXPECT_EQ(form.Timer1->Interval(), 100);
    EXPECT_TRUE(form.Timer2->IsTicking());
    EXPECT_EQ(form.Timer2->Interval(), 200);
    EXPECT_EQ(form.Lvx->text(), QStringLiteral("0 mV"));
    EXPECT_EQ(form.Lvo->text(), QStringLiteral("0 V"));
    EXPECT_TRUE(form.FlashingLabel1->text().isEmpty());
    EXPECT_EQ(form.Lvx->geometry().right() + 1, 348);
    EXPECT_EQ(form.Lvo->geometry().right() + 1, 700);

    const char* values[] = {"0", "0", "-10000", "10000", "1", "1", "1", "1"};
    for (std::size_t k = 0; k < kFieldCount; ++k)
        EXPECT_EQ(form.Fields()[k]->text(), QString::fromLatin1(values[k]));
    EXPECT_EQ(form.SEr1->geometry(), QRect(152, 120, 65, 22));
    EXPECT_EQ(form.SElimInf->geometry(), QRect(512, 280, 57, 22));
    EXPECT_EQ(form.Image1->geometry(), QRect(88, 16, 609, 449));
    EXPECT_EQ(form.StatusBar1->geometry(), QRect(0, 465, 716, 19));
    EXPECT_EQ(form.Panels[0]->text(), QString::fromUtf16(product::kHomePage));

    // Tab order: SEr1, SEvi1, SEr2, SEvi2, SErx, SErf, SElimSup, SElimInf.
    const TSpinEdit* order[] = {form.SEr1, form.SEvi1, form.SEr2, form.SEvi2,
                                form.SErx, form.SErf, form.SElimSup, form.SElimInf};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, order[i + 1]) << i;
    }
}

TEST_F(MainWindowTest, FocusGoesToR1OnFirstActivation)
{
    ASSERT_TRUE(activate());
    EXPECT_TRUE(form.SEr1->hasFocus());
    EXPECT_EQ(form.SEr1->selectedText(), QStringLiteral("1"));
}

TEST_F(MainWindowTest, SwitchRunsAndStopsTheTick)
{
    form.SpeedButton2->click();
    EXPECT_TRUE(form.Timer1->IsTicking());
    EXPECT_TRUE(form.SpeedButton2->isChecked());
    EXPECT_FALSE(form.SpeedButton1->isChecked());
    form.SpeedButton2->click(); // the pressed one stays pressed
    EXPECT_TRUE(form.SpeedButton2->isChecked());
    EXPECT_TRUE(form.Timer1->IsTicking());
    form.SpeedButton1->click();
    EXPECT_FALSE(form.Timer1->Enabled());
    EXPECT_TRUE(form.SpeedButton1->isChecked());
}

TEST_F(MainWindowTest, TickShowsTheResults)
{
    const struct {
        const char* what;
        std::initializer_list<const char*> fields; // Vi1 Vi2 LimInf LimSup R1 Rf R2 Rx
        const char* vx;
        const char* vo;
        bool saturated;
    } cases[] = {
        {"start-up values", {"0", "0", "-10000", "10000", "1", "1", "1", "1"}, "0 V", "0 V", false},
        {"R1 = 0", {"0", "0", "-10000", "10000", "0", "1", "1", "1"}, "0 V", "10000 V", true},
        {"empty R1 counts as 0", {"-3", "0", "-10000", "10000", "", "1", "1", "1"}, "0 V", "10000 V",
         true},
        {"empty LimInf counts as -10000",
         {"2000000000", "0", "", "10000", "1", "1", "1", "1"}, "0 V", "-10000 V", true},
        {"abc in LimSup counts as 0", {"-1000", "0", "-10000", "abc", "1", "1", "1", "1"}, "0 V",
         "0 V", true},
        {"typed beyond the range is used as typed",
         {"-15000000", "0", "-10000", "20000", "1", "1", "1", "1"}, "0 V", "15000 V", false},
        {"divider", {"0", "1000", "-10000", "10000", "1", "1", "1", "1"}, "0.5 V", "1 V", false},
    };
    form.SpeedButton2->click();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        type(c.fields);
        form.Timer1Timer();
        EXPECT_EQ(form.Lvx->text(), QString::fromLatin1(c.vx));
        EXPECT_EQ(form.Lvo->text(), QString::fromLatin1(c.vo));
        EXPECT_EQ(form.FlashingLabel1->text(),
                  c.saturated ? QStringLiteral("Saturado") : QString());
        EXPECT_EQ(form.Lvx->geometry().right() + 1, 348) << "right edge kept";
        EXPECT_EQ(form.Lvo->geometry().right() + 1, 700);
    }
    EXPECT_TRUE(platform.messageBoxes.isEmpty());
}

TEST_F(MainWindowTest, ShortCircuitSwitchesOffShowsOneBoxAndCompletesTheTick)
{
    type(ExampleNamed("curto-vi2"));
    form.SpeedButton2->click();
    bool offDuringBox = false;
    platform.duringBox = [&] {
        offDuringBox = !form.Timer1->Enabled() && form.SpeedButton1->isChecked() &&
                       !form.SpeedButton2->isChecked();
        form.Lvo->setText(QStringLiteral("?")); // the captions come after the box
    };
    form.Timer1Timer();
    EXPECT_EQ(platform.messageBoxes, QStringList{QStringLiteral("Ombrix|Curto-circuito em Vi2")});
    EXPECT_TRUE(offDuringBox);
    EXPECT_EQ(form.Lvx->text(), QStringLiteral("0 V"));
    EXPECT_EQ(form.Lvo->text(), QStringLiteral("-1 V"));

    // Switched on again, the next tick repeats it; without Vi2 there is none.
    form.SpeedButton2->click();
    form.Timer1Timer();
    EXPECT_EQ(platform.messageBoxes.size(), 2);
    form.SEvi2->setText(QStringLiteral("0"));
    form.SpeedButton2->click();
    form.Timer1Timer();
    EXPECT_EQ(platform.messageBoxes.size(), 2);
    EXPECT_TRUE(form.Timer1->Enabled());
}

TEST_F(MainWindowTest, FollowsTheRegionalSettings)
{
    changeRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Brazil));
    type({"0", "1000", "-10000", "10000", "1", "1", "1", "1"});
    form.Timer1Timer();
    EXPECT_EQ(form.Lvx->text(), QStringLiteral("0,5 V"));
    EXPECT_EQ(form.Lvo->text(), QStringLiteral("1 V"));

    form.SEvi1->clear();
    QTest::keyClicks(form.SEvi1, "1,5.");
    EXPECT_EQ(form.SEvi1->text(), QStringLiteral("1,5"));

    form.Timer2Timer();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(form.Panels[2]->text())
                    .hasMatch())
        << form.Panels[2]->text().toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"))
                    .match(form.Panels[3]->text())
                    .hasMatch())
        << form.Panels[3]->text().toStdString();
}

TEST(RegionalSettings, TimeFormatsLoseTheirTimeZone)
{
    const struct {
        const char* format;
        const char* without;
    } cases[] = {
        {"HH:mm:ss t", "HH:mm:ss"},
        {"h:mm:ss AP t", "h:mm:ss AP"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"HH:mm:ss tttt", "HH:mm:ss"},
        {"HH'h'mm 'at' ss", "HH'h'mm 'at' ss"},
        {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutTimeZone(QString::fromLatin1(c.format)), QString::fromLatin1(c.without));

    const RegionalSettings us = RegionalSettingsOf(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.decimalSeparator, QStringLiteral("."));
    EXPECT_FALSE(us.longTimeFormat.contains(u't'));
    // The clock follows the locale, its time zone left out. The blank before
    // "PM" is the locale data's own: a space in older data, a narrow
    // no-break space (U+202F) in newer.
    const QString shown = us.locale.toString(QTime(15, 4, 5), us.longTimeFormat);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^3:04:05[ \\x{00A0}\\x{202F}]PM$")).match(shown).hasMatch())
        << shown.toStdString();
    const RegionalSettings br = RegionalSettingsOf(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(br.decimalSeparator, QStringLiteral(","));
    EXPECT_EQ(br.locale.toString(QTime(9, 4, 5), br.longTimeFormat), QStringLiteral("09:04:05"));
}

TEST(AccessKeys, DistinctWithinAMenu)
{
    const struct {
        QStringList captions;
        QStringList shown;
    } cases[] = {
        {{"&Arquivo", "&Ajuda"}, {"&Arquivo", "A&juda"}},
        {{"&Novo", "-", "&Abrir", "&Salvar", "-", "&Sair"},
         {"&Novo", "-", "&Abrir", "&Salvar", "-", "Sa&ir"}},
        {{"Arquivo de ajuda", "Home-page", "-", "Sobre..."},
         {"&Arquivo de ajuda", "&Home-page", "-", "&Sobre..."}},
        {{"&a", "A", "&&b", "..."}, {"&a", "A", "&&&b", "..."}},
        {{"&b", "ab"}, {"&b", "&ab"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DistinctAccessKeys(c.captions), c.shown) << c.captions.join(u',').toStdString();
}

TEST_F(MainWindowTest, MenusShowDistinctKeysAndNoShortcuts)
{
    const QList<QAction*> bar = form.menuBar()->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("&Arquivo"));
    EXPECT_EQ(bar[1]->text(), QStringLiteral("A&juda"));
    QStringList file, help;
    for (QAction* a : bar[0]->menu()->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    for (QAction* a : bar[1]->menu()->actions())
        help << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(file, (QStringList{"&Novo", "-", "&Abrir", "&Salvar", "-", "Sa&ir"}));
    EXPECT_EQ(help, (QStringList{"&Arquivo de ajuda", "&Home-page", "-", "&Sobre..."}));
    // The one key of the window is the oscilloscope's, which no menu shows.
    for (QAction* a : form.findChildren<QAction*>()) {
        if (a != form.Osciloscopio1) {
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        }
    }
    EXPECT_EQ(form.Osciloscopio1->shortcut(), QKeySequence(Qt::Key_F8));
    for (QAction* menu : bar)
        EXPECT_FALSE(menu->menu()->actions().contains(form.Osciloscopio1));
    EXPECT_EQ(form.Close1->objectName(), QStringLiteral("Close1"));
}

TEST_F(MainWindowTest, HelpCommandsAskTheShellForTheExactTargets)
{
    form.Manual1->trigger();
    form.Homepage1->trigger();
    ASSERT_EQ(platform.opened.size(), 2u);
    EXPECT_EQ(platform.opened[0], QUrl::fromLocalFile(QDir::current().absoluteFilePath("Ombrix.pdf")));
    EXPECT_TRUE(platform.opened[0].isLocalFile());
    EXPECT_EQ(platform.opened[1], QUrl(QStringLiteral("https://kestrovan.com.br")));
    EXPECT_TRUE(platform.errorBoxes.isEmpty());
}

// ---------------------------------------------------------------- error report

TEST(ErrorReport, PeriodAfterALetterOrDigitOnly)
{
    EXPECT_EQ(ErrorReport::BoxText("'abc' is not a valid integer value"),
              QStringLiteral("'abc' is not a valid integer value."));
    EXPECT_EQ(ErrorReport::BoxText("I/O error 112"), QStringLiteral("I/O error 112."));
    EXPECT_EQ(ErrorReport::BoxText("Done."), QStringLiteral("Done."));
    EXPECT_EQ(ErrorReport::BoxText("Really!"), QStringLiteral("Really!"));
    EXPECT_EQ(ErrorReport::BoxText("x-"), QStringLiteral("x-"));
    EXPECT_EQ(ErrorReport::BoxText("Ação"), QStringLiteral("Ação."));
    EXPECT_EQ(ErrorReport::BoxText(""), QString());
}

TEST(ErrorReport, AQuotedValueIsShownSanelyWhateverItHolds)
{
    const QString forty = QString(40, u'9');
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const struct {
        const char* what;
        QString message;
        QString shown;
    } cases[] = {
        {"a NUL byte and a tab, as blanks", QStringLiteral("'5") + QChar(0) + QStringLiteral("\t00' is not a valid integer value"),
         QStringLiteral("'5  00' is not a valid integer value.")},
        {"forty characters, whole", u'\'' + forty + QStringLiteral("' is not a valid integer value"),
         u'\'' + forty + QStringLiteral("' is not a valid integer value.")},
        {"2,000 characters, cut after forty", u'\'' + QString(2000, u'9') + QStringLiteral("' is not a valid integer value"),
         u'\'' + forty + QStringLiteral("…' is not a valid integer value.")},
        {"a quote inside the value", u'\'' + forty + QStringLiteral("'x' is not a valid integer value"),
         u'\'' + forty + QStringLiteral("…' is not a valid integer value.")},
        {"a character of two units at the cut, kept out whole", u'\'' + QString(39, u'9') + smile + QStringLiteral("9' is not a valid integer value"),
         u'\'' + QString(39, u'9') + QStringLiteral("…' is not a valid integer value.")},
        {"no quote, nothing cut", QString(60, u'x'), QString(60, u'x') + u'.'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorReport::BoxText(c.message), c.shown);
    }
}

TEST(ErrorReport, AValueWithANulByteIsQuotedWhole)
{
    FakePlatform platform;
    const ErrorBoxesTo errors{platform};
    ErrorReport::Run([] { ombrix::StrToInt(std::string_view("5\0 00", 5)); });
    EXPECT_EQ(platform.errorBoxes, QStringList{QStringLiteral("Ombrix|'5  00' is not a valid integer value.")});
}

namespace {

class Thrower : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            ombrix::StrToInt("abc");
        return QObject::event(e);
    }
};

} // namespace

TEST(ErrorReport, WhatEscapesAHandlerIsShownOnceAndTheProgramGoesOn)
{
    FakePlatform platform;
    const ErrorsShownThrough errors(platform);

    // From an event handler, through the application's notify.
    Thrower thrower;
    QEvent user(QEvent::User);
    QApplication::sendEvent(&thrower, &user);
    EXPECT_EQ(platform.errorBoxes,
              QStringList{QStringLiteral("Ombrix|'abc' is not a valid integer value.")});

    // From a timer tick. Errors raised while the box is open are shown after
    // it closes, in order, one box at a time.
    TTimer timer(nullptr, 100, false);
    timer.SetOnTimer([] { throw EInOutError(112); });
    int open = 0;
    int most = 0;
    int raised = 0;
    platform.duringBox = [&] {
        most = std::max(most, ++open);
        if (raised < 2)
            TApplication::Instance()->Errors().Show(QStringLiteral("while open %1").arg(++raised));
        --open;
    };
    timer.Tick();
    EXPECT_EQ(platform.errorBoxes,
              (QStringList{QStringLiteral("Ombrix|'abc' is not a valid integer value."),
                           QStringLiteral("Ombrix|I/O error 112."),
                           QStringLiteral("Ombrix|while open 1."),
                           QStringLiteral("Ombrix|while open 2.")}));
    EXPECT_EQ(most, 1) << "a box was stacked on another";
    timer.Tick(); // and the report is ready for the next one
    EXPECT_EQ(platform.errorBoxes.size(), 5);
}

TEST(QtPlatform, FileDialogsListTheTypeByItsDescription)
{
    QtPlatform platform;
    const FileDialogSettings settings{QStringLiteral("Ombrix File (*.obx1)"), QStringLiteral("obx1")};
    for (bool saving : {false, true}) {
        bool seen = false;
        ombrix::testing::WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            seen = true;
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            ASSERT_EQ(types->count(), 1);
            EXPECT_EQ(types->itemText(0), QStringLiteral("Ombrix File"));
            EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("obx1"));
            dialog->reject();
        });
        QString name;
        bool opened = false;
        if (saving)
            name = platform.SaveFileName(nullptr, settings);
        else
            platform.OpenFile(nullptr, settings, [&](const QString&) { opened = true; });
        EXPECT_TRUE(seen);
        EXPECT_TRUE(name.isEmpty()) << "a cancelled dialog gives no name";
        EXPECT_FALSE(opened) << "a cancelled dialog opens nothing";
    }
}

TEST(QtPlatform, BoxesHaveTheirIconsCaptionAndOneOkButton)
{
    QtPlatform platform;
    const struct {
        bool error;
        QMessageBox::Icon icon;
        QString text;
    } cases[] = {
        {true, QMessageBox::Critical, QStringLiteral("'' is not a valid integer value.")},
        // Markup from a file's line or a link's value is shown as it is.
        {true, QMessageBox::Critical, QStringLiteral("'<b>1</b><script>x</script>' is not a valid integer value.")},
        {false, QMessageBox::NoIcon, QStringLiteral("Curto-circuito em Vi2")},
    };
    for (const auto& c : cases) {
        bool seen = false;
        ombrix::testing::WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Ombrix"));
            EXPECT_EQ(box->text(), c.text);
            // What is read from the box is the text itself, tags and all.
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->text(QAccessible::Name), c.text);
            ASSERT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->buttons().first()->text(), QStringLiteral("OK"));
            QTest::keyClick(box, c.error ? Qt::Key_Return : Qt::Key_Escape);
        });
        if (c.error)
            platform.ShowErrorBox(QStringLiteral("Ombrix"), c.text);
        else
            platform.ShowMessageBox(QStringLiteral("Ombrix"), c.text);
        EXPECT_TRUE(seen);
    }
}

TEST_F(MainWindowTest, IndicatorIsSizedToItsTextInsideTheAmplifier)
{
    form.SEr1->setText(QStringLiteral("0"));
    form.Timer1Timer();
    const QRect r = form.FlashingLabel1->geometry();
    EXPECT_EQ(r.topLeft(), QPoint(384, 200));
    EXPECT_GE(r.width(), form.FlashingLabel1->fontMetrics().horizontalAdvance(QStringLiteral("Saturado")));
    // Inside the triangle, whose left side is at x = 265 + 88 and apex at (520 + 88, 195 + 16).
    EXPECT_LT(r.right(), 520 + 88 - 60);
    form.show();
    QApplication::processEvents();
    form.FlashingLabel1->setVisible(true);
    EXPECT_TRUE(form.FlashingLabel1->isVisible());
    EXPECT_FALSE(form.FlashingLabel1->visibleRegion().isEmpty());
}
