// What every print shares: the printing flag on every path, the outcomes of opening a job, the
// shop's printed words on every page, the title, and missing rows printing empty fields.
#include <functional>

#include "PrintingFixture.h"
#include "platform/MessageBox.h"

namespace {

// Every test here starts from the same stored sale, invoice 42, and the tests look for its number
// as 0000042. Number 4711 is left unused, so it can stand for an invoice that does not exist.
class PrintingFrameTest : public PrintingFixture {
  protected:
    void SetUp() override {
        PrintingFixture::SetUp();
        // The amounts agree with one another: subtotal 10 and tax 1 give 11, and 20 paid leaves 9
        // in change. The base SetUp must have run first, because it prepares the database and the
        // cashier the invoice is booked on.
        storeInvoice(42, sale(0, 10, 1, 11, 20, 9));
        addLine(42, "C1", "Item", 1, 10, 10);
        addPayment(42, 0, 20);
    }
    // Adds the row counts of the three tables a sale is stored in, so one number taken before and
    // after printing shows whether a print added or removed rows.
    int storedRows() {
        return count("select (select count(*) from Invoice) + (select count(*) from InvoiceItem) + "
                     "(select count(*) from Payment)");
    }
};

using PrintCall = std::function<void(int, int)>;

// Runs each of the four print functions through each of the five outcomes, 20 calls in all. The
// flag must be down after every one, whether the job opened or not.
TEST_F(PrintingFrameTest, FlagIsClearedAndOutcomesReportedOnEveryPath) {
    struct Outcome {
        const char* name;
        std::function<void()> arrange;
        int invoiceID;
        const char* message; // part of the one message shown, or null for none
    };
    const std::vector<Outcome> outcomes = {
        {"printed", [] { platform::PrintSeam::sendToRecorder(); }, 42, nullptr},
        {"cancelled", [] { platform::PrintSeam::answerCancelled(); }, 42, nullptr},
        {"no printer", [] { platform::PrintSeam::answerNoPrinter(); }, 42, "No printer is available"},
        {"refused", [] { platform::PrintSeam::answerFailed("Printer is out of paper."); }, 42,
         "Printer is out of paper."},
        {"invoice missing", [] { platform::PrintSeam::sendToRecorder(); }, 4711, nullptr},
    };
    const std::vector<std::pair<const char*, PrintCall>> calls = {
        {"printInvoice", ModPrinting::printInvoice},
        {"printThermalReceipt", ModPrinting::printThermalReceipt},
        {"printThermalReceiptRefund", ModPrinting::printThermalReceiptRefund},
        {"printInvoiceRefund", ModPrinting::printInvoiceRefund},
    };
    const int before = storedRows();
    for (const auto& [callName, call] : calls)
        for (const Outcome& o : outcomes) {
            // Arranging comes before the call, as it decides how the job opens. It also starts a
            // new list of requests: exactly one is expected after each call, although the loop
            // itself clears none.
            o.arrange();
            platform::MessageBoxSeam::clearShown();
            ModPrinting::isPrinting = false;
            call(o.invoiceID, 0);
            EXPECT_FALSE(ModPrinting::isPrinting) << callName << " " << o.name;
            const QStringList shown = platform::MessageBoxSeam::shown();
            if (o.message) {
                // An assertion rather than an expectation, since the next lines index the first
                // message.
                ASSERT_EQ(shown.size(), 1) << callName << " " << o.name;
                EXPECT_TRUE(shown[0].contains(o.message)) << shown[0].toStdString();
                EXPECT_TRUE(shown[0].contains("saved")) << shown[0].toStdString();
            } else {
                EXPECT_TRUE(shown.isEmpty()) << callName << " " << o.name;
            }
            ASSERT_EQ(platform::PrintSeam::requests().size(), 1u);
            // Only a job that opened leaves a recording. A missing invoice still opens one and
            // prints empty fields, while cancelled, no printer and refused leave none. The names
            // are compared as std::string because comparing the char pointers would not compare
            // the text.
            EXPECT_EQ(platform::PrintSeam::recordings().size(),
                      std::string(o.name) == "printed" || std::string(o.name) == "invoice missing" ? 1u : 0u);
        }
    EXPECT_EQ(storedRows(), before); // printing writes nothing
}

TEST_F(PrintingFrameTest, StoredInvoicesPrintByTypeOnThePrinterThePageSizeChooses) {
    struct Case {
        const char* pageSize;
        int type;
        const char* expected; // a text only that document prints; null: nothing is printed
    };
    // The three spellings of receipt show that case does not matter. The stored row is of type 0
    // throughout, so the form follows the type passed in: 3 gives a refund form, and 1 and 2 open
    // no job.
    for (const Case& c :
         {Case{"RECEIPT", 0, "Invoice  0000042"}, Case{"receipt", 4, "Invoice  0000042"},
          Case{"A4", 5, "Helped by:"}, Case{"A5", 6, "Helped by:"}, Case{"Receipt", 3, "Refund  0000042"},
          Case{"A4", 3, "Invoice (Refund)"}, Case{"A4", 1, nullptr}, Case{"RECEIPT", 2, nullptr}}) {
        Prefs::Pref_PageSize = c.pageSize;
        // Needed in each round: the cases that print nothing expect an empty request list, and the
        // case before them has printed.
        platform::PrintSeam::sendToRecorder();
        ModPrinting::printStoredInvoice(c.type, 42, 0);
        if (!c.expected) {
            EXPECT_TRUE(platform::PrintSeam::requests().empty()) << c.pageSize << " " << c.type;
            continue;
        }
        EXPECT_TRUE(hasText(c.expected)) << c.pageSize << " " << c.type;
    }
}

// The three jobs run without arranging the recorder again, so their requests collect in call order
// and can be checked by index.
TEST_F(PrintingFrameTest, DialogSettingAndOrientationReachTheJob) {
    Prefs::Pref_ShowPrintDialog = true;
    Prefs::Pref_PageSize = "A5";
    ModPrinting::printInvoice(42, 0);
    Prefs::Pref_ShowPrintDialog = false;
    ModPrinting::printThermalReceipt(42, 0);
    ModPrinting::printInvoiceRefund(42, 0);
    const auto& asked = platform::PrintSeam::requests();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_TRUE(asked[0].showDialog);
    EXPECT_TRUE(asked[0].landscape);
    EXPECT_FALSE(asked[1].showDialog);
    EXPECT_FALSE(asked[1].landscape); // receipts are always portrait
    EXPECT_TRUE(asked[2].landscape);
}

TEST_F(PrintingFrameTest, PrintedWordsReplaceBuiltInTextsOnEveryPage) {
    // With the line from SetUp this makes 25 items, enough to run onto a second page.
    for (int i = 2; i <= 25; ++i)
        addLine(42, QString("C%1").arg(i), "Item", 1, 1, 1);
    useWord(8, "Artikel");
    useWord(3, "Wechselgeld");
    useWord(16, ""); // in use and empty: prints nothing there
    ModPrinting::printInvoice(42, 0);
    ASSERT_GE(rec().pageCount(), 2);
    const auto artikel = textsEqual("Artikel");
    // One heading per page, so the second match must be the one on page 2; pages count from 1.
    ASSERT_EQ(artikel.size(), static_cast<size_t>(rec().pageCount()));
    EXPECT_EQ(artikel[1].page, 2);
    EXPECT_FALSE(hasText("Description"));
    EXPECT_TRUE(hasText("Wechselgeld"));
    EXPECT_FALSE(hasText("Helped by:"));
    // An empty text cannot be told apart by its words, so it is looked for by its place: x 6 and y
    // 732, which is 110 above the foot of a page 842 high.
    bool emptyWordDrawn = false;
    for (const GraphicsCall& t : rec().texts())
        emptyWordDrawn |= t.text.isEmpty() && t.x == 6 && t.y == 842 - 110;
    EXPECT_TRUE(emptyWordDrawn);
    // Word 12 falls back to "Quantity" on the sale invoice and to "Qty" on the refund form.
    EXPECT_TRUE(hasText("Quantity"));
    // Each print makes a new recording and the text helpers read only the last one, so the checks
    // below no longer see the sale invoice. The match is on the whole text, so "Quantity" would
    // not pass for "Qty".
    ModPrinting::printInvoiceRefund(42, 0);
    EXPECT_TRUE(hasText("Qty"));
    EXPECT_TRUE(hasText("Artikel"));
    useWord(12, "Menge");
    ModPrinting::printInvoiceRefund(42, 0);
    EXPECT_TRUE(hasText("Menge"));
    // A row switched off again gives the built-in word back.
    ModDatabase::updateLanguage(8, "Artikel", false);
    ModPrinting::printThermalReceipt(42, 0);
    EXPECT_TRUE(hasText("Description"));
}

TEST_F(PrintingFrameTest, TitleFollowsTheDocumentType) {
    Prefs::Pref_CustomInvoiceName = "Kvitto";
    struct Case {
        int type;
        QString receiptTitle, refundTitle;
    };
    // The receipt title is the document name, two spaces and the number padded to seven digits.
    // Type 3 has no name, which leaves just the spaces and the number, and its refund form carries
    // no title.
    for (const Case& c : {Case{0, "Invoice  0000042", "Invoice (Refund)"},
                          Case{1, "Sales Ticket  0000042", "Sales Ticket (Refund)"},
                          Case{2, "Kvitto  0000042", "Kvitto (Refund)"}, Case{3, "  0000042", ""}}) {
        Prefs::Pref_InvoiceType = c.type;
        ModPrinting::printThermalReceipt(42, 0);
        EXPECT_TRUE(hasText(c.receiptTitle)) << c.type;
        ModPrinting::printInvoiceRefund(42, 0);
        if (!c.refundTitle.isEmpty()) {
            EXPECT_TRUE(hasText(c.refundTitle)) << c.type;
        } else {
            // Searches for the ending inside any text, so a title with some other name in front
            // would be caught too.
            EXPECT_FALSE(hasText("(Refund)", true));
        }
    }
}

// A number without a row still prints a form: the number itself comes from the argument, amounts
// become zero, and the date and payment methods stay empty.
TEST_F(PrintingFrameTest, MissingInvoicePrintsEmptyFields) {
    ModPrinting::printInvoice(4711, 3);
    EXPECT_TRUE(hasText("0004711"));
    EXPECT_TRUE(hasText("Created ")); // no date
    EXPECT_TRUE(hasText("$0.00"));
    ModPrinting::printThermalReceipt(4711, 0);
    EXPECT_TRUE(hasText("Payment ()"));
    ModPrinting::printThermalReceiptRefund(4711, 0);
    EXPECT_TRUE(hasText("Refund  0004711"));
}

} // namespace
