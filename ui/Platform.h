// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The platform seam: everything the windows ask of the desktop (message
// boxes, file dialogs, the shell's "open", the regional settings and the
// splash at start-up) goes through one small interface, so tests can put a
// fake in its place.

#include <QLocale>
#include <QString>
#include <QUrl>

class QWidget;

namespace ombrix {

// The user's regional settings, as the windows use them.
struct RegionalSettings {
    QLocale locale;
    QString decimalSeparator;  // "." when the locale gives none
    QString shortDateFormat;   // Qt date format
    QString longTimeFormat;    // Qt time format, without any time-zone field
};

// Regional settings of a locale.
RegionalSettings RegionalSettingsOf(const QLocale& locale);

// A long time format without its time-zone field and the blank next to it.
QString WithoutTimeZone(const QString& timeFormat);

struct FileDialogSettings {
    QString filter;        // "Ombrix File (*.obx1)"
    QString defaultSuffix; // "obx1"
};

class UiPlatform {
public:
    virtual ~UiPlatform() = default;

    virtual RegionalSettings Regional() = 0;

    // Modal box with the stop icon and "OK"; returns when it is closed.
    virtual void ShowErrorBox(const QString& caption, const QString& message) = 0;
    // Modal box without icon and with "OK" only, centred on the screen.
    virtual void ShowMessageBox(const QString& caption, const QString& message) = 0;

    // The chosen file name, or an empty text when the user cancels.
    virtual QString OpenFileName(QWidget* owner, const FileDialogSettings& settings) = 0;
    virtual QString SaveFileName(QWidget* owner, const FileDialogSettings& settings) = 0;

    // The shell's "open" of a document or web address; its result is not
    // examined.
    virtual void ShellOpen(const QUrl& target) = 0;

    // The splash window, shown modally while the main window is created.
    virtual void ShowSplash() = 0;
};

// The real desktop, through Qt.
class QtPlatform : public UiPlatform {
public:
    RegionalSettings Regional() override;
    void ShowErrorBox(const QString& caption, const QString& message) override;
    void ShowMessageBox(const QString& caption, const QString& message) override;
    QString OpenFileName(QWidget* owner, const FileDialogSettings& settings) override;
    QString SaveFileName(QWidget* owner, const FileDialogSettings& settings) override;
    void ShellOpen(const QUrl& target) override;
    void ShowSplash() override;

private:
    QString chooseFile(QWidget* owner, const FileDialogSettings& settings, bool forSaving);

    QString lastFolder_; // the dialogs start where the last one ended
};

} // namespace ombrix
