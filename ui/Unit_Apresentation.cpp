// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Unit_Apresentation.h"

#include "Application.h"
#include "Logo.h"
#include "ProductInfo.h"
#include "Timer.h"

#include <QKeyEvent>
#include <QLabel>

namespace ombrix {

namespace {

QLabel* whiteLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                   int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    label->move(left, top);
    label->adjustSize();
    return label;
}

} // namespace

TForm_Apresentation::TForm_Apresentation(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form_Apresentation"));
    setWindowTitle(QStringLiteral("Form_Apresentation"));
    // The title is never shown; a screen reader names the splash by the
    // program it announces.
    setAccessibleName(QString::fromUtf16(kApplicationTitle));
    setFixedSize(249, 219);
    // The background is the system's button-text colour (black in the usual
    // scheme).
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ButtonText));
    setPalette(pal);
    setAutoFillBackground(true);
    move(265, 172);

    Image1 = new TLogo(this);
    Image1->move(0, 0);
    QFont big = font();
    big.setPixelSize(32);
    big.setBold(false);
    Label_Kestrovan = whiteLabel(this, "Label_Kestrovan", QStringLiteral("Ombrix"), big, 20, 164);
    QFont small = font();
    small.setPointSize(8);
    Label_Versao = whiteLabel(this, "Label_Versao", QString::fromUtf16(product::kVersionText), small,
                              188, 196);

    Timer1 = new TTimer(this, 3000, true);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->SetOnTimer([this] { Timer1Timer(); });
}

void TForm_Apresentation::keyPressEvent(QKeyEvent* event)
{
    // Only the timer ends the splash: Escape would close a dialog at once.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm_Apresentation::Timer1Timer()
{
    Timer1->SetEnabled(false);
    close();
    deleteLater();
}

} // namespace ombrix
