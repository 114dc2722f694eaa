// What a refund's printed lines carried of their sale's invoice discount or rounding, the row
// both refund forms print above the subtotal so that the lines and the totals add up.
#include <cmath>

#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/StoredTerms.h"
#include "printing/ModPrinting_Internal.h"

namespace ModPrinting::detail {

RefundAdjustment refundAdjustment(int refundID, double linesTotal, double subTotal, double returnTotal,
                                  bool pricesWithTax) {
    auto sale = db().sqlSelect("select OriginalInvoiceID from InvoiceRelation where NewInvoiceID = ?", {refundID});
    if (!sale || sale->eof())
        return {};
    const double percent = storedterms::saleInvoiceDiscount(db(), sale->field("OriginalInvoiceID").integerValue());
    if (percent > 0) {
        const double value = ModUtil::roundToCents(linesTotal - (pricesWithTax ? returnTotal : subTotal));
        return {value != 0, invoiceDiscount(percent, value)};
    }
    const double value = ModUtil::roundToCents(linesTotal - returnTotal);
    if (!pricesWithTax || value == 0)
        return {};
    // Taken off, or put on where the total was rounded up.
    return {true, {QStringLiteral("Rounding"), {},
                   (value > 0 ? "- " : "+ ") + ModAppProperties::Pref_CurrencySign +
                       ModUtil::cFormat(std::abs(value), "-###,###,##0.00")}};
}

} // namespace ModPrinting::detail
