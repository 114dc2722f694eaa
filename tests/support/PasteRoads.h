// The ways a user pastes into the focused field, with the real clipboard and real keys and
// menus: Ctrl+V, Shift+Insert, the field's own menu opened by a right click, Edit > Paste of the
// menu bar, and a drop.
#pragma once

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "common/MenuBarMac.h"

namespace pasteroads {

enum class Road { CtrlV, ShiftInsert, FieldMenu, EditMenu, Drop };

inline const char* roadName(Road r) {
    switch (r) {
    case Road::CtrlV:
        return "Ctrl+V";
    case Road::ShiftInsert:
        return "Shift+Insert";
    case Road::FieldMenu:
        return "the field's menu";
    case Road::EditMenu:
        return "Edit > Paste";
    case Road::Drop:
        return "a drop";
    }
    return "";
}

// The roads a user takes from the keyboard and the menus.
inline constexpr Road kKeyAndMenuRoads[] = {Road::CtrlV, Road::ShiftInsert, Road::FieldMenu, Road::EditMenu};

// Closes every menu open.
inline void closePopups() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// The field's own menu, opened as a right click opens it (by the click's context-menu event, sent
// to the field: a press sent through the offscreen window system saw the menu closed again at
// once when earlier tests had left that system's activation on another window), and its item of
// that name. A menu left open elsewhere would take the click.
inline QAction* fieldMenuItem(QWidget* receiver, const char* name) {
    closePopups();
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5), receiver->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(receiver, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}

// Whether the Edit menu offers an item while the focused field is as it is, read as the menu
// shows it when it opens.
inline bool editMenuOffers(const char* item) {
    MenuBarMac* bar = MenuBarMac::instance();
    QMenu* edit = bar->menu("EditMenu");
    emit edit->aboutToShow();
    const bool enabled = bar->item(item)->isEnabled();
    emit edit->aboutToHide();
    return enabled;
}

// Pastes `text` into the focused editor by one road. `receiver` is the widget that gets keys
// (an editable box's keys go to the box itself).
inline void pasteBy(Road road, QWidget* receiver, QWidget* editor, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    switch (road) {
    case Road::CtrlV:
        QTest::keyClick(receiver, Qt::Key_V, Qt::ControlModifier);
        break;
    case Road::ShiftInsert:
        QTest::keyClick(receiver, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Road::FieldMenu: {
        QAction* paste = fieldMenuItem(editor, "edit-paste");
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        closePopups();
        break;
    }
    case Road::EditMenu:
        MenuBarMac::instance()->item("EditPaste")->trigger();
        break;
    case Road::Drop: {
        QMimeData data;
        data.setText(text);
        QWidget* target =
            qobject_cast<QPlainTextEdit*>(editor) ? static_cast<QPlainTextEdit*>(editor)->viewport() : editor;
        const QPoint at(target->width() - 2, target->height() / 2);
        // A drop reaches only the field that took the drag as it entered.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        break;
    }
    }
}

} // namespace pasteroads
