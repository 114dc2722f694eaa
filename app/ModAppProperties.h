// The settings globals (Pref_*, loaded from the settings tables by App::loadVariables), the
// company data printed on documents, and the logged-in user's globals. One copy for the run.
#pragma once

#include <QImage>
#include <QString>

namespace platform {
class RecordSet;
}

namespace ModAppProperties {

// Register settings (table PosSetting).
inline int Pref_ShortcutBasketIndex = 0;
inline bool Pref_ShowSearchFilter = false;
inline double Pref_DiscountPreset_1 = 0.0;
inline double Pref_DiscountPreset_2 = 0.0;
inline double Pref_DiscountPreset_3 = 0.0;
inline double Pref_DiscountPreset_4 = 0.0;
inline double Pref_DiscountPreset_5 = 0.0;
inline double Pref_DiscountPreset_6 = 0.0;
inline bool Pref_ShowDiscountButton = false;
inline int Pref_CompanySettingTabPosition = 0;

// Company data (table CompanyInfo).
inline QString CompanyAddress;
inline QString CompanyEmail;
inline QString CompanyName;
inline QString CompanyPhone;
inline QString CompanyWeb;
inline QImage CompanyLogo; // null image: no logo

// Shop preferences (table CompanyPreference), in the order they are read.
inline bool Pref_AutoPrintReceipt = false;
inline QString Pref_CurrencySign;
inline QString Pref_fineprintReceipt;
inline bool Pref_LoginEverySale = false;
inline double Pref_TaxRate = 0.0; // multiplier: 1 is no tax
inline QString Pref_TaxName;
inline double Pref_Tax2Rate = 0.0;
inline QString Pref_Tax2Name;
inline bool Pref_UseTax2 = false;
inline bool Pref_TaxOption1 = false; // selling prices include the taxes
inline int Pref_InvoiceType = 0;
inline int Pref_ShippmentType = 0;
inline bool Pref_ShowPOManagementWarning = false;
inline QString Pref_CustomInvoiceName;
inline QString Pref_CustomInvoiceShippment;
inline bool Pref_PrintCompanyLogo = false;
inline bool Pref_PrintProductColor = false;
inline bool Pref_PrintProductSize = false;
inline int Pref_InvoiceFontSizeAdjustment = 0;
// The steps of the font size adjustment Company Setup offers, those at which every printed form
// fits its paper; a value out of them stored by an earlier version reads as the nearest.
inline constexpr int kInvoiceFontSizeSmallest = -2;
inline constexpr int kInvoiceFontSizeLargest = 2;
inline int offeredFontSizeAdjustment(int adjustment) {
    return adjustment < kInvoiceFontSizeSmallest  ? kInvoiceFontSizeSmallest
           : adjustment > kInvoiceFontSizeLargest ? kInvoiceFontSizeLargest
                                                  : adjustment;
}
inline QString Pref_InvoicePrefix;
inline bool Pref_DontShowProductWindowForBarcode = false;
inline bool Pref_DontShowProductWindowForShortcut = false;
inline bool Pref_DontShowProductWindowForSearch = false;
inline bool Pref_PrintRowHeightLoose = false;
inline bool Pref_ShowColorColumn = false;
inline bool Pref_ShowSizeColumn = false;
inline int Pref_PrintMargin = 0;
// The margins Company Setup takes for the page invoices, in points: the largest leaves a page
// form on A5 paper room for its columns and header. A margin out of them stored by an earlier
// version reads as the nearest.
inline constexpr int kPrintMarginLargest = 60;
inline int offeredPrintMargin(int margin) {
    return margin < 0 ? 0 : margin > kPrintMarginLargest ? kPrintMarginLargest : margin;
}
inline bool Pref_FullScreen = false;
inline int Pref_ScreenWidth = 0;
inline int Pref_ScreenHeight = 0;
inline bool Pref_ManagerQuitProgram = false;
inline QString Pref_drawerDeviceName;
inline bool Pref_UseCashdrawer = false;
inline bool Pref_AutoConfirmPayment = false;
inline bool Pref_DisableReprintMsg = false;
inline bool Pref_CashlessFieldEditable = false;
inline bool Pref_TextSearchDescriptionEnabled = false;
inline bool Pref_TextSearchCodeEnabled = false;
inline bool Pref_TextSearchFamilyEnabled = false;
inline bool Pref_TextSearchCategoryEnabled = false;
inline bool Pref_TextSearchColorEnabled = false;
inline bool Pref_TextSearchSizeEnabled = false;
inline bool Pref_TextSearchCustomizedField1Enabled = false;
inline bool Pref_TextSearchCustomizedField2Enabled = false;
inline bool Pref_TextSearchCustomizedField5Enabled = false;
inline bool Pref_AutoSearchStart = false;
inline QString Pref_ProductCustomizeField1;
inline QString Pref_ProductCustomizeField2;
inline QString Pref_NewColorName;
inline QString Pref_NewSizeName;
inline QString Pref_ProductCustomizeField5;
inline QString Pref_NewProductCodeName;
inline QString Pref_NewDescriptionName;
inline bool Pref_AutoClearScreen = false;
inline bool Pref_ShowPrintDialog = false;
inline bool Pref_PrintDiscountValue = false;
inline bool Pref_RoundInvoiceTotal = false;
inline bool Pref_HideDecimal = false;
inline bool Pref_PrintProductCode = false;
inline bool Pref_PrintUnitPrice = false;
inline bool Pref_PrintQuantity = false;
inline bool Pref_RemindCustomerAttachment = false;
inline bool Pref_dbBehavior_ProductDelete_MarkDelete = false;
inline bool Pref_UseCustomInvoiceNumber = false;
inline QString Pref_PageSize;             // "A4", "A5" or "RECEIPT"
inline QString Pref_CustomPaymentMethod;  // name of payment type 4
inline QString Pref_CustomPaymentMethod2; // name of payment type 5

// Values no table feeds.
inline int UserID = 0;
inline int UserLevel = 0; // access level; -1 after a logout, 0 before the first login
inline QString UserLogin;
inline QString UserName;
inline bool isPosLogin = false;
inline bool cashDrawerStatus = false;       // the drawer's serial port has been opened this run
inline int marginCalculationType = 0;       // 0: margin on the selling price, 1: on the cost
inline double Pref_TaxRate_Original = 0.0;  // tax 1 kept while tax exemption is on
inline double Pref_Tax2Rate_Original = 0.0; // tax 2 kept while tax exemption is on

// Puts every global back to its value before any load (tests start each case from here).
void reset();

// The seven renameable product field labels, from the current row of a CompanyPreference select.
void setProductFieldNames(const platform::RecordSet& preferences);

} // namespace ModAppProperties
