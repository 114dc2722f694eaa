// The application-wide key record: key presses and releases seen by the application's event
// filter, forgotten when the application loses the keyboard (a release would never arrive).
// A key is down whatever window it was pressed in; a press is handed to the pollers only when
// the widget it was aimed at leaves its keys to them.
#include "platform/KeyboardState.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <algorithm>

#include "platform/KeyCodes.h"
#include "platform/Window.h"

namespace platform {

namespace {
// Presses of keys nobody polls (Return, the arrows) wait here too; the oldest give way, far
// more than any poller could leave behind between two looks.
constexpr std::size_t kMaxWaitingStrokes = 256;
} // namespace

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

int KeyboardState::takeNextPress(std::initializer_list<int> virtualKeys) {
    std::deque<int>& strokes = instance().strokes_;
    const auto next = std::find_if(strokes.begin(), strokes.end(), [&](int key) {
        return std::find(virtualKeys.begin(), virtualKeys.end(), key) != virtualKeys.end();
    });
    if (next == strokes.end())
        return -1;
    const int key = *next;
    strokes.erase(next);
    return key;
}

bool KeyboardState::takePress(int virtualKey) {
    return takeNextPress({virtualKey}) == virtualKey;
}

quint64 KeyboardState::modalWindowsShown() {
    return instance().modalWindowsShown_;
}

void KeyboardState::forgetPresses() {
    instance().strokes_.clear();
}

void KeyboardState::setKeyDown(int virtualKey, bool down) {
    KeyboardState& state = instance();
    if (down)
        state.recordPress(virtualKey, true);
    else
        state.down_.remove(virtualKey);
}

void KeyboardState::recordPress(int virtualKey, bool forPollers) {
    // Only the press that puts the key down counts; a key already down stays as it was.
    if (down_.contains(virtualKey))
        return;
    down_.insert(virtualKey);
    if (!forPollers)
        return;
    strokes_.push_back(virtualKey);
    if (strokes_.size() > kMaxWaitingStrokes)
        strokes_.pop_front();
}

bool KeyboardState::keptWhereAimed(const QWidget* target, int virtualKey) {
    // A menu bar has the keyboard only while its menus are walked by the keys; Escape leaves
    // the bar, other keys pass it by to the window.
    if (qobject_cast<const QMenuBar*>(target))
        return virtualKey == KeyCodes::Escape;
    const QWidget* window = target ? target->window() : nullptr;
    if (!window)
        return false;
    if (window->windowType() == Qt::Popup || qobject_cast<const QDialog*>(window))
        return true;
    const auto* own = qobject_cast<const Window*>(window);
    return own && own->keepsOwnKey(virtualKey);
}

void KeyboardState::clear() {
    instance().down_.clear();
    instance().strokes_.clear();
}

bool KeyboardState::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // One key event reaches every widget on its way up to its window, never beyond it, and
        // the first, the one it was aimed at, decides; auto-repeat pairs are not releases.
        auto* key = static_cast<QKeyEvent*>(event);
        if (!watched->isWidgetType() || key->isAutoRepeat())
            break;
        const int vk = KeyCodes::fromQtKey(key->key());
        if (vk < 0)
            break;
        // A release is recorded wherever it arrives: a menu or a message that a press closed
        // is gone before its release, which then goes to the window below.
        if (event->type() == QEvent::KeyRelease) {
            down_.remove(vk);
            releaseTimes_.insert(vk, key->timestamp());
            break;
        }
        // A key held down repeats as a release and a press of one and the same moment. A busy
        // X server's pairs reach us without the repeat flag (the press was not yet queued when
        // the release was read), so the equal time is what tells them: the key is still held,
        // and the press is no new stroke. Key events made without a time (0) carry no such pair.
        if (key->timestamp() != 0 && key->timestamp() == releaseTimes_.value(vk)) {
            pressTimes_.insert(vk, key->timestamp());
            down_.insert(vk);
            break;
        }
        // The copies of one press passed up to the parents carry its time. A press of another
        // time is a new stroke of the key, also where the last one's release never came (the
        // box that press closed was gone, and no window had the keyboard yet to take it).
        if (key->timestamp() != pressTimes_.value(vk))
            down_.remove(vk);
        pressTimes_.insert(vk, key->timestamp());
        recordPress(vk, !keptWhereAimed(static_cast<QWidget*>(watched), vk));
        break;
    }
    case QEvent::Show:
        if (watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isModal())
                ++modalWindowsShown_;
        }
        break;
    case QEvent::ApplicationDeactivate:
        clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
