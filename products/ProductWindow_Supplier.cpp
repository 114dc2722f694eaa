// The supplier page: the name search, choosing a supplier from the list, and New Supplier,
// Save and Delete, each written and committed at once. The page keeps its supplier in
// thisSupplier; the purchase-order page looks its suppliers up in objects of its own, so the
// fields of one supplier never reach another supplier's row.
#include <QPainter>

#include "app/App.h"
#include "model/Supplier.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "products/ListPaint.h"
#include "products/ProductWindow.h"

namespace {

platform::Database& db() {
    return *App::instance()->posDB;
}

// The supplier fields and the Supplier texts they show, in the page's order.
struct SupplierFieldMap {
    const char* field;
    QString Supplier::*text;
};
const SupplierFieldMap kSupplierFields[] = {
    {"EditFieldSupplierName", &Supplier::SupplierName},
    {"EditFieldSupplierTaxNumber", &Supplier::TaxNumber},
    {"EditFieldSupplierAddress", &Supplier::Address},
    {"EditFieldSupplierContactName", &Supplier::ContactPersonFirstName},
    {"EditFieldSupplierContactPhone", &Supplier::ContactNumber1},
    {"EditFieldSupplierContactMobile", &Supplier::ContactNumber2},
    {"EditFieldSupplierContactEmail", &Supplier::EmailAddress},
};

bool chosen(const std::shared_ptr<Supplier>& s) {
    return s && s->ID != 0;
}

} // namespace

void ProductWindow::newSupplier() {
    thisSupplier = std::make_shared<Supplier>();
    // Created, named and committed at once: the row survives whatever is rolled back later. No
    // two suppliers share a name, so a second new one before the first was renamed is
    // "Unnamed Supplier 2".
    if (thisSupplier->createSupplier(Supplier::freeName("Unnamed Supplier")))
        db().commit();
    fillSupplierList("Unnamed Supplier");
    fillSupplierField();
}

void ProductWindow::gatherSupplierField() {
    if (!thisSupplier)
        return;
    for (const auto& f : kSupplierFields)
        (*thisSupplier).*f.text = editField(f.field)->text();
}

void ProductWindow::fillSupplierField() {
    if (!thisSupplier)
        return;
    for (const auto& f : kSupplierFields)
        editField(f.field)->setText((*thisSupplier).*f.text);
}

void ProductWindow::clearSupplierField() {
    for (const auto& f : kSupplierFields)
        editField(f.field)->setText(QString());
    editField("EditFieldSupplierName")->setFocus();
}

void ProductWindow::enableSupplierField(bool enable) {
    for (const auto& f : kSupplierFields)
        setControlEnabled(f.field, enable);
}

void ProductWindow::EditFieldSupplierSearch_TextChange() {
    const QString text = editField("EditFieldSupplierSearch")->text();
    fillSupplierList(text.isEmpty() ? QStringLiteral("ALL") : text);
}

bool ProductWindow::ListboxSupplierList_CellBackgroundPaint(QPainter& g, int row, int column) {
    return listpaint::paintRow(g, listBox("ListboxSupplierList"), row, column);
}

// The row chosen in the list, by a click, the arrow, Home, End or Page keys, is the supplier the
// form shows, so Save and Delete act on the supplier highlighted. The supplier already in the
// form (its row selected again after a refill) keeps what was typed for it. The focus stays
// where it was: in the list, the next key moves on to the next supplier.
void ProductWindow::ListboxSupplierList_RowChosen(int row) {
    const int id = static_cast<int>(listBox("ListboxSupplierList")->cell(row, 0).toDouble());
    if (chosen(thisSupplier) && thisSupplier->ID == id)
        return;
    thisSupplier = std::make_shared<Supplier>();
    if (thisSupplier->loadSupplierByID(id)) {
        enableSupplierField(true);
        fillSupplierField();
    }
}

void ProductWindow::selectShownSupplier() {
    auto* list = listBox("ListboxSupplierList");
    if (!list || !chosen(thisSupplier))
        return;
    for (int r = 0; r < list->rowCount(); ++r) {
        if (static_cast<int>(list->cell(r, 0).toDouble()) == thisSupplier->ID) {
            list->setListIndex(r);
            return;
        }
    }
}

void ProductWindow::PushButtonSave_Action() {
    if (!chosen(thisSupplier))
        return;
    // A supplier is picked by its name on the purchase order and in the import, so no two may
    // share one in any letter case: a rename to another supplier's name is refused, while an
    // edit that keeps the name is stored also where an older file holds its twin. A refused
    // save keeps every typed text in the form.
    const std::optional<bool> taken = thisSupplier->renameTaken(editField("EditFieldSupplierName")->text());
    if (!taken) {
        App::instance()->DisplayDatabaseError(false);
        return;
    }
    if (*taken) {
        platform::msgBox("Supplier Name Duplicated");
        return;
    }
    gatherSupplierField();
    if (thisSupplier->updateFields()) {
        db().commit();
    } else if (!Supplier().loadSupplierByID(thisSupplier->ID) && !db().error()) {
        // Its row went away (deleted in another window) after it was chosen: the typed texts
        // stay in the fields, and the user learns why they were not stored.
        platform::msgBox("This supplier was deleted meanwhile, so the changes were not saved. Add it again "
                         "with \"New Supplier\" if it is still needed.");
    }
    fillSupplierList("ALL");
}

void ProductWindow::PushButton1_Action() {
    if (!chosen(thisSupplier))
        return;
    // A delete that failed keeps the supplier chosen and shown: emptied fields left on a chosen
    // supplier would be written over its row by the next Save.
    if (!thisSupplier->deleteSupplier()) {
        App::instance()->DisplayDatabaseError(true);
        return;
    }
    db().commit();
    fillSupplierList("ALL");
    clearSupplierField();
    enableSupplierField(false);
}

void ProductWindow::PushButtonNewSupplier_Action() {
    newSupplier();
    enableSupplierField(true);
    auto* name = editField("EditFieldSupplierName");
    name->setFocus();
    name->selectAll();
}
