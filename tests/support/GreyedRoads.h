// The roads by which a user reaches a control, with real clicks and keys and a drop, for the tests
// that a greyed control takes none of them.
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

namespace greyedroads {

enum class Road { Press, DoubleClick, Return, Typed, Drop };

inline const char* roadName(Road r) {
    switch (r) {
    case Road::Press:
        return "press";
    case Road::DoubleClick:
        return "double-click";
    case Road::Return:
        return "Return";
    case Road::Typed:
        return "typed å";
    case Road::Drop:
        return "drop";
    }
    return "";
}

// Takes a road to a point of a control: the pointer's events and the drop to `pointer`, the keys
// to `keys`.
inline void take(Road road, QWidget* pointer, QWidget* keys, const QPoint& at) {
    switch (road) {
    case Road::Press:
        QTest::mouseClick(pointer, Qt::LeftButton, {}, at);
        break;
    case Road::DoubleClick:
        QTest::mouseDClick(pointer, Qt::LeftButton, {}, at);
        break;
    case Road::Return:
        QTest::keyClick(keys, Qt::Key_Return);
        break;
    case Road::Typed:
        QTest::keyClicks(keys, QStringLiteral("å"));
        break;
    case Road::Drop: {
        QMimeData data;
        data.setText(QStringLiteral("MUG ×4 Ωmega"));
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pointer, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pointer, &drop);
        break;
    }
    }
}

} // namespace greyedroads
