// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The program in the browser: the platform the windows ask, made of the
// page's parts (its files, its screen, its links, its keyboard and its copy
// of the controls for screen readers). The help commands open their targets
// in a new tab, and "&Sair" leaves a page that says the program has ended.

#include "Keyboard.h"
#include "Page.h"
#include "PageAccessibility.h"
#include "PageFiles.h"
#include "PageLinks.h"
#include "PageOscilloscope.h"
#include "PageScreen.h"
#include "Platform.h"
#include "Unit_Apresentation.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <memory>
#include <string>

namespace ombrix {

namespace {

// Tells the page when the main window has closed ("Sair", the close
// button): the program has ended.
class EndWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && watched->isWidgetType()) {
            QPointer<QWidget> window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, qApp, [window] {
                if (window && window->isVisible())
                    return; // the close was refused
                emscripten::val ended = PageFunction("ombrixEnded");
                if (!ended.isUndefined())
                    ended();
            });
        }
        return false;
    }
};

class WebPlatform : public QtWidgetsPlatform {
public:
    WebPlatform() : page_(new WebPage) // the application's, as long as the page
    {
        // The fonts the Linux program draws with, so that the fields and
        // labels fit as they do there.
        for (const char* font : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(font));
        MakeFileFolders();
        ShowKeyboardForTheFocus();
        // The program's controls in the page, for screen readers and the
        // keyboard, from the splash on.
        StartPageAccessibility(&KeyboardFor);
        page_->oscilloscope.separator = Regional().decimalSeparator.toStdString();
    }

    void OpenFile(QWidget*, const FileDialogSettings& settings, const OpenFileHandler& open) override
    {
        PickFileToOpen(settings.defaultSuffix, open);
    }

    // Without waiting, in turn (BoxTurns).
    void ShowErrorBox(const QString& caption, const QString& message) override
    {
        page_->boxes.Show(NewErrorBox(caption, message), page_->channel);
    }
    void ShowMessageBox(const QString& caption, const QString& message) override
    {
        page_->boxes.Show(NewMessageBox(caption, message), page_->channel);
    }

    // The splash is shown without waiting for it: the program's start must
    // not stop inside a nested event loop, or the browser's answers to what
    // Qt asks at start-up would arrive while it is stopped. The main window
    // follows once the splash has closed itself.
    void ShowSplash() override
    {
        auto* splash = new TForm_Apresentation();
        splash_ = splash;
        splash->open();
        CentreOnScreen(*splash);
    }

    void ShowDialog(QDialog& dialog) override
    {
        // Modal to the whole program, as the desktop's, without waiting.
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        CentreOnScreen(dialog);
        dialog.raise();
        dialog.activateWindow();
    }

    void ShowMainWindow(QWidget& window, const std::function<void()>& shown) override
    {
        auto show = [&window, shown] {
            // The browser's Qt activates a window as it is made, before it
            // counts as visible: the window's first focus would then skip
            // from its first control to the next. It is shown without that,
            // and activated once shown (by Started).
            window.setAttribute(Qt::WA_ShowWithoutActivating);
            window.setVisible(true);
            PlaceAtScreenOrigin(window);
            shown();
        };
        if (!splash_)
            show();
        else
            QObject::connect(splash_, &QObject::destroyed, &window, show);
    }

    // The browser asks where to keep the file once it is written.
    QString SaveFileName(QWidget*, const FileDialogSettings&) override { return SaveFilePath(); }
    void Saved(const QString& name) override { HandSavedFileToPage(name); }
    void FollowFields(const CircuitParams& params, bool on) override
    {
        FollowInPage(params, on, Regional().decimalSeparator.toStdString());
    }

    // The page is the manual a browser reads best, with a screen reader
    // or without: its roteiros are forms.
    QString ManualName() override { return QStringLiteral("Ombrix.html"); }

    void ShellOpen(const QUrl& target) override
    {
        // The manual is served beside the page, under its own name. Opened
        // in a new tab with no handle back to this one (noopener), which a
        // page elsewhere could navigate.
        const QUrl shown = target.isLocalFile() ? QUrl(target.fileName()) : target;
        emscripten::val::global("window").call<void>("open", shown.toString().toStdString(), std::string("_blank"),
                                                     std::string("noopener,noreferrer"));
    }

    void Started(QWidget* mainWindow, const OpenFileHandler& openCircuit) override
    {
        page_->openCircuit = openCircuit;
        page_->mainWindow = mainWindow;
        // The page, not the event loop, ends the program: a loop that quit
        // would leave a dead canvas, and the page could not be told.
        qApp->setQuitOnLastWindowClosed(false);
        mainWindow->installEventFilter(&endWatch_);
        // The browser's Qt gives a window the focus while it is still being
        // made, which its screen-reader view cannot take for a dialog: the
        // page would break. The dialogs made at start-up ("Sobre...") are
        // therefore made in full now, before that view can be switched on,
        // above the main window, which then takes the focus back.
        for (QWidget* other : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(other) && !other->testAttribute(Qt::WA_WState_Created))
                other->winId();
        mainWindow->activateWindow();
        TellPageStarted();
    }

private:
    WebPage* page_;
    ScreenKeeper screen_;
    EndWatch endWatch_;
    QPointer<QDialog> splash_;
};

} // namespace

std::unique_ptr<UiPlatform> MakeSystemPlatform()
{
    return std::make_unique<WebPlatform>();
}

} // namespace ombrix

// What the page calls (messages.txt), all here: this file is the one the
// program surely links.
EMSCRIPTEN_BINDINGS(ombrix)
{
    emscripten::function("openExample", &ombrix::OpenExample);
    emscripten::function("openLink", &ombrix::OpenLink);
    emscripten::function("circuitLink", &ombrix::LinkToTheFields);
    emscripten::function("oscilloscopeLink", &ombrix::LinkToTheOscilloscope);
    emscripten::function("oscilloscope", &ombrix::ShowOscilloscope);
    emscripten::function("oscilloscopeScales", &ombrix::OscilloscopeScales);
    emscripten::function("oscilloscopeKey", &ombrix::OscilloscopeKey);
    emscripten::function("oscilloscopeSound", &ombrix::OscilloscopeSound);
    emscripten::function("saveFailed", &ombrix::SaveFailed);
    emscripten::function("ombrixViewportChanged", &ombrix::ViewportChanged);
    emscripten::function("ombrixAccessFocused", &ombrix::PageFocused);
    emscripten::function("ombrixAccessActivated", &ombrix::PageActivated);
}
