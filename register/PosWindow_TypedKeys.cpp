// Characters typed or scanned while one of the register's lists has the focus belong to the
// product search: the lists take no text of their own, and a scanner's code followed by Return
// must sell the scanned product, never the row the list has selected.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>

#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "register/PosWindow_Behaviour.h"

namespace {

// A key that types text: a printable character without Ctrl, Alt or Meta (which are commands).
bool typesText(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// One entry for the characters typed into the register's lists. A character moves the keys to
// the search field, its text selected, and types there: the rest of a scan and its Return
// follow it into the field and sell the code. Return typed in a list with no character before
// it stays the list's (it sells or opens the row). The size/colour grid keeps the keys while it
// waits for a cell: a code typed there is written into the search field, where it waits until
// the grid is answered, and its Return is refused aloud instead of choosing a cell.
class TypedKeyRouter : public QObject {
  public:
    explicit TypedKeyRouter(PosWindow& w)
        : QObject(&w), w_(w), field_(w.control<platform::EditField>("EditFieldSearchTerm")) {
        for (const char* name : {"ListBoxSearch", "ListBoxShortcutList", "ListBoxLine", "ListboxMatrix"})
            if (auto* list = w.control<platform::ListBox>(name))
                list->view()->installEventFilter(this);
        if (auto* grid = w.control<platform::ListBox>("ListboxMatrix"))
            grid_ = grid->view();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool inGrid = grid_ && watched == grid_;
        if (event->type() == QEvent::FocusIn && inGrid)
            typedInGrid_ = false;
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        QWidget* editor = field_ ? field_->editor() : nullptr;
        if (typesText(*key) && editor && editor->isVisible() && editor->isEnabled()) {
            if (!inGrid) {
                posbehaviour::focusField(w_, "EditFieldSearchTerm", true);
            } else if (!typedInGrid_) {
                field_->selectAll();
                typedInGrid_ = true;
            }
            QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                            static_cast<ushort>(key->count()));
            QApplication::sendEvent(editor, &typed);
            return true;
        }
        if (!inGrid)
            return false;
        const bool scanEnds = typedInGrid_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
        typedInGrid_ = false;
        if (scanEnds)
            platform::beep();
        return scanEnds;
    }

  private:
    PosWindow& w_;
    QPointer<platform::EditField> field_;
    QPointer<QWidget> grid_;
    // Characters went from the grid to the search field since its last other key.
    bool typedInGrid_ = false;
};

} // namespace

namespace posbehaviour {

void routeTypedKeys(PosWindow& w) {
    new TypedKeyRouter(w);
}

} // namespace posbehaviour
