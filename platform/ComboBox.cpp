// The combo box row store: editable, and typing does not add rows of its own. Keys reach the
// box itself, clicks its text field, so both are watched.
#include "platform/ComboBox.h"

#include <QLineEdit>

namespace platform {

ComboBox::ComboBox(QWidget* parent) : PopupMenu(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    installEventFilter(this);
    if (QLineEdit* edit = lineEdit())
        edit->installEventFilter(this);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (TextChange)
            TextChange();
    });
}

bool ComboBox::eventFilter(QObject* watched, QEvent* e) {
    if (watched == this || watched == lineEdit()) {
        // Focus moves between the box and its text field; only the box's own focus counts. A
        // key reaches one of the two (the box hands its keys to the field directly).
        const bool focus = e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut;
        if ((!focus || watched == this) && dispatchEvent(this, watched, e))
            return true;
    }
    return PopupMenu::eventFilter(watched, e);
}

} // namespace platform
