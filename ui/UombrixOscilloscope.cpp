// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The main window's way to the oscilloscope, which leaves its layout, its
// menu bar and its pixels as they are: the command "Osciloscópio" has the
// key F8 (no menu of the program, no screen reader, no desktop takes it)
// and stands in the context menu of the schematic and of each field (the
// right button, the context-menu key, Shift+F10).

#include "Uombrix.h"

#include "Application.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "Timer.h"
#include "Unit_Osciloscopio.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScreen>

#include <memory>

namespace ombrix {

namespace {

// Shows the window's context menu for whatever control asked for one.
class ContextMenus : public QObject {
public:
    explicit ContextMenus(TForm1* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu || !watched->isWidgetType())
            return false;
        const std::unique_ptr<QMenu> menu(form_->NewContextMenu(static_cast<QWidget*>(watched)));
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }

private:
    TForm1* form_;
};

} // namespace

void TForm1::createOscilloscopeCommand()
{
    Osciloscopio1 = new QAction(QStringLiteral("&Osciloscópio"), this);
    Osciloscopio1->setObjectName(QStringLiteral("Osciloscopio1"));
    Osciloscopio1->setShortcut(QKeySequence(Qt::Key_F8));
    Osciloscopio1->setShortcutContext(Qt::WindowShortcut);
    addAction(Osciloscopio1); // a key of the window's, in no menu bar
    connect(Osciloscopio1, &QAction::triggered, this,
            [this] { ErrorReport::Run([this] { Osciloscopio1Click(); }); });
    // The right button on the schematic, its labels and the switch reaches
    // the client; a field has its own menu.
    auto* menus = new ContextMenus(this);
    centralWidget()->installEventFilter(menus);
    for (TSpinEdit* field : fields_)
        field->installEventFilter(menus);
    setAccessibleDescription(QStringLiteral("F8 abre o osciloscópio; também no menu de contexto (Shift+F10)."));
}

QMenu* TForm1::NewContextMenu(QWidget* target)
{
    QMenu* menu = nullptr;
    if (auto* field = qobject_cast<TSpinEdit*>(target)) {
        menu = field->createStandardContextMenu();
        menu->addSeparator();
    } else {
        menu = new QMenu(this);
    }
    menu->setObjectName(QStringLiteral("MenuContexto"));
    menu->addAction(Osciloscopio1);
    return menu;
}

void TForm1::Osciloscopio1Click()
{
    if (!oscilloscope_) {
        oscilloscope_ = new TForm_Osciloscopio(platform_, this);
        connect(SpeedButton2, &QAbstractButton::toggled, oscilloscope_, &TForm_Osciloscopio::SetSimulationOn);
        // Beside the main window where the screen has room, else a little
        // below and to the right of its corner.
        oscilloscope_->adjustSize();
        const QRect frame = frameGeometry();
        const QRect room = screen() ? screen()->availableGeometry() : QRect();
        QPoint at(frame.right() + 8, frame.top());
        if (!room.contains(QRect(at, oscilloscope_->frameGeometry().size())))
            at = frame.topLeft() + QPoint(40, 40);
        oscilloscope_->move(at);
    }
    oscilloscope_->Follow(readCircuit());
    oscilloscope_->SetSimulationOn(Timer1->Enabled());
    oscilloscope_->show();
    oscilloscope_->raise();
    oscilloscope_->activateWindow();
}

void TForm1::FollowInOscilloscope(const CircuitParams& params)
{
    if (oscilloscope_)
        oscilloscope_->Follow(params);
}

} // namespace ombrix
