// Control events: names, drag items, key texts and the translation of Qt's input events.
#include "platform/ControlEvents.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <vector>

#include "platform/ListBox.h"

namespace platform {

namespace {

const char* const kAttachedName = "platform.ControlEvents";

// Slots attached to a widget that is not itself a form control kind.
class AttachedEvents : public QObject, public ControlEvents {
  public:
    explicit AttachedEvents(QWidget* owner) : QObject(owner) { setObjectName(kAttachedName); }
};

} // namespace

QString eventName(Event e) {
    switch (e) {
    case Event::Action:
        return QStringLiteral("Action");
    case Event::HeaderPressed:
        return QStringLiteral("HeaderPressed");
    case Event::ContextualMenuAction:
        return QStringLiteral("ContextualMenuAction");
    case Event::ConstructContextualMenu:
        return QStringLiteral("ConstructContextualMenu");
    case Event::CellTextChange:
        return QStringLiteral("CellTextChange");
    case Event::CellLostFocus:
        return QStringLiteral("CellLostFocus");
    case Event::CellAction:
        return QStringLiteral("CellAction");
    case Event::CellBackgroundPaint:
        return QStringLiteral("CellBackgroundPaint");
    case Event::CellClick:
        return QStringLiteral("CellClick");
    case Event::CellTextPaint:
        return QStringLiteral("CellTextPaint");
    case Event::Change:
        return QStringLiteral("Change");
    case Event::DoubleClick:
        return QStringLiteral("DoubleClick");
    case Event::DragReorderRows:
        return QStringLiteral("DragReorderRows");
    case Event::DropObject:
        return QStringLiteral("DropObject");
    case Event::GotFocus:
        return QStringLiteral("GotFocus");
    case Event::KeyDown:
        return QStringLiteral("KeyDown");
    case Event::LostFocus:
        return QStringLiteral("LostFocus");
    case Event::MouseDown:
        return QStringLiteral("MouseDown");
    case Event::MouseEnter:
        return QStringLiteral("MouseEnter");
    case Event::MouseExit:
        return QStringLiteral("MouseExit");
    case Event::MouseUp:
        return QStringLiteral("MouseUp");
    case Event::Open:
        return QStringLiteral("Open");
    case Event::RowChosen:
        return QStringLiteral("RowChosen");
    case Event::SortColumn:
        return QStringLiteral("SortColumn");
    case Event::TextChange:
        return QStringLiteral("TextChange");
    }
    return {};
}

QString DragItem::text() const {
    return mime ? mime->text() : QString();
}

bool DragItem::hasPicture() const {
    return mime && mime->hasImage();
}

QImage DragItem::picture() const {
    return hasPicture() ? qvariant_cast<QImage>(mime->imageData()) : QImage();
}

QStringList DragItem::files() const {
    QStringList out;
    if (!mime)
        return out;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            out << url.toLocalFile();
    return out;
}

QString keyText(const QKeyEvent* event) {
    return ListBox::keyText(event->key(), event->text());
}

EditingKey editingKey(const QKeyEvent* event) {
    // Paste, cut, undo and redo are taken by the typed edits before any field sees them.
    static const QKeySequence::StandardKey silent[] = {
        QKeySequence::SelectAll,          QKeySequence::Copy,
        QKeySequence::MoveToStartOfLine,  QKeySequence::MoveToEndOfLine,
        QKeySequence::SelectStartOfLine,  QKeySequence::SelectEndOfLine,
        QKeySequence::SelectPreviousChar, QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousWord, QKeySequence::SelectNextWord};
    for (QKeySequence::StandardKey key : silent)
        if (event->matches(key))
            return EditingKey::Silent;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return EditingKey::Heard;
    default:
        // A key that types nothing and is none of the named keys (a modifier, Home, a function
        // key) tells a filter nothing it could take or refuse.
        return keyText(event).isEmpty() ? EditingKey::Silent : EditingKey::Filtered;
    }
}

// The controls whose focus stepped aside to a menu or another window, each until it comes back or
// another control of its own window takes the focus, or its window closes: then it has been left
// after all, and hears of it.
class FocusAside : public QObject {
  public:
    static void hold(QWidget* self, ControlEvents* events) {
        release(events);
        events->focusAside_ = true;
        held().push_back({self, events});
        static QMetaObject::Connection watch;
        if (!watch)
            watch = QObject::connect(qApp, &QApplication::focusChanged, qApp,
                                     [](QWidget*, QWidget* now) { focusMoved(now); });
        self->window()->installEventFilter(instance());
    }
    static void release(ControlEvents* events) {
        events->focusAside_ = false;
        std::erase_if(held(), [events](const Held& h) { return h.events == events; });
    }

  protected:
    // A window closing ends the stay aside of its controls: shown again, it is entered anew. A
    // window minimised is not closed: restored, its controls are only come back to.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            leave([watched](const QWidget* self) { return self->window() == watched; });
        return false;
    }

  private:
    struct Held {
        QPointer<QWidget> self;
        ControlEvents* events;
    };
    static FocusAside* instance() {
        static FocusAside* one = new FocusAside;
        return one;
    }
    static std::vector<Held>& held() {
        static std::vector<Held> list;
        return list;
    }
    static void focusMoved(QWidget* now) {
        // A menu taking the keys is the focus stepping aside still.
        if (!now || qobject_cast<QMenu*>(now) || qobject_cast<QMenuBar*>(now))
            return;
        leave([now](const QWidget* self) {
            return self->window() == now->window() && self != now && !self->isAncestorOf(now);
        });
    }
    // Ends the stay aside of the held controls that `left` names, each hearing LostFocus.
    template <class Left> static void leave(Left left) {
        std::vector<Held> gone;
        std::erase_if(held(), [&](const Held& h) {
            if (!h.self)
                return true;
            if (!left(h.self.data()))
                return false;
            gone.push_back(h);
            return true;
        });
        for (const Held& h : gone) {
            if (!h.self) // taken apart by a handler run before
                continue;
            h.events->focusAside_ = false;
            if (h.events->LostFocus)
                h.events->LostFocus();
        }
    }
};

ControlEvents::~ControlEvents() {
    FocusAside::release(this);
}

bool ControlEvents::refusesInput(const QWidget* self) const {
    return !takesGreyedPress && self && !self->isEnabled();
}

ControlEvents* ControlEvents::of(QWidget* widget) {
    if (!widget)
        return nullptr;
    if (auto* own = dynamic_cast<ControlEvents*>(widget))
        return own;
    for (QObject* child : widget->children())
        if (child->objectName() == QLatin1String(kAttachedName))
            return static_cast<AttachedEvents*>(child);
    return new AttachedEvents(widget);
}

namespace {
template <class R, class... Args> void silenceSlot(std::function<R(Args...)>& slot) {
    if (slot)
        slot = [](Args...) { return R(); };
}
} // namespace

void ControlEvents::silence() {
    silenceSlot(Action);
    silenceSlot(CellAction);
    silenceSlot(CellBackgroundPaint);
    silenceSlot(CellClick);
    silenceSlot(CellLostFocus);
    silenceSlot(CellTextChange);
    silenceSlot(CellTextPaint);
    silenceSlot(Change);
    silenceSlot(RowChosen);
    silenceSlot(ConstructContextualMenu);
    silenceSlot(ContextualMenuAction);
    silenceSlot(DoubleClick);
    silenceSlot(DragReorderRows);
    silenceSlot(DropObject);
    silenceSlot(GotFocus);
    silenceSlot(HeaderPressed);
    silenceSlot(KeyDown);
    silenceSlot(LostFocus);
    silenceSlot(MouseDown);
    silenceSlot(MouseEnter);
    silenceSlot(MouseExit);
    silenceSlot(MouseUp);
    silenceSlot(Open);
    silenceSlot(SortColumn);
    silenceSlot(TextChange);
    mouseUpWanted_ = false;
}

// Runs a handler that only hears of the event; the control goes on processing it.
static bool notify(const std::function<void()>& handler) {
    if (handler)
        handler();
    return false;
}

namespace {
// The focus stepping aside, and coming back, rather than a person moving it: a menu opened or
// closed (the control's own right-click menu, the menu bar), or the window deactivated or
// activated again.
bool stepsAside(const QEvent* event) {
    switch (static_cast<const QFocusEvent*>(event)->reason()) {
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::ActiveWindowFocusReason:
        return true;
    default:
        return false;
    }
}
} // namespace

bool ControlEvents::dispatchEvent(QWidget* self, QObject* source, QEvent* event) {
    auto localPos = [&](const QMouseEvent* me) {
        QPoint p = me->position().toPoint();
        if (auto* w = qobject_cast<QWidget*>(source); w && w != self)
            p = w->mapTo(self, p);
        return p;
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (refusesInput(self)) {
            mouseUpWanted_ = false;
            return false;
        }
        auto* me = static_cast<QMouseEvent*>(event);
        bool consumed = false;
        if (me->button() == Qt::LeftButton && MouseDown) {
            const QPoint p = localPos(me);
            mouseUpWanted_ = MouseDown(p.x(), p.y());
            consumed = mouseUpWanted_;
        }
        if (event->type() == QEvent::MouseButtonDblClick && DoubleClick) {
            DoubleClick();
            consumed = true;
        }
        return consumed;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton || !mouseUpWanted_)
            return false;
        mouseUpWanted_ = false;
        if (MouseUp) {
            const QPoint p = localPos(me);
            MouseUp(p.x(), p.y());
        }
        return true;
    }
    case QEvent::Enter:
        return notify(MouseEnter);
    case QEvent::Leave:
        return notify(MouseExit);
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        return !refusesInput(self) && KeyDown && KeyDown(keyText(key));
    }
    case QEvent::FocusIn: {
        const bool back = focusAside_ && stepsAside(event);
        FocusAside::release(this);
        return back ? false : notify(GotFocus);
    }
    case QEvent::FocusOut:
        // A window closing takes the focus with it for good: the next showing is a new entry.
        if (stepsAside(event) && self->window()->isVisible()) {
            FocusAside::hold(self, this);
            return false;
        }
        FocusAside::release(this);
        return notify(LostFocus);
    default:
        return false;
    }
}

} // namespace platform
