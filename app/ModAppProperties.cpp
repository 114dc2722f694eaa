// The settings globals: their values before any load.
#include "app/ModAppProperties.h"

#include "platform/Database.h"

namespace ModAppProperties {

// Each assignment repeats by hand the initialiser of the same global in the header, and nothing
// ties the two together. A global added there, or given another initial value, needs the same
// change here, or it keeps across a reset whatever the last load or login left in it. No
// assignment reads another global, so their order is free.
void reset() {
    Pref_ShortcutBasketIndex = 0;
    Pref_ShowSearchFilter = false;
    Pref_DiscountPreset_1 = 0.0;
    Pref_DiscountPreset_2 = 0.0;
    Pref_DiscountPreset_3 = 0.0;
    Pref_DiscountPreset_4 = 0.0;
    Pref_DiscountPreset_5 = 0.0;
    Pref_DiscountPreset_6 = 0.0;
    Pref_ShowDiscountButton = false;
    Pref_CompanySettingTabPosition = 0;
    CompanyAddress = QString();
    CompanyEmail = QString();
    CompanyName = QString();
    CompanyPhone = QString();
    CompanyWeb = QString();
    // A default-made QImage is the null image, which stands for no logo.
    CompanyLogo = QImage();
    Pref_AutoPrintReceipt = false;
    Pref_CurrencySign = QString();
    Pref_fineprintReceipt = QString();
    Pref_LoginEverySale = false;
    Pref_TaxRate = 0.0;
    Pref_TaxName = QString();
    Pref_Tax2Rate = 0.0;
    Pref_Tax2Name = QString();
    Pref_UseTax2 = false;
    Pref_TaxOption1 = false;
    Pref_InvoiceType = 0;
    Pref_ShippmentType = 0;
    Pref_ShowPOManagementWarning = false;
    Pref_CustomInvoiceName = QString();
    Pref_CustomInvoiceShippment = QString();
    Pref_PrintCompanyLogo = false;
    Pref_PrintProductColor = false;
    Pref_PrintProductSize = false;
    Pref_InvoiceFontSizeAdjustment = 0;
    Pref_InvoicePrefix = QString();
    Pref_DontShowProductWindowForBarcode = false;
    Pref_DontShowProductWindowForShortcut = false;
    Pref_DontShowProductWindowForSearch = false;
    Pref_PrintRowHeightLoose = false;
    Pref_ShowColorColumn = false;
    Pref_ShowSizeColumn = false;
    Pref_PrintMargin = 0;
    Pref_FullScreen = false;
    Pref_ScreenWidth = 0;
    Pref_ScreenHeight = 0;
    Pref_ManagerQuitProgram = false;
    Pref_drawerDeviceName = QString();
    Pref_UseCashdrawer = false;
    Pref_AutoConfirmPayment = false;
    Pref_DisableReprintMsg = false;
    Pref_CashlessFieldEditable = false;
    Pref_TextSearchDescriptionEnabled = false;
    Pref_TextSearchCodeEnabled = false;
    Pref_TextSearchFamilyEnabled = false;
    Pref_TextSearchCategoryEnabled = false;
    Pref_TextSearchColorEnabled = false;
    Pref_TextSearchSizeEnabled = false;
    Pref_TextSearchCustomizedField1Enabled = false;
    Pref_TextSearchCustomizedField2Enabled = false;
    Pref_TextSearchCustomizedField5Enabled = false;
    Pref_AutoSearchStart = false;
    Pref_ProductCustomizeField1 = QString();
    Pref_ProductCustomizeField2 = QString();
    Pref_NewColorName = QString();
    Pref_NewSizeName = QString();
    Pref_ProductCustomizeField5 = QString();
    Pref_NewProductCodeName = QString();
    Pref_NewDescriptionName = QString();
    Pref_AutoClearScreen = false;
    Pref_ShowPrintDialog = false;
    Pref_PrintDiscountValue = false;
    Pref_RoundInvoiceTotal = false;
    Pref_HideDecimal = false;
    Pref_PrintProductCode = false;
    Pref_PrintUnitPrice = false;
    Pref_PrintQuantity = false;
    Pref_RemindCustomerAttachment = false;
    Pref_dbBehavior_ProductDelete_MarkDelete = false;
    Pref_UseCustomInvoiceNumber = false;
    Pref_PageSize = QString();
    Pref_CustomPaymentMethod = QString();
    Pref_CustomPaymentMethod2 = QString();
    UserID = 0;
    UserLevel = 0;
    UserLogin = QString();
    UserName = QString();
    isPosLogin = false;
    // Only the flag goes back to false; no port is touched here, so one that was opened stays as
    // it is.
    cashDrawerStatus = false;
    marginCalculationType = 0;
    // The rates set aside during a tax exemption are cleared along with the rates in use, so that
    // none of them outlives the reset.
    Pref_TaxRate_Original = 0.0;
    Pref_Tax2Rate_Original = 0.0;
}

// Reads the columns by name from the row the record set stands on and does not move it, so the
// caller has to be on the CompanyPreference row already. The column numbers do not all lead to
// numbered labels: columns 3 and 4 hold the words for colour and size, 6 and 7 those for product
// code and description, and just 1, 2 and 5 go to the customised fields. Two columns swapped here
// would exchange two labels on screen.
void setProductFieldNames(const platform::RecordSet& preferences) {
    const auto text = [&preferences](const char* column) { return preferences.field(column).stringValue(); };
    Pref_ProductCustomizeField1 = text("productCustomizedField1");
    Pref_ProductCustomizeField2 = text("productCustomizedField2");
    Pref_NewColorName = text("productCustomizedField3");
    Pref_NewSizeName = text("productCustomizedField4");
    Pref_ProductCustomizeField5 = text("productCustomizedField5");
    Pref_NewProductCodeName = text("productCustomizedField6");
    Pref_NewDescriptionName = text("productCustomizedField7");
}

} // namespace ModAppProperties
