// The combo box used as a row store: a pop-up menu whose text can also be typed. It raises
// KeyDown, MouseDown/Up, GotFocus, LostFocus and TextChange (each change of the typed text) to
// its window, besides the pop-up menu's Change.
#pragma once

#include "platform/ControlEvents.h"
#include "platform/PopupMenu.h"

namespace platform {

class ComboBox : public PopupMenu, public ControlEvents {
    Q_OBJECT
  public:
    explicit ComboBox(QWidget* parent = nullptr);
    // The typed or chosen text.
    void setText(const QString& text) { setEditText(text); }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

} // namespace platform
