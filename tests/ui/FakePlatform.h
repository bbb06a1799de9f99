// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once

#include "Application.h"
#include "FakeSound.h"
#include "Platform.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <vector>

namespace ombrix::testing {

// Stands in for the desktop: records what the windows ask of it and gives
// the file names a test chose.
class FakePlatform : public UiPlatform {
public:
    RegionalSettings regional = RegionalSettingsOf(QLocale(QLocale::English, QLocale::UnitedStates));
    QStringList errorBoxes;   // caption + "|" + message
    QStringList messageBoxes; // caption + "|" + message
    QStringList openNames;    // handed out by the open dialog, first first
    QStringList saveNames;
    std::vector<QUrl> opened;
    int splashes = 0;
    bool screenReader = false; // what the system says of a screen reader
    FakeSound::Record sound;   // what the oscilloscope's curve played
    std::function<void()> duringBox; // runs while a box is "open"

    RegionalSettings Regional() override { return regional; }
    void ShowErrorBox(const QString& caption, const QString& message) override
    {
        errorBoxes << caption + u'|' + message;
        if (duringBox)
            duringBox();
    }
    void ShowMessageBox(const QString& caption, const QString& message) override
    {
        messageBoxes << caption + u'|' + message;
        if (duringBox)
            duringBox();
    }
    void OpenFile(QWidget*, const FileDialogSettings& settings, const OpenFileHandler& open) override
    {
        lastDialog = settings;
        if (!openNames.isEmpty())
            open(openNames.takeFirst());
    }
    QString SaveFileName(QWidget*, const FileDialogSettings& settings) override
    {
        lastDialog = settings;
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
    }
    void ShellOpen(const QUrl& target) override { opened.push_back(target); }
    void ShowSplash() override { ++splashes; }
    bool ScreenReaderRunning() override { return screenReader; }
    std::unique_ptr<SoundOutput> CurveSoundOutput() override { return std::make_unique<FakeSound>(sound); }

    FileDialogSettings lastDialog;
};

// The application's error boxes go to platform for as long as this lives.
class ErrorBoxesTo {
public:
    explicit ErrorBoxesTo(UiPlatform& platform) { report().SetPlatform(&platform); }
    ~ErrorBoxesTo() { report().SetPlatform(nullptr); }
    ErrorBoxesTo(const ErrorBoxesTo&) = delete;
    ErrorBoxesTo& operator=(const ErrorBoxesTo&) = delete;

private:
    static ErrorReport& report() { return TApplication::Instance()->Errors(); }
};

} // namespace ombrix::testing
