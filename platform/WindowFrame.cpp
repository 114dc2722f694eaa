// Window frame kinds as Qt window flags, sizes and centring.
#include "platform/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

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

void centerOver(QWidget* window, const QWidget* parent) {
    QRect area;
    if (parent)
        area = QRect(parent->mapToGlobal(QPoint()), parent->size());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

} // namespace platform
