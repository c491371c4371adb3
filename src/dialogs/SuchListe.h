#pragma once

#include <QKeyEvent>

namespace zenta {

// What the person and place searches share: the keys that, typed in the search
// field, move the selection of the hit list instead of the text cursor.
namespace SuchListe {

inline bool istListenTaste(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

} // namespace SuchListe
} // namespace zenta
