// Reading the stock options page and turning it into clauses and prices.
#include "reports/StockOptions.h"

#include "app/ModAppProperties.h"
#include "platform/CheckBox.h"
#include "platform/EditField.h"
#include "platform/MessageBox.h"
#include "reports/WindowReport.h"

namespace Prefs = ModAppProperties;

StockOptions StockOptions::read(WindowReport& window) {
    StockOptions o;
    auto ticked = [&](const char* name) {
        const auto* box = window.control<platform::CheckBox>(name);
        return box && box->value();
    };
    o.combine = ticked("CheckBoxOptionStockCombineItem");
    o.limitTicked = ticked("CheckBoxOptionStockCount");
    o.hideZero = ticked("CheckBoxOptionStockHideZero");
    o.taxedPrice = ticked("CheckBoxOptionStockShowTaxedPrice");
    if (o.limitTicked) {
        auto* field = window.control<platform::EditField>("EditFieldStockCount");
        if (field && field->text().isEmpty())
            field->setText(QStringLiteral("1"));
        // The restored setting and the field's mask are no guarantee of a number.
        const QString text = field ? field->text().trimmed() : QStringLiteral("1");
        o.limit = text.toInt(&o.valid);
        if (!o.valid)
            platform::msgBox("The stock count \"" + text + "\" is not a whole number.");
    }
    return o;
}

void StockOptions::appendStockClause(QString& sql, QVariantList& params, const QString& layers) const {
    if (!limitTicked) {
        sql += QStringLiteral(" and b.netBalance > 0");
        return;
    }
    if (combine)
        sql += QStringLiteral(" and b.netBalance < ?");
    else // a product is judged by all its stock, not by what one of its costs holds
        sql +=
            " and a.id in (select productid from " + layers + " group by productid having sum(balance) < ?)";
    params << limit;
}

StockOptions::Price StockOptions::price(double selling, bool exempt1, bool exempt2) const {
    Price p;
    p.selling = selling;
    if (taxedPrice && !Prefs::Pref_TaxOption1) {
        if (!exempt1)
            p.tax1 = selling * (Prefs::Pref_TaxRate - 1.0);
        if (Prefs::Pref_UseTax2 && !exempt2)
            p.tax2 = selling * (Prefs::Pref_Tax2Rate - 1.0);
    }
    return p;
}
