// The combo box used as a row store: a pop-up menu whose text can also be typed.
#pragma once

#include <QPointer>

#include "platform/PopupMenu.h"

class QCompleter;

namespace platform {

class ComboBox : public PopupMenu {
    Q_OBJECT
  public:
    explicit ComboBox(QWidget* parent = nullptr);
    // The typed or chosen text.
    void setText(const QString& text) { setEditText(text); }
    // Auto-completion: typing completes the text inline from the rows (off unless set).
    void setAutoComplete(bool on);
    bool autoComplete() const { return completer() != nullptr; }

  private:
    // The completer an editable combo box makes for itself (case-insensitive, inline, over its
    // rows), kept while auto-completion is off so that turning it on makes none.
    QPointer<QCompleter> completer_;
};

} // namespace platform
