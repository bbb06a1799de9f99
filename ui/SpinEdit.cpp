// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "SpinEdit.h"

#include "Accessibility.h"
#include "IntText.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace ombrix {

namespace {
constexpr int kButtonWidth = 15;
constexpr int kButtonsHeight = 17;

// Hands the text to read as the integer parse sees it. Read ten times a
// second: short texts are passed from the stack. A character outside ASCII
// can never be part of an integer, so it is passed on as one that is not
// either.
template <typename Read>
auto withAsciiText(const QString& t, const Read& read)
{
    char buf[64];
    if (t.size() >= qsizetype(sizeof buf))
        return read(std::string_view(t.toStdString()));
    std::size_t n = 0;
    for (QChar c : t)
        buf[n++] = c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x7f';
    return read(std::string_view(buf, n));
}
} // namespace

TSpinButton::TSpinButton(bool up, QWidget* parent)
    : QAbstractButton(parent), up_(up)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // Held down: a first step after 400 ms, then one every 100 ms; the
    // release adds the last.
    setAutoRepeat(true);
    setAutoRepeatDelay(400);
    setAutoRepeatInterval(100);
}

void TSpinButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    qDrawWinButton(&p, rect(), pal, isDown());
    QStyleOption opt;
    opt.initFrom(this);
    opt.rect = rect().adjusted(3, 1, -3, -1);
    if (isDown())
        opt.rect.translate(1, 1);
    style()->drawPrimitive(up_ ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &opt,
                           &p, this);
}

TSpinEdit::TSpinEdit(const FieldInfo& field, QWidget* parent)
    : QLineEdit(parent), field_(field), up_(new TSpinButton(true, this)),
      down_(new TSpinButton(false, this))
{
    InstallAccessibility();
    const QString name = QString::fromLatin1(field.name);
    setObjectName(QStringLiteral("SE") + name);
    setAccessibleName(name);
    up_->setAccessibleName(QStringLiteral("Aumentar ") + name);
    down_->setAccessibleName(QStringLiteral("Diminuir ") + name);
    setTextMargins(0, 0, kButtonWidth, 0);
    // A press on a button enters the field as the keyboard does, with the
    // whole text selected, and the release steps. (The press itself has
    // usually focused the field already, as a click into it.)
    for (TSpinButton* b : {up_, down_}) {
        connect(b, &QAbstractButton::pressed, this, [this] {
            if (!hasFocus())
                setFocus(Qt::OtherFocusReason);
            if (std::exchange(enteringByPress_, false))
                selectAll();
        });
    }
    connect(up_, &QAbstractButton::clicked, this, [this] { Step(1); });
    connect(down_, &QAbstractButton::clicked, this, [this] { Step(-1); });
    connect(this, &QLineEdit::textChanged, this, &TSpinEdit::showReading);
    SetValue(field.newValue);
}

std::int32_t TSpinEdit::Value() const
{
    return withAsciiText(text(), [this](std::string_view t) { return ReadField(t, field_); });
}

void TSpinEdit::showReading()
{
    // "4,7" in R1 is read as 0 while it stays on screen: a student who
    // points at the field, and a screen reader, can learn why the circuit
    // does what it does. Shown only on hover: the window looks the same.
    const bool integer = withAsciiText(text(), [](std::string_view t) {
        std::int32_t value = 0;
        return TryStrToInt(t, value);
    });
    const QString hint = integer ? QString()
                             : QStringLiteral("não é um número inteiro: vale ") +
                                   QString::fromStdString(IntToStr(field_.minValue));
    if (hint == toolTip())
        return;
    setToolTip(hint);
    setAccessibleDescription(hint);
}

void TSpinEdit::SetValue(std::int32_t value)
{
    const QString shown = QString::fromStdString(IntToStr(ClampToRange(value, field_)));
    if (shown == text())
        return;
    setText(shown);
    // A stored value (stepped, opened, new) is told to screen readers as a
    // spin box's new value; typed text is told as text, which they echo.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, Value());
        QAccessible::updateAccessibility(&changed);
    }
}

void TSpinEdit::Step(int delta)
{
    const std::int64_t next = std::int64_t{Value()} + delta;
    SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(
        next, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
    // The stepped value stays selected, so typing replaces it.
    if (hasFocus())
        selectAll();
}

void TSpinEdit::refuse()
{
    emit InputRefused();
    QApplication::beep();
}

bool TSpinEdit::acceptsTyped(const QString& text) const
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || u == 0x7f;
        if (control) {
            if (u == u'\r' || u == u'\n')
                return false;
            continue;
        }
        if ((u >= u'0' && u <= u'9') || u == u'+' || u == u'-')
            continue;
        if (!decimalSeparator_.isEmpty() && QString(c) == decimalSeparator_)
            continue;
        return false;
    }
    return true;
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        Step(1);
        return;
    case Qt::Key_Down:
        Step(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        refuse();
        return;
    default:
        break;
    }
    // With Ctrl held the key is a control character (paste, copy, undo...).
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    if (!control && !event->text().isEmpty() && !acceptsTyped(event->text())) {
        refuse();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TSpinEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Text committed by an input method (dead keys, compose, IBus) is typing
    // too: refused text is dropped with a beep, as a refused key is. The
    // composition still shown under way is left to the line edit.
    if (!event->commitString().isEmpty() && !acceptsTyped(event->commitString())) {
        refuse();
        QInputMethodEvent rest(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&rest);
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void TSpinEdit::focusInEvent(QFocusEvent* event)
{
    const QScopedValueRollback<bool> moving(movingFocus_, true);
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
        // Selected for now: a left click into the text then places the caret
        // (mousePressEvent), while a press on one of the buttons keeps it so.
        selectAll();
        enteringByPress_ = true;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break; // coming back to the window is not entering the field
    default:
        selectAll();
        break;
    }
}

void TSpinEdit::mousePressEvent(QMouseEvent* event)
{
    // Only a left click that enters the field places the caret; a right or
    // middle one keeps the whole text selected.
    if (std::exchange(enteringByPress_, false) && event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    const QScopedValueRollback<bool> moving(movingFocus_, true);
    enteringByPress_ = false;
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return; // the focus stays in the field while a menu or another window is up
    const std::int32_t value = Value();
    if (ClampToRange(value, field_) != value)
        SetValue(value);
}

void TSpinEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    // The keyboard's focus: a solid frame two pixels wide in the text's
    // dark colour over the field's edge, drawn once the window is used from
    // the keyboard (the buttons' rule), so that a mouse user sees the
    // fields as before.
    QStyleOption opt;
    opt.initFrom(this);
    if (opt.state.testFlag(QStyle::State_HasFocus) &&
        opt.state.testFlag(QStyle::State_KeyboardFocusChange)) {
        QPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::WindowText));
        const QRect r = rect();
        p.drawRect(QRect(r.left(), r.top(), r.width(), 2));
        p.drawRect(QRect(r.left(), r.bottom() - 1, r.width(), 2));
        p.drawRect(QRect(r.left(), r.top(), 2, r.height()));
        p.drawRect(QRect(r.right() - 1, r.top(), 2, r.height()));
    }
}

void TSpinEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int x = width() - kButtonWidth - 2;
    const int top = (height() - kButtonsHeight) / 2;
    const int upHeight = (kButtonsHeight + 1) / 2;
    up_->setGeometry(x, top, kButtonWidth, upHeight);
    down_->setGeometry(x, top + upHeight, kButtonWidth, kButtonsHeight - upHeight);
}

} // namespace ombrix
