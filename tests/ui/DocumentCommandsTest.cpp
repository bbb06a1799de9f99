// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "MainWindowFixture.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "Timer.h"
#include "UArquivo.h"
#include "Uombrix.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ombrix;
using ombrix::testing::FakePlatform;
using ombrix::testing::MainWindowTest;

namespace {

const QByteArray kStamp = "Kestrovan\r\nOMBRIX\r\nVersion 1.0\r\n01/02/2026\r\n\r\n";

// The file commands on files of the test's own folder.
class DocumentCommandsTest : public MainWindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString file(const QString& name, const QByteArray& bytes = {}) const
    {
        const QString path = dir.filePath(name);
        if (!bytes.isNull()) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        return path;
    }
    void open(const QString& path)
    {
        platform.openNames << path;
        form.Open1->trigger();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DocumentCommandsTest, SaveThenOpenRestoresAllEightValues)
{
    type({"-2147483648", "2147483647", "-20000", "20000", "2000000000", "4700", "-3", "abc"});
    const QString path = file("circuit.obx1");
    platform.saveNames << path;
    form.Save1->trigger();
    EXPECT_EQ(platform.lastDialog.filter, QStringLiteral("Ombrix File (*.obx1)"));
    EXPECT_EQ(platform.lastDialog.defaultSuffix, QStringLiteral("obx1"));

    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Saved as read: out of range as typed, "abc" as the field's minimum.
    EXPECT_TRUE(bytes.endsWith("\r\n\r\n-2147483648\r\n2147483647\r\n-20000\r\n20000\r\n"
                               "2000000000\r\n4700\r\n-3\r\n0\r\n\r\n"))
        << bytes.toStdString();

    form.New1->trigger();
    EXPECT_EQ(texts(), (QStringList{"0", "0", "-10000", "10000", "1", "1", "1", "1"}));
    open(path);
    EXPECT_TRUE(platform.errorBoxes.isEmpty()) << platform.errorBoxes.join(u'\n').toStdString();
    // Opening stores under the range rule.
    EXPECT_EQ(texts(), (QStringList{"-2147483648", "2147483647", "-10000", "10000", "1000000000",
                                    "4700", "0", "0"}));
}

TEST_F(DocumentCommandsTest, ForeignOrMissingFilesChangeNothing)
{
    type({"5", "6", "-7", "8", "9", "10", "11", "12"});
    const QStringList before = texts();
    open(file("foreign.obx1", "Kestrovam\r\nOMBRIX\r\nVersion 1.0\r\nx\r\n\r\n1\r\n"));
    open(dir.filePath("missing.obx1"));
    EXPECT_EQ(platform.errorBoxes, (QStringList{"Ombrix|'' is not a valid integer value.",
                                                "Ombrix|'' is not a valid integer value."}));
    EXPECT_EQ(texts(), before);
}

TEST_F(DocumentCommandsTest, ABadThirdLineStoresTheFirstTwoOnly)
{
    type({"5", "6", "-7", "8", "9", "10", "11", "12"});
    open(file("bad.obx1", kStamp + "100\r\n200\r\nabc\r\n4\r\n5\r\n6\r\n7\r\n8\r\n"));
    EXPECT_EQ(platform.errorBoxes, QStringList{"Ombrix|'abc' is not a valid integer value."});
    EXPECT_EQ(texts(), (QStringList{"100", "200", "-7", "8", "9", "10", "11", "12"}));
}

TEST_F(DocumentCommandsTest, ALongNameIsCutTo255Characters)
{
    const QString folder = dir.path() + u'/';
    const QString name(255 - folder.size(), u'c');
    file(name, kStamp + "1\r\n2\r\n-3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n");
    open(folder + name + QString(40, u'x'));
    EXPECT_TRUE(platform.errorBoxes.isEmpty()) << platform.errorBoxes.join(u'\n').toStdString();
    EXPECT_EQ(texts(), (QStringList{"1", "2", "-3", "4", "5", "6", "7", "8"}));
}

TEST_F(DocumentCommandsTest, CancelledDialogsDoNothingAndNewKeepsTheSwitch)
{
    type({"5", "6", "-7", "8", "9", "10", "11", "12"});
    form.Open1->trigger();
    form.Save1->trigger();
    EXPECT_EQ(texts(), (QStringList{"5", "6", "-7", "8", "9", "10", "11", "12"}));
    EXPECT_TRUE(platform.errorBoxes.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    form.SpeedButton2->click();
    form.New1->trigger();
    EXPECT_EQ(texts(), (QStringList{"0", "0", "-10000", "10000", "1", "1", "1", "1"}));
    EXPECT_TRUE(form.Timer1->Enabled());
}

TEST_F(DocumentCommandsTest, SaveErrorsReachTheReport)
{
    platform.saveNames << dir.filePath("no/such/folder.obx1");
    form.Save1->trigger();
    EXPECT_EQ(platform.errorBoxes, QStringList{"Ombrix|Invalid filename."});
}

TEST_F(DocumentCommandsTest, EachWindowDatesItsSavesByItsOwnRegionalSettings)
{
    // This window follows the United States' settings; another one, made
    // after it and closed before the last save, the Brazilian ones.
    const auto savedDate = [this](TForm1& window, FakePlatform& on, const QString& name) {
        on.saveNames << dir.filePath(name);
        window.Save1->trigger();
        QFile saved(dir.filePath(name));
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly)) << name.toStdString();
        return GetLine(saved.readAll().toStdString(), 4);
    };
    const auto today = [](const FakePlatform& on) {
        return on.regional.locale.toString(QDate::currentDate(), on.regional.shortDateFormat).toStdString();
    };
    {
        FakePlatform brazil;
        brazil.regional = RegionalSettingsOf(QLocale(QLocale::Portuguese, QLocale::Brazil));
        TForm1 other{brazil};
        ASSERT_NE(today(platform), today(brazil));
        EXPECT_EQ(savedDate(form, platform, QStringLiteral("first.obx1")), today(platform));
        EXPECT_EQ(savedDate(other, brazil, QStringLiteral("other.obx1")), today(brazil));
    }
    EXPECT_EQ(savedDate(form, platform, QStringLiteral("last.obx1")), today(platform));
    EXPECT_TRUE(platform.errorBoxes.isEmpty()) << platform.errorBoxes.join(u'\n').toStdString();
}
