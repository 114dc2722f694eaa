// The company settings list, their save in one transaction, the printed-words rows and the
// emptying of data areas.
#include "setup/CompanySettings.h"

#include <cmath>

#include "common/ModUtil.h"
#include "model/ModDatabase.h"
#include "platform/CaseFold.h"
#include "platform/Database.h"
#include "register/PosWindow.h"

namespace CompanySettings {

namespace {
// The only two table names save() hands to writeRow, and the same two that each entry of
// settings() names as its table. They become part of the SQL text, so they must stay fixed names
// in the code and never come from input.
constexpr const char* Info = "CompanyInfo";
constexpr const char* Pref = "CompanyPreference";

// Selects the table's one row and writes the columns into it; false when the row could not
// be written. A table without its row has nothing to write to.
bool writeRow(platform::Database& db, const char* table, const QList<QPair<QString, QVariant>>& values) {
    // A placeholder can stand for a value but not for a table name, so the name is joined into the
    // statement.
    auto rs = db.sqlSelect(QStringLiteral("Select * from ") + table);
    if (!rs)
        return false;
    // With no values for this table there is nothing to edit; that counts as success, so save()
    // goes on to its next step instead of giving up the whole transaction.
    if (rs->eof() || values.isEmpty())
        return true;
    // All columns are set within one edit and reach the table together through update(), whose
    // result is the answer of the function.
    rs->edit();
    for (const auto& [column, value] : values)
        rs->setField(column, value);
    return rs->update();
}

// The statements of each area, in order. Matrix profiles go whole, templates included: the
// sizes, colours and cells of every profile are emptied too, so a profile left behind would
// be an empty shell.
QStringList areaStatements(Area area) {
    // The order matters beyond this area: Products takes this list from index 2 on, which is the
    // four Matrix statements. A statement inserted before them would shift that cut, so new ones
    // belong at the end, where Products picks them up as well.
    const QStringList stock = {"Delete from Inventory",     "Delete from InventoryMovement",
                               "Delete from MatrixProfile", "delete from MatrixColor",
                               "delete from MatrixSize",    "Delete from MatrixData"};
    switch (area) {
    case Area::Sales:
        return {"delete from Invoice", "delete from InvoiceItem", "Delete from Payment",
                "Delete from InvoiceRelation"};
    case Area::PurchaseOrders:
        return {"Delete from PO", "Delete from POItem"};
    // Emptying the products also empties their stock, movements and matrix data, which would
    // otherwise refer to products that are gone. If Stock follows in the same run, its deletes
    // simply find no rows.
    case Area::Products:
        // The shortcut rows themselves are kept and only lose their product, by having ProductID
        // set to 0.
        return QStringList{"Delete from Product",
                           "Delete from SearchTable",
                           "Delete from Inventory",
                           "Delete from InventoryMovement",
                           "update ProductShortCut set ProductID = 0",
                           "Delete from ProductShortCutListView"} +
               stock.mid(2);
    case Area::Stock:
        return stock;
    }
    // Reached only by a value outside the enum; clearAreas() then runs no statement for it.
    return {};
}
} // namespace

// One entry per setting, kept one to a line so the list reads as a table.
// clang-format off
const std::vector<Setting>& settings() {
    // Built once, at the first call, so the returned reference stays valid for the whole run. For
    // a Choice the control is the radio that means true and radios holds only its partner; for
    // PageSize and CodedGroup radios holds the whole group, the control included as its first.
    static const std::vector<Setting> list = {
        {"EditFieldName", Info, "Name", Kind::Text},
        {"EditFieldPhone", Info, "Phone", Kind::Text},
        {"EditFieldFax", Info, "Fax", Kind::Text},
        {"EditFieldEmail", Info, "Email", Kind::Text},
        {"EditFieldWeb", Info, "Web", Kind::Text},
        {"EditFieldAddress", Info, "Address", Kind::Text},
        {"ImageWellLogo", Info, "Logo", Kind::Logo},
        {"EditFieldCurrencySign", Pref, "CurrencySign", Kind::Text},
        {"EditFieldTaxRate", Pref, "TaxRate", Kind::Rate},
        {"EditFieldTaxRate2", Pref, "Tax2Rate", Kind::Rate},
        {"CheckBoxLoginRequire", Pref, "LoginEverySale", Kind::Check},
        {"CheckBoxAutoPrintReceipt", Pref, "AutoPrintReceipt", Kind::Check},
        {"EditFieldFinePrint", Pref, "fineprintReceipt", Kind::Text},
        {"RadioButtonA4", Pref, "pageSize", Kind::PageSize, {"RadioButtonA4", "RadioButtonA5", "RadioButtonReceipt"}},
        {"EditFieldTaxCustomPaymentMethod", Pref, "CustomPaymentMethod", Kind::Text},
        {"EditFieldTaxCustomPaymentMethod2", Pref, "CustomPaymentMethod2", Kind::Text},
        {"EditFieldTax", Pref, "TaxName", Kind::Text},
        {"EditFieldTax2", Pref, "Tax2Name", Kind::Text},
        {"CheckBoxTaxOption", Pref, "TaxOption1", Kind::Check},
        {"CheckBoxEnableSecondaryTax", Pref, "UseTax2", Kind::Check},
        {"RadioButtonInvoiceTypeInvoice", Pref, "InvoiceType", Kind::CodedGroup,
         {"RadioButtonInvoiceTypeInvoice", "RadioButtonInvoiceTypeTicket", "RadioButtonInvoiceTypeCustom"}},
        {"efCustomInvoiceName", Pref, "CustomInvoiceName", Kind::Text},
        {"rbInvoiceShippmentTypeShipTo", Pref, "InvoiceShippmentType", Kind::CodedGroup,
         {"rbInvoiceShippmentTypeShipTo", "rbInvoiceShippmentTypeSoldTo", "rbInvoiceShippmentTypeCustom"}},
        {"efCustomShippmentTypeName", Pref, "CustomInvoiceShippmentName", Kind::Text},
        {"cbPrintCompanyLogo", Pref, "PrintCompanyLogo", Kind::Check},
        {"cbPrintColor", Pref, "printColor", Kind::Check},
        {"cbPrintProductSize", Pref, "printSize", Kind::Check},
        {"stFontSizeAdjustment", Pref, "InvoiceFontSizeAdjustment", Kind::FontSize},
        {"EditFieldInvoicePrefix", Pref, "InvoicePrefix", Kind::Text},
        {"rbPrintRowHeightLoose", Pref, "printRowHeightLoose", Kind::Choice, {"rbPrintRowHeightTight"}},
        {"rbBarcodeSetting2", Pref, "DontShowProductWindowForBarcode", Kind::Choice, {"rdBarcodeSetting1"}},
        {"rbShortcutSettingAddProduct", Pref, "DontShowProductWindowForShortcut", Kind::Choice,
         {"rdShortcutSettingShowProductInfoWindow"}},
        {"rbSearchSettingAddProduct", Pref, "DontShowProductWindowForSearch", Kind::Choice,
         {"rdSearchSettingShowProductInfoWindow"}},
        {"cbShowColorColumn", Pref, "showColorColumn", Kind::Check},
        {"cbShowSizeColumn", Pref, "showSizeColumn", Kind::Check},
        {"efCustomInvoiceMargin", Pref, "printMargin", Kind::Whole},
        {"cbFullScreenMode", Pref, "fullScreen", Kind::Check},
        {"cbManageQuitProgram", Pref, "managerQuitProgram", Kind::Check},
        {"cbUSBCashDrawer", Pref, "useCashDrawer", Kind::Check},
        {"cbAutoConfirmPayment", Pref, "AutoConfirmPayment", Kind::Check},
        {"cbDisableReprintMsg", Pref, "disableReprintMsg", Kind::Check},
        {"cbCashlessPaymentEditable", Pref, "cashlessPaymentEditable", Kind::Check},
        {"cbSearchDescription", Pref, "textSearchDescriptionEnabled", Kind::Check},
        {"cbSearchCode", Pref, "textSearchCodeEnabled", Kind::Check},
        {"cbSearchFamily", Pref, "textSearchFamilyEnabled", Kind::Check},
        {"cbSearchCategory", Pref, "textSearchCategoryEnabled", Kind::Check},
        {"cbSearchColor", Pref, "textSearchColorEnabled", Kind::Check},
        {"cbSearchSize", Pref, "textSearchSizeEnabled", Kind::Check},
        {"rbSearchAuto", Pref, "autoSearchStart", Kind::Choice, {"rbSearchOnEnter"}},
        {"cbSearchCustomField1", Pref, "textSearchCustomField1Enabled", Kind::Check},
        {"cbSearchCustomField2", Pref, "textSearchCustomField2Enabled", Kind::Check},
        {"cbSearchCustomField3", Pref, "textSearchCustomField3Enabled", Kind::Check},
        {"cbClearScreenAfterCheckout", Pref, "ClearScreenAfterCheckOut", Kind::Check},
        {"cbShowPrintDialog", Pref, "ShowPrintDialog", Kind::Check},
        {"cbPrintDiscount", Pref, "ShowDiscountValue", Kind::Check},
        {"cbRoundInvoiceTotal", Pref, "roundInvoiceTotal", Kind::Check},
        {"cbHideDecimal", Pref, "hideDecimal", Kind::Check},
        {"cbPrintProductCode", Pref, "printProductCode", Kind::Check},
        {"cbPrintUnitPrice", Pref, "printUnitPrice", Kind::Check},
        {"cbPrintQuantity", Pref, "printQuantity", Kind::Check},
        {"cbRemindCustomerAttachment", Pref, "remindCustomerAttachment", Kind::Check},
        {"radioDBBehaviorProductMarkAsDeleted", Pref, "dbBehavior_ProductDelete_MarkDelete", Kind::Choice,
         {"radioDBBehaviorProductDeleteTheRecord"}},
        {"cbUseCustomInvoiceID", Pref, "useCustomInvoiceID", Kind::Check},
    };
    return list;
}
// clang-format on

const QStringList& pageSizes() {
    // Matched by position with the radios of the pageSize entry in settings(): index 2 is
    // "RECEIPT" here and RadioButtonReceipt there. Reorder or extend both together.
    static const QStringList sizes = {"A4", "A5", "RECEIPT"};
    return sizes;
}

bool save(platform::Database& db, const SaveRequest& request) {
    // Opened before the first write, so that each early return below leaves it unfinished and what
    // was written so far is rolled back. The counter and the register's settings are written by
    // helpers that are not given db; the scope covers them only as long as they write through this
    // same connection.
    platform::Database::SaveScope scope(db);
    // The test is whether a number was given, not its value: a start of 0 is still set, while an
    // unset one leaves the counter alone.
    if (request.customInvoiceStart && !ModDatabase::setCustomInvoiceID(*request.customInvoiceStart))
        return false;
    if (!PosWindow::instance()->savePOSSetting())
        return false;
    // The preference row comes after the register's settings: its full-screen column is the
    // one both write, and the setup window's choice is what stays.
    if (!writeRow(db, Info, request.companyInfo) || !writeRow(db, Pref, request.preferences))
        return false;
    // The commit can fail too, so its result decides the answer.
    return scope.finish();
}

QString percentText(double rate) {
    // Twelve significant digits drop the tail that binary fractions leave ((1.075 - 1) * 100
    // is 7.4999999999999956) and keep every digit a shop types.
    const double percent = (rate - 1.0) * 100.0;
    // The 'g' format also drops trailing zeros: a rate of 1.075 rounds to 7.50000000000 and is
    // written "7.5", and 0.9, which computes to about -9.999999999999998, is written "-10".
    QString text = QString::number(percent, 'g', 12);
    return text == "-0" ? QStringLiteral("0") : text;
}

QString fontIndicator(int adjustment) {
    // Only the sign counts: adjustments of 1 and 3 both read "bigger", -2 reads "smaller".
    if (adjustment == 0)
        return QStringLiteral("= default");
    return adjustment > 0 ? QStringLiteral("bigger") : QStringLiteral("smaller");
}

std::unique_ptr<platform::RecordSet> languageRows(platform::Database& db, const QString& search) {
    QString sql = QStringLiteral("Select ID, name, desc, v, use from Language");
    // Stays empty when there is no search, matching a statement without placeholders.
    QVariantList params;
    // Compared by its key: blanks typed at the ends are not sought.
    const QString key = platform::nameKey(search);
    // An empty key adds no condition, so a search of blanks alone lists every row, as an empty one
    // does.
    if (!key.isEmpty()) {
        // The key is already folded, so both columns are folded too; otherwise a capital letter in
        // a stored word could prevent a match. casefold is not a standard SQL function, so the
        // connection has to provide it. The escape clause makes a backslash in the pattern turn a
        // following % or _ into an ordinary character.
        sql += QStringLiteral(" where casefold(name) like ? escape '\\' or casefold(v) like ? escape '\\'");
        const QString pattern = ModUtil::LikeContains(key);
        // One value for each of the two placeholders, name and v.
        params = {pattern, pattern};
    }
    // Added last because SQL wants the order after the condition; its leading blank separates it
    // from either form of the text before it.
    sql += QStringLiteral(" order by position asc");
    return db.sqlSelect(sql, params);
}

bool clearAreas(platform::Database& db, const QList<Area>& areas) {
    for (Area area : areas) {
        // One scope for each pass of the loop: with Sales, Products and Stock given and Products
        // failing, Sales stays emptied, Products is rolled back and Stock is not touched.
        platform::Database::SaveScope scope(db);
        for (const QString& statement : areaStatements(area)) {
            db.sqlExecute(statement);
            // Asked after each statement, so a failure stops the area before a later statement
            // runs and while the error state still describes it.
            if (db.error())
                return false;
        }
        if (!scope.finish())
            return false;
    }
    // Also the answer for an empty list, which touches nothing.
    return true;
}

} // namespace CompanySettings
