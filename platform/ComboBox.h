// The combo box used as a row store: a pop-up menu whose text can also be typed.
#pragma once

#include "platform/PopupMenu.h"

namespace platform {

class ComboBox : public PopupMenu {
    Q_OBJECT
  public:
    explicit ComboBox(QWidget* parent = nullptr);
    // The typed or chosen text.
    void setText(const QString& text) { setEditText(text); }
};

} // namespace platform
