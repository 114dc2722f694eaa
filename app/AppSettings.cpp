// Loading the settings globals from the settings tables, and applying the ones that shape the
// register window and the product window.
#include <QMainWindow>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "common/ModUtil.h"
#include "platform/FullScreen.h"
#include "platform/ListBox.h"
#include "platform/Picture.h"
#include "platform/StaticText.h"
#include "products/ProductWindow.h"
#include "register/PosWindow.h"
#include "register/PosWindow_Behaviour.h"

namespace {

using namespace ModAppProperties;

// Tax rates are kept to four decimals.
// Rates are multipliers; a rate never set (NULL) or not above 0 means no tax, not a price of 0.
double taxRate(const platform::RecordSet& rs, const char* column) {
    const double rate = rs.field(column).doubleValue();
    if (rs.field(column).isNull() || !(rate > 0))
        return 1.0;
    return ModUtil::roundTo(rate, "-#,###,##0.0000");
}

void setText(PosWindow* w, const char* name, const QString& text) {
    if (auto* t = w->control<platform::StaticText>(name))
        t->setText(text);
}

void loadPosSetting(platform::Database& db) {
    auto rs = db.sqlSelect("Select * from PosSetting");
    if (!rs || rs->eof())
        return;
    Pref_ShortcutBasketIndex = rs->field("ShortcutPanelIndex").integerValue();
    Pref_ShowSearchFilter = rs->field("ShowSearchFilter").booleanValue();
    double* presets[] = {&Pref_DiscountPreset_1, &Pref_DiscountPreset_2, &Pref_DiscountPreset_3,
                         &Pref_DiscountPreset_4, &Pref_DiscountPreset_5, &Pref_DiscountPreset_6};
    for (int i = 0; i < 6; ++i)
        *presets[i] = rs->field("DiscountPreset" + QString::number(i + 1)).doubleValue();
    Pref_ShowDiscountButton = rs->field("ShowDiscountButton").booleanValue();
    Pref_CompanySettingTabPosition = rs->field("CompanySettingTabPosition").integerValue();
}

void loadCompanyInfo(platform::Database& db) {
    auto rs = db.sqlSelect("Select * from CompanyInfo");
    if (!rs || rs->eof())
        return;
    CompanyAddress = rs->field("Address").stringValue();
    CompanyEmail = rs->field("Email").stringValue();
    CompanyName = rs->field("Name").stringValue();
    CompanyPhone = rs->field("Phone").stringValue();
    CompanyWeb = rs->field("Web").stringValue();
    // Decoded in memory: no picture file passes through a shared temporary folder.
    CompanyLogo = platform::pictureFromBytes(rs->field("Logo").blobValue());
    rs->close();
}

// The preference columns in the order they are read, with the register controls set between
// them; false when the table could not be read.
bool loadCompanyPreference(platform::Database& db, PosWindow* pos) {
    auto rs = db.sqlSelect("Select * from CompanyPreference");
    if (!rs || rs->eof())
        return false;
    auto b = [&rs](const char* c) { return rs->field(c).booleanValue(); };
    auto i = [&rs](const char* c) { return rs->field(c).integerValue(); };
    auto s = [&rs](const char* c) { return rs->field(c).stringValue(); };

    Pref_AutoPrintReceipt = b("AutoPrintReceipt");
    Pref_CurrencySign = s("CurrencySign");
    Pref_fineprintReceipt = s("fineprintReceipt");
    Pref_LoginEverySale = b("LoginEverySale");
    Pref_TaxRate = taxRate(*rs, "TaxRate");
    Pref_TaxName = s("TaxName");
    Pref_Tax2Rate = taxRate(*rs, "Tax2Rate");
    Pref_Tax2Name = s("Tax2Name");
    Pref_UseTax2 = b("UseTax2");
    Pref_TaxOption1 = b("TaxOption1");
    Pref_InvoiceType = i("InvoiceType");
    Pref_ShippmentType = i("InvoiceShippmentType");
    Pref_ShowPOManagementWarning = b("POManagementWarning");
    Pref_CustomInvoiceName = s("CustomInvoiceName");
    Pref_CustomInvoiceShippment = s("CustomInvoiceShippmentName");
    Pref_PrintCompanyLogo = b("PrintCompanyLogo");
    Pref_PrintProductColor = b("printColor");
    Pref_PrintProductSize = b("printSize");
    Pref_InvoiceFontSizeAdjustment = offeredFontSizeAdjustment(i("InvoiceFontSizeAdjustment"));
    Pref_InvoicePrefix = s("InvoicePrefix");
    Pref_DontShowProductWindowForBarcode = b("DontShowProductWindowForBarcode");
    Pref_DontShowProductWindowForShortcut = b("DontShowProductWindowForShortcut");
    Pref_DontShowProductWindowForSearch = b("DontShowProductWindowForSearch");
    Pref_PrintRowHeightLoose = b("printRowHeightLoose");
    Pref_ShowColorColumn = b("showColorColumn");
    Pref_ShowSizeColumn = b("showSizeColumn");
    setText(pos, "StaticTextTaxName", Pref_TaxName);
    setText(pos, "StaticTextTax2Name", Pref_Tax2Name);
    Pref_PrintMargin = offeredPrintMargin(i("printMargin"));
    Pref_FullScreen = b("fullScreen");
    Pref_ScreenWidth = i("screenWidth");
    Pref_ScreenHeight = i("screenHeight");
    Pref_ManagerQuitProgram = b("managerQuitProgram");
    Pref_drawerDeviceName = s("drawerDeviceName");
    Pref_UseCashdrawer = b("useCashDrawer");
    Pref_AutoConfirmPayment = b("AutoConfirmPayment");
    Pref_DisableReprintMsg = b("disableReprintMsg");
    Pref_CashlessFieldEditable = b("cashlessPaymentEditable");
    Pref_TextSearchDescriptionEnabled = b("textSearchDescriptionEnabled");
    Pref_TextSearchCodeEnabled = b("textSearchCodeEnabled");
    Pref_TextSearchFamilyEnabled = b("textSearchFamilyEnabled");
    Pref_TextSearchCategoryEnabled = b("textSearchCategoryEnabled");
    Pref_TextSearchColorEnabled = b("textSearchColorEnabled");
    Pref_TextSearchSizeEnabled = b("textSearchSizeEnabled");
    Pref_TextSearchCustomizedField1Enabled = b("textSearchCustomField1Enabled");
    Pref_TextSearchCustomizedField2Enabled = b("textSearchCustomField2Enabled");
    Pref_TextSearchCustomizedField5Enabled = b("textSearchCustomField3Enabled");
    Pref_AutoSearchStart = b("autoSearchStart");
    setProductFieldNames(*rs);
    Pref_AutoClearScreen = b("ClearScreenAfterCheckOut");
    Pref_ShowPrintDialog = b("ShowPrintDialog");
    Pref_PrintDiscountValue = b("ShowDiscountValue");
    Pref_RoundInvoiceTotal = b("roundInvoiceTotal");
    Pref_HideDecimal = b("hideDecimal");
    Pref_PrintProductCode = b("printProductCode");
    Pref_PrintUnitPrice = b("printUnitPrice");
    Pref_PrintQuantity = b("printQuantity");
    Pref_RemindCustomerAttachment = b("remindCustomerAttachment");
    Pref_dbBehavior_ProductDelete_MarkDelete = b("dbBehavior_ProductDelete_MarkDelete");
    Pref_UseCustomInvoiceNumber = b("useCustomInvoiceID");
    if (QWidget* total = pos->controlWidget("EditFieldPaymentTotal"))
        total->setEnabled(Pref_CashlessFieldEditable);
    const QString pageSize = rs->columnIndex("pageSize") < 0 ? QString() : s("pageSize");
    Pref_PageSize = pageSize.isEmpty() ? QStringLiteral("A4") : pageSize;
    Pref_CustomPaymentMethod =
        rs->columnIndex("CustomPaymentMethod") < 0 ? QString() : s("CustomPaymentMethod");
    Pref_CustomPaymentMethod2 =
        rs->columnIndex("CustomPaymentMethod2") < 0 ? QString() : s("CustomPaymentMethod2");
    rs->close();
    return true;
}

// The colour and size columns of the register's search list, with their headings.
void applySearchColumns(PosWindow* pos) {
    QWidget* desc = pos->controlWidget("stSearchDesc");
    QWidget* color = pos->controlWidget("stSearchColorHeader");
    QWidget* size = pos->controlWidget("stSearchSizeHeader");
    if (color)
        color->setVisible(Pref_ShowColorColumn);
    if (size)
        size->setVisible(Pref_ShowSizeColumn);
    const QString colorWidth = Pref_ShowColorColumn ? "50" : "0";
    const QString sizeWidth = Pref_ShowSizeColumn ? "50" : "0";
    if (color) {
        if (Pref_ShowColorColumn && Pref_ShowSizeColumn && desc)
            color->move(desc->x() + desc->width(), color->y());
        else if (!(Pref_ShowColorColumn && Pref_ShowSizeColumn) && size)
            // A lone colour column is headed where the size heading stands.
            color->move(size->x(), color->y());
    }
    if (auto* list = pos->control<platform::ListBox>("ListBoxSearch"))
        list->setColumnWidths("0,60,," + colorWidth + "," + sizeWidth + ",50");
}

void applyFullScreen(PosWindow* pos) {
    setText(pos, "cmdGoFullScreen", Pref_FullScreen ? "6" : "5");
    posbehaviour::applyScreenMode(*pos, Pref_FullScreen);
}

} // namespace

void App::loadVariables() {
    if (!posDB)
        return;
    PosWindow* pos = PosWindow::instance();
    loadPosSetting(*posDB);
    loadCompanyInfo(*posDB);
    loadCompanyPreference(*posDB, pos);

    // The product window, hidden until asked for, follows the settings; its opening takes them
    // too. A start makes it once the login page is up (see Event_Open).
    if (ProductWindow::exists())
        ProductWindow::instance()->applyTaxSetting();
    else if (!productWindowDue_)
        ProductWindow::instance();

    // The register shows the second tax's row as the sale on view carries it, and counts an open
    // sale again on the new terms.
    if (pos)
        pos->followTaxSettings();

    applySearchColumns(pos);
    applyFullScreen(pos);

    // The drawer's port is opened at most once per run; a failed open is tried again at the
    // next load or login. A changed name closes the port it no longer chooses and opens the
    // one it chooses now.
    if (Pref_UseCashdrawer && !cashDrawerStatus)
        cashDrawerStatus = pos->initCashDrawerSerial();
    else if (Pref_UseCashdrawer)
        posbehaviour::followDrawerName(*pos);
    // The port's own openings and closings show and hide the drawer button; switching the
    // drawer on or off changes it without either.
    posbehaviour::showDrawerButton(*pos);
}
