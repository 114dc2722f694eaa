// The lookup value dialog: its caption, the store through the lookup list helper and the answer.
#include "products/WindowProductInfoEdit.h"

#include "common/ModUtil.h"
#include "model/ModDatabase.h"
#include "platform/CaseFold.h"
#include "platform/EditField.h"
#include "platform/StaticText.h"
#include "products/ProductWindow.h"

WindowProductInfoEdit::WindowProductInfoEdit()
    : SmallEntryDialog("WindowProductInfoEdit", 230, "cmdAdd", "+", 204, 39, 20, 204) {
    setAttribute(Qt::WA_DeleteOnClose);
}

void WindowProductInfoEdit::setTableName(const QString& table, const QString& caption) {
    tableName = table;
    StaticText1()->setText(caption);
}

void WindowProductInfoEdit::saveItm() {
    const QString text = EditField1()->text();
    // A value of blanks would be an empty row in the combo and the Others tab, one that Save
    // never offers to the table either: refused with a beep, the dialog stays open.
    if (ModUtil::refuseBlank(text))
        return;
    if (!ModDatabase::addTableItem(tableName, "item", text))
        return;
    if (ProductWindow::exists()) {
        ProductWindow* w = ProductWindow::instance();
        w->newItemValueAdded = true;
        // As the list stores it: trimmed and composed.
        w->newListBoxItem = platform::normalName(text);
    }
    close();
}
