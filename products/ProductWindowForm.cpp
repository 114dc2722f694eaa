// The product window's form: its build order, the page panel, the product page's search box,
// page buttons and "Product Info" tab. One builder call per control row, then its events.
#include "products/ProductWindowForm.h"
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/GroupBox.h"
#include "platform/ImageWell.h"
#include "platform/PagePanel.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "platform/Timer.h"
#include "platform/WindowFrame.h"

using namespace platform;
using namespace platform::form;
using productform::addField;
using productform::addList;

// Lays out the product window and connects its controls to ProductWindow handlers. CreateControls
// makes the central widget and the FormBuilder, then the outer page panel, and only then calls the
// builders, because rows name their parent by string and a parent is added ahead of its children.
// The builders here hold controls in local variables, so code outside them finds a control by
// name, as the two staticText lookups do after the builders have run. finish() follows the last
// row and lookup, so a new builder call belongs above it.
void ProductWindow::CreateControls() {
    // The parent link makes Qt delete this widget together with the window, so nothing here has to
    // free it.
    auto* central = new QWidget(this);
    setCentralWidget(central);
    // The content keeps its designed size; the window is as large as the content and the menu
    // bar while it shows, and cannot be resized.
    setFixedContentSize(this, QSize(1005, 725));
    // Has to exist before the first form() call, since every row and every PW_WIRE line below goes
    // through form().
    form_ = new FormBuilder(this, central);

    // The search timers are set up differently: this one has a period of 1000 and starts in
    // ModeMultiple, while TimerStartSearch1 and TimerStartSearchPO, added with the navigation bar,
    // have a period of 800, and TimerStartSearch1 starts off.
    auto* TimerStartSearch = form().add<Timer>({.name = "TimerStartSearch"});
    TimerStartSearch->setPeriod(1000);
    TimerStartSearch->setMode(Timer::ModeMultiple);
    // PW_WIRE pastes the variable's name into both the event's name string and the member pointer,
    // here TimerStartSearch_Action. That is why the locals in these builders are spelled like
    // controls: renaming one without renaming its handlers does not compile.
    PW_WIRE(TimerStartSearch, Action);
    // Starts at 53, just under the navigation bar, whose buttons end at 5 + 45 = 50. The height
    // fills the rest of the content: 53 + 672 = 725.
    auto* pages = form().add<PagePanel>(
        {.name = "PagePanelFunction", .left = 0, .top = 53, .width = 1005, .height = 672});
    // Rows address these pages with .page values 1 to 4: product, supplier, purchase-order entry
    // and purchase-order management. A further page needs a higher count here as well as its own
    // builder.
    pages->setPageCount(4);
    pages->setValue(0);

    buildSearchBox();
    buildProductInfoTab();
    buildInventoryTab();
    buildOthersTab();
    buildOptionTab();
    buildMatrixTab();
    buildPageButtons();
    buildSupplierPage();
    buildPOEntryPage();
    buildPOManagePage();
    buildNavigationBar();

    // Looked up by name, so both lines must come after buildProductInfoTab, which adds these two
    // rows. A row renamed there must be renamed here too, because the compiler cannot check the
    // strings.
    StaticTextTaxedPrice = staticText("StaticTextTaxedPrice");
    StaticTextProductInfoTaxedPrice = staticText("StaticTextProductInfoTaxedPrice");
    form().finish();
}

// clang-format off
void ProductWindow::buildSearchBox() {
    const QString page = QStringLiteral("PagePanelFunction");
    // Positions count from the window's content, not from the parent. This box starts at 15, 60,
    // and the search field inside it is given as 34, 83, which puts it 19 to the right and 23
    // below the box's corner. Moving a box therefore means moving each row inside it by the same
    // amount.
    form().add<GroupBox>({.name = "GroupBoxSearchBox", .parent = page, .page = 1, .left = 15, .top = 60,
                          .width = 974, .height = 238});
    // Rows placed in this box leave .page out. Only a row whose parent is a page or tab panel
    // itself has to say which page it is on.
    const QString box = QStringLiteral("GroupBoxSearchBox");
    // addField adds the border and focus ring flags to its own copy of the row, so field rows list
    // just the flags they need beyond those two.
    auto* searchText = addField(form(), {.name = "searchText", .parent = box, .left = 34, .top = 83, .width = 231,
                                         .height = 21, .color = QColor(0x31, 0x31, 0x31)});
    PW_WIRE(searchText, KeyDown);
    PW_WIRE(searchText, MouseDown);
    // Starts both hidden and disabled, as does ProductSearchOption below, so code that brings the
    // filter into use has to undo both states for both menus.
    auto* PopupMenuFilter = form().add<PopupMenu>({.name = "PopupMenuFilter", .parent = box, .left = 604,
                                                   .top = 83, .width = 129, .height = 21, .size = 11,
                                                   .flags = Hidden | Disabled});
    // Each row carries the column it searches, so a custom field's label that repeats a row's
    // text still searches its own column.
    static const std::pair<const char*, const char*> filterRows[] = {
        {"Description", "Description"}, {"Product Code", "ProductCode"}, {"Barcode", "Barcode"},
        {"Cost", "Cost"},               {"Selling Price", "SellingPrice"}, {"Family", "Family"},
        {"Category", "ProductCategory"}, {"Color", "Color"},             {"Size", "Size"},
        {"Inventory", "b.netBalance"}};
    // The second argument is the column text that goes with the row. It often differs from the
    // label, as with Category and ProductCategory, so the label cannot serve in its place.
    // Inventory carries the qualified name b.netBalance, which works only in a query that defines
    // b.
    for (const auto& [row, column] : filterRows)
        PopupMenuFilter->addRow(row, QString(column));
    // Selects Description while the Change handler is not yet wired, so the default is in place
    // before the handler can be called.
    PopupMenuFilter->setListIndex(0);
    PW_WIRE(PopupMenuFilter, Change);
    auto* ProductSearchOption = form().add<PopupMenu>({.name = "ProductSearchOption", .parent = box, .left = 740,
                                                       .top = 83, .width = 107, .height = 23, .size = 11,
                                                       .flags = Hidden | Disabled});
    // Unlike the filter rows, these carry no second value, so a choice is known only by its text
    // or its position. Rewording or reordering the rows therefore affects code that reads the
    // choice.
    for (const char* row : {"Contains", "Is Exactly", "Begins With", "Ends With", "Less Than", "Greater Than"})
        ProductSearchOption->addRow(row);
    ProductSearchOption->setListIndex(0);
    PW_WIRE(ProductSearchOption, Change);
    // Right-aligned so that the count lines up with the list below: 777 + 195 = 972, against the
    // list's right edge at 34 + 937 = 971.
    form().add<StaticText>({.name = "StaticTextFindResult", .parent = box, .left = 777, .top = 102, .width = 195,
                            .height = 13, .text = "Zero Record Found", .size = 11, .color = QColor(0x31, 0x31, 0x31),
                            .align = AlignRight});
    auto* PushButtonShowAll = form().add<PushButton>({.name = "PushButtonShowAll", .parent = box, .left = 273,
                                                      .top = 83, .width = 80, .height = 20, .text = "Show All"});
    PW_WIRE(PushButtonShowAll, Action);
    // No event is wired to this box here, so ticking it does not by itself call a handler the way
    // Show All does.
    form().add<CheckBox>({.name = "cbIncludeDeletedItem", .parent = box, .left = 365, .top = 83, .width = 138,
                          .height = 20, .text = "Include Deleted Item", .size = 11});
    // The widths string has one entry per column, eight in all. The first is 0, which keeps that
    // column out of sight, and the third is empty. The fixed entries add up to 620 of the list's
    // 937, which leaves 317 for the third column. A change to .columns needs a matching change in
    // the string.
    auto* ListBoxProductList = addList(form(), {.name = "ListBoxProductList", .parent = box, .left = 34, .top = 118,
                                                .width = 937, .height = 168, .size = 11},
                                       {.columns = 8, .widths = "0,140,,140,80,80,80,100", .heading = true,
                                        .rowHeight = 25, .vertical = ListBox::GridThinDotted});
    PW_WIRE(ListBoxProductList, CellTextPaint);
    PW_WIRE(ListBoxProductList, MouseDown);
    PW_WIRE(ListBoxProductList, Change);
    PW_WIRE(ListBoxProductList, CellBackgroundPaint);
    // The arrow keys change the selection as a press does, and ask the same question.
    PW_WIRE(ListBoxProductList, KeyDown);
}

// Adds the buttons along the bottom of page 1 and two check boxes. All of them are children of the
// page panel and not of a group box, so each row has to carry .page = 1.
void ProductWindow::buildPageButtons() {
    const QString page = QStringLiteral("PagePanelFunction");
    auto* cmdCopyAsNewProduct = form().add<PushButton>({.name = "cmdCopyAsNewProduct", .parent = page, .page = 1,
                                                        .left = 216, .top = 692, .width = 187, .height = 21,
                                                        .text = "Copy As New Product", .size = 11});
    PW_WIRE(cmdCopyAsNewProduct, Action);
    auto* cmdNewProduct = form().add<PushButton>({.name = "cmdNewProduct", .parent = page, .page = 1, .left = 15,
                                                  .top = 692, .width = 187, .height = 21, .text = "New Product",
                                                  .size = 11});
    PW_WIRE(cmdNewProduct, Action);
    // The button captioned Save is cmdConfirm, so its handler is cmdConfirm_Action. The supplier
    // page and the purchase-order entry page have Save buttons of their own, PushButtonSave and
    // pbPOSave.
    auto* cmdConfirm = form().add<PushButton>({.name = "cmdConfirm", .parent = page, .page = 1, .left = 908,
                                               .top = 692, .width = 84, .height = 21, .text = "Save", .size = 11});
    PW_WIRE(cmdConfirm, Action);
    // Cancel, Delete and Save stand 96 apart, a width of 84 plus a gap of 12: 716, 812, 908. They
    // are added from right to left, so the order of the code is not the order on screen.
    auto* cmdDelete = form().add<PushButton>({.name = "cmdDelete", .parent = page, .page = 1, .left = 812,
                                              .top = 692, .width = 84, .height = 21, .text = "Delete", .size = 11});
    PW_WIRE(cmdDelete, Action);
    auto* cmdCancel = form().add<PushButton>({.name = "cmdCancel", .parent = page, .page = 1, .left = 716,
                                              .top = 692, .width = 84, .height = 21, .text = "Cancel", .size = 11});
    PW_WIRE(cmdCancel, Action);
    // Belongs to the page although it is drawn in the search box's row: it spans 515 to 599,
    // between Include Deleted Item, which ends at 503, and the filter menu, which starts at 604.
    // If the search box moves, this row has to be moved separately.
    auto* cbSearchShowFilter = form().add<CheckBox>({.name = "cbSearchShowFilter", .parent = page, .page = 1,
                                                     .left = 515, .top = 83, .width = 84, .height = 20,
                                                     .text = "Show Filter", .size = 11});
    PW_WIRE(cbSearchShowFilter, Action);
    // The caption is short because the box has just 84 of width before Cancel at 716; the help tag
    // carries the full meaning.
    auto* cbApplyToItemsInList = form().add<CheckBox>({.name = "cbApplyToItemsInList", .parent = page, .page = 1,
                                                       .left = 617, .top = 694, .width = 84, .height = 20,
                                                       .text = "Batch update", .size = 9,
                                                       .helpTag = "Apply changes to all items in the list"});
    PW_WIRE(cbApplyToItemsInList, Action);
}

// Adds the tab panel and fills its first tab with four group boxes, the picture and a few rows
// placed straight on the tab. Must run after the page panel is added, since the tab panel names it
// as parent.
void ProductWindow::buildProductInfoTab() {
    // The order of .tabs sets the order of the tabs, and Product Info, being first, is filled by
    // rows with .page = 1. The order in which CreateControls calls the tab builders has no bearing
    // on this, but inserting a name at the front would shift the page numbers.
    auto* TabPanelProductInfo = form().add<TabPanel>(
        {.name = "TabPanelProductInfo", .parent = "PagePanelFunction", .page = 1, .left = 15, .top = 310,
         .width = 974, .height = 363, .size = 11, .flags = SmallTabs,
         .tabs = {"Product Info", "Option", "Inventory", "Size/Color Matrix", "Others"}});
    PW_WIRE(TabPanelProductInfo, Change);
    const QString tabs = QStringLiteral("TabPanelProductInfo");

    // Code, description and barcode.
    form().add<GroupBox>({.name = "GroupBox1", .parent = tabs, .page = 1, .left = 27, .top = 349, .width = 300,
                          .height = 152});
    // A row that is not kept in a variable has no event wired in this builder. The Barcode label
    // is one, while the Description and Product Code labels are kept because they react to the
    // mouse.
    form().add<StaticText>({.name = "StaticTextProductInfoBarcode", .parent = "GroupBox1", .left = 27, .top = 470,
                            .width = 115, .height = 31, .text = "Barcode", .align = AlignRight, .flags = Multiline});
    auto* StaticTextProductInfoDescription = form().add<StaticText>(
        {.name = "StaticTextProductInfoDescription", .parent = "GroupBox1", .left = 27, .top = 408, .width = 115,
         .height = 51, .text = "Description", .align = AlignRight, .flags = Multiline});
    PW_WIRE(StaticTextProductInfoDescription, MouseUp);
    PW_WIRE(StaticTextProductInfoDescription, MouseExit);
    PW_WIRE(StaticTextProductInfoDescription, MouseEnter);
    PW_WIRE(StaticTextProductInfoDescription, MouseDown);
    auto* StaticTextProductInfoProductCode = form().add<StaticText>(
        {.name = "StaticTextProductInfoProductCode", .parent = "GroupBox1", .left = 33, .top = 371, .width = 109,
         .height = 23, .text = "Product Code", .align = AlignRight});
    PW_WIRE(StaticTextProductInfoProductCode, MouseUp);
    PW_WIRE(StaticTextProductInfoProductCode, MouseDown);
    PW_WIRE(StaticTextProductInfoProductCode, MouseEnter);
    PW_WIRE(StaticTextProductInfoProductCode, MouseExit);
    // The three fields of this group set AcceptTabs, while the two price fields further down do
    // not, so a change to Tab handling has to consider both kinds.
    auto* textProductCode = addField(form(), {.name = "textProductCode", .parent = "GroupBox1", .left = 150,
                                              .top = 372, .width = 152, .height = 21, .size = 11,
                                              .flags = AcceptTabs});
    PW_WIRE(textProductCode, KeyDown);
    PW_WIRE(textProductCode, LostFocus);
    PW_WIRE(textProductCode, GotFocus);
    auto* textDescription = addField(form(), {.name = "textDescription", .parent = "GroupBox1", .left = 150,
                                              .top = 402, .width = 152, .height = 58, .size = 11,
                                              .flags = Multiline | AcceptTabs});
    PW_WIRE(textDescription, KeyDown);
    auto* textBarcode = addField(form(), {.name = "textBarcode", .parent = "GroupBox1", .left = 150, .top = 469,
                                          .width = 152, .height = 22, .size = 11, .flags = AcceptTabs});
    PW_WIRE(textBarcode, KeyDown);

    // Colour, size and custom fields 2 and 5.
    form().add<GroupBox>({.name = "GroupBox4", .parent = tabs, .page = 1, .left = 27, .top = 505, .width = 300,
                          .height = 156});
    const QString g4 = QStringLiteral("GroupBox4");
    auto* StaticTextProductInfoSize = form().add<StaticText>(
        {.name = "StaticTextProductInfoSize", .parent = g4, .left = 33, .top = 555, .width = 88, .height = 19,
         .text = "Size", .size = 11, .align = AlignRight});
    PW_WIRE(StaticTextProductInfoSize, MouseDown);
    PW_WIRE(StaticTextProductInfoSize, MouseUp);
    PW_WIRE(StaticTextProductInfoSize, MouseEnter);
    PW_WIRE(StaticTextProductInfoSize, MouseExit);
    auto* StaticTextProductInfoColor = form().add<StaticText>(
        {.name = "StaticTextProductInfoColor", .parent = g4, .left = 33, .top = 520, .width = 88, .height = 19,
         .text = "Color", .size = 11, .align = AlignRight});
    PW_WIRE(StaticTextProductInfoColor, MouseUp);
    PW_WIRE(StaticTextProductInfoColor, MouseDown);
    PW_WIRE(StaticTextProductInfoColor, MouseEnter);
    PW_WIRE(StaticTextProductInfoColor, MouseExit);
    auto* ComboBoxColor = form().add<ComboBox>({.name = "ComboBoxColor", .parent = g4, .left = 134, .top = 520,
                                                .width = 152, .height = 28, .size = 11, .flags = AutoComplete});
    PW_WIRE(ComboBoxColor, KeyDown);
    PW_WIRE(ComboBoxColor, Change);
    auto* ComboBoxSize = form().add<ComboBox>({.name = "ComboBoxSize", .parent = g4, .left = 134, .top = 555,
                                               .width = 152, .height = 24, .size = 11, .flags = AutoComplete});
    PW_WIRE(ComboBoxSize, KeyDown);
    PW_WIRE(ComboBoxSize, Change);
    PW_WIRE(ComboBoxSize, MouseDown);
    // Adds one "+" mark of the control array cmdAddProductValue. The marks share a name and differ
    // by index, so PW_WIRE_ELEMENT is used: it sends each event to one shared handler and passes
    // the member first, which lets the handler tell the marks apart. An empty tip leaves the mark
    // without help text.
    const auto plus = [this](int index, const QString& parent, int left, int top, const QString& tip) {
        auto* member = form().add<StaticText>({.name = "cmdAddProductValue", .index = index, .parent = parent,
                                               .left = left, .top = top, .width = 15, .height = 20, .text = "+",
                                               .align = AlignCenter, .helpTag = tip});
        PW_WIRE_ELEMENT(cmdAddProductValue, member, MouseEnter);
        PW_WIRE_ELEMENT(cmdAddProductValue, member, MouseExit);
        PW_WIRE_ELEMENT(cmdAddProductValue, member, MouseDown);
    };
    // The index tells which list a mark belongs to: 0 family, 1 category, 2 color, 3 size, 4
    // custom field 1, 5 custom field 2 and 6 custom field 5. The calls are grouped by box and not
    // in index order, and an index must not be used twice.
    plus(2, g4, 291, 520, {});
    plus(3, g4, 291, 555, {});
    auto* StaticTextProductInfoCustomize2 = form().add<StaticText>(
        {.name = "StaticTextProductInfoCustomize2", .parent = g4, .left = 33, .top = 591, .width = 88, .height = 19,
         .text = "Custom Field", .size = 11, .align = AlignRight, .helpTag = "Click to edit"});
    PW_WIRE(StaticTextProductInfoCustomize2, MouseEnter);
    PW_WIRE(StaticTextProductInfoCustomize2, MouseExit);
    PW_WIRE(StaticTextProductInfoCustomize2, MouseDown);
    PW_WIRE(StaticTextProductInfoCustomize2, MouseUp);
    auto* ComboBoxCustomize2 = form().add<ComboBox>({.name = "ComboBoxCustomize2", .parent = g4, .left = 134,
                                                     .top = 591, .width = 152, .height = 23, .size = 11, .flags = AutoComplete});
    PW_WIRE(ComboBoxCustomize2, KeyDown);
    PW_WIRE(ComboBoxCustomize2, Change);
    PW_WIRE(ComboBoxCustomize2, MouseDown);
    plus(5, g4, 291, 591, {});
    auto* StaticTextProductInfoCustomize5 = form().add<StaticText>(
        {.name = "StaticTextProductInfoCustomize5", .parent = g4, .left = 33, .top = 626, .width = 88, .height = 19,
         .text = "Custom Field", .size = 11, .align = AlignRight, .helpTag = "Click to edit"});
    PW_WIRE(StaticTextProductInfoCustomize5, MouseEnter);
    PW_WIRE(StaticTextProductInfoCustomize5, MouseExit);
    PW_WIRE(StaticTextProductInfoCustomize5, MouseDown);
    PW_WIRE(StaticTextProductInfoCustomize5, MouseUp);
    auto* ComboBoxCustomize5 = form().add<ComboBox>({.name = "ComboBoxCustomize5", .parent = g4, .left = 134,
                                                     .top = 626, .width = 152, .height = 23, .size = 11, .flags = AutoComplete});
    PW_WIRE(ComboBoxCustomize5, KeyDown);
    PW_WIRE(ComboBoxCustomize5, Change);
    PW_WIRE(ComboBoxCustomize5, MouseDown);
    // Index 6 belongs to custom field 5, so the field's number cannot be worked out from the index
    // by one fixed offset: fields 1 and 2 have 4 and 5, but field 5 has 6.
    plus(6, g4, 291, 625, {});
    // Adds a small check box without a caption beside a control, hidden at first and with no event
    // wired. The page argument is 0 when the parent is a group box and 1 when the box is placed
    // straight on the tab.
    const auto batchBox = [this](const char* name, const QString& parent, int page, int left, int top) {
        form().add<CheckBox>({.name = name, .parent = parent, .page = page, .left = left, .top = top, .width = 18,
                              .height = 20, .flags = Hidden});
    };
    batchBox("cbChangeColor", g4, 0, 306, 521);
    batchBox("cbChangeSize", g4, 0, 306, 557);
    batchBox("cbChangeCustomize2", g4, 0, 306, 592);
    batchBox("cbChangeCustomize5", g4, 0, 306, 627);

    // Prices.
    form().add<GroupBox>({.name = "GroupBox5", .parent = tabs, .page = 1, .left = 334, .top = 349, .width = 286,
                          .height = 152});
    const QString g5 = QStringLiteral("GroupBox5");
    form().add<StaticText>({.name = "StaticTextProductInfoCost", .parent = g5, .left = 334, .top = 368,
                            .width = 118, .height = 25, .text = "Cost", .align = AlignRight});
    form().add<StaticText>({.name = "StaticTextProductInfoSellingPrice", .parent = g5, .left = 334, .top = 404,
                            .width = 118, .height = 25, .text = "Selling Price", .align = AlignRight});
    // Both this caption and the percentage beside it toggle the calculation on a press, each
    // through its own MouseDown handler. A change to the toggle has to reach both handlers.
    auto* StaticTextProductInfoProfitMargin = form().add<StaticText>(
        {.name = "StaticTextProductInfoProfitMargin", .parent = g5, .left = 346, .top = 468, .width = 106,
         .height = 25, .text = "Gross Margin", .size = 11, .align = AlignRight,
         .helpTag = "Click here to toggle calculation method"});
    PW_WIRE(StaticTextProductInfoProfitMargin, MouseDown);
    auto* StaticTextProfit = form().add<StaticText>({.name = "StaticTextProfit", .parent = g5, .left = 467,
                                                     .top = 468, .width = 126, .height = 25, .text = "0.00%",
                                                     .size = 11, .flags = Italic,
                                                     .helpTag = "Click here to toggle calculation method"});
    PW_WIRE(StaticTextProfit, MouseDown);
    auto* textCost = addField(form(), {.name = "textCost", .parent = g5, .left = 464, .top = 371, .width = 132,
                                       .height = 21, .size = 11});
    PW_WIRE(textCost, KeyDown);
    auto* textSellingPrice = addField(form(), {.name = "textSellingPrice", .parent = g5, .left = 464, .top = 407,
                                               .width = 132, .height = 21, .size = 11});
    PW_WIRE(textSellingPrice, KeyDown);
    // This caption and the value row after it are the two controls that CreateControls looks up by
    // name once the builders have run.
    form().add<StaticText>({.name = "StaticTextProductInfoTaxedPrice", .parent = g5, .left = 335, .top = 442,
                            .width = 118, .height = 25, .text = "Taxed Price", .size = 11, .align = AlignRight});
    form().add<StaticText>({.name = "StaticTextTaxedPrice", .parent = g5, .left = 467, .top = 442, .width = 126,
                            .height = 25, .text = "0", .size = 11, .flags = Italic});
    batchBox("cbChangeSellingPrice", g5, 0, 599, 408);

    // The picture.
    auto* ImageWellProductImage = form().add<ImageWell>({.name = "ImageWellProductImage", .parent = tabs,
                                                         .page = 1, .left = 628, .top = 356, .width = 340,
                                                         .height = 283});
    PW_WIRE(ImageWellProductImage, DropObject);
    PW_WIRE(ImageWellProductImage, Open);

    // Family, category and custom field 1.
    form().add<GroupBox>({.name = "GroupBox7", .parent = tabs, .page = 1, .left = 334, .top = 505, .width = 286,
                          .height = 156});
    const QString g7 = QStringLiteral("GroupBox7");
    form().add<StaticText>({.name = "StaticTextProductInfoFamily", .parent = g7, .left = 335, .top = 519,
                            .width = 91, .height = 19, .text = "Family", .size = 11, .align = AlignRight});
    form().add<StaticText>({.name = "StaticTextProductInfoCategory", .parent = g7, .left = 338, .top = 555,
                            .width = 88, .height = 19, .text = "Category", .size = 11, .align = AlignRight});
    auto* ComboBoxFamily = form().add<ComboBox>({.name = "ComboBoxFamily", .parent = g7, .left = 434, .top = 519,
                                                 .width = 146, .height = 23, .size = 11, .flags = AutoComplete});
    PW_WIRE(ComboBoxFamily, KeyDown);
    PW_WIRE(ComboBoxFamily, Change);
    PW_WIRE(ComboBoxFamily, MouseDown);
    auto* ComboBoxCategory = form().add<ComboBox>({.name = "ComboBoxCategory", .parent = g7, .left = 434,
                                                   .top = 555, .width = 146, .height = 23, .size = 11, .flags = AutoComplete});
    PW_WIRE(ComboBoxCategory, KeyDown);
    PW_WIRE(ComboBoxCategory, Change);
    PW_WIRE(ComboBoxCategory, MouseDown);
    plus(0, g7, 584, 519, "Click here to add item");
    plus(1, g7, 584, 555, {});
    auto* StaticTextProductInfoCustomize1 = form().add<StaticText>(
        {.name = "StaticTextProductInfoCustomize1", .parent = g7, .left = 338, .top = 591, .width = 88,
         .height = 19, .text = "Custom Field", .size = 11, .align = AlignRight, .helpTag = "Click to edit"});
    PW_WIRE(StaticTextProductInfoCustomize1, MouseEnter);
    PW_WIRE(StaticTextProductInfoCustomize1, MouseExit);
    PW_WIRE(StaticTextProductInfoCustomize1, MouseDown);
    PW_WIRE(StaticTextProductInfoCustomize1, MouseUp);
    auto* ComboBoxCustomize1 = form().add<ComboBox>({.name = "ComboBoxCustomize1", .parent = g7, .left = 434,
                                                     .top = 591, .width = 145, .height = 23, .size = 11, .flags = AutoComplete});
    PW_WIRE(ComboBoxCustomize1, KeyDown);
    PW_WIRE(ComboBoxCustomize1, Change);
    PW_WIRE(ComboBoxCustomize1, MouseDown);
    plus(4, g7, 584, 591, {});
    batchBox("cbChangeFamily", g7, 0, 599, 520);
    batchBox("cbChangeCategory", g7, 0, 599, 556);
    batchBox("cbChangeCustomize1", g7, 0, 599, 592);

    // A separate control and not a member of cmdAddProductValue: it adds a picture instead of a
    // list value, so it has its own handlers and no index.
    auto* cmdAddProductImage = form().add<StaticText>({.name = "cmdAddProductImage", .parent = tabs, .page = 1,
                                                       .left = 971, .top = 355, .width = 20, .height = 25,
                                                       .text = "+", .size = 20,
                                                       .helpTag = "Click here to add product image"});
    PW_WIRE(cmdAddProductImage, MouseDown);
    PW_WIRE(cmdAddProductImage, MouseEnter);
    PW_WIRE(cmdAddProductImage, MouseExit);
    // In the Webdings font the letter i is drawn as an information sign, so the font and the text
    // belong together. The mark begins where the product code field ends, 150 + 152 = 302, and
    // stays hidden until code shows it.
    form().add<StaticText>({.name = "stProductCodeError", .parent = tabs, .page = 1, .left = 301, .top = 373,
                            .width = 25, .height = 20, .text = "i", .font = "Webdings", .size = 20,
                            .color = QColor(0xFF, 0x05, 0x00), .align = AlignCenter, .flags = Hidden});
    // These two are children of the tab panel, so they pass page 1 where the earlier calls pass 0.
    // cbChangeCost still lines up with cbChangeSellingPrice at 599, although that one is a child
    // of the price box.
    batchBox("cbChangeCost", tabs, 1, 599, 372);
    batchBox("cbChangePhoto", tabs, 1, 970, 379);
}
// clang-format on
