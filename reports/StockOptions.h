// The stock options page as the stock reports read it: grouping per cost or per product, the
// "stock count less than" limit, zero cells left out, and prices shown with their taxes.
#pragma once

#include <QString>
#include <QVariantList>

class WindowReport;

struct StockOptions {
    bool combine = false;     // one group per product instead of one per product and cost
    bool limitTicked = false; // "Stock count less than" ticked
    int limit = 1;
    bool hideZero = false;
    bool taxedPrice = false;
    // False when the ticked limit is no whole number (the message is then shown).
    bool valid = true;

    // Reads the page. A ticked limit with an empty field writes "1" into the field first.
    static StockOptions read(WindowReport& window);

    // The stock clause, bound. Ticked: the product's whole stock is below the limit, however
    // its layers are grouped; unticked: the group (product, or product at one cost) holds stock.
    // layers is the source of the layers the report sums ("inventory", or those of some products).
    void appendStockClause(QString& sql, QVariantList& params, const QString& layers) const;

    // The price of the price column: the selling price, with each tax the product is not exempt
    // from when prices are shown with tax and do not already include it.
    struct Price {
        double selling = 0, tax1 = 0, tax2 = 0;
        double shown() const { return (selling + tax1) + tax2; }
    };
    Price price(double selling, bool exempt1, bool exempt2) const;
    QString priceHeading() const {
        return taxedPrice ? QStringLiteral("Price Tax Incl") : QStringLiteral("Price");
    }
};
