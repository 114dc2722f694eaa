// Printing a stored purchase order through the page graphics layer: a header on every page
// (company, supplier, terms, creation date, column headings), one row per line that is not
// void, page breaks, and on the last page the total of the printed amounts and a signature line.
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModLang.h"
#include "common/ModUtil.h"
#include "model/Supplier.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/PageGraphics.h"
#include "printing/ModPrinting_Internal.h"
#include "products/ProductWindow.h"

namespace Prefs = ModAppProperties;
using ModPrinting::detail::drawFitted;
using ModPrinting::detail::drawOnTwoLines;
using ModPrinting::detail::drawRight;
using ModPrinting::detail::kColumnGap;

namespace {

constexpr char kMoney[] = "-###,###,##0.00";
const QColor kRule(150, 150, 150);

platform::Database& db() {
    return *App::instance()->posDB;
}

// What one page size asks of the layout.
struct POLayout {
    bool landscape = false;
    int rowFactor = 6;
    int bottomReserve = 130;
    int firstRowY = 240;
    int tableY = 200;
    enum { Rule, RuleRaised, NoRule } separator = NoRule;
};

POLayout layoutFor(const QString& pageSize) {
    POLayout l;
    if (pageSize.compare("A4", Qt::CaseInsensitive) == 0) {
        l.separator = POLayout::Rule;
    } else if (pageSize.compare("A5", Qt::CaseInsensitive) == 0) {
        l.landscape = true;
        l.rowFactor = 3;
        l.bottomReserve = 110;
        l.firstRowY = 230;
        l.separator = POLayout::RuleRaised;
    }
    return l;
}

// The seven headings or the seven texts of a row at their column places. The numbers (price,
// quantity, amount) print whole; each text keeps to its column, the colour to the left of the
// price, and is cut with "…" where it is longer.
void drawColumns(platform::PageGraphics& g, const QStringList& t, int y) {
    const int w = g.width();
    const int priceX = static_cast<int>(w - 126 - g.stringWidth(t[4]));
    drawFitted(g, t[0], 10, y, 90 - kColumnGap);
    drawFitted(g, t[1], 100, y, w - 246 - kColumnGap - 100);
    drawFitted(g, t[2], w - 246, y, 40 - kColumnGap);
    drawFitted(g, t[3], w - 206, y, priceX - kColumnGap - (w - 206));
    drawRight(g, t[4], w - 126, y);
    drawRight(g, t[5], w - 86, y);
    drawRight(g, t[6], w - 6, y);
}

// An address from (x, y), one printed line per line of its own, each cut at `room` points;
// lines that would reach `limit` are left out.
void drawAddress(platform::PageGraphics& g, const QString& address, int x, int y, double room, int limit) {
    static const QRegularExpression lineEnd("\\r\\n|\\r|\\n");
    const int step = static_cast<int>(std::ceil(g.textHeight())); // lines clear of each other
    for (const QString& line : address.split(lineEnd)) {
        if (y + step / 4 >= limit)
            break;
        drawFitted(g, line.trimmed(), x, y, room);
        y += step;
    }
}

void drawPOForm(platform::PageGraphics& g, int page, int tableY, int poID) {
    const int w = g.width();
    const int h = g.height();
    QString paymentTerms, shippingTerms, condition, deliveryDate;
    int supplierID = 0;
    QDateTime created = platform::currentDateTime();
    if (auto rs = db().sqlSelect("Select * from PO where id = ?", {poID}); rs && !rs->eof()) {
        paymentTerms = rs->field("paymentTerms").stringValue();
        shippingTerms = rs->field("shippingTerms").stringValue();
        condition = rs->field("condition").stringValue();
        deliveryDate = rs->field("deliveryDate").stringValue();
        supplierID = rs->field("supplierID").integerValue();
        if (rs->field("creationDate").dateValue().isValid())
            created = rs->field("creationDate").dateValue();
    }
    Supplier supplier;
    const bool hasSupplier = supplier.loadSupplierByID(supplierID);

    g.setForeColor(0, 0, 0);
    g.setBold(false);
    g.setTextSize(18);
    g.drawString("Purchase Order", 6, 20);
    drawRight(g, ModUtil::formatPONumber(poID), w, 20);
    // Three blocks side by side, each kept to its column: the shop, the supplier and the terms,
    // which run to the right edge. The shop's name prints whole, on the free line under it where
    // it needs one; the shop's and the supplier's other texts are cut with "…" where they are
    // longer than their column.
    const int supplierX = 210, termsX = 420;
    const double shopRoom = (hasSupplier ? supplierX : termsX) - kColumnGap - 6;
    const double supplierRoom = termsX - kColumnGap - supplierX;
    const double termsRoom = w - termsX;
    g.setTextSize(9);
    g.setBold(true);
    drawOnTwoLines(g, Prefs::CompanyName, 6, 50, shopRoom);
    g.setBold(false);
    g.setTextSize(8);
    // Nothing of the blocks reaches the created line.
    const int addressLimit = tableY - 30 - static_cast<int>(g.textHeight());
    drawFitted(g, Prefs::UserName, 6, 70, shopRoom);
    drawFitted(g, Prefs::CompanyPhone, 6, 80, shopRoom);
    drawFitted(g, Prefs::CompanyEmail, 6, 90, shopRoom);
    drawFitted(g, Prefs::CompanyWeb, 6, 100, shopRoom);
    drawAddress(g, Prefs::CompanyAddress, 6, 115, shopRoom, addressLimit);
    if (hasSupplier) {
        g.setBold(true);
        g.drawString("Supplier Info ", supplierX, 50);
        g.setBold(false);
        drawFitted(g, supplier.SupplierName, supplierX, 70, supplierRoom);
        drawFitted(g, supplier.ContactPersonFirstName, supplierX, 80, supplierRoom);
        drawFitted(g, supplier.ContactNumber1, supplierX, 90, supplierRoom);
        drawAddress(g, supplier.Address, supplierX, 115, supplierRoom, addressLimit);
    }
    g.setBold(true);
    g.drawString("Terms ", termsX, 50);
    g.setBold(false);
    // The terms are what the supplier agrees to: each prints whole, wrapped under itself, and
    // moves the ones after it down.
    int termsY = 70;
    for (const auto& [label, value, lowest] :
         {std::tuple{"Payment Terms: ", paymentTerms, 70}, std::tuple{"Shipping Terms: ", shippingTerms, 80},
          std::tuple{"Delivery Date: ", deliveryDate, 90}, std::tuple{"Conditions: ", condition, 115}}) {
        termsY = std::max(termsY, lowest);
        for (const QString& line : g.wrappedLines(label + value, termsRoom)) {
            if (termsY + 2 >= addressLimit)
                break;
            g.drawString(line, termsX, termsY);
            termsY += 10;
        }
    }
    g.drawString(ModLang::L_Created() + ": " + QLocale().toString(created.date(), QLocale::ShortFormat), 6,
                 tableY - 30);

    g.setTextSize(7);
    g.setBold(true);
    const double h7 = g.textHeight();
    drawColumns(g,
                {ModLang::L_ProductCode(), ModLang::L_Description(), ModLang::L_Size(), ModLang::L_Color(),
                 ModLang::L_UnitPrice(), "Qty", "Amount"},
                tableY + static_cast<int>(h7 / 2 * 3));
    g.setBold(false);

    g.setTextSize(8);
    const int h8 = static_cast<int>(g.textHeight());
    g.setForeColor(kRule);
    g.setPenSize(1, 1);
    g.drawRoundRect(6, tableY, w - 6, 2 * h8, 4, 4);
    g.drawLine(w - 76, tableY + 2 * h8, w - 76, h);
    g.setForeColor(0, 0, 0);
    g.setBold(true);
    g.drawString(ModLang::L_Page() + " " + QString::number(page), 10, h - 30);
    g.setBold(false);
}

} // namespace

void ProductWindow::printPO(int poID) {
    setControlVisible("ProgressWheelBusy", true);
    const POLayout layout = layoutFor(Prefs::Pref_PageSize);
    platform::PrintSetup setup;
    setup.landscape = layout.landscape;
    setup.showDialog = true;
    setup.documentName = ModUtil::formatPONumber(poID);
    platform::PrintJob job = platform::openPrintJob(setup);
    if (job.status != platform::PrintStatus::Opened) {
        setControlVisible("ProgressWheelBusy", false);
        if (job.status == platform::PrintStatus::NoPrinter)
            platform::msgBox("No printer is available, so the purchase order was not printed.");
        else if (job.status == platform::PrintStatus::Failed)
            platform::msgBox("The purchase order could not be printed: " + job.message);
        return;
    }
    platform::PageGraphics& g = *job.graphics;
    const int w = g.width();
    const int h = g.height();
    int page = 1;
    drawPOForm(g, page, layout.tableY, poID);
    int y = layout.firstRowY;
    g.setTextSize(8);
    const int h8 = static_cast<int>(g.textHeight());
    const int pitch = layout.rowFactor * h8;
    double total = 0.0;
    const QString sign = Prefs::Pref_CurrencySign;
    if (auto rs = db().sqlSelect("Select * from POItem where poID = ? and status <> 3 and status <> 5 order by ID",
                                 {poID})) {
        for (; !rs->eof(); rs->moveNext()) {
            const double price = rs->field("price").doubleValue();
            const int qty = rs->field("quantity").integerValue();
            const QString amount = sign + ModUtil::cFormat(price * qty, kMoney);
            // The total adds the amounts as printed, each already rounded to cents.
            total += ModUtil::MoneyToDouble(amount);
            g.setTextSize(8);
            g.setBold(false);
            g.setForeColor(0, 0, 0);
            drawColumns(g,
                        {rs->field("productCode").stringValue(),
                         ModUtil::space(rs->field("productDescription").stringValue(), 60, 0).trimmed(),
                         rs->field("productSize").stringValue(), rs->field("productColor").stringValue(),
                         sign + ModUtil::cFormat(price, kMoney), rs->field("quantity").stringValue(), amount},
                        y);
            if (layout.separator != POLayout::NoRule) {
                const int ruleY = layout.separator == POLayout::Rule ? y + (6 * h8) / 2 : (y - 3) + (3 * h8) / 2;
                g.setForeColor(kRule);
                g.drawLine(6, ruleY, w - 6, ruleY);
                g.setForeColor(0, 0, 0);
            }
            y += pitch;
            if (h - layout.bottomReserve < y) {
                g.nextPage();
                ++page;
                drawPOForm(g, page, layout.tableY, poID);
                y = layout.firstRowY;
            }
        }
    }
    g.setTextSize(8);
    g.setBold(true);
    g.setForeColor(0, 0, 0);
    g.drawString(ModLang::L_Total(), w - 136, h - 30);
    drawRight(g, sign + ModUtil::cFormat(total, kMoney), w - 6, h - 30);
    g.setBold(false);
    g.setForeColor(kRule);
    g.drawLine(w - 76, h - 30 + h8 / 2, w - 6, h - 30 + h8 / 2);
    g.drawLine(w - 76, h - 50 + h8 / 2, w - 6, h - 50 + h8 / 2);
    g.setForeColor(0, 0, 0);
    g.setTextSize(7);
    g.drawString(ModLang::L_Signature() + "  ______________________________________ ", 70, h - 30);
    if (!g.finish())
        platform::msgBox("The purchase order could not be printed: " + g.errorMessage());
    setControlVisible("ProgressWheelBusy", false);
}
