// The product window's navigation bar and its supplier, purchase-order entry and purchase-order
// management pages, laid out and wired.
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/GroupBox.h"
#include "platform/PagePanel.h"
#include "platform/ProgressWheel.h"
#include "platform/PushButton.h"
#include "platform/Shapes.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "products/ProductWindowForm.h"

using namespace platform;
using namespace platform::form;
using productform::addField;
using productform::addList;

namespace {
// Builds the navigation bar and pages 2, 3 and 4 of PagePanelFunction, which must already have
// been added. The bar's rows name no page as parent, so the bar stays in view whichever page is
// showing. Repeated rows go through lambdas local to each builder, and a lambda that returns its
// control lets the caller wire it. Coordinates are those of the window's content throughout, also
// for rows inside a box or an inner panel.
const QColor kHeading(0x7A, 0x7D, 0x7D);
// Lighter than kHeading and used just for the two size 16 headings of the management page.
const QColor kManageHeading(0x9D, 0xA1, 0xA1);
} // namespace

// clang-format off
void ProductWindow::buildNavigationBar() {
    // Hidden at first. It ends at 847 + 37 = 884, in the gap before the Close button at 909, so
    // showing it covers no button.
    form().add<ProgressWheel>({.name = "ProgressWheelBusy", .left = 847, .top = 12, .width = 37, .height = 31,
                               .flags = Hidden});
    // Draws the rounded background of one button. Only the left edge varies, and the control is
    // returned so that the caller can wire the hover events to it.
    const auto box = [this](const char* name, int left) {
        return form().add<RoundRectangle>({.name = name, .left = left, .top = 5, .width = 80, .height = 45,
                                           .fill = QColor(0x45, 0x45, 0x45), .border = QColor(0, 0, 0),
                                           .borderWidth = 0, .ovalWidth = 20, .ovalHeight = 20});
    };
    // Adds the caption on top of a background. Callers pass the background's left edge plus 6, and
    // the width of 68 is 80 less 6 on either side, so the text is centered: 17 gives 23, 109 gives
    // 115. Moving a button means changing both numbers.
    const auto label = [this](const char* name, const char* parent, int left, const char* text) {
        return form().add<StaticText>({.name = name, .parent = parent, .left = left, .top = 5, .width = 68,
                                       .height = 45, .text = text, .size = 11, .color = QColor(0xDD, 0xDD, 0xDD),
                                       .align = AlignCenter});
    };
    // Each button is a pair: the rectangle gets MouseEnter and MouseExit, the caption gets
    // MouseDown. The rectangle is added first because the caption names it as parent.
    auto* RoundRectangle1 = box("RoundRectangle1", 17);
    PW_WIRE(RoundRectangle1, MouseEnter);
    PW_WIRE(RoundRectangle1, MouseExit);
    auto* cmdProduct = label("cmdProduct", "RoundRectangle1", 23, "Product");
    PW_WIRE(cmdProduct, MouseDown);
    auto* RoundRectangle2 = box("RoundRectangle2", 109);
    PW_WIRE(RoundRectangle2, MouseEnter);
    PW_WIRE(RoundRectangle2, MouseExit);
    auto* cmdSupplier = label("cmdSupplier", "RoundRectangle2", 115, "Supplier");
    PW_WIRE(cmdSupplier, MouseDown);
    auto* RoundRectangle3 = box("RoundRectangle3", 909);
    PW_WIRE(RoundRectangle3, MouseEnter);
    PW_WIRE(RoundRectangle3, MouseExit);
    auto* cmdClose = label("cmdClose", "RoundRectangle3", 915, "Close");
    PW_WIRE(cmdClose, MouseDown);
    // The numbers in the names do not follow the screen. The left group stands 92 apart, at 17,
    // 109, 201 and 293, and holds rectangles 1, 2, 4 and 5, while rectangle 3 is the Close button
    // at the far right.
    auto* RoundRectangle4 = box("RoundRectangle4", 201);
    PW_WIRE(RoundRectangle4, MouseEnter);
    PW_WIRE(RoundRectangle4, MouseExit);
    auto* cmdPurchaseOrder = label("cmdPurchaseOrder", "RoundRectangle4", 207, "Produce P.O.");
    PW_WIRE(cmdPurchaseOrder, MouseDown);
    // Left off after opening: its first firing finds the hint text and does nothing.
    auto* TimerStartSearch1 = form().add<Timer>({.name = "TimerStartSearch1"});
    TimerStartSearch1->setPeriod(800);
    TimerStartSearch1->setMode(Timer::ModeOff);
    PW_WIRE(TimerStartSearch1, Action);
    auto* RoundRectangle5 = box("RoundRectangle5", 293);
    PW_WIRE(RoundRectangle5, MouseEnter);
    PW_WIRE(RoundRectangle5, MouseExit);
    auto* cmdPurchaseOrderManage = label("cmdPurchaseOrderManage", "RoundRectangle5", 299, "Manage P.O.");
    PW_WIRE(cmdPurchaseOrderManage, MouseDown);
    // Unlike TimerStartSearch1, this timer starts in ModeMultiple, so its handler must expect to
    // be called before anything has been typed into a search field.
    auto* TimerStartSearchPO = form().add<Timer>({.name = "TimerStartSearchPO"});
    TimerStartSearchPO->setPeriod(800);
    TimerStartSearchPO->setMode(Timer::ModeMultiple);
    PW_WIRE(TimerStartSearchPO, Action);
    // Hidden and placed at 1051, beyond the content's width of 1005, so it takes no room in the
    // layout.
    form().add<StaticText>({.name = "StaticText32", .left = 1051, .top = 236, .width = 100, .height = 20,
                            .text = "Untitled", .color = QColor(0, 0, 0), .flags = Hidden});
}

void ProductWindow::buildSupplierPage() {
    // The whole supplier page hangs on this box. Rows inside it need no page number; StaticText6
    // is attached to the panel itself and therefore repeats .page = 2.
    form().add<GroupBox>({.name = "GroupBox8", .parent = "PagePanelFunction", .page = 2, .left = 15, .top = 60,
                          .width = 972, .height = 635});
    const QString g8 = QStringLiteral("GroupBox8");
    // Captures g8 by reference, as the other lambdas of this builder do. That holds because they
    // run only while the builder does; none of them may be kept for a later callback.
    const auto heading = [this, &g8](const char* name, int left, int top, int width, const char* text) {
        form().add<StaticText>({.name = name, .parent = g8, .left = left, .top = top, .width = width, .height = 20,
                                .text = text, .color = kHeading, .align = AlignCenter});
    };
    const auto label = [this, &g8](const char* name, int top, const char* text) {
        form().add<StaticText>({.name = name, .parent = g8, .left = 440, .top = top, .width = 100, .height = 20,
                                .text = text, .align = AlignRight});
    };
    // The defaults describe a one-line field of height 22, and only the address passes its own
    // height and flags. Labels end at 440 + 100 = 540, which leaves a gap of 12 before the fields
    // at 552.
    const auto field = [this, &g8](const char* name, int top, int height = 22, unsigned flags = 0) {
        return addField(form(), {.name = name, .parent = g8, .left = 552, .top = top, .width = 360,
                                 .height = height, .flags = flags});
    };
    heading("StaticText39", 89, 141, 309, "Search");
    auto* EditFieldSupplierSearch = addField(form(), {.name = "EditFieldSupplierSearch", .parent = g8, .left = 89,
                                                      .top = 166, .width = 309, .height = 29});
    PW_WIRE(EditFieldSupplierSearch, TextChange);
    // The empty part after the comma in "0," is the second column's entry. The first column has no
    // width, so the second has the list's whole width to itself.
    auto* ListboxSupplierList = addList(form(), {.name = "ListboxSupplierList", .parent = g8, .left = 89,
                                                 .top = 198, .width = 309, .height = 355},
                                        {.columns = 2, .widths = "0,", .rowHeight = 40});
    PW_WIRE(ListboxSupplierList, CellBackgroundPaint);
    PW_WIRE(ListboxSupplierList, RowChosen);
    form().add<StaticText>({.name = "StaticText6", .parent = "PagePanelFunction", .page = 2, .left = 123,
                            .top = 559, .width = 100, .height = 20});
    heading("StaticText3", 552, 139, 360, "Supplier Info");
    label("StaticText5", 168, "Company");
    // The supplier fields have no events wired here, so typing in them calls no handler. The
    // page's actions start from the three buttons, the search field and the list.
    field("EditFieldSupplierName", 164);
    label("StaticText38", 201, "Tax Number");
    field("EditFieldSupplierTaxNumber", 196);
    label("StaticText4", 236, "Address");
    // Four-sided room was planned for several lines: 232 + 146 = 378, which stays clear of the
    // Contact Person heading at 409.
    field("EditFieldSupplierAddress", 232, 146, Multiline | ScrollBar);
    heading("StaticText1", 552, 409, 360, "Contact Person");
    label("StaticText2", 433, "Name");
    field("EditFieldSupplierContactName", 430);
    label("StaticText37", 465, "Phone");
    field("EditFieldSupplierContactPhone", 462);
    label("StaticText36", 499, "Mobile");
    field("EditFieldSupplierContactMobile", 496);
    label("StaticText35", 533, "Email");
    field("EditFieldSupplierContactEmail", 530);
    const auto button = [this, &g8](const char* name, int left, int width, const char* text) {
        return form().add<PushButton>({.name = name, .parent = g8, .left = left, .top = 635, .width = width,
                                       .height = 20, .text = text});
    };
    auto* PushButtonNewSupplier = button("PushButtonNewSupplier", 558, 106, "New Supplier");
    PW_WIRE(PushButtonNewSupplier, Action);
    // PushButton1 is the supplier page's Delete button, so its handler is PushButton1_Action.
    auto* PushButton1 = button("PushButton1", 688, 100, "Delete");
    PW_WIRE(PushButton1, Action);
    auto* PushButtonSave = button("PushButtonSave", 812, 100, "Save");
    PW_WIRE(PushButtonSave, Action);
}

void ProductWindow::buildPOEntryPage() {
    form().add<GroupBox>({.name = "GroupBox9", .parent = "PagePanelFunction", .page = 3, .left = 7, .top = 60,
                          .width = 992, .height = 635});
    const QString g9 = QStringLiteral("GroupBox9");
    // The text "po" is just what the label holds until a number is set.
    form().add<StaticText>({.name = "stPOInfoPONum", .parent = g9, .left = 751, .top = 75, .width = 233,
                            .height = 24, .text = "po", .size = 16, .align = AlignRight, .flags = Bold});
    const auto button = [this, &g9](const char* name, int left, const char* text) {
        return form().add<PushButton>({.name = name, .parent = g9, .left = left, .top = 664, .width = 121,
                                       .height = 20, .text = text});
    };
    // pbPONewPO1 prints the order, while pbPONewPO, one character shorter, starts a new one. Check
    // the caption before changing either handler.
    auto* pbPONewPO1 = button("pbPONewPO1", 16, "Print PO");
    PW_WIRE(pbPONewPO1, Action);
    auto* pbPONewPO = button("pbPONewPO", 597, "New PO");
    PW_WIRE(pbPONewPO, Action);
    auto* pbPOCancel = button("pbPOCancel", 730, "Cancel");
    PW_WIRE(pbPOCancel, Action);
    auto* pbPOSave = button("pbPOSave", 863, "Save");
    PW_WIRE(pbPOSave, Action);
    // Takes the parent and page as arguments because it serves both kinds of parent: the pages of
    // the inner panel, with page 1 or 2, and group boxes, with page 0.
    const auto heading = [this](const char* name, const QString& parent, int page, int left, int top, int width,
                                const char* text) {
        form().add<StaticText>({.name = name, .parent = parent, .page = page, .left = left, .top = top,
                                .width = width, .height = 20, .text = text, .color = kHeading,
                                .align = AlignCenter});
    };
    const auto small = [this](const char* name, const QString& parent, int left, int top, int width, int height,
                              const char* text, unsigned flags = 0) {
        form().add<StaticText>({.name = name, .parent = parent, .left = left, .top = top, .width = width,
                                .height = height, .text = text, .size = 11, .flags = flags});
    };

    // Product pick area.
    form().add<GroupBox>({.name = "GroupBox11", .parent = g9, .left = 16, .top = 105, .width = 462, .height = 268});
    const QString g11 = QStringLiteral("GroupBox11");
    // A page panel inside page 3 of the outer one. Rows that name it as parent give its own page
    // numbers: 1 is the product search and 2 the size and color list. It ends at 115 + 204 = 319,
    // exactly where the price and quantity captions begin.
    auto* ppSearchPanelPO = form().add<PagePanel>({.name = "ppSearchPanelPO", .parent = g11, .left = 23, .top = 115,
                                                   .width = 447, .height = 204});
    ppSearchPanelPO->setPageCount(2);
    ppSearchPanelPO->setValue(0);
    heading("StaticText47", "ppSearchPanelPO", 1, 31, 118, 430, "Search for Product");
    // The hint is the field's real text at the start, so code that reads the field has to tell it
    // apart from a search term. If the wording changes here, any comparison with it must change
    // too.
    auto* EditFieldSearchTerm = addField(form(), {.name = "EditFieldSearchTerm", .parent = "ppSearchPanelPO",
                                                  .page = 1, .left = 31, .top = 139, .width = 432, .height = 20,
                                                  .text = "Type here to search", .size = 12,
                                                  .color = QColor(0x56, 0x56, 0x56)});
    PW_WIRE(EditFieldSearchTerm, GotFocus);
    PW_WIRE(EditFieldSearchTerm, TextChange);
    PW_WIRE(EditFieldSearchTerm, KeyDown);
    // Six columns: the first has no width, the fixed ones take 60 + 50 + 50 + 60 = 220 of 432, and
    // 212 remain for the third.
    auto* ListBoxSearch = addList(form(), {.name = "ListBoxSearch", .parent = "ppSearchPanelPO", .page = 1,
                                           .left = 31, .top = 158, .width = 432, .height = 152, .size = 11},
                                  {.columns = 6, .widths = "0,60,,50,50,60", .vertical = ListBox::GridThinSolid});
    PW_WIRE(ListBoxSearch, CellBackgroundPaint);
    PW_WIRE(ListBoxSearch, CellTextPaint);
    PW_WIRE(ListBoxSearch, KeyDown);
    PW_WIRE(ListBoxSearch, DoubleClick);
    PW_WIRE(ListBoxSearch, RowChosen);
    heading("StaticText57", "ppSearchPanelPO", 2, 31, 118, 430, "Pick a size and color");
    // Starts with a single column and with neither widths nor heading texts, unlike the other
    // lists of this page.
    auto* ListboxMatrixPO = addList(form(), {.name = "ListboxMatrixPO", .parent = "ppSearchPanelPO", .page = 2,
                                             .left = 31, .top = 139, .width = 432, .height = 171},
                                    {.columns = 1, .heading = true});
    PW_WIRE(ListboxMatrixPO, CellBackgroundPaint);
    PW_WIRE(ListboxMatrixPO, CellClick);
    PW_WIRE(ListboxMatrixPO, CellTextPaint);
    PW_WIRE(ListboxMatrixPO, KeyDown);
    PW_WIRE(ListboxMatrixPO, DoubleClick);
    PW_WIRE(ListboxMatrixPO, SortColumn);
    // Price, quantity and the Add button are children of the surrounding box and not of the inner
    // panel, so they stay in place while the panel switches between search and size and color.
    small("StaticText48", g11, 32, 319, 98, 20, "Price");
    addField(form(), {.name = "efPOProductPrice", .parent = g11, .left = 32, .top = 339, .width = 105, .height = 22});
    small("StaticText49", g11, 176, 319, 53, 20, "Quantity");
    auto* efPOProductQty = addField(form(), {.name = "efPOProductQty", .parent = g11, .left = 176, .top = 339,
                                             .width = 105, .height = 22});
    PW_WIRE(efPOProductQty, KeyDown);
    auto* pbPOAddProduct = form().add<PushButton>({.name = "pbPOAddProduct", .parent = g11, .left = 382,
                                                   .top = 339, .width = 81, .height = 22, .text = "Add",
                                                   .helpTag = "Add this product to current P.O."});
    PW_WIRE(pbPOAddProduct, Action);

    // Item list.
    form().add<GroupBox>({.name = "GroupBox12", .parent = g9, .left = 490, .top = 105, .width = 499, .height = 268});
    const QString g12 = QStringLiteral("GroupBox12");
    heading("StaticText41", g12, 0, 499, 118, 485, "Items");
    // The trailing comma in the widths matters: it supplies the empty eleventh entry that .columns
    // = 11 calls for. The fixed entries add up to 480 of 485, so nearly all of the width goes to
    // the second to seventh columns.
    auto* lbPOItemList = addList(form(), {.name = "lbPOItemList", .parent = g12, .left = 499, .top = 139,
                                          .width = 485, .height = 171, .size = 9},
                                 {.columns = 11, .widths = "0,60,180,60,60,60,60,0,0,0,", .heading = true,
                                  .rowHeight = 30, .vertical = ListBox::GridThinSolid});
    // Eight headings for eleven columns. The first seven match the id column and the six visible
    // ones, Amount falls on a column of width 0, and the last three columns get no heading text.
    // Reordering the headings has to go along with the widths.
    lbPOItemList->setHeadings({"id", "Code", "Description", "Color", "Size", "Qty", "Unit Price", "Amount"});
    PW_WIRE(lbPOItemList, CellBackgroundPaint);
    PW_WIRE(lbPOItemList, KeyDown);
    form().add<StaticText>({.name = "StaticText50", .parent = g12, .left = 762, .top = 314, .width = 100,
                            .height = 20, .text = "Total", .size = 11, .align = AlignRight, .flags = Hidden});
    // In spite of its name this is not an email label: it stands to the right of the Total
    // caption, starts as "0" and is hidden like that caption. The supplier's email label is
    // stPOInfoEmail.
    small("stPOInfoEmail1", g12, 894, 314, 55, 20, "0", Hidden);
    auto* pbRemove = form().add<PushButton>({.name = "pbRemove", .parent = g12, .left = 505, .top = 339,
                                             .width = 80, .height = 20, .text = "Remove"});
    PW_WIRE(pbRemove, Action);

    // Supplier block.
    form().add<GroupBox>({.name = "GroupBox10", .parent = g9, .left = 16, .top = 390, .width = 462, .height = 254});
    const QString g10 = QStringLiteral("GroupBox10");
    heading("StaticText46", g10, 0, 26, 401, 444, "Supplier");
    small("StaticText8", g10, 48, 449, 100, 20, "Supplier");
    auto* cbPOInfoSupplier = form().add<ComboBox>({.name = "cbPOInfoSupplier", .parent = g10, .left = 186,
                                                   .top = 449, .width = 261, .height = 26,
                                                   .flags = AutoComplete});
    PW_WIRE(cbPOInfoSupplier, Change);
    // Written out in full because the handler's name ends in TextChanged while the event is
    // TextChange. PW_WIRE would look for cbPOInfoSupplier_TextChange.
    form().on<Event::TextChange>(cbPOInfoSupplier, QStringLiteral("cbPOInfoSupplier_TextChanged"), this,
                                 &ProductWindow::cbPOInfoSupplier_TextChanged);
    PW_WIRE(cbPOInfoSupplier, LostFocus);
    PW_WIRE(cbPOInfoSupplier, KeyDown);
    small("StaticText43", g10, 48, 481, 100, 20, "Contact Person");
    // The value labels of this block start with one or two letters as text. These are shown until
    // other text is set, so the labels need filling or clearing before the page is used.
    small("stPOInfoContactPerson", g10, 186, 481, 261, 20, "cp");
    small("StaticText44", g10, 48, 513, 100, 20, "Phone");
    small("stPOInfoPhone", g10, 186, 513, 261, 20, "p");
    small("StaticText45", g10, 48, 545, 100, 20, "Email");
    small("stPOInfoEmail", g10, 186, 545, 261, 20, "e");
    small("StaticText42", g10, 48, 577, 100, 20, "Address");
    small("stPOInfoAddress", g10, 186, 577, 261, 57, "a", Multiline);

    // Terms block.
    form().add<GroupBox>({.name = "GroupBox13", .parent = g9, .left = 490, .top = 390, .width = 499, .height = 254});
    const QString g13 = QStringLiteral("GroupBox13");
    heading("StaticText51", g13, 0, 517, 401, 444, "Payment and Shipping Terms");
    // Adds a caption and its field as one row. The first argument is the caption's control name
    // and the fourth its visible text. The caption is set 2 lower than the field to line up with
    // the text in it: a top of 447 puts the caption at 449.
    const auto term = [&](const char* label, const char* name, int top, const char* text, int height = 22,
                          unsigned flags = 0) {
        small(label, g13, 531, top + 2, 98, 20, text);
        addField(form(), {.name = name, .parent = g13, .left = 643, .top = top, .width = 306, .height = height,
                          .flags = flags});
    };
    term("StaticText52", "efPOPaymentTerms", 447, "Payment Terms");
    term("StaticText53", "efPOShippingTerms", 479, "Shipping Terms");
    // The delivery date is a plain edit field like the other terms. Nothing in this row restricts
    // it to a date, so code that reads it has to deal with empty or free text.
    term("StaticText54", "efPODeliveryDate", 511, "Delivery Date");
    // The last term is taller and scrolls. It ends at 543 + 85 = 628, inside the box, whose lower
    // edge is at 390 + 254 = 644.
    term("StaticText55", "efPOCondition", 543, "Condition", 85, Multiline | ScrollBar);
}

void ProductWindow::buildPOManagePage() {
    form().add<GroupBox>({.name = "GroupBox14", .parent = "PagePanelFunction", .page = 4, .left = 7, .top = 60,
                          .width = 992, .height = 635});
    const QString g14 = QStringLiteral("GroupBox14");
    form().add<StaticText>({.name = "StaticText40", .parent = g14, .left = 30, .top = 93, .width = 373,
                            .height = 20, .text = "Search for PO", .size = 16, .color = kManageHeading,
                            .align = AlignCenter});
    // Starts empty, without the hint text that the product search field on the entry page has, so
    // here the field's text can be taken as the search term directly.
    auto* efSearchPO = addField(form(), {.name = "efSearchPO", .parent = g14, .left = 14, .top = 125, .width = 403,
                                         .height = 29});
    PW_WIRE(efSearchPO, TextChange);
    // The id and supplierID columns have width 0, so a row can carry both keys without showing
    // them. The visible fixed columns take 240 of 403, which leaves 163 for the supplier's name.
    auto* lbPOList = addList(form(), {.name = "lbPOList", .parent = g14, .left = 14, .top = 156, .width = 403,
                                      .height = 351, .size = 11},
                             {.columns = 6, .widths = "0,80,,80,80,0", .heading = true, .rowHeight = 30,
                              .vertical = ListBox::GridThinSolid});
    lbPOList->setHeadings({"id", "PO", "Supplier", "Date", "Status", "supplierID"});
    PW_WIRE(lbPOList, CellBackgroundPaint);
    PW_WIRE(lbPOList, RowChosen);
    PW_WIRE(lbPOList, CellTextPaint);
    form().add<StaticText>({.name = "StaticText9", .parent = g14, .left = 44, .top = 511, .width = 137,
                            .height = 20});
    // The flags argument gives each box its starting state. It is part of the row, so it is set
    // before the caller wires Action.
    const auto status = [this, &g14](const char* name, int left, int width, const char* text, unsigned flags) {
        return form().add<CheckBox>({.name = name, .parent = g14, .left = left, .top = 512, .width = width,
                                     .height = 20, .text = text, .size = 11, .flags = flags});
    };
    // Only Pending starts ticked, so the list's filter begins with pending orders. The cbOP at the
    // start of these three names has to be kept, because the handlers' names are built from it.
    auto* cbOPSearchOptionPending = status("cbOPSearchOptionPending", 177, 75, "Pending", Checked);
    PW_WIRE(cbOPSearchOptionPending, Action);
    // The caption reads Void although the control's name says Cancelled; both refer to the same
    // filter choice.
    auto* cbOPSearchOptionCancelled = status("cbOPSearchOptionCancelled", 256, 63, "Void", 0);
    PW_WIRE(cbOPSearchOptionCancelled, Action);
    auto* cbOPSearchOptionCompleted = status("cbOPSearchOptionCompleted", 325, 92, "Completed", 0);
    PW_WIRE(cbOPSearchOptionCompleted, Action);
    form().add<StaticText>({.name = "StaticText56", .parent = g14, .left = 461, .top = 93, .width = 510,
                            .height = 20, .text = "Items", .size = 16, .color = kManageHeading,
                            .align = AlignCenter});
    // The status column is wide enough for the longest status badge, "Partial-Delivery".
    auto* lbPOItemList1 = addList(form(), {.name = "lbPOItemList1", .parent = g14, .left = 436, .top = 156,
                                           .width = 558, .height = 351, .size = 10,
                                           .helpTag = "Hold down the Command key to select multiple items. "},
                                  {.columns = 10, .widths = "0,0,0,60,,110,40,50,104,60", .heading = true,
                                   .rowHeight = 30, .vertical = ListBox::GridThinSolid});
    // Several items can be selected at once, so handlers that work on the selection have to go
    // through the rows and not stop at the first.
    lbPOItemList1->setMultipleSelection(true);
    lbPOItemList1->setHeadings({"id", "poid", "productID", "Code", "Description", "Size/Color", "Qty", "Price",
                                "Status", "Delivered"});
    PW_WIRE(lbPOItemList1, CellBackgroundPaint);
    PW_WIRE(lbPOItemList1, CellTextPaint);
    form().add<StaticText>({.name = "StaticText10", .parent = g14, .left = 475, .top = 510, .width = 137,
                            .height = 20});
    // The tip comes before the height, so a call that changes the height must also pass a tip. No
    // button starts disabled, so a handler can run while nothing is selected in the lists.
    const auto button = [this, &g14](const char* name, int left, int width, const char* text,
                                     const char* tip = "", int height = 20) {
        return form().add<PushButton>({.name = name, .parent = g14, .left = left, .top = 600, .width = width,
                                       .height = height, .text = text, .helpTag = tip});
    };
    // The seven buttons form two groups. The three under the order list, from 30 to 403, act on a
    // whole order, and the four from 461 onward act on items.
    auto* PushButton2 = button("PushButton2", 30, 110, "Print PO");
    PW_WIRE(PushButton2, Action);
    auto* pbPOVoid = button("pbPOVoid", 153, 110, "Void PO");
    PW_WIRE(pbPOVoid, Action);
    // pbPOVoid1 is the Force Complete button and does not void anything by its caption; voiding an
    // order belongs to pbPOVoid and voiding items to pbPOVoidItem.
    auto* pbPOVoid1 = button("pbPOVoid1", 276, 127, "Force Complete");
    PW_WIRE(pbPOVoid1, Action);
    auto* pbPOEditItem = button("pbPOEditItem", 461, 120, "Edit Item", "To update a selected PO item.");
    PW_WIRE(pbPOEditItem, Action);
    auto* pbPOVoidItem = button("pbPOVoidItem", 593, 120, "Void Items", "To void the selected items.");
    PW_WIRE(pbPOVoidItem, Action);
    auto* pbPOSetDelivered = button("pbPOSetDelivered", 725, 120, "Set Delivery",
                                    "To mark the selected items as delivered.");
    PW_WIRE(pbPOSetDelivered, Action);
    auto* pbPOBuildInventory = button("pbPOBuildInventory", 851, 120, "Build Stock",
                                      "Build inventory for the selected items.", 21);
    PW_WIRE(pbPOBuildInventory, Action);
    // Checked although hidden and disabled, so code that reads the box finds the warning turned on
    // from the start. The user cannot change it until the box is both shown and enabled.
    auto* cbPOReceiveWarning = form().add<CheckBox>({.name = "cbPOReceiveWarning", .parent = g14, .left = 30,
                                                     .top = 660, .width = 190, .height = 20,
                                                     .text = "Turn warning message on.", .size = 11,
                                                     .flags = Hidden | Disabled | Checked});
    PW_WIRE(cbPOReceiveWarning, Action);
}
// clang-format on
