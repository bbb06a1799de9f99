// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The platform seam: everything the windows ask of the desktop (message
// boxes, file dialogs, the shell's "open", the regional settings and the
// splash at start-up) goes through one small interface, so tests can put a
// fake in its place.

#include "Circuit.h"

#include <QDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace ombrix {

class SoundOutput;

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

// Made before a dialog or box is shown, gone when it has closed: gives the
// window that was active its activation back, and the focus back to the
// control that had it, however the dialog or box was closed. Qt activates
// again only the window a modal one was made for; the boxes belong to none
// (they are centred on the screen), and what a window manager or a screen
// reader does meanwhile is not to be relied on.
class FocusReturn {
public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

class UiPlatform {
public:
    virtual ~UiPlatform() = default;

    virtual RegionalSettings Regional() = 0;

    // Modal box with the stop icon and "OK"; returns when it is closed.
    virtual void ShowErrorBox(const QString& caption, const QString& message) = 0;
    // Modal box without icon and with "OK" only, centred on the screen.
    virtual void ShowMessageBox(const QString& caption, const QString& message) = 0;

    // Asks for a file to open and hands its name to open, unless the user
    // cancels. The desktop's dialog is modal, so that happens before this
    // returns; the browser's file picker answers later, or never when it is
    // cancelled.
    using OpenFileHandler = std::function<void(const QString& name)>;
    virtual void OpenFile(QWidget* owner, const FileDialogSettings& settings, const OpenFileHandler& open) = 0;
    // The chosen file name, or an empty text when the user cancels.
    virtual QString SaveFileName(QWidget* owner, const FileDialogSettings& settings) = 0;
    // The file "&Salvar" has just written at name. The browser hands it on
    // to the user as a download; the desktop has nothing more to do.
    virtual void Saved(const QString& name) { (void)name; }

    // The shell's "open" of a document or web address; its result is not
    // examined.
    virtual void ShellOpen(const QUrl& target) = 0;

    // Whether a screen reader is running, as the system says
    // (ScreenReader.h); asked again at every call.
    virtual bool ScreenReaderRunning();
    // The output the oscilloscope's curve is heard through (Sound.h).
    virtual std::unique_ptr<SoundOutput> CurveSoundOutput();

    // The manual "Arquivo de ajuda" opens, by its file name: on the
    // desktop the PDF, or its accessible page while a screen reader is
    // running; the browser opens the page.
    virtual QString ManualName();

    // The splash window, shown modally while the main window is created.
    virtual void ShowSplash() = 0;

    // Shows the main window at its own fixed size and place (not full
    // screen, as the browser would), once the splash has gone, then calls
    // shown. On the desktop the splash has already gone: it is modal.
    virtual void ShowMainWindow(QWidget& window, const std::function<void()>& shown)
    {
        window.setVisible(true);
        shown();
    }

    // A modal window of the program's own ("Sobre..."), shown until it
    // closes itself. The desktop waits for it; the browser cannot wait
    // inside a handler and shows it, modal, without waiting.
    virtual void ShowDialog(QDialog& dialog)
    {
        const FocusReturn back;
        dialog.exec();
    }

    // The main window is shown; openCircuit opens a circuit file into it as
    // "&Abrir" does. The browser's page offers the example circuits through
    // it and learns when the program ends.
    virtual void Started(QWidget* mainWindow, const OpenFileHandler& openCircuit)
    {
        (void)mainWindow;
        (void)openCircuit;
    }

    // Where the oscilloscope is not a window of the program's (the
    // browser's page shows it): the fields at each tick of the simulation,
    // and as it is switched on or off.
    virtual void FollowFields(const CircuitParams& params, bool on)
    {
        (void)params;
        (void)on;
    }
};

// The two boxes, as the desktop shows them: the error box (stop icon, "OK")
// and the message box (no icon, "OK" for Enter and Escape).
QMessageBox* NewErrorBox(const QString& caption, const QString& message);
QMessageBox* NewMessageBox(const QString& caption, const QString& message);

// What the desktop and the browser share, through Qt: the regional
// settings, the boxes and the splash, as the desktop shows them.
class QtWidgetsPlatform : public UiPlatform {
public:
    RegionalSettings Regional() override;
    void ShowErrorBox(const QString& caption, const QString& message) override;
    void ShowMessageBox(const QString& caption, const QString& message) override;
    void ShowSplash() override;
};

// The real desktop, through Qt: besides, its file dialogs and its shell.
// (The browser's program has its own: its Qt has no file dialog.)
class QtPlatform : public QtWidgetsPlatform {
public:
    void OpenFile(QWidget* owner, const FileDialogSettings& settings, const OpenFileHandler& open) override;
    QString SaveFileName(QWidget* owner, const FileDialogSettings& settings) override;
    void ShellOpen(const QUrl& target) override;

private:
    QString chooseFile(QWidget* owner, const FileDialogSettings& settings, bool forSaving);

    QString lastFolder_; // the dialogs start where the last one ended
};

// The platform the program runs on: the desktop's or the browser's, one
// source file each (SystemPlatformDesktop.cpp, web/bridge/WebPlatform.cpp).
std::unique_ptr<UiPlatform> MakeSystemPlatform();

} // namespace ombrix
