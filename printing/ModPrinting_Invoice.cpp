// The page invoice of a sale: its header form on every page, the item table with page breaks,
// the payment lines, the totals, the foot and the fine print.
#include <QRegularExpression>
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

struct Layout {
    bool landscape = false;
    bool loose = false;
    int rowFactor = 3;
    int bottomReserve = 110;
    int firstRow = 150;
    int tableTop = 130;
};

Layout layoutFor() {
    Layout l;
    l.landscape = Prefs::Pref_PageSize.compare("A5", Qt::CaseInsensitive) == 0;
    if (!l.landscape && Prefs::Pref_PrintRowHeightLoose) {
        l.loose = true;
        l.rowFactor = 6;
        l.bottomReserve = 130;
        l.firstRow = 170;
        l.tableTop = 140;
    }
    return l;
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
        g_.setTextSize(adj_ + 8);
        drawInvoiceForm(g_, page_, layout_.tableTop, invoiceID_, customerID_);
        if (auto lines = selectLines(invoiceID_)) {
            SizeColorMatrix matrix;
            for (; !lines->eof(); lines->moveNext())
                drawLine(*lines, matrix);
        }
        drawPayments(invoice, payments);
        const int h = g_.height();
        const int p = cols_.code;
        g_.setTextSize(formTextSize(7));
        const int nameBottom = textBottom(g_, h - 100);
        g_.setTextSize(adj_ + 8);
        const int top = footTop();
        g_.setTextSize(formTextSize(6));
        const QStringList finePrint =
            finePrintAboveFoot(g_, table_, Prefs::Pref_fineprintReceipt, right() - 180 - kColumnGap - p, top,
                               nameBottom, h - 50, p, right() - 75 - kColumnGap - p);
        g_.setTextSize(adj_ + 8);
        if (table_.lowest() >= top)
            table_.newPage();
        drawTotals(invoice, payments);
        drawFoot(invoice, finePrint);
    }

  private:
    int firstBaseline() const { return layout_.firstRow + margin_ + 10 + (adj_ > 0 ? 10 : 0); }
    int right() const { return g_.width() - margin_; }

    void startPage() {
        g_.setItalic(false);
        g_.setBold(false);
        g_.setForeColor(Qt::black);
        g_.nextPage();
        ++page_;
        g_.setTextSize(adj_ + 8);
        drawInvoiceForm(g_, page_, layout_.tableTop, invoiceID_, customerID_);
    }

    void drawLine(const platform::RecordSet& line, SizeColorMatrix& matrix) {
        const ColourSize cs = colourAndSize(line, matrix, false);
        g_.setTextSize(adj_ + 8);
        std::vector<ItemTable::Text> texts;
        if (Prefs::Pref_PrintProductCode)
            texts.push_back({line.field("ProductCode").stringValue(), cols_.code});
        // A description of one line stands the adjustment's points lower.
        texts.push_back({line.field("ProductDescription").stringValue(), cols_.desc, adj_});
        if (Prefs::Pref_PrintProductColor)
            texts.push_back({cs.colour, cols_.colour});
        if (Prefs::Pref_PrintProductSize)
            texts.push_back({cs.size, cols_.size});
        const int r = right();
        std::vector<ItemTable::Amount> amounts;
        if (Prefs::Pref_PrintUnitPrice)
            amounts.push_back({amountText(line.field("SellingPrice").doubleValue()), r - 170});
        if (Prefs::Pref_PrintQuantity)
            amounts.push_back({quantityText(line.field("qty").doubleValue()), r - 125});
        if (Prefs::Pref_PrintDiscountValue)
            amounts.push_back({line.field("discountString").stringValue(), r - 80});
        amounts.push_back({amountText(line.field("LineTotal").doubleValue()), r - 5});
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

    void drawPayments(const InvoiceValues& invoice, const std::vector<PaymentRow>& payments) {
        g_.setTextSize(adj_ + 8);
        g_.setItalic(true);
        int py = table_.y();
        for (const PaymentRow& p : payments) {
            if (textBottom(g_, py + 26) >= footTop()) {
                table_.newPage();
                g_.setItalic(true);
                py = table_.y() - 13;
            }
            py += 13;
            g_.drawString(ModUtil::getPaymentTypeString(p.type) + " " +
                              ModUtil::cFormat(p.amount, "-###,###,###,##0.00"),
                          cols_.desc, py);
            py += 13;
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
        g_.setTextSize(adj_ + 8);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int rowY = h - 30 - 20 * static_cast<int>(i);
            g_.setBold(rows[i].bold);
            const QString amount = rows[i].amount.isEmpty() ? amountText(rows[i].value) : rows[i].amount;
            if (rows[i].after.isEmpty()) {
                drawLabelAndAmount(g_, rows[i].label, r - 180, r - 75, amount, r - 5, rowY, rows[i].percent);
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
            g_.drawLine(r - 75, ruleY, g_.width() - margin_, ruleY);
        }
        g_.setForeColor(Qt::black);
    }

    // The payment word and its methods use the row up to the amount. Methods that do not fit
    // beside the amount go whole on a line of their own under the word, clear of the amount
    // column's rules, ending at the rule where they are longer than the labels' column.
    void drawPaymentRow(const QString& word, const QString& methods, const QString& amount, int rowY) {
        const int r = right();
        const int labelX = r - 180;
        const double room = r - 5 - g_.stringWidth(amount) - kColumnGap - labelX;
        if (g_.stringWidth(word + " " + methods) <= room) {
            // The rule before the amounts breaks where the text crosses it.
            if (labelX + g_.stringWidth(word + " " + methods) >= r - 76) {
                const double th = g_.textHeight();
                g_.setForeColor(Qt::white);
                g_.fillRect(r - 77, whole(rowY - th * 0.8), 5, whole(th) + 1);
                g_.setForeColor(Qt::black);
            }
            drawLabelAndAmount(g_, word, labelX, r - 5, amount, r - 5, rowY, " " + methods);
            return;
        }
        drawLabelAndAmount(g_, word, labelX, r - 5, amount, r - 5, rowY);
        const int ruleX = r - 75 - kColumnGap;
        const int methodsX = std::min(labelX, whole(ruleX - g_.stringWidth(methods)));
        g_.drawString(methods, methodsX, rowY + 10);
        methodsLeft_ = methodsX;
    }

    // The foot: the helped-by row, the memo, the signature and the fine print's lines that fit
    // there, ending 50 points above the page's end.
    void drawFoot(const InvoiceValues& v, const QStringList& finePrint) {
        const int h = g_.height();
        const int p = cols_.code;
        g_.setBold(false);
        g_.setTextSize(formTextSize(6));
        const int memoX = p + whole(g_.stringWidth(v.userName)) + 50;
        // The helped-by word keeps left of the memo word, and that one left of the totals.
        drawFitted(g_, printedWord(16, ModLang::L_HelpedBy()), p, h - 110, memoX - kColumnGap - p);
        drawFitted(g_, printedWord(17, "Memo"), memoX, h - 110, right() - 180 - kColumnGap - memoX);
        g_.setTextSize(formTextSize(7));
        g_.setBold(true);
        g_.drawString(v.userName, p, h - 100);
        g_.setBold(false);
        g_.drawString(ModLang::L_Signature() + "  ______________________________________ ", p + 60, h - 30);
        const double signatureTop = h - 30 - g_.textHeight();
        g_.setTextSize(formTextSize(6));
        const double step = std::ceil(g_.textHeight()); // lines clear of each other
        const auto fineY = [&](qsizetype i) {
            return whole(h - 50 - static_cast<double>(finePrint.size() - 1 - i) * step);
        };
        for (qsizetype i = 0; i < finePrint.size(); ++i)
            g_.drawString(finePrint[i], p, fineY(i));

        // The memo wraps in its box: right of the user's name, left of the totals, above the fine
        // print, the signature and payment methods on a line of their own. A memo longer than
        // the box ends its last line with "…".
        double bottom = signatureTop;
        if (!finePrint.isEmpty())
            bottom = std::min(bottom, fineY(0) - g_.textHeight());
        if (methodsLeft_ < right() - 180)
            bottom = std::min(bottom, h - 40 - g_.textHeight() * 1.5);
        const double memoRoom = right() - 180 - kColumnGap - memoX;
        const auto lineY = [&](qsizetype i) { return whole(h - 100 + static_cast<double>(i) * step); };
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

    const Layout layout = layoutFor();
    auto g = openJob(layout.landscape, ModLang::L_Invoice() + " " + ModUtil::formatInvoiceNumber(invoiceID));
    if (!g)
        return;
    InvoicePrinter(*g, invoiceID, customerID, layout).print(invoice, payments);
    endJob(*g);
}

void drawInvoiceForm(platform::PageGraphics& g, int page, int tableTop, int invoiceID, int customerID) {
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

    const Columns cols = columns();
    const QString number = ModUtil::formatInvoiceNumber(invoiceID);
    const QString createdWord = printedWord(6, ModLang::L_Created());

    // The title (the shop may name the document) keeps left of the invoice number.
    const auto titleRoom = [&] { return r - g.stringWidth(number) - kColumnGap - m; };

    // The customer's lines, each wrapped within its room so that the company and the name print
    // whole, from y on, `step` apart, drawn from x or ending at x; none reaches the heading frame.
    // Gives the baseline after the last line.
    const auto customerLines = [&](const QString& text, int x, bool alignRight, double room, int y,
                                   int step) {
        if (text.isEmpty())
            return y;
        for (const QString& line : g.wrappedLines(text, room)) {
            if (textBottom(g, y) >= tableTop + m)
                break;
            alignRight ? drawRight(g, line, x, y) : g.drawString(line, x, y);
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
        drawNumberAndCompany(g, number, m + 40, leftRoom, leftRoom);
        drawFitted(g, Prefs::CompanyPhone, m, m + 100, leftRoom);
        drawFitted(g, Prefs::CompanyEmail, m, m + 110, leftRoom);
        drawFitted(g, Prefs::CompanyWeb, m, m + 120, leftRoom);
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
        const int contactX = customerID == 0 ? 220 : 170;
        const int customerX = 350;
        const bool customer = !nameLine.isEmpty();
        // The created word and the date, whole on their row at the right; the word gives way
        // only to leave the customer's line a column of its own. The customer's first lines keep
        // left of them and wrap under.
        const QString createdText =
            fitToColumn(g, createdWord, r - (customer ? customerX + 100 : w / 2) - kColumnGap, {},
                        " " + shortDate(created));
        const int createdX = whole(r - g.stringWidth(createdText));
        const double besideCreated = createdX - kColumnGap - customerX;
        const double belowCreated = r - customerX;

        g.setTextSize(a + 18);
        drawFitted(g, title, m, m + 20, titleRoom());
        drawNumberAndCompany(g, number, m + 50, (customer ? customerX : createdX) - kColumnGap - m,
                             contactX - kColumnGap - m);
        const double contactRoom = (customer ? customerX : r) - kColumnGap - contactX;
        drawFitted(g, Prefs::CompanyPhone, contactX, m + 70, contactRoom);
        drawFitted(g, Prefs::CompanyEmail, contactX, m + 80, contactRoom);
        drawFitted(g, Prefs::CompanyWeb, contactX, m + 90, contactRoom);
        if (customer) {
            int lineY = customerLines(companyLine, customerX, false, besideCreated, m + 50, 10);
            if (companyLine.isEmpty())
                lineY = customerLines(nameLine, customerX, false, besideCreated, m + 50, 10) + 10;
            else
                lineY = customerLines(nameLine, customerX, false, belowCreated, std::max(lineY, m + 70), 10);
            for (const QString& line : addressLines)
                lineY = customerLines(line, customerX, false, belowCreated, lineY, 10);
        }
        g.drawString(createdText, createdX, m + 50);
    }

    // Column headings, each kept to its column. A text column runs to the next printed one; a
    // number column runs back to the edge of the number column before it, the total back to the
    // rule before it, and none is wider than the total column's 70 points. The last text heading
    // and the first number heading share the room between them.
    struct Heading {
        int id; // the printed word
        QString word;
        int at;     // the left edge, or the right edge of a number heading
        bool right; // a number heading, drawn so that it ends at `at`
        double room = 0;
    };
    std::vector<Heading> headings;
    const auto add = [&](bool printed, int id, const QString& builtIn, int at, bool right) {
        if (printed)
            headings.push_back({id, printedWord(id, builtIn), at, right});
    };
    add(Prefs::Pref_PrintProductCode, 7, ModLang::L_ProductCode(), cols.code, false);
    add(true, 8, ModLang::L_Description(), cols.desc, false);
    add(Prefs::Pref_PrintProductColor, 9, ModLang::L_Color(), cols.colour, false);
    add(Prefs::Pref_PrintProductSize, 10, ModLang::L_Size(), cols.size, false);
    add(Prefs::Pref_PrintUnitPrice, 11, ModLang::L_UnitPrice(), r - 170, true);
    add(Prefs::Pref_PrintQuantity, 12, ModLang::L_Quantity(), r - 125, true);
    add(Prefs::Pref_PrintDiscountValue, 13, ModLang::A_Discount(), r - 80, true);
    add(true, 14, ModLang::L_Total(), r - 5, true);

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
        const double cap = 70 - kColumnGap;
        if (before.right) {
            h.room = std::min(cap, static_cast<double>(h.at - kColumnGap - before.at));
            continue;
        }
        const double shared = h.at - kColumnGap - before.at;
        before.room = leftShare(shared, g.stringWidth(before.word), std::min(cap, g.stringWidth(h.word)));
        h.room = std::min(cap, shared - before.room);
    }
    const int headY = whole(tableTop + 1.5 * g.textHeight() + m);
    for (int id : {7, 8, 10, 9, 11, 12, 13, 14})
        for (const Heading& h : headings)
            if (h.id == id) {
                if (h.right)
                    drawRightFitted(g, h.word, h.at, headY, h.room);
                else
                    drawFitted(g, h.word, h.at, headY, h.room);
            }

    drawFrameAndPageNumber(g, tableTop, page);
}

} // namespace ModPrinting
