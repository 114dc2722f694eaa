// The pop-up menu row store.
#include "platform/PopupMenu.h"

namespace platform {

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
}

} // namespace platform
