// The pop-up menu row store.
#include "platform/PopupMenu.h"

#include <QKeyEvent>

namespace platform {

// Hands keys on to the combo box except F4 without modifiers, which it accepts and drops so the
// list stays shut.
PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
}

void PopupMenu::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace platform
