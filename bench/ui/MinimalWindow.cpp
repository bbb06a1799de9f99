// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The yardstick for the program's own cost: a plain Qt window whose one
// label is updated ten times a second.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("0 V"));
    label.setWindowTitle(QStringLiteral("Minimal"));
    label.resize(716, 484);
    int n = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &label,
                     [&] { label.setText(QString::number(n++ % 20000 - 10000) + QStringLiteral(" V")); });
    timer.start(100);
    label.show();
    return app.exec();
}
