// Window frame kinds and settings of the system's windows and dialogs: how a window is framed
// (title bar, window buttons), its content size and limits, and its placement over a parent.
#pragma once

#include <QSize>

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
// Whether the frame kind has a title bar.
bool hasTitleBar(FrameKind frame);
// Places the window centred over the parent (over the screen without one).
void centerOver(QWidget* window, const QWidget* parent);

} // namespace platform
