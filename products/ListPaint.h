// What the purchasing lists and key handlers share: the row colours of a list that paints its
// own rows, and the character code of a handler's key text.
#pragma once

#include <QColor>
#include <QPainter>
#include <QString>

#include "platform/ListBox.h"

namespace listpaint {

// Even rows white, odd rows light blue, a selected row in `selected`; always true.
inline bool paintRow(QPainter& g, const platform::ListBox* list, int row, int column,
                     const QColor& selected = QColor(0xC8, 0xC8, 0xC8)) {
    QColor colour = row % 2 == 0 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xEE, 0xF4, 0xFE);
    if (list->selected(row))
        colour = selected;
    g.fillRect(0, 0, list->columnWidth(column), list->defaultRowHeight(), colour);
    return true;
}

inline int keyCode(const QString& key) {
    return key.isEmpty() ? 0 : key.at(0).unicode();
}

} // namespace listpaint
