// The narrow receipts of a sale and of a refund: one column from the top of the page down, drawn
// in a receipt printer's dots scaled to the roll, continued on new pages by the page check.
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "app/ModAppProperties.h"
#include "common/ModLang.h"
#include "common/ModUtil.h"
#include "model/SizeColorMatrix.h"
#include "printing/ModPrinting.h"
#include "printing/ModPrinting_Internal.h"

namespace Prefs = ModAppProperties;
using namespace ModPrinting::detail;

namespace ModPrinting {

namespace {

constexpr int kRightInset = 5;
// Room kept between texts side by side on a receipt, about a blank of its rows.
constexpr int kGap = 6;

// The right edges of the receipt's discount and price columns, measured in the heading style
// from the built-in heading texts: the discount column ends where the total column begins, the
// price column one "Unit Price" before that.
struct ReceiptEdges {
    int discount;
    int price;
};

ReceiptEdges receiptEdges(const platform::PageGraphics& g) {
    const double totalWidth = g.stringWidth(ModLang::L_Total());
    const double discWidth = g.stringWidth(ModLang::L_Disc());
    return {whole(g.width() - totalWidth - discWidth - 10),
            whole(g.width() - totalWidth - discWidth - g.stringWidth(ModLang::L_UnitPrice()) - 10)};
}

// A receipt's sizes are made for a receipt printer's dots, 576 across an 80 mm roll. A page
// narrower than that many points draws in such units scaled to its width, but never so small
// that a row of rowSize units prints under 7 points on a roll as wide as an 80 mm roll's print
// (72 mm), or under 6 points on a narrower one: such a roll then has fewer units across.
constexpr int kDotsAcross = 576;
constexpr double kWideRollPoints = 72 / 25.4 * 72;

void useRollUnits(platform::PageGraphics& g, int rowSize) {
    const double points = g.width();
    if (points >= kDotsAcross)
        return;
    const double smallestRow = points >= kWideRollPoints - 0.5 ? 7.0 : 6.0;
    const double scale = std::max(points / kDotsAcross, smallestRow / std::max(rowSize, 1));
    if (scale < 1)
        g.setUnitsAcross(whole(points / scale));
}

// Draws text from x at y, broken into lines of at most room (wrappedLines), each a line height
// below the one before, rounded up so that the lines never meet; gives the last line's position.
int drawWrapped(platform::PageGraphics& g, const QString& text, int x, int y, double room) {
    const QStringList lines = g.wrappedLines(text, room);
    const int step = static_cast<int>(std::ceil(g.textHeight()));
    for (int i = 0; i < lines.size(); ++i)
        g.drawString(lines[i], x, y + i * step);
    return y + static_cast<int>(lines.size() - 1) * step;
}

// The company block, the title line (the title, two blanks and the number, kept left of the
// date) and the heading line, shared by both receipts: the description heading keeps left of the
// discount heading, drawn when discounts are, and the total heading to the total column right of
// it; without discounts the two share the line. The shop's name, web, phone and address wrap
// within the page, each row moving down by the lines the rows above it took; a date that does
// not fit beside the number goes on the next line. Returns the heading line's position; the
// heading style stays set.
int drawReceiptHead(platform::PageGraphics& g, const QString& title, const QString& number,
                    const QDateTime& created, int headingSize, const QString& leftHeading,
                    const QString& rightHeading, bool discounts) {
    const int adj = Prefs::Pref_InvoiceFontSizeAdjustment;
    const int w = g.width();
    g.setTextSize(adj + 50);
    g.setBold(true);
    int last = drawWrapped(g, Prefs::CompanyName, 0, 50, w);
    g.setBold(false);
    g.setTextSize(adj + 25);
    // Each row stands as far below the last line of the row above as the fixed layout puts it
    // below a row of one line; the title line keeps two lines clear of the address.
    int y = last + 40;
    last = drawWrapped(g, Prefs::CompanyWeb, 0, y, w);
    y = last + 40;
    last = drawWrapped(g, Prefs::CompanyPhone, 0, y, w);
    y = last + 40;
    last = drawWrapped(g, Prefs::CompanyAddress, 0, y, w);
    y = std::max(y + 140, whole(last + 2 * g.textHeight()));
    const QString date = shortDateTime(created);
    const QString numbered = "  " + number;
    if (g.stringWidth(title + numbered) + kGap + g.stringWidth(date) <= w) {
        g.drawString(title + numbered, 0, y);
        drawRight(g, date, w, y);
    } else {
        drawFitted(g, title, 0, y, w, {}, numbered);
        y = whole(y + g.textHeight());
        drawRight(g, date, w, y);
    }
    y += 50;
    g.setTextSize(headingSize);
    g.setBold(true);
    const ReceiptEdges edges = receiptEdges(g);
    if (discounts) {
        drawFitted(g, leftHeading, 0, y, edges.discount - g.stringWidth(ModLang::L_Disc()) - kGap);
        drawRightFitted(g, rightHeading, w, y, w - kGap - edges.discount);
        drawRight(g, ModLang::L_Disc(), edges.discount, y);
    } else {
        const double line = w - kGap;
        const double left = leftShare(line, g.stringWidth(leftHeading), g.stringWidth(rightHeading));
        drawFitted(g, leftHeading, 0, y, left);
        drawRightFitted(g, rightHeading, w, y, line - left);
    }
    return y;
}

// Rule under the headings, half a line below their baseline; gives the next line position.
int drawHeadingRule(platform::PageGraphics& g, int headingY) {
    g.setBold(false);
    const double th = g.textHeight();
    const int y = whole(headingY + th / 2);
    g.drawLine(0, y, g.width(), y);
    return whole(y + th + 3);
}

// Closes an item block: the rule under it, with a page check on either side.
void endItemBlock(platform::PageGraphics& g, int& y) {
    const double th = g.textHeight();
    y = whole(y + th);
    determineNextPage(y, g);
    g.drawLine(0, y, g.width(), y);
    y = whole(y + th + th / 2);
    determineNextPage(y, g);
}

// An item block of rows lines that would pass the foot of the page starts the next page, so
// its rows stay together and on paper (the page check looks one line ahead only).
void keepBlockOnPage(platform::PageGraphics& g, int& y, int rows) {
    if (rows > 1 && y > 25 && g.height() < y + static_cast<int>(std::ceil(rows * g.textHeight()))) {
        g.nextPage();
        y = 25;
    }
}

// A totals line: the amount prints whole 5 points inside the right side; the label ends at
// labelEdge where it fits left of it, otherwise it takes all the room up to the amount, and is
// kept on the page. after prints whole with the label (a discount's percent, a payment's methods).
void drawTotalsLine(platform::PageGraphics& g, int labelEdge, int y, const QString& label,
                    const QString& amount, const QString& after = {}) {
    const int amountX = whole(g.width() - kRightInset - g.stringWidth(amount));
    const int nearAmount = amountX - kGap;
    int edge = std::min(labelEdge, nearAmount);
    if (g.stringWidth(label + after) > edge)
        edge = nearAmount;
    drawRightFitted(g, label, edge, y, edge, {}, after);
    g.drawString(amount, amountX, y);
}

// The payment line: the word with its methods beside the amount where they fit there; otherwise
// the methods go on the next line, ending at the label edge, or broken after their commas and
// ending at the right side where wider than that. Gives the position of the last line drawn.
int drawPaymentLine(platform::PageGraphics& g, int labelEdge, int y, const QString& word,
                    const QString& methods, const QString& amount) {
    const int nearAmount = whole(g.width() - kRightInset - g.stringWidth(amount)) - kGap;
    if (methods.isEmpty() || g.stringWidth(word + methods) <= nearAmount) {
        drawTotalsLine(g, labelEdge, y, word, amount, methods);
        return y;
    }
    drawTotalsLine(g, labelEdge, y, word, amount);
    const double th = g.textHeight();
    for (const QString& line : g.wrappedLines(methods.trimmed(), g.width())) {
        y = whole(y + th);
        determineNextPage(y, g);
        drawRight(g, line, g.stringWidth(line) <= labelEdge ? labelEdge : g.width(), y);
    }
    return y;
}

// The receipt's fine print from y, wrapped within the page, a page check before each further line.
void drawFinePrint(platform::PageGraphics& g, int y) {
    const QStringList lines = g.wrappedLines(Prefs::Pref_fineprintReceipt, g.width());
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            y = whole(y + g.textHeight());
            determineNextPage(y, g);
        }
        g.drawString(lines[i], 0, y);
    }
}

// A row of an item block: its text, which may wrap, and what prints whole at its end (the
// quantity), on the text's last line or, where that leaves it no room, on a line of its own.
struct ItemRow {
    QString text;
    QString kept;
};

// The rows of a description printed in two parts: its first `cut` characters with the quantity, or
// above the next `rest` characters with the quantity. Where the cut would split a word, part one
// ends at the blank before it and part two starts with that word ("Sticksåg med pendelfunktion" /
// "och LED-ljus", not "… pendelfunktion oc" / "h LED-ljus"); a text without a blank is cut as it is.
std::vector<ItemRow> descriptionRows(const QString& description, int cut, int rest, const QString& quantity) {
    int oneEnd = cut, twoStart = cut;
    if (description.size() > cut && !description[cut].isSpace() && !description[cut - 1].isSpace()) {
        const int blank = static_cast<int>(description.lastIndexOf(QChar(' '), cut - 1));
        if (blank > 0) {
            oneEnd = blank;
            twoStart = blank + 1;
        }
    }
    const QString partOne = description.left(oneEnd);
    const QString partTwo = description.mid(twoStart, rest).trimmed();
    if (partTwo.isEmpty())
        return {{partOne, quantity}};
    return {{partOne, {}}, {partTwo, quantity}};
}

// The amounts of an item block; the price and the discount print only with discounts.
struct ItemAmounts {
    QString price, discount, total;
    bool discounts = false;
};

// One item block from y: the total ends at the right side and, with discounts, the discount and
// the price end at their column edges, each moved left as far as the amount right of it needs;
// the rows wrap left of the amounts, which stand level with the middle of the rows. Where the
// amounts leave the rows less than a third of the page, the rows take the whole width and the
// amounts a line of their own below them. The block starts a new page rather than pass the foot
// of this one. Leaves y at the block's last line.
void drawItemBlock(platform::PageGraphics& g, int& y, const std::vector<ItemRow>& rows,
                   const ItemAmounts& amounts, const ReceiptEdges& edges) {
    const int w = g.width();
    const int totalX = whole(w - g.stringWidth(amounts.total));
    int discountX = totalX, priceX = totalX;
    if (amounts.discounts) {
        discountX = whole(std::min(edges.discount, totalX - kGap) - g.stringWidth(amounts.discount));
        priceX = whole(std::min(edges.price, discountX - kGap) - g.stringWidth(amounts.price));
    }
    const bool amountsBelow = priceX - kGap < w / 3;
    const double room = amountsBelow ? w : priceX - kGap;
    QStringList lines;
    for (const ItemRow& row : rows) {
        QStringList wrapped = g.wrappedLines(row.text, room);
        if (g.stringWidth(wrapped.back() + row.kept) <= room)
            wrapped.back() += row.kept;
        else
            wrapped << row.kept.trimmed();
        lines << wrapped;
    }
    keepBlockOnPage(g, y, static_cast<int>(lines.size()) + (amountsBelow ? 1 : 0));

    const double th = g.textHeight();
    std::vector<int> rowYs;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            y = whole(y + th);
        g.drawString(lines[i], 0, y);
        rowYs.push_back(y);
    }
    int amountY = 0;
    if (amountsBelow) {
        y = whole(y + th);
        amountY = y;
    } else {
        const size_t n = rowYs.size();
        amountY = n % 2 ? rowYs[n / 2] : whole(rowYs[n / 2] - th / 2);
    }
    if (amounts.discounts) {
        g.drawString(amounts.price, priceX, amountY);
        g.drawString(amounts.discount, discountX, amountY);
    }
    g.drawString(amounts.total, totalX, amountY);
}

// Moves down by the given number of line heights and checks the page.
void advanceLines(platform::PageGraphics& g, int& y, int lines) {
    y = whole(y + lines * g.textHeight());
    determineNextPage(y, g);
}

struct Sums {
    double subTotal, tax, tax2;
};

// The subtotal, tax 1, tax 2 when in use, each followed by two line heights and a page check,
// then the total in bold followed by afterTotal line heights and a page check.
void drawSums(platform::PageGraphics& g, int labelEdge, int& y, const Sums& sums, const QString& totalLabel,
              double total, int afterTotal) {
    drawTotalsLine(g, labelEdge, y, printedWord(1, ModLang::L_Subtotal()), amountText(sums.subTotal));
    advanceLines(g, y, 2);
    drawTotalsLine(g, labelEdge, y, Prefs::Pref_TaxName, amountText(sums.tax));
    advanceLines(g, y, 2);
    if (printsTax2(sums.tax2)) {
        drawTotalsLine(g, labelEdge, y, Prefs::Pref_Tax2Name, amountText(sums.tax2));
        advanceLines(g, y, 2);
    }
    g.setBold(true);
    drawTotalsLine(g, labelEdge, y, totalLabel, amountText(total));
    g.setBold(false);
    advanceLines(g, y, afterTotal);
}

int labelEdgeOf(const platform::PageGraphics& g) {
    return whole(g.width() - g.stringWidth("Total") - 100);
}

QString discountText(const QString& stored) {
    const QString text = stored.trimmed();
    if (text.isEmpty() || text == "0")
        return {};
    if (text.contains('%'))
        return ModUtil::space(text, 10, 1);
    return ModUtil::space("- " + Prefs::Pref_CurrencySign +
                              ModUtil::cFormat(ModUtil::MoneyToDouble(text), "-###,###,##0.00"),
                          10, 1);
}

} // namespace

void printThermalReceipt(int invoiceID, int) {
    PrintingFlag printing;
    const int adj = Prefs::Pref_InvoiceFontSizeAdjustment;
    const bool discounts = Prefs::Pref_PrintDiscountValue;

    double taxReceived = 0, tax2Received = 0;
    std::unique_ptr<platform::RecordSet> payments;
    if (auto rs = selectInvoice(invoiceID); rs && !rs->eof()) {
        taxReceived = rs->field("TaxReceived").doubleValue();
        tax2Received = rs->field("Tax2Received").doubleValue();
        payments = selectPayments(invoiceID);
    }
    const QDateTime created = creationDate(invoiceID);

    auto job = openJob(false, ModLang::L_Invoice() + " " + ModUtil::formatInvoiceNumber(invoiceID));
    if (!job)
        return;
    platform::PageGraphics& g = *job;
    useRollUnits(g, adj + (discounts ? 15 : 20));

    // Header.
    const int headingSize = adj + (discounts ? 20 : 25);
    const int headingY = drawReceiptHead(g, documentTitle(), ModUtil::formatInvoiceNumber(invoiceID), created,
                                         headingSize, printedWord(8, ModLang::L_Description()),
                                         printedWord(14, ModLang::L_Total()), discounts);
    const ReceiptEdges edges = receiptEdges(g);
    int y = drawHeadingRule(g, headingY);

    // Item blocks.
    if (auto lines = selectLines(invoiceID)) {
        SizeColorMatrix matrix;
        const int cut = discounts ? 30 : 45;
        for (; !lines->eof(); lines->moveNext()) {
            const ColourSize cs = colourAndSize(*lines, matrix);
            g.setTextSize(adj + (discounts ? 15 : 20));
            const QString description = lines->field("ProductDescription").stringValue();
            const double qty = lines->field("qty").doubleValue();
            const QString quantity = quantityText(qty);
            const QString price = amountText(lines->field("SellingPrice").doubleValue() * qty);
            const QString total = amountText(lines->field("LineTotal").doubleValue());
            const QString discount = discountText(lines->field("discountString").stringValue());

            std::vector<ItemRow> rows = descriptionRows(description, cut, cut, "  x " + quantity);
            if (Prefs::Pref_PrintProductColor)
                rows.push_back({cs.colour + "/" + cs.size, {}});
            drawItemBlock(g, y, rows, {price, discount, total, discounts}, edges);
            endItemBlock(g, y);
        }
    }

    // Totals, payment, change or balance, fine print.
    determineNextPage(y, g);
    int type = 0;
    double presetValue = 0, discountValue = 0, subTotal = 0, invoiceTotal = 0, paymentAmount = 0, change = 0;
    if (auto rs = selectInvoice(invoiceID); rs && !rs->eof()) {
        type = rs->field("InvoiceType").integerValue();
        presetValue = rs->field("DiscountPresetValue").doubleValue();
        discountValue = rs->field("DiscountValue").doubleValue();
        subTotal = rs->field("InvoiceSubTotal").doubleValue();
        invoiceTotal = rs->field("InvoiceTotal").doubleValue();
        paymentAmount = rs->field("PaymentAmount").doubleValue();
        change = rs->field("ChangeAmount").doubleValue();
    }
    g.setTextSize(adj + (discounts ? 15 : 20));
    g.setItalic(true);
    y += 13;
    QStringList methods;
    for (; payments && !payments->eof(); payments->moveNext())
        methods << ModUtil::getPaymentTypeString(payments->field("PaymentType").integerValue());
    y += 40;
    determineNextPage(y, g);
    const int labelEdge = labelEdgeOf(g);

    if (type == 6) {
        const InvoiceDiscount discount = invoiceDiscount(presetValue, discountValue);
        drawTotalsLine(g, labelEdge, y, discount.label, discount.amount, discount.after);
        advanceLines(g, y, 2);
    }
    drawSums(g, labelEdge, y, {subTotal, taxReceived, tax2Received}, printedWord(2, ModLang::L_Total()),
             invoiceTotal, 2);

    QString paymentLabel;
    QString paymentMethods;
    if (type == 0 || type == 4 || type == 5 || type == 6)
        paymentLabel = printedWord(5, ModLang::L_Payment());
    if (type == 0 || type == 6)
        paymentMethods = " (" + methods.join(", ") + ")";
    const bool paid = type == 0 || type == 5 || type == 6;
    y = drawPaymentLine(g, labelEdge, y, paymentLabel, paymentMethods,
                        amountText(paid ? paymentAmount : 0.0));
    advanceLines(g, y, 2);

    g.setBold(true);
    if (type == 0 || type == 6)
        drawTotalsLine(g, labelEdge, y, printedWord(3, ModLang::L_Change()), amountText(change));
    else if (type == 4)
        drawTotalsLine(g, labelEdge, y, printedWord(4, "Balance"), amountText(invoiceTotal));
    else if (type == 5)
        drawTotalsLine(g, labelEdge, y, printedWord(4, "Balance"), amountText(invoiceTotal - paymentAmount));
    g.setBold(false);
    advanceLines(g, y, 3);

    drawFinePrint(g, y);
    endJob(g);
}

void printThermalReceiptRefund(int invoiceID, int) {
    PrintingFlag printing;
    const int adj = Prefs::Pref_InvoiceFontSizeAdjustment;

    double taxReceived = 0, tax2Received = 0;
    if (auto rs = selectInvoice(invoiceID); rs && !rs->eof()) {
        taxReceived = rs->field("TaxReceived").doubleValue();
        tax2Received = rs->field("Tax2Received").doubleValue();
    }
    const QDateTime created = creationDate(invoiceID);

    auto job = openJob(false, ModLang::L_Refund() + " " + ModUtil::formatInvoiceNumber(invoiceID));
    if (!job)
        return;
    platform::PageGraphics& g = *job;
    useRollUnits(g, adj + 20);

    const int headingY = drawReceiptHead(
        g, printedWord(15, ModLang::L_Refund()), ModUtil::formatInvoiceNumber(invoiceID), created, adj + 25,
        printedWord(8, ModLang::L_Description()), printedWord(14, ModLang::L_Total()), false);
    const ReceiptEdges edges = receiptEdges(g);
    int y = drawHeadingRule(g, headingY);

    double linesTotal = 0;
    if (auto lines = selectLines(invoiceID)) {
        for (; !lines->eof(); lines->moveNext()) {
            if (!isRefundedLine(lines->field("InvoiceItemType").integerValue()))
                continue;
            g.setTextSize(adj + 20);
            g.setItalic(false);
            const QString description = lines->field("ProductDescription").stringValue();
            const QString quantity = quantityText(lines->field("qty").doubleValue());
            const double lineTotal = lines->field("LineTotal").doubleValue();
            linesTotal += lineTotal;
            const QString amount = amountText(lineTotal);
            drawItemBlock(g, y, descriptionRows(description, 45, 40, " x " + quantity),
                          {{}, {}, amount, false}, edges);
            endItemBlock(g, y);
        }
    }
    determineNextPage(y, g);

    double subTotal = 0, invoiceTotal = 0, returnTotal = 0;
    bool pricesWithTax = false;
    if (auto rs = selectInvoice(invoiceID); rs && !rs->eof()) {
        subTotal = rs->field("InvoiceSubTotal").doubleValue();
        invoiceTotal = rs->field("InvoiceTotal").doubleValue();
        returnTotal = rs->field("ReturnTotal").doubleValue();
        pricesWithTax = rs->field("PricesWithTax").integerValue() == 1;
    }
    g.setItalic(true);
    y += 53;
    determineNextPage(y, g);
    const int labelEdge = labelEdgeOf(g);
    // The share of the sale's discount (or rounding) the lines carried, as the refund invoice
    // prints it, so that the lines and the totals add up on the roll too.
    if (const RefundAdjustment adjustment =
            refundAdjustment(invoiceID, linesTotal, subTotal, returnTotal, pricesWithTax);
        adjustment.printed) {
        drawTotalsLine(g, labelEdge, y, adjustment.text.label, adjustment.text.amount, adjustment.text.after);
        advanceLines(g, y, 2);
    }
    drawSums(g, labelEdge, y, {subTotal, taxReceived, tax2Received}, printedWord(15, ModLang::L_Refund()),
             invoiceTotal, 3);
    drawFinePrint(g, y);
    endJob(g);
}

} // namespace ModPrinting
