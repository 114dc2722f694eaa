// The combo box row store: editable, and typing does not add rows of its own.
#include "platform/ComboBox.h"

namespace platform {

ComboBox::ComboBox(QWidget* parent) : PopupMenu(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

} // namespace platform
