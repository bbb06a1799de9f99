// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Accessibility.h"

#include "FlashingLabel.h"
#include "SpeedButton.h"
#include "SpinEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ombrix {

namespace {

// A value field: a spin box whose value is its text, with the text and
// editing interfaces of a line edit (Qt's own is not public).
class SpinEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface,
                           public QAccessibleValueInterface {
public:
    explicit SpinEditAccessible(TSpinEdit* edit)
        : QAccessibleWidget(edit, QAccessible::SpinBox)
    {
    }

    TSpinEdit* edit() const { return static_cast<TSpinEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        switch (t) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(t);
        }
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            edit()->setText(text); // as pasted: not filtered
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.selectableText = true;
        return s;
    }

    // The value: what the tick reads from the text, within the field's range
    // (a field without a range takes any 32-bit value); the arrows' step is 1.
    QVariant currentValue() const override { return edit()->Value(); }
    void setCurrentValue(const QVariant& value) override
    {
        const double v = std::clamp(std::round(value.toDouble()),
                                    double(std::numeric_limits<std::int32_t>::min()),
                                    double(std::numeric_limits<std::int32_t>::max()));
        edit()->SetValue(static_cast<std::int32_t>(v));
    }
    QVariant maximumValue() const override
    {
        const FieldInfo& f = edit()->Field();
        return f.minValue == f.maxValue ? std::numeric_limits<std::int32_t>::max() : f.maxValue;
    }
    QVariant minimumValue() const override
    {
        const FieldInfo& f = edit()->Field();
        return f.minValue == f.maxValue ? std::numeric_limits<std::int32_t>::min() : f.minValue;
    }
    QVariant minimumStepSize() const override { return 1; }

    // Text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(atCursor(offset), boundaryType, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override
    {
        return QAccessibleTextInterface::textAfterOffset(atCursor(offset), boundaryType, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override
    {
        return QAccessibleTextInterface::textAtOffset(atCursor(offset), boundaryType, startOffset,
                                                      endOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // From the caret's place, which the line edit gives, by the advance
        // of the characters in between (the fields hold plain digits).
        const QString t = edit()->text();
        if (offset < 0 || offset >= t.size())
            return {};
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int caretX = (caret.left() + caret.right() + 1) / 2; // the middle of its box
        const int x = caretX + metrics.horizontalAdvance(t.left(offset)) -
                      metrics.horizontalAdvance(t.left(edit()->cursorPosition()));
        const QRect r(x, caret.y(), metrics.horizontalAdvance(t.at(offset)), metrics.height());
        return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset; // plain text
        return {};
    }

    // Editing, as a paste is: not filtered.
    void deleteText(int startOffset, int endOffset) override
    {
        edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override
    {
        edit()->setText(edit()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    int atCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// A control named by the accessible name given to it, or else by its caption.
template <typename Control>
class CaptionNamedAccessible : public QAccessibleWidget {
public:
    CaptionNamedAccessible(Control* control, QAccessible::Role role)
        : QAccessibleWidget(control, role)
    {
    }

    Control* control() const { return static_cast<Control*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return control()->text();
        return QAccessibleWidget::text(t);
    }
};

// A speed button: a (toggle) push button named by its caption; its Press and
// Toggle actions both do what a click does.
class SpeedButtonAccessible : public CaptionNamedAccessible<TSpeedButton> {
public:
    explicit SpeedButtonAccessible(TSpeedButton* button)
        : CaptionNamedAccessible(button, QAccessible::Button)
    {
    }

    TSpeedButton* button() const { return control(); }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        s.pressed = button()->isDown() || button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        if (button()->isCheckable())
            names << toggleAction();
        return names;
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override
    {
        if (button()->isEnabled() && (name == pressAction() || name == toggleAction()))
            button()->click();
    }
};

// A flashing label, a text label. While it blinks it is reported shown and in
// its place, hidden half of the time or not, and the blink's hiding and
// showing are not reported: a screen reader would otherwise see it come and
// go every period.
class FlashingLabelAccessible : public CaptionNamedAccessible<TFlashingLabel> {
public:
    explicit FlashingLabelAccessible(TFlashingLabel* label)
        : CaptionNamedAccessible(label, QAccessible::StaticText)
    {
    }

    TFlashingLabel* label() const { return control(); }

    bool isValid() const override
    {
        // Qt reports nothing of an object that is not valid: the blink's
        // show and hide are dropped here, for this one moment.
        return QAccessibleWidget::isValid() && !label()->TogglingForBlink();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (hiddenByBlink())
            s.invisible = false;
        return s;
    }

    QRect rect() const override
    {
        if (!hiddenByBlink())
            return QAccessibleWidget::rect();
        return QRect(widget()->mapToGlobal(QPoint(0, 0)), widget()->size());
    }

private:
    bool hiddenByBlink() const
    {
        const QWidget* parent = widget()->parentWidget();
        return label()->isHidden() && label()->FlashEnabled() && parent && parent->isVisible();
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("ombrix::TSpinEdit"))
        return new SpinEditAccessible(static_cast<TSpinEdit*>(object));
    if (className == QLatin1String("ombrix::TSpeedButton"))
        return new SpeedButtonAccessible(static_cast<TSpeedButton*>(object));
    if (className == QLatin1String("ombrix::TFlashingLabel"))
        return new FlashingLabelAccessible(static_cast<TFlashingLabel*>(object));
    return nullptr;
}

// What reaches screen readers, less a field's selection made or dropped as
// the focus enters or leaves it: Orca speaks a selection change even before
// the focus event that follows it, so each Tab said the value twice.
QAccessible::UpdateHandler nextHandler = nullptr;

void filterUpdates(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::TextSelectionChanged) {
        if (const auto* edit = qobject_cast<const TSpinEdit*>(event->object()); edit && edit->MovingFocus())
            return;
    }
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    // Qt's own delivery, which is what runs without a handler.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&filterUpdates);
}

} // namespace

void InstallAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(factory);
        nextHandler = QAccessible::installUpdateHandler(&filterUpdates);
        installed = true;
    }
}

} // namespace ombrix
