// The register's invoice service page: finding stored invoices, resuming held ones, refund
// mode, and the print, void and back-date actions (page 3 of PagePanelRight).
#include "platform/EditField.h"
#include "platform/PagePanel.h"
#include "register/PosWindowForm_Pages.h"

using namespace platform;
using namespace platform::form;

// Control rows are packed by hand, one statement to a control, so each reads as one row.
// clang-format off
void PosWindow::buildInvoiceServicePage() {
    // The frame starts hidden and disabled; the find and refund modes show it.
    form().add<RoundRectangle>({.name = "RoundRectanglePOSService", .parent = "PagePanelRight", .page = 3,
                                .left = 505, .top = 85, .width = 505, .height = 643, .fill = "#454545",
                                .border = "#262626", .borderWidth = 2, .ovalWidth = 32, .ovalHeight = 32,
                                .flags = Hidden | Disabled, .locks = LockTop | LockBottom});
    const QString frame = QStringLiteral("RoundRectanglePOSService");

    auto* EditFieldSearchInvoice = form().add<EditField>(
        {.name = "EditFieldSearchInvoice", .parent = frame, .left = 520, .top = 130, .width = 475,
         .height = 24, .text = "Type here to search", .size = 14, .color = "#FFFFFF", .fill = "#717176",
         .flags = Border, .tabOrder = 1});
    POS_WIRE(EditFieldSearchInvoice, GotFocus);
    EditFieldSearchInvoice->setHintTexts(
        {QStringLiteral("Type here to search"), QStringLiteral("Type here to search for invoice")});
    POS_WIRE(EditFieldSearchInvoice, TextChange);
    POS_WIRE(EditFieldSearchInvoice, KeyDown);
    form().add<StaticText>({.name = "StaticTextPOSServiceTitle", .parent = frame, .left = 520, .top = 98,
                            .width = 475, .height = 30, .text = "POS Service", .size = 16, .color = "#FFFFFF",
                            .flags = Bold});
    // Receives the look-ups' row count; it stays hidden.
    form().add<StaticText>({.name = "StaticTextInvoiceCount", .parent = frame, .left = 924, .top = 634,
                            .width = 71, .height = 20, .text = "Find", .color = "#000000",
                            .align = AlignRight, .flags = Hidden});

    // Shown: invoice number, type, date, staff (column 10) and customer (column 13); the other
    // columns carry the rest of the look-ups' fields.
    auto* ListBoxInvoice = posform::addList(
        form(),
        {.name = "ListBoxInvoice", .parent = frame, .left = 519, .top = 271, .width = 475, .height = 276,
         .size = 11, .locks = LockTop | LockBottom, .tabOrder = 1},
        {.columns = 14, .widths = "75,85,115,0,0,0,0,0,0,0,100,0,0,100", .rowHeight = 25,
         .vertical = ListBox::GridThinDotted});
    POS_WIRE(ListBoxInvoice, CellBackgroundPaint);
    POS_WIRE(ListBoxInvoice, CellTextPaint);
    POS_WIRE(ListBoxInvoice, Change);

    // Headings of the invoice list, which has no heading row of its own.
    const auto heading = [&](const char* name, int left, const char* text) {
        form().add<StaticText>({.name = name, .parent = frame, .left = left, .top = 242, .width = 67,
                                .height = 16, .text = text, .size = 12, .color = "#EDECE9",
                                .flags = Multiline});
    };
    heading("StaticTextServicePanelInvoice", 540, "Invoice");
    heading("StaticTextServicePanelType", 622, "Type");
    heading("StaticTextServicePanelDate", 698, "Date");
    heading("StaticTextServicePanelUser", 815, "Staff");
    heading("StaticTextServicePanelCustomer", 918, "Customer");
    form().add<Separator>({.name = "SeparatorPOSService", .parent = frame, .left = 505, .top = 258,
                           .width = 505, .height = 1});

    // Lower-left action: mark refund lines (value 0), resume (value 1) or nothing (value 2).
    auto* actions = form().add<PagePanel>({.name = "ppInvoicePanelButtonPage", .parent = frame, .left = 524,
                                           .top = 658, .width = 161, .height = 59, .locks = LockBottom});
    actions->setPageCount(3);
    actions->setValue(0);
    POS_SHADOW_BUTTON(cmdMarkRefundItem, .parent = "ppInvoicePanelButtonPage", .page = 1, .left = 537,
                      .top = 669, .width = 122, .height = 35, .locks = LockTop | LockRight);
    POS_SHADOW_BUTTON(cmdResumeInvoice, .parent = "ppInvoicePanelButtonPage", .page = 2, .left = 537,
                      .top = 669, .width = 122, .height = 35, .locks = LockTop | LockRight);

    // The three list buttons on page 1 (find mode); page 2 (refund mode) is empty.
    auto* listButtons = form().add<PagePanel>({.name = "ppInvoicePanelButton1", .parent = frame, .left = 519,
                                               .top = 164, .width = 475, .height = 63});
    listButtons->setPageCount(2);
    listButtons->setValue(0);
    POS_SHADOW_BUTTON(cmdShowRecentInvoice, .parent = "ppInvoicePanelButton1", .page = 1, .left = 842,
                      .top = 178, .width = 139, .height = 35, .locks = LockTop);
    POS_SHADOW_BUTTON(cmdShowTodayInvoice, .parent = "ppInvoicePanelButton1", .page = 1, .left = 691,
                      .top = 178, .width = 139, .height = 35, .locks = LockTop);
    POS_SHADOW_BUTTON(cmdShowSavedInvoice, .parent = "ppInvoicePanelButton1", .page = 1, .left = 540,
                      .top = 178, .width = 139, .height = 35, .locks = LockTop);

    POS_CLOSE_MARK(oInvoicePanelClose, ssQuitInvoicePanel, frame, 979, 91);

    form().add<StaticText>({.name = "stMemoLabel", .parent = frame, .left = 534, .top = 559, .width = 52,
                            .height = 20, .text = "Memo :", .color = "#B9BDBD", .flags = Multiline,
                            .locks = LockBottom});
    form().add<StaticText>({.name = "stMemoText", .parent = frame, .left = 600, .top = 559, .width = 248,
                            .height = 60, .color = "#B9BDBD", .flags = Multiline, .locks = LockBottom});

    POS_SHADOW_BUTTON(cmdPrintInvoice, .parent = frame, .left = 860, .top = 669, .width = 122, .height = 35,
                      .locks = LockBottom);
    POS_SHADOW_BUTTON(cmdVoidInvoice, .parent = frame, .left = 698, .top = 669, .width = 122, .height = 35,
                      .locks = LockBottom);
    POS_SHADOW_BUTTON(cmdBackDate, .parent = frame, .left = 860, .top = 619, .width = 122, .height = 35,
                      .locks = LockBottom);
}
// clang-format on
