// Helpers of the register's sale-line files: a line's margin, the free-stock badge of the lists
// and the stock holds a sale line keeps in its row.
#include "register/PosWindow_Sale.h"

#include <QPainter>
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
        double cost = unitCost * qty;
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
        found.push_back({r, cost, exempt1, exempt2, std::move(takes), *lineProduct});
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

std::optional<SalePlan> planRefundLines(PosWindow& w, int saleInvoiceID) {
    RegisterLine& lines = *w.rl;
    const platform::ListBox* box = lines.listBox();
    const int rowCount = box ? box->rowCount() : 0;
    SalePlan plan;
    plan.takes.resize(rowCount);
    // The lines' costs are set once every line is planned, so that nothing changes when a read fails.
    std::vector<std::pair<int, double>> costs;
    inventorylayers::Taken given;
    for (int r = 0; r < rowCount; ++r) {
        const int location = lines.getReturnLocation(r);
        if (lines.getMarkRefund(r) != 1 || (location != 1 && location != 2))
            continue;
        const double qty = lines.getQty(r);
        std::optional<inventorylayers::Takes> takes = inventorylayers::refundTakes(
            saleInvoiceID, lines.getProductID(r), qty, lines.getSCMatrixEnable(r),
            static_cast<int>(lines.getSCMatrixX(r)), static_cast<int>(lines.getSCMatrixY(r)), given);
        if (!takes)
            return std::nullopt;
        inventorylayers::addTaken(given, *takes);
        // Units the sale has no rows for (a sale stored before they were kept) keep their share
        // of the line's cost.
        const double covered = inventorylayers::unitsOf(*takes);
        if (covered > 0 && qty > 0)
            costs.emplace_back(r, inventorylayers::costOf(*takes) +
                                      (qty - covered) * lines.getSupplierCost(r) / qty);
        plan.takes[r] = std::move(*takes);
    }
    for (const auto& [row, cost] : costs) {
        // The margin moves by what the cost moved, whatever taxes the total holds; the line the
        // part was split from keeps the cost of the units left with it.
        const double moved = lines.getSupplierCost(row) - cost;
        const double before = lines.getProfitMargin(row);
        lines.setSupplierCost(row, cost);
        lines.setProfitMargin(row, before + moved);
        plan.marginMoved += lines.getProfitMargin(row) - before;
        const int kept = keptLineOfPart(lines, row);
        if (kept >= 0) {
            lines.setSupplierCost(kept, lines.getSupplierCost(kept) + moved);
            lines.setProfitMargin(kept, lines.getProfitMargin(kept) - moved);
        }
    }
    return plan;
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
