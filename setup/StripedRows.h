// The striped row background of the back-office lists: white and light blue rows in turn and a
// grey selected row, each cell filled whole so that the list draws no background of its own.
#pragma once

#include <QColor>
#include <QPainter>

#include "platform/ListBox.h"

namespace StripedRows {

// Grey of a selected row in the user and diagnostic lists, and in the import previews.
inline const QColor SelectedGrey{200, 200, 200};
inline const QColor SelectedDarkGrey{150, 150, 150};

// Fills the cell (the column's width by the list's row height) and answers true: painted.
inline bool paint(QPainter& g, const platform::ListBox& list, int row, int column, const QColor& selected) {
    const QColor fill = list.selected(row) ? selected : (row % 2 == 0 ? QColor(255, 255, 255) : QColor(238, 244, 254));
    g.fillRect(0, 0, list.columnWidth(column), list.defaultRowHeight(), fill);
    return true;
}

} // namespace StripedRows
