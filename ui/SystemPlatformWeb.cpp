// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// In the browser. The program's files live in the page's memory: "&Abrir"
// takes a circuit file through the browser's own file picker (through Qt's
// access to the browser's files, without Qt's file dialog, which the
// browser's Qt is built without), "&Salvar" hands the written file to the
// page, which has the browser keep it, the example circuits come inside
// the program, and
// the page beside the window lists them. The help commands open their
// targets in a new tab, and "&Sair" leaves a page that says the program
// has ended. An address whose fragment carries a circuit, or names an
// example, opens it once the main window is up (CircuitLink.h), and the
// page's "Copiar link" asks here for the link to the circuit in the fields.
//
// The screen is the page's stage, which the page sizes for the main
// window's frame and places where the page's layout puts it. Qt takes the
// stage's place in the page as the screen's place, and a window's place as
// a place in the page, so the program's windows are placed relative to the
// screen here: the main window fills the stage, the other windows come
// centred on it, and all of them move with it when the page is laid out
// again (a resized browser window, a turned tablet).

#include "Application.h"
#include "CircuitLink.h"
#include "ErrnoCodes.h"
#include "Examples.h"
#include "IoError.h"
#include "Platform.h"
#include "SpinEdit.h"
#include "UArquivoPlatform.h"
#include "Unit_Apresentation.h"
#include "WebAccessibility.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qwasmlocalfileaccess_p.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <optional>

namespace ombrix {

namespace {

// Folders of the in-memory file system: the examples are placed in the first
// when the program is linked; the other two hold a file only while a
// command works on it.
constexpr char kExamplesFolder[] = "/exemplos";
constexpr char kOpenFolder[] = "/abrir";
constexpr char kSaveFolder[] = "/salvar";
// The name a circuit is kept under while it is opened, and offered under
// when it is saved: never a name from outside.
constexpr char kCircuitName[] = "circuito.obx1";

UiPlatform::OpenFileHandler gOpenCircuit;
QPointer<QWidget> gMainWindow;

void openAddress();

// An example circuit's file name in /exemplos, which is also how the page
// names it.
std::string exampleFile(const ExampleCircuit& e)
{
    return std::string(e.fileName) + ".obx1";
}

// Work that the page or the browser asks for runs in the program's own
// event loop, where modal boxes work, and reports its errors as every
// handler does.
void later(std::function<void()> work)
{
    QTimer::singleShot(0, qApp, [work = std::move(work)] { ErrorReport::Run(work); });
}

// A function of the page's, when the page has it.
emscripten::val pageFunction(const char* name)
{
    const emscripten::val f = emscripten::val::global("window")[name];
    return f.typeOf().as<std::string>() == "function" ? f : emscripten::val::undefined();
}

void removeQuietly(const QString& path)
{
    QFile::remove(path);
}

// A shown window's frame moved to the screen's top-left corner.
void placeAtScreenOrigin(QWidget& window)
{
    window.move(window.screen()->geometry().topLeft());
}

// A shown window's frame centred on the screen, its title bar kept inside.
void centreOnScreen(QWidget& window)
{
    const QRect screen = window.screen()->geometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen.center());
    window.move(std::max(frame.left(), screen.left()), std::max(frame.top(), screen.top()));
}

// Qt sizes a window's canvas for the device pixel ratio of the moment only
// when the window moves or changes size, but paints it at the ratio of the
// moment. When the page's zoom changes with the windows in place (a phone's
// page pinched, or fitted again to a turned phone), the picture would come
// larger or smaller than its canvas, cut or in a corner: each shown window
// is then moved a pixel and back, which sizes its canvas again.
qreal gCanvasRatio = 0;

void viewportChanged(emscripten::val)
{
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    if (ratio == gCanvasRatio)
        return;
    gCanvasRatio = ratio;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        QWindow* window = widget->windowHandle();
        if (!widget->isVisible() || !window)
            continue;
        const QRect geometry = window->geometry();
        window->setGeometry(geometry.translated(1, 0));
        window->setGeometry(geometry);
    }
}

// The browser's Qt takes key presses and typed text through a hidden text
// box of the page, which it focuses whenever a widget takes the focus, and
// which has a tablet or phone show its keyboard. That keyboard follows what
// has the focus: the numeric one for a field that holds no negative value;
// the full one for a field that may hold one, since a phone's numeric
// keypad may have no minus sign (the full one has it among its numbers);
// none for the buttons and the window itself.
std::string keyboardFor(const QWidget* focus)
{
    const auto* field = qobject_cast<const TSpinEdit*>(focus);
    if (!field)
        return "none";
    const FieldInfo& info = field->Field();
    const bool signedValues = info.minValue < 0 || info.minValue == info.maxValue;
    return signedValues ? "text" : "numeric";
}

void showKeyboardFor(const QWidget* focus)
{
    const emscripten::val inputs = emscripten::val::global("document")["body"].call<emscripten::val>(
        "querySelectorAll", std::string(":scope > input"));
    const int count = inputs["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        emscripten::val input = inputs[i];
        if (input["data-qinputcontext"].isUndefined())
            continue; // not Qt's
        input.call<void>("setAttribute", std::string("inputmode"), keyboardFor(focus));
        // Numbers, not words: nothing to correct, complete or capitalise.
        for (const char* off : {"autocomplete", "autocorrect", "autocapitalize"})
            input.call<void>("setAttribute", std::string(off), std::string("off"));
        input.set("spellcheck", false);
    }
}

// The browser's Qt shows every window full screen; the program's windows
// keep their own fixed sizes and places, as on the desktop.
class KeepOwnSize : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->windowState().testFlag(Qt::WindowFullScreen))
                widget->setWindowState(widget->windowState() & ~Qt::WindowFullScreen);
        }
        return false;
    }
};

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
                emscripten::val ended = pageFunction("ombrixEnded");
                if (!ended.isUndefined())
                    ended();
            });
        }
        return false;
    }
};

class WebPlatform : public QtWidgetsPlatform {
public:
    WebPlatform()
    {
        qApp->installEventFilter(&keepOwnSize_);
        // The fonts the Linux program draws with, so that the fields and
        // labels fit as they do there.
        for (const char* font : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(font));
        QDir().mkpath(QString::fromLatin1(kOpenFolder));
        QDir().mkpath(QString::fromLatin1(kSaveFolder));
        QScreen* screen = QGuiApplication::primaryScreen();
        screenOrigin_ = screen->geometry().topLeft();
        QObject::connect(screen, &QScreen::geometryChanged, qApp,
                         [this](const QRect& geometry) { followScreen(geometry.topLeft()); });
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [](QWidget*, QWidget* now) { showKeyboardFor(now); });
        // The program's controls in the page, for screen readers and the
        // keyboard, from the splash on.
        StartPageAccessibility(&keyboardFor);
        gCanvasRatio = screen->devicePixelRatio();
        for (const char* source : {"window", "visualViewport"}) {
            emscripten::val target = emscripten::val::global(source);
            if (!target.isUndefined())
                target.call<void>("addEventListener", std::string("resize"),
                                  emscripten::val::module_property("ombrixViewportChanged"));
        }
    }

    void OpenFile(QWidget*, const FileDialogSettings& settings, const OpenFileHandler& open) override
    {
        pickFile("." + settings.defaultSuffix.toStdString(), [open](const QByteArray& bytes) {
            later([open, bytes] {
                const QString path = QString::fromLatin1(kOpenFolder) + u'/' + QString::fromLatin1(kCircuitName);
                platform::WriteFileAtomically(path.toStdString(), std::string_view(bytes.constData(),
                                                                                  static_cast<std::size_t>(bytes.size())));
                struct Remove {
                    QString path;
                    ~Remove() { removeQuietly(path); }
                } remove{path};
                open(path);
            });
        });
    }

    // The browser's own file picker (Qt's, without its file dialog): the
    // chosen file's bytes go to done; nothing happens when it is cancelled.
    static void pickFile(const std::string& accept, std::function<void(const QByteArray&)> done)
    {
        auto bytes = std::make_shared<QByteArray>();
        QWasmLocalFileAccess::openFile(
            accept, [](bool) {},
            [bytes](uint64_t size, const std::string&) -> char* {
                if (size > uint64_t(std::numeric_limits<int>::max()))
                    return nullptr; // more than a byte array holds: not a circuit
                bytes->resize(qsizetype(size));
                return bytes->data();
            },
            [bytes, done] { done(*bytes); });
    }

    // The boxes are shown without waiting for them, since they are called
    // for from timers and from the browser's answers, where the program
    // cannot stop; one box at a time all the same, the others waiting in
    // turn, as on the desktop.
    void ShowErrorBox(const QString& caption, const QString& message) override
    {
        showInTurn(NewErrorBox(caption, message));
    }
    void ShowMessageBox(const QString& caption, const QString& message) override
    {
        showInTurn(NewMessageBox(caption, message));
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
        centreOnScreen(*splash);
    }

    void ShowDialog(QDialog& dialog) override
    {
        // Modal to the whole program, as the desktop's, without waiting.
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        centreOnScreen(dialog);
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
            placeAtScreenOrigin(window);
            shown();
        };
        if (!splash_)
            show();
        else
            QObject::connect(splash_, &QObject::destroyed, &window, show);
    }

    QString SaveFileName(QWidget*, const FileDialogSettings&) override
    {
        // The browser asks where to keep the file once it is written.
        return QString::fromLatin1(kSaveFolder) + u'/' + QString::fromLatin1(kCircuitName);
    }

    // The written file goes to the page, which asks the browser where to
    // keep it (ombrixSave in ombrix-page.js) and says when it is kept; a
    // write that fails there comes back through saveFailed.
    void Saved(const QString& name) override
    {
        const std::optional<std::string> bytes = platform::ReadRegularFile(name.toStdString());
        removeQuietly(name);
        if (!bytes)
            return;
        const emscripten::val save = pageFunction("ombrixSave");
        if (save.isUndefined()) {
            QWasmLocalFileAccess::saveFile(bytes->data(), bytes->size(), kCircuitName);
            return;
        }
        // (The page copies the bytes before this returns.)
        save(emscripten::val(emscripten::typed_memory_view(bytes->size(), reinterpret_cast<const unsigned char*>(bytes->data()))),
             std::string(kCircuitName));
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
        gOpenCircuit = openCircuit;
        gMainWindow = mainWindow;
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
        emscripten::val started = pageFunction("ombrixStarted");
        if (started.isUndefined())
            return;
        emscripten::val examples = emscripten::val::array();
        for (const ExampleCircuit& e : kExampleCircuits) {
            emscripten::val item = emscripten::val::object();
            item.set("file", exampleFile(e));
            item.set("title", std::string(e.title));
            examples.call<void>("push", item);
        }
        started(examples);
        openAddress();
    }

private:
    void showInTurn(QMessageBox* box)
    {
        box->setAttribute(Qt::WA_DeleteOnClose);
        waiting_.push_back(box);
        if (!showing_)
            showNext();
    }
    void showNext()
    {
        if (waiting_.empty())
            return;
        QMessageBox* box = waiting_.front();
        waiting_.pop_front();
        showing_ = box;
        QObject::connect(box, &QDialog::finished, qApp, [this] {
            showing_ = nullptr;
            QTimer::singleShot(0, qApp, [this] { showNext(); });
        });
        box->open();
        centreOnScreen(*box);
    }

    // The page has placed the screen elsewhere: every window keeps its
    // place on the screen.
    void followScreen(QPoint origin)
    {
        const QPoint delta = origin - screenOrigin_;
        screenOrigin_ = origin;
        if (delta.isNull())
            return;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->move(window->pos() + delta);
    }

    KeepOwnSize keepOwnSize_;
    EndWatch endWatch_;
    std::deque<QMessageBox*> waiting_;
    QPointer<QMessageBox> showing_;
    QPointer<QDialog> splash_;
    QPoint screenOrigin_;
};

// Tells the page that a circuit is in the fields, with its title and
// whether an address brought it.
void tellOpened(const std::string& title, bool fromAddress)
{
    emscripten::val opened = pageFunction("ombrixOpened");
    if (!opened.isUndefined())
        opened(title, fromAddress);
}

void openExampleCircuit(const ExampleCircuit& e, bool fromAddress)
{
    if (!gOpenCircuit)
        return;
    later([file = exampleFile(e), title = std::string(e.title), fromAddress] {
        gOpenCircuit(QString::fromLatin1(kExamplesFolder) + u'/' + QString::fromStdString(file));
        tellOpened(title, fromAddress);
    });
}

// Called by the page: opens one of the example circuits, named as the page
// was told, and tells the page its title once it is in the fields (not when
// the file could not be read: the error box says so). Any other name is
// ignored.
void openExample(const std::string& file)
{
    for (const ExampleCircuit& e : kExampleCircuits) {
        if (file == exampleFile(e)) {
            openExampleCircuit(e, false);
            return;
        }
    }
}

// Opens what an address's fragment carries: a circuit link's file exactly
// as "&Abrir" opens a chosen file (kept in the same place while it is
// read), or an example as the page's list opens it. A refused address is
// told to the page, which says why; nothing is opened then. Gives what
// was done: "nothing", "circuit", "example" or "refused".
std::string openLink(const std::string& fragment)
{
    const CircuitLink link = ReadCircuitLink(fragment);
    switch (link.kind) {
    case CircuitLink::Kind::Nothing:
        return "nothing";
    case CircuitLink::Kind::Refused: {
        emscripten::val refused = pageFunction("ombrixLinkRefused");
        if (!refused.isUndefined())
            refused(link.message);
        return "refused";
    }
    case CircuitLink::Kind::Example:
        openExampleCircuit(*link.example, true);
        return "example";
    case CircuitLink::Kind::Circuit:
        break;
    }
    if (gOpenCircuit) {
        later([file = link.file, title = link.title] {
            const QString path = QString::fromLatin1(kOpenFolder) + u'/' + QString::fromLatin1(kCircuitName);
            platform::WriteFileAtomically(path.toStdString(), file);
            struct Remove {
                QString path;
                ~Remove() { removeQuietly(path); }
            } remove{path};
            gOpenCircuit(path);
            tellOpened(title, true);
        });
    }
    return "circuit";
}

// Called by the page when the file "&Salvar" handed it could not be
// written where the user chose: the error box says so, in the words a
// failed save has on the desktop.
void saveFailed(const std::string& exceptionName)
{
    later([code = WindowsErrorCodeOfWrite(exceptionName)] { throw EInOutError(code); });
}

// The page's own address, once the main window is up.
void openAddress()
{
    const std::string address = emscripten::val::global("location")["href"].as<std::string>();
    const std::size_t hash = address.find('#');
    if (hash != std::string::npos)
        openLink(address.substr(hash + 1));
}

// Called by the page ("Copiar link"): the fragment of a link to the circuit
// in the fields, read as "&Salvar" reads them, with the title given.
std::string circuitLink(const std::string& title)
{
    CircuitParams params = NewCircuit();
    if (gMainWindow) {
        for (const TSpinEdit* field : gMainWindow->findChildren<TSpinEdit*>())
            params.*field->Field().member = field->Value();
    }
    return MakeCircuitLink(params, title);
}

} // namespace

std::unique_ptr<UiPlatform> MakeSystemPlatform()
{
    return std::make_unique<WebPlatform>();
}

} // namespace ombrix

EMSCRIPTEN_BINDINGS(ombrix)
{
    emscripten::function("openExample", &ombrix::openExample);
    emscripten::function("openLink", &ombrix::openLink);
    emscripten::function("circuitLink", &ombrix::circuitLink);
    emscripten::function("saveFailed", &ombrix::saveFailed);
    emscripten::function("ombrixViewportChanged", &ombrix::viewportChanged);
}
