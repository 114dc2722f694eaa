// Radio button: explicit groups under one parent, kept exclusive here rather than by Qt's
// auto-exclusivity (which knows only one group per parent and forbids unticking).
#include "platform/RadioButton.h"

namespace platform {

RadioButton::RadioButton(QWidget* parent) : QRadioButton(parent) {
    setAutoExclusive(false);
    connect(this, &QRadioButton::toggled, this, [this](bool ticked) {
        if (!ticked)
            return;
        for (RadioButton* other : groupMembers())
            if (other != this)
                other->setChecked(false);
        if (Action)
            Action();
    });
}

QList<RadioButton*> RadioButton::groupMembers() const {
    QList<RadioButton*> out;
    if (!parentWidget())
        return {const_cast<RadioButton*>(this)};
    for (RadioButton* rb : parentWidget()->findChildren<RadioButton*>(Qt::FindDirectChildrenOnly))
        if (rb->group_ == group_)
            out << rb;
    return out;
}

RadioButton* RadioButton::tickedInGroup() const {
    for (RadioButton* rb : groupMembers())
        if (rb->isChecked())
            return rb;
    return nullptr;
}

void RadioButton::nextCheckState() {
    setChecked(true);
}

bool RadioButton::event(QEvent* e) {
    if (dispatchEvent(this, this, e))
        return true;
    return QRadioButton::event(e);
}

} // namespace platform
