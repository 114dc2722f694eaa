// Builds a window's form from its control rows: one call per row makes the control, registers
// it by name (and index), places it from window coordinates into its parent (or the page of a
// page or tab panel), applies its designer values, and wires its events to the window's handlers.
// It then keeps the locked edges of every control to its parent's (or the window's) edges on
// resize.
#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/ControlEvents.h"

class QWidget;

namespace platform {

class Window;

namespace form {
// Flags of a row; a control is visible and enabled unless Hidden / Disabled.
enum Flag : unsigned {
    Hidden = 1u << 0,
    Disabled = 1u << 1,
    Bold = 1u << 2,
    Italic = 1u << 3,
    Underline = 1u << 4,
    Multiline = 1u << 5,
    Password = 1u << 6, // edit field typing shown masked
    ReadOnly = 1u << 7,
    Border = 1u << 8,    // edit field border
    FocusRing = 1u << 9, // edit field focus ring
    AcceptTabs = 1u << 10,
    ScrollBar = 1u << 11,     // multiline edit field with a vertical scroll bar
    Checked = 1u << 12,       // check box or radio button ticked at creation
    DefaultButton = 1u << 13, // push button pressed by Return / Enter
    CancelButton = 1u << 14,  // push button pressed by Escape
    SmallTabs = 1u << 15,     // tab panel with small tabs
    NoFocus = 1u << 16,       // the control takes no keyboard focus
    AutoComplete = 1u << 17,  // combo box completes typed text from its rows
};
// Window edges a control keeps its distance to when the window is resized.
enum Lock : unsigned { LockLeft = 1u, LockTop = 2u, LockRight = 4u, LockBottom = 8u };
// Horizontal text alignment.
enum Align : int { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };
} // namespace form

// One row of a form table. Fields are in declaration order for designated initializers:
//   b.add<StaticText>({.name = "StaticText21", .parent = "rrLoginPanelFrame", .left = 523, ...});
// Place is in window coordinates of the design, also inside other controls.
struct FormRow {
    QString name{};
    int index = -1;   // member of the control array `name` when >= 0
    QString parent{}; // name of the parent control; empty: the window itself
    int page = 0;     // designer page (from 1) of the parent page or tab panel; 0: the first
    int left = 0, top = 0, width = 0, height = 0;
    QString text{};
    QString font = QStringLiteral("System");
    int size = 0;                      // text size in pixels; 0: the font's default
    QColor color{};                    // text colour (invalid: the kind's default)
    QColor fill{};                     // fill or background; shadow button: buttonColor
    QColor border{};                   // border colour; shadow button: highLightColor
    int borderWidth = -1;              // -1: the kind's default
    int ovalWidth = 0, ovalHeight = 0; // round rectangle corners
    int align = form::AlignLeft;
    unsigned flags = 0;
    unsigned locks = 0;
    int tabOrder = -1; // position among its siblings in the focus order; -1: none
    int limit = 0;     // edit field: most characters, 0 no limit
    QString mask{};    // edit field input mask
    QString helpTag{};
    QStringList tabs{}; // tab panel: the tab captions, one page each (value 0 shown)
    int group = 0;      // radio button: its group among the radio buttons of the same parent
};

// Event kind -> the slot of ControlEvents that holds its handler.
template <Event E> struct EventSlot;
#define PLATFORM_EVENT_SLOT(E)                                                                               \
    template <> struct EventSlot<Event::E> {                                                                 \
        static auto& of(ControlEvents& c) { return c.E; }                                                    \
    };
PLATFORM_EVENT_SLOT(Action)
PLATFORM_EVENT_SLOT(CellAction)
PLATFORM_EVENT_SLOT(CellBackgroundPaint)
PLATFORM_EVENT_SLOT(CellClick)
PLATFORM_EVENT_SLOT(CellLostFocus)
PLATFORM_EVENT_SLOT(CellTextChange)
PLATFORM_EVENT_SLOT(CellTextPaint)
PLATFORM_EVENT_SLOT(Change)
PLATFORM_EVENT_SLOT(ConstructContextualMenu)
PLATFORM_EVENT_SLOT(ContextualMenuAction)
PLATFORM_EVENT_SLOT(DoubleClick)
PLATFORM_EVENT_SLOT(DragReorderRows)
PLATFORM_EVENT_SLOT(DropObject)
PLATFORM_EVENT_SLOT(GotFocus)
PLATFORM_EVENT_SLOT(HeaderPressed)
PLATFORM_EVENT_SLOT(KeyDown)
PLATFORM_EVENT_SLOT(LostFocus)
PLATFORM_EVENT_SLOT(MouseDown)
PLATFORM_EVENT_SLOT(MouseEnter)
PLATFORM_EVENT_SLOT(MouseExit)
PLATFORM_EVENT_SLOT(MouseUp)
PLATFORM_EVENT_SLOT(Open)
PLATFORM_EVENT_SLOT(RowChosen)
PLATFORM_EVENT_SLOT(SortColumn)
PLATFORM_EVENT_SLOT(TextChange)
#undef PLATFORM_EVENT_SLOT

class FormBuilder : public QObject {
    Q_OBJECT
  public:
    // One wired event: the control, its name and index, the event and the handler's name.
    struct Wiring {
        QPointer<QWidget> control;
        QString name{};
        int index = -1;
        Event event = Event::Open;
        QString handler;
    };

    // Builds on `surface`, the window's content area whose coordinates are window coordinates.
    FormBuilder(Window* window, QWidget* surface);
    ~FormBuilder() override;

    // Makes a control of kind T (constructed with args), then registers, places and sets it up
    // from the row. The parent named in the row must exist already.
    template <class T, class... Args> T* add(const FormRow& row, Args&&... args) {
        T* w = new T(std::forward<Args>(args)...);
        place(w, row);
        return w;
    }

    // Wires event E of the control to owner->method; `handler` names it ("cmdPay_MouseUp").
    template <Event E, class Owner, class Method>
    void on(QWidget* control, const QString& handler, Owner* owner, Method method) {
        bind<E>(control, handler,
                [owner, method](auto&&... a) { return (owner->*method)(std::forward<decltype(a)>(a)...); });
    }
    // As on(), for a member of a control array: the method gets the raising control first.
    template <Event E, class Owner, class Method>
    void onElement(QWidget* control, const QString& handler, Owner* owner, Method method) {
        bind<E>(control, handler, [owner, method, control](auto&&... a) {
            return (owner->*method)(control, std::forward<decltype(a)>(a)...);
        });
    }

    // Ends the build: sets the focus order of every parent's tab-ordered controls, then raises
    // the Open events in the order they were wired.
    void finish();

    // Keeps locked edges to the edges of the parent (the window for controls of the window
    // itself): called with the content area's old and new size (the builder does it itself on
    // the surface's resize events).
    void applyResize(const QSize& oldSize, const QSize& newSize);
    // Called after every resize of the surface, once the locks are applied.
    std::function<void()> afterResize;

    // ---- what was built ----
    QWidget* surface() const { return surface_; }
    const QVector<Wiring>& wirings() const { return wirings_; }
    // The row a control was built from (null for a control not built here).
    const FormRow* rowOf(const QWidget* control) const;
    // The control's place in window coordinates, now.
    QRect windowRect(const QWidget* control) const;
    // Its place in window coordinates and whether it was shown, as the build left it (before
    // the window's opening and layout changed anything); an empty place when not built here.
    QRect builtRect(const QWidget* control) const;
    bool builtShown(const QWidget* control) const;
    // The named control that holds it (a page panel for a control on one of its pages); null
    // for a control of the window itself.
    QWidget* logicalParent(const QWidget* control) const;
    // Designer page (from 1) within the nearest enclosing page panel, 0 outside every panel.
    int designerPage(const QWidget* control) const;
    // Raises one wired event with neutral arguments (position 0,0; key "a"; row and column 0;
    // an empty drag item; a painter on a scratch image; an empty menu and item). For tests and
    // diagnostics.
    static void raise(const Wiring& w);

    // Test seam: called with the handler name and the raising control before every handler.
    static void setTrace(std::function<void(const QString& handler, QWidget* control)> trace);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        QPointer<QWidget> widget;
        FormRow row;
        QSize grow{0, 0}; // size change of the last resize pass
        QRect built;
        bool builtShown = true;
    };

    // Installs `call` as the control's handler of event E, traced under the handler's name.
    template <Event E, class Call> void bind(QWidget* control, const QString& handler, Call call) {
        auto& slot = EventSlot<E>::of(*ControlEvents::of(control));
        using Fn = std::remove_reference_t<decltype(slot)>;
        slot = Fn([call, handler, control](auto&&... a) {
            trace(handler, control);
            return call(std::forward<decltype(a)>(a)...);
        });
        wired(control, E, handler);
    }
    void place(QWidget* w, const FormRow& row);
    void applyKind(QWidget* w, const FormRow& row);
    void wired(QWidget* control, Event e, const QString& handler);
    static void trace(const QString& handler, QWidget* control);

    Window* window_;
    QWidget* surface_;
    QVector<Entry> entries_;
    QHash<const QWidget*, int> entryOf_;
    QVector<Wiring> wirings_;
};

} // namespace platform
