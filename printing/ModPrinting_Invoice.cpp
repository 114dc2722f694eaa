// The page invoice of a sale: its header form on every page, the item table with page breaks,
// the payment lines, the totals, the foot and the fine print.
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>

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

// Where the item columns stand; the header form's headings use the same places.
struct Columns {
    int code;   // P, left edge of the product code
    int desc;   // D, left edge of the description
    int colour; // left edge of the colour
    int size;   // left edge of the size
};

Columns columns() {
    const int p = Prefs::Pref_PrintMargin + 4;
    const bool code = Prefs::Pref_PrintProductCode;
    const bool colourOrSize = Prefs::Pref_PrintProductColor || Prefs::Pref_PrintProductSize;
    Columns c;
    c.code = p;
    c.desc = code ? (colourOrSize ? p + 60 : p + 70) : (colourOrSize ? p : p + 10);
    c.colour = c.desc + (Prefs::Pref_PrintProductSize ? 200 : 235);
    c.size = c.desc + 245;
    return c;
}

// A printed line of the sale: its texts and amounts in the columns the settings print.
struct InvoiceRow {
    std::vector<QString> texts;
    std::vector<QString> amounts;
};

// The printed words heading the columns the settings print, left to right: texts (7 code,
// 8 description, 9 colour, 10 size), then amounts (11 unit price, 12 quantity, 13 discount, 14
// total).
struct PrintedColumns {
    std::vector<int> texts;
    std::vector<int> amounts;
};

PrintedColumns printedColumns() {
    PrintedColumns c;
    if (Prefs::Pref_PrintProductCode)
        c.texts.push_back(7);
    c.texts.push_back(8);
    if (Prefs::Pref_PrintProductColor)
        c.texts.push_back(9);
    if (Prefs::Pref_PrintProductSize)
        c.texts.push_back(10);
    if (Prefs::Pref_PrintUnitPrice)
        c.amounts.push_back(11);
    if (Prefs::Pref_PrintQuantity)
        c.amounts.push_back(12);
    if (Prefs::Pref_PrintDiscountValue)
        c.amounts.push_back(13);
    c.amounts.push_back(14);
    return c;
}

QString headingWord(int id) {
    static const std::map<int, QString (*)()> builtIn{
        {7, ModLang::L_ProductCode}, {8, ModLang::L_Description}, {9, ModLang::L_Color},
        {10, ModLang::L_Size},       {11, ModLang::L_UnitPrice},  {12, ModLang::L_Quantity},
        {13, ModLang::A_Discount},   {14, ModLang::L_Total}};
    return printedWord(id, builtIn.at(id)());
}

std::vector<InvoiceRow> invoiceRows(int invoiceID) {
    std::vector<InvoiceRow> rows;
    auto lines = selectLines(invoiceID);
    if (!lines)
        return rows;
    const PrintedColumns printed = printedColumns();
    SizeColorMatrix matrix;
    for (; !lines->eof(); lines->moveNext()) {
        const ColourSize cs = colourAndSize(*lines, matrix, false);
        InvoiceRow row;
        for (int id : printed.texts)
            row.texts.push_back(id == 7   ? lines->field("ProductCode").stringValue()
                                : id == 8 ? lines->field("ProductDescription").stringValue()
                                : id == 9 ? cs.colour
                                          : cs.size);
        for (int id : printed.amounts)
            row.amounts.push_back(id == 11   ? amountText(lines->field("SellingPrice").doubleValue())
                                  : id == 12 ? quantityText(lines->field("qty").doubleValue())
                                  : id == 13 ? lines->field("discountString").stringValue()
                                             : amountText(lines->field("LineTotal").doubleValue()));
        rows.push_back(row);
    }
    return rows;
}

// The columns of the invoice's item table on this paper, from the usual places and what the
// rows print. Leaves the style as it found it.
TableColumns invoiceColumns(platform::PageGraphics& g, const std::vector<InvoiceRow>& rows) {
    const int m = Prefs::Pref_PrintMargin;
    const int r = g.width() - m;
    const Columns usual = columns();
    const PrintedColumns printed = printedColumns();
    const int size = g.textSize();
    const bool bold = g.bold(), italic = g.italic();
    g.setItalic(false);
    g.setBold(true);
    g.setTextSize(formTextSize(7));
    std::vector<double> textHeads, amountHeads, amountShortHeads;
    for (int id : printed.texts)
        textHeads.push_back(g.stringWidth(headingShortForm(headingWord(id))));
    for (int id : printed.amounts) {
        amountHeads.push_back(g.stringWidth(headingWord(id)));
        amountShortHeads.push_back(std::min(kHeadingShortRoom, g.stringWidth(headingShortForm(headingWord(id)))));
    }
    g.setBold(false);
    g.setTextSize(Prefs::Pref_InvoiceFontSizeAdjustment + 8);
    const auto place = [&](int id) {
        return id == 7 ? usual.code : id == 8 ? usual.desc : id == 9 ? usual.colour : usual.size;
    };
    std::vector<TextColumnNeed> texts;
    size_t description = 0;
    for (size_t i = 0; i < printed.texts.size(); ++i) {
        const int id = printed.texts[i];
        QStringList values;
        for (const InvoiceRow& row : rows)
            values << row.texts[i];
        // The room a column usually has: up to the next one, the last 60 points.
        const double room = i + 1 < printed.texts.size() ? place(printed.texts[i + 1]) - place(id)
                            : id == 8                    ? 1 << 20
                                                         : 60;
        if (id == 8)
            description = i;
        texts.push_back({place(id), room, std::max(widestWordPart(g, values), textHeads[i]),
                         std::max(widestText(g, values, false), textHeads[i]),
                         std::max(widestText(g, values, true), textHeads[i])});
    }
    std::vector<AmountColumnNeed> amounts;
    for (size_t k = 0; k < printed.amounts.size(); ++k) {
        const int id = printed.amounts[k];
        QStringList values;
        for (const InvoiceRow& row : rows)
            values << row.amounts[k];
        amounts.push_back({r - (id == 11   ? 170
                                : id == 12 ? 125
                                : id == 13 ? 80
                                           : 5),
                           widestText(g, values, false), amountHeads[k], amountShortHeads[k]});
    }
    const TableColumns c = layTableColumns(g, usual.code, r, texts, description, amounts);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);
    return c;
}

// The header of a page invoice page (drawInvoiceForm) over the item table's columns as laid for
// the invoice's rows: the printer lays them once for all its pages. Gives the lowest point of the
// shop's, the contacts' and the customer's blocks, which print every line whatever the table top.
int drawForm(platform::PageGraphics& g, int page, int tableTop, int invoiceID, int customerID,
             const TableColumns& cols);

struct Layout {
    bool landscape = false;
    bool loose = false;
    int rowFactor = 3;
    int bottomReserve = 110;
    int firstRow = 150;
    int tableTop = 130;
};

// The layout of the setting on paper `height` points high: loose rows only where the page is as
// tall as upright A4 or Letter; on lower paper a loose row would leave room for one row a page.
Layout layoutFor(int height) {
    Layout l;
    l.landscape = Prefs::Pref_PageSize.compare("A5", Qt::CaseInsensitive) == 0;
    if (!l.landscape && Prefs::Pref_PrintRowHeightLoose && height >= kTallPage) {
        l.loose = true;
        l.rowFactor = 6;
        l.bottomReserve = 130;
        l.firstRow = 170;
        l.tableTop = 140;
    }
    return l;
}

// The baseline of the first item row on every page.
int firstBaseline(const Layout& l) {
    return l.firstRow + Prefs::Pref_PrintMargin + 10 + (Prefs::Pref_InvoiceFontSizeAdjustment > 0 ? 10 : 0);
}

// The invoice values the lower half of the page prints.
struct InvoiceValues {
    int type = 0;
    double taxReceived = 0, tax2Received = 0;
    double changeAmount = 0, invoiceTotal = 0, paymentAmount = 0, subTotal = 0;
    double discountPreset = 0, discountValue = 0;
    QString cardNumber, approvalCode, memo;
    QString userName;
};

InvoiceValues readInvoice(int invoiceID) {
    InvoiceValues v;
    auto rs = selectInvoice(invoiceID);
    if (!rs || rs->eof())
        return v;
    v.type = rs->field("InvoiceType").integerValue();
    v.taxReceived = rs->field("TaxReceived").doubleValue();
    v.tax2Received = rs->field("Tax2Received").doubleValue();
    v.changeAmount = rs->field("ChangeAmount").doubleValue();
    v.invoiceTotal = rs->field("InvoiceTotal").doubleValue();
    v.paymentAmount = rs->field("PaymentAmount").doubleValue();
    v.subTotal = rs->field("InvoiceSubTotal").doubleValue();
    v.discountPreset = rs->field("DiscountPresetValue").doubleValue();
    v.discountValue = rs->field("DiscountValue").doubleValue();
    v.cardNumber = rs->field("CreditCardNumber").stringValue();
    v.approvalCode = rs->field("ApprovalCode").stringValue();
    v.memo = rs->field("memo").stringValue();
    v.userName = invoiceUserName(invoiceID);
    return v;
}

struct PaymentRow {
    int type = 0;
    double amount = 0;
};

// One page invoice in the making: the page number and the item table, whose running baseline
// and lowest point drawn on the current page the payment lines and the fine print go on from.
class InvoicePrinter {
  public:
    InvoicePrinter(platform::PageGraphics& g, int invoiceID, int customerID, const Layout& layout)
        : g_(g), invoiceID_(invoiceID), customerID_(customerID), layout_(layout), cols_(columns()),
          adj_(Prefs::Pref_InvoiceFontSizeAdjustment), margin_(Prefs::Pref_PrintMargin),
          table_(g, {layout.loose, layout.rowFactor, layout.bottomReserve, firstBaseline()},
                 [this] { startPage(); }) {}

    void print(const InvoiceValues& invoice, const std::vector<PaymentRow>& payments) {
        tax2Row_ = printsTax2(invoice.tax2Received);
        discountRow_ = invoice.type == 6;
        const std::vector<InvoiceRow> rows = invoiceRows(invoiceID_);
        table_cols_ = invoiceColumns(g_, rows);
        g_.setTextSize(adj_ + 8);
        drawForm(g_, page_, layout_.tableTop, invoiceID_, customerID_, table_cols_);
        for (const InvoiceRow& row : rows)
            drawLine(row);
        drawPayments(invoice, payments);
        const int h = g_.height();
        const int p = cols_.code;
        const FootPlan foot = footPlan(invoice);
        g_.setTextSize(adj_ + 8);
        const int top = footTop();
        g_.setTextSize(formTextSize(6));
        const QStringList finePrint =
            finePrintAboveFoot(g_, table_, Prefs::Pref_fineprintReceipt, labelX() - kColumnGap - p, top,
                               foot.kept, h - 50, p, table_cols_.rule - kColumnGap - p);
        g_.setTextSize(adj_ + 8);
        if (table_.lowest() >= top)
            table_.newPage();
        drawTotals(invoice, payments);
        drawFoot(invoice, foot, finePrint);
    }

  private:
    int firstBaseline() const { return ModPrinting::firstBaseline(layout_); }
    int right() const { return g_.width() - margin_; }
    // The totals' labels: 105 points left of the amount column, which moves left of a wide total.
    int labelX() const { return std::min(right() - 180, table_cols_.rule - 105); }
    // The name of who served, in bold at the helped-by size, in lines within the foot's left part.
    QStringList nameLines(const QString& name) const {
        return name.isEmpty() ? QStringList{} : g_.wrappedLines(name, labelX() - kColumnGap - cols_.code);
    }
    int nameStep() const { return whole(std::ceil(g_.textHeight())); }

    void startPage() {
        g_.setItalic(false);
        g_.setBold(false);
        g_.setForeColor(Qt::black);
        g_.nextPage();
        ++page_;
        g_.setTextSize(adj_ + 8);
        drawForm(g_, page_, layout_.tableTop, invoiceID_, customerID_, table_cols_);
    }

    void drawLine(const InvoiceRow& row) {
        g_.setTextSize(adj_ + 8);
        const PrintedColumns printed = printedColumns();
        std::vector<ItemTable::Text> texts;
        for (size_t i = 0; i < row.texts.size(); ++i)
            // A description of one line stands the adjustment's points lower.
            texts.push_back({row.texts[i], table_cols_.textX[i], printed.texts[i] == 8 ? adj_ : 0,
                             table_cols_.textRoom[i]});
        std::vector<ItemTable::Amount> amounts;
        for (size_t k = 0; k < row.amounts.size(); ++k)
            amounts.push_back({row.amounts[k], table_cols_.amountEdge[k]});
        table_.drawRow(texts, amounts);
    }

    int totalsRows() const { return 5 + (tax2Row_ ? 1 : 0) + (discountRow_ ? 1 : 0); }

    // Highest point of what the last page prints at its foot: the top rule of the totals and the
    // helped-by row. Nothing above may reach it. The caller has set adj + 8, plain.
    int footTop() const {
        const int h = g_.height();
        const double th8 = g_.textHeight();
        const int top = std::min(h - 30 - 20 * totalsRows() + whole(th8 / 2), h - 110 - whole(th8));
        return top - 2;
    }

    // The payment lines follow the last row where all of them fit above the foot; otherwise they
    // start a new page together, which the totals and the foot follow. Only payments more than a
    // page holds go on over a further page; no page is left with nothing but its header.
    void drawPayments(const InvoiceValues& invoice, const std::vector<PaymentRow>& payments) {
        g_.setTextSize(adj_ + 8);
        g_.setItalic(true);
        constexpr int kStep = 13;
        const auto fits = [&](int from, size_t count) {
            return textBottom(g_, from + 2 * kStep * static_cast<int>(count)) < footTop();
        };
        bool fresh = table_.lowest() == 0; // the page holds only its header
        // On a page of their own the payments start at the first row's baseline.
        int py = fresh ? table_.y() - kStep : table_.y();
        if (!payments.empty() && !fresh && !fits(py, payments.size())) {
            table_.newPage();
            g_.setItalic(true);
            py = table_.y() - kStep;
            fresh = true;
        }
        for (const PaymentRow& p : payments) {
            if (!fresh && !fits(py, 1)) {
                table_.newPage();
                g_.setItalic(true);
                py = table_.y() - kStep;
            }
            fresh = false;
            py += kStep;
            g_.drawString(ModUtil::getPaymentTypeString(p.type) + " " +
                              ModUtil::cFormat(p.amount, "-###,###,###,##0.00"),
                          cols_.desc, py);
            py += kStep;
            const bool card = p.type == 1 || p.type == 2 || p.type == 4 || p.type == 5;
            g_.drawString(card ? "Card: " + maskedCardNumber(invoice.cardNumber) +
                                     "       Ref: " + invoice.approvalCode
                               : "Ref: " + invoice.approvalCode,
                          cols_.desc, py);
            table_.note(textBottom(g_, py));
        }
        g_.setItalic(false);
    }

    void drawTotals(const InvoiceValues& v, const std::vector<PaymentRow>& payments) {
        QStringList methods;
        for (const PaymentRow& p : payments)
            methods << ModUtil::getPaymentTypeString(p.type);
        const bool owing = v.type == 4 || v.type == 5;

        struct Row {
            QString label;
            double value;
            bool bold;
            QString after = {};   // the payment's methods, printed with the label, after it
            QString amount = {};  // printed instead of the value
            QString percent = {}; // printed whole after the label
        };
        std::vector<Row> rows;
        double first = v.changeAmount;
        if (v.type == 4)
            first = v.invoiceTotal;
        else if (v.type == 5)
            first = v.invoiceTotal - v.paymentAmount;
        rows.push_back(
            {owing ? printedWord(4, "Balance") : printedWord(3, ModLang::L_Change()), first, true, {}});
        rows.push_back({printedWord(5, ModLang::L_Payment()), v.type == 4 ? 0.0 : v.paymentAmount, false,
                        owing ? QString() : " (" + methods.join(", ") + ")"});
        rows.push_back({ModLang::L_Total(), v.invoiceTotal, true, {}});
        if (tax2Row_)
            rows.push_back({Prefs::Pref_Tax2Name, v.tax2Received, false, {}});
        rows.push_back({Prefs::Pref_TaxName, v.taxReceived, false, {}});
        rows.push_back({printedWord(1, ModLang::L_Subtotal()), v.subTotal, false, {}});
        // The invoice discount, as the receipt shows it, above the subtotal it was taken off.
        const InvoiceDiscount discount = invoiceDiscount(v.discountPreset, v.discountValue);
        if (discountRow_)
            rows.push_back({discount.label, 0, false, {}, discount.amount, discount.after});

        const int h = g_.height();
        const int r = right();
        const int rule = table_cols_.rule;
        g_.setTextSize(adj_ + 8);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int rowY = h - 30 - 20 * static_cast<int>(i);
            g_.setBold(rows[i].bold);
            const QString amount = rows[i].amount.isEmpty() ? amountText(rows[i].value) : rows[i].amount;
            if (rows[i].after.isEmpty()) {
                drawLabelAndAmount(g_, rows[i].label, labelX(), rule, amount, r - 5, rowY, rows[i].percent);
                continue;
            }
            drawPaymentRow(rows[i].label, rows[i].after.trimmed(), amount, rowY);
        }
        g_.setBold(false);

        const int half = whole(g_.textHeight() / 2);
        g_.setForeColor(kGrey);
        const int ruleCount = totalsRows() + 1;
        for (int i = 0; i < ruleCount; ++i) {
            const int ruleY = h - 30 - 20 * i + half;
            g_.drawLine(rule, ruleY, g_.width() - margin_, ruleY);
        }
        g_.setForeColor(Qt::black);
    }

    // The payment word and its methods use the row up to the amount, as drawn. Methods that do
    // not fit beside the amount go whole on a line of their own under the word, clear of the
    // amount column's rules, ending at the rule where they are longer than the labels' column.
    void drawPaymentRow(const QString& word, const QString& methods, const QString& amount, int rowY) {
        const int r = right();
        const int x = labelX();
        const int rule = table_cols_.rule;
        const double room = rightAlignedX(g_, amount, r - 5) - kColumnGap - x;
        if (g_.stringWidth(word + " " + methods) <= room) {
            drawLabelAndAmount(g_, word, x, rule, amount, r - 5, rowY, " " + methods);
            return;
        }
        drawLabelAndAmount(g_, word, x, rule, amount, r - 5, rowY);
        const int ruleX = rule - kColumnGap;
        const int methodsX = std::max(cols_.code, std::min(x, whole(ruleX - g_.stringWidth(methods))));
        g_.drawString(methods, methodsX, rowY + 10);
        methodsLeft_ = methodsX;
    }

    // Where the foot's left part puts the user's name and the memo: the memo right of the name,
    // or under it where the room left of the totals is too narrow beside it.
    struct FootPlan {
        QStringList name; // the user's name in its lines
        int nameStep = 0;
        int memoX = 0, memoWordY = 0, memoTop = 0;
        int kept = 0; // the lowest point of the name, the memo word and the memo's first line
    };

    FootPlan footPlan(const InvoiceValues& v) {
        const int h = g_.height();
        const int p = cols_.code;
        const int labels = labelX();
        FootPlan f;
        g_.setTextSize(formTextSize(7));
        g_.setBold(true);
        f.name = nameLines(v.userName);
        f.nameStep = nameStep();
        const qsizetype nameCount = std::max<qsizetype>(1, f.name.size());
        const int nameBottom = textBottom(g_, h - 100 + static_cast<int>(nameCount - 1) * f.nameStep);
        g_.setBold(false);
        g_.setTextSize(formTextSize(6));
        // Measured as the helped-by row's text, plain.
        const double nameWidth = widestText(g_, f.name, false);
        const double nameRoom = labels - kColumnGap - p;
        f.memoX = p + whole(std::min(nameWidth, nameRoom)) + 50;
        f.memoWordY = h - 110;
        f.memoTop = h - 100;
        if (labels - kColumnGap - f.memoX < 60) {
            f.memoX = p;
            f.memoWordY = h - 100 + static_cast<int>(nameCount) * f.nameStep;
            f.memoTop = f.memoWordY + f.nameStep;
        }
        // The fine print keeps below the memo's word and its first line, which always print.
        f.kept = std::max(nameBottom, textBottom(g_, v.memo.isEmpty() ? f.memoWordY : f.memoTop));
        return f;
    }

    // The foot: the helped-by row, the memo, the signature and the fine print's lines that fit
    // there, ending 50 points above the page's end.
    void drawFoot(const InvoiceValues& v, const FootPlan& f, const QStringList& finePrint) {
        const int h = g_.height();
        const int p = cols_.code;
        const int labels = labelX();
        const QStringList& name = f.name;
        const int step7 = f.nameStep;
        const int memoX = f.memoX, memoWordY = f.memoWordY, memoTop = f.memoTop;
        g_.setTextSize(formTextSize(6));
        // The helped-by word keeps left of the memo word, and that one left of the totals.
        const int helpedEnd = memoWordY == h - 110 ? memoX : labels;
        drawFitted(g_, printedWord(16, ModLang::L_HelpedBy()), p, h - 110, helpedEnd - kColumnGap - p);
        drawFitted(g_, printedWord(17, "Memo"), memoX, memoWordY, labels - kColumnGap - memoX);
        g_.setTextSize(formTextSize(8));
        g_.setBold(true);
        const int pageEnd = p + whole(g_.stringWidth(ModLang::L_Page() + " " + QString::number(page_)));
        g_.setTextSize(formTextSize(7));
        for (qsizetype i = 0; i < name.size(); ++i)
            g_.drawString(name[i], p, h - 100 + static_cast<int>(i) * step7);
        g_.setBold(false);
        drawSignature(g_, formTextSize(7), p + 60, pageEnd + 2 * kColumnGap, labels - kColumnGap, h - 30);
        const double signatureTop = h - 30 - g_.textHeight();
        g_.setTextSize(formTextSize(6));
        const double step = std::ceil(g_.textHeight()); // lines clear of each other
        const auto fineY = [&](qsizetype i) {
            return whole(h - 50 - static_cast<double>(finePrint.size() - 1 - i) * step);
        };
        for (qsizetype i = 0; i < finePrint.size(); ++i)
            g_.drawString(finePrint[i], p, fineY(i));

        // The memo wraps in its box: right of the user's name (or under it), left of the totals,
        // above the fine print, the signature and payment methods on a line of their own. A memo
        // longer than the box ends its last line with "…".
        double bottom = signatureTop;
        if (!finePrint.isEmpty())
            bottom = std::min(bottom, fineY(0) - g_.textHeight());
        if (methodsLeft_ < labels)
            bottom = std::min(bottom, h - 40 - g_.textHeight() * 1.5);
        const double memoRoom = labels - kColumnGap - memoX;
        const auto lineY = [&](qsizetype i) { return whole(memoTop + static_cast<double>(i) * step); };
        // The first line always prints; each further one while its lower edge stays above bottom.
        int lines = 1;
        while (lines <= v.memo.size() && textBottom(g_, lineY(lines)) <= bottom)
            ++lines;
        const QStringList memo =
            v.memo.isEmpty() ? QStringList() : wrappedWithin(g_, v.memo, memoRoom, lines);
        for (qsizetype i = 0; i < memo.size(); ++i)
            g_.drawString(memo[i], memoX, lineY(i));
    }

    platform::PageGraphics& g_;
    int invoiceID_;
    int customerID_;
    Layout layout_;
    Columns cols_;
    int adj_;
    int margin_;
    int page_ = 1;
    ItemTable table_;
    TableColumns table_cols_;
    int methodsLeft_ = 1 << 20; // the left end of the payment methods on a line of their own
    // The totals have a row for the second tax (see printsTax2).
    bool tax2Row_ = false;
    bool discountRow_ = false; // and for the invoice discount
};

} // namespace

void printInvoice(int invoiceID, int customerID) {
    PrintingFlag printing;
    const InvoiceValues invoice = readInvoice(invoiceID);
    std::vector<PaymentRow> payments;
    if (auto rs = selectPayments(invoiceID))
        for (; !rs->eof(); rs->moveNext())
            payments.push_back(
                {rs->field("PaymentType").integerValue(), rs->field("PaymentAmount").doubleValue()});

    auto g = openJob(layoutFor(kTallPage).landscape,
                     ModLang::L_Invoice() + " " + ModUtil::formatInvoiceNumber(invoiceID));
    if (!g || !paperHoldsPageForm(*g, "invoice"))
        return;
    Layout layout = layoutFor(g->height());
    // A header whose blocks need more lines than their usual room moves the heading frame and the
    // rows down on every page, so that no line of them is left off. Laid out first on a page that
    // records instead of printing, measured as the printer's page measures.
    {
        platform::RecordingGraphics trial(g->width(), g->height());
        trial.setTextSize(Prefs::Pref_InvoiceFontSizeAdjustment + 8);
        const int bottom = drawForm(trial, 1, layout.tableTop, invoiceID, customerID,
                                    invoiceColumns(trial, invoiceRows(invoiceID)));
        const int grow = std::max(0, bottom + 3 - (layout.tableTop + Prefs::Pref_PrintMargin));
        layout.tableTop += grow;
        layout.firstRow += grow;
    }
    InvoicePrinter(*g, invoiceID, customerID, layout).print(invoice, payments);
    endJob(*g);
}

void drawInvoiceForm(platform::PageGraphics& g, int page, int tableTop, int invoiceID, int customerID) {
    drawForm(g, page, tableTop, invoiceID, customerID, invoiceColumns(g, invoiceRows(invoiceID)));
}

namespace {

int drawForm(platform::PageGraphics& g, int page, int tableTop, int invoiceID, int customerID,
             const TableColumns& cols) {
    const int m = Prefs::Pref_PrintMargin;
    const int a = Prefs::Pref_InvoiceFontSizeAdjustment;
    const int w = g.width();
    const int r = w - m;

    const QString title = documentTitle();
    QString label;
    switch (Prefs::Pref_ShippmentType) {
    case 0:
        label = "Ship To:";
        break;
    case 1:
        label = "Sold To:";
        break;
    case 2:
        label = Prefs::Pref_CustomInvoiceShippment;
        break;
    default:
        break;
    }

    const QDateTime created = creationDate(invoiceID);

    QString companyLine;
    QString nameLine;
    QStringList addressLines;
    if (customerID > 0) {
        auto rs = db().sqlSelect("select * from Customers where id = ?", {customerID});
        if (rs && !rs->eof()) {
            const QString company = rs->field("Company").stringValue();
            const QString name =
                rs->field("FirstName").stringValue() + " " + rs->field("LastName").stringValue();
            if (!company.isEmpty()) {
                companyLine = label + " " + company;
                nameLine = name;
            } else {
                nameLine = label + " " + name;
            }
            static const QRegularExpression lineEnd("\r\n|\r|\n");
            for (const QString& part : rs->field("Address").stringValue().split(lineEnd))
                addressLines << part.trimmed();
        }
    }

    const QString number = ModUtil::formatInvoiceNumber(invoiceID);
    const QString createdWord = printedWord(6, ModLang::L_Created());

    // The title (the shop may name the document) keeps left of the invoice number.
    const auto titleRoom = [&] { return r - g.stringWidth(number) - kColumnGap - m; };

    // The customer's lines, each wrapped within its room so that the company and the name print
    // whole, from y on, `step` apart, drawn from x or ending at x; every line prints, and the
    // printer moves the heading frame below the lowest (blocksBottom). Gives the baseline after
    // the last line.
    int blocksBottom = 0;
    const auto customerLines = [&](const QString& text, int x, bool alignRight, double room, int y,
                                   int step) {
        if (text.isEmpty())
            return y;
        for (const QString& line : g.wrappedLines(text, room)) {
            alignRight ? drawRight(g, line, x, y) : g.drawString(line, x, y);
            blocksBottom = std::max(blocksBottom, textBottom(g, y));
            y += step;
        }
        return y;
    };

    if (Prefs::Pref_PrintCompanyLogo && !Prefs::CompanyLogo.isNull()) {
        const QImage& logo = Prefs::CompanyLogo;
        const int logoX = whole(w / 2.0 - 50);
        g.drawPicture(logo, logoX, m + 10, 100, whole(100.0 * logo.height() / logo.width()));
        g.setTextSize(a + 18);
        drawFitted(g, title, m, m + 20, titleRoom());
        // The shop keeps left of the logo, the customer and the date right of it.
        const double leftRoom = logoX - kColumnGap - m;
        const double rightRoom = r - (logoX + 100) - kColumnGap;
        // The contacts stand under the shop's address, which may take more lines than usual.
        const int contactY = std::max(m + 100, drawNumberAndCompany(g, number, m + 40, leftRoom, leftRoom) + 8);
        drawFitted(g, Prefs::CompanyPhone, m, contactY, leftRoom);
        drawFitted(g, Prefs::CompanyEmail, m, contactY + 10, leftRoom);
        drawFitted(g, Prefs::CompanyWeb, m, contactY + 20, leftRoom);
        blocksBottom = std::max(blocksBottom, textBottom(g, contactY + 20));
        // The created word keeps right of the logo; the date prints whole.
        drawRightFitted(g, createdWord, r, m + 60, rightRoom, {}, " " + shortDateTime(created));
        int lineY = customerLines(companyLine, r, true, rightRoom, m + 80, 10);
        if (!nameLine.isEmpty()) {
            lineY = customerLines(nameLine, r, true, rightRoom,
                                  std::max(lineY, companyLine.isEmpty() ? m + 80 : m + 90), 10);
            lineY = std::max(lineY, companyLine.isEmpty() ? m + 90 : m + 100);
            for (const QString& line : addressLines)
                lineY = customerLines(line, r, true, rightRoom, lineY, 11);
        }
    } else {
        g.setTextSize(a + 8);
        // The contacts and the customer stand at 170 (220 without a customer) and 350 points
        // from the paper's edge where that leaves the customer room; on narrower paper they
        // move in, in the same proportions of the room between the margins.
        const bool customer = !nameLine.isEmpty();
        const bool usualPlaces = r - 350 >= 160;
        const int across = r - m;
        const int contactX =
            usualPlaces ? (customerID == 0 ? 220 : 170) : m + whole(across * (customerID == 0 ? 0.4 : 0.3));
        const int customerX = usualPlaces ? 350 : m + whole(across * 0.6);
        // The created word and the date print whole at the right. The customer's first lines
        // keep left of them where that leaves room, and wrap under; otherwise the customer
        // starts on the line under the date.
        const QString createdText = createdWord + " " + shortDate(created);
        const int createdX = whole(r - g.stringWidth(createdText));
        const double besideCreated = createdX - kColumnGap - customerX;
        const double belowCreated = r - customerX;
        // The customer's first line stands beside the date only where it prints there on one
        // line; squeezed beside a short date it would wrap into a tall narrow block.
        const QString firstLine = companyLine.isEmpty() ? nameLine : companyLine;
        const bool beside = besideCreated >= 60 && g.stringWidth(firstLine) <= besideCreated;
        const int customerTop = beside ? m + 50 : m + 60;
        const double firstRoom = beside ? besideCreated : belowCreated;

        g.setTextSize(a + 18);
        drawFitted(g, title, m, m + 20, titleRoom());
        blocksBottom = std::max(blocksBottom,
                                drawNumberAndCompany(g, number, m + 50, (customer ? customerX : createdX) - kColumnGap - m,
                                                     contactX - kColumnGap - m));
        // The contacts wrap within their room, each under the one before.
        const double contactRoom = (customer ? customerX : r) - kColumnGap - contactX;
        int contactY = m + 70;
        for (const QString& contact : {Prefs::CompanyPhone, Prefs::CompanyEmail, Prefs::CompanyWeb})
            contactY =
                std::max(contactY + 10, customerLines(contact, contactX, false, contactRoom, contactY, 10));
        if (customer) {
            int lineY = customerLines(companyLine, customerX, false, firstRoom, customerTop, 10);
            if (companyLine.isEmpty())
                lineY = customerLines(nameLine, customerX, false, firstRoom, customerTop, 10) + 10;
            else
                lineY = customerLines(nameLine, customerX, false, belowCreated,
                                      std::max(lineY, customerTop + 20), 10);
            for (const QString& line : addressLines)
                lineY = customerLines(line, customerX, false, belowCreated, lineY, 10);
        }
        g.drawString(createdText, createdX, m + 50);
    }

    // Column headings, each kept to its column as the rows lay them on this paper. A text
    // column runs to the next printed one; a number column runs back to the edge of the number
    // column before it, the total back to the rule before it. The last text heading and the first
    // number heading share the room between them.
    struct Heading {
        int id; // the printed word
        QString word;
        int at;     // the left edge, or the right edge of a number heading
        bool right; // a number heading, drawn so that it ends at `at`
        double room = 0;
    };
    std::vector<Heading> headings;
    const PrintedColumns printed = printedColumns();
    for (size_t i = 0; i < printed.texts.size(); ++i)
        headings.push_back({printed.texts[i], headingWord(printed.texts[i]), cols.textX[i], false});
    for (size_t k = 0; k < printed.amounts.size(); ++k)
        headings.push_back({printed.amounts[k], headingWord(printed.amounts[k]), cols.amountEdge[k], true});

    g.setTextSize(formTextSize(7));
    g.setBold(true);
    g.setForeColor(Qt::black);
    // The description always leads the text headings and the total ends the number headings.
    for (size_t i = 0; i < headings.size(); ++i) {
        Heading& h = headings[i];
        if (!h.right) {
            if (!headings[i + 1].right)
                h.room = headings[i + 1].at - kColumnGap - h.at;
            continue;
        }
        Heading& before = headings[i - 1];
        const double cap = h.id == 14 ? h.at - cols.rule - kColumnGap : 1 << 20;
        if (before.right) {
            h.room = std::min(cap, static_cast<double>(h.at - kColumnGap - before.at));
            continue;
        }
        const double shared = h.at - kColumnGap - before.at;
        before.room = leftShare(shared, g.stringWidth(before.word), std::min(cap, g.stringWidth(h.word)));
        // The number heading keeps room for its short form at least.
        const double least = std::min({cap, shared, kHeadingShortRoom, g.stringWidth(headingShortForm(h.word))});
        if (shared - before.room < least)
            before.room = shared - least;
        h.room = std::min(cap, shared - before.room);
    }
    const int headY = whole(tableTop + 1.5 * g.textHeight() + m);
    for (int id : {7, 8, 10, 9, 11, 12, 13, 14})
        for (const Heading& h : headings)
            if (h.id == id) {
                if (h.right)
                    drawRight(g, fittedHeading(g, h.word, h.room), h.at, headY);
                else
                    g.drawString(fittedHeading(g, h.word, h.room), h.at, headY);
            }

    drawFrameAndPageNumber(g, tableTop, page, cols.rule);
    return blocksBottom;
}

} // namespace

} // namespace ModPrinting
