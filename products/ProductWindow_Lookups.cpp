// The product form's lookup values and labels: the "+" labels that add a value to a combo's
// table, the renameable field labels, the margin kind toggle, the product picture, and the
// Others tab's lookup lists with their delete.
#include <QAbstractButton>

#include "app/ModAppProperties.h"
#include "common/FileTypes.h"
#include "common/ModUtil.h"
#include "model/ModDatabase.h"
#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/ImageWell.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/Picture.h"
#include "platform/StaticText.h"
#include "products/ProductPaint.h"
#include "products/ProductWindow.h"
#include "products/WindowProductCustomizeFieldEditor.h"
#include "products/WindowProductInfoEdit.h"

namespace Prefs = ModAppProperties;

namespace {

// The "+" labels by index: the combo, its lookup table and the dialog's caption (null: the
// shop's name of the custom field).
struct LookupPlus {
    const char* combo;
    const char* table;
    const char* caption;
    const QString* customName;
};
const LookupPlus kPlus[] = {
    {"ComboBoxFamily", "Family", "Family", nullptr},
    {"ComboBoxCategory", "ProductCategory", "Category", nullptr},
    {"ComboBoxColor", "Color", "Color", nullptr},
    {"ComboBoxSize", "Size", "Size", nullptr},
    {"ComboBoxCustomize1", "CustomizeField1", nullptr, &Prefs::Pref_ProductCustomizeField1},
    {"ComboBoxCustomize2", "CustomizeField2", nullptr, &Prefs::Pref_ProductCustomizeField2},
    {"ComboBoxCustomize5", "CustomizeField5", nullptr, &Prefs::Pref_ProductCustomizeField5},
};

// The renameable labels: the settings column each edits and the global it shows.
struct RenameableLabel {
    const char* caption;
    const char* column;
    const QString* global;
};
const RenameableLabel kLabels[] = {
    {"StaticTextProductInfoCustomize1", "productCustomizedField1", &Prefs::Pref_ProductCustomizeField1},
    {"StaticTextProductInfoCustomize2", "productCustomizedField2", &Prefs::Pref_ProductCustomizeField2},
    {"StaticTextProductInfoColor", "productCustomizedField3", &Prefs::Pref_NewColorName},
    {"StaticTextProductInfoSize", "productCustomizedField4", &Prefs::Pref_NewSizeName},
    {"StaticTextProductInfoCustomize5", "productCustomizedField5", &Prefs::Pref_ProductCustomizeField5},
    {"StaticTextProductInfoProductCode", "productCustomizedField6", &Prefs::Pref_NewProductCodeName},
    {"StaticTextProductInfoDescription", "productCustomizedField7", &Prefs::Pref_NewDescriptionName},
};

// The Others tab's lists in the order Delete tests their radio buttons.
struct LookupList {
    const char* radio;
    const char* list;
    const char* table;
};
const LookupList kOthers[] = {
    {"RadioButtonFamily", "ListboxFamily", "Family"},
    {"RadioButtonCategory", "ListboxCategory", "ProductCategory"},
    {"RadioButtonSize", "ListboxSize", "Size"},
    {"RadioButtonColor", "ListboxColor", "Color"},
    {"RadioButtonSupplier", "ListboxSupplier", "Supplier"},
    {"RadioButtonCustomizeField", "ListboxCustomizeField", "CustomizeField1"},
    {"RadioButtonCustomizeField2", "ListboxCustomizeField2", "CustomizeField2"},
    {"RadioButtonCustomizeField5", "ListboxCustomizeField5", "CustomizeField5"},
};

} // namespace

// ---- "+" labels ----

void ProductWindow::cmdAddProductValue_MouseEnter(QWidget* member) {
    if (auto* label = qobject_cast<platform::StaticText*>(member))
        label->setUnderline(true);
}

void ProductWindow::cmdAddProductValue_MouseExit(QWidget* member) {
    if (auto* label = qobject_cast<platform::StaticText*>(member))
        label->setUnderline(false);
}

bool ProductWindow::cmdAddProductValue_MouseDown(QWidget* member, int, int) {
    const int index = static_cast<int>(controlArray("cmdAddProductValue").indexOf(member));
    if (index < 0 || index >= static_cast<int>(std::size(kPlus)))
        return false;
    const LookupPlus& plus = kPlus[index];
    newItemValueAdded = false;
    newListBoxItem.clear();
    if (auto* label = qobject_cast<platform::StaticText*>(member))
        label->setBold(true);

    WindowProductInfoEdit* dialog = WindowProductInfoEdit::instance();
    dialog->setTableName(plus.table, plus.customName ? *plus.customName : QString(plus.caption));
    dialog->placeBeside(member);
    platform::showModal(dialog, this);

    if (!newItemValueAdded)
        return false;
    auto* combo = comboBox(plus.combo);
    if (combo)
        combo->addRow(newListBoxItem);
    // A greyed form (after Cancel or Delete) holds no product: the value joins the table and
    // the list, but the form shows none of it as the product's and nothing counts as an edit.
    if (formOpen()) {
        if (combo)
            ModUtil::RevealPopupMenuItem(combo, newListBoxItem);
        markEdited();
    }
    return false;
}

// ---- renameable labels ----

namespace {
const RenameableLabel* renameable(const char* caption) {
    for (const RenameableLabel& label : kLabels)
        if (qstrcmp(label.caption, caption) == 0)
            return &label;
    return nullptr;
}
} // namespace

// Opens the label editor for the caption's column and shows the column's name afterwards,
// whether or not a new one was saved.
static void renameLabel(ProductWindow& w, const char* caption) {
    const RenameableLabel* label = renameable(caption);
    platform::StaticText* text = w.staticText(caption);
    if (!label || !text)
        return;
    WindowProductCustomizeFieldEditor* editor = WindowProductCustomizeFieldEditor::instance();
    editor->setFieldName(label->column);
    editor->placeBeside(text);
    platform::showModal(editor, &w);
    text->setText(*label->global);
    if (qstrcmp(caption, "StaticTextProductInfoCustomize1") == 0)
        if (auto* others = w.staticText("StaticTextCustomizeField"))
            others->setText(Prefs::Pref_ProductCustomizeField1);
}

static void underline(ProductWindow& w, const char* caption, bool on) {
    if (auto* text = w.staticText(caption))
        text->setUnderline(on);
}

#define PW_RENAMEABLE_LABEL(Name)                                                                            \
    bool ProductWindow::Name##_MouseDown(int, int) {                                                         \
        return true;                                                                                         \
    }                                                                                                        \
    void ProductWindow::Name##_MouseUp(int, int) {                                                           \
        renameLabel(*this, #Name);                                                                           \
    }                                                                                                        \
    void ProductWindow::Name##_MouseEnter() {                                                                \
        underline(*this, #Name, true);                                                                       \
    }                                                                                                        \
    void ProductWindow::Name##_MouseExit() {                                                                 \
        underline(*this, #Name, false);                                                                      \
    }

PW_RENAMEABLE_LABEL(StaticTextProductInfoProductCode)
PW_RENAMEABLE_LABEL(StaticTextProductInfoDescription)
PW_RENAMEABLE_LABEL(StaticTextProductInfoColor)
PW_RENAMEABLE_LABEL(StaticTextProductInfoSize)
PW_RENAMEABLE_LABEL(StaticTextProductInfoCustomize1)
PW_RENAMEABLE_LABEL(StaticTextProductInfoCustomize2)
PW_RENAMEABLE_LABEL(StaticTextProductInfoCustomize5)
#undef PW_RENAMEABLE_LABEL

// ---- margin kind ----

namespace {
void toggleMarginKind(ProductWindow& w) {
    if (Prefs::marginCalculationType == 0) {
        Prefs::marginCalculationType = 1;
        w.staticText("StaticTextProductInfoProfitMargin")->setText("Markup Percent");
    } else if (Prefs::marginCalculationType == 1) {
        Prefs::marginCalculationType = 0;
        w.staticText("StaticTextProductInfoProfitMargin")->setText("Gross Margin %");
    }
    w.updateTaxedPriceAndProfits();
}
} // namespace

bool ProductWindow::StaticTextProductInfoProfitMargin_MouseDown(int, int) {
    toggleMarginKind(*this);
    return false;
}

bool ProductWindow::StaticTextProfit_MouseDown(int, int) {
    toggleMarginKind(*this);
    return false;
}

// ---- product picture ----

namespace {
// The picture a drop carries: the first dropped file of a picture type read as a picture, else
// a picture carried with the drop; null when neither gives one.
QImage droppedPicture(const platform::DragItem& item) {
    const QStringList files = item.files();
    if (!files.isEmpty() && FileTypes::isImageFile(files.first()))
        if (const QImage picture = platform::pictureFromFile(files.first()); !picture.isNull())
            return picture;
    return item.picture();
}

// A new picture is held, scaled, in the image well until Save, and counts as an edit; no
// picture (cancelled, unreadable) keeps the picture and the edit state as they were.
void showNewPicture(ProductWindow& w, const QImage& picture) {
    if (picture.isNull())
        return;
    if (auto* well = w.control<platform::ImageWell>("ImageWellProductImage"))
        well->setImage(ModUtil::GetThumbnailForProduct(picture, 2));
    w.markEdited();
}
} // namespace

void ProductWindow::ImageWellProductImage_Open() {
    if (auto* well = control<platform::ImageWell>("ImageWellProductImage")) {
        if (FileTypes::pImageJpeg.name.isEmpty())
            FileTypes::_Initialize();
        QStringList extensions;
        for (const FileTypes::FileType* type : FileTypes::all())
            if (type != &FileTypes::pText)
                extensions << type->extensionList();
        well->acceptPictureDrop();
        well->acceptFileDrop(extensions);
    }
}

// A greyed form takes no picture: it would be shown in a form that holds no product.
void ProductWindow::ImageWellProductImage_DropObject(platform::DragItem& item, int) {
    if (formOpen())
        showNewPicture(*this, droppedPicture(item));
}

bool ProductWindow::cmdAddProductImage_MouseDown(int, int) {
    if (formOpen())
        showNewPicture(*this, platform::choosePictureFile("Open your product's picture file", this));
    return false;
}

void ProductWindow::cmdAddProductImage_MouseEnter() {
    underline(*this, "cmdAddProductImage", true);
}

void ProductWindow::cmdAddProductImage_MouseExit() {
    underline(*this, "cmdAddProductImage", false);
}

// ---- Others tab ----

// Every list paints rows white and light blue by turns and the selected one grey; a press on
// a list ticks its radio button, so Delete works on it, and goes on to select the row. A row
// selected by the keys ticks it as well: Delete works on the row last highlighted.
#define PW_LOOKUP_LIST(List, Radio)                                                                          \
    bool ProductWindow::List##_CellBackgroundPaint(QPainter& g, int row, int column) {                       \
        return productpaint::rowBackground(listBox(#List), g, row, column);                                  \
    }                                                                                                        \
    bool ProductWindow::List##_MouseDown(int, int) {                                                         \
        setChecked(#Radio, true);                                                                            \
        return false;                                                                                        \
    }                                                                                                        \
    void ProductWindow::List##_Change() {                                                                    \
        if (listBox(#List)->listIndex() >= 0)                                                                \
            setChecked(#Radio, true);                                                                        \
    }

PW_LOOKUP_LIST(ListboxFamily, RadioButtonFamily)
PW_LOOKUP_LIST(ListboxCategory, RadioButtonCategory)
PW_LOOKUP_LIST(ListboxSize, RadioButtonSize)
PW_LOOKUP_LIST(ListboxColor, RadioButtonColor)
PW_LOOKUP_LIST(ListboxSupplier, RadioButtonSupplier)
PW_LOOKUP_LIST(ListboxCustomizeField, RadioButtonCustomizeField)
PW_LOOKUP_LIST(ListboxCustomizeField2, RadioButtonCustomizeField2)
PW_LOOKUP_LIST(ListboxCustomizeField5, RadioButtonCustomizeField5)
#undef PW_LOOKUP_LIST

void ProductWindow::cmdDeleteFieldValue_Action() {
    for (const LookupList& lookup : kOthers) {
        if (!checked(lookup.radio))
            continue;
        platform::ListBox* list = listBox(lookup.list);
        // With no row selected there is nothing to delete.
        if (!list || list->listIndex() < 0)
            return;
        // The one row pressed, by the row its tag keeps: an older file may hold one text twice
        // ("Blue" and "Blue"), and only the row pressed goes.
        const auto listed = list->cellTag(list->listIndex(), 0).value<ModUtil::ListedRow>();
        if (ModDatabase::deleteTableRow(lookup.table, listed.rowid, listed.stored))
            ModUtil::fillListBoxItem(list, lookup.table, "item");
        return;
    }
}
