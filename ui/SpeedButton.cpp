// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "SpeedButton.h"

#include "Accessibility.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

namespace ombrix {

TSpeedButton::TSpeedButton(const QString& caption, QWidget* parent, bool grouped)
    : QAbstractButton(parent)
{
    InstallAccessibility();
    setText(caption);
    setFocusPolicy(Qt::TabFocus);
    setCheckable(grouped);
    setAutoExclusive(grouped);
}

QSize TSpeedButton::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(text()) + 12, fontMetrics().height() + 8);
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    const bool pushedIn = isDown() || isChecked();
    p.fillRect(rect(), pal.button());
    if (isChecked() && !isDown()) // the down button of a group: a fine checkered face
        p.fillRect(rect(), QBrush(pal.light().color(), Qt::Dense4Pattern));
    qDrawWinButton(&p, rect(), pal, pushedIn);
    p.setPen(pal.buttonText().color());
    p.drawText(rect().translated(pushedIn ? 1 : 0, pushedIn ? 1 : 0), Qt::AlignCenter, text());

    // The keyboard's focus: a dotted rectangle inside the face, drawn once
    // the window is used from the keyboard (Qt's own rule for its buttons),
    // so that a mouse user sees the buttons as before.
    QStyleOption opt;
    opt.initFrom(this);
    if (opt.state.testFlag(QStyle::State_HasFocus) &&
        opt.state.testFlag(QStyle::State_KeyboardFocusChange)) {
        QPen dots(pal.buttonText().color(), 0, Qt::CustomDashLine);
        dots.setDashPattern({1, 1});
        p.setPen(dots);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void TSpeedButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A switch answers Enter as it answers Space. A lone button does
        // not: in "Sobre..." Enter closes nothing.
        if (isCheckable() && !event->isAutoRepeat()) {
            click();
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Not the radio buttons' arrows, which would switch the simulation
        // while only moving along.
        QWidget::keyPressEvent(event);
        return;
    default:
        break;
    }
    QAbstractButton::keyPressEvent(event);
}

void TSpeedButton::focusInEvent(QFocusEvent* event)
{
    // Both buttons of a group stay Tab stops: Qt would leave only the
    // focused one of a radio group in the Tab order.
    QWidget::focusInEvent(event);
}

} // namespace ombrix
