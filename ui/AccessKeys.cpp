// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "AccessKeys.h"

#include <QSet>

namespace ombrix {

namespace {

// Position of the marked character, or -1.
qsizetype markedAt(const QString& caption)
{
    // Stops one short so that a next character exists; a lone "&" at the end marks nothing.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (caption[i + 1] == u'&') {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    return -1;
}

bool isKeyCharacter(QChar c)
{
    const char16_t u = c.unicode();
    // Plain ASCII ranges, so an accented letter such as "ã" is never chosen as a key.
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

} // namespace

QStringList DistinctAccessKeys(const QStringList& captions)
{
    QStringList out = captions;
    QSet<QChar> taken;
    QList<bool> keyless(out.size(), false);

    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] == u"-")
            continue;
        const qsizetype at = markedAt(out[i]);
        if (at < 0) {
            keyless[i] = true;
            continue;
        }
        const QChar key = out[i][at].toUpper();
        if (taken.contains(key)) {
            out[i].remove(at - 1, 1);
            keyless[i] = true;
        } else {
            taken.insert(key);
        }
    }

    // Runs once all the marks are settled, so a chosen key cannot take one that a later item marks
    // itself. "&Salvar", "&Sobre" first become "&Salvar", "Sobre"; S is taken, so the second ends
    // as "S&obre". An item with no free character stays without a key.
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (!keyless[i])
            continue;
        const QString& caption = out[i];
        for (qsizetype j = 0; j < caption.size(); ++j) {
            if (caption[j] == u'&' && j + 1 < caption.size() && caption[j + 1] == u'&') {
                ++j;
                continue;
            }
            const QChar c = caption[j];
            if (isKeyCharacter(c) && !taken.contains(c.toUpper())) {
                taken.insert(c.toUpper());
                out[i].insert(j, u'&');
                // One key is enough, and going on would meet the mark just inserted.
                break;
            }
        }
    }
    return out;
}

} // namespace ombrix
