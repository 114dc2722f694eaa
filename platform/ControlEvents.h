// The events a form control raises to its window's handlers (mouse, keys, focus, text, lists,
// drops, timers), kept as one handler slot per event kind, and the translation of Qt's events.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QEvent;
class QKeyEvent;
class QMenu;
class QMimeData;
class QObject;
class QPainter;
class QWidget;

namespace platform {

// The event kinds that the forms wire to window handlers.
enum class Event {
    Action,
    CellAction,
    CellBackgroundPaint,
    CellClick,
    CellLostFocus,
    CellTextChange,
    CellTextPaint,
    Change,
    ConstructContextualMenu,
    ContextualMenuAction,
    DoubleClick,
    DragReorderRows,
    DropObject,
    GotFocus,
    HeaderPressed,
    KeyDown,
    LostFocus,
    MouseDown,
    MouseEnter,
    MouseExit,
    MouseUp,
    Open,
    RowChosen,
    SortColumn,
    TextChange,
};

// The event's name as a handler name ends in it ("MouseDown").
QString eventName(Event e);

// What is dropped on a control: the dragged data and where it landed.
struct DragItem {
    const QMimeData* mime = nullptr;
    int x = 0; // drop point in the control's own coordinates
    int y = 0;
    int row = -1; // row under the drop point of a list (-1 below the last, or not a list)

    QString text() const;
    bool hasPicture() const;
    QImage picture() const;
    // Local paths of dropped files.
    QStringList files() const;
};

// The key text of a key event as handlers compare it: the typed character, or a control
// character for the named keys (Return 13, Enter 3, Backspace 8, Tab 9, Escape 27, left 28,
// right 29, up 30, down 31, Delete 127).
QString keyText(const QKeyEvent* event);

// How a text field's key filter meets a key. Keys that change no text belong to the field: select
// all, copy and the arrows with Shift never reach the filter, nor does a key that types nothing
// and has no key text (Home, End, a modifier, a function key) (Silent); Backspace and Delete reach
// it, so it hears of the edit, but its answer cannot refuse them (Heard). Every other key is the
// filter's (Filtered). Paste, cut, undo and redo never get here: the program's windows type a
// paste key by key and let the filter hear the others (platform/TypedEdit.h).
enum class EditingKey { Filtered, Silent, Heard };
EditingKey editingKey(const QKeyEvent* event);

// One handler slot per event kind. A control kind of the forms derives from it; a foreign
// widget gets an attached instance (of()). An empty slot means the event is not wired.
class ControlEvents {
  public:
    virtual ~ControlEvents();

    std::function<void()> Action;
    std::function<void(int row, int column)> CellAction; // a list cell edited or its box ticked
    std::function<bool(QPainter& g, int row, int column)> CellBackgroundPaint;
    std::function<bool(int row, int column, int x, int y)> CellClick;
    std::function<void(int row, int column)> CellLostFocus; // typing in a list cell ended
    std::function<void(int row, int column, const QString& text)> CellTextChange;
    std::function<bool(QPainter& g, int row, int column, int x, int y)> CellTextPaint;
    std::function<void()> Change;
    // Fill the menu for a contextual click at x, y; true shows it.
    std::function<bool(QMenu& base, int x, int y)> ConstructContextualMenu;
    std::function<bool(QAction* item)> ContextualMenuAction; // the chosen item

    std::function<void()> DoubleClick;
    std::function<bool(int fromRow, int toRow)> DragReorderRows;
    std::function<void(DragItem& item, int action)> DropObject;
    std::function<void()> GotFocus;
    std::function<bool(int column)> HeaderPressed;   // true: handled, no sort follows
    std::function<bool(const QString& key)> KeyDown; // true consumes the key
    std::function<void()> LostFocus;
    std::function<bool(int x, int y)> MouseDown; // true asks for the matching MouseUp
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    std::function<void(int x, int y)> MouseUp;
    std::function<void()> Open;
    // A list beside a form: another row became the one it shows selected, by any road (a click,
    // the arrow, Home, End and Page keys, code). The form loads that row.
    std::function<void(int row)> RowChosen;
    std::function<bool(int column)> SortColumn;
    std::function<void()> TextChange;

    // The slots of a widget: its own when it is a form control kind, otherwise an instance
    // attached to it on first use (lives as long as the widget).
    static ControlEvents* of(QWidget* widget);

    // A greyed control (disabled, or inside a disabled one) takes no press, double-click, key or
    // drop, as the toolkit refuses its own disabled widgets. A window sets this on the few
    // controls that must still answer a press while greyed (a field label that opens its
    // editor on a greyed form); its handlers then tell what the press may do there.
    bool takesGreyedPress = false;
    // Whether the control refuses input now: greyed, and not one of those few.
    bool refusesInput(const QWidget* self) const;

    // Replaces every wired handler with one that does nothing and answers as an unwired slot:
    // the window behind the handlers is being taken apart (Window::endHandlers).
    void silence();

    // Translates a Qt event that reached `self` (or a child whose events it watches; `source`
    // is the receiver) into MouseDown/MouseUp/DoubleClick/MouseEnter/MouseExit/KeyDown/
    // GotFocus/LostFocus. Answers true when a handler consumed the event.
    // GotFocus runs when a person (or the program, for the next step) moves the focus into the
    // control, LostFocus when it moves out to another control of the window. The focus that
    // only steps aside, to a menu (the control's own right-click menu, the menu bar) or to another
    // window, and comes back, is neither: the field keeps the selection and caret the user left.
    // Should it not come back (another control of the window takes it), LostFocus runs then.
    bool dispatchEvent(QWidget* self, QObject* source, QEvent* event);

  private:
    friend class FocusAside;
    bool mouseUpWanted_ = false;
    bool focusAside_ = false; // the focus stepped aside to a menu or another window
};

} // namespace platform
