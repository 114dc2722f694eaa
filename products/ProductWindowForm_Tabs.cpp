// The product form's other four tabs: "Option" (price rules and flags), "Inventory" (stock
// layers, movements and stock buttons), "Size/Color Matrix" and "Others" (lookup lists).
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/GroupBox.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/StaticText.h"
#include "products/ProductWindowForm.h"

using namespace platform;
using namespace platform::form;
using productform::addField;
using productform::addList;

namespace {
// Radio groups of the tab panel: the movement range and the others tab's list selector.
constexpr int kRangeGroup = 1;
// Both radio sets have the tab panel as parent, so the group number is what keeps them apart. With
// equal numbers, picking a list on page 5 would clear the movement range chosen on page 3.
constexpr int kListGroup = 2;
} // namespace

// clang-format off
void ProductWindow::buildInventoryTab() {
    const QString tabs = QStringLiteral("TabPanelProductInfo");
    // The widths string needs one entry for each of the 11 columns. Zero keeps a column in the
    // list without giving it room, as with ID and Product ID. The blank fourth entry leaves
    // Supplier without a stated width: the others add up to 110+50+60+50+100 = 370 of the list's
    // 486.
    auto* ListBoxInventoryList = addList(form(), {.name = "ListBoxInventoryList", .parent = tabs, .page = 3,
                                                  .left = 23, .top = 367, .width = 486, .height = 199, .size = 11},
                                         {.columns = 11, .widths = "0,0,110,,50,60,50,100,0,0,0", .heading = true});
    // Headings go by position, so they must keep the order of the widths. Eight are given for 11
    // columns; the last three have zero width and no heading.
    ListBoxInventoryList->setHeadings({"ID", "Product ID", "Date", "Supplier ", "Cost", "Org. Qty", "Balance",
                                       "Size/Color"});
    PW_WIRE(ListBoxInventoryList, CellTextPaint);
    // Ten columns, of which ID, InventoryID, ProductID and Cost have zero width. The other six
    // take 70+110+40+60+60+120 = 460 of the 465 available, so widening one means narrowing
    // another.
    auto* ListBoxInventoryMovement = addList(form(), {.name = "ListBoxInventoryMovement", .parent = tabs,
                                                      .page = 3, .left = 518, .top = 367, .width = 465,
                                                      .height = 199, .size = 11},
                                             {.columns = 10, .widths = "0,0,0,70,110,40,60,0,60,120",
                                              .heading = true});
    // Cost has a heading although its column has zero width. Dropping it would move Price and
    // Size/Color one column to the left of their data.
    ListBoxInventoryMovement->setHeadings({"ID", "InventoryID", "ProductID", "Type", "Date", "Qty", "Balance",
                                           "Cost", "Price", "Size/Color"});
    PW_WIRE(ListBoxInventoryMovement, CellTextPaint);
    // This name differs from the Void Stock button's only by that one's final 1, while the two
    // captions are opposites. Check the caption before changing either handler.
    auto* PushButtonNewStock = form().add<PushButton>({.name = "PushButtonNewStock", .parent = tabs, .page = 3,
                                                       .left = 394, .top = 627, .width = 115, .height = 20,
                                                       .text = "Build Stock", .size = 11});
    PW_WIRE(PushButtonNewStock, Action);
    // Adds one text of the summary block, either a caption or a figure. It returns nothing because
    // these texts have no events wired. The reference to tabs holds because the lambda is only
    // called inside this method.
    const auto label = [this, &tabs](const char* name, int left, int top, int width, const char* text,
                                     int align = AlignRight) {
        form().add<StaticText>({.name = name, .parent = tabs, .page = 3, .left = left, .top = top, .width = width,
                                .height = 20, .text = text, .size = 11, .align = align});
    };
    label("StaticText24", 406, 579, 55, "Balance :");
    // The figure texts start as "na", which shows that no value has been filled in yet, rather
    // than a zero that could be read as a real balance.
    label("StaticTextInventoryBalance", 460, 579, 48, "na");
    label("StaticText25", 157, 579, 101, "Stock Value :");
    label("StaticTextInventoryCost", 270, 579, 70, "na");
    label("StaticText26", 800, 579, 78, "Total Sale :");
    label("StaticTextInventoryTotalSells", 890, 579, 85, "na");
    // Added directly because label() fixes the height at 20. With 15 the counter ends at 351+15 =
    // 366, just above the list at 367; with 20 it would reach 371 and cover the list's top edge.
    form().add<StaticText>({.name = "StaticTextInventoryCounter", .parent = tabs, .page = 3, .left = 362,
                            .top = 351, .width = 146, .height = 15, .text = "counter", .size = 11,
                            .align = AlignRight});
    form().add<StaticText>({.name = "StaticTextInventoryMovementCounter1", .parent = tabs, .page = 3, .left = 847,
                            .top = 351, .width = 133, .height = 15, .text = "counter", .size = 11,
                            .align = AlignRight});
    label("StaticText27", 800, 599, 78, "Total Return :");
    label("StaticTextInventoryTotalReturn", 890, 599, 85, "na");
    // Left and width change together so that the captions end at the same place: 800+78 and 789+89
    // both give 878, and the figures begin at 890.
    label("StaticText28", 789, 620, 89, "Total Damage :");
    label("StaticTextInventoryTotalDamage", 890, 620, 85, "na");
    auto* PushButtonNewStock1 = form().add<PushButton>({.name = "PushButtonNewStock1", .parent = tabs, .page = 3,
                                                        .left = 270, .top = 627, .width = 115, .height = 20,
                                                        .text = "Void Stock", .size = 11});
    PW_WIRE(PushButtonNewStock1, Action);
    auto* pbAdjustment = form().add<PushButton>({.name = "pbAdjustment", .parent = tabs, .page = 3, .left = 143,
                                                 .top = 627, .width = 115, .height = 20, .text = "Adjustment",
                                                 .size = 11});
    PW_WIRE(pbAdjustment, Action);
    // Adds one choice of how many recent movements to show. The button is returned so that the
    // caller can wire it, and the shared group number makes the choices exclude one another.
    const auto range = [this, &tabs](const char* name, int left, int width, const char* text, unsigned flags) {
        return form().add<RadioButton>({.name = name, .parent = tabs, .page = 3, .left = left, .top = 579,
                                        .width = width, .height = 20, .text = text, .size = 11, .flags = flags,
                                        .group = kRangeGroup});
    };
    // The only range button that starts checked, so the group has a choice from the beginning.
    // Checking a second one here would break the rule of one choice per group.
    auto* rbInventoryMovementLast100 = range("rbInventoryMovementLast100", 597, 45, "100", Checked);
    PW_WIRE(rbInventoryMovementLast100, Action);
    auto* rbInventoryMovementLast300 = range("rbInventoryMovementLast300", 643, 46, "300", 0);
    PW_WIRE(rbInventoryMovementLast300, Action);
    auto* rbInventoryMovementLastAll = range("rbInventoryMovementLastAll", 690, 38, "All", 0);
    PW_WIRE(rbInventoryMovementLastAll, Action);
    // The only label that overrides the right alignment, as it leads into the radio buttons to its
    // right.
    label("StaticText11", 529, 579, 70, "Show recent", AlignLeft);
}

// Fills page 5 with lookup lists side by side. Each has a caption above it and a radio button
// below it, joined only by position and similar names, so a new list needs all three. The rows fit
// as 361+20 = 381 for captions, 384+240 = 624 for lists, and 630 for radio buttons.
void ProductWindow::buildOthersTab() {
    const QString tabs = QStringLiteral("TabPanelProductInfo");
    // The defaults describe an ordinary list, so most calls pass just a name and a left edge. The
    // list is returned because each one has the same three events wired: background painting,
    // mouse press and change.
    const auto list = [this, &tabs](const char* name, int left, unsigned flags = 0, int width = 104,
                                    int height = 240) {
        return addList(form(), {.name = name, .parent = tabs, .page = 5, .left = left, .top = 384, .width = width,
                                .height = height, .size = 11, .flags = flags},
                       {.columns = 1});
    };
    auto* ListboxFamily = list("ListboxFamily", 34);
    PW_WIRE(ListboxFamily, CellBackgroundPaint);
    PW_WIRE(ListboxFamily, MouseDown);
    PW_WIRE(ListboxFamily, Change);
    auto* ListboxCategory = list("ListboxCategory", 150);
    PW_WIRE(ListboxCategory, CellBackgroundPaint);
    PW_WIRE(ListboxCategory, MouseDown);
    PW_WIRE(ListboxCategory, Change);
    auto* ListboxSize = list("ListboxSize", 267);
    PW_WIRE(ListboxSize, CellBackgroundPaint);
    PW_WIRE(ListboxSize, MouseDown);
    PW_WIRE(ListboxSize, Change);
    auto* ListboxColor = list("ListboxColor", 383);
    PW_WIRE(ListboxColor, CellBackgroundPaint);
    PW_WIRE(ListboxColor, MouseDown);
    PW_WIRE(ListboxColor, Change);
    // Created hidden and disabled but wired like the rest, so a lookup by name still finds it
    // while the user cannot reach it. It overrides the default size, and its radio button below is
    // treated the same way.
    auto* ListboxSupplier = list("ListboxSupplier", 875, Hidden | Disabled, 83, 25);
    PW_WIRE(ListboxSupplier, CellBackgroundPaint);
    PW_WIRE(ListboxSupplier, MouseDown);
    PW_WIRE(ListboxSupplier, Change);
    const auto caption = [this, &tabs](const char* name, int left, int width, const char* text) {
        form().add<StaticText>({.name = name, .parent = tabs, .page = 5, .left = left, .top = 361, .width = width,
                                .height = 20, .text = text, .align = AlignCenter});
    };
    caption("StaticText29", 34, 98, "Family");
    caption("StaticText30", 150, 104, "Category");
    caption("StaticTextOthersSize", 266, 105, "Size");
    caption("StaticTextOthersColor", 383, 104, "Color");
    caption("StaticTextCustomizeField", 505, 104, "Custom Field");
    // One Delete button stands for the whole tab, which is why the radio buttons are needed to
    // tell the lists apart.
    auto* cmdDeleteFieldValue = form().add<PushButton>({.name = "cmdDeleteFieldValue", .parent = tabs, .page = 5,
                                                        .left = 861, .top = 603, .width = 111, .height = 21,
                                                        .text = "Delete", .size = 11});
    PW_WIRE(cmdDeleteFieldValue, Action);
    // Adds the radio button under a list. It has no text, since the caption above the list names
    // it, and no event is wired to it: the choice is simply held in its checked state.
    const auto selector = [this, &tabs](const char* name, int left, unsigned flags = 0, int top = 630,
                                        int height = 18) {
        form().add<RadioButton>({.name = name, .parent = tabs, .page = 5, .left = left, .top = top, .width = 23,
                                 .height = height, .flags = flags, .group = kListGroup});
    };
    // Family starts checked, so one list is selected before the user touches the tab.
    selector("RadioButtonFamily", 78, Checked);
    selector("RadioButtonCategory", 193);
    selector("RadioButtonSize", 307);
    selector("RadioButtonColor", 424);
    // Hidden and disabled, yet still a member of the group, so checking it from code would take
    // the selection away from the visible buttons.
    selector("RadioButtonSupplier", 901, Hidden | Disabled, 421, 15);
    auto* ListboxCustomizeField = list("ListboxCustomizeField", 504);
    PW_WIRE(ListboxCustomizeField, CellBackgroundPaint);
    PW_WIRE(ListboxCustomizeField, MouseDown);
    PW_WIRE(ListboxCustomizeField, Change);
    selector("RadioButtonCustomizeField", 546);
    auto* ListboxCustomizeField2 = list("ListboxCustomizeField2", 624);
    PW_WIRE(ListboxCustomizeField2, CellBackgroundPaint);
    PW_WIRE(ListboxCustomizeField2, MouseDown);
    PW_WIRE(ListboxCustomizeField2, Change);
    // The endings 2 and 5 belong to the names and do not count positions: the three custom lists
    // stand next to each other at 504, 624 and 743. Code that loops over them cannot derive the
    // names from 1, 2, 3.
    auto* ListboxCustomizeField5 = list("ListboxCustomizeField5", 743);
    PW_WIRE(ListboxCustomizeField5, CellBackgroundPaint);
    PW_WIRE(ListboxCustomizeField5, MouseDown);
    PW_WIRE(ListboxCustomizeField5, Change);
    caption("StaticTextCustomizeField2", 624, 104, "Custom Field");
    caption("StaticTextCustomizeField5", 743, 104, "Custom Field");
    selector("RadioButtonCustomizeField2", 665);
    selector("RadioButtonCustomizeField5", 784);
}

// Fills page 2 with two group boxes: product flags at the right and price rules at the left. The
// controls inside name their box as parent and give no page of their own; only the boxes are
// placed on page 2.
void ProductWindow::buildOptionTab() {
    const QString tabs = QStringLiteral("TabPanelProductInfo");
    // Controls in a box use the same coordinates as the box, not offsets from its corner. This box
    // runs from 654 to 654+314 = 968, and its check boxes start at 712, which as an offset would
    // fall outside it.
    form().add<GroupBox>({.name = "GroupBox15", .parent = tabs, .page = 2, .left = 654, .top = 375, .width = 314,
                          .height = 235});
    const QString g15 = QStringLiteral("GroupBox15");
    // Adds one product flag. Rows are about 39 apart, and the top value also ties a flag to its
    // small box at the right edge.
    const auto flag = [this, &g15](const char* name, int top, int width, const char* text, unsigned flags = 0) {
        return form().add<CheckBox>({.name = name, .parent = g15, .left = 712, .top = top, .width = width,
                                     .height = 20, .text = text, .flags = flags});
    };
    auto* cbTax2Exempt = flag("cbTax2Exempt", 525, 221, "Secondary Tax Exemption");
    PW_WIRE(cbTax2Exempt, MouseDown);
    auto* cbTax1Exempt = flag("cbTax1Exempt", 486, 227, "Primary Tax Exemption");
    PW_WIRE(cbTax1Exempt, MouseDown);
    auto* CheckBoxDiscontinued = flag("CheckBoxDiscontinued", 447, 227, "Discontinued");
    PW_WIRE(CheckBoxDiscontinued, MouseDown);
    // The only flag that starts checked, so an untouched form describes a product whose stock is
    // counted.
    auto* CheckBoxInventoried = flag("CheckBoxInventoried", 409, 227, "Inventoried", Checked);
    PW_WIRE(CheckBoxInventoried, MouseDown);
    auto* cbDeleted = flag("cbDeleted", 564, 221, "Deleted");
    PW_WIRE(cbDeleted, MouseDown);
    // Adds a small box without text beside an option. It starts hidden, so it stays out of sight
    // until code shows it. The parent is a parameter because both group boxes use these.
    const auto batchBox = [this](const char* name, const QString& parent, int left, int top) {
        form().add<CheckBox>({.name = name, .parent = parent, .left = left, .top = top, .width = 18, .height = 20,
                              .flags = Hidden});
    };
    // These pair with the flags by their top value: 486 is cbTax1Exempt and 525 is cbTax2Exempt,
    // although the names differ. cbDeleted at 564 has no such partner.
    batchBox("cbChangeInventoried", g15, 941, 409);
    batchBox("cbChangeDiscontinued", g15, 941, 447);
    batchBox("cbChangePrimaryTaxExemption", g15, 941, 486);
    batchBox("cbChangeSecondaryTaxExemption", g15, 941, 525);

    form().add<GroupBox>({.name = "GroupBox16", .parent = tabs, .page = 2, .left = 42, .top = 375, .width = 594,
                          .height = 234});
    const QString g16 = QStringLiteral("GroupBox16");
    const auto caption = [this, &g16](const char* name, int left, int top, int width, int height, const char* text) {
        form().add<StaticText>({.name = name, .parent = g16, .left = left, .top = top, .width = width,
                                .height = height, .text = text, .align = AlignRight});
    };
    // The discount rate takes at most three digits.
    const auto number = [this, &g16](const char* name, int top, int limit = 0) {
        return addField(form(), {.name = name, .parent = g16, .left = 511, .top = top, .width = 79, .height = 21,
                                 .text = "0", .align = AlignRight, .limit = limit});
    };
    caption("StaticTextConsignerShare", 360, 525, 139, 20, "Consigner's Share %");
    auto* EditFieldConsignerShare = number("EditFieldConsignerShare", 524);
    PW_WIRE(EditFieldConsignerShare, KeyDown);
    // Despite its name, the field is captioned as the highest price in dollars, not as an amount
    // added to a price. The mark down field below is likewise captioned as the lowest price.
    auto* EditFieldMaxMarkUpValue = number("EditFieldMaxMarkUpValue", 486);
    PW_WIRE(EditFieldMaxMarkUpValue, KeyDown);
    caption("StaticTextMaxMarkUpValue", 360, 487, 139, 20, "Highest price $");
    caption("StaticTextMaxMarkDownValue", 351, 449, 148, 20, "Lowest price $");
    auto* EditFieldMaxMarkDownValue = number("EditFieldMaxMarkDownValue", 448);
    PW_WIRE(EditFieldMaxMarkDownValue, KeyDown);
    // Adds the check box that stands in the same row as its numeric field. Unlike the flags in the
    // other box, these have Action wired as well as MouseDown.
    const auto option = [this, &g16](const char* name, int top, int width, const char* text) {
        return form().add<CheckBox>({.name = name, .parent = g16, .left = 88, .top = top, .width = width,
                                     .height = 20, .text = text});
    };
    auto* CheckBoxIsConsignment = option("CheckBoxIsConsignment", 525, 227, "Consignment");
    PW_WIRE(CheckBoxIsConsignment, MouseDown);
    PW_WIRE(CheckBoxIsConsignment, Action);
    auto* CheckBoxAllowMarkUp = option("CheckBoxAllowMarkUp", 486, 227, "Allow price mark up");
    PW_WIRE(CheckBoxAllowMarkUp, Action);
    PW_WIRE(CheckBoxAllowMarkUp, MouseDown);
    auto* CheckBoxAllowMarkDown = option("CheckBoxAllowMarkDown", 447, 227, "Allow price mark down");
    PW_WIRE(CheckBoxAllowMarkDown, MouseDown);
    PW_WIRE(CheckBoxAllowMarkDown, Action);
    auto* CheckBoxDiscountable = option("CheckBoxDiscountable", 409, 227, "Discountable");
    PW_WIRE(CheckBoxDiscountable, MouseDown);
    PW_WIRE(CheckBoxDiscountable, Action);
    caption("StaticTextMaxDiscRate", 351, 412, 148, 15, "Max discount rate %");
    // The limit of 3 leaves room for 100 but restricts the length, not the value: 999 fits as
    // well, so the range is not enforced by this setting.
    auto* EditFieldMaxDiscountRate = number("EditFieldMaxDiscountRate", 409, 3);
    PW_WIRE(EditFieldMaxDiscountRate, KeyDown);
    // The check box text runs up to the field, 88+411 = 499 against 511, and the field's number
    // completes the sentence. That is why this row has no separate caption.
    auto* CheckBoxWatchList = option("CheckBoxWatchList", 564, 411,
                                     "Put me in inventory watch list when stock level drops below");
    PW_WIRE(CheckBoxWatchList, Action);
    PW_WIRE(CheckBoxWatchList, MouseDown);
    auto* EditFieldWatchListLevel = number("EditFieldWatchListLevel", 563);
    PW_WIRE(EditFieldWatchListLevel, KeyDown);
    batchBox("cbChangeDiscountable", g16, 597, 409);
    batchBox("cbChangeMarkDown", g16, 597, 449);
    batchBox("cbChangeMarkUp", g16, 597, 486);
    batchBox("cbChangeConsignment", g16, 597, 525);
    batchBox("cbChangeWatchList", g16, 597, 564);
}

// Fills page 4: the size and color grid, the template choice above it, and the totals and buttons
// below. The parts share a right edge at 945, from 57+888 for the grid, 777+168 for the combo box
// and 859+86 for the last button.
void ProductWindow::buildMatrixTab() {
    const QString tabs = QStringLiteral("TabPanelProductInfo");
    // Ten columns are only the starting shape. Unlike the inventory lists, no widths or headings
    // are set here, so code that fills the grid has to supply the headings.
    auto* ListboxMatrix = addList(form(), {.name = "ListboxMatrix", .parent = tabs, .page = 4, .left = 57,
                                           .top = 391, .width = 888, .height = 227},
                                  {.columns = 10, .heading = true, .rowHeight = 30,
                                   .vertical = ListBox::GridThinDotted});
    PW_WIRE(ListboxMatrix, CellBackgroundPaint);
    PW_WIRE(ListboxMatrix, CellLostFocus);
    PW_WIRE(ListboxMatrix, HeaderPressed);
    PW_WIRE(ListboxMatrix, LostFocus);
    PW_WIRE(ListboxMatrix, CellClick);
    PW_WIRE(ListboxMatrix, SortColumn);
    PW_WIRE(ListboxMatrix, CellTextPaint);
    // The two menu events belong together: this one is for building the menu and the next for
    // acting on the item picked, so a new menu item concerns both handlers.
    PW_WIRE(ListboxMatrix, ConstructContextualMenu);
    PW_WIRE(ListboxMatrix, ContextualMenuAction);
    // Added without entries; the templates have to be filled in before there is anything to
    // choose.
    auto* cbMatrixTemplate = form().add<ComboBox>({.name = "cbMatrixTemplate", .parent = tabs, .page = 4,
                                                   .left = 777, .top = 358, .width = 168, .height = 27});
    PW_WIRE(cbMatrixTemplate, Change);
    form().add<StaticText>({.name = "StaticText12", .parent = tabs, .page = 4, .left = 669, .top = 359,
                            .width = 100, .height = 20, .text = "Template:", .color = QColor(0x31, 0x31, 0x31),
                            .align = AlignRight});
    const auto button = [this, &tabs](const char* name, int left, int width, const char* text) {
        return form().add<PushButton>({.name = name, .parent = tabs, .page = 4, .left = left, .top = 639,
                                       .width = width, .height = 20, .text = text});
    };
    auto* pbAddColor = button("pbAddColor", 859, 86, "New color");
    PW_WIRE(pbAddColor, Action);
    auto* pbAddSize = button("pbAddSize", 764, 86, "New size");
    PW_WIRE(pbAddSize, Action);
    auto* pbSaveAsTemple = button("pbSaveAsTemple", 611, 138, "Save as template");
    PW_WIRE(pbSaveAsTemple, Action);
    // Adds a caption or a figure under the grid. Figures start at "0" here, not at "na" as on the
    // inventory page, so a zero may also mean that nothing has been computed yet.
    const auto total = [this, &tabs](const char* name, int left, int width, const char* text) {
        form().add<StaticText>({.name = name, .parent = tabs, .page = 4, .left = left, .top = 625, .width = width,
                                .height = 20, .text = text, .size = 11, .color = QColor(0x31, 0x31, 0x31)});
    };
    total("StaticText13", 57, 87, "Total Inventory:");
    total("stTotalInventory", 148, 81, "0");
    total("stAssignedInventory", 368, 81, "0");
    total("StaticText14", 257, 110, "Assigned Inventory:");
    // Has both Action and MouseDown wired, so one click can reach two handlers; look at both
    // before changing what the switch does.
    auto* cbEnableSizeColorMatrix = form().add<CheckBox>({.name = "cbEnableSizeColorMatrix", .parent = tabs,
                                                          .page = 4, .left = 57, .top = 358, .width = 172,
                                                          .height = 20, .text = "Enable Size/Color Matrix",
                                                          .size = 11});
    PW_WIRE(cbEnableSizeColorMatrix, Action);
    PW_WIRE(cbEnableSizeColorMatrix, MouseDown);
}
// clang-format on
