// Printing a stored purchase order through the page graphics layer: a header on every page
// (company, supplier, terms, creation date, column headings), one row per line that is not
// void, page breaks, and on the last page the total of the printed amounts and a signature line.
#include <QDateTime>
#include <QLocale>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModLang.h"
#include "common/ModUtil.h"
#include "model/Supplier.h"
#include "platform/MessageBox.h"
#include "platform/PageGraphics.h"
#include "products/ProductWindow.h"
#include "platform/Clock.h"

namespace Prefs = ModAppProperties;

namespace {

constexpr char kMoney[] = "-###,###,##0.00";
const QColor kRule(150, 150, 150);

platform::Database& db() {
    return *App::instance()->posDB;
}

void drawRight(platform::PageGraphics& g, const QString& text, int edge, int y) {
    g.drawString(text, static_cast<int>(edge - g.stringWidth(text)), y);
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

// The seven headings or the seven texts of a row at their column places.
void drawColumns(platform::PageGraphics& g, const QStringList& t, int y) {
    const int w = g.width();
    g.drawString(t[0], 10, y);
    g.drawString(t[1], 100, y);
    g.drawString(t[2], w - 246, y);
    g.drawString(t[3], w - 206, y);
    drawRight(g, t[4], w - 126, y);
    drawRight(g, t[5], w - 86, y);
    drawRight(g, t[6], w - 6, y);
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
    const auto text = [&g](const QString& s, int x, int y, int size, bool bold) {
        g.setTextSize(size);
        g.setBold(bold);
        g.drawString(s, x, y);
        g.setBold(false);
    };
    text(Prefs::CompanyName, 6, 50, 9, true);
    text(Prefs::UserName, 6, 70, 8, false);
    text(Prefs::CompanyPhone, 6, 80, 8, false);
    text(Prefs::CompanyEmail, 6, 90, 8, false);
    text(Prefs::CompanyWeb, 6, 100, 8, false);
    text(Prefs::CompanyAddress, 6, 115, 8, false);
    if (hasSupplier) {
        text("Supplier Info ", 210, 50, 8, true);
        text(supplier.SupplierName, 210, 70, 8, false);
        text(supplier.ContactPersonFirstName, 210, 80, 8, false);
        text(supplier.ContactNumber1, 210, 90, 8, false);
        text(supplier.Address, 210, 115, 8, false);
    }
    text("Terms ", 420, 50, 8, true);
    text("Payment Terms: " + paymentTerms, 420, 70, 8, false);
    text("Shipping Terms: " + shippingTerms, 420, 80, 8, false);
    text("Delivery Date: " + deliveryDate, 420, 90, 8, false);
    text("Conditions: " + condition, 420, 115, 8, false);
    text(ModLang::L_Created() + ": " + QLocale().toString(created.date(), QLocale::ShortFormat), 6, tableY - 30, 8,
         false);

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
                         ModUtil::space(rs->field("productDescription").stringValue(), 60, 0),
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
