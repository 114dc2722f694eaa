// The register's sale-line frame on the left: the line list with its headings, the amount
// panel with the first controls of its totals page, and the start-over and check-out buttons.
#include "platform/PagePanel.h"
#include "register/PosWindowForm_Pages.h"

using namespace platform;
using namespace platform::form;

// Control rows are packed by hand, one statement to a control, so each reads as one row.
// clang-format off
void PosWindow::buildLineFrame() {
    form().add<RoundRectangle>({.name = "rrInvoiceFrame", .left = 18, .top = 85, .width = 470, .height = 643,
                                .fill = "#878787", .border = "#262626", .borderWidth = 1, .ovalWidth = 34,
                                .ovalHeight = 34, .locks = LockLeft | LockTop | LockRight | LockBottom});
    const QString frame = QStringLiteral("rrInvoiceFrame");

    POS_SHADOW_BUTTON(cmdCheckOut, .parent = frame, .left = 244, .top = 670, .width = 232, .height = 50,
                      .locks = LockBottom);
    form().add<StaticText>({.name = "stOrder", .parent = frame, .left = 36, .top = 96, .width = 77,
                            .height = 20, .text = "Invoice", .font = "Arial", .size = 11, .color = "#FFFFFF",
                            .locks = LockLeft | LockTop | LockRight});
    form().add<StaticText>({.name = "stInvoiceItemCount", .parent = frame, .left = 323, .top = 96,
                            .width = 143, .height = 20, .text = "Something here", .font = "Arial", .size = 11,
                            .color = "#FFFFFF", .align = AlignRight, .locks = LockTop | LockRight});
    POS_SHADOW_BUTTON(cmdStartOver, .parent = frame, .left = 29, .top = 670, .width = 213, .height = 50,
                      .locks = LockBottom);

    form().add<RoundRectangle>({.name = "RoundRectangleProductList", .parent = frame, .left = 29, .top = 116,
                                .width = 447, .height = 542, .fill = "#575757", .border = "#545454",
                                .borderWidth = 1, .ovalWidth = 26, .ovalHeight = 26,
                                .locks = LockLeft | LockTop | LockRight | LockBottom});
    const QString box = QStringLiteral("RoundRectangleProductList");

    // The sale: 21 text columns, of which code, description, quantity, discount and line
    // total show; the hidden ones carry the line's data for the register.
    auto* ListBoxLine = posform::addList(
        form(),
        {.name = "ListBoxLine", .parent = box, .left = 30, .top = 147, .width = 445, .height = 363,
         .font = "Helvetica", .size = 15, .locks = LockLeft | LockTop | LockRight | LockBottom,
         .tabOrder = 0},
        {.columns = 21, .widths = "0,100,,40,0,60,90,0,0,0,0,0,0,0,0,0,0,0,0,0,0", .rowHeight = 30,
         .vertical = ListBox::GridThinDotted});
    POS_WIRE(ListBoxLine, KeyDown);
    POS_WIRE(ListBoxLine, Change);
    POS_WIRE(ListBoxLine, DoubleClick);
    POS_WIRE(ListBoxLine, CellTextPaint);
    POS_WIRE(ListBoxLine, CellBackgroundPaint);

    // Headings of the sale lines, which have no heading row of their own.
    const auto heading = [&](const char* name, int left, int top, int width, const char* text, int align,
                             unsigned locks) {
        form().add<StaticText>({.name = name, .parent = box, .left = left, .top = top, .width = width,
                                .height = 20, .text = text, .font = "Arial", .size = 11, .color = "#EBEBEB",
                                .align = align, .locks = locks});
    };
    heading("stInvoiceProductCode", 43, 126, 83, "Code", AlignLeft, LockLeft);
    heading("stInvoiceDescription", 144, 127, 88, "Desc", AlignLeft, LockLeft);
    heading("stInvoiceTotal", 396, 127, 66, "Total", AlignRight, LockRight);
    heading("stInvoiceDisc", 330, 127, 44, "Disc", AlignRight, LockRight);
    heading("stInvoiceQty", 281, 127, 30, "Qty", AlignRight, LockRight);

    // Page 1 totals, page 2 refund amounts, page 3 discount presets.
    auto* amounts = form().add<PagePanel>({.name = "PagePanelAmount", .parent = box, .left = 33, .top = 512,
                                           .width = 440, .height = 143,
                                           .locks = LockLeft | LockRight | LockBottom, .tabOrder = 6});
    amounts->setPageCount(3);
    amounts->setValue(0);
    const auto total = [&](const char* name, int left, int top, int width, const char* text, int size,
                           const char* color, unsigned locks) {
        form().add<StaticText>({.name = name, .parent = "PagePanelAmount", .page = 1, .left = left,
                                .top = top, .width = width, .height = 20, .text = text, .font = "Arial",
                                .size = size, .color = color, .align = AlignRight, .locks = locks});
    };
    total("StaticTextTaxName", 43, 554, 188, "tax", 20, "#D3D3D3", LockRight | LockBottom);
    total("StaticTextAmountPanelSubtotal", 83, 524, 148, "Subtotal", 20, "#D3D3D3", LockRight | LockBottom);
    total("StaticTextSubtotal", 258, 524, 57, "0.00", 22, "#D3D3D3", LockRight | LockBottom);
    total("StaticTextTax", 258, 554, 57, "0.00", 22, "#D3D3D3", LockRight | LockBottom);
    total("StaticTextTax2Name", 43, 584, 188, "Tax", 20, "#D3D3D3", LockRight | LockBottom);
    total("StaticTextTotal", 254, 619, 57, "0.00", 23, "#FFFFFF", LockBottom);
}
// clang-format on
