// Push and bevel buttons: Action on click, window-wide keys for the default and cancel buttons.
#include "platform/PushButton.h"

#include <QShortcut>

namespace platform {

namespace {
// A key that presses the button while its window is active; null when turned off.
void setKey(QShortcut*& key, bool on, PushButton* button, Qt::Key code) {
    if (!on) {
        delete key;
        key = nullptr;
        return;
    }
    if (key)
        return;
    key = new QShortcut(QKeySequence(code), button, nullptr, nullptr, Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, button, &PushButton::push);
}
} // namespace

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (Action)
            Action();
    });
}

void PushButton::setDefaultButton(bool on) {
    setDefault(on);
    setKey(returnKey_, on, this, Qt::Key_Return);
    setKey(enterKey_, on, this, Qt::Key_Enter);
}

void PushButton::setCancelButton(bool on) {
    setKey(escapeKey_, on, this, Qt::Key_Escape);
}

void PushButton::push() {
    if (isEnabled() && isVisible())
        click();
}

bool PushButton::event(QEvent* e) {
    if (dispatchEvent(this, this, e))
        return true;
    return QPushButton::event(e);
}

BevelButton::BevelButton(QWidget* parent) : PushButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setFlat(false);
}

} // namespace platform
