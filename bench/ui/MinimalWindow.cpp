// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The yardstick for the program's own cost: a plain Qt window whose one
// label is updated ten times a second. Its objects live on the heap, as the
// program's do: in the browser, exec() hands the events over to the page's
// loop and leaves main() at once, and with WebAssembly's own exceptions
// leaving it destroys what main() holds on its stack.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv)
{
    static int count = argc;
    auto* app = new QApplication(count, argv);
    auto* label = new QLabel(QStringLiteral("0 V"));
    label->setWindowTitle(QStringLiteral("Minimal"));
    label->resize(716, 484);
    auto* timer = new QTimer(label);
    QObject::connect(timer, &QTimer::timeout, label, [label, n = 0]() mutable {
        label->setText(QString::number(n++ % 20000 - 10000) + QStringLiteral(" V"));
    });
    timer->start(100);
    label->show();
    const int code = QApplication::exec();
    delete label;
    delete app;
    return code;
}
