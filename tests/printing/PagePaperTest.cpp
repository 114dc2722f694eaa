// The page invoice on every page paper the print dialog offers, both ways, at the margins and
// font steps a shop may set, in both date forms: it prints readably, keeping the customer whole,
// no page empty or holding only its header, the memo apart from the fine print, or it is
// refused with one message naming the paper and no file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include "PrintingFixture.h"
#include "platform/MessageBox.h"
#include "support/LocalSettings.h"
#include "support/PdfText.h"
#include "support/PrintedForm.h"

namespace {

class PagePaperTest : public PrintingFixture {
  protected:
    void SetUp() override {
        PrintingFixture::SetUp();
        ASSERT_TRUE(out_.isValid());
    }
    QTemporaryDir out_;
};

// The paper as it lies, whatever the setting: the setting's A5 turns the job, so the paper handed
// to it is the other way round.
QPageSize paperLying(double width, double height, bool turnedBySetting) {
    return turnedBySetting ? QPageSize(QSizeF(height, width), QPageSize::Point, "custom")
                           : QPageSize(QSizeF(width, height), QPageSize::Point, "custom");
}

TEST_F(PagePaperTest, InvoiceKeepsItsCustomerPagesAndFootOrIsRefused) {
    setUpRealShopCompany();
    Prefs::Pref_PrintProductCode = Prefs::Pref_PrintProductColor = Prefs::Pref_PrintProductSize = true;
    Prefs::Pref_PrintDiscountValue = true;
    Prefs::Pref_fineprintReceipt = QString::fromUtf8(
        "Öppet köp i 30 dagar mot kvitto. Reklamation enligt konsumentköplagen; spara fakturan som garantibevis.");
    addCustomer(77, "Margareta", QString::fromUtf8("Österberg"), QString::fromUtf8("Norrlands Bygg AB"),
                QString::fromUtf8("Box 4471, Hus C plan 3\nIndustrivägen 7\n931 36 Skellefteå"));
    addProduct(5, QString::fromUtf8("Mörkblå/Ljusgrå"), "XXL/52/54");
    Invoice inv = sale(0, 1380, 345, 1725, 1800, 75);
    inv.Memo = QString::fromUtf8("Levereras till baksidan, ring Sven före lossning");
    inv.CreditCardNumber = "4111111111111111";
    inv.ApprovalCode = "AP-4471";
    storeInvoice(31, inv); // created on the 5th: a single-digit day
    addLine(31, "SKR-18V-2B", QString::fromUtf8("Skruvdragare 18V med två batterier"), 2, 490, 980, "0", 0, 5);
    addLine(31, "GL-EK-240", "Golvlist ek 12x42 mm obehandlad", 4, 100, 400, "0", 0, 5);
    addPayment(31, 0, 1000);
    addPayment(31, 1, 500);
    addPayment(31, 2, 300);
    const QStringList customer = QString::fromUtf8("Ship To: Norrlands Bygg AB Margareta Österberg Box 4471, "
                                                   "Hus C plan 3 Industrivägen 7 931 36 Skellefteå")
                                     .split(' ');
    // Each page shows one of these: an item, a payment, or the totals.
    const QStringList pageContent{"Skruvdragare", "Golvlist", "Ref:", "Subtotal"};

    // A word printed whole, or broken only after its slashes into parts that print whole, in
    // their order.
    const auto keptWhole = [](const QStringList& printed, const QString& word) {
        qsizetype at = 0;
        for (const QString& p : printed)
            if (at < word.size() && word.mid(at).startsWith(p) &&
                (at + p.size() == word.size() || p.endsWith('/')))
                at += p.size();
        return at == word.size();
    };

    struct Paper {
        const char* name;
        double width, height; // as it lies
        int refusedFrom;      // the least margin at which it is refused
    };
    const Paper papers[] = {{"A4 portrait", 595, 842, 99},      {"A4 landscape", 842, 595, 99},
                            {"A5 portrait", 420, 595, 60},      {"A5 landscape", 595, 420, 99},
                            {"A6 portrait", 298, 420, 0},       {"A6 landscape", 420, 298, 0},
                            {"Letter portrait", 612, 792, 99},  {"Letter landscape", 792, 612, 99},
                            {"100 x 300 mm", 283, 850, 0}}; // a page, not a roll
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Swedish, QLocale::Sweden)}) {
        ScopedLocale dates(locale);
        for (const Paper& paper : papers)
            for (int margin : {0, 30, 60})
                for (const char* setting : {"A4", "A5"})
                    for (int step : {-2, 2}) {
                        SCOPED_TRACE(QString("%1, margin %2, %3 setting, step %4, %5")
                                         .arg(paper.name)
                                         .arg(margin)
                                         .arg(setting)
                                         .arg(step)
                                         .arg(locale.name())
                                         .toStdString());
                        Prefs::Pref_PageSize = setting;
                        Prefs::Pref_PrintMargin = margin;
                        Prefs::Pref_InvoiceFontSizeAdjustment = step;
                        platform::PrintSeam::sendToPdf(
                            out_.path(), paperLying(paper.width, paper.height, QString(setting) == "A5"));
                        platform::MessageBoxSeam::clearShown();
                        ModPrinting::printInvoice(31, 77);
                        const QString file = platform::PrintSeam::pdfFiles().value(0);
                        if (margin >= paper.refusedFrom) {
                            ASSERT_EQ(platform::MessageBoxSeam::shown().size(), 1);
                            EXPECT_TRUE(platform::MessageBoxSeam::shown()[0].startsWith(
                                "An invoice does not fit readably on this page"));
                            EXPECT_FALSE(QFileInfo::exists(file)) << "nothing is printed";
                            continue;
                        }
                        ASSERT_EQ(platform::MessageBoxSeam::shown(), QStringList{});
                        // Kept for a look when the test run names a folder for them.
                        if (const QString keep = qEnvironmentVariable("TILLVIK_TEST_ARTIFACTS");
                            !keep.isEmpty() && QDir().mkpath(keep))
                            QFile::copy(file, QDir(keep).filePath(QString("paper-%1-m%2-%3-s%4-%5.pdf")
                                                                      .arg(paper.name)
                                                                      .arg(margin)
                                                                      .arg(setting)
                                                                      .arg(step)
                                                                      .arg(locale.name())
                                                                      .replace(' ', '-')));
                        EXPECT_EQ(pdfPageSize(file).toSize(), QSize(paper.width, paper.height));
                        const std::vector<PdfWord> words = pdfWords(file);
                        EXPECT_EQ(printedFormFaults(file, {"$1,725.00", "$1,380.00", "$345.00", "$75.00",
                                                           "$1,800.00"}),
                                  QStringList{});
                        QStringList printed;
                        std::vector<bool> pageHolds(static_cast<size_t>(pdfPages(file)) + 1, false);
                        for (const PdfWord& w : words) {
                            printed << w.text;
                            EXPECT_GE((w.yMax - w.yMin) / 1.117, 6 - 0.05) << w.text.toStdString();
                            EXPECT_NE(w.text, QString(QChar(0x2026))) << "a heading cut to nothing";
                            if (pageContent.contains(w.text))
                                pageHolds[static_cast<size_t>(w.page)] = true;
                        }
                        for (const QString& word : customer)
                            EXPECT_TRUE(printed.contains(word)) << word.toStdString();
                        for (size_t p = 1; p < pageHolds.size(); ++p)
                            EXPECT_TRUE(pageHolds[p]) << "page " << p << " holds only its header";
                        for (const char* word : {"SKR-18V-2B", "Mörkblå/Ljusgrå", "XXL/52/54", "Skruvdragare",
                                                 "obehandlad", "Levereras", "Memo", "Signature", "Change"})
                            EXPECT_TRUE(keptWhole(printed, QString::fromUtf8(word))) << word;
                    }
    }
}

} // namespace
