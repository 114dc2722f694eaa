// The pattern of the product window's small one-field dialogs: a caption over one edit field, an
// action label beside it and an "x" label in the corner, labels underlined under the pointer,
// Return or Enter to confirm and Escape to cancel.
#pragma once

#include <QString>

#include "platform/Window.h"

class QWidget;

namespace platform {
class EditField;
class StaticText;
} // namespace platform

// What a key typed into a small dialog's field asks of the dialog: Return (13) or Enter (3)
// confirms, Escape (27) cancels; every other key is the field's own.
enum class EntryKey { Field, Confirm, Cancel };
EntryKey entryKeyOf(const QString& key);

class SmallEntryDialog : public platform::Window {
    Q_OBJECT
  public:
    // width: the dialog's width (81 high); action: the action label's name, text and left/top/width.
    SmallEntryDialog(const QString& objectName, int width, const QString& actionName,
                     const QString& actionText, int actionLeft, int actionTop, int actionWidth, int exitLeft);

    platform::StaticText* StaticText1() const;
    platform::EditField* EditField1() const;

    // Places the dialog with its top at the control's top and its left 10 pixels right of the
    // control's left, as the user sees the control on the screen (kept on the screen).
    void placeBeside(QWidget* control);

    // Keys of the edit field: Return (13) and Enter (3) confirm, Escape (27) cancels. The key
    // always goes on to the field (false).
    bool EditField1_KeyDown(const QString& key);

  protected:
    virtual void confirm() = 0;
    virtual void cancel() = 0;
    // The action label's press; the default confirms at the press. True claims the release.
    virtual bool actionMouseDown();
    virtual void actionMouseUp() {}
    // Each showing: the menu bar as the full-screen setting wants it, an empty field.
    void Event_Open();
    // Each later activation while shown: the menu bar only (the typed text stays).
    virtual void Event_Activate();

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
};
