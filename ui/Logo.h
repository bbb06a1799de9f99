// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The maker's logo, 250 x 152, drawn by the program itself.

#include <QWidget>

namespace ombrix {

class TLogo : public QWidget {
    Q_OBJECT
public:
    explicit TLogo(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ombrix
