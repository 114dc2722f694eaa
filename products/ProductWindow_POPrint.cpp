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
using ModPrinting::detail::drawLabelAndAmount;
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

// Room kept between two columns of the line table, in points.
constexpr int kGap = 4;

// One line of the order as it prints: the four texts and the three numbers.
struct PORow {
    QString code, description, size, colour, price, quantity, amount;
};

// The columns of the line table, laid out for the page and the order's own texts. Each text
// column is a left edge and a room; each number column a right edge. The amount rule stands
// left of the amounts.
struct POColumns {
    int codeX = 10, descX = 100, sizeX = 0, colourX = 0;
    double codeRoom = 0, descRoom = 0, sizeRoom = 0, colourRoom = 0;
    int priceRight = 0, qtyRight = 0, amountRight = 0, amountRule = 0;
};

// The widest of the texts, whole (words == false) or its widest word, in the current style.
double widest(const platform::PageGraphics& g, const QStringList& texts, bool words) {
    double most = 0;
    for (const QString& text : texts)
        for (const QString& part :
             words ? text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts) : QStringList{text})
            most = std::max(most, g.stringWidth(part));
    return std::ceil(most);
}

// The headings of the line table.
PORow headings() {
    return {ModLang::L_ProductCode(),
            ModLang::L_Description(),
            ModLang::L_Size(),
            ModLang::L_Color(),
            ModLang::L_UnitPrice(),
            "Qty",
            "Amount"};
}

// Lays the columns out for the rows. The numbers print whole on one line: each number column is
// as wide as its widest number or heading, the amounts end at the right margin and the others
// keep their places left of them as far as their numbers allow. The texts share the room left
// of the prices: the code at the left margin, the description, the size, and the colour beside
// the prices. Where every word fits the usual places (the description at 100, the size 246 and
// the colour 206 points from the right edge) they keep them; otherwise a column whose widest
// word is wider takes the room it needs, from the description, which breaks into more lines and
// keeps at least a sixth of the room. Only when even that leaves too little do the texts share
// the room in proportion, and a word wider than its column breaks between its characters.
POColumns layColumns(platform::PageGraphics& g, const std::vector<PORow>& rows) {
    const PORow head = headings();
    QStringList codes{}, descriptions{}, sizes{}, colours{}, prices{}, quantities{}, amounts{};
    for (const PORow& r : rows) {
        codes << r.code;
        descriptions << r.description;
        sizes << r.size;
        colours << r.colour;
        prices << r.price;
        quantities << r.quantity;
        amounts << r.amount;
    }
    g.setBold(true);
    g.setTextSize(7);
    const auto headWidth = [&](const QString& text, bool words) { return widest(g, {text}, words); };
    const double headPrice = headWidth(head.price, false), headQty = headWidth(head.quantity, false),
                 headAmount = headWidth(head.amount, false), headCode = headWidth(head.code, true),
                 headSize = headWidth(head.size, true), headColour = headWidth(head.colour, true),
                 headDesc = headWidth(head.description, true);
    g.setBold(false);
    g.setTextSize(8);
    const int w = g.width();
    POColumns c;
    c.amountRight = w - 6;
    const double amountWidth = std::max(widest(g, amounts, false), headAmount);
    c.amountRule = std::min(w - 76, static_cast<int>(c.amountRight - amountWidth - kGap));
    c.qtyRight = c.amountRule - 10;
    const int qtyLeft = static_cast<int>(c.qtyRight - std::max(widest(g, quantities, false), headQty));
    c.priceRight = std::min(c.qtyRight - 40, qtyLeft - 2 * kGap);
    const int priceLeft = static_cast<int>(c.priceRight - std::max(widest(g, prices, false), headPrice));
    const int textEnd = priceLeft - kGap;
    const double room = textEnd - c.codeX - 3 * kGap;

    // The least each text column takes: its widest word; the description's also at most a sixth.
    const double codeWord = std::max(widest(g, codes, true), headCode);
    const double sizeWord = std::max(widest(g, sizes, true), headSize);
    const double colourWord = std::max(widest(g, colours, true), headColour);
    const double descLeast = std::min(std::max(widest(g, descriptions, true), headDesc), room / 6);
    double code = std::max(90.0 - kGap, codeWord);
    double size = std::max(40.0 - kGap, sizeWord);
    double colour = std::max(static_cast<double>(textEnd - (w - 206)), colourWord);
    double desc = room - code - size - colour;
    // The usual widths give back what they hold beyond their widest words.
    for (double* column : {&size, &code, &colour}) {
        const double least = column == &code ? codeWord : column == &size ? sizeWord : colourWord;
        const double take = std::clamp(descLeast - desc, 0.0, *column - least);
        *column -= take;
        desc += take;
    }
    if (desc < descLeast) {
        const double scale = std::max(0.0, room - descLeast) / (code + size + colour);
        code *= scale;
        size *= scale;
        colour *= scale;
        desc = descLeast;
    }
    c.codeRoom = code;
    c.descX = static_cast<int>(c.codeX + code + kGap);
    c.descRoom = desc;
    c.sizeX = static_cast<int>(c.descX + desc + kGap);
    c.sizeRoom = size;
    c.colourX = static_cast<int>(c.sizeX + size + kGap);
    c.colourRoom = textEnd - c.colourX;
    return c;
}

// The lines of each text of a row, wrapped within its column, in the current style.
struct WrappedRow {
    QStringList code, description, size, colour;
    int lines() const {
        return static_cast<int>(std::max({code.size(), description.size(), size.size(), colour.size()}));
    }
};

WrappedRow wrapRow(const platform::PageGraphics& g, const PORow& r, const POColumns& c) {
    return {g.wrappedLines(r.code, c.codeRoom), g.wrappedLines(r.description, c.descRoom),
            g.wrappedLines(r.size, c.sizeRoom), g.wrappedLines(r.colour, c.colourRoom)};
}

// The texts of a row at their columns, line under line `step` apart from baseline y, and the
// three numbers on its first line.
void drawRow(platform::PageGraphics& g, const PORow& r, const WrappedRow& lines, const POColumns& c, int y,
             int step) {
    for (const auto& [texts, x] : {std::pair{&lines.code, c.codeX}, std::pair{&lines.description, c.descX},
                                   std::pair{&lines.size, c.sizeX}, std::pair{&lines.colour, c.colourX}})
        for (qsizetype i = 0; i < texts->size(); ++i)
            g.drawString(texts->at(i), x, y + static_cast<int>(i) * step);
    drawRight(g, r.price, c.priceRight, y);
    drawRight(g, r.quantity, c.qtyRight, y);
    drawRight(g, r.amount, c.amountRight, y);
}

// The headings in the current style: the texts kept to their columns (cut with "…" where a word
// is too long), the numbers' headings whole.
void drawHeadings(platform::PageGraphics& g, const POColumns& c, int y) {
    const PORow head = headings();
    drawFitted(g, head.code, c.codeX, y, c.codeRoom);
    drawFitted(g, head.description, c.descX, y, c.descRoom);
    drawFitted(g, head.size, c.sizeX, y, c.sizeRoom);
    drawFitted(g, head.colour, c.colourX, y, c.colourRoom);
    drawRight(g, head.price, c.priceRight, y);
    drawRight(g, head.quantity, c.qtyRight, y);
    drawRight(g, head.amount, c.amountRight, y);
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

// The order's row as its header prints it.
struct POOrder {
    QString paymentTerms, shippingTerms, condition, deliveryDate;
    int supplierID = 0;
    QDateTime created = platform::currentDateTime();
};

POOrder readOrder(int poID) {
    POOrder o;
    if (auto rs = db().sqlSelect("Select * from PO where id = ?", {poID}); rs && !rs->eof()) {
        o.paymentTerms = rs->field("paymentTerms").stringValue();
        o.shippingTerms = rs->field("shippingTerms").stringValue();
        o.condition = rs->field("condition").stringValue();
        o.deliveryDate = rs->field("deliveryDate").stringValue();
        o.supplierID = rs->field("supplierID").integerValue();
        if (rs->field("creationDate").dateValue().isValid())
            o.created = rs->field("creationDate").dateValue();
    }
    return o;
}

// Where the header's supplier and terms blocks begin: 210 and 420 points in, or on paper narrower
// than that holds (A5 upright) at three eighths and three quarters of its width.
int supplierLeft(int width) {
    return std::min(210, width * 3 / 8);
}
int termsLeft(int width) {
    return std::min(420, width * 3 / 4);
}

// The terms' lines with their baselines, in the current style: each term wrapped within the
// terms' column under its label, from its usual line or under the term before it.
std::vector<std::pair<QString, int>> termLines(const platform::PageGraphics& g, const POOrder& o) {
    std::vector<std::pair<QString, int>> out;
    int y = 70;
    for (const auto& [label, value, lowest] :
         {std::tuple{"Payment Terms: ", o.paymentTerms, 70},
          std::tuple{"Shipping Terms: ", o.shippingTerms, 80},
          std::tuple{"Delivery Date: ", o.deliveryDate, 90}, std::tuple{"Conditions: ", o.condition, 115}}) {
        y = std::max(y, lowest);
        for (const QString& line : g.wrappedLines(label + value, g.width() - termsLeft(g.width()))) {
            out.emplace_back(line, y);
            y += 10;
        }
    }
    return out;
}

// The top of the line table: the usual one, or lower where the terms need more lines above the
// created line, as long as a row still fits on the page.
int tableTop(platform::PageGraphics& g, int usual, int lowest, int poID) {
    g.setBold(false);
    g.setTextSize(8);
    const auto lines = termLines(g, readOrder(poID));
    const int needed = lines.back().second + 2 + static_cast<int>(g.textHeight()) + 31;
    return std::clamp(needed, usual, std::max(usual, lowest));
}

void drawPOForm(platform::PageGraphics& g, int page, int tableY, int poID, const POColumns& columns) {
    const int w = g.width();
    const int h = g.height();
    const POOrder order = readOrder(poID);
    const int supplierID = order.supplierID;
    const QDateTime created = order.created;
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
    const int supplierX = supplierLeft(w), termsX = termsLeft(w);
    const double shopRoom = (hasSupplier ? supplierX : termsX) - kColumnGap - 6;
    const double supplierRoom = termsX - kColumnGap - supplierX;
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
    for (const auto& [line, termsY] : termLines(g, order)) {
        if (termsY + 2 >= addressLimit)
            break;
        g.drawString(line, termsX, termsY);
    }
    g.drawString(ModLang::L_Created() + ": " + QLocale().toString(created.date(), QLocale::ShortFormat), 6,
                 tableY - 30);

    g.setTextSize(7);
    g.setBold(true);
    const double h7 = g.textHeight();
    drawHeadings(g, columns, tableY + static_cast<int>(h7 / 2 * 3));
    g.setBold(false);

    g.setTextSize(8);
    const int h8 = static_cast<int>(g.textHeight());
    g.setForeColor(kRule);
    g.setPenSize(1, 1);
    g.drawRoundRect(6, tableY, w - 6, 2 * h8, 4, 4);
    g.drawLine(columns.amountRule, tableY + 2 * h8, columns.amountRule, h);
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
    const QString sign = Prefs::Pref_CurrencySign;
    // The rows are read first: the columns are laid out for their texts.
    std::vector<PORow> rows;
    double total = 0.0;
    if (auto rs = db().sqlSelect(
            "Select * from POItem where poID = ? and status <> 3 and status <> 5 order by ID", {poID})) {
        for (; !rs->eof(); rs->moveNext()) {
            const double price = rs->field("price").doubleValue();
            const int qty = rs->field("quantity").integerValue();
            const QString amount = sign + ModUtil::cFormat(price * qty, kMoney);
            // The total adds the amounts as printed, each already rounded to cents.
            total += ModUtil::MoneyToDouble(amount);
            // A description as long as 60 characters prints; a longer one is cut there, marked.
            const QString description = rs->field("productDescription").stringValue();
            QString shown = ModUtil::space(description, 60, 0).trimmed();
            if (shown.size() < description.trimmed().size())
                shown += QChar(0x2026);
            rows.push_back({rs->field("productCode").stringValue().trimmed(), shown,
                            rs->field("productSize").stringValue().trimmed(),
                            rs->field("productColor").stringValue().trimmed(),
                            sign + ModUtil::cFormat(price, kMoney), rs->field("quantity").stringValue(),
                            amount});
        }
    }
    const POColumns columns = layColumns(g, rows);
    const int firstBelowTop = layout.firstRowY - layout.tableY;
    const int top = tableTop(g, layout.tableY, h - layout.bottomReserve - firstBelowTop, poID);
    const int firstRowY = top + firstBelowTop;
    int page = 1;
    drawPOForm(g, page, top, poID, columns);
    int y = firstRowY;
    g.setTextSize(8);
    const int h8 = static_cast<int>(g.textHeight());
    const int pitch = layout.rowFactor * h8;
    // The texts' lines stand a line height apart, clear of each other.
    const int step = static_cast<int>(std::ceil(g.textHeight()));
    // A row's separator, below its baseline; a row of more lines moves it, and the rows after it,
    // down by what its further lines take.
    const int ruleBelow = layout.separator == POLayout::Rule         ? (6 * h8) / 2
                          : layout.separator == POLayout::RuleRaised ? -3 + (3 * h8) / 2
                                                                     : pitch / 2;
    const auto newPage = [&] {
        g.nextPage();
        ++page;
        drawPOForm(g, page, top, poID, columns);
        y = firstRowY;
    };
    for (const PORow& row : rows) {
        g.setTextSize(8);
        g.setBold(false);
        g.setForeColor(0, 0, 0);
        const WrappedRow lines = wrapRow(g, row, columns);
        const int further = (lines.lines() - 1) * step;
        // A row starts no lower than the page's room for rows; its further lines may reach down to
        // the total's rules, and a row whose lines would pass them starts the next page.
        if (further > 0 && y != firstRowY && y + further > h - 55)
            newPage();
        drawRow(g, row, lines, columns, y, step);
        const int grow = further > 0 ? std::max(0, further + step / 2 + kGap - ruleBelow) : 0;
        if (layout.separator != POLayout::NoRule) {
            const int ruleY = y + ruleBelow + grow;
            g.setForeColor(kRule);
            g.drawLine(6, ruleY, w - 6, ruleY);
            g.setForeColor(0, 0, 0);
        }
        y += pitch + grow;
        if (h - layout.bottomReserve < y)
            newPage();
    }
    g.setTextSize(8);
    g.setBold(true);
    g.setForeColor(0, 0, 0);
    drawLabelAndAmount(g, ModLang::L_Total(), w - 136, columns.amountRule,
                       sign + ModUtil::cFormat(total, kMoney), w - 6, h - 30);
    g.setBold(false);
    g.setForeColor(kRule);
    g.drawLine(columns.amountRule, h - 30 + h8 / 2, w - 6, h - 30 + h8 / 2);
    g.drawLine(columns.amountRule, h - 50 + h8 / 2, w - 6, h - 50 + h8 / 2);
    g.setForeColor(0, 0, 0);
    g.setTextSize(7);
    g.drawString(ModLang::L_Signature() + "  ______________________________________ ", 70, h - 30);
    if (!g.finish())
        platform::msgBox("The purchase order could not be printed: " + g.errorMessage());
    setControlVisible("ProgressWheelBusy", false);
}
