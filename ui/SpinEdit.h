// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// An integer value field: a one-line text box with a small pair of up/down
// buttons at its right edge. Its value is its text read by the read rule;
// values stored into it follow the field's range rule.

#include "Circuit.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace ombrix {

class TSpinButton : public QAbstractButton {
    Q_OBJECT
public:
    TSpinButton(bool up, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool up_;
};

class TSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    TSpinEdit(const FieldInfo& field, QWidget* parent);

    const FieldInfo& Field() const { return field_; }

    // The text by the read rule: unclamped, the minimum when not a number.
    std::int32_t Value() const;
    // Stores a value under the range rule.
    void SetValue(std::int32_t value);
    // Reads, adds delta (stopping at the 32-bit ends) and stores.
    void Step(int delta);

    void SetDecimalSeparator(const QString& separator) { decimalSeparator_ = separator; }

    TSpinButton* UpButton() const { return up_; }

    // True while the focus enters or leaves the field: the selection made
    // or dropped then is not told to screen readers (Accessibility.cpp),
    // which would say the value a second time ("1 selecionado" before
    // "R1, em ohms 1") or "Texto não selecionado" for the field left.
    bool MovingFocus() const { return movingFocus_; }
    TSpinButton* DownButton() const { return down_; }

signals:
    // A key or input-method text was refused (and the program beeped).
    void InputRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool acceptsTyped(const QString& text) const;
    // The tooltip and the accessible description say what a text that is
    // not an integer is read as; an integer's field has neither.
    void showReading();
    void refuse();

    const FieldInfo& field_;
    QString decimalSeparator_ = QStringLiteral(".");
    TSpinButton* up_;
    TSpinButton* down_;
    bool enteringByPress_ = false; // focused by a mouse press not yet seen here
    bool movingFocus_ = false;
};

} // namespace ombrix
