// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The real platform on Windows: the regional settings come from the
// system's, and the file dialogs first open at the root of drive C:.

#include "Platform.h"
#include "StartFolder.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>

using namespace ombrix;

// The Windows test run sets Brazilian Portuguese regional settings
// (LC_ALL=pt_BR.UTF-8 under Wine); anywhere else there is nothing to check.
TEST(WindowsPlatform, BrazilianRegionalSettingsFromTheSystem)
{
    if (QLocale::system().name() != QStringLiteral("pt_BR"))
        GTEST_SKIP() << "the system's regional settings are "
                     << QLocale::system().name().toStdString() << ", not pt_BR";
    QtPlatform platform;
    const RegionalSettings settings = platform.Regional();
    EXPECT_EQ(settings.decimalSeparator, QStringLiteral(","));
    EXPECT_EQ(settings.shortDateFormat, QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(settings.locale.toString(QDate(2010, 12, 24), settings.shortDateFormat),
              QStringLiteral("24/12/2010"));
}

TEST(WindowsPlatform, DialogsFirstOpenAtTheRootOfDriveC)
{
    const QDir folder(FirstDialogFolder());
    EXPECT_TRUE(folder.isRoot());
    EXPECT_TRUE(folder.exists());
    EXPECT_EQ(QDir::toNativeSeparators(folder.absolutePath()).toUpper(), QStringLiteral("C:\\"));
}
