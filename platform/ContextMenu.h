// Contextual menus: a menu shown at a point that answers the chosen item, with a seam through
// which tests choose an item by its text and read the items that were offered.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace platform {

// Shows the menu at a global point and waits; the chosen item, or null when none was chosen.
QAction* popUpMenu(QMenu& menu, const QPoint& globalPos);

// Test seam: while active, no menu is shown; each menu's item texts are recorded and the item
// whose text equals the next queued choice is returned (none when the queue is empty or no item
// has that text).
namespace ContextMenuSeam {
void activate();
void deactivate();
bool active();
void queueChoice(const QString& itemText);
// Item texts of each menu offered since activation, in order.
QList<QStringList> shown();
} // namespace ContextMenuSeam

} // namespace platform
