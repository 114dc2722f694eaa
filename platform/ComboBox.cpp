// The combo box row store: editable, and typing does not add rows of its own.
#include "platform/ComboBox.h"

#include <QCompleter>

#include "platform/TypedEdit.h"

namespace platform {

ComboBox::ComboBox(QWidget* parent) : PopupMenu(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The line edit deletes a completer of its own when it is taken away: the combo box keeps it.
    completer_ = completer();
    if (completer_)
        completer_->setParent(this);
    setAutoComplete(false);
    typedit::install();
}

void ComboBox::setAutoComplete(bool on) {
    if (!on) {
        setCompleter(nullptr);
        return;
    }
    if (!completer_) {
        completer_ = new QCompleter(model(), this);
        completer_->setCaseSensitivity(Qt::CaseInsensitive);
    } else if (completer_->model() != model()) {
        // The rows were given another model while auto-completion was off.
        completer_->setModel(model());
    }
    completer_->setCompletionMode(QCompleter::InlineCompletion);
    setCompleter(completer_);
}

} // namespace platform
