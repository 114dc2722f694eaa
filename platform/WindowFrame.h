// Window frame kinds and settings of the system's windows and dialogs: how a window is framed
// (title bar, window buttons), its content size and limits, and its placement over a parent.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QMainWindow;
class QMenuBar;
class QObject;
class QString;
class QWidget;

namespace platform {

// Numbered as the forms give them.
enum class FrameKind {
    Document = 0,     // ordinary titled window
    MovableModal = 1, // titled dialog that can be moved, shown modally
    ModalDialog = 2,  // dialog without title bar
    Floating = 3,     // tool window kept above its parent
    PlainBox = 4,     // no title bar, no window buttons
    ShadowedBox = 5,
    Rounded = 6,
    GlobalFloating = 7,
    Sheet = 8, // modal, untitled, attached to its parent where the platform can
};

struct WindowSettings {
    FrameKind frame = FrameKind::Document;
    QSize size{};    // content size; invalid: leave as it is
    QSize minSize{}; // invalid: no limit
    QSize maxSize{}; // invalid: no limit
    bool resizable = true;
    bool closeBox = true;
    bool minimizeBox = false;
    bool maximizeBox = false;
};

// Sets the window flags of the frame kind and the buttons, then the size and its limits (a
// window that is not resizable keeps its content size). Call before the window is shown.
void applyWindowSettings(QWidget* window, const WindowSettings& settings);
// The window keeps `content` as the size of its content: the window itself is as large as the
// content plus its menu bar while the bar shows, and cannot be resized.
void setFixedContentSize(QMainWindow* window, const QSize& content);
// Installs the bar as the window's menu bar. The bar never takes its height from the content:
// a window of fixed size keeps that size for its content and grows by the bar while it shows.
void installMenuBar(QMainWindow* window, QMenuBar* bar);
// The least width at which a window's frame shows the whole title: the title in the bold
// title-bar font, with room for the frame's icon and its three buttons and a margin each side.
int titleBarWidth(const QString& title);
// Whether the frame kind has a title bar.
bool hasTitleBar(FrameKind frame);
// Places the window centred over the parent (over the screen without one).
void centerOver(QWidget* window, const QWidget* parent);

// Whether a frame the window system reports around a window's content (the margins from the
// content's edges out to the frame's) is the window's real frame: one that holds the whole
// content. An empty frame (the window not framed yet) and one with any margin inside the
// content (a frame the window manager has not yet sized to the window, down to 1x1) are not
// known yet.
bool frameHoldsContent(const QMargins& frame);

// One placement of a window, without the window system: what placeOnScreen works from.
struct PlacementInput {
    QPoint pos;           // where the window stands: its content when made, else its frame
    QSize size;           // the size the window shows at
    QMargins frame;       // its frame as the window system reports it
    bool framed = true;   // false for a window without a frame of the window manager's
    bool created = false; // its native window is made: it then moves by its content
    QMargins standIn;     // the frame taken while its own is not yet known
    QRect over;           // the frame of the window to centre it over; invalid: kept where it is
    QRect area;           // the screen's available area; invalid: none known
};
struct Placement {
    QPoint content;          // where the window's content is put
    QRect frame;             // where its frame then stands
    bool frameKnown = false; // placed by its own frame (or it has none), not a stand-in
};
// Places the frame, the real one or the stand-in, centred over `over` when that is given, then
// wholly inside the area (its top left corner in it when it is larger).
Placement placementOf(const PlacementInput& in);

// Moves the window, frame included, wholly inside the available area of the owner's screen
// (its own screen without an owner); centred over the owner first when `centre` is set. A
// window larger than the area keeps its top left corner in it. Before its first showing the
// window has no frame yet, so the owner's frame stands in for it. The place is worked out at
// the size the window's layout gives it; a window centred before it shows is centred again
// over the owner as it shows, at the size it then has.
void placeOnScreen(QWidget* window, const QWidget* owner, bool centre);
// Places the window, frame included, at the control's top left corner as the user sees it on
// the screen, shifted by `offset`, and keeps it wholly on the control's screen; the same place
// in full screen and windowed, wherever the control's window lies.
void placeBeside(QWidget* window, const QWidget* control, const QPoint& offset);
// The application's main window: every other window opens on its screen.
void setMainWindow(QWidget* window);
// From now on every window and dialog of the application, as it is shown, is placed wholly on
// the screen of the window that opened it: one its code has not placed for this showing
// centred over that window (its parent's window, else the window in front as it shows: a box
// of a back-office window over that window, a box of the main window over the main window),
// one its code centred over a window centred over it at the size it shows at, one its code
// placed otherwise kept where it is as far as the screen allows. Each showing is judged
// afresh: a window hidden and shown again without being placed again is centred again,
// over wherever its opener now is. The keeper ends with `lifetime`.
void keepWindowsOnScreen(QObject* lifetime);

} // namespace platform
