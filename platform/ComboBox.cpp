// The combo box row store: editable, and typing does not add rows of its own.
#include "platform/ComboBox.h"

#include <QCompleter>

namespace platform {

ComboBox::ComboBox(QWidget* parent) : PopupMenu(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setAutoComplete(false);
}

void ComboBox::setAutoComplete(bool on) {
    if (!on) {
        setCompleter(nullptr);
        return;
    }
    auto* c = new QCompleter(model(), this);
    c->setCaseSensitivity(Qt::CaseInsensitive);
    c->setCompletionMode(QCompleter::InlineCompletion);
    setCompleter(c);
}

} // namespace platform
