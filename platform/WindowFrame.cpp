// Window frame kinds as Qt window flags, sizes and centring.
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QLayout>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace platform {
// Where windows are put and what the window system reports of them, for a placement that
// goes wrong on one machine only: QT_LOGGING_RULES="tillvik.placement.debug=true".
Q_LOGGING_CATEGORY(lcPlacement, "tillvik.placement", QtWarningMsg)

bool frameHoldsContent(const QMargins& frame) {
    return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
}

Placement placementOf(const PlacementInput& in) {
    Placement out;
    out.frameKnown = !in.framed || frameHoldsContent(in.frame);
    // A frame not yet known is not used, whatever the window system says: the stand-in takes its
    // place (a frameless window has none). The content is put inside the frame the window has or
    // will get: a window as large as the screen placed at its top left would otherwise have its
    // title bar above the screen.
    const QMargins frame = !in.framed ? QMargins() : out.frameKnown ? in.frame : in.standIn;
    const QPoint contentInFrame(frame.left(), frame.top());
    QRect place(in.created ? in.pos - contentInFrame : in.pos, in.size.grownBy(frame));
    if (in.over.isValid())
        place.moveCenter(in.over.center());
    if (in.area.isValid()) {
        place.moveLeft(std::max(in.area.left(), std::min(place.left(), in.area.right() + 1 - place.width())));
        place.moveTop(std::max(in.area.top(), std::min(place.top(), in.area.bottom() + 1 - place.height())));
    }
    out.frame = place;
    out.content = place.topLeft() + contentInFrame;
    return out;
}

bool hasTitleBar(FrameKind frame) {
    switch (frame) {
    case FrameKind::ModalDialog:
    case FrameKind::PlainBox:
    case FrameKind::ShadowedBox:
    case FrameKind::Sheet:
        return false;
    default:
        return true;
    }
}

void applyWindowSettings(QWidget* window, const WindowSettings& s) {
    Qt::WindowFlags flags;
    switch (s.frame) {
    case FrameKind::Document:
        flags = Qt::Window;
        break;
    case FrameKind::Floating:
    case FrameKind::GlobalFloating:
        flags = Qt::Tool;
        break;
    default:
        flags = Qt::Dialog;
        break;
    }
    if (hasTitleBar(s.frame)) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (s.closeBox)
            flags |= Qt::WindowCloseButtonHint;
        if (s.minimizeBox)
            flags |= Qt::WindowMinimizeButtonHint;
        if (s.maximizeBox)
            flags |= Qt::WindowMaximizeButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    window->setWindowFlags(flags);
    if (s.size.isValid())
        window->resize(s.size);
    if (!s.resizable) {
        window->setFixedSize(s.size.isValid() ? s.size : window->size());
        return;
    }
    if (s.minSize.isValid())
        window->setMinimumSize(s.minSize);
    if (s.maxSize.isValid())
        window->setMaximumSize(s.maxSize);
}

void setFixedContentSize(QMainWindow* window, const QSize& content) {
    QWidget* surface = window->centralWidget();
    if (!surface || !window->layout())
        return;
    surface->setFixedSize(content);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The layout sizes the window from the content and the bar, again whenever the bar shows
    // or hides.
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void installMenuBar(QMainWindow* window, QMenuBar* bar) {
    const QWidget* old = window->menuWidget();
    const bool fixed = window->minimumSize() == window->maximumSize() &&
                       window->layout()->sizeConstraint() != QLayout::SetFixedSize;
    QSize content = window->size();
    if (old && !old->isHidden())
        content.rheight() -= old->sizeHint().height();
    window->setMenuBar(bar);
    if (fixed)
        setFixedContentSize(window, content);
}

int titleBarWidth(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // Icon, minimise, maximise and close, each about as wide as the bar is high; half a bar of
    // margin at each end.
    return QFontMetrics(font).horizontalAdvance(title) + 5 * bar;
}

void centerOver(QWidget* window, const QWidget* parent) {
    QRect area;
    if (parent)
        area = QRect(parent->mapToGlobal(QPoint()), parent->size());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

namespace {

QPointer<QWidget>& mainWindowRef() {
    static QPointer<QWidget> window;
    return window;
}

// The window's frame as the window system reports it now. The widget's own copy is renewed only
// when the window moves or resizes, and the window manager may frame a window without either:
// the native window is asked, which reads the frame again after each change the manager makes.
QMargins frameOf(const QWidget* window) {
    if (const QWindow* native = window->windowHandle(); native && native->handle())
        return native->frameMargins();
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// Where the window's frame stands: its content where its frame is not known.
QRect frameRectOf(const QWidget* window) {
    const QMargins frame = frameOf(window);
    return frameHoldsContent(frame) ? window->geometry().marginsAdded(frame) : window->geometry();
}

// The frame the window manager gives a titled window, asked of it at the start through a window
// that is never shown (a manager following the common conventions estimates it for a window not
// yet mapped): it stands in for the frame of the first window the program opens over a window
// without one (the register in full screen), before any frame has been seen, so that window
// opens where it then stays.
class ManagerFrame {
  public:
    // Asks, where the windows are X11's; the never-shown window lives as long as `lifetime`.
    static void ask(QObject* lifetime) {
#if QT_CONFIG(xcb)
        auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c || probe())
            return;
        auto* window = new QWindow;
        QObject::connect(lifetime, &QObject::destroyed, window, [window] { delete window; });
        window->setFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        window->create();
        probe() = window;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_atom_t request = atomNamed(c, "_NET_REQUEST_FRAME_EXTENTS");
        if (!screen || request == XCB_ATOM_NONE)
            return;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = static_cast<xcb_window_t>(window->winId());
        message.type = request;
        xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
#else
        Q_UNUSED(lifetime);
#endif
    }
    // The manager's answer once it has given one that holds a window; empty until then.
    static QMargins answer() {
        static QMargins known;
#if QT_CONFIG(xcb)
        if (!known.isNull() || !probe())
            return known;
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        static const xcb_atom_t extents = c ? atomNamed(c, "_NET_FRAME_EXTENTS") : xcb_atom_t(XCB_ATOM_NONE);
        if (extents == XCB_ATOM_NONE)
            return known;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, static_cast<xcb_window_t>(probe()->winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
            nullptr);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
            // Left, right, top, bottom.
            const auto* v = static_cast<const quint32*>(xcb_get_property_value(reply));
            const QMargins frame{int(v[0]), int(v[2]), int(v[1]), int(v[3])};
            if (frameHoldsContent(frame))
                known = frame;
        }
        std::free(reply);
#endif
        return known;
    }

  private:
    static QPointer<QWindow>& probe() {
        static QPointer<QWindow> window;
        return window;
    }
#if QT_CONFIG(xcb)
    static xcb_atom_t atomNamed(xcb_connection_t* c, const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
#endif
};

// Windows the program opens itself; menus, tool tips and pop-up lists place themselves.
bool isPlacedWindow(const QWidget* w) {
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return !(w->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized));
    default:
        return false;
    }
}

// Counts a window's showings, so that a re-placement deferred from one showing never acts on a
// later one.
constexpr const char* kShowingProperty = "screenKeeperShowing";
// The showing whose place was taken once more at its first activation, and the rule it was
// placed by (centred or kept).
constexpr const char* kSettledProperty = "screenKeeperSettled";
constexpr const char* kCentredProperty = "screenKeeperCentred";
// The showing whose placing again waits for the window's frame.
constexpr const char* kAwaitingFrameProperty = "screenKeeperAwaitingFrame";
// The window its code centred this window over, and the place that put it at, until it hides.
constexpr const char* kCentredOverProperty = "screenKeeperCentredOver";
constexpr const char* kCentredAtProperty = "screenKeeperCentredAt";
// Where the latest placement meant the frame to be, and where it put the content.
constexpr const char* kPlacedFrameProperty = "screenKeeperPlacedFrame";
constexpr const char* kPlacedToProperty = "screenKeeperPlacedTo";

// The window the window's code centred it over for this showing, while it is shown and the
// window has not been moved since by its code: a window centred before it had the size it
// shows at (a form laid out as it shows, a menu bar put up on its first showing) is then
// centred again at that size, not kept at a corner worked out for a smaller one.
const QWidget* centredByCode(const QWidget* window) {
    const auto over = window->property(kCentredOverProperty).value<QPointer<const QWidget>>();
    if (!over || !over->isVisible() || window->property(kCentredAtProperty).toPoint() != window->geometry().topLeft())
        return nullptr;
    return over.data();
}

// The window the keeper centres a window over, taken as the window shows: the window that
// opened it. That is its parent's window when it has one, else the window in front (the
// topmost modal window, else the active one), since the program's boxes have no parent; a box
// of a back-office window opens over that window wherever the user put it, not over the
// register behind it. The main window when none of them is shown.
const QWidget* ownerOf(const QWidget* window) {
    const auto shown = [window](const QWidget* w) {
        return w && w != window && w->isVisible() ? w : nullptr;
    };
    if (const QWidget* parent = shown(window->parentWidget() ? window->parentWidget()->window() : nullptr))
        return parent;
    if (const QWidget* modal = shown(QApplication::activeModalWidget()))
        return modal;
    if (const QWidget* active = shown(QApplication::activeWindow()))
        return active;
    return shown(mainWindowRef().data());
}

class ScreenKeeper : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (lcPlacement().isDebugEnabled() && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() &&
            (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate || type == QEvent::Show)) {
            const auto* w = static_cast<QWidget*>(watched);
            qCDebug(lcPlacement) << w->windowTitle() << type << (event->spontaneous() ? "from the system" : "")
                                 << "frame" << frameOf(w) << "content" << w->geometry();
        }
        if (type == QEvent::WindowActivate && watched->isWidgetType()) {
            settle(static_cast<QWidget*>(watched));
            return false;
        }
        if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() ||
            !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !isPlacedWindow(window))
            return false;
        if (type == QEvent::Hide) {
            // A move during this showing, the keeper's own included, says nothing about the next
            // one: a window shown again counts as placed by its code only when its code moves it
            // again while it is hidden.
            window->setAttribute(Qt::WA_Moved, false);
            window->setProperty(kCentredOverProperty, QVariant());
            window->setProperty(kCentredAtProperty, QVariant());
            owners_.remove(window);
            return false;
        }
        const QWidget* owner = ownerOf(window);
        bool centre = !window->testAttribute(Qt::WA_Moved);
        if (const QWidget* over = centredByCode(window)) {
            owner = over;
            centre = true;
        }
        // Once the box shows it is itself the window in front: the owner is kept for the
        // placing again at its first activation.
        owners_.insert(window, owner);
        // A window its code has not placed, with nothing to centre it over, is left to the
        // window manager.
        if (!owner && centre)
            return false;
        placeOnScreen(window, owner, centre);
        const int showing = window->property(kShowingProperty).toInt() + 1;
        window->setProperty(kShowingProperty, showing);
        window->setProperty(kCentredProperty, centre);
        // A window may still grow as it shows (a menu bar it puts up on its first showing):
        // once the showing is done it is placed again by the same rule at its final size.
        QTimer::singleShot(0, window, [window, centre, showing, guard = QPointer<const QWidget>(owner)] {
            if (window->isVisible() && isPlacedWindow(window) &&
                window->property(kShowingProperty).toInt() == showing)
                placeOnScreen(window, guard.data(), centre && guard);
        });
        return false;
    }

  private:
    // A window manager that frames a window only after the program placed it (a busy machine,
    // or a box shown again, which it frames anew) leaves it off by its frame. Once the window
    // is active and its frame is known it is placed once more by the same rule, and never
    // again in that showing, so a box the user then moves stays where it was put. On a busy
    // machine the activation may come before the manager has framed the window, and no event
    // tells when it has: the frame is then looked for a little later, for a few seconds, and
    // the window is placed again only if it still stands where it was put (its frame there, or
    // its content, whichever way the manager took the place); one the user has moved meanwhile
    // stays. (A platform with no window manager never frames a window: nothing is waited for.)
    void settle(QWidget* window, int triesLeft = kFrameTries) {
        const QVariant showing = window->property(kShowingProperty);
        if (!showing.isValid() || window->property(kSettledProperty) == showing || !window->isVisible() ||
            !isPlacedWindow(window))
            return;
        static const bool managerFrames = !QGuiApplication::platformName().contains(QLatin1String("offscreen")) &&
                                          QGuiApplication::platformName() != QLatin1String("minimal");
        if (managerFrames && triesLeft > 0 && !(window->windowFlags() & Qt::FramelessWindowHint) &&
            !frameHoldsContent(frameOf(window))) {
            qCDebug(lcPlacement) << window->windowTitle() << "active, its frame not yet known:" << frameOf(window);
            window->setProperty(kAwaitingFrameProperty, showing);
            QTimer::singleShot(kFrameTryMs, window, [this, window, showing, triesLeft] {
                if (window->property(kShowingProperty) == showing)
                    settle(window, triesLeft - 1);
            });
            return;
        }
        window->setProperty(kSettledProperty, showing);
        if (window->property(kAwaitingFrameProperty) == showing && !standsWherePut(window)) {
            qCDebug(lcPlacement) << window->windowTitle() << "moved before its frame was known: kept at"
                                 << frameRectOf(window);
            return;
        }
        const QWidget* owner = owners_.value(window).data();
        placeOnScreen(window, owner, window->property(kCentredProperty).toBool() && owner);
    }
    static bool standsWherePut(const QWidget* window) {
        const QPoint frameAt = frameRectOf(window).topLeft();
        const QPoint movedTo = window->property(kPlacedToProperty).toPoint();
        return frameAt == window->property(kPlacedFrameProperty).toPoint() || frameAt == movedTo ||
               window->geometry().topLeft() == movedTo;
    }
    static constexpr int kFrameTryMs = 50;
    static constexpr int kFrameTries = 100;

    // Each shown window's owner as its latest showing found it (see ownerOf).
    QHash<const QWidget*, QPointer<const QWidget>> owners_;
};

} // namespace

void placeOnScreen(QWidget* window, const QWidget* owner, bool centre) {
    if (!window)
        return;
    // The place is worked out for the size the window shows at: a layout that sizes the window
    // (a form of fixed size, a menu bar put up or taken down) sizes it first, and a size the
    // window system reports from before that (a busy window manager answering late) counts
    // only as far as the window's limits let it stand.
    if (QLayout* layout = window->layout())
        layout->activate();
    const QSize size = window->size().expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
    const bool created = window->testAttribute(Qt::WA_WState_Created);
    PlacementInput in;
    in.pos = created ? window->geometry().topLeft() : window->pos();
    in.size = size;
    in.frame = frameOf(window);
    in.framed = !(window->windowFlags() & Qt::FramelessWindowHint);
    in.created = created;
    // Until the window manager has framed the window (on a busy machine that may be after its
    // first activation), the owner's frame stands in for its own; an owner without one (in full
    // screen) stands in with the frame the manager last gave a titled window of the program,
    // else with the one it said at the start it would give. Only a frame that holds its window
    // is ever kept.
    static QMargins lastSeenFrame;
    if (in.framed && frameHoldsContent(in.frame))
        lastSeenFrame = in.frame;
    if (owner && owner->isVisible())
        in.standIn = frameOf(owner);
    if (!frameHoldsContent(in.standIn))
        in.standIn = !lastSeenFrame.isNull() ? lastSeenFrame : ManagerFrame::answer();
    if (centre && owner)
        in.over = frameRectOf(owner);
    if (const QScreen* screen = owner ? owner->screen() : window->screen())
        in.area = screen->availableGeometry();
    const Placement placed = placementOf(in);
    qCDebug(lcPlacement) << window->windowTitle() << (centre ? "centred over" : "kept on the screen of")
                         << (owner ? owner->windowTitle() : QString()) << "frame" << in.frame
                         << (placed.frameKnown ? "" : "(not yet known), stand-in") << (placed.frameKnown ? QMargins() : in.standIn)
                         << "size" << size << "from" << in.pos << "to" << placed.content;
    // The window is moved by its content, made or not: a position given with the frame (move())
    // is read by the frame the widget last took note of, stale in a window shown again, and it
    // tells the window manager to read every later position of the window as its frame's.
    if (placed.content != window->geometry().topLeft() || centre)
        window->setGeometry(QRect(placed.content, window->size()));
    window->setProperty(kPlacedFrameProperty, placed.frame.topLeft());
    window->setProperty(kPlacedToProperty, placed.content);
    if (centre && owner) {
        window->setProperty(kCentredOverProperty, QVariant::fromValue(QPointer<const QWidget>(owner)));
        window->setProperty(kCentredAtProperty, window->geometry().topLeft());
    }
}

void placeBeside(QWidget* window, const QWidget* control, const QPoint& offset) {
    if (!window || !control)
        return;
    window->move(control->mapToGlobal(QPoint()) + offset);
    placeOnScreen(window, control->window(), false);
}

void setMainWindow(QWidget* window) {
    mainWindowRef() = window;
}

void keepWindowsOnScreen(QObject* lifetime) {
    if (auto* app = QCoreApplication::instance()) {
        app->installEventFilter(new ScreenKeeper(lifetime));
        ManagerFrame::ask(lifetime);
    }
}

} // namespace platform
