// Cell painting shared by the product window's lists: rows by turns, the selected row grey, and
// numbers drawn against the cell's right edge.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "platform/ListBox.h"

namespace productpaint {

// Rows white and light blue by turns, a selected row grey; always painted.
inline bool rowBackground(platform::ListBox* list, QPainter& g, int row, int column) {
    QColor fill = row % 2 == 0 ? QColor(255, 255, 255) : QColor(0xEE, 0xF4, 0xFE);
    if (list && list->selected(row))
        fill = QColor(200, 200, 200);
    const int width = list ? list->columnWidth(column) : 0;
    const int height = list ? list->defaultRowHeight() : 0;
    g.fillRect(0, 0, width, height, fill);
    return true;
}

// The text with its right end 6 pixels from the right edge of the list's cell in `column`, on
// the baseline y.
inline void drawRight(const platform::ListBox* list, int column, QPainter& g, const QString& text, int y) {
    const int width = list ? list->cellSize(column).width() : 0;
    g.drawText(width - g.fontMetrics().horizontalAdvance(text) - 6, y, text);
}

} // namespace productpaint
