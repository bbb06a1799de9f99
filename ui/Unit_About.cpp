// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Unit_About.h"

#include "Application.h"
#include "Logo.h"
#include "ProductInfo.h"
#include "SpeedButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace ombrix {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top,
              bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    // A fixed box rather than one measured from the text: the window is made
    // at start-up but maybe never shown, and measuring would load its fonts.
    l->setGeometry(left, top, 250, 16);
    return l;
}

} // namespace

TForm_About::TForm_About(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form_About"));
    setWindowTitle(QStringLiteral("Sobre..."));
    setFixedSize(266, 330);
    move(226, 81);
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new TLogo(this);
    Image1->move(8, 8);
    Label3 = label(this, "Label3", QStringLiteral("Ombrix"), 8, 168, true);
    QFont big = Label3->font();
    big.setPixelSize(32);
    Label3->setFont(big);
    Label3->resize(250, 40);
    Label_Versao = label(this, "Label_Versao", QString::fromUtf16(product::kVersionText), 8, 208);
    Label4 = label(this, "Label4", QString::fromUtf16(product::kReleaseYears), 8, 224);
    Label_Kestrovan = label(this, "Label_Kestrovan", QStringLiteral("Autor:"), 8, 248, true);
    Label2 = label(this, "Label2", QString::fromUtf16(product::kAuthor), 8, 264);
    Label1 = label(this, "Label1", QStringLiteral("Contato:"), 8, 288, true);
    LabelContato = label(this, "LabelContato", QString::fromUtf16(product::kContact), 8, 304);

    // A screen reader reads the window whole, as its description: each of
    // its texts, a caption with what follows it. The texts are said to
    // label the window, so that a screen reader does not pick some of them
    // out again (Orca reads a dialog's "unrelated" labels of three words or
    // more instead of its description: only the years and the author).
    setAccessibleDescription(QStringList{Label3->text(), Label_Versao->text(), Label4->text(),
                                         Label_Kestrovan->text() + u' ' + Label2->text(),
                                         Label1->text() + u' ' + LabelContato->text()}
                                 .join(QStringLiteral(". ")));
    for (QLabel* text : {Label3, Label_Versao, Label4, Label_Kestrovan, Label2, Label1, LabelContato})
        text->setBuddy(this);

    SpeedButton1 = new TSpeedButton(QStringLiteral("OK"), this, false);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(184, 288, 71, 33);
    connect(SpeedButton1, &QAbstractButton::clicked, this,
            [this] { ErrorReport::Run([this] { SpeedButton1Click(); }); });
}

void TForm_About::SpeedButton1Click()
{
    close();
}

void TForm_About::showEvent(QShowEvent* event)
{
    // The window it was opened from lends it its keyboard cues: "OK" shows
    // its focus when that window was being used from the keyboard.
    const QWidget* opener = QApplication::activeWindow();
    if (opener && opener != this)
        setAttribute(Qt::WA_KeyboardFocusChange, opener->testAttribute(Qt::WA_KeyboardFocusChange));
    QDialog::showEvent(event);
}

void TForm_About::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept(); // neither closes this window
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace ombrix
