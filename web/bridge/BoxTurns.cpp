// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "BoxTurns.h"

#include <QTimer>

#include <algorithm>

namespace ombrix {

namespace {

bool sameText(const QMessageBox& a, const QMessageBox& b)
{
    return a.windowTitle() == b.windowTitle() && a.text() == b.text();
}

} // namespace

BoxTurns::~BoxTurns()
{
    for (const Turn& turn : waiting_)
        delete turn.box.data();
}

void BoxTurns::Show(QMessageBox* box, const QString& channel)
{
    box->setAttribute(Qt::WA_DeleteOnClose);
    const auto same = std::find_if(waiting_.begin(), waiting_.end(), [&](const Turn& turn) {
        return turn.box && sameText(*turn.box, *box);
    });
    if (same != waiting_.end()) {
        delete box;
        return;
    }
    if (!channel.isEmpty()) {
        const auto earlier = std::find_if(waiting_.begin(), waiting_.end(),
                                          [&](const Turn& turn) { return turn.channel == channel; });
        if (earlier != waiting_.end()) {
            delete earlier->box.data();
            earlier->box = box; // in the earlier one's turn
            return;
        }
    }
    waiting_.push_back({box, channel});
    if (!showing_)
        showNext();
}

void BoxTurns::showNext()
{
    while (!waiting_.empty() && !showing_) {
        QMessageBox* box = waiting_.front().box;
        waiting_.pop_front();
        if (!box)
            continue;
        showing_ = box;
        QObject::connect(box, &QDialog::finished, &context_, [this] {
            showing_ = nullptr;
            QTimer::singleShot(0, &context_, [this] { showNext(); });
        });
        box->open();
        place_(*box);
    }
}

} // namespace ombrix
