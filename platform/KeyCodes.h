// The virtual key codes the register's keyboard monitor and the back-office windows compare,
// with the mapping from Qt's key values to them.
#pragma once

#include <Qt>

namespace platform::KeyCodes {

// Codes as the stored handlers compare them (the classic desktop virtual key numbers).
constexpr int F1 = 122;
constexpr int F2 = 120;
constexpr int F3 = 99;
constexpr int F4 = 118;
constexpr int F5 = 96;
constexpr int F6 = 97;
constexpr int F7 = 98;
constexpr int F8 = 100;
constexpr int F9 = 101;
constexpr int F10 = 109;
constexpr int F11 = 103;
constexpr int F12 = 111;
constexpr int Escape = 53;
constexpr int Return = 36;
constexpr int Enter = 76;
constexpr int Tab = 48;
constexpr int Space = 49;
constexpr int Backspace = 51;
constexpr int Left = 123;
constexpr int Right = 124;
constexpr int Down = 125;
constexpr int Up = 126;
constexpr int Command = 55;
constexpr int Shift = 56;
constexpr int Option = 58;
constexpr int Control = 59;

// The virtual key code of a Qt key value, or -1 for a key the system never polls.
// The command key is the platform's Control key and the control key its Meta key, as Qt
// maps the shortcuts written with "Cmd+".
constexpr int fromQtKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_F1:
        return F1;
    case Qt::Key_F2:
        return F2;
    case Qt::Key_F3:
        return F3;
    case Qt::Key_F4:
        return F4;
    case Qt::Key_F5:
        return F5;
    case Qt::Key_F6:
        return F6;
    case Qt::Key_F7:
        return F7;
    case Qt::Key_F8:
        return F8;
    case Qt::Key_F9:
        return F9;
    case Qt::Key_F10:
        return F10;
    case Qt::Key_F11:
        return F11;
    case Qt::Key_F12:
        return F12;
    case Qt::Key_Escape:
        return Escape;
    case Qt::Key_Return:
        return Return;
    case Qt::Key_Enter:
        return Enter;
    case Qt::Key_Tab:
        return Tab;
    case Qt::Key_Space:
        return Space;
    case Qt::Key_Backspace:
        return Backspace;
    case Qt::Key_Left:
        return Left;
    case Qt::Key_Right:
        return Right;
    case Qt::Key_Down:
        return Down;
    case Qt::Key_Up:
        return Up;
    case Qt::Key_Control:
        return Command;
    case Qt::Key_Shift:
        return Shift;
    case Qt::Key_Alt:
        return Option;
    case Qt::Key_Meta:
        return Control;
    default:
        return -1;
    }
}

} // namespace platform::KeyCodes
