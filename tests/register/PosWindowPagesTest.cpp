// The register form's customer, invoice service, payment, shortcut, search and sale-line
// areas: every control by name and index with its kind, place, parent and page, the creation
// order, the designer values that behaviour relies on, the locks, and the wired events.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QMouseEvent>
#include <QSet>
#include <gtest/gtest.h>

#include "common/ccShadowButton.h"
#include "platform/EditField.h"
#include "platform/FormBuilder.h"
#include "platform/ListBox.h"
#include "platform/Modal.h"
#include "platform/PageGraphics.h"
#include "platform/PagePanel.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "register/PosWindow.h"
#include "support/AppFixture.h"

using platform::Event;

namespace {

// One control as designed: kind, logical parent (empty: the window), designer
// page within the nearest page panel (0: none) and place in window coordinates.
struct Row {
    // Row is filled with positional braces in the tables below, so the order of these members is
    // part of the format. Inserting a member anywhere but at the end shifts the numbers in the
    // rows without necessarily stopping the build, because left, top, width and height are all
    // plain ints.
    const char* name;
    const char* kind;
    const char* parent;
    // Designer pages count from 1 while PagePanel::value() counts from 0, so the payment page is 5
    // here and value 4 in the press and render tests. The number belongs to the nearest panel:
    // tile 13 sits in ppShortcuts and carries page 2 of that panel, not the page of PagePanelRight
    // that holds ppShortcuts.
    int page;
    int left, top, width, height;
    // The default lets the rows of single controls leave the index out. Any value from 0 up marks
    // an array member and changes the key that keyOf builds.
    int index = -1;
};

// One area of the form: its controls in creation order and the control created just before.
struct Area {
    // The title goes into the failure traces and is compared with nothing. The name in after, in
    // contrast, is checked against the real creation order, so it has to change when a control is
    // inserted directly before the area.
    const char* title;
    const char* after;
    // The order of the rows is an assertion in itself:
    // AreasAreCreatedInOrderEachAfterItsPredecessor expects them to be consecutive in the form's
    // control order. Sorting a table by position or by name would break that test.
    std::vector<Row> rows;
};

// These short forms are compared with what kindOf returns, the class name without its platform
// prefix. They therefore have to match the class spelling exactly, including the lower-case start
// of ccShadowButton.
const char* const RR = "RoundRectangle";
const char* const ST = "StaticText";
const char* const EF = "EditField";
const char* const LB = "ListBox";
const char* const SB = "ccShadowButton";
const char* const PP = "PagePanel";
const char* const SEP = "Separator";

// The controls hang in two layers: the frame f holds the list, the titles and the upper buttons,
// and the rectangle b inside it holds the customer's detail fields. The first row is a label
// placed directly on the page panel and created before the frame, which is why the area follows
// PagePanelRight itself.
Area customerPage() {
    const char* f = "RoundRectangleCustomerInformation";
    const char* b = "RectangleCustomerPanelCustomerInformation";
    return {"customer information page",
            "PagePanelRight",
            {
                {"StaticTextServicePanelInvoice1", ST, "PagePanelRight", 4, 559, 188, 64, 20},
                {"RoundRectangleCustomerInformation", RR, "PagePanelRight", 4, 505, 85, 505, 643},
                {"StaticTextCustomerInfoTitle", ST, f, 4, 517, 98, 200, 30},
                {"EditFieldSearchCustomer", EF, f, 4, 517, 150, 475, 24},
                {"ListBoxCustomer", LB, f, 4, 517, 210, 475, 84},
                {"StaticText45", ST, f, 4, 571, 184, 102, 14},
                {"StaticText46", ST, f, 4, 926, 183, 66, 14},
                {"StaticText47", ST, f, 4, 709, 183, 85, 14},
                {"StaticText48", ST, f, 4, 806, 183, 85, 14},
                {"StaticText49", ST, f, 4, 523, 184, 36, 14},
                {"StaticTextSelectedCustomer", ST, f, 4, 742, 99, 246, 30},
                {"stCustomerID", ST, f, 4, 531, 307, 100, 20},
                {"SeparatorCustomer", SEP, f, 4, 505, 200, 521, 1},
                {"oInvoicePanelClose1", "Oval", f, 4, 979, 91, 25, 25},
                {"ssQuitInvoicePanel1", ST, "oInvoicePanelClose1", 4, 984, 93, 15, 20},
                {"cmdCustomerEdit", SB, f, 4, 674, 304, 98, 38},
                {"cmdCustomerNewCustomer", SB, f, 4, 784, 304, 98, 38},
                {"cmdCustomerAttachToInvoice", SB, f, 4, 894, 304, 98, 38},
                {"RectangleCustomerPanelCustomerInformation", "RectangleShape", f, 4, 510, 357, 488, 365},
                {"StaticTextCustomerPanelAddress", ST, b, 4, 531, 526, 90, 20},
                {"StaticTextCustomerPanelEmail", ST, b, 4, 541, 500, 80, 23},
                {"StaticTextCustomerPanelPhone", ST, b, 4, 547, 407, 74, 22},
                {"StaticTextCustomerPanelLastName", ST, b, 4, 764, 373, 80, 22},
                {"StaticTextCustomerPanelFirstName", ST, b, 4, 536, 374, 85, 22},
                {"EditFieldCustomerAddress", EF, b, 4, 628, 531, 357, 53},
                {"EditFieldCustomerEmail", EF, b, 4, 628, 499, 357, 22},
                {"EditFieldCustomerPhone", EF, b, 4, 628, 404, 127, 22},
                {"EditFieldCustomerLastName", EF, b, 4, 851, 373, 134, 22},
                {"EditFieldCustomerFirstName", EF, b, 4, 628, 373, 127, 22},
                {"StaticTextCustomerPanelIDNumber", ST, b, 4, 760, 407, 84, 22},
                {"EditFieldCustomerIDNumber", EF, b, 4, 851, 404, 134, 22},
                {"StaticTextCustomerPanelIssuedRenewed", ST, b, 4, 513, 438, 108, 20},
                {"EditFieldCustomerIssuedRenewed", EF, b, 4, 628, 436, 127, 22},
                {"EditFieldCustomerIssuedExpires", EF, b, 4, 851, 436, 134, 22},
                {"StaticTextCustomerPanelIssuedExpires", ST, b, 4, 772, 438, 72, 20},
                {"EditFieldCustomerCompany", EF, b, 4, 628, 467, 357, 22},
                {"StaticTextCustomerPanelIssuedRenewed1", ST, b, 4, 516, 466, 105, 20},
                {"cmdCustomerAdd", SB, b, 4, 913, 678, 70, 38},
                {"cmdCustomerDelete", SB, b, 4, 836, 678, 70, 38},
                {"cmdCustomerCancel", SB, b, 4, 760, 678, 70, 38},
                {"stCustomerNameError", ST, b, 4, 523, 375, 25, 20},
                {"EditFieldCustomerNote", EF, b, 4, 628, 595, 357, 60},
                {"StaticTextCustomerPanelNote", ST, b, 4, 531, 592, 90, 20},
                {"EditFieldCustomerCredit", EF, b, 4, 628, 666, 90, 22},
                {"StaticTextCustomerPanelNote1", ST, b, 4, 531, 667, 90, 20},
                {"cmdCustomerShowRelatedInvoices", SB, f, 4, 562, 304, 98, 38},
            }};
}

// The two nested page panels restart the page column. cmdMarkRefundItem and cmdResumeInvoice have
// the same place, 537, 669, but lie on pages 1 and 2 of ppInvoicePanelButtonPage, so the panel's
// value decides which of them can show. Controls directly in the frame keep page 3 of
// PagePanelRight.
Area invoiceServicePage() {
    const char* f = "RoundRectanglePOSService";
    return {"invoice service page",
            "cmdCustomerShowRelatedInvoices",
            {
                {"RoundRectanglePOSService", RR, "PagePanelRight", 3, 505, 85, 505, 643},
                {"EditFieldSearchInvoice", EF, f, 3, 520, 130, 475, 24},
                {"StaticTextPOSServiceTitle", ST, f, 3, 520, 98, 475, 30},
                {"StaticTextInvoiceCount", ST, f, 3, 924, 634, 71, 20},
                {"ListBoxInvoice", LB, f, 3, 519, 271, 475, 276},
                {"StaticTextServicePanelInvoice", ST, f, 3, 540, 242, 67, 16},
                {"StaticTextServicePanelType", ST, f, 3, 622, 242, 67, 16},
                {"StaticTextServicePanelDate", ST, f, 3, 698, 242, 67, 16},
                {"StaticTextServicePanelUser", ST, f, 3, 815, 242, 67, 16},
                {"StaticTextServicePanelCustomer", ST, f, 3, 918, 242, 67, 16},
                {"SeparatorPOSService", SEP, f, 3, 505, 258, 505, 1},
                {"ppInvoicePanelButtonPage", PP, f, 3, 524, 658, 161, 59},
                {"cmdMarkRefundItem", SB, "ppInvoicePanelButtonPage", 1, 537, 669, 122, 35},
                {"cmdResumeInvoice", SB, "ppInvoicePanelButtonPage", 2, 537, 669, 122, 35},
                {"ppInvoicePanelButton1", PP, f, 3, 519, 164, 475, 63},
                {"cmdShowRecentInvoice", SB, "ppInvoicePanelButton1", 1, 842, 178, 139, 35},
                {"cmdShowTodayInvoice", SB, "ppInvoicePanelButton1", 1, 691, 178, 139, 35},
                {"cmdShowSavedInvoice", SB, "ppInvoicePanelButton1", 1, 540, 178, 139, 35},
                {"oInvoicePanelClose", "Oval", f, 3, 979, 91, 25, 25},
                {"ssQuitInvoicePanel", ST, "oInvoicePanelClose", 3, 984, 93, 15, 20},
                {"stMemoLabel", ST, f, 3, 534, 559, 52, 20},
                {"stMemoText", ST, f, 3, 600, 559, 248, 60},
                {"cmdPrintInvoice", SB, f, 3, 860, 669, 122, 35},
                {"cmdVoidInvoice", SB, f, 3, 698, 669, 122, 35},
                {"cmdBackDate", SB, f, 3, 860, 619, 122, 35},
            }};
}

// A payment tile is a rounded rectangle with its caption as a child, and the caption carries the
// event. The caption is narrower than the tile: VISA's tile spans 526 to 734 and its caption 556
// to 702. The press test uses that margin to show that the tile alone raises nothing.
Area paymentPage() {
    const char* f = "RoundRectanglePOSProcessing";
    return {"payment page",
            "StaticTextLoginNote",
            {
                {"RoundRectanglePOSProcessing", RR, "PagePanelRight", 5, 505, 85, 505, 643},
                {"RoundRectangleCustom2", RR, f, 5, 778, 254, 208, 42},
                {"StaticTextPaymentCustom2", ST, "RoundRectangleCustom2", 5, 789, 254, 185, 42},
                {"RoundRectangleCustom", RR, f, 5, 778, 206, 208, 42},
                {"StaticTextPaymentCustom", ST, "RoundRectangleCustom", 5, 789, 206, 185, 42},
                {"RoundRectangleCustomerCredit", RR, f, 5, 778, 158, 208, 42},
                {"StaticTextPaymentCustomerCredit", ST, "RoundRectangleCustomerCredit", 5, 789, 158, 185, 42},
                {"RoundRectangleDiscover", RR, f, 5, 778, 110, 208, 42},
                {"StaticTextPaymentDiscover", ST, "RoundRectangleDiscover", 5, 789, 110, 185, 42},
                {"oInvoicePanelClose11", "Oval", f, 5, 982, 88, 25, 25},
                {"ssQuitInvoicePanel11", ST, "oInvoicePanelClose11", 5, 987, 90, 15, 20},
                {"EditFieldPaymentCardNumber", EF, f, 5, 777, 412, 208, 32},
                {"StaticTextPaymentCardNumber", ST, f, 5, 777, 393, 208, 20},
                {"EditFieldPaymentApprovalCode", EF, f, 5, 777, 351, 208, 32},
                {"StaticTextPaymentApprovalCode", ST, f, 5, 777, 332, 208, 20},
                {"EditFieldPaymentTotalCredits", EF, f, 5, 607, 560, 115, 24},
                {"EditFieldPaymentTotalCash", EF, f, 5, 608, 485, 115, 24},
                {"StaticTextPaymentType_Credit", ST, f, 5, 515, 560, 81, 24},
                {"StaticTextPaymentType", ST, f, 5, 515, 522, 81, 24},
                {"StaticTextPaymentType_Cash", ST, f, 5, 515, 485, 81, 24},
                {"RoundRectangleAmex", RR, f, 5, 526, 254, 208, 42},
                {"StaticTextPaymentAMEX", ST, "RoundRectangleAmex", 5, 556, 254, 146, 42},
                {"RoundRectangleMaster", RR, f, 5, 526, 206, 208, 42},
                {"StaticTextPaymentMaster", ST, "RoundRectangleMaster", 5, 556, 206, 146, 42},
                {"RoundRectangleVisa", RR, f, 5, 526, 158, 208, 42},
                {"StaticTextPaymentVISA", ST, "RoundRectangleVisa", 5, 556, 158, 146, 42},
                {"RoundRectangleCash", RR, f, 5, 526, 110, 208, 42},
                {"StaticTextPaymentCash", ST, "RoundRectangleCash", 5, 556, 110, 146, 42},
                {"stFunctionF2", ST, "RoundRectangleCash", 5, 694, 135, 36, 17},
                {"EditFieldPaymentMemo", EF, f, 5, 524, 351, 208, 93},
                {"StaticTextPaymentCardNumber1", ST, f, 5, 524, 333, 208, 20},
                {"StaticTextPaymentChangeRemains", ST, f, 5, 782, 572, 209, 38},
                {"StaticTextPaymentChange", ST, f, 5, 782, 534, 209, 38},
                {"StaticTextPaymentChangeLabel", ST, f, 5, 783, 492, 208, 27},
                {"StaticTextPaymentNote", ST, f, 5, 515, 608, 240, 24},
                {"stPayment_Customer_Credit_Label", ST, f, 5, 524, 667, 75, 20},
                {"stPayment_Customer_Credit", ST, f, 5, 621, 667, 122, 20},
                {"stPayment_Customer_Name", ST, f, 5, 621, 633, 122, 20},
                {"stPayment_Customer_Name_Label", ST, f, 5, 524, 633, 75, 20},
                {"Separator1", SEP, f, 5, 507, 317, 501, 1},
                {"Separator2", SEP, f, 5, 507, 463, 501, 1},
                {"Separator3", SEP, f, 5, 507, 606, 250, 1},
                {"SeparatorPayment4", SEP, f, 5, 757, 464, 1, 249},
                {"Separator4", SEP, f, 5, 507, 712, 501, 1},
                {"cmdPay", SB, f, 5, 782, 644, 207, 50},
                {"EditFieldPaymentTotal", EF, f, 5, 608, 522, 115, 24},
                {"stFunctionF10", ST, f, 5, 949, 677, 36, 17},
            }};
}

// The first nine rows are written out, the 120 picture and caption rows are generated, and three
// rows for the list page follow, which makes the 132 counted in the first test. The page selectors
// do not follow one another directly: StaticText29 was created between index 0 and index 1.
Area shortcutBox() {
    const char* f = "RoundRectangleProductShortCut";
    Area a{"shortcut basket box",
           "stFunctionF10",
           {
               {"RoundRectangleProductShortCut", RR, "PagePanelRight", 2, 505, 340, 505, 388},
               {"stShortcutBasketPage", ST, f, 2, 765, 355, 31, 23, 0},
               {"StaticText29", ST, f, 2, 531, 355, 98, 17},
               {"stShortcutBasketPage", ST, f, 2, 805, 355, 31, 23, 1},
               {"stShortcutBasketPage", ST, f, 2, 845, 355, 31, 23, 2},
               {"stShortcutBasketPage", ST, f, 2, 885, 355, 31, 23, 3},
               {"stShortcutBasketPage", ST, f, 2, 925, 355, 31, 23, 4},
               {"stShortcutBasketPage", ST, f, 2, 966, 353, 31, 23, 5},
               {"ppShortcuts", PP, f, 2, 517, 384, 482, 339},
           }};
    // Tile i: page i/12, row and column within the page; ten captions sit off the grid.
    const int pictureLeft[3] = {531, 693, 856};
    // Rows three and four start at 747 and 924, below the designed bottom edge of ppShortcuts at
    // 384 + 339 = 723. They are still created and compared like the others, so their places have
    // to be kept even though the design size leaves no room for them.
    const int pictureTop[4] = {395, 571, 747, 924};
    const int captionTop[4] = {531, 706, 882, 1058};
    // The keys are tile numbers across the five pages, not positions within one page. Tile 13 is
    // listed because its caption starts at 692 where the grid gives 693, and tile 32 because its
    // top is 881 instead of 882. Correcting such an entry to the grid makes the place check fail.
    const QMap<int, QRect> offGrid = {
        {6, {526, 882, 140, 17}},   {7, {686, 882, 140, 17}},   {8, {850, 882, 140, 17}},
        {9, {529, 1058, 130, 17}},  {10, {691, 1058, 130, 17}}, {11, {854, 1058, 130, 17}},
        {13, {692, 531, 130, 17}},  {16, {692, 706, 130, 17}},  {32, {856, 881, 130, 17}},
        {35, {856, 1057, 130, 17}},
    };
    // The nesting of page, row and column makes the tile number rise by one at each step, so the
    // generated rows come out in index order, as the creation order test needs them.
    for (int page = 0; page < 5; ++page)
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 3; ++column) {
                // For example page 1, row 0, column 1 gives 12 + 0 + 1 = 13, and the last tile is
                // 4 * 12 + 3 * 3 + 2 = 59. The same number indexes the picture and its caption.
                const int i = page * 12 + row * 3 + column;
                // The picture goes in before the caption of the same tile, so pictures and
                // captions alternate in the expected creation order: tile i stands at row 9 + 2i
                // and its caption right behind it. The page is raised by one to get the designer's
                // count.
                a.rows.push_back({"ImageWellProductShortCut", "ImageWell", "ppShortcuts", page + 1,
                                  pictureLeft[column], pictureTop[row], 130, 130, i});
                // The grid rectangle is the fallback for a tile that has no entry in offGrid. Tile
                // 14 takes column 2 and row 0 and becomes 856, 531, 130, 17, while tile 6 is found
                // in the map and gets the wider 526, 882, 140, 17.
                const QRect c = offGrid.value(i, QRect(pictureLeft[column], captionTop[row], 130, 17));
                a.rows.push_back({"StaticTextProductShortCut", ST, "ppShortcuts", page + 1, c.x(), c.y(),
                                  c.width(), c.height(), i});
            }
    // Page 6 is the list page, reached with value 5 of ppShortcuts and the sixth selector. These
    // three rows stay behind the loop because they were created after the last tile.
    a.rows.push_back({"cmdRemoveShortcutList", SB, "ppShortcuts", 6, 906, 677, 84, 33});
    a.rows.push_back({"stShortcutListHist", ST, "ppShortcuts", 6, 531, 681, 363, 24});
    // This has to remain the last row: the search box area names ListBoxShortcutList as the
    // control created just before it.
    a.rows.push_back({"ListBoxShortcutList", LB, "ppShortcuts", 6, 522, 397, 469, 272});
    return a;
}

// ListBoxSearch and ListboxMatrix start at the same point, 523, 164, on pages 1 and 2 of
// ppSearchPanel, so they take turns in one place. The two timers have no parent, page 0 and an
// empty rectangle, yet they stand in the table because they take part in the creation order and
// have wired events.
Area searchBox() {
    const char* f = "RoundRectangleProductSearch";
    return {"product search box",
            "ListBoxShortcutList",
            {
                {"RoundRectangleProductSearch", RR, "PagePanelRight", 2, 505, 85, 505, 249},
                {"EditFieldSearchTerm", EF, f, 2, 522, 108, 470, 24},
                {"StaticText32", ST, f, 2, 795, 308, 60, 20},
                {"StaticTextLoginUserName", ST, f, 2, 685, 92, 307, 15},
                {"ppSearchPanel", PP, f, 2, 511, 137, 494, 192},
                {"ListboxMatrix", LB, "ppSearchPanel", 2, 523, 164, 470, 155},
                {"stSearchCustomField2", ST, "ppSearchPanel", 1, 842, 147, 151, 20},
                {"stSearchInventoy", ST, "ppSearchPanel", 1, 786, 147, 56, 20},
                {"stSearchSizeHeader", ST, "ppSearchPanel", 1, 740, 147, 35, 20},
                {"stSearchColorHeader", ST, "ppSearchPanel", 1, 691, 147, 35, 20},
                {"stSearchDesc", ST, "ppSearchPanel", 1, 587, 147, 99, 20},
                {"stSearchProductCode", ST, "ppSearchPanel", 1, 527, 147, 41, 20},
                {"ListBoxSearch", LB, "ppSearchPanel", 1, 523, 164, 313, 155},
                {"ImageWellSearchImage", "ImageWell", "ppSearchPanel", 1, 843, 164, 150, 155},
                {"TimerKeyboardMonitor", "Timer", "", 0, 0, 0, 0, 0},
                {"TimerStartSearch", "Timer", "", 0, 0, 0, 0, 0},
            }};
}

// This frame lies outside PagePanelRight, hence page 0, and stays in view whichever page is chosen
// on the right. Inside PagePanelAmount the page count starts again, so the totals carry page 1.
// The parent chain runs from rrInvoiceFrame over RoundRectangleProductList to PagePanelAmount.
Area lineFrame() {
    const char* f = "rrInvoiceFrame";
    const char* b = "RoundRectangleProductList";
    return {"sale-line frame",
            "TimerStartSearch",
            {
                {"rrInvoiceFrame", RR, "", 0, 18, 85, 470, 643},
                {"cmdCheckOut", SB, f, 0, 244, 670, 232, 50},
                {"stOrder", ST, f, 0, 36, 96, 77, 20},
                {"stInvoiceItemCount", ST, f, 0, 323, 96, 143, 20},
                {"cmdStartOver", SB, f, 0, 29, 670, 213, 50},
                {"RoundRectangleProductList", RR, f, 0, 29, 116, 447, 542},
                {"ListBoxLine", LB, b, 0, 30, 147, 445, 363},
                {"stInvoiceProductCode", ST, b, 0, 43, 126, 83, 20},
                {"stInvoiceDescription", ST, b, 0, 144, 127, 88, 20},
                {"stInvoiceTotal", ST, b, 0, 396, 127, 66, 20},
                {"stInvoiceDisc", ST, b, 0, 330, 127, 44, 20},
                {"stInvoiceQty", ST, b, 0, 281, 127, 30, 20},
                {"PagePanelAmount", PP, b, 0, 33, 512, 440, 143},
                {"StaticTextTaxName", ST, "PagePanelAmount", 1, 43, 554, 188, 20},
                {"StaticTextAmountPanelSubtotal", ST, "PagePanelAmount", 1, 83, 524, 148, 20},
                {"StaticTextSubtotal", ST, "PagePanelAmount", 1, 258, 524, 57, 20},
                {"StaticTextTax", ST, "PagePanelAmount", 1, 258, 554, 57, 20},
                {"StaticTextTax2Name", ST, "PagePanelAmount", 1, 43, 584, 188, 20},
                {"StaticTextTotal", ST, "PagePanelAmount", 1, 254, 619, 57, 20},
            }};
}

// The tables are built anew at each call, so a test may hold references into the result only while
// that vector lives; the range loops keep it alive until they end. The areas need not adjoin:
// StaticTextLoginNote, for one, was created between the service page and the payment page.
std::vector<Area> areas() {
    return {customerPage(), invoiceServicePage(), paymentPage(), shortcutBox(), searchBox(), lineFrame()};
}

// A single control keeps its bare name and an array member gets its index in brackets, as in
// stShortcutBasketPage(5). The form's controlOrder is compared with these strings, so the notation
// has to match the one used there.
QString keyOf(const char* name, int index) {
    return index < 0 ? QString(name) : QString("%1(%2)").arg(name).arg(index);
}

// The events each control wires, in wiring order; array members all wire the same.
const std::vector<std::pair<const char*, std::vector<Event>>>& expectedEvents() {
    using enum Event;
    // The vectors are compared element by element, so the same events in another order count as a
    // difference. EditFieldSearchCustomer wires GotFocus first, for instance, while
    // EditFieldCustomerAddress starts with KeyDown. The table also selects which wirings the test
    // looks at, so a control that gains its first event needs an entry here.
    static const std::vector<std::pair<const char*, std::vector<Event>>> events = {
        {"EditFieldSearchCustomer", {GotFocus, TextChange, KeyDown}},
        {"ListBoxCustomer", {CellBackgroundPaint, DoubleClick, KeyDown, Change}},
        {"oInvoicePanelClose1", {MouseExit, MouseEnter}},
        {"ssQuitInvoicePanel1", {MouseDown, MouseUp}},
        {"cmdCustomerEdit", {MouseDown, MouseUp}},
        {"cmdCustomerNewCustomer", {MouseDown, MouseUp}},
        {"cmdCustomerAttachToInvoice", {MouseDown, MouseUp}},
        {"EditFieldCustomerAddress", {KeyDown, GotFocus}},
        {"EditFieldCustomerEmail", {KeyDown, GotFocus}},
        {"EditFieldCustomerPhone", {KeyDown, GotFocus}},
        {"EditFieldCustomerLastName", {KeyDown, GotFocus, LostFocus}},
        {"EditFieldCustomerFirstName", {KeyDown, GotFocus, LostFocus}},
        {"EditFieldCustomerIDNumber", {KeyDown, GotFocus}},
        {"EditFieldCustomerIssuedRenewed", {KeyDown, GotFocus}},
        {"EditFieldCustomerIssuedExpires", {KeyDown, GotFocus}},
        {"EditFieldCustomerCompany", {GotFocus, KeyDown}},
        {"cmdCustomerAdd", {MouseDown, MouseUp}},
        {"cmdCustomerDelete", {MouseDown, MouseUp}},
        {"cmdCustomerCancel", {MouseDown, MouseUp}},
        {"EditFieldCustomerNote", {KeyDown, GotFocus}},
        {"EditFieldCustomerCredit", {KeyDown, GotFocus}},
        {"cmdCustomerShowRelatedInvoices", {MouseDown, MouseUp}},
        {"EditFieldSearchInvoice", {GotFocus, TextChange, KeyDown}},
        {"ListBoxInvoice", {CellBackgroundPaint, CellTextPaint, Change}},
        {"cmdMarkRefundItem", {MouseDown, MouseUp}},
        {"cmdResumeInvoice", {MouseDown, MouseUp}},
        {"cmdShowRecentInvoice", {MouseDown, MouseUp}},
        {"cmdShowTodayInvoice", {MouseDown, MouseUp}},
        {"cmdShowSavedInvoice", {MouseDown, MouseUp}},
        {"oInvoicePanelClose", {MouseExit, MouseEnter}},
        {"ssQuitInvoicePanel", {MouseDown, MouseUp}},
        {"cmdPrintInvoice", {MouseDown, MouseUp}},
        {"cmdVoidInvoice", {MouseDown, MouseUp}},
        {"cmdBackDate", {MouseDown, MouseUp}},
        {"StaticTextPaymentCustom2", {MouseDown}},
        {"StaticTextPaymentCustom", {MouseDown}},
        {"StaticTextPaymentCustomerCredit", {MouseDown}},
        {"StaticTextPaymentDiscover", {MouseDown}},
        {"oInvoicePanelClose11", {MouseExit, MouseEnter}},
        {"ssQuitInvoicePanel11", {MouseDown, MouseUp}},
        {"EditFieldPaymentCardNumber", {GotFocus, KeyDown}},
        {"EditFieldPaymentApprovalCode", {GotFocus, KeyDown}},
        {"EditFieldPaymentTotalCredits", {GotFocus, MouseDown, KeyDown, TextChange, LostFocus}},
        {"EditFieldPaymentTotalCash", {GotFocus, KeyDown, TextChange, LostFocus, MouseDown}},
        {"StaticTextPaymentAMEX", {MouseDown}},
        {"StaticTextPaymentMaster", {MouseDown}},
        {"StaticTextPaymentVISA", {MouseDown}},
        {"StaticTextPaymentCash", {MouseDown}},
        {"stFunctionF2", {MouseDown}},
        {"EditFieldPaymentMemo", {GotFocus, KeyDown}},
        {"cmdPay", {MouseDown, MouseUp}},
        {"EditFieldPaymentTotal", {GotFocus, MouseDown, KeyDown, TextChange, LostFocus}},
        {"stFunctionF10", {MouseDown}},
        {"stShortcutBasketPage", {MouseDown}},
        {"ImageWellProductShortCut", {Open, DropObject, MouseDown}},
        {"cmdRemoveShortcutList", {MouseDown, MouseUp}},
        {"ListBoxShortcutList",
         {CellBackgroundPaint, DoubleClick, KeyDown, Open, DropObject, CellTextPaint, DragReorderRows}},
        {"EditFieldSearchTerm", {GotFocus, TextChange, KeyDown}},
        {"ListboxMatrix", {CellBackgroundPaint, CellClick, CellTextPaint, KeyDown, DoubleClick, SortColumn}},
        {"ListBoxSearch", {CellBackgroundPaint, CellTextPaint, Change, DoubleClick, KeyDown, MouseDown}},
        {"ImageWellSearchImage", {MouseDown}},
        {"TimerKeyboardMonitor", {Action}},
        {"TimerStartSearch", {Action}},
        {"cmdCheckOut", {MouseDown, MouseUp}},
        {"cmdStartOver", {MouseDown, MouseUp}},
        {"ListBoxLine", {KeyDown, Change, DoubleClick, CellTextPaint, CellBackgroundPaint}},
    };
    // The table is a function-local static, built on the first call, so the returned reference
    // stays valid for the rest of the run.
    return events;
}

// The fixture gives each test a PosWindow opened on top of AppFixture, with the dialog and print
// seams already in force. The tests read the form through its recorded rows, its live geometry and
// its wirings, and some of them raise the real handlers, which may change pages and visibility
// along the way.
class PosWindowPagesTest : public AppFixture {
  protected:
    void SetUp() override {
        // Both seams are put in place before the base fixture and before the window is opened, so
        // they already apply to whatever runs during the opening and not just to the test body.
        platform::ModalSeam::activate();
        // Raised handlers reach the checkout, which prints: no printer dialog in a test.
        platform::PrintSeam::answerCancelled();
        AppFixture::SetUp();
        // The window is fetched after the base set-up has finished. If it is null, the fatal
        // assertion makes the framework skip the test body, so window() can dereference the
        // pointer without a check of its own. TearDown still runs in that case.
        window_ = PosWindow::instance();
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        // The trace set by a test captures local variables of its body by reference, and those are
        // gone by now. Clearing it before the base teardown keeps a handler raised while closing
        // down from writing into them.
        platform::FormBuilder::setTrace({});
        AppFixture::TearDown();
        // The seams are removed last, after the base teardown, so they still cover anything that
        // closing the application sets off.
        platform::ModalSeam::deactivate();
        platform::PrintSeam::deactivate();
    }

    PosWindow& window() { return *window_; }
    // The index of -1 asks for a single control. For an array name it finds nothing, as
    // ArrayMembersCarryTheirIndex checks, so callers have to pass the member's index.
    QWidget* control(const QString& name, int index = -1) { return window_->controlWidget(name, index); }
    // Shows the window at the design size, so that list columns and locks are laid out.
    void showAtDesignSize() {
        window_->show();
        // It is the surface that gets the size, since the design coordinates in the tables refer
        // to it. Resizing comes after show, and the event loop then runs once so that pending
        // layout and resize events are handled before a test measures anything.
        window_->surface()->resize(1024, 750);
        QCoreApplication::processEvents();
    }

  private:
    PosWindow* window_ = nullptr;
};

QString kindOf(const QWidget* w) {
    // The meta object names the nearest class that has one of its own. An array member of the
    // nested class PosWindow::stShortcutBasketPage is therefore expected to report StaticText, the
    // platform kind it builds on. A name without the prefix, such as ccShadowButton, passes
    // through unchanged.
    return QString(w->metaObject()->className()).remove(QStringLiteral("platform::"));
}

QString parentOf(PosWindow& w, const QWidget* c) {
    // The logical parent is the container in the form's design, which the Qt widget parent need
    // not match. A control placed directly on the window gives null here and so an empty string,
    // equal to the empty parent in the tables.
    const QWidget* p = w.form().logicalParent(c);
    return p ? p->objectName() : QString();
}

// Controls that the window moves when it opens: the layout centres the totals about the amount
// panel and widens the two sale buttons, and the settings place the colour heading. Their top
// and height stay as designed.
const QSet<QString> kMovedAtOpen = {
    "cmdCheckOut",        "cmdStartOver",  "StaticTextTaxName",  "StaticTextAmountPanelSubtotal",
    "StaticTextSubtotal", "StaticTextTax", "StaticTextTax2Name", "StaticTextTotal",
    "stSearchColorHeader"};

// The index an array member carries, -1 when the control is not of the array's class.
template <class Element> int elementIndex(QWidget* w) {
    // The cast asks for the exact element class that the form declares for the array, so a plain
    // StaticText found under the array's name gives -1 and fails the comparison. A null widget
    // gives -1 as well.
    const auto* e = dynamic_cast<Element*>(w);
    return e ? e->Index : -1;
}

} // namespace

// Two rectangles are compared for each control: the one recorded in the form's row and the one the
// live widget has. The first must match the design in all cases; the second is relaxed for the
// names in kMovedAtOpen.
TEST_F(PosWindowPagesTest, EveryControlHasItsKindParentPageAndPlace) {
    int checked = 0;
    for (const Area& area : areas()) {
        for (const Row& r : area.rows) {
            SCOPED_TRACE(QString("%1: %2").arg(area.title, keyOf(r.name, r.index)).toStdString());
            QWidget* c = control(r.name, r.index);
            // The lines below dereference the control or look it up in the form, so a missing one
            // ends the whole test here. The trace set just above names the area and the key of the
            // control that was not found.
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(kindOf(c), QString(r.kind));
            EXPECT_EQ(parentOf(window(), c), QString(r.parent));
            EXPECT_EQ(window().form().designerPage(c), r.page);
            const QRect designed(r.left, r.top, r.width, r.height);
            // The recorded row keeps the designer's numbers even for a control that the opening
            // has moved, so a wrong number in the form still shows up for cmdCheckOut or the
            // totals.
            const platform::FormRow* row = window().form().rowOf(c);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(QRect(row->left, row->top, row->width, row->height), designed);
            const QRect now = window().form().windowRect(c);
            // For these names left and width go unchecked, because they depend on the layout and
            // the settings. Adding a name here to silence a failure also gives up those two checks
            // for it.
            if (kMovedAtOpen.contains(r.name)) {
                EXPECT_EQ(now.top(), designed.top());
                // The total grows to the height of its large figures.
                if (QString(r.name) == "StaticTextTotal")
                    EXPECT_GE(now.height(), designed.height());
                else
                    EXPECT_EQ(now.height(), designed.height());
            } else {
                EXPECT_EQ(now, designed);
            }
            ++checked;
        }
    }
    // The summands follow the order of areas(), 285 in total. The shortcut box gives 9 written
    // rows, 5 * 12 * 2 = 120 tile rows and 3 list rows. The count catches a table row that was
    // dropped, which the loop by itself could not notice.
    EXPECT_EQ(checked, 46 + 25 + 47 + 132 + 16 + 19);
}

TEST_F(PosWindowPagesTest, ArrayMembersCarryTheirIndex) {
    struct Array {
        const char* name;
        int members;
        // A function pointer is needed because each array has its own element class, and
        // elementIndex has to be instantiated for that class to reach its Index.
        int (*indexOf)(QWidget*);
    };
    const Array arrays[] = {
        {"stShortcutBasketPage", 6, elementIndex<PosWindow::stShortcutBasketPage>},
        {"StaticTextProductShortCut", 60, elementIndex<PosWindow::StaticTextProductShortCut>},
        {"ImageWellProductShortCut", 60, elementIndex<PosWindow::ImageWellProductShortCut>},
    };
    for (const Array& a : arrays) {
        SCOPED_TRACE(a.name);
        const QVector<QWidget*> members = window().controlArray(a.name);
        // A wrong size ends the test before the loop below would index past the end of the vector.
        ASSERT_EQ(members.size(), a.members);
        // The position in controlArray and the Index stored in the element have to agree, since
        // the handlers learn from Index which tile or selector was hit.
        for (int i = 0; i < a.members; ++i)
            EXPECT_EQ(a.indexOf(members[i]), i) << "member " << i;
        // The member count is also the first index that does not exist: 60 for the tiles, whose
        // last one is 59. Asking for it has to give null and not some other control.
        EXPECT_EQ(control(a.name, a.members), nullptr);
        // The array's name alone names no control.
        EXPECT_EQ(control(a.name), nullptr);
    }
}

TEST_F(PosWindowPagesTest, AreasAreCreatedInOrderEachAfterItsPredecessor) {
    const QVector<QString>& order = window().controlOrder();
    for (const Area& area : areas()) {
        SCOPED_TRACE(area.title);
        const auto start = order.indexOf(keyOf(area.rows.front().name, area.rows.front().index));
        // A control that is missing gives -1, and one at position 0 would have no predecessor.
        // Both end the test here, before order[start - 1] is read.
        ASSERT_GT(start, 0);
        EXPECT_EQ(order[start - 1], QString(area.after));
        // This bound has to hold before the loop, which reads as many entries as the area has
        // rows. It turns an area cut short at the end of the form into a failure instead of an
        // access past the end.
        ASSERT_LE(start + static_cast<qsizetype>(area.rows.size()), order.size());
        for (size_t i = 0; i < area.rows.size(); ++i)
            EXPECT_EQ(order[start + static_cast<qsizetype>(i)], keyOf(area.rows[i].name, area.rows[i].index));
    }
}

TEST_F(PosWindowPagesTest, EachWiredEventReachesTheHandlerNamedAfterControlAndEvent) {
    // This map goes by the bare name, so one entry serves all members of an array. The map of
    // wirings below is keyed with the index, so that a member that lacks an event is found on its
    // own.
    QMap<QString, std::vector<Event>> expected;
    for (const auto& [name, events] : expectedEvents())
        expected.insert(name, events);

    // The wirings of these areas, in wiring order, per control (array members by index).
    QMap<QString, std::vector<Event>> wired;
    // The wirings are copied out because the second half of the test raises them one after another
    // and the handlers then act on the form. The loop runs over this list and not over the form's
    // own.
    std::vector<platform::FormBuilder::Wiring> ours;
    for (const auto& w : window().form().wirings())
        if (expected.contains(w.name)) {
            // qPrintable points into a temporary that lives until the end of the statement, which
            // is long enough because keyOf returns a QString of its own. Storing the pointer for
            // later use would leave it dangling.
            wired[keyOf(qPrintable(w.name), w.index)].push_back(w.event);
            ours.push_back(w);
        }
    for (const Area& area : areas())
        for (const Row& r : area.rows) {
            // Controls without an entry give an empty vector here. For ImageWellProductShortCut
            // the one entry is compared 60 times, once for each index.
            const std::vector<Event> want = expected.value(r.name);
            EXPECT_EQ(wired.value(keyOf(r.name, r.index)), want) << keyOf(r.name, r.index).toStdString();
        }

    QStringList reached;
    QWidget* raisedBy = nullptr;
    // A handler may set off others, for example by changing the text of a field that has its own
    // TextChange. The trace therefore keeps all names but remembers the control of the first one
    // alone, which is the one raised by the test.
    platform::FormBuilder::setTrace([&](const QString& handler, QWidget* c) {
        if (reached.isEmpty())
            raisedBy = c;
        reached << handler;
    });
    for (const auto& w : ours) {
        const QString handler = w.name + "_" + platform::eventName(w.event);
        SCOPED_TRACE((keyOf(qPrintable(w.name), w.index) + " " + handler).toStdString());
        // The form's handler name is rebuilt from its parts, such as cmdPay_MouseDown from cmdPay
        // and the event's name. Array members share one handler name, and the index tells them
        // apart.
        EXPECT_EQ(w.handler, handler);
        // Both records are cleared before each raise. Otherwise the first handler of an earlier
        // wiring would stay at the front, and the new one would never be looked at.
        reached.clear();
        raisedBy = nullptr;
        // The wiring is raised directly, without a synthetic key press or click, so controls on
        // hidden pages are reached too. The handlers really run, one after another in the same
        // window, which means that a later one meets the state left by those before it.
        platform::FormBuilder::raise(w);
        // Calling front() on an empty list is undefined, so the test stops here when the raise has
        // reached no handler.
        ASSERT_FALSE(reached.isEmpty());
        EXPECT_EQ(reached.front(), handler);
        EXPECT_EQ(raisedBy, control(w.name, w.index));
    }
    // The last 6: the three amount fields recompute the change on text change and focus loss.
    EXPECT_EQ(ours.size(), 49u + 26u + 31u + (6u + 180u + 9u) + 18u + 9u + 6u);
}

TEST_F(PosWindowPagesTest, ListColumnsShowAsDesigned) {
    showAtDesignSize();
    struct Columns {
        const char* name;
        int count;
        const char* widths;
        bool heading;
        std::vector<int> shown;
    };
    // An empty entry in the widths is a column that takes a share of the remaining space, and a 0
    // hides its column. In ListBoxInvoice the widths 75, 85 and 115 are followed by seven zeros,
    // then 100, two zeros and 100, which leaves columns 0, 1, 2, 10 and 13 in view.
    const Columns lists[] = {
        {"ListBoxCustomer", 7, "50,,,100,120,0,70", false, {0, 1, 2, 3, 4, 6}},
        {"ListBoxInvoice", 14, "75,85,115,0,0,0,0,0,0,0,100,0,0,100", false, {0, 1, 2, 10, 13}},
        {"ListBoxShortcutList", 6, "0,0,0,,0,60", false, {3, 5}},
        {"ListBoxLine", 21, "0,100,,40,0,60,90,0,0,0,0,0,0,0,0,0,0,0,0,0,0", false, {1, 2, 3, 5, 6}},
        {"ListboxMatrix", 1, "", true, {0}},
    };
    for (const Columns& c : lists) {
        SCOPED_TRACE(c.name);
        auto* list = window().control<platform::ListBox>(c.name);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->columnCount(), c.count);
        EXPECT_EQ(list->columnWidths(), QString(c.widths));
        EXPECT_EQ(list->hasHeading(), c.heading);
        std::vector<int> shown;
        // Visibility is asked of the laid-out list and not worked out from the width string, which
        // is why the window is shown first. The two have to agree.
        for (int i = 0; i < c.count; ++i)
            if (list->columnVisible(i))
                shown.push_back(i);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(list->rowCount(), 0);
    }
    // The customer list's two name columns share what the fixed columns leave.
    auto* customers = window().control<platform::ListBox>("ListBoxCustomer");
    EXPECT_GT(customers->columnWidth(1), 0);
    // One pixel of difference is allowed because the remainder may be odd. The list is 475 wide
    // and its fixed columns take 50 + 100 + 120 + 70 = 340, so before any border is taken off 135
    // would be split into 67 and 68.
    EXPECT_LE(std::abs(customers->columnWidth(1) - customers->columnWidth(2)), 1);
    // Some invoice look-ups write a memo past the declared columns; the list keeps it.
    auto* invoices = window().control<platform::ListBox>("ListBoxInvoice");
    invoices->addRow(QStringList{"17", "0", "2026-12-14 10:00:00"});
    // Column 14 is one past the last declared column, 13, since columns count from 0. The row was
    // added with three cells, so the write also skips over columns that were never filled.
    invoices->setCell(0, 14, "memo text");
    EXPECT_EQ(invoices->cell(0, 14), "memo text");
    // Keeping the extra cell must not add a column: the count stays at the declared 14, so the
    // look-up's extra value does not change the layout of the list.
    EXPECT_EQ(invoices->columnCount(), 14);
    // The row is taken out again so that the list ends as empty as the check above found it.
    invoices->deleteAllRows();
}

TEST_F(PosWindowPagesTest, EditFieldsTakeTheirDesignerSettings) {
    struct Field {
        const char* name;
        bool multiline;
        int limit;
        bool acceptTabs;
        const char* helpTag;
    };
    // A limit of 0 stands for no limit, as the approval code shows further down by keeping all 20
    // characters. The three payment amounts are the fields with a help tag here, and the ID number
    // is the one that accepts tabs.
    const Field fields[] = {
        {"EditFieldCustomerAddress", true, 0, false, ""},
        {"EditFieldCustomerNote", true, 0, false, ""},
        {"EditFieldCustomerIDNumber", false, 0, true, ""},
        {"EditFieldCustomerFirstName", false, 0, false, ""},
        {"EditFieldPaymentCardNumber", false, 16, false, ""},
        {"EditFieldPaymentApprovalCode", false, 0, false, ""},
        {"EditFieldPaymentMemo", true, 0, false, ""},
        {"EditFieldPaymentTotalCash", false, 0, false, "Press ESC to clear"},
        {"EditFieldPaymentTotal", false, 0, false, "Press ESC to clear"},
        {"EditFieldPaymentTotalCredits", false, 0, false, "Press ESC to clear"},
        {"EditFieldSearchTerm", false, 0, false, ""},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        auto* field = window().control<platform::EditField>(f.name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->multiline(), f.multiline);
        EXPECT_EQ(field->limitText(), f.limit);
        EXPECT_EQ(field->acceptTabs(), f.acceptTabs);
        EXPECT_EQ(field->helpTag(), QString(f.helpTag));
        EXPECT_FALSE(field->password());
    }
    // The card number takes at most 16 characters; the approval code has no limit.
    auto* card = window().control<platform::EditField>("EditFieldPaymentCardNumber");
    // The text is set from code and not typed, and the limit has to apply to that as well: of the
    // 20 digits the first 16 remain and the last four are dropped.
    card->setText("12345678901234567890");
    EXPECT_EQ(card->text(), "1234567890123456");
    auto* approval = window().control<platform::EditField>("EditFieldPaymentApprovalCode");
    approval->setText("12345678901234567890");
    EXPECT_EQ(approval->text(), "12345678901234567890");
}

TEST_F(PosWindowPagesTest, ShortcutSelectorsAndPagesStartOnTheFirstPage) {
    auto* pages = window().control<platform::PagePanel>("ppShortcuts");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->pageCount(), 6);
    // The sixth selector opens the list page and not another page of tiles. Its text is a plain
    // dash, which the symbol font checked below turns into a sign, so text and font have to be
    // kept together.
    const char* texts[] = {"1", "2", "3", "4", "5", "-"};
    for (int i = 0; i < 6; ++i) {
        auto* s = qobject_cast<platform::StaticText*>(control("stShortcutBasketPage", i));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->text(), texts[i]) << i;
        // Selector i belongs to page value i, both counted from 0. Comparing with the panel's
        // current value makes sure that exactly the selector of the open page is underlined and
        // the other five are not.
        EXPECT_EQ(s->underline(), i == pages->value()) << i;
    }
    auto* listSelector = qobject_cast<platform::StaticText*>(control("stShortcutBasketPage", 5));
    EXPECT_EQ(listSelector->textFont(), "Wingdings 2");
    EXPECT_EQ(listSelector->helpTag(), "Shortcut list");
    // The opening loads the tiles: a new database binds none of its 60 slots.
    auto* caption = qobject_cast<platform::StaticText*>(control("StaticTextProductShortCut", 59));
    ASSERT_NE(caption, nullptr);
    // Tile 59 is the last of the fifth page, so its caption shows that the loading went through to
    // the end and not just over the page in view.
    EXPECT_EQ(caption->text(), "Drop Here");
    // These counts include pages that the area tables put nothing on. The tables use pages 1 and 2
    // of ppInvoicePanelButtonPage, yet it has three, and the totals use page 1 of PagePanelAmount,
    // which has three too. Dropping such a page would leave no page for a value that selects it.
    EXPECT_EQ(window().control<platform::PagePanel>("ppSearchPanel")->pageCount(), 2);
    EXPECT_EQ(window().control<platform::PagePanel>("ppInvoicePanelButtonPage")->pageCount(), 3);
    EXPECT_EQ(window().control<platform::PagePanel>("ppInvoicePanelButton1")->pageCount(), 2);
    EXPECT_EQ(window().control<platform::PagePanel>("PagePanelAmount")->pageCount(), 3);
}

TEST_F(PosWindowPagesTest, TheWindowTimersRepeatWithTheirPeriods) {
    auto* monitor = window().control<platform::Timer>("TimerKeyboardMonitor");
    auto* search = window().control<platform::Timer>("TimerStartSearch");
    ASSERT_NE(monitor, nullptr);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(monitor->period(), 50);
    EXPECT_EQ(monitor->mode(), platform::Timer::ModeMultiple);
    // The test does not show the window or start anything itself, so the monitor has to be running
    // as soon as the window has been opened.
    EXPECT_TRUE(monitor->running());
    EXPECT_EQ(search->period(), 800);
}

// The table sorts controls by how they follow the bottom edge. Locked at top and bottom, a control
// grows by the full 200; tied to the bottom alone, it moves by 200; otherwise it stays.
// PagePanelAmount goes from top 512 to 712 and keeps its height of 143, while ListBoxLine above it
// grows from 363 to 563.
TEST_F(PosWindowPagesTest, ATallerWindowGrowsTheLockedBoxesOnly) {
    showAtDesignSize();
    const int grow = 200;
    struct Move {
        const char* name;
        int index;
        int dy;      // how far its top moves
        int dHeight; // how much it grows
    };
    // The entries come from several pages of PagePanelRight and the test never switches between
    // them, so the locks have to work on pages that are not in view. On the customer page the list
    // grows from 84 to 284 while the buttons and the detail rectangle move down by the same 200,
    // which keeps them from overlapping.
    const Move moves[] = {
        {"RoundRectangleProductShortCut", -1, 0, grow},
        {"ppShortcuts", -1, 0, grow},
        {"ListBoxShortcutList", -1, 0, grow},
        {"cmdRemoveShortcutList", -1, grow, 0},
        {"stShortcutListHist", -1, 0, 0},
        {"stShortcutBasketPage", 2, 0, 0},
        {"ImageWellProductShortCut", 0, 0, 0},
        {"StaticTextProductShortCut", 4, 0, 0},
        {"RoundRectanglePOSProcessing", -1, 0, grow},
        {"cmdPay", -1, 0, 0},
        {"EditFieldPaymentTotalCash", -1, 0, 0},
        {"Separator4", -1, 0, 0},
        {"RoundRectangleCustomerInformation", -1, 0, grow},
        {"cmdCustomerEdit", -1, grow, 0},
        {"RectangleCustomerPanelCustomerInformation", -1, grow, 0},
        {"ListBoxCustomer", -1, 0, grow},
        {"RoundRectanglePOSService", -1, 0, grow},
        {"ListBoxInvoice", -1, 0, grow},
        {"cmdBackDate", -1, grow, 0},
        {"RoundRectangleProductSearch", -1, 0, 0},
        {"rrInvoiceFrame", -1, 0, grow},
        {"ListBoxLine", -1, 0, grow},
        {"PagePanelAmount", -1, grow, 0},
        {"cmdCheckOut", -1, grow, 0},
    };
    // The address of the table entry serves as the key, because a name alone would not tell array
    // members apart. Both loops have to take the entries by reference: a copy would have another
    // address and find an empty rectangle.
    QMap<const Move*, QRect> before;
    for (const Move& m : moves) {
        QWidget* c = control(m.name, m.index);
        ASSERT_NE(c, nullptr) << m.name;
        // The rectangles are in window coordinates, so a control that keeps its place inside a
        // moved parent counts as moved too.
        before.insert(&m, window().form().windowRect(c));
    }
    // The width stays at 1024, so the differences measured below come from the height alone.
    window().surface()->resize(1024, 750 + grow);
    QCoreApplication::processEvents();
    // If the surface did not take the new height, for instance because a size limit held it back,
    // the differences below would mean nothing. The test stops here in that case.
    ASSERT_EQ(window().surface()->height(), 750 + grow);
    for (const Move& m : moves) {
        SCOPED_TRACE(keyOf(m.name, m.index).toStdString());
        const QRect was = before.value(&m);
        const QRect now = window().form().windowRect(control(m.name, m.index));
        EXPECT_EQ(now.top() - was.top(), m.dy);
        EXPECT_EQ(now.height() - was.height(), m.dHeight) << was.height() << " " << now.height();
    }
}

// Unlike the wiring test, this one goes through real mouse events at real points, so it also
// depends on stacking, visibility, enabled state and the current pages. It finds a control that
// covers another one or a page that is not switched.
TEST_F(PosWindowPagesTest, APressReachesTheControlOnTopAtThatPoint) {
    showAtDesignSize();
    struct Press {
        const char* what;
        int page;            // value of PagePanelRight
        int tilePage;        // value of ppShortcuts
        QPoint at;           // window coordinates
        const char* handler; // first handler reached; empty: none
        int index;           // index of the raising array member, -1 for a single control
    };
    // The points are about the middle of the designed rectangles. Tile 13 lies at 693, 395 and
    // measures 130 by 130, which gives 758, 460. The check-out button is pressed with the customer
    // page open, because the sale-line frame does not belong to the pages. An empty handler means
    // that the press must reach none.
    const Press presses[] = {
        {"VISA caption", 4, 0, {629, 179}, "StaticTextPaymentVISA_MouseDown", -1},
        {"VISA tile outside its caption", 4, 0, {531, 179}, "", -1},
        {"Discover caption", 4, 0, {881, 131}, "StaticTextPaymentDiscover_MouseDown", -1},
        {"payment close mark", 4, 0, {994, 100}, "ssQuitInvoicePanel11_MouseDown", -1},
        {"invoice service close mark", 2, 0, {991, 103}, "ssQuitInvoicePanel_MouseDown", -1},
        {"customer edit button", 3, 0, {723, 323}, "cmdCustomerEdit_MouseDown", -1},
        {"tile 13 picture on the second basket page",
         1,
         1,
         {758, 460},
         "ImageWellProductShortCut_MouseDown",
         13},
        {"tile 0 caption", 1, 0, {596, 539}, "", -1},
        {"shortcut list selector", 1, 0, {981, 364}, "stShortcutBasketPage_MouseDown", 5},
        {"check-out button, whatever the page", 3, 0, {360, 695}, "cmdCheckOut_MouseDown", -1},
    };
    QStringList reached;
    QWidget* raisedBy = nullptr;
    // A press is followed by a release, and the handlers may call further ones. The first entry is
    // what counts: for cmdCustomerEdit the MouseDown comes before the MouseUp that the release
    // brings.
    platform::FormBuilder::setTrace([&](const QString& handler, QWidget* c) {
        if (reached.isEmpty())
            raisedBy = c;
        reached << handler;
    });
    auto* right = window().control<platform::PagePanel>("PagePanelRight");
    auto* tiles = window().control<platform::PagePanel>("ppShortcuts");
    // The handlers really act, so one press can close a page or hide a box that a later one needs.
    // That is why visibility, enabled state and both page values are set again for each press
    // instead of once before the loop.
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        // The register hides these until it needs them (closing the payment page hides the
        // service box again); here they show as the form makes them.
        for (const char* name : {"RoundRectangleProductShortCut", "RoundRectanglePOSService", "RoundRectangleCash",
                                 "RoundRectangleVisa", "RoundRectangleDiscover"})
            control(name)->setVisible(true);
        // The service box is greyed in the form, as the opening methods find it; they enable it.
        control("RoundRectanglePOSService")->setEnabled(true);
        right->setValue(p.page);
        tiles->setValue(p.tilePage);
        // Pending layout and visibility changes have to be handled before childAt looks for a
        // widget, or it could answer for the page that was open before.
        QCoreApplication::processEvents();
        // The lookup gives the deepest visible child at the point. For the close mark that is the
        // text and not the oval around it: 994, 100 lies inside both, but the text is the child.
        QWidget* target = window().surface()->childAt(p.at);
        ASSERT_NE(target, nullptr);
        // A mouse event carries its position in the coordinates of the widget that receives it.
        // For the VISA caption at 556, 158 the window point 629, 179 becomes 73, 21 when the
        // caption is the widget found.
        const QPoint local = target->mapFrom(window().surface(), p.at);
        reached.clear();
        raisedBy = nullptr;
        QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once and does not take over the event, so the event can live on
        // the stack and the trace is filled when the call returns.
        QCoreApplication::sendEvent(target, &press);
        // The release completes the click, so that a button is not left pressed for the next
        // round. Its set of held buttons is empty because the left one has just been let go.
        QMouseEvent release(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
        // value(0) of an empty list is an empty string, which equals the empty handler of the rows
        // that expect no reaction. No separate case is needed for them.
        EXPECT_EQ(reached.value(0), QString(p.handler));
        if (p.index >= 0) {
            // The part before the first underscore is the control's name, so
            // ImageWellProductShortCut_MouseDown leads to ImageWellProductShortCut, here with
            // index 13. This works as long as array names contain no underscore themselves.
            EXPECT_EQ(raisedBy, control(QString(p.handler).section('_', 0, 0), p.index));
        }
    }
}

// Each page is painted once at the design size into an image, which runs the paint code of the
// controls on it. The images can also be kept for inspection by eye, but the test does not compare
// them with stored pictures.
TEST_F(PosWindowPagesTest, PagesRenderOffscreen) {
    showAtDesignSize();
    auto* right = window().control<platform::PagePanel>("PagePanelRight");
    ASSERT_NE(right, nullptr);
    // The frames as the form makes them visible; the register hides some until it needs them.
    const char* frames[] = {"RoundRectangleProductSearch", "RoundRectangleProductShortCut",
                            "RoundRectanglePOSService", "RoundRectangleCustomerInformation",
                            "RoundRectanglePOSProcessing"};
    for (const char* f : frames) {
        control(f)->setVisible(true);
        control(f)->setEnabled(true);
    }
    for (const char* tile : {"RoundRectangleCash", "RoundRectangleVisa", "RoundRectangleMaster",
                             "RoundRectangleAmex", "RoundRectangleDiscover", "RoundRectangleCustomerCredit",
                             "RoundRectangleCustom", "RoundRectangleCustom2"})
        control(tile)->setVisible(true);
    // Without this variable the test still renders and checks the pages but writes no file.
    const QString artifacts = qEnvironmentVariable("TILLVIK_TEST_ARTIFACTS");
    auto* tiles = window().control<platform::PagePanel>("ppShortcuts");
    struct Shot {
        int page;     // value of PagePanelRight
        int tilePage; // value of ppShortcuts
        const char* title;
    };
    // The values count from 0, so 4 opens designer page 5 with the payment controls. The selling
    // page is taken twice, once with the first page of tiles and once with ppShortcuts at 5, which
    // brings up the list.
    const Shot shots[] = {{1, 0, "selling"},
                          {1, 5, "shortcut-list"},
                          {2, 0, "invoice-service"},
                          {3, 0, "customer"},
                          {4, 0, "payment"}};
    for (const auto& [page, tilePage, title] : shots) {
        right->setValue(page);
        tiles->setValue(tilePage);
        QCoreApplication::processEvents();
        // grab paints the surface and its children into a pixmap without reading the screen, and
        // what is hidden stays out of it. The pages therefore have to be switched and settled
        // beforehand.
        const QImage shot = window().surface()->grab().toImage();
        // The size has to be right before a pixel is read at a fixed position. A display scale
        // other than 1 would fail here too, since the pixmap is then larger than the surface it
        // was taken from.
        ASSERT_EQ(shot.size(), QSize(1024, 750)) << title;
        // The page's frame colour shows at its middle, left of every control on it.
        EXPECT_NE(shot.pixelColor(510, 400), QColor(0x29, 0x29, 0x29)) << title;
        if (!artifacts.isEmpty()) {
            // mkpath creates missing parent directories as well and accepts a path that already
            // exists, so calling it again for each of the five pictures does no harm.
            QDir().mkpath(artifacts);
            // The format follows from the png ending. A failed write counts as a test failure, but
            // the loop goes on and the remaining pages are still rendered.
            EXPECT_TRUE(shot.save(QDir(artifacts).filePath(QString("register-page-%1.png").arg(title))));
        }
    }
}
