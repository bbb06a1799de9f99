// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The browser's boxes are shown without waiting for them, since they are
// called for from timers and from the browser's answers, where the program
// cannot stop; one box at a time all the same, the others waiting in turn,
// as on the desktop. What waits is kept short:
// - a box whose caption and message a waiting box already has is not added
//   (it would say the same again);
// - a box from a channel (the page's address, say) takes the place of the
//   box that channel has waiting: a burst of addresses leaves the box shown
//   and the last one's, not one box per address.

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>

namespace ombrix {

class BoxTurns {
public:
    using Place = std::function<void(QWidget& box)>; // once the box is open

    explicit BoxTurns(Place place) : place_(std::move(place)) {}
    ~BoxTurns();
    BoxTurns(const BoxTurns&) = delete;
    BoxTurns& operator=(const BoxTurns&) = delete;

    // Takes box (deleted once closed, or when it is not shown at all), and
    // shows it now or in its turn; channel empty: a box of its own.
    void Show(QMessageBox* box, const QString& channel = {});

    QMessageBox* Showing() const { return showing_; }
    int Waiting() const { return int(waiting_.size()); }

private:
    struct Turn {
        QPointer<QMessageBox> box;
        QString channel;
    };
    void showNext();

    Place place_;
    std::deque<Turn> waiting_;
    QPointer<QMessageBox> showing_;
    QObject context_; // what the boxes' answers run in: gone with this
};

} // namespace ombrix
