// The text prompt: its caption, answer and keys.
#include "products/WindowInputBox.h"

#include "platform/EditField.h"
#include "platform/StaticText.h"

WindowInputBox::WindowInputBox() : SmallEntryDialog("WindowInputBox", 230, "cmdAdd", "+", 204, 39, 20, 204) {}

void WindowInputBox::setTitle(const QString& text) {
    StaticText1()->setText(text);
}

void WindowInputBox::setDefault(const QString& text) {
    inputValue = text;
}

void WindowInputBox::confirm() {
    inputValue = EditField1()->text();
    hide();
}

void WindowInputBox::cancel() {
    inputValue.clear();
    hide();
}

void WindowInputBox::showEvent(QShowEvent* e) {
    // Every opening starts again with an empty field (the base empties it) and answer; coming
    // back to the box from another window keeps what was typed.
    SmallEntryDialog::showEvent(e);
    if (!e->spontaneous())
        inputValue.clear();
}
