// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// On a desktop (Linux, Windows) the program asks the desktop itself: Qt's
// file dialogs, and the desktop's shell for the help commands.

#include "Platform.h"

#include "StartFolder.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>

namespace ombrix {

QString QtPlatform::chooseFile(QWidget* owner, const FileDialogSettings& settings, bool forSaving)
{
    const FocusReturn back;
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // a name that does not exist is accepted
    if (forSaving)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(settings.filter);
    dialog.setOption(QFileDialog::HideNameFilterDetails); // the type list reads "Ombrix File"
    dialog.setDefaultSuffix(settings.defaultSuffix);
    dialog.setDirectory(lastFolder_.isEmpty() ? FirstDialogFolder() : lastFolder_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString name = dialog.selectedFiles().constFirst();
    lastFolder_ = QFileInfo(name).absolutePath();
    return name;
}

void QtPlatform::OpenFile(QWidget* owner, const FileDialogSettings& settings, const OpenFileHandler& open)
{
    const QString name = chooseFile(owner, settings, false);
    if (!name.isEmpty())
        open(name);
}

QString QtPlatform::SaveFileName(QWidget* owner, const FileDialogSettings& settings)
{
    return chooseFile(owner, settings, true);
}

void QtPlatform::ShellOpen(const QUrl& target)
{
    (void)QDesktopServices::openUrl(target);
}

std::unique_ptr<UiPlatform> MakeSystemPlatform()
{
    return std::make_unique<QtPlatform>();
}

} // namespace ombrix
