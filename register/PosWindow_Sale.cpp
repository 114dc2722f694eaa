// Helpers of the register's sale-line files: a line's margin, the free-stock badge of the lists
// and the stock holds a sale line keeps in its row.
#include "register/PosWindow_Sale.h"

#include <QPainter>
#include <algorithm>
#include <map>
#include <vector>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "common/TaxesInPrice.h"
#include "model/InventoryLayers.h"
#include "model/RegisterLine.h"
#include "platform/DatabaseStatement.h"
#include "platform/ListBox.h"
#include "register/PosWindow.h"

namespace Prefs = ModAppProperties;

namespace possale {

QString amountShown(double value, const QString& pattern) {
    return ModAppProperties::Pref_HideDecimal ? ModUtil::moneyText(value) : ModUtil::cFormat(value, pattern);
}

double lineMargin(const PosWindow& w, double total, double cost, bool tax1Exempt, bool tax2Exempt) {
    if (!w.salePricesIncludeTax())
        return total - cost;
    // Both taxes come out together, as the totals take them.
    const ModUtil::TaxesInPrice parts = ModUtil::taxesInPrice(
        total, tax1Exempt ? 1.0 : w.saleTaxRate(), !w.saleUsesTax2() || tax2Exempt ? 1.0 : w.saleTax2Rate());
    return total - parts.tax1 - parts.tax2 - cost;
}

platform::Currency percentOffTotal(double price, double qty, double percent) {
    const platform::Currency discount(price * qty * percent / 100);
    return platform::Currency(price * qty - discount.toDouble());
}

platform::Currency invoiceDiscountTaken(platform::Currency lines, double percent) {
    // In the currency type: a difference of doubles would carry binary noise into the stored
    // invoice (119.70 - 119.70 need not be 0).
    return platform::Currency(ModUtil::roundToCents(lines.toDouble())) -
           platform::Currency(ModUtil::roundToCents(lines.toDouble() * ((100 - percent) / 100)));
}

namespace {

// What one line of the sale costs, with the product's exemptions its margin needs and the
// layers its sale takes (none when its product keeps no stock).
struct LineCost {
    int row;
    double cost;
    bool exempt1, exempt2;
    std::optional<inventorylayers::Takes> takes;
    LineProduct product;
};

// The sale's rows of one product, top to bottom.
std::vector<int> rowsOf(const RegisterLine& lines, int productID) {
    std::vector<int> rows;
    const platform::ListBox* box = lines.listBox();
    for (int r = 0; box && r < box->rowCount(); ++r)
        if (lines.getProductID(r) == productID)
            rows.push_back(r);
    return rows;
}

// Adds the costs of the sale's lines of one product (its `rows`, top to bottom) to `costs`
// without changing a line; false when the stock could not be read. A refund or a stored invoice
// on view adds nothing.
bool productLineCosts(const PosWindow& w, int productID, const std::vector<int>& rows,
                      std::vector<LineCost>& costs) {
    const RegisterLine& lines = *w.rl;
    const platform::ListBox* box = lines.listBox();
    App* app = App::instance();
    if (!box || productID <= 0 || w.isRefunding || w.isFindingInvoice || !app || !app->posDB)
        return true;
    // Read for every product of every sale, through the statement the connection keeps.
    std::optional<LineProduct> lineProduct;
    double unitCost = 0;
    bool exempt1 = false, exempt2 = false;
    platform::DatabaseStatement& read = app->posDB->statement(
        "select Cost, Inventoried, TaxExempt1, TaxExempt2, Description from Product where ID = ?");
    if (!read.bindInteger(1, productID).selectEach([&](const platform::Database::SteppedRow& row) {
            unitCost = row.real(0);
            exempt1 = row.boolean(2);
            exempt2 = row.boolean(3);
            lineProduct = LineProduct{row.text(4), row.boolean(1), {exempt1, exempt2}};
            return false;
        }))
        return false;
    // A line whose product is gone keeps what it was costed at.
    if (!lineProduct)
        return true;
    const bool inventoried = lineProduct->inventoried;
    // The checkout sells the lines top to bottom: each line's units are those left after the
    // lines above it.
    inventorylayers::Taken taken;
    std::vector<LineCost> found;
    for (int r : rows) {
        const double qty = lines.getQty(r);
        // A line of an invoice finished after it was left outstanding is on the terms it was
        // issued with: the taxes it paid and, where no stock layer says what its units cost, the
        // cost it was issued at, whatever its product says today.
        const std::optional<storedterms::Exemptions> issued = w.storedLineExemptions(r);
        const std::optional<double> issuedUnitCost = w.storedLineUnitCost(r);
        double cost = issuedUnitCost.value_or(unitCost) * qty;
        std::optional<inventorylayers::Takes> takes;
        if (inventoried) {
            takes = inventorylayers::saleTakes(productID, qty, lines.getSCMatrixEnable(r),
                                               static_cast<int>(lines.getSCMatrixX(r)),
                                               static_cast<int>(lines.getSCMatrixY(r)), taken);
            if (!takes)
                return false;
            if (!takes->empty())
                cost = inventorylayers::costOf(*takes);
            inventorylayers::addTaken(taken, *takes);
        }
        found.push_back({r, cost, issued ? issued->tax1 : exempt1, issued ? issued->tax2 : exempt2, std::move(takes),
                         *lineProduct});
    }
    costs.insert(costs.end(), found.begin(), found.end());
    return true;
}

// Writes each line's cost and margin; how much the sale's margin moved.
double applyLineCosts(PosWindow& w, const std::vector<LineCost>& costs) {
    RegisterLine& lines = *w.rl;
    double moved = 0.0;
    for (const LineCost& c : costs) {
        const double before = lines.getProfitMargin(c.row);
        lines.setSupplierCost(c.row, c.cost);
        // Against the cost as the line keeps it, so that its stored margin and cost agree.
        lines.setProfitMargin(c.row, lineMargin(w, lines.getLineTotal(c.row), lines.getSupplierCost(c.row),
                                                c.exempt1, c.exempt2));
        moved += lines.getProfitMargin(c.row) - before;
    }
    return moved;
}

} // namespace

std::optional<double> costProductLines(PosWindow& w, int productID) {
    std::vector<LineCost> costs;
    if (!productLineCosts(w, productID, rowsOf(*w.rl, productID), costs))
        return std::nullopt;
    return applyLineCosts(w, costs);
}

std::optional<SalePlan> planSaleLines(PosWindow& w) {
    const platform::ListBox* box = w.rl->listBox();
    // Each row's product read once: a row's cells are text, read anew at every ask.
    std::map<int, std::vector<int>> products;
    for (int r = 0; box && r < box->rowCount(); ++r)
        products[w.rl->getProductID(r)].push_back(r);
    std::vector<LineCost> costs;
    for (const auto& [productID, rows] : products)
        if (!productLineCosts(w, productID, rows, costs))
            return std::nullopt;
    SalePlan plan;
    plan.takes.resize(box ? box->rowCount() : 0);
    plan.products.resize(plan.takes.size());
    for (LineCost& c : costs) {
        plan.takes[c.row] = std::move(c.takes);
        plan.products[c.row] = std::move(c.product);
    }
    plan.marginMoved = applyLineCosts(w, costs);
    return plan;
}

namespace {

// The line of the sale saleInvoiceID that a row of a loaded invoice stems from: the row's own
// stored line (or, for a part split off a line, that line's), when it is a line of the sale
// itself, else the sale line a refund recorded for it. 0 when not known: a refund stored by an
// older version, or a row of no stored line. None when the read failed.
std::optional<int> saleItemOf(const RegisterLine& lines, int row, int saleInvoiceID) {
    const platform::ListBox* box = lines.listBox();
    int itemID = lines.getInvoiceItemID(row);
    if (itemID == -1 && box && !box->cell(row, RegisterLine::ColParentID).isEmpty())
        itemID = lines.getParentID(row);
    if (itemID <= 0 || saleInvoiceID <= 0)
        return 0;
    std::optional<int> sale = 0;
    if (!App::instance()->posDB->statement("select InvoiceID, SaleItemID from InvoiceItem where ID = ?")
             .bindInteger(1, itemID)
             .selectEach([&](const platform::Database::SteppedRow& r) {
                 sale = r.integer(1) > 0 ? static_cast<int>(r.integer(1))
                        : r.integer(0) == saleInvoiceID ? itemID
                                                        : 0;
                 return false;
             }))
        return std::nullopt;
    return sale;
}

// A refunded row's product and size/colour cell: its units are those the sale took of them.
struct RowStock {
    int productID;
    bool cellOn;
    int x, y;
    auto operator<=>(const RowStock&) const = default;
};
RowStock rowStock(const RegisterLine& lines, int row) {
    const bool on = lines.getSCMatrixEnable(row);
    return {lines.getProductID(row), on, on ? static_cast<int>(lines.getSCMatrixX(row)) : 0,
            on ? static_cast<int>(lines.getSCMatrixY(row)) : 0};
}

bool givesBackStock(const RegisterLine& lines, int row) {
    const int location = lines.getReturnLocation(row);
    return lines.getMarkRefund(row) == 1 && (location == 1 || location == 2);
}

} // namespace

std::optional<SalePlan> planRefundLines(PosWindow& w, int saleInvoiceID) {
    RegisterLine& lines = *w.rl;
    const platform::ListBox* box = lines.listBox();
    const int rowCount = box ? box->rowCount() : 0;
    SalePlan plan;
    plan.takes.resize(rowCount);
    plan.saleItems.assign(rowCount, 0);
    plan.byOwnLine.assign(rowCount, false);
    for (int r = 0; r < rowCount; ++r) {
        const std::optional<int> item = saleItemOf(lines, r, saleInvoiceID);
        if (!item)
            return std::nullopt;
        plan.saleItems[r] = *item;
    }
    // The lines of one product and cell give back each its own units only when the sale's rows
    // name their lines and every line given back now knows its sale line; otherwise all of them
    // together, as the sale's units of the product, so that no unit comes back twice.
    std::map<RowStock, bool> apart;
    for (int r = 0; r < rowCount; ++r) {
        if (!givesBackStock(lines, r))
            continue;
        const RowStock stock = rowStock(lines, r);
        auto found = apart.find(stock);
        if (found == apart.end()) {
            const std::optional<bool> named =
                inventorylayers::linesKeptApart(saleInvoiceID, stock.productID, stock.cellOn, stock.x, stock.y);
            if (!named)
                return std::nullopt;
            found = apart.emplace(stock, *named).first;
        }
        found->second = found->second && plan.saleItems[r] > 0;
    }
    for (int r = 0; r < rowCount; ++r)
        plan.byOwnLine[r] = givesBackStock(lines, r) && apart[rowStock(lines, r)];

    // The lines' costs are set once every line is planned, so that nothing changes when a read fails.
    std::map<int, double> costs;
    // What the lines above gave back, by sale line (0: the lines given back together).
    std::map<int, inventorylayers::Taken> given;
    for (int r = 0; r < rowCount; ++r) {
        if (!givesBackStock(lines, r))
            continue;
        const double qty = lines.getQty(r);
        const RowStock stock = rowStock(lines, r);
        const int item = plan.byOwnLine[r] ? plan.saleItems[r] : 0;
        std::optional<inventorylayers::Takes> takes = inventorylayers::refundTakes(
            saleInvoiceID, stock.productID, qty, stock.cellOn, stock.x, stock.y, given[item], item);
        if (!takes)
            return std::nullopt;
        inventorylayers::addTaken(given[item], *takes);
        // Units the sale has no rows for (a sale stored before they were kept) keep their share
        // of the line's cost.
        const double covered = inventorylayers::unitsOf(*takes);
        if (covered > 0 && qty > 0)
            costs[r] = inventorylayers::costOf(*takes) + (qty - covered) * lines.getSupplierCost(r) / qty;
        plan.takes[r] = std::move(*takes);
    }
    // A line a part was split from keeps the cost of the units its sale line still has out: those
    // not given back before nor now. Lines given back together keep what the part's cost left them.
    std::map<int, double> keptCosts;
    for (int r = 0; r < rowCount; ++r) {
        const int kept = keptLineOfPart(lines, r);
        if (kept < 0 || lines.getMarkRefund(r) != 1)
            continue;
        if (!keptCosts.count(kept))
            keptCosts[kept] = lines.getSupplierCost(kept);
        const auto part = costs.find(r);
        if (part == costs.end())
            continue;
        if (!plan.byOwnLine[r]) {
            keptCosts[kept] += lines.getSupplierCost(r) - part->second;
            continue;
        }
        const RowStock stock = rowStock(lines, kept);
        const double keptQty = lines.getQty(kept);
        const std::optional<inventorylayers::Takes> left = inventorylayers::refundTakes(
            saleInvoiceID, stock.productID, keptQty, stock.cellOn, stock.x, stock.y, given[plan.saleItems[r]],
            plan.saleItems[r]);
        if (!left)
            return std::nullopt;
        if (inventorylayers::unitsOf(*left) == keptQty)
            keptCosts[kept] = inventorylayers::costOf(*left);
        else
            keptCosts[kept] += lines.getSupplierCost(r) - part->second;
    }

    // Each line's margin is its total less its cost, as a sale line's, in cents. A part split off
    // a line takes what the line's margin (on its total and cost before the part left) is more
    // than the margin of what the line keeps, as its taxes are shared, so that the parts and the
    // line kept add up to the line's margin with no cent lost to rounding each on its own.
    for (const auto& [row, cost] : costs)
        lines.setSupplierCost(row, cost);
    for (const auto& [kept, cost] : keptCosts)
        lines.setSupplierCost(kept, std::max(0.0, cost));
    const auto marginOf = [&](int row, double total, double cost) {
        const storedterms::Exemptions exempt = w.lineExemptions(row);
        return ModUtil::roundToCents(lineMargin(w, total, cost, exempt.tax1, exempt.tax2));
    };
    std::map<int, double> before;
    std::map<int, std::vector<int>> partsOf;
    for (int r = 0; r < rowCount; ++r) {
        if (lines.getMarkRefund(r) != 1)
            continue;
        before[r] = lines.getProfitMargin(r);
        if (const int kept = keptLineOfPart(lines, r); kept >= 0)
            partsOf[kept].push_back(r);
        else if (costs.count(r))
            lines.setProfitMargin(r, marginOf(r, lines.getLineTotal(r), lines.getSupplierCost(r)));
    }
    for (const auto& [kept, parts] : partsOf) {
        platform::Currency total(lines.getLineTotal(kept));
        double cost = lines.getSupplierCost(kept);
        double margin = marginOf(kept, total.toDouble(), cost);
        lines.setProfitMargin(kept, margin);
        for (int part : parts) {
            total += platform::Currency(lines.getLineTotal(part));
            cost += lines.getSupplierCost(part);
            const double with = marginOf(kept, total.toDouble(), cost);
            lines.setProfitMargin(part, with - margin);
            margin = with;
        }
    }
    for (const auto& [row, margin] : before)
        plan.marginMoved += lines.getProfitMargin(row) - margin;
    return plan;
}

std::optional<platform::Currency> paidNotGivenBack(int saleInvoiceID) {
    App* app = App::instance();
    if (!app || !app->posDB || saleInvoiceID <= 0)
        return std::nullopt;
    auto sale = app->posDB->sqlSelect("select InvoiceType, InvoiceTotal from Invoice where ID = ?", {saleInvoiceID});
    if (!sale || sale->eof())
        return std::nullopt;
    const int type = sale->field("InvoiceType").integerValue();
    if (type != 0 && type != 6)
        return std::nullopt;
    auto back = app->posDB->sqlSelect(
        "select sum(i.InvoiceTotal) as back from Invoice i where i.InvoiceType = 3 and i.ID <> ? and i.ID in "
        "(select NewInvoiceID from InvoiceRelation where OriginalInvoiceID = ?)",
        {saleInvoiceID, saleInvoiceID});
    if (!back)
        return std::nullopt;
    const double givenBack = back->eof() ? 0.0 : back->field("back").doubleValue();
    return platform::Currency(std::max(0.0, ModUtil::roundToCents(sale->field("InvoiceTotal").doubleValue() -
                                                                   givenBack)));
}

void paintStockBadge(QPainter& g, const platform::ListBox& list, int row, int column, int x, int y, int rise,
                     int height, const QColor& green) {
    platform::Database* db =
        App::instance() && App::instance()->posDB ? App::instance()->posDB.get() : nullptr;
    auto rs = db ? db->sqlSelect("select sum(balance - itemOnHold) as num from inventory where productID = ?",
                                 {static_cast<int>(list.cell(row, 0).toDouble())})
                 : nullptr;
    const platform::DatabaseField num = rs && !rs->eof() ? rs->field("num") : platform::DatabaseField();
    const int units = num.integerValue();
    const QString figure = rs && units > 0 ? num.stringValue() : QStringLiteral("0");
    const int cellWidth = list.columnWidth(column);
    g.setPen(Qt::NoPen);
    g.setBrush(!rs ? QColor("#FF0000") : units > 0 ? green : QColor("#EC7A41"));
    g.drawRoundedRect(QRect(x, y - rise, cellWidth - 9, height), 8, 8);
    QFont font = g.font();
    font.setBold(true);
    g.setFont(font);
    g.setPen(QColor("#FFFFFF"));
    const int textWidth = g.fontMetrics().horizontalAdvance(figure);
    g.drawText(rs ? cellWidth / 2 - textWidth / 2 : cellWidth - textWidth - 6, y, figure);
    font.setBold(false);
    g.setFont(font);
}

StockHolds rowHolds(const platform::ListBox& lines, int row) {
    StockHolds holds;
    for (const QString& part : lines.rowTag(row).toString().split(',', Qt::SkipEmptyParts)) {
        const QStringList pair = part.split(':');
        if (pair.size() == 2)
            holds.push_back({pair[0].toInt(), pair[1].toInt()});
    }
    return holds;
}

void setRowHolds(platform::ListBox& lines, int row, const StockHolds& holds) {
    QStringList parts;
    for (const StockHold& h : holds)
        parts << QString::number(h.layerID) + ":" + QString::number(h.units);
    lines.setRowTag(row, parts.join(','));
}

} // namespace possale
