// Helpers of the register's sale-line files: rounding to cents, a line's margin, the free-stock
// badge of the lists and the stock holds a sale line keeps in its row.
#include "register/PosWindow_Sale.h"

#include <QPainter>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/ListBox.h"
#include "register/PosWindow.h"

namespace Prefs = ModAppProperties;

namespace possale {

double cents(double value) {
    return ModUtil::roundTo(value, "-###,###,###.##");
}

double lineMargin(const PosWindow& w, double total, double cost, bool tax1Exempt, bool tax2Exempt) {
    if (!Prefs::Pref_TaxOption1)
        return total - cost;
    const double rate1 = w.saleTaxRate();
    const double rate2 = w.saleTax2Rate();
    const double tax1 = tax1Exempt || rate1 <= 0 ? 0.0 : cents(total - total / rate1);
    const double tax2 = !w.saleUsesTax2() || tax2Exempt || rate2 <= 0 ? 0.0 : cents(total - total / rate2);
    return total - tax1 - tax2 - cost;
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
