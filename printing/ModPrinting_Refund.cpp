// The page invoice of a refund: its header form on every page, the lines this refund took
// back, and the refunded totals with the fine print and the signature line.
#include <algorithm>
#include <cmath>

#include "app/ModAppProperties.h"
#include "common/ModLang.h"
#include "common/ModUtil.h"
#include "model/SizeColorMatrix.h"
#include "printing/ModPrinting.h"
#include "printing/ModPrinting_Internal.h"
#include "register/StoredTerms.h"

namespace Prefs = ModAppProperties;
using namespace ModPrinting::detail;

namespace ModPrinting {

namespace {

// The row above a refund's subtotal that tells why its lines printed come to more (or less) than
// it gave back: the share of its sale's invoice discount they carried, "Discount 10.0%", with
// prices including tax the share of the rounding too (the lines carry the taxes). With prices
// including tax, for a sale that took none, the share of its total's rounding, "Rounding". A
// preset's percent is no invoice discount: the lines printed already carry it. Nothing when all
// adds up.
struct RefundAdjustment {
    bool printed = false;
    InvoiceDiscount text;
};

RefundAdjustment refundAdjustment(int refundID, double linesTotal, double subTotal, double returnTotal,
                                  bool pricesWithTax) {
    auto sale = db().sqlSelect("select OriginalInvoiceID from InvoiceRelation where NewInvoiceID = ?", {refundID});
    if (!sale || sale->eof())
        return {};
    const double percent = storedterms::saleInvoiceDiscount(db(), sale->field("OriginalInvoiceID").integerValue());
    if (percent > 0) {
        const double value = ModUtil::roundToCents(linesTotal - (pricesWithTax ? returnTotal : subTotal));
        return {value != 0, invoiceDiscount(percent, value)};
    }
    const double value = ModUtil::roundToCents(linesTotal - returnTotal);
    if (!pricesWithTax || value == 0)
        return {};
    // Taken off, or put on where the total was rounded up.
    return {true, {QStringLiteral("Rounding"), {},
                   (value > 0 ? "- " : "+ ") + Prefs::Pref_CurrencySign +
                       ModUtil::cFormat(std::abs(value), "-###,###,##0.00")}};
}

} // namespace

void printInvoiceRefund(int invoiceID, int customerID) {
    const bool a5 = Prefs::Pref_PageSize.compare("A5", Qt::CaseInsensitive) == 0;
    const int rowFactor = a5 ? 3 : 6;
    const int bottomReserve = a5 ? 110 : 130;
    const int firstRow = a5 ? 150 : 170;
    const int tableTop = a5 ? 120 : 130;
    const int m = Prefs::Pref_PrintMargin;
    const int adj = Prefs::Pref_InvoiceFontSizeAdjustment;

    auto job = openJob(a5, ModLang::L_Refund() + " " + ModUtil::formatInvoiceNumber(invoiceID));
    if (!job)
        return;
    platform::PageGraphics& g = *job;
    const int w = g.width();
    const int h = g.height();
    int page = 1;
    drawInvoiceRefundForm(g, page, tableTop, invoiceID, customerID);
    ItemTable table(g, {!a5, rowFactor, bottomReserve, firstRow + m}, [&] {
        g.setBold(false);
        g.setItalic(false);
        g.nextPage();
        ++page;
        drawInvoiceRefundForm(g, page, tableTop, invoiceID, customerID);
    });

    double linesTotal = 0;
    if (auto lines = selectLines(invoiceID)) {
        SizeColorMatrix matrix;
        for (; !lines->eof(); lines->moveNext()) {
            if (!isRefundedLine(lines->field("InvoiceItemType").integerValue()))
                continue;
            const ColourSize cs = colourAndSize(*lines, matrix, false);
            const double lineTotal = lines->field("LineTotal").doubleValue();
            linesTotal += lineTotal;
            g.setTextSize(adj + 8);
            table.drawRow({{lines->field("ProductCode").stringValue(), m + 4},
                           {lines->field("ProductDescription").stringValue(), m + 74},
                           {cs.colour, m + 354}},
                          {{amountText(lines->field("SellingPrice").doubleValue()), w - m - 125},
                           {quantityText(lines->field("qty").doubleValue()), w - m - 80},
                           {amountText(lineTotal), w - m - 5}});
        }
    }

    double subTotal = 0, tax = 0, tax2 = 0, returnTotal = 0;
    bool pricesWithTax = false;
    if (auto rs = selectInvoice(invoiceID); rs && !rs->eof()) {
        subTotal = rs->field("InvoiceSubTotal").doubleValue();
        tax = rs->field("TaxReceived").doubleValue();
        tax2 = rs->field("Tax2Received").doubleValue();
        returnTotal = rs->field("ReturnTotal").doubleValue();
        pricesWithTax = rs->field("PricesWithTax").integerValue() == 1;
    }
    const RefundAdjustment adjustment =
        refundAdjustment(invoiceID, linesTotal, subTotal, returnTotal, pricesWithTax);
    const int rows = 3 + (printsTax2(tax2) ? 1 : 0) + (adjustment.printed ? 1 : 0);

    // The foot: the totals' rows up from h - 30, the fine print left of them with its last line
    // at h - 50, the signature at h - 30. The rows of items keep above it.
    g.setTextSize(adj + 8);
    g.setItalic(false);
    const int labelX = w - m - 135;
    const int footTop = h - 30 - 20 * (rows - 1) - whole(g.textHeight()) - 2;
    // Below the lowest row, or on a page without rows below the heading frame.
    const int below = std::max(table.lowest(), tableTop + m + whole(2 * g.textHeight())) + 2;
    g.setTextSize(formTextSize(6));
    const QStringList fine =
        finePrintAboveFoot(g, table, Prefs::Pref_fineprintReceipt, labelX - kColumnGap - (m + 4), footTop,
                           below, h - 50, m + 4, w - m - 75 - kColumnGap - (m + 4));
    g.setTextSize(adj + 8);
    if (table.lowest() >= footTop)
        table.newPage();

    const int amountEdge = w - m - 5;
    int rowY = h - 30;
    g.setBold(true);
    drawLabelAndAmount(g, ModLang::L_Due(), labelX, w - m - 75, amountText(returnTotal), amountEdge, rowY);
    g.setBold(false);
    if (printsTax2(tax2)) {
        rowY -= 20;
        drawLabelAndAmount(g, Prefs::Pref_Tax2Name, labelX, w - m - 75, amountText(tax2), amountEdge, rowY);
    }
    rowY -= 20;
    drawLabelAndAmount(g, Prefs::Pref_TaxName, labelX, w - m - 75, amountText(tax), amountEdge, rowY);
    rowY -= 20;
    drawLabelAndAmount(g, ModLang::L_Refund(), labelX, w - m - 75, amountText(subTotal), amountEdge, rowY);
    if (adjustment.printed) {
        // What came off the lines given back, above the refund it was taken off.
        const InvoiceDiscount& text = adjustment.text;
        rowY -= 20;
        drawLabelAndAmount(g, text.label, labelX, w - m - 75, text.amount, amountEdge, rowY, text.after);
    }

    const int half = whole(g.textHeight() / 2);
    g.setForeColor(kGrey);
    for (int ruleY : {h - 70, h - 50, h - 30})
        g.drawLine(w - m - 75, ruleY + half, w - m, ruleY + half);
    g.setForeColor(Qt::black);

    g.setTextSize(formTextSize(6));
    const double fineStep = std::ceil(g.textHeight()); // lines clear of each other
    for (qsizetype i = 0; i < fine.size(); ++i)
        g.drawString(fine[i], m + 4, whole(h - 50 - static_cast<double>(fine.size() - 1 - i) * fineStep));
    g.setTextSize(7);
    g.drawString(ModLang::L_Signature() + "  ______________________________________ ", m + 64, h - 30);
    endJob(g);
}

void drawInvoiceRefundForm(platform::PageGraphics& g, int page, int tableTop, int invoiceID, int) {
    const int m = Prefs::Pref_PrintMargin;
    const int adj = Prefs::Pref_InvoiceFontSizeAdjustment;
    const int w = g.width();

    g.setTextSize(adj + 18);
    const QString refundWord = printedWord(15, ModLang::L_Refund());
    const QString number = ModUtil::formatInvoiceNumber(invoiceID);
    // The title line keeps left of the invoice number.
    if (Prefs::Pref_InvoiceType >= 0 && Prefs::Pref_InvoiceType <= 2)
        drawFitted(g, refundWord, m, m + 20, w - m - g.stringWidth(number) - kColumnGap - m,
                   documentTitle() + " (", ")");
    // The shop keeps left of the second column, which runs to the right edge.
    const double shopRoom = 200 - kColumnGap - m;
    const double secondRoom = w - m - 200;
    drawNumberAndCompany(g, number, m + 50, shopRoom, shopRoom);
    g.setItalic(true);
    drawFitted(g, invoiceUserName(invoiceID), 200, m + 50, secondRoom);
    g.setItalic(false);
    drawFitted(g, Prefs::CompanyPhone, 200, m + 70, secondRoom / 2);
    drawFitted(g, Prefs::CompanyEmail, 200, m + 80, secondRoom);
    drawFitted(g, Prefs::CompanyWeb, 200, m + 90, secondRoom);

    // The created word keeps to the right half of the header, right of the phone on its row; the
    // date prints whole.
    const QDateTime created = creationDate(invoiceID);
    const int createdStart =
        std::max(w / 2, 200 + whole(g.stringWidth(fitToColumn(g, Prefs::CompanyPhone, secondRoom / 2))));
    if (created.isValid())
        drawRightFitted(g, printedWord(6, ModLang::L_Created()), w - m, m + 70,
                        w - m - createdStart - kColumnGap, {}, " " + shortDate(created));

    // Each heading keeps to its column: the code and the description run to the next column, the
    // colour over the unit price column (it has no heading) to the quantity column, the quantity
    // back to the unit price column's edge and the total back to the rule before it.
    const int r = w - m;
    g.setTextSize(formTextSize(7));
    g.setBold(true);
    const int headY = whole(tableTop + (g.textHeight() / 2) * 3 + m);
    drawFitted(g, printedWord(7, ModLang::L_ProductCode()), m + 4, headY, 70 - kColumnGap);
    drawFitted(g, printedWord(8, ModLang::L_Description()), m + 74, headY, 280 - kColumnGap);
    drawFitted(g, printedWord(9, ModLang::L_Color()), m + 354, headY, r - 125 - kColumnGap - (m + 354));
    drawRightFitted(g, printedWord(12, ModLang::A_Quantity()), r - 80, headY, 45 - kColumnGap);
    drawRightFitted(g, printedWord(14, ModLang::L_Total()), r - 5, headY, 70 - kColumnGap);

    drawFrameAndPageNumber(g, tableTop, page);
}

} // namespace ModPrinting
