// Printed documents as real PDF files, read back with pdftotext and pdfinfo: the words,
// amounts, invoice number, orientation and page count of each kind of document.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>

#include "PrintingFixture.h"
#include "common/ModUtil.h"
#include "platform/MessageBox.h"
#include "support/PdfText.h"
#include "support/PrintedForm.h"

namespace {

class PrintingPdfTest : public PrintingFixture {
  protected:
    void SetUp() override {
        PrintingFixture::SetUp();
        ASSERT_TRUE(out_.isValid());
        platform::PrintSeam::sendToPdf(out_.path());
    }
    // The printed files are kept for a look when the test run names a folder for them.
    void TearDown() override {
        for (const QString& file : platform::PrintSeam::pdfFiles())
            keepForALook(file, QFileInfo(file).baseName());
        PrintingFixture::TearDown();
    }
    static void keepForALook(const QString& file, const QString& label) {
        const QString artifacts = qEnvironmentVariable("TILLVIK_TEST_ARTIFACTS");
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        if (!artifacts.isEmpty() && QDir().mkpath(artifacts))
            QFile::copy(file, QDir(artifacts).filePath("printing-" + name + "-" + label + ".pdf"));
    }
    // The text of the one PDF printed so far.
    QString printedText() {
        const QStringList files = platform::PrintSeam::pdfFiles();
        EXPECT_EQ(files.size(), 1);
        return files.isEmpty() ? QString() : pdfText(files.back());
    }
    QString printedFile() {
        const QStringList files = platform::PrintSeam::pdfFiles();
        return files.isEmpty() ? QString() : files.back();
    }
    static void expectWords(const QString& text, const QStringList& words) {
        for (const QString& w : words)
            EXPECT_TRUE(text.contains(w)) << "missing " << w.toStdString() << " in\n" << text.toStdString();
    }
    QTemporaryDir out_;
};

TEST_F(PrintingPdfTest, CashSaleOnA4) {
    Prefs::Pref_fineprintReceipt = "Thank you for shopping with us.";
    Invoice inv = sale(0, 90, 7.5, 97.5, 100, 2.5);
    inv.ApprovalCode = "AP-17";
    storeInvoice(101, inv);
    addLine(101, "WS-1", "Wool scarf", 2, 25, 50);
    addLine(101, "LG-2", "Leather gloves", 1, 40, 40);
    addPayment(101, 0, 100);
    ModPrinting::printInvoice(101, 0);
    const QString file = printedFile();
    EXPECT_EQ(pdfPages(file), 1);
    EXPECT_EQ(pdfPageSize(file).toSize(), QSize(595, 842));
    expectWords(pdfText(file), {"Invoice",        "0000101",        "Tillvik Test Shop",
                                "Wool scarf",     "Leather gloves", "WS-1",
                                "$25.00",         "$50.00",         "Cash 100.00",
                                "Ref: AP-17",     "Change",         "$2.50",
                                "Payment (Cash)", "$100.00",        "$97.50",
                                "$7.50",          "Subtotal",       "$90.00",
                                "Helped by:",     "Ann Cashier",    "Thank you for shopping with us.",
                                "Page 1"});
}

TEST_F(PrintingPdfTest, HeldSaleOnA5Landscape) {
    Prefs::Pref_PageSize = "A5";
    platform::PrintSeam::sendToPdf(out_.path(), QPageSize(QPageSize::A5));
    storeInvoice(102, sale(4, 40, 4, 44, 0, 0));
    addLine(102, "HB-3", "Hat box", 1, 40, 40);
    ModPrinting::printInvoice(102, 0);
    const QString file = printedFile();
    EXPECT_EQ(pdfPageSize(file).toSize(), QSize(595, 420));
    expectWords(pdfText(file), {"0000102", "Hat box", "Balance", "$44.00", "Payment", "$0.00"});
}

TEST_F(PrintingPdfTest, OutstandingInvoiceOverTwoPages) {
    addCustomer(9, "Ann", "Lee", "Lee Ltd", "2 Quay Road");
    storeInvoice(103, sale(5, 300, 30, 330, 100, 0));
    for (int i = 1; i <= 14; ++i)
        addLine(103, QString("P%1").arg(i), QString("Picture frame %1").arg(i), 1, 21.43, 21.43);
    addPayment(103, 1, 100);
    ModPrinting::printInvoice(103, 9);
    const QString file = printedFile();
    EXPECT_EQ(pdfPages(file), 2);
    const QString text = pdfText(file);
    expectWords(text, {"0000103", "Ship To: Lee Ltd", "Ann Lee", "Picture frame 1", "Picture frame 14",
                       "Page 2", "Balance", "$230.00", "$100.00", "$330.00"});
}

TEST_F(PrintingPdfTest, DescriptionsOfAnyLengthPrintWholeAboveTheFoot) {
    // Descriptions of one unbroken word made of five-character pieces, which wraps between its
    // characters at the room of the description column: each printed line is one word.
    struct Case {
        const char* name;
        int rowsBefore;
        int pieces;
        bool loose;
        int codePage; // the page the row starts on
    };
    // Twenty tight rows leave too little of page 1 for ten lines, which then start page 2.
    const Case cases[] = {
        {"one line", 0, 9, true, 1},
        {"two lines", 0, 30, true, 1},
        {"ten lines", 2, 90, true, 1},
        {"moved whole", 20, 90, false, 2},
        {"longer than a page", 1, 800, false, 1},
        {"over three pages", 3, 1500, true, 1},
    };
    int id = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::Pref_PrintRowHeightLoose = c.loose;
        QString description;
        for (int i = 0; i < c.pieces; ++i)
            description += QString::fromUtf8("Öω%1").arg(i % 1000, 3, 10, QChar('0'));
        storeInvoice(++id, sale(0, 10, 0, 10, 10, 0));
        for (int i = 1; i <= c.rowsBefore; ++i)
            addLine(id, QString("S%1").arg(i), "Short", 1, 1, 1);
        addLine(id, "LONG", description, 1, 1, 1);
        addLine(id, "AFTER", "Жёлтый", 1, 1, 1);
        addPayment(id, 0, 10);
        ModPrinting::printInvoice(id, 0);
        const std::vector<PdfWord> words = pdfWords(printedFile());

        std::vector<PdfWord> lines;
        std::map<int, PdfWord> pageNumbers;
        const PdfWord* subtotal = nullptr;
        const PdfWord* code = nullptr;
        const PdfWord* after = nullptr;
        for (const PdfWord& w : words) {
            if (w.text.contains(QString::fromUtf8("ω")) &&
                std::all_of(w.text.begin(), w.text.end(),
                            [](QChar ch) { return ch.isDigit() || QString::fromUtf8("Öω").contains(ch); }))
                lines.push_back(w);
            else if (w.text == "Page")
                pageNumbers[w.page] = w;
            else if (w.text == "Subtotal")
                subtotal = &w;
            else if (w.text == "LONG")
                code = &w;
            else if (w.text == "AFTER")
                after = &w;
        }
        std::stable_sort(lines.begin(), lines.end(), [](const PdfWord& a, const PdfWord& b) {
            return a.page != b.page ? a.page < b.page : a.yMin < b.yMin;
        });
        QString printed;
        for (const PdfWord& w : lines)
            printed += w.text;
        EXPECT_EQ(printed, description);
        EXPECT_EQ(lines.size() > 1, c.pieces > 9);
        ASSERT_TRUE(subtotal && code && after && !lines.empty());
        // The row starts on the page of its first line, and the next row comes after its last.
        EXPECT_EQ(code->page, c.codePage);
        EXPECT_EQ(lines.front().page, c.codePage);
        EXPECT_TRUE(after->page > lines.back().page ||
                    (after->page == lines.back().page && after->yMin > lines.back().yMax));
        // Every page with lines has its header, and no line reaches the page number or the totals.
        EXPECT_EQ(static_cast<int>(pageNumbers.size()), pdfPages(printedFile()));
        for (const PdfWord& w : lines) {
            EXPECT_LT(w.yMax, pageNumbers[w.page].yMin) << w.text.toStdString();
            if (w.page == subtotal->page) {
                EXPECT_LT(w.yMax, subtotal->yMin) << w.text.toStdString();
            }
        }
    }
}

TEST_F(PrintingPdfTest, RefundInvoiceOnA4) {
    storeInvoice(104, refund(25, 2.5, 27.5, 27.5));
    addLine(104, "WS-1", "Wool scarf", 1, 25, 25, "0", 4);
    addLine(104, "WS-1", "Wool scarf returned", 1, 25, 25, "0", 3);
    ModPrinting::printInvoiceRefund(104, 0);
    const QString text = printedText();
    expectWords(text, {"Invoice (Refund)", "0000104", "Wool scarf returned", "Due", "$27.50", "Refund",
                       "$25.00", "Qty", "Signature"});
    EXPECT_EQ(text.count("Wool scarf"), 1);
}

TEST_F(PrintingPdfTest, ReceiptSizeSaleAndRefundReceipt) {
    const QPageSize roll(QSizeF(300, 900), QPageSize::Point, "Roll");
    platform::PrintSeam::sendToPdf(out_.path(), roll);
    Prefs::Pref_PageSize = "RECEIPT";
    Prefs::Pref_fineprintReceipt = "Keep this receipt.";
    storeInvoice(105, sale(0, 12, 1.2, 13.2, 20, 6.8));
    addLine(105, "", "Tea towel", 2, 6, 12);
    addPayment(105, 0, 20);
    ModPrinting::printThermalReceipt(105, 0);
    const QStringList files = platform::PrintSeam::pdfFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(pdfPageSize(files[0]).toSize(), QSize(300, 900));
    // The receipt's layout is scaled to the roll: the title, the payment word and its methods
    // print whole beside the number, the date and the amounts.
    const QString text = pdfText(files[0]);
    expectWords(text, {"Invoice 0000105", "Tea towel", "x 2", "$12.00", "Subtotal", "$13.20",
                       "Payment (Cash)", "$20.00", "Change", "$6.80", "Keep this receipt."});

    storeInvoice(106, refund(6, 0.6, 6.6, 6.6));
    addLine(106, "", "Tea towel", 1, 6, 6, "0", 3);
    ModPrinting::printThermalReceiptRefund(106, 0);
    ASSERT_EQ(platform::PrintSeam::pdfFiles().size(), 2);
    expectWords(pdfText(platform::PrintSeam::pdfFiles()[1]),
                {"Refund", "0000106", "Tea towel", "x 1", "$6.00", "$0.60", "$6.60"});
}

// The receipts on the rolls they print on: an 80 mm and a 58 mm roll (72 and 48 mm printable)
// and the 300-point roll, for a busy sale of a shop with long names and for a new file's words.
// Read back from the PDF: no word drawn over another, none off the roll, and every amount,
// percent, quantity, date, number, payment method and the shop's name printed whole, every
// default word whole too, and the item rows no smaller than 7 points on 80 mm (6 on 58 mm).
TEST_F(PrintingPdfTest, ReceiptsFitTheRollsTheyPrintOn) {
    // A PDF keeps 10 points free at either side, as a roll printer its unprintable edges: the
    // rolls are as much wider than their printable 72 and 48 mm.
    constexpr double kRollMargins = 20;
    struct Paper {
        const char* name;
        QPageSize size;
        double smallestRow; // points
    };
    const Paper papers[] = {
        {"80 mm", QPageSize(QSizeF(kRollMargins + 72 / 25.4 * 72, 1200), QPageSize::Point, "Roll 80"), 7},
        {"58 mm", QPageSize(QSizeF(kRollMargins + 48 / 25.4 * 72, 1800), QPageSize::Point, "Roll 58"), 6},
        {"300-point roll", QPageSize(QSizeF(300, 900), QPageSize::Point, "Roll"), 7},
    };
    const QStringList products{
        "Skruvdragare 18V med två batterier",         "Slagborrmaskin 800W med djupanslag",
        "Vinkelslip 125 mm med skyddskåpa",           "Sticksåg med pendelfunktion och LED-ljus",
        "Cirkelsåg 190 mm med parallellanslag",       "Bitsats 32 delar i förvaringsask",
        "Träskruv förzinkad 4,0 x 40 mm 200 st",      "Målarfärg vit matt 10 liter inomhus",
        "Penselset fem storlekar naturborst",         "Tumstock i trä två meter med mm-skala",
        "Arbetshandskar nitril storlek 10 par",       "Skyddsglasögon med reptålig lins klar",
        "Hörselskydd med justerbar hjässbygel",       "Vattenpass aluminium 60 cm med tre libeller",
        "Hammare 600 g med glasfiberskaft",           "Fogsvans 550 mm härdade tänder, extra fin",
        "Förlängningssladd 10 meter jordad IP44",     "Grenuttag fyra uttag med strömbrytare",
        "Murbruk finkornigt 25 kg säck utomhus",      "Spackel lättvikt 3 liter färdigblandat",
        "Silikonfog sanitet vit 300 ml patron",       "Maskeringstejp 48 mm x 50 m för målning",
        "Stege aluminium fem steg med verktygshylla", "Arbetslampa LED 20W uppladdningsbar stativ",
        "Förvaringslåda plast 45 liter med lock"};
    const QString date = QLocale().toString(QDate(2026, 3, 5), QLocale::ShortFormat);
    const QString time = QLocale().toString(QTime(14, 30), QLocale::ShortFormat);

    struct Shop {
        const char* name;
        bool busy;
        bool discountColumn; // with the price and discount of each line, and its colour and size
    };
    int id = 200;
    for (const Shop& shop : {Shop{"busy shop", true, false}, Shop{"busy shop, discount column", true, true},
                             Shop{"new file", false, false}}) {
        // The busy shop's settings, or those a new file starts with.
        const bool busy = shop.busy;
        Prefs::Pref_PrintDiscountValue = shop.discountColumn;
        Prefs::Pref_PrintProductColor = shop.discountColumn;
        Prefs::Pref_UseTax2 = true;
        Prefs::Pref_CustomPaymentMethod = "Paypal";
        if (busy) {
            Prefs::CompanyName = "Norrlands Verktygs & Järnhandel AB";
            Prefs::CompanyAddress = "Storgatan 12\n903 26 Umeå\nSverige";
            Prefs::CompanyWeb = "www.norrlandsjarn.se";
            Prefs::CompanyPhone = "090-12 34 56";
            Prefs::Pref_fineprintReceipt =
                "Org.nr 556123-4567, VAT no SE556123456701. Öppet köp 30 dagar mot uppvisande av kvitto.";
            Prefs::Pref_TaxName = "Moms 25%";
            Prefs::Pref_Tax2Name = "Miljöavgift";
            Prefs::Pref_CurrencySign = "$";
        } else {
            auto pref = db().sqlSelect("select CurrencySign, TaxName, Tax2Name, fineprintReceipt, "
                                       "CustomPaymentMethod from CompanyPreference");
            auto info = db().sqlSelect("select Name, Address, Phone, Web from CompanyInfo");
            ASSERT_TRUE(pref && !pref->eof() && info && !info->eof());
            Prefs::Pref_CurrencySign = pref->field("CurrencySign").stringValue();
            Prefs::Pref_TaxName = pref->field("TaxName").stringValue();
            Prefs::Pref_Tax2Name = pref->field("Tax2Name").stringValue();
            Prefs::Pref_fineprintReceipt = pref->field("fineprintReceipt").stringValue();
            Prefs::Pref_CustomPaymentMethod = pref->field("CustomPaymentMethod").stringValue();
            Prefs::CompanyName = info->field("Name").stringValue();
            Prefs::CompanyAddress = info->field("Address").stringValue();
            Prefs::CompanyPhone = info->field("Phone").stringValue();
            Prefs::CompanyWeb = info->field("Web").stringValue();
        }
        for (const Paper& paper : papers) {
            for (const int type : busy ? std::vector<int>{6, 3} : std::vector<int>{0, 4, 3}) {
                SCOPED_TRACE(std::string(shop.name) + ", " + paper.name + ", type " + std::to_string(type));
                platform::PrintSeam::sendToPdf(out_.path(), paper.size);
                Prefs::Pref_PageSize = "RECEIPT";
                const bool refunding = type == 3;
                QStringList values{ModUtil::formatInvoiceNumber(++id), date + " " + time};
                double subTotal = 0;
                for (int i = 0; i < (busy ? products.size() : 2); ++i) {
                    const double qty = i % 3 + 1, price = 99.5 + 37.25 * i;
                    QString discount = "0";
                    double total = qty * price;
                    if (busy && i % 5 == 4) {
                        discount = "10%";
                        total = std::round(total * 90) / 100;
                    } else if (busy && i % 7 == 6) {
                        discount = "25";
                        total -= 25;
                    }
                    subTotal += total;
                    const QString description = busy ? products[i] : QString("Item %1").arg(i + 1);
                    ASSERT_TRUE(!busy || (description.size() >= 30 && description.size() <= 45));
                    addLine(id, "", description, qty, price, total, discount, refunding ? 3 : 0);
                    values << ModPrinting::amountText(total) << "x " + QString::number(qty);
                    if (shop.discountColumn && !refunding)
                        values << ModPrinting::amountText(qty * price)
                               << (discount == "25"  ? "- $25.00"
                                   : discount == "0" ? QString()
                                                     : discount);
                }
                Invoice inv = sale(type, subTotal, 0, 0, 0, 0);
                const double discountValue = type == 6 ? std::round(subTotal * 10) / 100 : 0;
                inv.DiscountPresetValue = type == 6 ? 10 : 0;
                inv.DiscountValue = discountValue;
                inv.TaxReceived = std::round((subTotal - discountValue) * 25) / 100;
                inv.Tax2Received = std::round(subTotal - discountValue) / 100;
                inv.InvoiceTotal = subTotal - discountValue + inv.TaxReceived + inv.Tax2Received;
                if (type == 6 || type == 0) {
                    inv.PaymentAmount = std::ceil(inv.InvoiceTotal / 100) * 100;
                    inv.ChangeAmount = inv.PaymentAmount - inv.InvoiceTotal;
                    addPayment(id, 0, 500);
                    addPayment(id, 1, 1000);
                    addPayment(id, 4, inv.PaymentAmount - 1500);
                    values << "(Cash, VISA, " + Prefs::Pref_CustomPaymentMethod + ")"
                           << ModPrinting::amountText(inv.PaymentAmount)
                           << ModPrinting::amountText(inv.ChangeAmount);
                }
                storeInvoice(id, inv);
                values << ModPrinting::amountText(subTotal) << ModPrinting::amountText(inv.TaxReceived)
                       << ModPrinting::amountText(inv.Tax2Received)
                       << ModPrinting::amountText(inv.InvoiceTotal) << Prefs::CompanyName;
                if (type == 6)
                    values << "10.0%"
                           << "- " + ModPrinting::amountText(discountValue);
                if (busy)
                    values << Prefs::Pref_fineprintReceipt;

                QStringList words{"Subtotal", Prefs::Pref_TaxName, Prefs::Pref_Tax2Name, "Description"};
                if (refunding)
                    words << "Refund";
                else
                    words << "Invoice"
                          << "Total"
                          << "Payment" << (type == 4 ? "Balance" : "Change");
                if (type == 6)
                    words << "Discount";

                ModPrinting::printStoredInvoice(type, id, 0);
                const QString file = printedFile();
                keepForALook(file,
                             QString("%1-%2-%3").arg(shop.name, paper.name).arg(type).replace(' ', '-'));
                const std::vector<PdfWord> printed = pdfWords(file);
                ASSERT_FALSE(printed.empty());
                EXPECT_EQ(overlappingWords(printed), QStringList{});
                EXPECT_EQ(wordsOffPage(printed, pdfPageSize(file)), QStringList{});
                EXPECT_EQ(valuesNotWhole(printed, values), QStringList{});
                EXPECT_EQ(valuesNotWhole(printed, words), QStringList{});
                // Row size from the box of the first line's amount: ascent and descent of the face
                // make a box 1.117 times the text size high.
                const auto amount = std::find_if(printed.begin(), printed.end(),
                                                 [&](const PdfWord& w) { return w.text == values[2]; });
                ASSERT_NE(amount, printed.end());
                // The discount column's smaller rows keep to the roll's smallest size too.
                EXPECT_GE((amount->yMax - amount->yMin) / 1.117, paper.smallestRow - 0.05);
            }
        }
    }
}

// Every printed word made 128 characters long by the shop (words in three alphabets and one long
// unbroken word) keeps to its column on every form that prints the words: it begins where its
// column does and is cut with "…", never reaches a word or amount beside it or leaves the page,
// and every amount and the payment's methods print whole.
TEST_F(PrintingPdfTest, LongPrintedWordsStayInTheirColumns) {
    const QString prefix = QString::fromUtf8("Betalning Ωμέγα Оплата دفع ");
    const QString longWord =
        prefix + QString::fromUtf8("Överföringsbekräftelse").repeated(6).left(128 - prefix.size());
    ASSERT_EQ(longWord.size(), 128);
    for (int id = 1; id <= 17; ++id)
        useWord(id, longWord);
    Prefs::Pref_TaxName = longWord;
    const QPageSize roll(QSizeF(300, 900), QPageSize::Point, "Roll");
    struct Form {
        const char* name;
        const char* pageSize;
        QPageSize paper;
        bool discounts;
        bool isRefund;
        QStringList whole; // words printed whole
    };
    const QStringList saleAmounts{"$12.00", "$1.20", "$13.20", "$20.00", "$6.80", "(Cash)"};
    const QStringList refundAmounts{"$6.00", "$0.60", "$6.60"};
    const Form forms[] = {
        {"page invoice A4", "A4", QPageSize(QPageSize::A4), true, false, saleAmounts + QStringList{"$6.00"}},
        {"page invoice A5", "A5", QPageSize(QPageSize::A5), false, false, saleAmounts + QStringList{"$6.00"}},
        {"receipt", "RECEIPT", roll, false, false, saleAmounts},
        {"receipt with discounts", "RECEIPT", roll, true, false, saleAmounts},
        {"page refund invoice", "A4", QPageSize(QPageSize::A4), false, true, refundAmounts},
        {"refund receipt", "RECEIPT", roll, false, true, refundAmounts},
    };
    int id = 120;
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        Prefs::Pref_PageSize = form.pageSize;
        Prefs::Pref_PrintDiscountValue = form.discounts;
        Prefs::Pref_PrintProductColor = form.discounts;
        Prefs::Pref_PrintProductSize = form.discounts;
        platform::PrintSeam::sendToPdf(out_.path(), form.paper);
        ++id;
        storeInvoice(id, form.isRefund ? refund(6, 0.6, 6.6, 6.6) : sale(0, 12, 1.2, 13.2, 20, 6.8));
        addLine(id, "TT-1", "Tea towel", form.isRefund ? 1 : 2, 6, form.isRefund ? 6 : 12, "0",
                form.isRefund ? 3 : 0);
        if (!form.isRefund)
            addPayment(id, 0, 20);
        ModPrinting::printStoredInvoice(form.isRefund ? 3 : 0, id, 0);
        const QString file = platform::PrintSeam::pdfFiles().back();
        const double pageWidth = pdfPageSize(file).width();
        const std::vector<PdfWord> words = pdfWords(file);

        QStringList printed;
        for (const PdfWord& w : words)
            printed << w.text;
        for (const QString& amount : form.whole)
            EXPECT_TRUE(printed.contains(amount))
                << amount.toStdString() << " in " << printed.join(' ').toStdString();
        EXPECT_TRUE(printed.contains("Betalning")) << "the word begins where its column does";
        EXPECT_TRUE(printed.join(' ').contains(QString::fromUtf8("…"))) << "and is cut at its end";

        // The printable area, found from the company name at its left edge (the margin on a page
        // form).
        const bool page = !QString(form.pageSize).startsWith("R");
        const auto company =
            std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Tillvik"; });
        ASSERT_NE(company, words.end());
        const double left = company->xMin - (page ? Prefs::Pref_PrintMargin : 0);
        const double right = pageWidth - left;

        // The pieces of the long word: inside the printable area, clear of every word on their line,
        // and on a page form left of the amount column wherever an amount stands on their line.
        const auto isPiece = [&](const PdfWord& w) {
            return w.text.endsWith(QString::fromUtf8("…")) ||
                   (w.text.size() >= 3 && longWord.contains(w.text));
        };
        const auto sameLine = [](const PdfWord& a, const PdfWord& b) {
            const double overlap = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            return a.page == b.page && overlap > 0.5 * std::min(a.yMax - a.yMin, b.yMax - b.yMin);
        };
        QStringList faults;
        for (const PdfWord& piece : words) {
            if (!isPiece(piece))
                continue;
            if (piece.xMin < left - 0.05 || piece.xMax > right + 0.05) // a glyph width rounded in the file
                faults << piece.text + " leaves the page";
            for (const PdfWord& other : words) {
                if (&other == &piece || !sameLine(piece, other))
                    continue;
                if (piece.xMax > other.xMin && other.xMax > piece.xMin)
                    faults << piece.text + " runs into " + other.text;
                // A label takes the room up to its amount, and keeps clear of it.
                if (page && other.text.startsWith('$') && piece.xMin < other.xMin &&
                    piece.xMax > other.xMin - 1)
                    faults << piece.text + " reaches the amount " + other.text;
            }
        }
        EXPECT_EQ(faults, QStringList{});
    }
}

TEST_F(PrintingPdfTest, ReprintsNameTheUserStoredWithTheInvoiceNotTheOnePrinting) {
    db().sqlExecute("insert into User (ID, FirstName, LastName, Login) values "
                    "(21, 'Erik', 'Åström', 'erik'), (22, 'Élodie', 'Ψαρρού', 'elodie')");
    db().commit();
    Prefs::UserName = "Anna Lind"; // logged in now, reprinting
    struct Case {
        const char* what;
        int userID;
        bool isRefund;
        QString printed; // the name the document carries; empty: none
    };
    const Case cases[] = {
        {"a sale on the page invoice", 21, false, "Erik Åström"},
        {"a refund on the page refund invoice", 22, true, "Élodie Ψαρρού"},
        {"a sale whose user row is gone", 99, false, ""},
    };
    int id = 110;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        Invoice inv = c.isRefund ? refund(25, 2.5, 27.5, 27.5) : sale(0, 25, 2.5, 27.5, 27.5, 0);
        inv.UserID = c.userID;
        storeInvoice(id, inv);
        addLine(id, "WS-1", "Wool scarf", 1, 25, 25, "0", c.isRefund ? 3 : 0);
        if (c.isRefund)
            ModPrinting::printInvoiceRefund(id, 0);
        else
            ModPrinting::printInvoice(id, 0);
        const QString text = pdfText(printedFile());
        EXPECT_FALSE(text.contains("Anna Lind")) << text.toStdString();
        if (!c.printed.isEmpty())
            expectWords(text, {c.printed});
        EXPECT_EQ(text.contains("Helped by:"), !c.isRefund);
    }
}

} // namespace

// The shop as a real one sets it up, and as a new file has it: the page invoice on A4 and A5 and
// the refund invoice, 25 lines each, with every value the forms print read back from the PDF. No
// word lies over another or off the paper, and every amount, quantity, percent, date, invoice
// number, payment method, name and company prints whole.
TEST_F(PrintingPdfTest, PageFormsOfARealShopKeepEveryWordWholeAndApart) {
    db().sqlExecute("insert into User (ID, FirstName, LastName, Login) values "
                    "(23, 'Karl-Johan', 'Alexandersson-Wikström', 'kj')");
    db().commit();
    const QString longCompany = QString::fromUtf8("Norrlands Byggnads- & Inredningsfirma AB");
    const QString longName = QString::fromUtf8("Margareta Charlotta Österberg-Lindqvist");
    struct Line {
        QString code, description, discount;
        double qty, price, total;
    };
    std::vector<Line> lines;
    double subTotal = 0;
    for (int i = 0; i < 25; ++i) {
        Line l;
        l.code = QString("NB-%1").arg(1000 + 37 * i);
        l.description = realShopProductName(i);
        l.qty = 1 + i % 12;
        l.price = 19.9 + 173.35 * i;
        l.discount = i % 3 == 0 ? "15%" : "0";
        l.total = std::round(l.qty * l.price * (i % 3 == 0 ? 85 : 100)) / 100;
        subTotal += l.total;
        lines.push_back(l);
    }
    const double tax = std::round(subTotal * 20) / 100, tax2 = std::round(subTotal * 3) / 100;
    const double total = subTotal + tax + tax2;
    const QDateTime created(QDate(2026, 3, 5), QTime(14, 30));

    struct Form {
        const char* name;
        const char* pageSize;
        QPageSize paper;
        bool refund;
        bool realShop; // the real shop's settings and customer; otherwise a new file's
        int customerID;
        bool logo = false;       // the header with the shop's logo
        bool sixMethods = false; // too many to fit beside the payment's amount
    };
    const Form forms[] = {
        {"invoice A4, shop's company customer", "A4", QPageSize(QPageSize::A4), false, true, 9},
        {"invoice A5, shop's customer without a company", "A5", QPageSize(QPageSize::A5), false, true, 10},
        {"invoice A4, logo, six methods", "A4", QPageSize(QPageSize::A4), false, true, 9, true, true},
        {"invoice A5, logo, six methods", "A5", QPageSize(QPageSize::A5), false, true, 10, true, true},
        {"refund invoice A4", "A4", QPageSize(QPageSize::A4), true, true, 9},
        {"refund invoice A5", "A5", QPageSize(QPageSize::A5), true, true, 9},
        {"invoice A4, new file", "A4", QPageSize(QPageSize::A4), false, false, 10},
        {"invoice A5, new file", "A5", QPageSize(QPageSize::A5), false, false, 9},
        {"refund invoice A5, new file", "A5", QPageSize(QPageSize::A5), true, false, 0},
    };
    addCustomer(9, "Margareta Charlotta", QString::fromUtf8("Österberg-Lindqvist"), longCompany,
                QString::fromUtf8("Box 1234\nIndustrivägen 7\n931 61 Skellefteå"));
    addCustomer(10, "Margareta Charlotta", QString::fromUtf8("Österberg-Lindqvist"), "",
                QString::fromUtf8("Industrivägen 7\n931 61 Skellefteå"));
    int id = 300;
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        if (form.realShop) {
            setUpRealShopCompany();
            Prefs::Pref_fineprintReceipt =
                "Org.nr 556123-4567, VAT no SE556123456701. Bankgiro 5123-4567. Goods "
                "remain the property of the seller until paid in full. Returns within 30 "
                "days with receipt. Interest on late payment 8 % above the reference rate.";
            Prefs::Pref_UseTax2 = true;
            Prefs::Pref_TaxName = "Moms 25%";
            Prefs::Pref_Tax2Name = "Moms 12%";
            Prefs::Pref_PrintDiscountValue = true;
            Prefs::Pref_CustomPaymentMethod = "Paypal";
            Prefs::Pref_InvoicePrefix = "NB";
        } else {
            // A new file: its settings as stored, the built-in words, no company set up yet.
            auto rs = db().sqlSelect("select * from CompanyPreference");
            ASSERT_TRUE(rs && !rs->eof());
            Prefs::Pref_PrintMargin = rs->field("printMargin").integerValue();
            Prefs::Pref_InvoiceFontSizeAdjustment = rs->field("InvoiceFontSizeAdjustment").integerValue();
            Prefs::Pref_PrintRowHeightLoose = rs->field("printRowHeightLoose").booleanValue();
            Prefs::Pref_PrintDiscountValue = rs->field("ShowDiscountValue").booleanValue();
            Prefs::Pref_UseTax2 = rs->field("UseTax2").booleanValue();
            Prefs::Pref_TaxName = rs->field("TaxName").stringValue();
            Prefs::Pref_Tax2Name = rs->field("Tax2Name").stringValue();
            Prefs::Pref_CustomPaymentMethod = rs->field("CustomPaymentMethod").stringValue();
            Prefs::Pref_InvoicePrefix = rs->field("InvoicePrefix").stringValue();
            Prefs::Pref_fineprintReceipt = rs->field("fineprintReceipt").stringValue();
            Prefs::CompanyName = Prefs::CompanyAddress = Prefs::CompanyPhone = Prefs::CompanyEmail =
                Prefs::CompanyWeb = QString();
        }
        Prefs::Pref_PrintCompanyLogo = form.logo;
        QImage logo(200, 120, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        Prefs::CompanyLogo = logo;
        Prefs::Pref_PageSize = form.pageSize;
        platform::PrintSeam::sendToPdf(out_.path(), form.paper);
        ++id;
        Invoice inv = form.refund ? refund(subTotal, tax, total, total)
                                  : sale(0, subTotal, tax, total, total + 0.5, 0.5);
        inv.Tax2Received = tax2;
        inv.UserID = 23;
        inv.Memo = QString::fromUtf8(
            "Leverans till bygget på Industrivägen 7 senast fredag. Ring Margareta på 070-123 45 67 innan ni "
            "kör ut. Lastkaj på baksidan; porten är öppen 07–16. Fakturan skickas till ekonomiavdelningen, "
            "märk den med projektnummer 2026-114 och beställarens namn.");
        inv.ApprovalCode = "884213";
        inv.CreditCardNumber = "4111111111111111";
        storeInvoice(id, inv);
        QStringList whole{
            ModUtil::formatInvoiceNumber(id), QLocale().toString(created.date(), QLocale::ShortFormat),
            ModPrinting::amountText(subTotal), ModPrinting::amountText(tax), ModPrinting::amountText(total)};
        for (const Line& l : lines) {
            addLine(id, l.code, l.description, l.qty, l.price, l.total, l.discount, form.refund ? 3 : 0);
            whole << ModPrinting::amountText(l.price) << ModPrinting::amountText(l.total)
                  << QString::number(l.qty);
            if (!form.refund && Prefs::Pref_PrintDiscountValue && l.discount != "0")
                whole << l.discount;
        }
        if (Prefs::Pref_UseTax2)
            whole << ModPrinting::amountText(tax2);
        if (!form.refund) {
            addPayment(id, 0, 200);
            addPayment(id, 1, 1000);
            addPayment(id, 4, total + 0.5 - 1200 - (form.sixMethods ? 600 : 0));
            if (form.sixMethods) {
                Prefs::Pref_CustomPaymentMethod2 = QString::fromUtf8("Swish Företag");
                addPayment(id, 5, 300);
                addPayment(id, 2, 200);
                addPayment(id, 8, 100);
                whole << "Master"
                      << "AMEX" << QString::fromUtf8("Swish Företag");
            }
            whole << ModPrinting::amountText(total + 0.5) << ModPrinting::amountText(0.5) << "Cash"
                  << "VISA" << ModUtil::getPaymentTypeString(4)
                  << QString::fromUtf8("Karl-Johan Alexandersson-Wikström");
            // The customer's lines may wrap under the created date: each word whole.
            if (form.customerID == 9)
                whole << longCompany.split(' ');
            if (form.customerID > 0)
                whole << longName.split(' ');
        }
        if (!Prefs::CompanyName.isEmpty())
            whole << Prefs::CompanyName;
        if (form.realShop)
            whole << "SE556123456701."
                  << "556123-4567,"
                  << "5123-4567.";
        // The forms' own words, and the shop's tax names, fit their places whole.
        whole << "Created"
              << "Signature"
              << "Description" << Prefs::Pref_TaxName;
        if (Prefs::Pref_UseTax2)
            whole << Prefs::Pref_Tax2Name;
        if (form.refund)
            whole << "Due"
                  << "Refund"
                  << "Qty";
        else
            whole << "Payment"
                  << "Change"
                  << "Subtotal"
                  << "Total"
                  << "Helped by:"
                  << "Memo"
                  << "Unit Price"
                  << "Quantity";

        ModPrinting::printStoredInvoice(form.refund ? 3 : 0, id, form.customerID);
        const QString file = printedFile();
        EXPECT_EQ(printedFormFaults(file, whole), QStringList{});
    }
}

// A shop that fills every column: a product code of 40 characters, descriptions of 45 capitals,
// a colour and a size of two words, amounts of 1,234,567.89, a quantity of 999, a fine print of
// 1,500 characters (20,000 once) and a sale with an invoice discount, refunded. The page invoice
// and the refund invoice on A4, A5 and Letter, in every choice of the code, colour and size
// columns, and the page invoice at every step of the font size adjustment: no word over another
// or off the paper, every amount, percent and quantity whole, no text cut (no "…"), the code
// whole over its lines, every word of the texts printed, and the discount's row adding up. Only
// a heading may be cut, where the larger steps leave it too little room.
TEST_F(PrintingPdfTest, PageFormsOfAStressShopKeepEveryColumnWholeAndApartInEveryChoice) {
    const QString code = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789WXYZ";
    const QStringList descriptions{"GRÖSSENVERSTELLBARER FUSSHOCKER FÜR BÄCKEREI",
                                   "BATTERIDRIVEN SKRUVDRAGARE MED TVÅ BATTERIER",
                                   "ΑΝΟΞΕΊΔΩΤΟΣ ΚΆΔΟΣ ΑΠΟΡΡΙΜΜΆΤΩΝ ΜΕ ΠΕΝΤΆΛ 30Λ"};
    const QString colour = QString::fromUtf8("Mörkgrå melerad"), size = "XXL / 54-56";
    addProduct(80, colour, size);
    QStringList finePrintWords;
    for (int i = 0; finePrintWords.join(' ').size() < 1500; ++i)
        finePrintWords << QString::fromUtf8("VILLKOR%1 ÅTERKÖP").arg(i);
    const QString finePrint = finePrintWords.join(' ');
    QStringList hugeWords;
    for (int i = 0; hugeWords.join(' ').size() < 20000; ++i)
        hugeWords << QString("TERMS%1").arg(i);
    Prefs::Pref_PrintDiscountValue = true;
    Prefs::Pref_UseTax2 = true;
    Prefs::Pref_TaxName = "Moms 25%";
    Prefs::Pref_Tax2Name = "Moms 12%";

    // Lines: three of 1,234,567.89 and one of 999 x 1.50; the sale takes 10 % off them.
    const double big = 1234567.89;
    const double lines = 3 * big + 1498.5;
    const double discount = std::round(lines * 10) / 100;
    const double subTotal = lines - discount, tax = std::round(subTotal * 25) / 100;
    const double tax2 = std::round(subTotal * 12) / 100, total = subTotal + tax + tax2;
    int id = 500;
    const auto store = [&](bool isRefund) {
        ++id;
        Invoice inv =
            isRefund ? refund(subTotal, tax, total, total) : sale(6, subTotal, tax, total, total, 0);
        inv.Tax2Received = tax2;
        inv.DiscountPresetValue = 10;
        inv.DiscountValue = discount;
        inv.Memo = QString::fromUtf8("LEVERANS TILL LASTKAJ 3, RING FÖRE");
        storeInvoice(id, inv);
        for (const QString& d : descriptions)
            addLine(id, code, d, 1, big, big, "10%", isRefund ? 3 : 0, 80);
        addLine(id, "X", "SKRUV", 999, 1.5, 1498.5, "0", isRefund ? 3 : 0, 80);
        if (isRefund) {
            ASSERT_TRUE(ModDatabase::addInvoiceRelation(id - 1, id - 1, id));
        } else {
            addPayment(id, 0, total);
        }
    };
    struct Paper {
        const char* name;
        const char* pageSize;
        QPageSize size;
    };
    const Paper papers[] = {{"A4", "A4", QPageSize(QPageSize::A4)},
                            {"A5", "A5", QPageSize(QPageSize::A5)},
                            {"Letter", "A4", QPageSize(QPageSize::Letter)}};
    struct Choice {
        int columns; // bit 0: code, 1: colour, 2: size
        int step;    // font size adjustment
        bool refund;
        bool hugeFinePrint = false;
    };
    std::vector<Choice> choices;
    for (int columns = 0; columns < 8; ++columns)
        for (bool isRefund : {false, true})
            choices.push_back({columns, 0, isRefund});
    for (int step = ModAppProperties::kInvoiceFontSizeSmallest;
         step <= ModAppProperties::kInvoiceFontSizeLargest; ++step)
        for (int columns : {0, 7})
            if (step != 0)
                choices.push_back({columns, step, false});
    choices.push_back({7, 0, false, true});
    choices.push_back({7, 0, true, true});
    for (const Paper& paper : papers)
        for (const Choice& c : choices) {
            SCOPED_TRACE(QString("%1, columns %2, step %3, %4%5")
                             .arg(paper.name)
                             .arg(c.columns)
                             .arg(c.step)
                             .arg(c.refund ? "refund" : "invoice", c.hugeFinePrint ? ", 20,000" : "")
                             .toStdString());
            Prefs::Pref_PageSize = paper.pageSize;
            Prefs::Pref_PrintProductCode = c.columns & 1;
            Prefs::Pref_PrintProductColor = c.columns & 2;
            Prefs::Pref_PrintProductSize = c.columns & 4;
            Prefs::Pref_InvoiceFontSizeAdjustment = c.step;
            Prefs::Pref_fineprintReceipt = c.hugeFinePrint ? hugeWords.join(' ') : finePrint;
            platform::PrintSeam::sendToPdf(out_.path(), paper.size);
            if (c.refund)
                store(false);
            store(c.refund);
            ModPrinting::printStoredInvoice(c.refund ? 3 : 6, id, 0);
            const QString file = printedFile();
            keepForALook(file, QString("stress-%1-%2-%3-%4")
                                   .arg(paper.name)
                                   .arg(c.columns)
                                   .arg(c.step + 10)
                                   .arg(c.refund ? "refund" : "invoice"));
            QStringList whole{ModPrinting::amountText(big),
                              ModPrinting::amountText(subTotal),
                              ModPrinting::amountText(tax),
                              ModPrinting::amountText(tax2),
                              ModPrinting::amountText(total),
                              "999",
                              "10.0%",
                              "- " + ModPrinting::amountText(discount)};
            if (!c.refund)
                whole << "10%"
                      << "(Cash)";
            const std::vector<PdfWord> words = pdfWords(file);
            EXPECT_EQ(printedFormFaults(file, whole), QStringList{});

            // The printable area's left edge, from the company name at the margin.
            const auto company = std::find_if(words.begin(), words.end(),
                                              [](const PdfWord& w) { return w.text == "Tillvik"; });
            ASSERT_NE(company, words.end());
            const double codeX = company->xMin + 4;
            QStringList printed;
            QString codeColumn; // what stands at the code's left edge, top down
            for (const PdfWord& w : words) {
                printed << w.text;
                if (std::abs(w.xMin - codeX) < 0.5)
                    codeColumn += w.text;
                // Only a column's heading (a printed word) may be cut, at the larger steps.
                const QString stem = w.text.section(QString::fromUtf8("…"), 0, 0);
                const bool heading =
                    stem.size() >= 2 &&
                    QString("Product Code Description Color Size Unit Price Quantity Disc Total")
                            .split(' ')
                            .filter(QRegularExpression("^" + QRegularExpression::escape(stem)))
                            .size() > 0;
                EXPECT_TRUE(!w.text.contains(QString::fromUtf8("…")) || heading)
                    << w.text.toStdString() << " is cut";
            }
            EXPECT_TRUE(printed.contains("Discount"));
            if (c.columns & 1 || c.refund) {
                EXPECT_EQ(codeColumn.count(code), 3) << codeColumn.toStdString();
            }
            QStringList texts = descriptions;
            if (c.columns & 2 || c.refund)
                texts << colour;
            if (c.columns & 4 && !c.refund)
                texts << size;
            texts << Prefs::Pref_fineprintReceipt;
            for (const QString& t : texts)
                for (const QString& word : t.split(' '))
                    EXPECT_TRUE(printed.contains(word)) << word.toStdString();
        }
    // The rows add up: the lines less the discount are the subtotal.
    EXPECT_NEAR(lines - discount, subTotal, 0.005);

    // The paper the print goes to against the setting and the margin: the page invoice (every
    // column) and the refund invoice on A4, A5, Letter and an 80 mm roll, set to A4, A5 or
    // Receipt, with margins 0 to 60, the font steps taken in turn. On page paper every form fits
    // what the paper holds; a page form sent to the roll prints nothing and says once which
    // setting prints there, the Receipt setting prints its receipt on every paper.
    const QPageSize roll(QSizeF(20 + 72 / 25.4 * 72, 1200), QPageSize::Point, "Roll 80");
    const Paper sheets[] = {{"A4", "", QPageSize(QPageSize::A4)},
                            {"A5", "", QPageSize(QPageSize::A5)},
                            {"Letter", "", QPageSize(QPageSize::Letter)},
                            {"80 mm", "", roll}};
    Prefs::Pref_PrintProductCode = Prefs::Pref_PrintProductColor = Prefs::Pref_PrintProductSize = true;
    Prefs::Pref_fineprintReceipt = finePrint;
    // The invoice's customer, whose block moves in on narrow paper and wraps, every word whole.
    addCustomer(77, "Margareta Charlotta", QString::fromUtf8("Österberg-Lindqvist"),
                QString::fromUtf8("Norrlands Byggnads- & Inredningsfirma AB"),
                QString::fromUtf8("Box 1234\nIndustrivägen 7\n931 61 Skellefteå"));
    const QStringList customerWords{"Ship",
                                    "Margareta",
                                    "Charlotta",
                                    QString::fromUtf8("Österberg-Lindqvist"),
                                    "Norrlands",
                                    "Inredningsfirma",
                                    "1234",
                                    QString::fromUtf8("Industrivägen"),
                                    QString::fromUtf8("Skellefteå")};
    int turn = 0;
    // Each paper, setting and margin prints one form, the invoice and the refund in turn (the
    // receipt, which keeps no margin, once each); the font steps go round with them.
    for (const Paper& paper : sheets)
        for (const char* setting : {"A4", "A5", "Receipt"})
            for (int margin : {0, 10, 30, 60}) {
                if (QString(setting) == "Receipt" && margin != 0)
                    continue;
                const bool isRefund = turn % 2 == 1;
                const int step = ModAppProperties::kInvoiceFontSizeSmallest +
                                 turn++ % (ModAppProperties::kInvoiceFontSizeLargest -
                                           ModAppProperties::kInvoiceFontSizeSmallest + 1);
                SCOPED_TRACE(QString("%1 paper, %2 setting, margin %3, step %4, %5")
                                 .arg(paper.name, setting)
                                 .arg(margin)
                                 .arg(step)
                                 .arg(isRefund ? "refund" : "invoice")
                                 .toStdString());
                Prefs::Pref_PageSize = setting;
                Prefs::Pref_PrintMargin = margin;
                Prefs::Pref_InvoiceFontSizeAdjustment = step;
                platform::PrintSeam::sendToPdf(out_.path(), paper.size);
                if (isRefund)
                    store(false);
                store(isRefund);
                platform::MessageBoxSeam::clearShown();
                ModPrinting::printStoredInvoice(isRefund ? 3 : 6, id, isRefund ? 0 : 77);
                const QString file = printedFile();
                const bool receipt = QString(setting) == "Receipt";
                if (&paper == &sheets[3] && !receipt) {
                    ASSERT_EQ(platform::MessageBoxSeam::shown().size(), 1);
                    EXPECT_TRUE(platform::MessageBoxSeam::shown()[0].contains("not on a receipt roll"));
                    EXPECT_TRUE(platform::MessageBoxSeam::shown()[0].contains("\"Receipt\""));
                    EXPECT_FALSE(QFileInfo::exists(file)) << "nothing is printed";
                    continue;
                }
                // A5 upright at a margin of 60 leaves too little across for the columns' words.
                if (&paper == &sheets[1] && QString(setting) == "A4" && margin == 60) {
                    ASSERT_EQ(platform::MessageBoxSeam::shown().size(), 1);
                    EXPECT_TRUE(platform::MessageBoxSeam::shown()[0].contains("too small"));
                    EXPECT_FALSE(QFileInfo::exists(file)) << "nothing is printed";
                    continue;
                }
                EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{});
                keepForALook(file, QString("table-%1-%2-%3-%4")
                                       .arg(paper.name, setting)
                                       .arg(margin)
                                       .arg(isRefund ? "refund" : "invoice")
                                       .replace(' ', '-'));
                const std::vector<PdfWord> words = pdfWords(file);
                // The receipts' own values are the receipt tests' to check.
                QStringList whole;
                if (!receipt)
                    whole << ModPrinting::amountText(big) << ModPrinting::amountText(total) << "999"
                          << "10.0%" << ModPrinting::amountText(subTotal) << ModPrinting::amountText(tax)
                          << ModPrinting::amountText(tax2) << "- " + ModPrinting::amountText(discount);
                EXPECT_EQ(printedFormFaults(file, whole), QStringList{});
                QStringList printed;
                for (const PdfWord& w : words) {
                    printed << w.text;
                    // A word's box is 1.117 times its size: none under 6 points.
                    EXPECT_GE((w.yMax - w.yMin) / 1.117, 6 - 0.05) << w.text.toStdString();
                }
                if (receipt)
                    continue;
                // Nothing of the texts is lost: their characters print in their order, a
                // word too long for a narrow column broken over its lines.
                const QString all = printed.join("");
                for (const QString& t :
                     descriptions + QStringList{colour, code, Prefs::Pref_fineprintReceipt}) {
                    qsizetype at = 0;
                    const QString letters = QString(t).remove(' ');
                    for (QChar ch : letters) {
                        const qsizetype i = at < 0 ? -1 : all.indexOf(ch, at);
                        at = i < 0 ? -1 : i + 1;
                    }
                    EXPECT_GE(at, 0) << t.toStdString();
                }
                if (!isRefund) {
                    for (const QString& word : customerWords + QStringList{"Size", "Created"})
                        EXPECT_TRUE(printed.contains(word)) << word.toStdString();
                }
                EXPECT_TRUE(printed.contains("Signature"));
            }
}
