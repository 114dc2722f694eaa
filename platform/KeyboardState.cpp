// The application-wide key record: key presses and releases seen by the application's event
// filter, forgotten when the application loses the keyboard (a release would never arrive).
#include "platform/KeyboardState.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/KeyCodes.h"

namespace platform {

KeyboardState::KeyboardState() {
    if (qApp)
        qApp->installEventFilter(this);
}

KeyboardState& KeyboardState::instance() {
    static KeyboardState* state = new KeyboardState();
    return *state;
}

bool KeyboardState::asyncKeyDown(int virtualKey) {
    return instance().down_.contains(virtualKey);
}

bool KeyboardState::takePress(int virtualKey) {
    return instance().pressed_.remove(virtualKey);
}

void KeyboardState::setKeyDown(int virtualKey, bool down) {
    KeyboardState& state = instance();
    if (down && !state.down_.contains(virtualKey))
        state.pressed_.insert(virtualKey);
    if (down)
        state.down_.insert(virtualKey);
    else
        state.down_.remove(virtualKey);
}

void KeyboardState::clear() {
    instance().down_.clear();
    instance().pressed_.clear();
}

bool KeyboardState::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // One key event reaches every object on its way up the parent chain; only the one
        // sent to a window or widget counts, and auto-repeat pairs are not releases.
        auto* key = static_cast<QKeyEvent*>(event);
        if (!watched->isWidgetType() || key->isAutoRepeat())
            break;
        const int vk = KeyCodes::fromQtKey(key->key());
        if (vk >= 0)
            setKeyDown(vk, event->type() == QEvent::KeyPress);
        break;
    }
    case QEvent::ApplicationDeactivate:
        clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
