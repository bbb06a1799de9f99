// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Ombrix: start-up. The application takes its title, the main window is
// created (showing the splash meanwhile), the hidden About window is
// created, and the event loop runs until the main window closes.

#include "Program.h"

#include "Art.h"
#include "ProductInfo.h"

#include <QLibraryInfo>

namespace ombrix {

namespace {

std::vector<char*> argumentVector(std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

} // namespace

Program::Program(int argc, char** argv)
    : arguments_(argv, argv + argc), argv_(argumentVector(arguments_)), argc_(argc), app_(argc_, argv_.data())
{
    QGuiApplication::setDesktopFileName(QString::fromLatin1(product::kDesktopId));
    QApplication::setWindowIcon(ProgramIcon());

    // Qt's own texts (file dialogs, edit menus) in the user's language.
    if (qtTexts_.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts_);

    platform_ = MakeSystemPlatform();
    app_.Errors().SetPlatform(platform_.get());

    form1_ = std::make_unique<TForm1>(*platform_);
    about_ = std::make_unique<TForm_About>();
    form1_->SetAboutForm(about_.get());
    platform_->ShowMainWindow(*form1_, [this] {
        platform_->Started(form1_.get(), [this](const QString& name) { form1_->OpenCircuit(name); });
    });
}

} // namespace ombrix

int main(int argc, char** argv)
{
    return ombrix::RunEventLoop(std::make_unique<ombrix::Program>(argc, argv));
}
