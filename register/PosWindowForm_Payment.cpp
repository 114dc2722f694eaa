// The register's payment page: the eight payment method tiles, the card and memo fields, the
// three amount rows, change and shortfall, the attached customer and the Pay button (page 5 of
// PagePanelRight).
#include "platform/EditField.h"
#include "register/PosWindowForm_Pages.h"

using namespace platform;
using namespace platform::form;

// Control rows are packed by hand, one statement to a control, so each reads as one row.
// clang-format off
void PosWindow::buildPaymentPage() {
    // Same rectangle as the frames of the customer and invoice service pages, so the outline stays
    // in place when the panel changes page.
    form().add<RoundRectangle>({.name = "RoundRectanglePOSProcessing", .parent = "PagePanelRight", .page = 5,
                                .left = 505, .top = 85, .width = 505, .height = 643, .fill = "#454545",
                                .border = "#262626", .borderWidth = 2, .ovalWidth = 32, .ovalHeight = 32,
                                .locks = LockTop | LockBottom});
    const QString frame = QStringLiteral("RoundRectanglePOSProcessing");

    // A method tile: a green frame, then inside it the caption that takes the press.
    const auto tile = [&](const char* name, int left, int top, const char* fill, unsigned flags = 0,
                          unsigned locks = 0) {
        // Returns nothing, as the tile itself is not wired. Only the cash tile passes flags and
        // locks; the other seven use the defaults.
        form().add<RoundRectangle>({.name = name, .parent = frame, .left = left, .top = top, .width = 208,
                                    .height = 42, .fill = fill, .borderWidth = 0, .ovalWidth = 16,
                                    .ovalHeight = 16, .flags = flags, .locks = locks});
    };
    const auto tileCaption = [&](const char* name, const char* tileName, int left, int top, int width,
                                 const char* text) {
        // Returned so that the caller can wire the press. The caption is narrower than its tile,
        // and only the caption has a press handler: in the right column it covers 789 to 974 of a
        // tile from 778 to 986, in the left column 556 to 702 of 526 to 734.
        return form().add<StaticText>({.name = name, .parent = tileName, .left = left, .top = top,
                                       .width = width, .height = 42, .text = text, .font = "Arial",
                                       .size = 16, .color = "#FFFFFF", .align = AlignCenter});
    };
    // A label in Arial, white unless another colour is given.
    const auto label = [&](const char* name, int left, int top, int width, int height, const char* text,
                           int size, int align, unsigned flags = 0, const char* color = "#FFFFFF") {
        // The colour comes after the flags, so a caller that wants another colour must pass flags
        // as well, 0 if there are none.
        form().add<StaticText>({.name = name, .parent = frame, .left = left, .top = top, .width = width,
                                .height = height, .text = text, .font = "Arial", .size = size, .color = color,
                                .align = align, .flags = flags});
    };
    // A card, approval or memo field: light text on grey.
    const auto entry = [&](const char* name, int left, int top, int height, int size, int align,
                           unsigned flags, int limit = 0) {
        return form().add<EditField>({.name = name, .parent = frame, .left = left, .top = top, .width = 208,
                                      .height = height, .size = size, .color = "#EBEBEB", .fill = "#626464",
                                      .align = align, .flags = Border | FocusRing | flags, .tabOrder = 1,
                                      .limit = limit});
    };
    // An amount field: bold white on the page's grey, without border, cleared by Escape.
    const auto amount = [&](const char* name, int left, int top, unsigned flags = 0) {
        // The fill equals the frame's #454545, so the field reads as plain text on the page;
        // recolour both together. The "0" is set before the caller wires TextChange, so making the
        // field does not run that handler.
        return form().add<EditField>({.name = name, .parent = frame, .left = left, .top = top, .width = 115,
                                      .height = 24, .text = "0", .font = "Arial", .size = 20,
                                      .color = "#FFFFFF", .fill = "#454545", .align = AlignRight,
                                      .flags = Bold | flags, .tabOrder = 1, .helpTag = "Press ESC to clear"});
    };
    const auto line = [&](const char* name, int left, int top, int width, int height) {
        form().add<Separator>({.name = name, .parent = frame, .left = left, .top = top, .width = width,
                               .height = height});
    };

    // Each column of tiles is made from the bottom up, 48 pixels apart from 254 to 110, in greens
    // that get lighter towards the top. The two custom tiles start with an empty caption, so they
    // show no method name until one is set.
    tile("RoundRectangleCustom2", 778, 254, "#419913");
    auto* StaticTextPaymentCustom2 = tileCaption("StaticTextPaymentCustom2", "RoundRectangleCustom2", 789,
                                                 254, 185, "");
    POS_WIRE(StaticTextPaymentCustom2, MouseDown);
    tile("RoundRectangleCustom", 778, 206, "#48A616");
    auto* StaticTextPaymentCustom = tileCaption("StaticTextPaymentCustom", "RoundRectangleCustom", 789, 206,
                                                185, "");
    POS_WIRE(StaticTextPaymentCustom, MouseDown);
    tile("RoundRectangleCustomerCredit", 778, 158, "#4EB11A");
    auto* StaticTextPaymentCustomerCredit = tileCaption("StaticTextPaymentCustomerCredit",
                                                        "RoundRectangleCustomerCredit", 789, 158, 185,
                                                        "Customer's Credits");
    POS_WIRE(StaticTextPaymentCustomerCredit, MouseDown);
    tile("RoundRectangleDiscover", 778, 110, "#53BC1D");
    auto* StaticTextPaymentDiscover = tileCaption("StaticTextPaymentDiscover", "RoundRectangleDiscover", 789,
                                                  110, 185, "Discover");
    POS_WIRE(StaticTextPaymentDiscover, MouseDown);

    // The ending 11 keeps these names, and so their handlers, apart from those of the other two
    // pages' close marks.
    POS_CLOSE_MARK(oInvoicePanelClose11, ssQuitInvoicePanel11, frame, 982, 88);

    // The last argument limits the field to 16 characters: sixteen digits fit, but the same number
    // written in four groups with spaces, 19 characters, does not.
    auto* EditFieldPaymentCardNumber = entry("EditFieldPaymentCardNumber", 777, 412, 32, 20, AlignCenter, 0,
                                             16);
    POS_WIRE(EditFieldPaymentCardNumber, GotFocus);
    POS_WIRE(EditFieldPaymentCardNumber, KeyDown);
    label("StaticTextPaymentCardNumber", 777, 393, 208, 20, "Card Number", 11, AlignCenter, Italic,
          "#FFF652");
    auto* EditFieldPaymentApprovalCode = entry("EditFieldPaymentApprovalCode", 777, 351, 32, 20, AlignCenter,
                                               0);
    POS_WIRE(EditFieldPaymentApprovalCode, GotFocus);
    POS_WIRE(EditFieldPaymentApprovalCode, KeyDown);
    label("StaticTextPaymentApprovalCode", 777, 332, 208, 20, "Approval Code", 11, AlignCenter, Italic,
          "#FFF652");

    // The three amount fields wire the same five events, each to its own handlers, so an event
    // added for one row has to be added to the others by hand.
    auto* EditFieldPaymentTotalCredits = amount("EditFieldPaymentTotalCredits", 607, 560);
    POS_WIRE(EditFieldPaymentTotalCredits, GotFocus);
    POS_WIRE(EditFieldPaymentTotalCredits, MouseDown);
    POS_WIRE(EditFieldPaymentTotalCredits, KeyDown);
    POS_WIRE(EditFieldPaymentTotalCredits, TextChange);
    POS_WIRE(EditFieldPaymentTotalCredits, LostFocus);
    auto* EditFieldPaymentTotalCash = amount("EditFieldPaymentTotalCash", 608, 485);
    POS_WIRE(EditFieldPaymentTotalCash, GotFocus);
    POS_WIRE(EditFieldPaymentTotalCash, KeyDown);
    POS_WIRE(EditFieldPaymentTotalCash, TextChange);
    POS_WIRE(EditFieldPaymentTotalCash, LostFocus);
    POS_WIRE(EditFieldPaymentTotalCash, MouseDown);
    label("StaticTextPaymentType_Credit", 515, 560, 81, 24, "Credits", 16, AlignRight);
    // Starts as "na" because the middle row belongs to whichever card or custom method is chosen,
    // and none is chosen yet; the rows above and below it have a fixed method.
    label("StaticTextPaymentType", 515, 522, 81, 24, "na", 16, AlignRight);
    label("StaticTextPaymentType_Cash", 515, 485, 81, 24, "Cash", 16, AlignRight);

    tile("RoundRectangleAmex", 526, 254, "#419913");
    auto* StaticTextPaymentAMEX = tileCaption("StaticTextPaymentAMEX", "RoundRectangleAmex", 556, 254, 146,
                                              "AMEX");
    POS_WIRE(StaticTextPaymentAMEX, MouseDown);
    tile("RoundRectangleMaster", 526, 206, "#48A616");
    auto* StaticTextPaymentMaster = tileCaption("StaticTextPaymentMaster", "RoundRectangleMaster", 556, 206,
                                                146,
                                                "Master");
    POS_WIRE(StaticTextPaymentMaster, MouseDown);
    tile("RoundRectangleVisa", 526, 158, "#4EB11A");
    auto* StaticTextPaymentVISA = tileCaption("StaticTextPaymentVISA", "RoundRectangleVisa", 556, 158, 146,
                                              "VISA");
    POS_WIRE(StaticTextPaymentVISA, MouseDown);
    // The only tile that starts hidden. Its caption and the F2 mark name it as their parent, so it
    // is made before them.
    tile("RoundRectangleCash", 526, 110, "#53BC1D", Hidden, LockTop);
    auto* StaticTextPaymentCash = tileCaption("StaticTextPaymentCash", "RoundRectangleCash", 556, 110, 146,
                                              "Cash");
    POS_WIRE(StaticTextPaymentCash, MouseDown);
    auto* stFunctionF2 = form().add<StaticText>({.name = "stFunctionF2", .parent = "RoundRectangleCash",
                                                 .left = 694, .top = 135, .width = 36, .height = 17,
                                                 .text = "F2", .font = "Arial", .size = 10,
                                                 .color = "#FFFFFF", .align = AlignRight, .flags = Hidden});
    // The mark is made after the caption and overlaps it from 694 to 702, and the rest of it lies
    // where the caption does not reach. A press on it therefore needs a handler of its own.
    POS_WIRE(stFunctionF2, MouseDown);

    // The height spans both fields on the right: 351 + 93 = 444, the same bottom edge as the card
    // number at 412 + 32.
    auto* EditFieldPaymentMemo = entry("EditFieldPaymentMemo", 524, 351, 93, 15, AlignLeft,
                                       Multiline | ScrollBar);
    POS_WIRE(EditFieldPaymentMemo, GotFocus);
    POS_WIRE(EditFieldPaymentMemo, KeyDown);
    label("StaticTextPaymentCardNumber1", 524, 333, 208, 20, "Memo", 11, AlignCenter, Italic, "#FFF652");

    // Of the two figures under the Change label this is the lower one, the shortfall in yellow;
    // the next row places the change above it in orange. Both start at "0".
    label("StaticTextPaymentChangeRemains", 782, 572, 209, 38, "0", 16, AlignCenter, Bold, "#FFD714");
    label("StaticTextPaymentChange", 782, 534, 209, 38, "0", 24, AlignCenter, Bold, "#FF6C00");
    label("StaticTextPaymentChangeLabel", 783, 492, 208, 27, "Change", 16, AlignCenter);
    // Why a press on a field that takes no input was refused; empty until then.
    label("StaticTextPaymentNote", 515, 608, 240, 24, "", 10, AlignLeft, Italic | Multiline, "#FFF652");
    label("stPayment_Customer_Credit_Label", 524, 667, 75, 20, "Credit", 14, AlignRight);
    // The two values start with the same words as their captions. The captions are the controls
    // ending in _Label, which end at 524 + 75 = 599, left of the values at 621.
    label("stPayment_Customer_Credit", 621, 667, 122, 20, "Credit", 14, AlignLeft);
    label("stPayment_Customer_Name", 621, 633, 122, 20, "Customer", 14, AlignLeft);
    label("stPayment_Customer_Name_Label", 524, 633, 75, 20, "Customer", 14, AlignRight);

    // The full-width lines run from 507 to 1008, which leaves the frame's 2-pixel border free on
    // both sides. The vertical line at 757 ends at 464 + 249 = 713, just across the last one at
    // 712, and the third stops at 507 + 250 = 757 to meet it.
    line("Separator1", 507, 317, 501, 1);
    line("Separator2", 507, 463, 501, 1);
    line("Separator3", 507, 606, 250, 1);
    line("SeparatorPayment4", 757, 464, 1, 249);
    line("Separator4", 507, 712, 501, 1);

    POS_SHADOW_BUTTON(cmdPay, .parent = frame, .left = 782, .top = 644, .width = 207, .height = 50);
    // The amount of the chosen card or custom method; enabled once such a method is chosen.
    auto* EditFieldPaymentTotal = amount("EditFieldPaymentTotal", 608, 522, Disabled);
    POS_WIRE(EditFieldPaymentTotal, GotFocus);
    POS_WIRE(EditFieldPaymentTotal, MouseDown);
    POS_WIRE(EditFieldPaymentTotal, KeyDown);
    POS_WIRE(EditFieldPaymentTotal, TextChange);
    POS_WIRE(EditFieldPaymentTotal, LostFocus);
    // A callback assigned directly, apart from the events wired above: it answers a press while
    // the field is disabled, which is how it starts. The lambda holds a plain pointer to the
    // window, so it must not be called once the window is gone.
    EditFieldPaymentTotal->DisabledPress = [this] { EditFieldPaymentTotal_DisabledPress(); };
    // Lies over the lower right corner of the Pay button, 949 to 985 within 782 to 989, and so is
    // made after it. Its parent is the frame, not the button, so its visibility has to be set
    // separately.
    auto* stFunctionF10 = form().add<StaticText>({.name = "stFunctionF10", .parent = frame, .left = 949,
                                                  .top = 677, .width = 36, .height = 17, .text = "F10",
                                                  .font = "Arial", .size = 10, .color = "#FFFFFF",
                                                  .align = AlignRight, .flags = Hidden});
    // A press on the mark lands on the mark and not on the button beneath it, so it is wired
    // separately.
    POS_WIRE(stFunctionF10, MouseDown);
}
// clang-format on
