// The register's customer information page: customer search and list, the four list buttons
// and the customer form with its save, delete and cancel buttons (page 4 of PagePanelRight).
#include "platform/EditField.h"
#include "register/PosWindowForm_Pages.h"

using namespace platform;
using namespace platform::form;

// Control rows are packed by hand, one statement to a control, so each reads as one row.
// clang-format off
void PosWindow::buildCustomerPage() {
    // Caption left under the frame: the frame, made after it, covers it.
    form().add<StaticText>({.name = "StaticTextServicePanelInvoice1", .parent = "PagePanelRight", .page = 4,
                            .left = 559, .top = 188, .width = 64, .height = 20, .text = "Invoice No.",
                            .size = 11, .color = "#FFFFFF"});
    // Positions are window coordinates, not offsets from the parent: the frame covers 505 to 1010
    // across and 85 to 728 down, and the rows under it give numbers in that same system. Rows
    // below name the frame or the box as parent and so need no .page.
    form().add<RoundRectangle>({.name = "RoundRectangleCustomerInformation", .parent = "PagePanelRight",
                                .page = 4, .left = 505, .top = 85, .width = 505, .height = 643,
                                .fill = "#454545", .border = "#262626", .borderWidth = 2, .ovalWidth = 32,
                                .ovalHeight = 32, .locks = LockTop | LockBottom});
    const QString frame = QStringLiteral("RoundRectangleCustomerInformation");
    form().add<StaticText>({.name = "StaticTextCustomerInfoTitle", .parent = frame, .left = 517, .top = 98,
                            .width = 200, .height = 30, .text = "Customer Information", .size = 16,
                            .color = "#FFFFFF", .flags = Bold});

    auto* EditFieldSearchCustomer = form().add<EditField>(
        {.name = "EditFieldSearchCustomer", .parent = frame, .left = 517, .top = 150, .width = 475,
         .height = 24, .text = "Type here to search", .size = 14, .color = "#FFFFFF", .fill = "#717176",
         .flags = Border, .tabOrder = 1});
    // The macro builds the handler's name from the local variable, as in
    // EditFieldSearchCustomer_GotFocus, so the locals here are spelled exactly like their controls
    // and cannot be renamed on their own.
    POS_WIRE(EditFieldSearchCustomer, GotFocus);
    EditFieldSearchCustomer->setHintTexts({QStringLiteral("Type here to search")});
    // Wired after the start text and the hint are set, so setting them while the page is built
    // does not reach the TextChange handler.
    POS_WIRE(EditFieldSearchCustomer, TextChange);
    POS_WIRE(EditFieldSearchCustomer, KeyDown);

    // ID, first name, last name, phone, e-mail, address (kept, not shown) and credit; the two
    // name columns share what the fixed columns leave.
    auto* ListBoxCustomer = posform::addList(
        form(),
        {.name = "ListBoxCustomer", .parent = frame, .left = 517, .top = 210, .width = 475, .height = 84,
         .size = 10, .locks = LockTop | LockBottom, .tabOrder = 1},
        {.columns = 7, .widths = "50,,,100,120,0,70", .vertical = ListBox::GridThinDotted});
    // The fixed columns take 50 + 100 + 120 + 0 + 70 = 340 of the 475 pixels, which leaves the two
    // name columns about 67 each, less what a scroll bar takes. The address still counts as a
    // column at width 0, so credit is the seventh.
    POS_WIRE(ListBoxCustomer, CellBackgroundPaint);
    POS_WIRE(ListBoxCustomer, DoubleClick);
    POS_WIRE(ListBoxCustomer, KeyDown);
    POS_WIRE(ListBoxCustomer, Change);

    // Headings of the customer list, which has no heading row of its own.
    const auto heading = [&](const char* name, int left, int top, int width, const char* text) {
        form().add<StaticText>({.name = name, .parent = frame, .left = left, .top = top, .width = width,
                                .height = 14, .text = text, .size = 11, .color = "#DDDDDD"});
    };
    // The lefts follow the column edges of the list, 4 to 7 pixels in: ID starts at 517, the names
    // at 567, phone at 517 + 50 + 135 = 702, e-mail at 802 and credit at 922. Nothing ties the two
    // together, so new column widths mean moving these by hand.
    heading("StaticText45", 571, 184, 102, "First / Last Name");
    heading("StaticText46", 926, 183, 66, "Credit");
    heading("StaticText47", 709, 183, 85, "Phone");
    heading("StaticText48", 806, 183, 85, "Email");
    heading("StaticText49", 523, 184, 36, "ID");

    form().add<StaticText>({.name = "StaticTextSelectedCustomer", .parent = frame, .left = 742, .top = 99,
                            .width = 246, .height = 30, .color = "#FFF85A", .align = AlignRight,
                            .flags = Hidden | Bold});
    // Holder of the ID of the customer in the form; "0" is none or a new customer.
    form().add<StaticText>({.name = "stCustomerID", .parent = frame, .left = 531, .top = 307, .width = 100,
                            .height = 20, .text = "0", .color = "#000000", .flags = Hidden});
    form().add<Separator>({.name = "SeparatorCustomer", .parent = frame, .left = 505, .top = 200,
                           .width = 521, .height = 1});
    // The macro keeps its two locals in a block of its own, so later code has to reach the circle
    // and the cross by name. The ending 1 keeps those names, and their handlers, apart from the
    // invoice service page's oInvoicePanelClose and ssQuitInvoicePanel.
    POS_CLOSE_MARK(oInvoicePanelClose1, ssQuitInvoicePanel1, frame, 979, 91);

    // This and the next two buttons stand 110 pixels apart and end at 894 + 98 = 992, the right
    // edge of the list. Their parent is the frame, so disabling the form's box does not touch
    // them.
    POS_SHADOW_BUTTON(cmdCustomerEdit, .parent = frame, .left = 674, .top = 304, .width = 98, .height = 38,
                      .locks = LockBottom);
    POS_SHADOW_BUTTON(cmdCustomerNewCustomer, .parent = frame, .left = 784, .top = 304, .width = 98,
                      .height = 38, .locks = LockBottom);
    POS_SHADOW_BUTTON(cmdCustomerAttachToInvoice, .parent = frame, .left = 894, .top = 304, .width = 98,
                      .height = 38, .locks = LockBottom);

    // The customer form's box: disabling it disables every field and button inside.
    form().add<RectangleShape>({.name = "RectangleCustomerPanelCustomerInformation", .parent = frame,
                                .left = 510, .top = 357, .width = 488, .height = 365, .fill = "#454545",
                                .borderWidth = 0, .locks = LockBottom});
    const QString box = QStringLiteral("RectangleCustomerPanelCustomerInformation");
    const auto caption = [&](const char* name, int left, int top, int width, int height, const char* text) {
        // Right alignment ends each caption 7 pixels before its field: 536 + 85 = 621 against 628
        // in the left column, 764 + 80 = 844 against 851 in the right one. Keep left + width at
        // 621 or 844 when a caption changes.
        form().add<StaticText>({.name = name, .parent = box, .left = left, .top = top, .width = width,
                                .height = height, .text = text, .color = "#DDDDDD", .align = AlignRight});
    };
    // Returns the field, unlike caption, because the caller still has to wire its events; extra
    // adds flags to the border and focus ring that all these fields share.
    const auto field = [&](const char* name, int left, int top, int width, int height, int tabOrder,
                           unsigned extra = 0) {
        return form().add<EditField>({.name = name, .parent = box, .left = left, .top = top, .width = width,
                                      .height = height, .color = "#000000", .fill = "#FFFFFF",
                                      .flags = Border | FocusRing | extra, .tabOrder = tabOrder});
    };

    caption("StaticTextCustomerPanelAddress", 531, 526, 90, 20, "Address");
    caption("StaticTextCustomerPanelEmail", 541, 500, 80, 23, "Email");
    caption("StaticTextCustomerPanelPhone", 547, 407, 74, 22, "Phone");
    caption("StaticTextCustomerPanelLastName", 764, 373, 80, 22, "Last Name");
    caption("StaticTextCustomerPanelFirstName", 536, 374, 85, 22, "First Name");

    // Tab order comes from the tabOrder number, not from the order of the statements: the address
    // is made first but holds 6, while the first name, made fifth, holds 0.
    auto* EditFieldCustomerAddress = field("EditFieldCustomerAddress", 628, 531, 357, 53, 6,
                                           Multiline | ScrollBar);
    POS_WIRE(EditFieldCustomerAddress, KeyDown);
    POS_WIRE(EditFieldCustomerAddress, GotFocus);
    auto* EditFieldCustomerEmail = field("EditFieldCustomerEmail", 628, 499, 357, 22, 4);
    POS_WIRE(EditFieldCustomerEmail, KeyDown);
    POS_WIRE(EditFieldCustomerEmail, GotFocus);
    auto* EditFieldCustomerPhone = field("EditFieldCustomerPhone", 628, 404, 127, 22, 2);
    POS_WIRE(EditFieldCustomerPhone, KeyDown);
    POS_WIRE(EditFieldCustomerPhone, GotFocus);
    auto* EditFieldCustomerLastName = field("EditFieldCustomerLastName", 851, 373, 134, 22, 1);
    POS_WIRE(EditFieldCustomerLastName, KeyDown);
    POS_WIRE(EditFieldCustomerLastName, GotFocus);
    // Only the two name fields of this form raise LostFocus, so this pair is the hook for work
    // that waits until a name has been entered.
    POS_WIRE(EditFieldCustomerLastName, LostFocus);
    auto* EditFieldCustomerFirstName = field("EditFieldCustomerFirstName", 628, 373, 127, 22, 0);
    POS_WIRE(EditFieldCustomerFirstName, KeyDown);
    POS_WIRE(EditFieldCustomerFirstName, GotFocus);
    POS_WIRE(EditFieldCustomerFirstName, LostFocus);

    caption("StaticTextCustomerPanelIDNumber", 760, 407, 84, 22, "ID Number");
    auto* EditFieldCustomerIDNumber = field("EditFieldCustomerIDNumber", 851, 404, 134, 22, 3, AcceptTabs);
    POS_WIRE(EditFieldCustomerIDNumber, KeyDown);
    POS_WIRE(EditFieldCustomerIDNumber, GotFocus);
    caption("StaticTextCustomerPanelIssuedRenewed", 513, 438, 108, 20, "Issued/Renewed");
    auto* EditFieldCustomerIssuedRenewed = field("EditFieldCustomerIssuedRenewed", 628, 436, 127, 22, 5);
    POS_WIRE(EditFieldCustomerIssuedRenewed, KeyDown);
    POS_WIRE(EditFieldCustomerIssuedRenewed, GotFocus);
    auto* EditFieldCustomerIssuedExpires = field("EditFieldCustomerIssuedExpires", 851, 436, 134, 22, 18);
    POS_WIRE(EditFieldCustomerIssuedExpires, KeyDown);
    POS_WIRE(EditFieldCustomerIssuedExpires, GotFocus);
    caption("StaticTextCustomerPanelIssuedExpires", 772, 438, 72, 20, "Expires");
    auto* EditFieldCustomerCompany = field("EditFieldCustomerCompany", 628, 467, 357, 22, 1);
    POS_WIRE(EditFieldCustomerCompany, GotFocus);
    POS_WIRE(EditFieldCustomerCompany, KeyDown);
    // Go by the text: the control is named after the issued date but captions the company.
    caption("StaticTextCustomerPanelIssuedRenewed1", 516, 466, 105, 20, "Company");

    // The three form buttons are children of the box, so they are disabled together with the
    // fields. They are made from right to left, the first ending at 913 + 70 = 983.
    POS_SHADOW_BUTTON(cmdCustomerAdd, .parent = box, .left = 913, .top = 678, .width = 70, .height = 38,
                      .locks = LockBottom);
    POS_SHADOW_BUTTON(cmdCustomerDelete, .parent = box, .left = 836, .top = 678, .width = 70, .height = 38,
                      .locks = LockBottom);
    POS_SHADOW_BUTTON(cmdCustomerCancel, .parent = box, .left = 760, .top = 678, .width = 70, .height = 38,
                      .locks = LockBottom);

    // Duplicate-name mark: an information sign in red beside the first name.
    form().add<StaticText>({.name = "stCustomerNameError", .parent = box, .left = 523, .top = 375,
                            .width = 25, .height = 20, .text = "i", .font = "Webdings", .size = 20,
                            .color = "#FF0500", .align = AlignCenter, .flags = Hidden});
    auto* EditFieldCustomerNote = field("EditFieldCustomerNote", 628, 595, 357, 60, 1, Multiline | ScrollBar);
    POS_WIRE(EditFieldCustomerNote, KeyDown);
    POS_WIRE(EditFieldCustomerNote, GotFocus);
    caption("StaticTextCustomerPanelNote", 531, 592, 90, 20, "Notes");
    // Ends at 628 + 90 = 718, short of the Cancel button at 760. It has to stay that narrow
    // because its lower part, 678 to 688, is level with the buttons.
    auto* EditFieldCustomerCredit = field("EditFieldCustomerCredit", 628, 666, 90, 22, 1);
    POS_WIRE(EditFieldCustomerCredit, KeyDown);
    POS_WIRE(EditFieldCustomerCredit, GotFocus);
    caption("StaticTextCustomerPanelNote1", 531, 667, 90, 20, "Credit");

    // Leftmost of the four list buttons, 562 to 660, though made last. Its parent is the frame, so
    // unlike the form's own buttons it stays enabled when the box is disabled.
    POS_SHADOW_BUTTON(cmdCustomerShowRelatedInvoices, .parent = frame, .left = 562, .top = 304, .width = 98,
                      .height = 38, .locks = LockBottom);
}
// clang-format on
