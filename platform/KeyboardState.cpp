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
// The window system's time, on our clock, at which a window brought up by the poller's presses
// was shown: a key of an earlier time was typed before it.
constexpr const char* kShownAtKeyTime = "platformShownAtKeyTime";
// The window system's key times are milliseconds that wrap around: a time this far below the
// last one is a new round, and the offset is measured anew.
constexpr quint64 kKeyTimeWrap = 1000000;
// A measured offset is renewed after this long, so that the two clocks drifting apart never
// keep a stale least value.
constexpr qint64 kOffsetRenewMs = 30000;
} // namespace

KeyboardState::KeyboardState() {
    clock_.start();
    if (qApp)
        qApp->installEventFilter(this);
}

void KeyboardState::noteKeyTime(quint64 time) {
    // Key events made without a time (0) say nothing of when they were typed.
    if (time == 0)
        return;
    const qint64 now = clock_.elapsed();
    const qint64 offset = now - static_cast<qint64>(time);
    if (offsetSince_ < 0 || offset < keyClockOffset_ || time + kKeyTimeWrap < lastKeyTime_ ||
        now - offsetSince_ > kOffsetRenewMs) {
        keyClockOffset_ = offset;
        offsetSince_ = now;
    }
    lastKeyTime_ = time;
}

void KeyboardState::markShown(QWidget* window) {
    // The least offset is the quickest delivery seen, so the mark is at or just before the
    // moment the window came up: a key it takes for earlier was typed before it for certain.
    if (pressesActing_ > 0 && offsetSince_ >= 0)
        window->setProperty(kShownAtKeyTime, clock_.elapsed() - keyClockOffset_);
    else
        window->setProperty(kShownAtKeyTime, QVariant());
}

bool KeyboardState::typedBeforeItsWindow(QObject* watched, const QKeyEvent* key) const {
    if (key->timestamp() == 0 || !watched->isWidgetType())
        return false;
    const QVariant shownAt = static_cast<QWidget*>(watched)->window()->property(kShownAtKeyTime);
    return shownAt.isValid() && static_cast<qint64>(key->timestamp()) < shownAt.toLongLong();
}

KeyboardState& KeyboardState::instance() {
    static KeyboardState* state = new KeyboardState();
    return *state;
}

bool KeyboardState::asyncKeyDown(int virtualKey) {
    return instance().down_.contains(virtualKey);
}

int KeyboardState::takeNextPress(std::span<const int> virtualKeys) {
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
    const int keys[] = {virtualKey};
    return takeNextPress(keys) == virtualKey;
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
    instance().droppedPending_ = false;
}

void KeyboardState::setPoller(QObject* owner, std::span<const int> virtualKeys, std::function<void()> run) {
    KeyboardState& state = instance();
    state.pollerOwner_ = owner;
    state.pollerKeys_ = QSet<int>(virtualKeys.begin(), virtualKeys.end());
    state.runPoller_ = std::move(run);
}

bool KeyboardState::pollerPressWaits() {
    const KeyboardState& state = instance();
    return std::any_of(state.strokes_.begin(), state.strokes_.end(),
                       [&state](int key) { return state.pollerKeys_.contains(key); });
}

bool KeyboardState::dropsAfterWaitingPresses(QEvent* event, int virtualKey) {
    if (event->type() == QEvent::KeyPress) {
        // The press of a stroke already dropped at its shortcut look-up goes with it.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool dropped = droppedPending_ && key->key() == droppedKey_ && key->timestamp() == droppedTime_;
        droppedPending_ = false;
        if (dropped) {
            event->accept();
            return true;
        }
    }
    if (virtualKey >= 0 && pollerKeys_.contains(virtualKey))
        return false;
    if (!pollerOwner_ || !runPoller_ || !pollerPressWaits())
        return false;
    const quint64 asked = modalWindowsShown_;
    const std::function<void()> run = runPoller_;
    run();
    if (modalWindowsShown_ == asked)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        droppedKey_ = key->key();
        droppedTime_ = key->timestamp();
        droppedPending_ = true;
    }
    // Accepted, the input goes no further: a key is no shortcut, a click reaches no parent.
    event->accept();
    return true;
}

void KeyboardState::recordKey(const QWidget* target, const QKeyEvent* key) {
    // One key event reaches every widget on its way up to its window, never beyond it, and
    // the first, the one it was aimed at, decides; auto-repeat pairs are not releases.
    if (key->isAutoRepeat())
        return;
    const int vk = KeyCodes::fromQtKey(key->key());
    if (vk < 0)
        return;
    // A release is recorded wherever it arrives: a menu or a message that a press closed
    // is gone before its release, which then goes to the window below.
    if (key->type() == QEvent::KeyRelease) {
        down_.remove(vk);
        releaseTimes_.insert(vk, key->timestamp());
        return;
    }
    // A key held down repeats as a release and a press of one and the same moment. A busy
    // X server's pairs reach us without the repeat flag (the press was not yet queued when
    // the release was read), so the equal time is what tells them: the key is still held,
    // and the press is no new stroke. Key events made without a time (0) carry no such pair.
    if (key->timestamp() != 0 && key->timestamp() == releaseTimes_.value(vk)) {
        pressTimes_.insert(vk, key->timestamp());
        down_.insert(vk);
        return;
    }
    // The copies of one press passed up to the parents carry its time. A press of another
    // time is a new stroke of the key, also where the last one's release never came (the
    // box that press closed was gone, and no window had the keyboard yet to take it).
    if (key->timestamp() != pressTimes_.value(vk))
        down_.remove(vk);
    pressTimes_.insert(vk, key->timestamp());
    recordPress(vk, !keptWhereAimed(target, vk));
}

bool KeyboardState::eventFilter(QObject* watched, QEvent* event) {
    // Key and mouse events reach a window's QWindow before its widgets; the widgets decide.
    const bool widget = watched->isWidgetType();
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (widget && typedBeforeItsWindow(watched, static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        if (widget &&
            dropsAfterWaitingPresses(event, KeyCodes::fromQtKey(static_cast<QKeyEvent*>(event)->key())))
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (widget && dropsAfterWaitingPresses(event, -1))
            return true;
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!widget)
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        noteKeyTime(key->timestamp());
        recordKey(static_cast<QWidget*>(watched), key);
        if (event->type() == QEvent::KeyPress && typedBeforeItsWindow(watched, key)) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            dropsAfterWaitingPresses(event, KeyCodes::fromQtKey(key->key())))
            return true;
        break;
    }
    case QEvent::Show:
        if (widget) {
            auto* shown = static_cast<QWidget*>(watched);
            if (shown->isWindow() && shown->isModal()) {
                ++modalWindowsShown_;
                markShown(shown);
            }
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
