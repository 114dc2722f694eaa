// The company setup window's form: the company block and the ten preference tabs, one builder
// row per control in creation order, each wired event reaching its handler.

#include "platform/CheckBox.h"
#include "platform/EditField.h"
#include "platform/FormBuilder.h"
#include "platform/GroupBox.h"
#include "platform/ImageWell.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "platform/WindowFrame.h"
#include "register/PosWindow.h"
#include "setup/WindowCompanySetup.h"

using namespace platform;
using namespace platform::form;

// The control argument serves three times: as the variable handed to the builder, as the text of
// the event name and as the first half of the handler's name. The local variable must therefore be
// spelled exactly like the control: SETUP_WIRE(pbFontBigger, Action) registers
// "pbFontBigger_Action" and calls WindowCompanySetup::pbFontBigger_Action. A handler that is not
// declared stops the build.
#define SETUP_WIRE(control, Ev)                                                                              \
    form().on<platform::Event::Ev>(control, QStringLiteral(#control "_" #Ev), this,                          \
                                   &WindowCompanySetup::control##_##Ev)

// Control rows are packed by hand, one statement to a control, so each reads as one row.
// clang-format off
namespace {
// The rows below are placed by hand inside this size with a margin of 20: the tab panel and the
// Save button both end at 927 (20 + 907 and 833 + 94), and the bottom buttons end at 719 (698 +
// 21). A change here moves no control.
constexpr int kWidth = 947;
constexpr int kHeight = 739;
// Parent name for whatever sits on a tab. The panel is added under this same name, while its
// Change event takes the name from the local variable in buildCompanyBlock, so the two spellings
// have to stay equal.
const QString kTabs = QStringLiteral("TabPanelPreferencePane");

// Builder rows of the kinds this form uses; place in window coordinates, a page only for
// controls put straight onto a tab.
struct Rows {
    // Borrowed, not owned: each build function makes a short-lived Rows around the window's
    // builder. The names given to the rows are what the handlers later pass to control<T>(), so
    // renaming a control means changing those lookups too, and the compiler will not notice a
    // miss.
    FormBuilder& b;

    // A page from 1 to 10 goes with kTabs as parent. Controls in a group box, and those outside
    // the tabs with an empty parent, pass page 0, since the group box itself carries the page.
    StaticText* label(const QString& name, const QString& parent, int page, QRect r, const QString& text,
                      int align = AlignLeft, int size = 0, unsigned flags = 0) {
        return b.add<StaticText>({.name = name, .parent = parent, .page = page, .left = r.x(), .top = r.y(),
                                  .width = r.width(), .height = r.height(), .text = text, .size = size,
                                  .align = align, .flags = flags});
    }
    // Border is added to whatever flags the caller gives, so callers name just the extras such as
    // FocusRing or Multiline. Fields on the tabs leave the tab order at -1; the company block
    // numbers its own.
    EditField* field(const QString& name, const QString& parent, int page, QRect r, unsigned flags = 0,
                     int limit = 0, const QString& mask = {}, int tabOrder = -1) {
        return b.add<EditField>({.name = name, .parent = parent, .page = page, .left = r.x(), .top = r.y(),
                                 .width = r.width(), .height = r.height(), .flags = Border | flags,
                                 .tabOrder = tabOrder, .limit = limit, .mask = mask});
    }
    CheckBox* check(const QString& name, const QString& parent, int page, QRect r, const QString& text,
                    int size = 0, unsigned flags = 0) {
        return b.add<CheckBox>({.name = name, .parent = parent, .page = page, .left = r.x(), .top = r.y(),
                                .width = r.width(), .height = r.height(), .text = text, .size = size,
                                .flags = flags});
    }
    // Flags come before locks and both are unsigned, so swapped arguments would still compile. A
    // radio that needs a lock but no flag has to pass 0 for the flags first.
    RadioButton* radio(const QString& name, const QString& parent, int page, QRect r, const QString& text,
                       unsigned flags = 0, unsigned locks = 0) {
        return b.add<RadioButton>({.name = name, .parent = parent, .page = page, .left = r.x(), .top = r.y(),
                                   .width = r.width(), .height = r.height(), .text = text, .flags = flags,
                                   .locks = locks});
    }
    // Takes no parent because each group box here lies directly on a tab. Its children name the
    // box as their parent, so it must be added before them.
    GroupBox* group(const QString& name, int page, QRect r, const QString& text) {
        return b.add<GroupBox>({.name = name, .parent = kTabs, .page = page, .left = r.x(), .top = r.y(),
                                .width = r.width(), .height = r.height(), .text = text});
    }
    // Offers no flags, unlike the other helpers: the argument after the text is the text size,
    // then come the locks and the tab order.
    PushButton* button(const QString& name, const QString& parent, int page, QRect r, const QString& text,
                       int size = 0, unsigned locks = 0, int tabOrder = -1) {
        return b.add<PushButton>({.name = name, .parent = parent, .page = page, .left = r.x(), .top = r.y(),
                                  .width = r.width(), .height = r.height(), .text = text, .size = size,
                                  .locks = locks, .tabOrder = tabOrder});
    }
};
} // namespace

// The order matters: the builder needs the surface, the build functions reach the builder through
// form(), which dereferences form_, and finish() follows the last row. A control added by a new
// build function belongs between the last two steps.
WindowCompanySetup::WindowCompanySetup(QWidget* parent)
    : BackOfficeWindow("WindowCompanySetup", "Company Setup", &PosWindow::isCompanyWindowOpening, parent) {
    // Every opening starts from the form's own state: the window goes when it closes, and the
    // next opening makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // Goes with the fixed content size set below: the controls stand at absolute coordinates, so a
    // larger window would gain empty space and nothing else.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    surface_ = centralWidget();
    platform::setFixedContentSize(this, QSize(kWidth, kHeight));
    form_ = new FormBuilder(this, surface_);
    CreateControls();
    form_->finish();
}

// The company block goes first because it adds the tab panel that the other functions name as
// parent. The calls do not follow the page numbers strictly: buildChoiceTabs fills pages 6, 7 and
// 9, and page 8 comes after it.
void WindowCompanySetup::CreateControls() {
    buildCompanyBlock();
    buildGeneralTab();
    buildPaymentTab();
    buildPrintTab();
    buildTaxTab();
    buildDatabaseTab();
    buildChoiceTabs();
    buildTextSearchTab();
    buildLanguageTab();
}

void WindowCompanySetup::buildCompanyBlock() {
    Rows r{form()};
    // Open is wired because its handler is what makes the well accept drops; without it DropObject
    // would have nothing to receive. The well shows a thumbnail, not the full picture.
    auto* ImageWellLogo = form().add<ImageWell>({.name = "ImageWellLogo", .left = 20, .top = 21, .width = 200, .height = 200});
    SETUP_WIRE(ImageWellLogo, Open);
    SETUP_WIRE(ImageWellLogo, DropObject);
    // A label that works as a link: a press opens the picture chooser, and entering or leaving
    // switches the underline. It sits right under the well, whose bottom edge is at 221 (21 +
    // 200). Cancelling the chooser gives a null picture and changes nothing.
    auto* StaticText1 = form().add<StaticText>({.name = "StaticText1", .left = 198, .top = 221, .width = 25, .height = 25,
                                                .text = "+", .size = 20, .align = AlignCenter,
                                                .helpTag = "Click here to add company logo"});
    SETUP_WIRE(StaticText1, MouseDown);
    SETUP_WIRE(StaticText1, MouseEnter);
    SETUP_WIRE(StaticText1, MouseExit);
    r.label("StaticTextCompanyName", {}, 0, {327, 22, 150, 21}, "Company Name", AlignRight);
    // Tab order numbers run from 0 to 5 down the company fields, then 6 for Save, 7 for Close and
    // 8 for the tab panel. This differs from the order of creation, where the panel comes before
    // the buttons and Close before Save.
    r.field("EditFieldName", {}, 0, {498, 21, 416, 22}, FocusRing, 0, {}, 0);
    r.label("StaticTextPhone", {}, 0, {327, 56, 150, 21}, "Phone", AlignRight);
    r.field("EditFieldPhone", {}, 0, {498, 55, 416, 22}, FocusRing, 0, {}, 1);
    r.label("StaticTextFax", {}, 0, {327, 90, 150, 21}, "Fax", AlignRight);
    r.field("EditFieldFax", {}, 0, {498, 89, 416, 22}, FocusRing, 0, {}, 2);
    r.label("StaticTextWeb", {}, 0, {327, 125, 150, 21}, "Web", AlignRight);
    r.field("EditFieldWeb", {}, 0, {498, 124, 416, 22}, FocusRing, 0, {}, 3);
    r.label("StaticTextEmail", {}, 0, {327, 159, 150, 21}, "Email", AlignRight);
    r.field("EditFieldEmail", {}, 0, {498, 158, 416, 22}, FocusRing, 0, {}, 4);
    r.label("StaticTextAddress", {}, 0, {327, 202, 150, 21}, "Address", AlignRight);
    r.field("EditFieldAddress", {}, 0, {498, 201, 416, 91}, FocusRing | Multiline | ScrollBar, 0, {}, 5);
    // The position in this list, counted from 1, is the page number used by the build functions:
    // General is 1, Text Search 8, Language 10. A tab inserted in the middle shifts the pages
    // after it, and their rows must be renumbered.
    auto* TabPanelPreferencePane = form().add<TabPanel>({.name = kTabs, .left = 20, .top = 325, .width = 907, .height = 361,
                                                         .flags = SmallTabs, .tabOrder = 8,
                                                         .tabs = {"General", "Payment", "Print", "Tax", "Database",
                                                                  "Barcode Scanner", "Shortcut Basket", "Text Search",
                                                                  "Cash Drawer", "Language"}});
    SETUP_WIRE(TabPanelPreferencePane, Change);
    auto* PushButtonCancel = r.button("PushButtonCancel", {}, 0, {727, 698, 94, 21}, "Close", 0, LockRight | LockBottom, 7);
    SETUP_WIRE(PushButtonCancel, Action);
    auto* PushButtonSave = r.button("PushButtonSave", {}, 0, {833, 698, 94, 21}, "Save", 0, LockRight | LockBottom, 6);
    SETUP_WIRE(PushButtonSave, Action);
}

void WindowCompanySetup::buildGeneralTab() {
    Rows r{form()};
    r.label("StaticTextCurrencySign", kTabs, 1, {139, 414, 95, 21}, "Currency Sign", AlignRight);
    r.field("EditFieldCurrencySign", kTabs, 1, {246, 413, 155, 22}, FocusRing);
    r.label("StaticTextInvoicePrefix", kTabs, 1, {78, 447, 156, 21}, "Invoice Number Prefix", AlignRight);
    r.field("EditFieldInvoicePrefix", kTabs, 1, {246, 447, 155, 22}, FocusRing, 3);
    r.label("StaticTextInvoicePrefix1", kTabs, 1, {45, 481, 189, 21}, "Use Custom Invoice Number", AlignRight);
    r.field("EditFieldInvoiceStartNumber", kTabs, 1, {246, 480, 155, 22}, FocusRing, 10, "#########");
    // Has no caption of its own; the label to the left of the number field speaks for it. The
    // handler looks at the box on the press: if it is still clear, the highest Invoice ID goes
    // into stInvoiceIDWarning, as in "Min Invoice No. :1250" for 1250. It returns false in either
    // case.
    auto* cbUseCustomInvoiceID = r.check("cbUseCustomInvoiceID", kTabs, 1, {405, 481, 33, 20}, {});
    SETUP_WIRE(cbUseCustomInvoiceID, MouseDown);
    r.label("stInvoiceIDWarning", kTabs, 1, {246, 501, 155, 13}, {}, AlignLeft, 9);
    r.check("CheckBoxLoginRequire", kTabs, 1, {554, 410, 223, 20}, "Auto logout after checkout");
    r.check("cbClearScreenAfterCheckout", kTabs, 1, {554, 443, 250, 20}, "Clear screen after checkout");
    r.check("cbShowPrintDialog", kTabs, 1, {554, 475, 250, 20}, "Show print dialog");
    r.check("cbShowColorColumn", kTabs, 1, {554, 509, 215, 20}, "Show color column");
    r.check("cbShowSizeColumn", kTabs, 1, {554, 543, 216, 20}, "Show size column");
    r.check("cbFullScreenMode", kTabs, 1, {554, 576, 216, 20}, "Full screen mode");
    r.check("cbManageQuitProgram", kTabs, 1, {554, 610, 250, 20}, "Require manager to quit Tillvik");
    r.check("cbRemindCustomerAttachment", kTabs, 1, {554, 642, 250, 20}, "Remind Customer Attachment");
}

void WindowCompanySetup::buildPaymentTab() {
    Rows r{form()};
    r.label("StaticTextPaymentMethod", kTabs, 2, {60, 407, 206, 21}, "Custom Payment Method 1", AlignRight);
    r.field("EditFieldTaxCustomPaymentMethod", kTabs, 2, {278, 406, 155, 22}, FocusRing);
    r.label("StaticTextPaymentMethod2", kTabs, 2, {60, 443, 206, 21}, "Custom Payment Method 2", AlignRight);
    r.field("EditFieldTaxCustomPaymentMethod2", kTabs, 2, {278, 442, 155, 22}, FocusRing);
    // The captions of this box and the next two switch a message off, although two of the names
    // say Auto. A tick means the user is asked less, which matters to code that reads the value by
    // name.
    r.check("cbAutoConfirmPayment", kTabs, 2, {551, 406, 296, 20}, "Disable transaction confirmation message");
    r.check("CheckBoxAutoPrintReceipt", kTabs, 2, {551, 438, 282, 20}, "Disable print confirmation message");
    r.check("cbDisableReprintMsg", kTabs, 2, {551, 470, 282, 20}, "Disable reprint message");
    r.check("cbCashlessPaymentEditable", kTabs, 2, {551, 502, 316, 20}, "Enable VISA, Master field manual adjustment");
    r.check("cbRoundInvoiceTotal", kTabs, 2, {551, 534, 308, 20}, "Round invoice total");
    r.check("cbHideDecimal", kTabs, 2, {551, 566, 308, 20}, "Hide decimal");
}

void WindowCompanySetup::buildPrintTab() {
    Rows r{form()};
    // Page 3 holds several independent choices, so each set of radios has its own group box as
    // parent instead of lying on the tab together.
    r.group("GroupBox2", 3, {43, 382, 169, 155}, "Invoice Type");
    r.radio("RadioButtonInvoiceTypeInvoice", "GroupBox2", 0, {68, 413, 110, 22}, "Sales Invoice");
    r.radio("RadioButtonInvoiceTypeTicket", "GroupBox2", 0, {68, 440, 110, 22}, "Sales Ticket");
    r.radio("RadioButtonInvoiceTypeCustom", "GroupBox2", 0, {68, 468, 110, 22}, "Custom");
    r.field("efCustomInvoiceName", "GroupBox2", 0, {68, 498, 128, 22}, FocusRing);
    r.group("GroupBox1", 3, {43, 557, 169, 99}, "Invoice Size");
    r.radio("RadioButtonA4", "GroupBox1", 0, {68, 584, 100, 20}, "A4 (Letter)");
    r.radio("RadioButtonA5", "GroupBox1", 0, {68, 607, 100, 20}, "A5");
    r.radio("RadioButtonReceipt", "GroupBox1", 0, {68, 628, 100, 20}, "Receipt");
    r.group("GroupBox5", 3, {230, 382, 169, 155}, "Shipment Type");
    r.radio("rbInvoiceShippmentTypeShipTo", "GroupBox5", 0, {247, 415, 110, 22}, "Ship To:");
    r.radio("rbInvoiceShippmentTypeSoldTo", "GroupBox5", 0, {247, 442, 110, 22}, "Sold To:");
    r.radio("rbInvoiceShippmentTypeCustom", "GroupBox5", 0, {247, 470, 110, 22}, "Custom");
    r.field("efCustomShippmentTypeName", "GroupBox5", 0, {247, 498, 128, 22}, FocusRing);
    r.group("GroupBox6", 3, {230, 557, 169, 100}, "Font Size Adjustment");
    // This text is also where the current adjustment is kept while the window is open:
    // stepFontSize reads the number back from it, adds the step and lets showFontSize write the
    // result. From "0", Bigger computes 0 + 1 and, if that step is offered, shows "1". Text that
    // is not a number would break the stepping.
    r.label("stFontSizeAdjustment", "GroupBox6", 0, {271, 588, 31, 20}, "0", AlignRight, 14);
    r.label("stFontIndicator", "GroupBox6", 0, {316, 588, 64, 20}, "default", AlignLeft, 10);
    // showFontSize enables this button while the adjustment is below the largest step, and Smaller
    // while it is above the smallest, so at either end one of the two goes grey.
    auto* pbFontBigger = r.button("pbFontBigger", "GroupBox6", 0, {247, 620, 55, 20}, "Bigger", 10);
    SETUP_WIRE(pbFontBigger, Action);
    auto* pbFontSmaller = r.button("pbFontSmaller", "GroupBox6", 0, {325, 620, 55, 20}, "Smaller", 10);
    SETUP_WIRE(pbFontSmaller, Action);
    r.group("GroupBox8", 3, {417, 382, 155, 276}, "Printable Content");
    // Starts disabled; picking a picture with the "+" link enables it. Dropping a picture on the
    // well does not, because a dropped picture is displayed without becoming the logo in use.
    r.check("cbPrintCompanyLogo", "GroupBox8", 0, {431, 421, 122, 20}, "Company Logo", 12, Disabled);
    r.check("cbPrintColor", "GroupBox8", 0, {431, 453, 122, 20}, "Product Color", 12);
    r.check("cbPrintProductSize", "GroupBox8", 0, {431, 486, 122, 20}, "Product Size", 12);
    r.check("cbPrintProductCode", "GroupBox8", 0, {431, 519, 122, 20}, "Product Code", 12);
    r.check("cbPrintUnitPrice", "GroupBox8", 0, {431, 552, 122, 20}, "Unit Price", 12);
    r.check("cbPrintQuantity", "GroupBox8", 0, {431, 585, 122, 20}, "Quantity", 12);
    r.check("cbPrintDiscount", "GroupBox8", 0, {431, 618, 132, 20}, "Discount", 11);
    r.label("StaticTextFineprint", kTabs, 3, {591, 382, 234, 18}, "Fineprint");
    r.field("EditFieldFinePrint", kTabs, 3, {595, 398, 313, 139}, FocusRing | Multiline | ScrollBar);
    r.group("GroupBox7", 3, {595, 559, 155, 99}, "Row Height");
    r.radio("rbPrintRowHeightTight", "GroupBox7", 0, {620, 595, 100, 20}, "Tight");
    r.radio("rbPrintRowHeightLoose", "GroupBox7", 0, {620, 622, 100, 20}, "Loose", Checked);
    r.group("GroupBox9", 3, {775, 559, 133, 99}, "Margin");
    r.field("efCustomInvoiceMargin", "GroupBox9", 0, {793, 607, 103, 22}, FocusRing);
}

void WindowCompanySetup::buildTaxTab() {
    Rows r{form()};
    r.group("GroupBox3", 4, {155, 385, 271, 181}, "Primary Tax");
    r.label("StaticText17", "GroupBox3", 0, {171, 443, 55, 21}, "Tax", AlignRight);
    r.field("EditFieldTax", "GroupBox3", 0, {238, 442, 155, 22}, FocusRing);
    r.label("StaticText15", "GroupBox3", 0, {171, 477, 55, 21}, "Rate", AlignRight);
    // The key filter lets Return, Enter and Tab through and hands other keys to
    // ModUtil::refuseNonCurrencyKey; a result of true refuses the key. The secondary rate field
    // forwards to the same handler, so a change to the filter affects both.
    auto* EditFieldTaxRate = r.field("EditFieldTaxRate", "GroupBox3", 0, {238, 476, 155, 22}, FocusRing);
    SETUP_WIRE(EditFieldTaxRate, KeyDown);
    r.label("StaticText14", "GroupBox3", 0, {397, 477, 19, 21}, "%");
    // Lies on the tab itself, below the Primary Tax box, whereas the switch for the secondary tax
    // belongs to its own group box.
    r.check("CheckBoxTaxOption", kTabs, 4, {155, 585, 219, 24}, "Include tax in selling price");
    r.group("GroupBox4", 4, {510, 385, 271, 181}, "Secondary Tax");
    r.label("StaticText19", "GroupBox4", 0, {518, 444, 65, 21}, "Tax", AlignRight);
    r.field("EditFieldTax2", "GroupBox4", 0, {595, 443, 155, 22}, FocusRing);
    r.label("StaticText16", "GroupBox4", 0, {518, 478, 65, 21}, "Rate", AlignRight);
    auto* EditFieldTaxRate2 = r.field("EditFieldTaxRate2", "GroupBox4", 0, {595, 477, 155, 22}, FocusRing);
    SETUP_WIRE(EditFieldTaxRate2, KeyDown);
    r.label("StaticText18", "GroupBox4", 0, {754, 478, 19, 21}, "%");
    r.check("CheckBoxEnableSecondaryTax", "GroupBox4", 0, {595, 511, 155, 20}, "Enable Secondary Tax", 11);
}

void WindowCompanySetup::buildDatabaseTab() {
    Rows r{form()};
    r.label("StaticText22", kTabs, 5, {198, 399, 233, 22}, "Select the area you want to clear.", AlignLeft, 0, Multiline);
    r.group("GroupBox13", 5, {188, 420, 253, 195}, {});
    // PushButton1_Action finds these four boxes by name and maps each to a data area. A further
    // box would need its own entry in that table, or ticking it would clear nothing.
    r.check("cbClearSalesRecord", "GroupBox13", 0, {208, 446, 152, 20}, "Sales Record");
    r.check("cbClearPO", "GroupBox13", 0, {208, 483, 152, 20}, "Purchase Order");
    r.check("cbClearProduct", "GroupBox13", 0, {208, 520, 152, 20}, "Product");
    r.check("cbClearInventory", "GroupBox13", 0, {208, 557, 152, 20}, "Inventory");
    // Does not wait for Save: after the user confirms, the ticked areas are cleared in the
    // database at once, and closing the window does not bring them back. With no box ticked the
    // handler returns without asking.
    auto* PushButton1 = r.button("PushButton1", kTabs, 5, {237, 641, 80, 20}, "Clear");
    SETUP_WIRE(PushButton1, Action);
    r.label("StaticText23", kTabs, 5, {588, 399, 192, 20}, "Product deletion behavior");
    r.group("GroupBox14", 5, {577, 420, 218, 141}, {});
    r.radio("radioDBBehaviorProductDeleteTheRecord", "GroupBox14", 0, {597, 461, 147, 20}, "Delete the record");
    r.radio("radioDBBehaviorProductMarkAsDeleted", "GroupBox14", 0, {597, 494, 186, 20}, "Mark as deleted (default)");
}

void WindowCompanySetup::buildChoiceTabs() {
    Rows r{form()};
    r.label("StaticText20", kTabs, 6, {322, 404, 260, 41}, "What do you want to do when a product is scanned?", AlignLeft, 0, Multiline);
    // This pair lies directly on the tab panel, like the pairs on pages 7 and 10, so the page
    // number and not the parent tells them apart. A second choice on one of these pages would call
    // for group boxes, as on the Text Search tab.
    r.radio("rdBarcodeSetting1", kTabs, 6, {322, 457, 304, 20}, "Show product info window", Checked);
    r.radio("rbBarcodeSetting2", kTabs, 6, {322, 489, 304, 20}, "Add product to invoice directly");
    r.label("StaticText21", kTabs, 7, {321, 403, 260, 41}, "What do you want to do when a shortcut is clicked?", AlignLeft, 0, Multiline);
    r.radio("rdShortcutSettingShowProductInfoWindow", kTabs, 7, {321, 456, 304, 20}, "Show product info window", Checked, LockRight);
    r.radio("rbShortcutSettingAddProduct", kTabs, 7, {321, 488, 304, 20}, "Add product to invoice directly");
    r.check("cbUSBCashDrawer", kTabs, 9, {379, 442, 190, 20}, "Enable usb cash drawer");
    // Does nothing while the box above is clear. Otherwise the handler sets up the drawer port if
    // it is not ready yet and sends the command; a command that went out is recorded as a user
    // event, and a failure shows a message.
    auto* pbCashDrawerOpen = r.button("pbCashDrawerOpen", kTabs, 9, {412, 549, 102, 20}, "Open");
    SETUP_WIRE(pbCashDrawerOpen, Action);
}

void WindowCompanySetup::buildTextSearchTab() {
    Rows r{form()};
    r.group("GroupBox11", 8, {145, 383, 302, 121}, "Search will begin when you ...");
    r.radio("rbSearchAuto", "GroupBox11", 0, {182, 424, 183, 20}, "stop typing", Checked);
    r.radio("rbSearchOnEnter", "GroupBox11", 0, {182, 452, 183, 20}, "press enter");
    r.group("GroupBox12", 8, {145, 525, 302, 121}, "What do you want to do after the search?");
    r.radio("rdSearchSettingShowProductInfoWindow", "GroupBox12", 0, {182, 572, 228, 20}, "Show product info window", Checked, LockRight);
    r.radio("rbSearchSettingAddProduct", "GroupBox12", 0, {182, 597, 228, 20}, "Add product to invoice directly");
    r.group("GroupBox10", 8, {489, 383, 303, 263}, "Searchable Content");
    r.check("cbSearchDescription", "GroupBox10", 0, {528, 409, 232, 20}, "Description");
    r.check("cbSearchCode", "GroupBox10", 0, {528, 434, 232, 20}, "Code");
    r.check("cbSearchFamily", "GroupBox10", 0, {528, 460, 232, 20}, "Family");
    r.check("cbSearchCategory", "GroupBox10", 0, {528, 486, 232, 20}, "Category");
    r.check("cbSearchColor", "GroupBox10", 0, {528, 512, 232, 20}, "Color");
    r.check("cbSearchSize", "GroupBox10", 0, {528, 537, 232, 20}, "Size");
    r.check("cbSearchCustomField1", "GroupBox10", 0, {528, 563, 232, 20}, "Custom Field  1");
    r.check("cbSearchCustomField2", "GroupBox10", 0, {528, 589, 232, 20}, "Custom Field  2");
    r.check("cbSearchCustomField3", "GroupBox10", 0, {528, 615, 232, 20}, "Custom Field  3");
}

void WindowCompanySetup::buildLanguageTab() {
    Rows r{form()};
    // The list is searched on Return or Enter, not while typing. The handler returns false for
    // each key, so the typing itself goes on as usual.
    auto* efSearchLanguage = r.field("efSearchLanguage", kTabs, 10, {81, 379, 127, 20});
    SETUP_WIRE(efSearchLanguage, KeyDown);
    r.label("stListCount", kTabs, 10, {573, 380, 100, 20}, "Count\n", AlignRight, 10);
    auto* ListboxLanguage = form().add<ListBox>({.name = "ListboxLanguage", .parent = kTabs, .page = 10, .left = 81,
                                                 .top = 399, .width = 592, .height = 259});
    // The handlers address these columns by number: 0 holds the ID, 3 the word and 4 the flag.
    // Column 0 has width 0, which hides the ID from the user while languageIDAt can still read it.
    // Moving a column means changing the constants in the Language code as well.
    ListboxLanguage->setColumnCount(5);
    ListboxLanguage->setColumnWidths("0,,280,,60");
    ListboxLanguage->setHasHeading(false);
    // The background handler fills each cell to this default height, so the banding and the grey
    // of the selected row depend on it.
    ListboxLanguage->setDefaultRowHeight(40);
    ListboxLanguage->setTextSize(10);
    ListboxLanguage->setGridLinesVertical(ListBox::GridThinDotted);
    ListboxLanguage->setScrollBarVertical(true);
    SETUP_WIRE(ListboxLanguage, CellBackgroundPaint);
    // The flag cell stores "true" or "false" but is drawn as Enable or Disable, ending 6 pixels
    // from the right edge: in a cell 60 wide, a text 36 wide starts at 60 - 36 - 6 = 18. For the
    // other columns the handler sets the pen and returns false, leaving the text to the list.
    SETUP_WIRE(ListboxLanguage, CellTextPaint);
    // loadLanguage depends on this event: it merely selects a row, and the handler copies the word
    // and flag into the form when the ID differs from the one being edited. The form controls are
    // added after this line, which works because the list is still empty here.
    SETUP_WIRE(ListboxLanguage, RowChosen);
    r.field("efLanguageLabel", kTabs, 10, {704, 399, 174, 22}, FocusRing);
    r.radio("rbLanguageEnable", kTabs, 10, {741, 460, 100, 20}, "Enable");
    // showLanguageRow sets both radios, one to the opposite of the other, but saving reads the
    // Enable one alone.
    r.radio("rbLanguageDisable", kTabs, 10, {741, 485, 100, 20}, "Disable", Checked);
    // Separate from the window's own Save: it writes the selected word and its flag straight to
    // the database, then updates the two cells in the list. With no row selected it beeps and
    // writes nothing; after a database error the cells keep their old text.
    auto* pbSaveLanguage = r.button("pbSaveLanguage", kTabs, 10, {741, 534, 80, 20}, "Save");
    SETUP_WIRE(pbSaveLanguage, Action);
}
// clang-format on
