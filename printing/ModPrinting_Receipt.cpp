// The narrow receipts of a sale and of a refund: one column from the top of the page down,
// continued on new pages by the page check.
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

// The company block, the title line (the title, two blanks and the number, kept left of the
// date) and the heading line, shared by both receipts: the description heading keeps left of the
// discount heading, drawn when discounts are, and the total heading to the total column right of
// it; without discounts the two share the line. Returns the heading line's position; the
// heading style stays set.
int drawReceiptHead(platform::PageGraphics& g, const QString& title, const QString& number,
                    const QDateTime& created, int headingSize, const QString& leftHeading,
                    const QString& rightHeading, bool discounts) {
    const int adj = Prefs::Pref_InvoiceFontSizeAdjustment;
    const int w = g.width();
    int y = 50;
    g.setTextSize(adj + 50);
    g.setBold(true);
    g.drawString(Prefs::CompanyName, 0, y);
    g.setBold(false);
    y += 40;
    g.setTextSize(adj + 25);
    g.drawString(Prefs::CompanyWeb, 0, y);
    y += 40;
    g.drawString(Prefs::CompanyPhone, 0, y);
    y += 40;
    g.drawString(Prefs::CompanyAddress, 0, y);
    y += 140;
    const QString date = shortDateTime(created);
    const int dateX = whole(w - g.stringWidth(date));
    drawFitted(g, title, 0, y, dateX - kColumnGap, {}, "  " + number);
    g.drawString(date, dateX, y);
    y += 50;
    g.setTextSize(headingSize);
    g.setBold(true);
    const ReceiptEdges edges = receiptEdges(g);
    if (discounts) {
        drawFitted(g, leftHeading, 0, y, edges.discount - g.stringWidth(ModLang::L_Disc()) - kColumnGap);
        drawRightFitted(g, rightHeading, w, y, w - kColumnGap - edges.discount);
        drawRight(g, ModLang::L_Disc(), edges.discount, y);
    } else {
        const double line = w - kColumnGap;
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

// A totals line: the label ends at labelEdge, kept on the page and left of its amount, which
// prints whole 5 points inside the right side; after prints with the label (a payment's methods).
void drawTotalsLine(platform::PageGraphics& g, int labelEdge, int y, const QString& label,
                    const QString& amount, const QString& after = {}) {
    const int amountX = whole(g.width() - kRightInset - g.stringWidth(amount));
    const int edge = std::min(labelEdge, amountX - kColumnGap);
    drawRightFitted(g, label, edge, y, edge, {}, after);
    g.drawString(amount, amountX, y);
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
    const int w = g.width();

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
            const QString partOne = description.left(cut);
            const QString partTwo =
                description.size() > cut ? description.mid(cut, cut).trimmed() : QString();
            const double qty = lines->field("qty").doubleValue();
            const QString quantity = quantityText(qty);
            const QString price = amountText(lines->field("SellingPrice").doubleValue() * qty);
            const QString total = amountText(lines->field("LineTotal").doubleValue());
            const QString discount = discountText(lines->field("discountString").stringValue());

            QStringList rows;
            if (partTwo.isEmpty()) {
                rows << partOne + "  x " + quantity;
            } else {
                rows << partOne << partTwo + "  x " + quantity;
            }
            if (Prefs::Pref_PrintProductColor)
                rows << cs.colour + "/" + cs.size;
            keepBlockOnPage(g, y, static_cast<int>(rows.size()));

            const double th = g.textHeight();
            int amountY = y;
            for (int i = 0; i < rows.size(); ++i) {
                if (i > 0)
                    y = whole(y + th);
                g.drawString(rows[i], 0, y);
                if (i == 1)
                    amountY = rows.size() == 2 ? whole(y - th / 2) : y;
            }
            if (discounts) {
                drawRight(g, price, edges.price, amountY);
                drawRight(g, discount, edges.discount, amountY);
            }
            drawRight(g, total, w, amountY);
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
        drawTotalsLine(g, labelEdge, y,
                       ModLang::L_Discount() + " " + ModUtil::cFormat(presetValue, "##0.0") + "%",
                       "- " + Prefs::Pref_CurrencySign + ModUtil::cFormat(discountValue, "-###,###,##0.00"));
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
    drawTotalsLine(g, labelEdge, y, paymentLabel, amountText(paid ? paymentAmount : 0.0), paymentMethods);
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

    g.drawString(Prefs::Pref_fineprintReceipt, 0, y);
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
    const int w = g.width();

    const int headingY = drawReceiptHead(
        g, printedWord(15, ModLang::L_Refund()), ModUtil::formatInvoiceNumber(invoiceID), created, adj + 25,
        printedWord(8, ModLang::L_Description()), printedWord(14, ModLang::L_Total()), false);
    int y = drawHeadingRule(g, headingY);

    if (auto lines = selectLines(invoiceID)) {
        for (; !lines->eof(); lines->moveNext()) {
            if (!isRefundedLine(lines->field("InvoiceItemType").integerValue()))
                continue;
            g.setTextSize(adj + 20);
            g.setItalic(false);
            const QString description = lines->field("ProductDescription").stringValue();
            const QString partOne = description.left(45);
            const QString partTwo = description.size() > 30 ? description.mid(45, 40).trimmed() : QString();
            const QString quantity = quantityText(lines->field("qty").doubleValue());
            const QString amount = amountText(lines->field("LineTotal").doubleValue());
            const double th = g.textHeight();
            if (partTwo.isEmpty()) {
                g.drawString(partOne + " x " + quantity, 0, y);
                drawRight(g, amount, w, y);
            } else {
                keepBlockOnPage(g, y, 2);
                g.drawString(partOne, 0, y);
                y = whole(y + th);
                g.drawString(partTwo + " x " + quantity, 0, y);
                drawRight(g, amount, w, whole(y - th / 2));
            }
            endItemBlock(g, y);
        }
    }
    determineNextPage(y, g);

    double subTotal = 0, invoiceTotal = 0;
    if (auto rs = selectInvoice(invoiceID); rs && !rs->eof()) {
        subTotal = rs->field("InvoiceSubTotal").doubleValue();
        invoiceTotal = rs->field("InvoiceTotal").doubleValue();
    }
    g.setItalic(true);
    y += 53;
    determineNextPage(y, g);
    const int labelEdge = labelEdgeOf(g);
    drawSums(g, labelEdge, y, {subTotal, taxReceived, tax2Received}, printedWord(15, ModLang::L_Refund()),
             invoiceTotal, 3);
    g.drawString(Prefs::Pref_fineprintReceipt, 0, y);
    endJob(g);
}

} // namespace ModPrinting
