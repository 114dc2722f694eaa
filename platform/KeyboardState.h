// Which keys are down right now, application-wide: filled by an event filter on the
// application and polled by virtual key code; tests set the state directly.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <deque>
#include <functional>
#include <span>

class QKeyEvent;
class QWidget;

namespace platform {

class KeyboardState : public QObject {
    Q_OBJECT
  public:
    // The one record of the run; the first call installs its filter on the application.
    static KeyboardState& instance();

    // Whether the key with this virtual key code (platform/KeyCodes.h) is down at this moment.
    static bool asyncKeyDown(int virtualKey);
    // Takes the earliest press not taken yet among those of the given keys and answers its key;
    // -1 when none waits. The presses are kept in the order they were struck, so a poller that
    // comes late acts on them one after the other as they came. Every stroke counts, also
    // several between two calls and a tap too short for a poll to see the key down; a key held
    // down counts once, not for each auto-repeat, also where a busy X server sends the repeats
    // without their flag. A press that the widget it was aimed at answers itself is never
    // handed out (keptWhereAimed).
    static int takeNextPress(std::span<const int> virtualKeys);
    // Takes the earliest press of this one key not taken yet; false when none waits.
    static bool takePress(int virtualKey);
    // Whether a press of the key aimed at this widget is answered there alone: any key in a
    // popup (a menu, a combo box's list) or a dialog of the toolkit (a message box, a file or
    // print dialog), Escape on a menu bar walked by the keyboard (Escape on one of its menus
    // leaves the bar so), and a key that one of our windows answers itself
    // (platform::Window::keepsOwnKey).
    static bool keptWhereAimed(const QWidget* target, int virtualKey);

    // How many windows that wait for the user (a message, a question, a modal window) have come
    // up in the run: a poller can tell whether what it started asked the user anything.
    static quint64 modalWindowsShown();
    // Forgets the presses not yet taken; a key held down stays down.
    static void forgetPresses();

    // The poller that takes the presses of these keys: before any other key or a mouse button
    // acts (a key typed into a field, a click), `run` takes the presses of these keys that wait,
    // so that a later input never overtakes them. When they put a message, a question or a
    // window to the user, that input was typed before it came up: it is dropped, no answer to
    // it. One poller at a time; it ends with its owner.
    static void setPoller(QObject* owner, std::span<const int> virtualKeys, std::function<void()> run);
    // Whether a press of one of the poller's keys waits to be taken.
    static bool pollerPressWaits();
    // Held while the poller's presses act. A message, question or window they bring up takes
    // no key typed before it came up (the window system's time of the key tells): Return typed
    // a few milliseconds after F3 but read only once the hold question is up is no answer to it,
    // however the ticks fell.
    class PressesActing {
      public:
        PressesActing() { ++instance().pressesActing_; }
        ~PressesActing() { --instance().pressesActing_; }
        PressesActing(const PressesActing&) = delete;
        PressesActing& operator=(const PressesActing&) = delete;
    };

    // Test seam: marks a key down or up, or forgets every key.
    static void setKeyDown(int virtualKey, bool down);
    static void clear();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    KeyboardState();
    void recordPress(int virtualKey, bool forPollers);
    void recordKey(const QWidget* target, const QKeyEvent* key);
    bool dropsAfterWaitingPresses(QEvent* event, int virtualKey);
    void noteKeyTime(quint64 time);
    void markShown(QWidget* window);
    bool typedBeforeItsWindow(QObject* watched, const QKeyEvent* key) const;
    QSet<int> down_;
    std::deque<int> strokes_;          // the presses not yet taken, oldest first
    QHash<int, quint64> pressTimes_;   // the time of each key's last press event
    QHash<int, quint64> releaseTimes_; // the time of each key's last release event
    quint64 modalWindowsShown_ = 0;
    QPointer<QObject> pollerOwner_;
    QSet<int> pollerKeys_;
    std::function<void()> runPoller_;
    // The key and time of a stroke dropped at its shortcut look-up: its press goes too.
    int droppedKey_ = 0;
    quint64 droppedTime_ = 0;
    bool droppedPending_ = false;
    int pressesActing_ = 0;
    // Our clock less the window system's time of a key event, at its least (the event that
    // took least long to reach us); -1 in offsetSince_ before any key came with a time.
    QElapsedTimer clock_;
    qint64 keyClockOffset_ = 0;
    qint64 offsetSince_ = -1;
    quint64 lastKeyTime_ = 0;
};

} // namespace platform
