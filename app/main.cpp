// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Ombrix: start-up. The application takes its title, the main window is
// created (showing the splash meanwhile), the hidden About window is
// created, and the event loop runs until the main window closes.

#include "Application.h"
#include "Art.h"
#include "Platform.h"
#include "ProductInfo.h"
#include "Uombrix.h"
#include "Unit_About.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    using namespace ombrix;
    TApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(product::kDesktopId));
    QApplication::setWindowIcon(ProgramIcon());

    // Qt's own texts (file dialogs, edit menus) in the user's language.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);

    const std::unique_ptr<UiPlatform> platform = MakeSystemPlatform();
    ErrorReport::SetPlatform(platform.get());

    TForm1 form1(*platform);
    TForm_About about;
    form1.SetAboutForm(&about);
    platform->ShowMainWindow(form1, [&] {
        platform->Started(&form1, [&form1](const QString& name) { form1.OpenCircuit(name); });
    });
    return app.exec();
}
