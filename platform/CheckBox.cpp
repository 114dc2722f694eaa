// Check box: a change of value raises Action; mouse, key and focus events reach the handlers.
#include "platform/CheckBox.h"

namespace platform {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QCheckBox::toggled, this, [this] {
        if (Action)
            Action();
    });
}

bool CheckBox::event(QEvent* e) {
    if (dispatchEvent(this, this, e))
        return true;
    return QCheckBox::event(e);
}

} // namespace platform
