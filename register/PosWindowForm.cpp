// The register form's own share: the hidden totals fields, the right-hand page panel with the
// login page, and the controls created last (amount pages, invoice frame labels, top bar,
// clock, cash drawer). One builder call per control row, in creation order, then its events.
#include <utility>

#include "common/ccShadowButton.h"
#include "platform/EditField.h"
#include "platform/FormBuilder.h"
#include "platform/PagePanel.h"
#include "platform/ProgressWheel.h"
#include "platform/Shapes.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "register/PosWindow.h"

using namespace platform;
using namespace platform::form;

// The rows are laid out as the form tables read; the formatter would put a field per line.
// clang-format off

namespace {

// The first-login note. The built-in account's password is a setting and is never shown, so
// the note names it instead of spelling it out.
const QString kLoginNote = QStringLiteral(
    "Dear customer:\r\rPlease enter \"root\" and the default password to login.\r\r\"root\" is "
    "the default account. Please change the password and / or create another user account to "
    "prevent unauthorized access.\r");

// Every shadow button of the form is designed with both its colours black; the window's opening
// gives them their own.
ccShadowButton* shadowButton(FormBuilder& b, FormRow row) {
    // The row arrives by value, so this overwrites a copy and the caller's row stays as it was. A
    // fill or border colour written in a button's row would be lost here, so colours must be set
    // on the returned button instead.
    row.fill = row.border = QColor(Qt::black);
    // The pointer is handed back so that the caller can wire events to the button.
    return b.add<ccShadowButton>(row);
}

// A label that dims while another window is in front, so the cashier sees the register is not in use.
template <class Label = StaticText, class... Args>
Label* dimmingLabel(FormBuilder& b, const FormRow& row, Args&&... args) {
    // Arguments after the row are forwarded to the builder behind it. The discount presets use
    // this to pass their index along with their own label class, while plain labels pass nothing
    // extra.
    auto* label = b.add<Label>(row, std::forward<Args>(args)...);
    // Dimming is switched on through the created object, not through the row, so a label added
    // with b.add directly does not get it from here.
    label->setDimsWhenInactive(true);
    return label;
}

} // namespace

// These fields carry the Hidden flag and name no parent or page. They hold starting texts such as
// "0" and "0.00", and their places, for instance left 1265 and top 1194, lie well outside the 1024
// wide top bar and the page panel that ends at 83 + 663 = 746.
void PosWindow::buildHiddenControls() {
    FormBuilder& b = form();
    b.add<StaticText>({.name = "StaticText5", .left = 264, .top = 769, .width = 96, .height = 20,
                       .text = "Discount", .font = "Geneva", .size = 16, .color = 0xFFFFFF,
                       .align = AlignRight, .flags = Hidden | Disabled});
    // The local variable has the same name as the control because POS_WIRE is given just that one
    // name and the event. Renaming one without the other would break the match.
    auto* EditFieldDiscount = b.add<EditField>({.name = "EditFieldDiscount", .left = 1265, .top = 1194,
                                                .width = 146, .height = 29, .text = "0", .font = "Geneva",
                                                .size = 20, .color = 0xFFFFFF, .fill = 0x53BC1D,
                                                .align = AlignRight, .flags = Hidden | Disabled | FocusRing,
                                                .tabOrder = 6});
    // The events are wired although the field starts hidden and disabled, so its handlers are
    // already in place whatever state it is given later.
    POS_WIRE(EditFieldDiscount, GotFocus);
    POS_WIRE(EditFieldDiscount, KeyDown);
    b.add<StaticText>({.name = "StaticTextInvoiceTotal", .left = 1256, .top = 1243, .width = 145,
                       .height = 20, .text = "0.00", .font = "Geneva", .size = 23, .color = 0xFFFFFF,
                       .align = AlignRight, .flags = Hidden | Bold});
    b.add<StaticText>({.name = "StaticText42", .left = 1094, .top = 1237, .width = 118, .height = 20,
                       .text = "Invoice Total", .font = "Geneva", .size = 16, .color = 0xFFFFFF,
                       .align = AlignRight, .flags = Hidden});
}

// The login page refers to this panel by the string "PagePanelRight", so a change of name here
// must be repeated in the row of rrLoginPanelFrame. The panel is created before the controls that
// it holds.
void PosWindow::buildPagePanelRight() {
    // The panel is locked to the top, right and bottom but not to the left, so it follows the
    // window's right edge and grows in height while its width stays at 512.
    auto* panel = form().add<PagePanel>({.name = "PagePanelRight", .left = 504, .top = 83, .width = 512,
                                         .height = 663, .locks = LockTop | LockRight | LockBottom});
    // The page count is set before the value, so that the pages exist by the time one of them is
    // selected.
    panel->setPageCount(5);
    panel->setValue(0);
}

// The page is nested by name: the outer frame sits in the panel, the inner box in the frame, and
// the fields in the box. Positions are nevertheless window coordinates, not offsets from the
// parent: cmdLogin at left 710 and top 309 stands 194 right of and 192 below the box's corner at
// 516, 117. A control moved to another parent keeps its numbers.
void PosWindow::buildLoginPage() {
    FormBuilder& b = form();
    // The frame spans 505 to 1010 across and 85 to 728 down, which keeps it inside the panel's 504
    // to 1016 and 83 to 746. Locking both top and bottom lets it stretch along with the panel.
    b.add<RoundRectangle>({.name = "rrLoginPanelFrame", .parent = "PagePanelRight", .page = 1, .left = 505,
                           .top = 85, .width = 505, .height = 643, .fill = 0x969696, .border = 0x262626,
                           .borderWidth = 1, .ovalWidth = 34, .ovalHeight = 34, .locks = LockTop | LockBottom});
    b.add<StaticText>({.name = "StaticTextPosVer", .parent = "rrLoginPanelFrame", .page = 1, .left = 825,
                       .top = 97, .width = 164, .height = 20, .text = "Tillvik Version: ", .size = 11,
                       .color = 0xFFFFFF, .align = AlignRight, .locks = LockTop});
    b.add<StaticText>({.name = "StaticText21", .parent = "rrLoginPanelFrame", .page = 1, .left = 523,
                       .top = 96, .width = 234, .height = 20, .text = "Login", .size = 11, .color = 0xFFFFFF,
                       .locks = LockTop});
    // This box is the parent of the login controls below and must stretch with the frame, hence
    // the same pair of locks. Each nested row still states page 1 itself as well as its parent.
    b.add<RoundRectangle>({.name = "RoundRectangleProductSearch2", .parent = "rrLoginPanelFrame", .page = 1,
                           .left = 516, .top = 117, .width = 482, .height = 541, .fill = 0x646464,
                           .border = 0x545454, .borderWidth = 1, .ovalWidth = 20, .ovalHeight = 20,
                           .locks = LockTop | LockBottom});
    auto* cmdLogin = shadowButton(b, {.name = "cmdLogin", .parent = "RoundRectangleProductSearch2", .page = 1,
                                      .left = 710, .top = 309, .width = 87, .height = 36,
                                      .locks = LockTop | LockRight});
    POS_WIRE(cmdLogin, MouseDown);
    POS_WIRE(cmdLogin, MouseUp);
    // Caption and field share a top of 235. The right-aligned caption ends at 622 + 67 = 689,
    // which leaves 12 pixels before the field at 701; the login row at top 187 uses the same
    // columns.
    b.add<StaticText>({.name = "StaticText33", .parent = "RoundRectangleProductSearch2", .page = 1,
                       .left = 622, .top = 235, .width = 67, .height = 20, .text = "Password",
                       .color = 0xFFFFFF, .align = AlignRight});
    // Creation order differs from screen order: the password field comes first here although it
    // stands below the login field. The tab orders, 2 here and 4 there, are written out and do not
    // follow from the positions.
    auto* EditFieldPwd = b.add<EditField>({.name = "EditFieldPwd", .parent = "RoundRectangleProductSearch2",
                                           .page = 1, .left = 701, .top = 235, .width = 162, .height = 21,
                                           .color = Qt::black, .fill = 0xFFFFFF,
                                           .flags = Border | FocusRing | Password, .tabOrder = 2});
    POS_WIRE(EditFieldPwd, KeyDown);
    b.add<StaticText>({.name = "StaticText34", .parent = "RoundRectangleProductSearch2", .page = 1,
                       .left = 622, .top = 187, .width = 67, .height = 20, .text = "Login", .color = 0xFFFFFF,
                       .align = AlignRight});
    // This field has the same border and focus ring as the password field but not the Password
    // flag, so the name stays readable while it is typed.
    auto* EditFieldLogin = b.add<EditField>({.name = "EditFieldLogin",
                                             .parent = "RoundRectangleProductSearch2", .page = 1, .left = 701,
                                             .top = 187, .width = 162, .height = 21, .color = Qt::black,
                                             .fill = 0xFFFFFF, .flags = Border | FocusRing, .tabOrder = 4});
    POS_WIRE(EditFieldLogin, KeyDown);
    // Multiline is needed because the note contains its own line breaks. The note is locked to the
    // bottom only, so it keeps its distance from the box's lower edge, 658 - (431 + 207) = 20,
    // when the box stretches.
    b.add<StaticText>({.name = "StaticTextLoginNote", .parent = "RoundRectangleProductSearch2", .page = 1,
                       .left = 584, .top = 431, .width = 347, .height = 207, .text = kLoginNote,
                       .color = 0xFFFFFF, .flags = Multiline, .locks = LockBottom});
}

// The amount panel's three pages share one area: page 1 has the totals and the discount button,
// page 2 the refund figures, page 3 the discount presets with their reset and close buttons. The
// rows are not grouped strictly by page, since page 1 controls also follow the refund page, so
// sorting them would change the creation order. The last two labels belong to the invoice frame
// and have no page.
void PosWindow::buildAmountPages() {
    FormBuilder& b = form();
    // The panel's name is kept once for the rows of all three pages. The lambda below captures it
    // by reference, which holds because the lambda is used only inside this method.
    const QString amounts = QStringLiteral("PagePanelAmount");
    dimmingLabel(b, {.name = "StaticTextAmountPanelTotal", .parent = amounts, .page = 1, .left = 53,
                     .top = 619, .width = 176, .height = 20, .text = "Total", .font = "Arial", .size = 23,
                     .color = 0xFFFFFF, .align = AlignRight, .locks = LockBottom});
    // The refund page: Arial, right-aligned; amounts locked right, captions locked left.
    auto refundLabel = [&](const char* name, int left, int top, int width, const char* text, int size,
                           QRgb color, unsigned locks) {
        // The label's pointer is dropped, so a refund label that needs an event cannot be wired
        // through this helper. The height stays 20 for both text sizes in use, 18 and 23.
        dimmingLabel(b, {.name = name, .parent = amounts, .page = 2, .left = left, .top = top,
                         .width = width, .height = 20, .text = text, .font = "Arial", .size = size,
                         .color = color, .align = AlignRight, .locks = locks});
    };
    // The amounts end at 249 + 67 = 316 and the captions at 134 + 95 = 229, so 20 pixels separate
    // the columns at the designed width. With their opposite locks, that gap widens as the panel
    // does.
    refundLabel("StaticTextRefundTotal", 249, 626, 67, "0.00", 23, 0xFFFFFF, LockRight);
    refundLabel("StaticTextRefundPanelTotal", 134, 626, 95, "Total", 23, 0xFFFFFF, LockLeft);
    refundLabel("StaticTextReturnTax", 249, 582, 67, "0.00", 23, 0xD3D3D3, LockRight);
    refundLabel("StaticTextRefundValue", 249, 545, 67, "0.00", 23, 0xD3D3D3, LockRight);
    refundLabel("StaticTextRefundPanelRefund", 134, 546, 95, "Refund", 18, 0xD3D3D3, LockLeft);
    refundLabel("StaticTextRefundPanelTax", 134, 582, 95, "Tax", 18, 0xD3D3D3, LockLeft);
    // This label serves as a small button: it has no button class behind it, just a MouseDown
    // handler.
    auto* stTaxExempt = dimmingLabel(b, {.name = "stTaxExempt", .parent = amounts, .page = 1, .left = 371,
                                         .top = 626, .width = 100, .height = 20, .text = "<",
                                         .font = "Arial", .size = 12, .color = 0xD3D3D3,
                                         .align = AlignRight, .locks = LockRight | LockBottom});
    POS_WIRE(stTaxExempt, MouseDown);
    dimmingLabel(b, {.name = "StaticText2Tax", .parent = amounts, .page = 1, .left = 258, .top = 584,
                     .width = 57, .height = 20, .text = "0.00", .font = "Arial", .size = 22,
                     .color = 0xD3D3D3, .align = AlignRight, .locks = LockRight | LockBottom});

    // The presets in their designed creation order; element i shows preset i + 1.
    struct Preset {
        // The index is zero-based and travels with its position, so the list below can be in any
        // order without moving a preset on screen.
        int index, left, top;
    };
    // The presets form two columns 140 apart and three rows 45 apart, filled downwards: element i
    // stands at left 139 + 140 * (i / 3) and top 524 + 45 * (i % 3). Element 4 thus gets 279 and
    // 569. Element 2 is created last, so putting the list in numerical order would alter the
    // creation order.
    for (const Preset& p : {Preset{0, 139, 524}, Preset{1, 139, 569}, Preset{3, 279, 524},
                            Preset{4, 279, 569}, Preset{5, 279, 614}, Preset{2, 139, 614}}) {
        // All six elements share one name and are told apart by index. The index is passed twice,
        // in the row for the builder and as the extra argument after it, and the two must agree.
        auto* e = dimmingLabel<cmdInvoiceDiscount1>(b, {.name = "cmdInvoiceDiscount1", .index = p.index,
                                                        .parent = amounts, .page = 3, .left = p.left,
                                                        .top = p.top, .width = 75, .height = 22,
                                                        .text = "Empty", .font = "Arial", .size = 20,
                                                        .color = 0xD3D3D3, .align = AlignCenter,
                                                        .flags = Bold, .locks = LockRight | LockBottom},
                                                    p.index);
        // The variable cannot carry the control's name here, because that name is the class, so
        // this macro takes the shared name and the element's pointer separately.
        POS_WIRE_ELEMENT(cmdInvoiceDiscount1, e, MouseDown);
        POS_WIRE_ELEMENT(cmdInvoiceDiscount1, e, MouseUp);
    }
    auto* cmdDiscountReset = shadowButton(b, {.name = "cmdDiscountReset", .parent = amounts, .page = 3,
                                              .left = 396, .top = 619, .width = 62, .height = 19,
                                              .locks = LockTop | LockRight});
    POS_WIRE(cmdDiscountReset, MouseDown);
    POS_WIRE(cmdDiscountReset, MouseUp);
    // This button has exactly the place and size of cmdDiscount on page 1 (396, 525, 62 by 19), so
    // one takes the other's spot when the page changes. Move both together.
    auto* cmdDiscountClose = shadowButton(b, {.name = "cmdDiscountClose", .parent = amounts, .page = 3,
                                              .left = 396, .top = 525, .width = 62, .height = 19,
                                              .locks = LockTop | LockRight});
    POS_WIRE(cmdDiscountClose, MouseDown);
    POS_WIRE(cmdDiscountClose, MouseUp);
    auto* cmdDiscount = shadowButton(b, {.name = "cmdDiscount", .parent = amounts, .page = 1, .left = 396,
                                         .top = 525, .width = 62, .height = 19, .locks = LockTop | LockRight});
    POS_WIRE(cmdDiscount, MouseDown);
    POS_WIRE(cmdDiscount, MouseUp);
    // In Webdings the character "3" is drawn as an arrow, not a digit. Changing the font alone
    // would put a plain 3 on the screen.
    auto* stShowDiscount = dimmingLabel(b, {.name = "stShowDiscount", .parent = amounts, .page = 1,
                                            .left = 455, .top = 524, .width = 25, .height = 23, .text = "3",
                                            .font = "Webdings", .size = 20, .color = 0x909090,
                                            .align = AlignRight, .locks = LockRight | LockBottom,
                                            .helpTag = "Show / Hide Discount Button"});
    POS_WIRE(stShowDiscount, MouseDown);

    dimmingLabel(b, {.name = "stInvoiceCustomer", .parent = "rrInvoiceFrame", .left = 103, .top = 96,
                     .width = 239, .height = 20, .text = "cust", .font = "Arial", .size = 11,
                     .color = 0xFFFFFF, .align = AlignCenter, .locks = LockLeft | LockTop | LockRight});
    // The label starts hidden but is wired at once, so showing it is enough to make it clickable.
    auto* stFunctionF1 = dimmingLabel(b, {.name = "stFunctionF1", .parent = "rrInvoiceFrame", .left = 435,
                                          .top = 700, .width = 36, .height = 17, .text = "F1",
                                          .font = "Arial", .size = 10, .color = 0xFFFFFF,
                                          .align = AlignRight, .flags = Hidden,
                                          .locks = LockRight | LockBottom});
    POS_WIRE(stFunctionF1, MouseDown);
}

// The bar comes first because the buttons, the busy wheel and the on-hold badge name it as their
// parent. The clock, its timer, the serial port and the drawer label follow without a parent.
void PosWindow::buildTopBar() {
    FormBuilder& b = form();
    // The bar starts one pixel above the window and ends at -1 + 65 = 64, clear of the clock at
    // 68. Left and right locks together make it widen with the window.
    b.add<RectangleShape>({.name = "Rectangle1", .left = 0, .top = -1, .width = 1024, .height = 65,
                           .fill = 0x939393, .border = Qt::black, .borderWidth = 0,
                           .locks = LockLeft | LockTop | LockRight});
    // The function buttons at their designed places; the access level places them again.
    auto button = [&b](const char* name, int left, unsigned locks) {
        // The buttons share top, size and parent, so just the left edge and the locks vary. At a
        // width of 87 and steps of 89 or 90, neighbours are 2 or 3 pixels apart: cmdProduct ends
        // at 18 + 87 = 105 and cmdSupplier starts at 107.
        return shadowButton(b, {.name = name, .parent = "Rectangle1", .left = left, .top = 10, .width = 87,
                                .height = 45, .locks = locks});
    };
    // This is the one button locked to the right, so it stays at the bar's far end while the
    // others keep their distance from the left.
    auto* cmdLogout = button("cmdLogout", 918, LockTop | LockRight);
    POS_WIRE(cmdLogout, MouseUp);
    POS_WIRE(cmdLogout, MouseDown);
    auto* cmdProduct = button("cmdProduct", 18, LockLeft | LockTop);
    POS_WIRE(cmdProduct, MouseUp);
    POS_WIRE(cmdProduct, MouseDown);
    auto* cmdSupplier = button("cmdSupplier", 107, LockLeft | LockTop);
    POS_WIRE(cmdSupplier, MouseDown);
    POS_WIRE(cmdSupplier, MouseUp);
    auto* cmdPO = button("cmdPO", 197, LockLeft | LockTop);
    POS_WIRE(cmdPO, MouseDown);
    POS_WIRE(cmdPO, MouseUp);
    auto* cmdCompanySetup = button("cmdCompanySetup", 287, LockLeft | LockTop);
    POS_WIRE(cmdCompanySetup, MouseDown);
    POS_WIRE(cmdCompanySetup, MouseUp);
    auto* cmdReport = button("cmdReport", 376, LockLeft | LockTop);
    POS_WIRE(cmdReport, MouseDown);
    POS_WIRE(cmdReport, MouseUp);
    auto* cmdUserSetup = button("cmdUserSetup", 466, LockLeft | LockTop);
    POS_WIRE(cmdUserSetup, MouseDown);
    POS_WIRE(cmdUserSetup, MouseUp);
    auto* cmdSave = button("cmdSave", 556, LockLeft | LockTop);
    POS_WIRE(cmdSave, MouseDown);
    POS_WIRE(cmdSave, MouseUp);
    auto* cmdFindInvoice = button("cmdFindInvoice", 645, LockLeft | LockTop);
    POS_WIRE(cmdFindInvoice, MouseDown);
    POS_WIRE(cmdFindInvoice, MouseUp);
    // cmdCustomer is created before cmdRefund although it stands to the right of it, at 825
    // against 735. The calls follow creation order, not the order on screen.
    auto* cmdCustomer = button("cmdCustomer", 825, LockLeft | LockTop);
    POS_WIRE(cmdCustomer, MouseDown);
    POS_WIRE(cmdCustomer, MouseUp);
    auto* cmdRefund = button("cmdRefund", 735, LockLeft | LockTop);
    POS_WIRE(cmdRefund, MouseDown);
    POS_WIRE(cmdRefund, MouseUp);

    b.add<ProgressWheel>({.name = "ProgressWheelBusy", .parent = "Rectangle1", .left = 1006, .top = 25,
                          .width = 19, .height = 20, .flags = Hidden, .locks = LockTop | LockRight});
    // The badge covers 620 to 648 and so overlaps the end of cmdSave (643) and the start of
    // cmdFindInvoice (645). It is created after both buttons; keep that order, as it can decide
    // which control lies in front.
    auto* rrOnHoldItems = b.add<RoundRectangle>({.name = "rrOnHoldItems", .parent = "Rectangle1", .left = 620,
                                                 .top = 0, .width = 28, .height = 23, .fill = 0xF28E0F,
                                                 .border = 0x9EA2A2, .borderWidth = 0, .ovalWidth = 20,
                                                 .ovalHeight = 20});
    POS_WIRE(rrOnHoldItems, MouseEnter);
    POS_WIRE(rrOnHoldItems, MouseExit);
    POS_WIRE(rrOnHoldItems, MouseDown);
    auto* stOnHoldItems = dimmingLabel(b, {.name = "stOnHoldItems", .parent = "rrOnHoldItems", .left = 623,
                                           .top = 3, .width = 22, .height = 18, .text = "9",
                                           .font = "Geneva", .size = 12, .color = 0xFFFFFF,
                                           .align = AlignCenter, .flags = Bold,
                                           .helpTag = "Find invoice on hold"});
    // The label fills 22 by 18 of the badge's 28 by 23 pixels, so most clicks on the badge land on
    // the label. It therefore needs a MouseDown of its own next to the badge's.
    POS_WIRE(stOnHoldItems, MouseDown);
    // "6" is again a Webdings arrow. Being a label and not a shadow button, it has enter and exit
    // events wired as well as the mouse button ones.
    auto* cmdGoFullScreen = dimmingLabel(b, {.name = "cmdGoFullScreen", .parent = "Rectangle1",
                                             .left = 1005, .top = 3, .width = 19, .height = 20, .text = "6",
                                             .font = "Webdings", .size = 20, .color = 0x545454,
                                             .align = AlignCenter, .locks = LockRight,
                                             .helpTag = "Min / Max Tillvik's main windows"});
    POS_WIRE(cmdGoFullScreen, MouseDown);
    POS_WIRE(cmdGoFullScreen, MouseExit);
    POS_WIRE(cmdGoFullScreen, MouseEnter);
    POS_WIRE(cmdGoFullScreen, MouseUp);

    // The text is a pattern that stands in until a time is written. The label ends at 68 + 15 =
    // 83, exactly where the right-hand page panel begins, so a taller clock would run into the
    // panel.
    dimmingLabel(b, {.name = "stClock", .left = 778, .top = 68, .width = 225, .height = 15,
                     .text = "mmm-dd HH:nn", .font = "Arial", .size = 11, .color = 0xB8B8B8,
                     .align = AlignRight, .locks = LockTop | LockRight});
    auto* TimerClock = b.add<Timer>({.name = "TimerClock"});
    TimerClock->setPeriod(1000);
    // The timer has to repeat; in a single-shot mode the clock would stop after its first update.
    TimerClock->setMode(Timer::ModeMultiple);
    POS_WIRE(TimerClock, Action);
    // The port's line settings are fixed by the serial port; the device is chosen at open.
    b.add<SerialPortControl>({.name = "SerialCashDrawer"});
    // The semicolon is drawn as a Wingdings symbol. The label starts hidden with its four events
    // already wired, and its locks hold it in the window's lower left corner.
    auto* cmdOpenDrawer = dimmingLabel(b, {.name = "cmdOpenDrawer", .left = 26, .top = 724, .width = 25,
                                           .height = 20, .text = ";", .font = "Wingdings", .size = 25,
                                           .color = 0xEBEBEB, .align = AlignCenter, .flags = Hidden,
                                           .locks = LockLeft | LockBottom,
                                           .helpTag = "Open Cash Drawer (require adminstrator password)"});
    POS_WIRE(cmdOpenDrawer, MouseDown);
    POS_WIRE(cmdOpenDrawer, MouseExit);
    POS_WIRE(cmdOpenDrawer, MouseEnter);
    POS_WIRE(cmdOpenDrawer, MouseUp);
}
// clang-format on
