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

namespace Prefs = ModAppProperties;
using namespace ModPrinting::detail;

namespace ModPrinting {

namespace {

// A printed line of the refund: its code, description and colour, its unit price, quantity and
// line total.
struct RefundRow {
    QString code, description, colour;
    QString price, quantity, total;
    double lineTotal = 0;
};

std::vector<RefundRow> refundRows(int invoiceID) {
    std::vector<RefundRow> rows;
    auto lines = selectLines(invoiceID);
    if (!lines)
        return rows;
    SizeColorMatrix matrix;
    for (; !lines->eof(); lines->moveNext()) {
        if (!isRefundedLine(lines->field("InvoiceItemType").integerValue()))
            continue;
        const ColourSize cs = colourAndSize(*lines, matrix, false);
        const double lineTotal = lines->field("LineTotal").doubleValue();
        rows.push_back({lines->field("ProductCode").stringValue(),
                        lines->field("ProductDescription").stringValue(), cs.colour,
                        amountText(lines->field("SellingPrice").doubleValue()),
                        quantityText(lines->field("qty").doubleValue()), amountText(lineTotal), lineTotal});
    }
    return rows;
}

// The refund's headings: product code, description, colour; quantity and total (the unit price
// has none).
struct RefundHeadings {
    QString code, description, colour, quantity, total;
};

RefundHeadings refundHeadings() {
    return {printedWord(7, ModLang::L_ProductCode()), printedWord(8, ModLang::L_Description()),
            printedWord(9, ModLang::L_Color()), printedWord(12, ModLang::A_Quantity()),
            printedWord(14, ModLang::L_Total())};
}

// The columns of the refund's item table on this paper: code, description and colour; unit
// price, quantity and total. Leaves the style as it found it.
TableColumns refundColumns(platform::PageGraphics& g, const std::vector<RefundRow>& rows) {
    const int m = Prefs::Pref_PrintMargin;
    const int r = g.width() - m;
    const int size = g.textSize();
    const bool bold = g.bold(), italic = g.italic();
    QStringList codes, descriptions, colours, prices, quantities, totals;
    for (const RefundRow& row : rows) {
        codes << row.code;
        descriptions << row.description;
        colours << row.colour;
        prices << row.price;
        quantities << row.quantity;
        totals << row.total;
    }
    const RefundHeadings head = refundHeadings();
    g.setItalic(false);
    g.setBold(true);
    g.setTextSize(formTextSize(7));
    const auto shortWidth = [&](const QString& heading) { return g.stringWidth(headingShortForm(heading)); };
    const double headCode = shortWidth(head.code), headDesc = shortWidth(head.description),
                 headColour = shortWidth(head.colour), headQty = g.stringWidth(head.quantity),
                 headTotal = g.stringWidth(head.total);
    g.setBold(false);
    g.setTextSize(Prefs::Pref_InvoiceFontSizeAdjustment + 8);
    const auto need = [&](int place, double usual, const QStringList& texts, double heading) {
        return TextColumnNeed{place, usual, std::max(widestWordPart(g, texts), heading),
                              std::max(widestText(g, texts, false), heading),
                              std::max(widestText(g, texts, true), heading)};
    };
    const TableColumns c =
        layTableColumns(g, m + 4, r,
                        {need(m + 4, 70, codes, headCode), need(m + 74, 280, descriptions, headDesc),
                         need(m + 354, 60, colours, headColour)},
                        1,
                        {{r - 125, widestText(g, prices, false), 0, 0},
                         {r - 80, widestText(g, quantities, false), headQty,
                          std::min(kHeadingShortRoom, shortWidth(head.quantity))},
                         {r - 5, widestText(g, totals, false), headTotal,
                          std::min(kHeadingShortRoom, shortWidth(head.total))}});
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);
    return c;
}

// The header of a refund invoice page (drawInvoiceRefundForm) over the item table's columns as
// laid for the refund's rows: the print lays them once for all its pages. Gives the lowest point
// of the shop's block, which prints every line whatever the table top.
int drawForm(platform::PageGraphics& g, int page, int tableTop, int invoiceID, const TableColumns& cols);

} // namespace

void printInvoiceRefund(int invoiceID, int) {
    const bool landscape = Prefs::Pref_PageSize.compare("A5", Qt::CaseInsensitive) == 0;
    auto job = openJob(landscape, ModLang::L_Refund() + " " + ModUtil::formatInvoiceNumber(invoiceID));
    if (!job || !paperHoldsPageForm(*job, "refund invoice"))
        return;
    // The A4 setting's loose rows where the page is tall enough for them, the A5 setting's tight
    // ones on lower paper, so that a page holds more than a row.
    const bool a5 = landscape || job->height() < kTallPage;
    const int rowFactor = a5 ? 3 : 6;
    const int bottomReserve = a5 ? 110 : 130;
    const int firstRow = a5 ? 150 : 170;
    const int m = Prefs::Pref_PrintMargin;
    const int adj = Prefs::Pref_InvoiceFontSizeAdjustment;
    platform::PageGraphics& g = *job;
    const int w = g.width();
    const int h = g.height();
    const std::vector<RefundRow> rows = refundRows(invoiceID);
    const TableColumns cols = refundColumns(g, rows);
    // A shop's address of more lines than the usual room moves the heading frame and the rows
    // down on every page; laid out first on a page that records instead of printing.
    int grow = 0;
    {
        platform::RecordingGraphics trial(w, h);
        trial.setTextSize(adj + 8);
        grow = std::max(0, drawForm(trial, 1, a5 ? 120 : 130, invoiceID, cols) + 3 - ((a5 ? 120 : 130) + m));
    }
    const int tableTop = (a5 ? 120 : 130) + grow;
    // Larger text starts the rows 10 points lower, so that a row of several lines, which starts
    // half a line above its baseline, keeps clear of the heading frame.
    const int firstBaseline = firstRow + grow + m + (adj > 0 ? 10 : 0);

    int page = 1;
    drawForm(g, page, tableTop, invoiceID, cols);
    ItemTable table(g, {!a5, rowFactor, bottomReserve, firstBaseline}, [&] {
        g.setBold(false);
        g.setItalic(false);
        g.nextPage();
        ++page;
        drawForm(g, page, tableTop, invoiceID, cols);
    });

    double linesTotal = 0;
    for (const RefundRow& row : rows) {
        linesTotal += row.lineTotal;
        g.setTextSize(adj + 8);
        table.drawRow({{row.code, cols.textX[0], 0, cols.textRoom[0]},
                       {row.description, cols.textX[1], 0, cols.textRoom[1]},
                       {row.colour, cols.textX[2], 0, cols.textRoom[2]}},
                      {{row.price, cols.amountEdge[0]},
                       {row.quantity, cols.amountEdge[1]},
                       {row.total, cols.amountEdge[2]}});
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
    const int totalsRows = 3 + (printsTax2(tax2) ? 1 : 0) + (adjustment.printed ? 1 : 0);

    // The foot: the totals' rows up from h - 30, the fine print left of them with its last line
    // at h - 50, the signature at h - 30. The rows of items keep above it.
    g.setTextSize(adj + 8);
    g.setItalic(false);
    // The labels stand 60 points left of the amount column, which moves left of a wide total,
    // and further left where a label needs the room beside its amount (up to a third of the
    // room across), so that a label is cut only when its row has no room.
    const int amountEdge = w - m - 5;
    int labelX = std::min(w - m - 135, cols.rule - 60);
    const auto roomFor = [&](const QString& label, double amount, bool bold, const QString& shown = {},
                             const QString& after = {}) {
        g.setBold(bold);
        const QString amountShown = shown.isEmpty() ? amountText(amount) : shown;
        const int x = rightAlignedX(g, amountShown, amountEdge) - kColumnGap -
                      static_cast<int>(std::ceil(g.stringWidth(label + after)));
        labelX = std::min(labelX, std::max(x, m + 4 + (w - 2 * m) / 3));
        g.setBold(false);
    };
    roomFor(ModLang::L_Due(), returnTotal, true);
    if (printsTax2(tax2))
        roomFor(Prefs::Pref_Tax2Name, tax2, false);
    roomFor(Prefs::Pref_TaxName, tax, false);
    roomFor(ModLang::L_Refund(), subTotal, false);
    if (adjustment.printed)
        roomFor(adjustment.text.label, 0, false, adjustment.text.amount, adjustment.text.after);
    const int footTop = h - 30 - 20 * (totalsRows - 1) - whole(g.textHeight()) - 2;
    // Below the lowest row, or on a page without rows below the heading frame.
    const int below = std::max(table.lowest(), tableTop + m + whole(2 * g.textHeight())) + 2;
    g.setTextSize(formTextSize(6));
    const QStringList fine =
        finePrintAboveFoot(g, table, Prefs::Pref_fineprintReceipt, labelX - kColumnGap - (m + 4), footTop,
                           below, h - 50, m + 4, cols.rule - kColumnGap - (m + 4));
    g.setTextSize(adj + 8);
    if (table.lowest() >= footTop)
        table.newPage();

    int rowY = h - 30;
    g.setBold(true);
    drawLabelAndAmount(g, ModLang::L_Due(), labelX, cols.rule, amountText(returnTotal), amountEdge, rowY);
    g.setBold(false);
    if (printsTax2(tax2)) {
        rowY -= 20;
        drawLabelAndAmount(g, Prefs::Pref_Tax2Name, labelX, cols.rule, amountText(tax2), amountEdge, rowY);
    }
    rowY -= 20;
    drawLabelAndAmount(g, Prefs::Pref_TaxName, labelX, cols.rule, amountText(tax), amountEdge, rowY);
    rowY -= 20;
    drawLabelAndAmount(g, ModLang::L_Refund(), labelX, cols.rule, amountText(subTotal), amountEdge, rowY);
    if (adjustment.printed) {
        // What came off the lines given back, above the refund it was taken off.
        const InvoiceDiscount& text = adjustment.text;
        rowY -= 20;
        drawLabelAndAmount(g, text.label, labelX, cols.rule, text.amount, amountEdge, rowY, text.after);
    }

    const int half = whole(g.textHeight() / 2);
    g.setForeColor(kGrey);
    for (int ruleY : {h - 70, h - 50, h - 30})
        g.drawLine(cols.rule, ruleY + half, w - m, ruleY + half);
    g.setForeColor(Qt::black);
    g.setBold(true);
    const int pageEnd = m + 4 + whole(g.stringWidth(ModLang::L_Page() + " " + QString::number(page)));
    g.setBold(false);

    g.setTextSize(formTextSize(6));
    const double fineStep = std::ceil(g.textHeight()); // lines clear of each other
    for (qsizetype i = 0; i < fine.size(); ++i)
        g.drawString(fine[i], m + 4, whole(h - 50 - static_cast<double>(fine.size() - 1 - i) * fineStep));
    drawSignature(g, 7, m + 64, pageEnd + 2 * kColumnGap, labelX - kColumnGap, h - 30);
    endJob(g);
}

void drawInvoiceRefundForm(platform::PageGraphics& g, int page, int tableTop, int invoiceID, int) {
    drawForm(g, page, tableTop, invoiceID, refundColumns(g, refundRows(invoiceID)));
}

namespace {

int drawForm(platform::PageGraphics& g, int page, int tableTop, int invoiceID, const TableColumns& cols) {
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
    // The shop keeps left of the second column, which runs to the right edge: 200 points from
    // the paper's edge where that leaves it room, else nearer the middle of narrow paper.
    const int r = w - m;
    const int secondX = r - 200 >= 150 ? 200 : m + whole(0.45 * (r - m));
    const double shopRoom = secondX - kColumnGap - m;
    const double secondRoom = r - secondX;
    const int shopBottom = drawNumberAndCompany(g, number, m + 50, shopRoom, shopRoom);
    g.setItalic(true);
    drawFitted(g, invoiceUserName(invoiceID), secondX, m + 50, secondRoom);
    g.setItalic(false);
    drawFitted(g, Prefs::CompanyPhone, secondX, m + 70, secondRoom / 2);
    drawFitted(g, Prefs::CompanyEmail, secondX, m + 80, secondRoom);
    drawFitted(g, Prefs::CompanyWeb, secondX, m + 90, secondRoom);

    // The created word keeps to the right half of the header, right of the phone on its row; the
    // date prints whole.
    const QDateTime created = creationDate(invoiceID);
    const int createdStart =
        std::max(w / 2, secondX + whole(g.stringWidth(fitToColumn(g, Prefs::CompanyPhone, secondRoom / 2))));
    if (created.isValid())
        drawRightFitted(g, printedWord(6, ModLang::L_Created()), r, m + 70, r - createdStart - kColumnGap, {},
                        " " + shortDate(created));

    // Each heading keeps to its column: the code and the description run to the next column, the
    // colour over the unit price column (it has no heading) to the quantity heading, the quantity
    // back to the unit price column's edge and the total back to the rule before it.
    const RefundHeadings head = refundHeadings();
    g.setTextSize(formTextSize(7));
    g.setBold(true);
    const int headY = whole(tableTop + (g.textHeight() / 2) * 3 + m);
    const int qtyEdge = cols.amountEdge[1];
    const QString quantity = fittedHeading(g, head.quantity, qtyEdge - cols.amountEdge[0] - kColumnGap);
    g.drawString(fittedHeading(g, head.code, cols.textX[1] - kColumnGap - cols.textX[0]), cols.textX[0], headY);
    g.drawString(fittedHeading(g, head.description, cols.textX[2] - kColumnGap - cols.textX[1]), cols.textX[1],
                 headY);
    g.drawString(fittedHeading(g, head.colour, rightAlignedX(g, quantity, qtyEdge) - kColumnGap - cols.textX[2]),
                 cols.textX[2], headY);
    drawRight(g, quantity, qtyEdge, headY);
    drawRight(g, fittedHeading(g, head.total, cols.amountEdge[2] - cols.rule - kColumnGap), cols.amountEdge[2],
              headY);

    drawFrameAndPageNumber(g, tableTop, page, cols.rule);
    return shopBottom;
}

} // namespace

} // namespace ModPrinting
