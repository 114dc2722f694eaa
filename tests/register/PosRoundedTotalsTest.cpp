// Sales rung up at the register in every tax mode, rounding and Hide decimal setting: the total
// shown is what the Cash tile proposes and Pay stores, the stored parts add up to it, and the day
// end, the Tax report and the Sales Record export give the taxes stored.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "common/ModUtil.h"
#include "platform/FileDialog.h"
#include "platform/ListBox.h"
#include "register/PosCheckoutFixture.h"
#include "register/WindowRefund.h"
#include "reports/WindowReport.h"

namespace {

qint64 cents(double amount) {
    return qRound64(amount * 100);
}

class PosRoundedTotalsTest : public PosCheckoutTest {
  protected:
    void SetUp() override {
        PosCheckoutTest::SetUp();
        platform::FileDialogSeam::activate();
        addProduct({20, "MUG", 10.00, {}, "MUG", {}, {}, {}, 4.0, 0});
        addProduct({21, "CUP", 0.75, {}, "CUP", {}, {}, {}, 0.2, 0});
        addProduct({22, "BULLE", 12.00, {}, "BULLE", {}, {}, {}, 5.0, Discountable});
        addProduct({23, "PEN", 1.40, {}, "PEN", {}, {}, {}, 0.5, 0});
        addProduct({24, "LAMP", 10.30, {}, "LAMP", {}, {}, {}, 4.0, 0});
        addProduct({25, "VASE", 13.10, {}, "VASE", {}, {}, {}, 4.0, 0});
    }
    void TearDown() override {
        WindowReport::destroyInstance();
        platform::FileDialogSeam::deactivate();
        PosCheckoutTest::TearDown();
    }
    // The text of the report of this name over the day of the sales, line by line.
    QStringList report(const QString& name) {
        WindowReport& w = *WindowReport::instance();
        setDay(w);
        w.control<platform::ListBox>("ListBoxReportName")->setListIndex(WindowReport::reportNames().indexOf(name));
        if (name == "Day End")
            w.viewDayEnd();
        else
            w.viewTax();
        return w.control<platform::EditField>("EditFieldView")->text().split('\n');
    }
    // The Sales Record (1.1) export over the day of the sales, its lines split into fields.
    QList<QStringList> salesRecord() {
        WindowReport& w = *WindowReport::instance();
        setDay(w);
        const QString row = "Export Sales Record (1.1)";
        w.control<platform::ListBox>("ListBoxReportName")->setListIndex(WindowReport::reportNames().indexOf(row));
        const QString path = QDir(out_.path()).filePath("record.csv");
        platform::FileDialogSeam::queueAnswer(path);
        w.PushButtonExport_Action();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        QList<QStringList> lines;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
            lines << line.split(',');
        return lines;
    }
    void setDay(WindowReport& w) {
        auto rs = db().sqlSelect("select min(CreationDate) as d from Invoice");
        const QDateTime day = QDateTime::fromString(rs->field("d").stringValue(), "yyyy-MM-dd HH:mm:ss");
        w.fromDate = day;
        w.toDate = day;
    }
    // The money figures of the first line of a report that follows the line starting with
    // `heading` and its rule.
    static QList<qint64> figuresAfter(const QStringList& lines, const QString& heading) {
        QList<qint64> out;
        for (int i = 0; i + 2 < lines.size(); ++i) {
            if (!lines[i].trimmed().startsWith(heading))
                continue;
            for (const QString& cell : lines[i + 2].split(' ', Qt::SkipEmptyParts))
                if (cell.startsWith('$'))
                    out << cents(ModUtil::MoneyToDouble(cell));
            break;
        }
        return out;
    }

    QTemporaryDir out_;
};

TEST_F(PosRoundedTotalsTest, TheTotalShownIsTakenAndTheStoredPartsAddUp) {
    struct Sold {
        int product;
        const char* qty;
        const char* discount;
    };
    struct Case {
        const char* what;
        bool withTax;
        bool tax2; // 6 % beside the 25 %
        bool round;
        bool hide;
        std::vector<Sold> sold;
        const char* shown;  // the total label
        const char* stored; // InvoiceTotal|InvoiceSubTotal|TaxReceived|Tax2Received|DiscountValue|InvoiceType
    };
    const Case cases[] = {
        {"before tax, rounded down", false, false, true, false, {{20, "1", "0"}, {21, "1", "0"}}, "13.00",
         "13|10.31|2.69|0|0.44|6"},
        {"before tax, two taxes, rounded up with decimals hidden", false, true, true, true,
         {{20, "1", "0"}, {23, "2", "0"}}, "17", "17|13.03|3.2|0.77|-0.23|0"},
        {"before tax, decimals hidden, rounding off, 7 % off the line", false, false, false, true,
         {{22, "1", "7%"}}, "13,95", "13.95|11.16|2.79|0|0|0"},
        {"before tax, nothing rounded", false, false, false, false, {{20, "1", "0"}, {21, "1", "0"}}, "13.44",
         "13.44|10.75|2.69|0|0|0"},
        {"with tax, rounded down", true, false, true, false, {{24, "1", "0"}, {21, "1", "0"}}, "11.00",
         "11|8.79|2.21|0|0.05|6"},
        {"with tax, two taxes, decimals hidden", true, true, false, true, {{25, "1", "0"}}, "13,10",
         "13.1|10|2.5|0.6|0|0"},
        {"with tax, rounded down with decimals hidden", true, false, true, true, {{24, "1", "0"}}, "10",
         "10|7.94|2.06|0|0.3|6"},
        {"with tax, nothing rounded", true, false, false, false, {{24, "1", "0"}}, "10.30", "10.3|8.24|2.06|0|0|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::Pref_TaxOption1 = c.withTax;
        Prefs::Pref_TaxRate = 1.25;
        Prefs::Pref_Tax2Rate = 1.06;
        Prefs::Pref_UseTax2 = c.tax2;
        Prefs::Pref_RoundInvoiceTotal = c.round;
        Prefs::Pref_HideDecimal = c.hide;
        for (const Sold& s : c.sold) {
            answerDialogs("", s.qty, s.discount);
            sell(s.product);
        }
        platform::ModalSeam::setDriver([this](QWidget* w) { confirm(w); });
        EXPECT_EQ(label("StaticTextTotal"), c.shown);
        pos().checkOutProcedure();
        tile("Cash");
        const QString proposed = text("EditFieldPaymentTotalCash");
        EXPECT_EQ(cents(ModUtil::MoneyToDouble(proposed)), cents(ModUtil::MoneyToDouble(c.shown))) << proposed.toStdString();
        answers = {true, false};
        pay();
        const int sale = pos().currentInvoiceID;
        ASSERT_GT(sale, 0);
        const QStringList stored = rows("select InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received, "
                                        "DiscountValue, InvoiceType from Invoice where ID = ?",
                                        {sale});
        EXPECT_EQ(stored, QStringList{c.stored});
        EXPECT_EQ(rows("select PaymentAmount - (select ChangeAmount from Invoice where ID = ?) from Payment "
                       "where InvoiceID = ?",
                       {sale, sale}),
                  QStringList{QString(c.stored).section('|', 0, 0)})
            << "the drawer keeps the total";
        // The parts add up: the subtotal and the taxes make the total, and the lines less the
        // discount value make the subtotal (before tax) or the total (with tax).
        auto rs = db().sqlSelect("select i.*, (select sum(LineTotal) from InvoiceItem where InvoiceID = i.ID) as lines "
                                 "from Invoice i where ID = ?",
                                 {sale});
        const auto money = [&](const char* column) { return cents(rs->field(column).doubleValue()); };
        EXPECT_EQ(money("InvoiceSubTotal") + money("TaxReceived") + money("Tax2Received"), money("InvoiceTotal"));
        EXPECT_EQ(money("lines") - money("DiscountValue"), money(c.withTax ? "InvoiceTotal" : "InvoiceSubTotal"));
    }

    // The reports give the taxes stored, and what they received is the sales and the taxes.
    Prefs::Pref_HideDecimal = false;
    Prefs::Pref_UseTax2 = true;
    auto sums = db().sqlSelect("select sum(InvoiceTotal) as t, sum(InvoiceSubTotal) as s, sum(TaxReceived) as a, "
                               "sum(Tax2Received) as b from Invoice");
    const QList<qint64> expected{cents(sums->field("t").doubleValue()), cents(sums->field("s").doubleValue()),
                                 cents(sums->field("a").doubleValue()), cents(sums->field("b").doubleValue())};
    const QList<qint64> dayEnd = figuresAfter(report("Day End"), "Item Sold");
    EXPECT_EQ(dayEnd.mid(0, 4), expected);
    const QList<qint64> tax = figuresAfter(report("Tax"), "Total Sales");
    EXPECT_EQ(tax, (QList<qint64>{expected[0], expected[2], expected[3], expected[1]}));
    const QList<QStringList> record = salesRecord();
    const QStringList taxes = rows("select cast(round(TaxReceived * 100) as integer) || '|' || "
                                   "cast(round(Tax2Received * 100) as integer) from Invoice order by ID");
    ASSERT_EQ(record.size(), 1 + taxes.size());
    for (int l = 1; l < record.size(); ++l) {
        const auto at = [&](int column) { return cents(record[l].value(column).toDouble()); };
        EXPECT_EQ(QString::number(at(7)) + "|" + QString::number(at(8)), taxes[l - 1]) << "line " << l;
        EXPECT_EQ(at(6) + at(7) + at(8), at(9)) << "line " << l;
    }
}

// A rounded sale found again or brought back to be refunded shows the subtotal, taxes and total
// it stored, also once the register works them out again: its discount row holds no rounding.
TEST_F(PosRoundedTotalsTest, ALoadedRoundedSaleShowsItsStoredParts) {
    struct Case {
        const char* what;
        bool withTax;
        bool tax2;
        std::vector<int> sold;
        double preset = 0; // a discount preset's percent, taken off the lines
    };
    const Case cases[] = {
        {"before tax, rounded down", false, false, {20, 21}},
        {"before tax, two taxes, rounded up", false, true, {20, 23, 23}},
        {"before tax, preset 10 %, rounded down", false, false, {20, 21}, 10},
        {"with tax, rounded down", true, false, {24, 21}},
        {"with tax, two taxes, rounded up", true, true, {25, 21}},
        {"with tax, two taxes, preset 10 %, rounded down", true, true, {25, 21}, 10},
    };
    auto* preset = pos().control<platform::StaticText>("cmdInvoiceDiscount1", 0);
    ASSERT_NE(preset, nullptr);
    Prefs::Pref_TaxRate = 1.25;
    Prefs::Pref_Tax2Rate = 1.06;
    Prefs::Pref_RoundInvoiceTotal = true;
    std::vector<int> sales;
    for (const Case& c : cases) {
        Prefs::Pref_TaxOption1 = c.withTax;
        Prefs::Pref_UseTax2 = c.tax2;
        for (int product : c.sold) {
            answerDialogs("", "1", "0");
            sell(product);
        }
        if (c.preset > 0) {
            Prefs::Pref_DiscountPreset_1 = c.preset;
            preset->setText(QString::number(c.preset) + "%");
            pos().cmdInvoiceDiscount1_MouseUp(preset, 0, 0);
        }
        platform::ModalSeam::setDriver([this](QWidget* w) { confirm(w); });
        payInCash();
        sales.push_back(pos().currentInvoiceID);
    }
    // Today's settings differ from every sale's: each is shown on its own.
    Prefs::Pref_TaxOption1 = false;
    Prefs::Pref_UseTax2 = false;
    Prefs::Pref_RoundInvoiceTotal = false;
    const auto shownParts = [&] {
        return QStringList{label("StaticTextSubtotal"), label("StaticTextTax"), label("StaticText2Tax"),
                           label("StaticTextTotal")}
            .join('|');
    };
    const auto storedParts = [&](int sale) {
        auto rs = db().sqlSelect("select * from Invoice where ID = ?", {sale});
        QStringList out;
        for (const char* column : {"InvoiceSubTotal", "TaxReceived", "Tax2Received", "InvoiceTotal"})
            out << ModUtil::cFormat(rs->field(column).doubleValue(), "-###,###,##0.00");
        return out.join('|');
    };
    for (bool refunding : {false, true}) {
        if (!refunding) {
            ASSERT_TRUE(pos().loadFindInvoicePanel());
        }
        for (size_t i = 0; i < sales.size(); ++i) {
            SCOPED_TRACE(std::string(cases[i].what) + (refunding ? ", refund mode" : ", found"));
            // Refund mode, entered again after each refund stored.
            if (refunding && !pos().isRefunding && pos().cmdRefund_MouseDown(0, 0))
                pos().cmdRefund_MouseUp(0, 0);
            ASSERT_EQ(pos().isRefunding, refunding);
            auto& field = *pos().control<platform::EditField>("EditFieldSearchInvoice");
            field.setText(QString());
            keyClicks(field.editor(), QString::number(sales[i]));
            returnKey(field.editor());
            ASSERT_EQ(pos().currentInvoiceID, sales[i]);
            EXPECT_EQ(shownParts(), storedParts(sales[i]));
            pos().updateTotal(0, 0);
            EXPECT_EQ(shownParts(), storedParts(sales[i])) << "worked out again";
            if (!refunding)
                continue;
            // All its goods marked, the refund gives back the total paid, its value and taxes
            // adding up to it.
            platform::ModalSeam::setDriver([this](QWidget* w) {
                if (auto* d = qobject_cast<WindowRefund*>(w))
                    d->PushButtonDoneRefund_Action();
                else
                    confirm(w);
            });
            for (int r = 0; r < lines().rowCount(); ++r)
                if (rl().getInvoiceItemType(r) == 0) {
                    lines().setListIndex(r);
                    pos().markForRefund();
                }
            const QString total = storedParts(sales[i]).section('|', 3);
            EXPECT_EQ(label("StaticTextRefundTotal"), total);
            EXPECT_EQ(cents(ModUtil::MoneyToDouble(label("StaticTextRefundValue"))) +
                          cents(ModUtil::MoneyToDouble(label("StaticTextReturnTax"))),
                      cents(ModUtil::MoneyToDouble(total)));
            // Paid out, it stores what the screen showed.
            answers = {true, false};
            pos().checkOutProcedure();
            const int refund = pos().currentInvoiceID;
            ASSERT_NE(refund, sales[i]);
            EXPECT_EQ(rows("select InvoiceType from Invoice where ID = ?", {refund}), QStringList{"3"});
            EXPECT_EQ(storedParts(refund), storedParts(sales[i]));
        }
    }
}

// With decimals hidden, an amount with cents the page proposes (a customer's credit) is written
// in the machine's number form, which the field reads back as written.
TEST_F(PosRoundedTotalsTest, AProposalWithCentsIsWrittenInTheMachinesNumberForm) {
    Prefs::Pref_HideDecimal = true;
    pos().currentCustomerID = addCustomer(4, 5.55);
    sell(22);
    pos().checkOutProcedure();
    tile("Credit");
    const QString proposed = text("EditFieldPaymentTotalCredits");
    EXPECT_EQ(proposed, QLocale().decimalPoint() == "," ? "5,55" : "5.55");
    typeAmount("EditFieldPaymentTotalCredits", proposed);
    EXPECT_EQ(text("EditFieldPaymentTotalCredits"), proposed) << "read back as the amount it shows";
}

} // namespace
