// The comma-separated exports: exact headers, cleaned values, field counts, period ends, the
// progress bar, cancelling, a target that cannot be written, and every export read back by a
// strict standard reader.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include "ReportFixture.h"
#include "platform/CheckBox.h"

namespace {

// Comma-separated text read as the standard (RFC 4180) has it: a field in double quotes may
// hold commas, line breaks and doubled quotes; outside quotes a field holds no quote and no
// carriage return, and a record ends at CRLF or LF. ok turns false on anything else.
std::vector<QStringList> readCsv(const QString& text, bool* ok) {
    *ok = true;
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;   // the field began with a quote
    bool inQuotes = false; // inside that quote
    // Both the comma and the line end close a field through here. Clearing quoted matters as much
    // as clearing the text: left true, it would make the next plain field turn ok false.
    const auto endField = [&] {
        record << field;
        field.clear();
        quoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        // Inside quotes all but a quote is taken as it stands, so this branch has to come before
        // the line end is folded below. A quoted x, CR, LF, z keeps both line end characters. Two
        // quotes in a row give one quote and stay inside; a single one closes the quoted part.
        if (inQuotes) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                inQuotes = false;
            continue;
        }
        // CRLF is read as one line end by stepping on to its LF. A carriage return with no LF
        // after it stays in c, falls through to the last branch and turns ok false.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            c = text[++i];
        if (c == ',') {
            endField();
        } else if (c == '\n') {
            // The last field is closed before the record is stored, so a comma right before the
            // line end still yields a field: "c," gives c and an empty one. A blank line gives a
            // record of one empty field.
            endField();
            records.push_back(record);
            record.clear();
        } else if (c == '"' && field.isEmpty() && !quoted) {
            // A quote opens a quoted field just at its very start. quoted stays true after the
            // closing quote, which is how the last branch notices text that follows it.
            quoted = inQuotes = true;
        } else {
            if (quoted || c == '"' || c == '\r')
                *ok = false;
            // The wrong character is kept even though ok is now false, so a failed read still
            // returns records that can be compared: a field 12" long comes back whole.
            field += c;
        }
    }
    // The text ended before the closing quote, so everything since the opening one, line ends
    // included, has gone into one field.
    if (inQuotes)
        *ok = false;
    // A last record without a line end still counts. After a line end all three tests are false,
    // so no empty record is added. quoted is needed for a text that ends in an empty quoted field,
    // where both the field and the record are empty.
    if (!field.isEmpty() || !record.isEmpty() || quoted) {
        endField();
        records.push_back(record);
    }
    return records;
}


// Runs the exports through the report window, each test writing into a temporary folder of its
// own. The tests answer the file dialog in advance and then read the written file, the messages
// shown and the progress bar.
class ExportTest : public ReportTest {
  protected:
    // The update at the end changes user 1 and inserts nothing, so that row must be there once the
    // base set-up has run. The user's name is what the Employee column shows as Ann Lee.
    void SetUp() override {
        ReportTest::SetUp();
        Prefs::Pref_InvoicePrefix = "";
        // The comma is there on purpose: tax names become column headings, and this one has to
        // come out as G ST or it would split the heading in two.
        Prefs::Pref_TaxName = "G,ST";
        Prefs::Pref_Tax2Name = "PST";
        out_ = std::make_unique<QTemporaryDir>();
        exec("update User set FirstName = 'Ann', LastName = 'Lee' where ID = 1");
    }
    // Gives a path and creates nothing, so a test can also use it to ask whether a file was
    // written.
    QString target(const QString& name) { return QDir(out_->path()).filePath(name); }
    // Runs an export through the Export button with the row selected, into a new file.
    QStringList exportRow(const QString& row, const QString& file) {
        // The answer must be queued before the button is pressed, as the dialog is asked for the
        // file during that call. Clearing the messages first means that shown() afterwards holds
        // what this export said and nothing older.
        select(row);
        platform::FileDialogSeam::queueAnswer(target(file));
        platform::MessageBoxSeam::clearShown();
        window().PushButtonExport_Action();
        return fileLines(target(file));
    }
    // The bar is read after an export has returned, so these two give the state in which it was
    // left.
    int progressMaximum() { return window().control<QProgressBar>("ProgressBar1")->maximum(); }
    int progressValue() { return window().control<QProgressBar>("ProgressBar1")->value(); }
    QStringList shown() { return platform::MessageBoxSeam::shown(); }

    // Two sales in the period (one at its last second), one outside, one voided.
    void seedSales() {
        // The comma in the first name becomes a blank next to the one already there, so the full
        // name is expected as Bo, two blanks, Jr Smith.
        customer(7, "Bo, Jr", "Smith");
        // This sale stands at the first second of the period. The amounts agree with each other:
        // 100 plus taxes of 5 and 7 is 112, and 120 paid less 8 change is 112 again. The comma in
        // the approval code must be cleaned too.
        invoice({.id = 41, .created = "2008-03-01 00:00:00", .subTotal = 100, .tax1 = 5, .tax2 = 7, .total = 112,
                 .margin = 40, .paid = 120, .change = 8, .customer = 7, .card = "4111111111111234",
                 .approval = "A,9", .discount = 1.5});
        // Two payments by different methods, 50 and 70, make up the 120 paid. That is why Product
        // Sold is expected to call this sale Mix.
        payment(41, 0, 50);
        payment(41, 1, 70);
        // After the texts come quantity, line total, profit, discount, unit price and cost, as the
        // expected rows show: 2 at 30 make 60, and taking off 2 times 18 leaves 24.
        item(41, 1, "A-1", "Alpha, large", 2, 60, 24, 0, 30, 18);
        // The line break in the description would split the record if it reached the file. It is
        // expected as two blanks.
        item(41, 2, "B-2", "Beta\nsecond line", 1, 40, 16, 0, 40, 24);
        // No customer, no card and no payment rows: the exports must leave those fields empty and
        // still write the commas, so that the field count stays the same.
        invoice({.id = 42, .created = "2008-03-02 23:59:59", .type = 6, .subTotal = 10, .total = 10, .margin = 2,
                 .paid = 10});
        item(42, 1, "A-1", "Alpha, large", 1, 10, 2, 0, 10, 8);
        // One second after invoice 42 and already outside the period, so the pair pins down the
        // end of the last day.
        invoice({.id = 43, .created = "2008-03-03 00:00:00", .subTotal = 9, .total = 9, .paid = 9});
        payment(43, 0, 9);
        item(43, 1, "A-1", "Alpha", 1, 9, 1, 0, 9, 8);
        // The voided sale lies in the middle of the period and has a payment and an item like the
        // others, so nothing but its state can keep it out of the files.
        invoice({.id = 44, .created = "2008-03-01 12:00:00", .type = 1, .subTotal = 9, .total = 9, .paid = 9});
        payment(44, 0, 9);
        item(44, 1, "A-1", "Alpha", 1, 9, 1, 0, 9, 8);
        product(1, "A-1", "Alpha, large");
        product(2, "B-2", "Beta");
        // Both days count in full: from 00:00:00 on the first to 23:59:59 on the second, which
        // takes in invoices 41 and 42.
        setPeriod(QDate(2008, 3, 1), QDate(2008, 3, 2));
    }

    // Created in SetUp and owned by the fixture, so the folder and the files in it are removed
    // when the test is over.
    std::unique_ptr<QTemporaryDir> out_;
};

TEST_F(ExportTest, ProductCollectionTenOrSeventeenCleanedFields) {
    product(1, "A-1", "Alpha, large");
    // Marked as deleted, so it must not appear: the expected file has the heading and one product.
    product(2, "B-2", "Gone", true);
    EXPECT_EQ(exportRow("Export Product Collection", "p.csv"),
              (QStringList{"Family,Category,Barcode,Product Code,Description,Color,Size,Consignment,Cost,"
                           "Selling Price",
                           "Fam,Cat,B1,A-1,Alpha  large,Red,M,0,2.50,10.00"}));
    EXPECT_EQ(shown(), QStringList{"Export Done"});
    // The same row again, now with the box for all fields ticked. The ten columns from before come
    // first, unchanged, and seven more follow.
    select("Export Product Collection");
    window().control<platform::CheckBox>("cbExportProduct_All_Fields")->setValue(true);
    platform::FileDialogSeam::queueAnswer(target("all.csv"));
    window().PushButtonExport_Action();
    const QStringList all = fileLines(target("all.csv"));
    // The lines below index into the list, so a wrong size has to stop the test here.
    ASSERT_EQ(all.size(), 2);
    // Splitting at commas counts the fields correctly here because none of these headings is
    // quoted or holds a comma.
    EXPECT_EQ(all[0].split(',').size(), 17);
    EXPECT_EQ(all[1], "Fam,Cat,B1,A-1,Alpha  large,Red,M,0,2.50,10.00,1.00,2.00,15.0,1,0,0,0.4");
}

TEST_F(ExportTest, CustomerInformationKeepsOneLinePerCustomer) {
    // The address has both characters that need cleaning. The line break becomes two blanks; the
    // comma becomes one, beside the blank that followed it.
    customer(1, "Ann", "Lee", "ann@example.com", "1 Main St\nSpringfield, IL");
    customer(2, "Old", "Gone", "", "", true);
    EXPECT_EQ(exportRow("Export Customer Information", "c.csv"),
              (QStringList{"id,First Name,Last Name,Email Address,Phone Number,Address,Creation Date,Company, ID "
                           "Number,Issued/Renewed,Expires",
                           "1,Ann,Lee,ann@example.com,555-0100,1 Main St  Springfield  IL,2008-01-02 10:00:00,Acme,"
                           "X1,2007-01-01,2012-01-01"}));
}

TEST_F(ExportTest, SalesRecordOneAndOneOneAreCleanedAndMasked) {
    // With an empty prefix the number is just its seven digits, 0000041. The card shows its last
    // four digits behind twelve stars, and invoice 42, which has no customer, ends in a comma with
    // nothing after it.
    seedSales();
    const QStringList one = exportRow("Export Sales Record (1)", "s1.csv");
    EXPECT_EQ(one, (QStringList{"Invoice Number,Creation Date,Payment Type,Card Number,Approval Code,"
                                "Invoice SubTotal,Invoice Total,Profit,Employee,CustomerID",
                                "0000041,2008-03-01 00:00:00,Mix,************1234,A 9,100.00,112.00,40.00,Ann Lee,7",
                                "0000042,2008-03-02 23:59:59,Mix,,,10.00,10.00,2.00,Ann Lee,"}));
    // In this export the bar counts invoices: two were written, and the bar must end full.
    EXPECT_EQ(progressMaximum(), 2);
    EXPECT_EQ(progressValue(), 2);
    // Once a prefix is set, it is joined to the number with a dash, giving I-0000041.
    Prefs::Pref_InvoicePrefix = "I";
    const QStringList extended = exportRow("Export Sales Record (1.1)", "s11.csv");
    EXPECT_EQ(extended,
              (QStringList{"Invoice Number,Creation Date,Payment Type,Card Number,Approval Code,Invoice Discount,"
                           "Invoice SubTotal,G ST,PST,Invoice Total,Profit,Employee,Customer",
                           "I-0000041,2008-03-01 00:00:00,Mix,************1234,A 9,1.50,100.00,5.00,7.00,112.00,40.00,"
                           "Ann Lee,Bo  Jr Smith",
                           "I-0000042,2008-03-02 23:59:59,Mix,,,0.00,10.00,0.00,0.00,10.00,2.00,Ann Lee,"}));
    // QString::split keeps empty parts, so the empty card, approval and customer of invoice 42 are
    // counted and both sales must reach 13 like the heading.
    for (const QString& l : extended)
        EXPECT_EQ(l.split(',').size(), 13);
}

TEST_F(ExportTest, SalesRecordTwoListsEverySoldLineOfThePeriod) {
    seedSales();
    // There is one row per item, and the invoice's own figures are repeated on each: 100.00 and
    // 112.00 stand on both rows of invoice 41. Here the invoice number is written without leading
    // zeros.
    EXPECT_EQ(exportRow("Export Sales Record (2)", "s2.csv"),
              (QStringList{"Invoice Number,Creation Date,Invoice SubTotal,Invoice Total,Product Code,Description,"
                           "Qty,Selling Price,Discount,Total",
                           "41,2008-03-01 00:00:00,100.00,112.00,A-1,Alpha  large,2,30.00,0.00,60.00",
                           "41,2008-03-01 00:00:00,100.00,112.00,B-2,Beta  second line,1,40.00,0.00,40.00",
                           "42,2008-03-02 23:59:59,10.00,10.00,A-1,Alpha  large,1,10.00,0.00,10.00"}));
    const QStringList extended = exportRow("Export Sales Record (2.1)", "s21.csv");
    // The heading plus three sold lines, two of invoice 41 and one of 42.
    ASSERT_EQ(extended.size(), 4);
    EXPECT_EQ(extended[0], "Invoice Number,Creation Date,Invoice Discount,Invoice SubTotal,G ST,PST,Invoice Total,"
                           "Product Code,Description,Qty,Item Price,Item Discount,Item Total");
    // The second line of invoice 41, to show that the invoice's discount and both taxes are
    // repeated on later rows and not just on the first.
    EXPECT_EQ(extended[2], "41,2008-03-01 00:00:00,1.50,100.00,5.00,7.00,112.00,B-2,Beta  second line,1,40.00,0.00,40.00");
}

TEST_F(ExportTest, ProductSoldGivesOneRowPerSaleLine) {
    seedSales();
    // These settings give the column headings. The comma in the colour's name must be cleaned in
    // the heading just as it is in stored text.
    Prefs::Pref_NewProductCodeName = "Code";
    Prefs::Pref_NewDescriptionName = "Desc";
    Prefs::Pref_NewColorName = "Colour, shade";
    Prefs::Pref_NewSizeName = "Size";
    Prefs::Pref_ProductCustomizeField1 = "F1";
    Prefs::Pref_ProductCustomizeField2 = "F2";
    Prefs::Pref_ProductCustomizeField5 = "F5";
    const QStringList l = exportRow("Export Product Sold", "ps.csv");
    // Cost and price are per piece while total and profit are for the line. The last column is Mix
    // for both rows of invoice 41 and empty for 42, which has no payments.
    EXPECT_EQ(l, (QStringList{"Invoice Number,Creation Date,Code,Desc,Colour  shade,Size,F1,F2,F5,Cost,"
                              "Selling Price,Qty,Discount,Total,Profit,Payment Type",
                              "0000041,2008-03-01 00:00:00,A-1,Alpha  large,Red,M,c1,c2,c5,18.00,30.00,2,0.00,60.00,24.00,Mix",
                              "0000041,2008-03-01 00:00:00,B-2,Beta  second line,Red,M,c1,c2,c5,24.00,40.00,1,0.00,40.00,"
                              "16.00,Mix",
                              "0000042,2008-03-02 23:59:59,A-1,Alpha  large,Red,M,c1,c2,c5,8.00,10.00,1,0.00,10.00,2.00,"}));
    // Here the bar counts sale lines and not invoices: two of invoice 41 and one of 42.
    EXPECT_EQ(progressMaximum(), 3);
    // A sale paid one way names its method.
    setPeriod(QDate(2008, 3, 3), QDate(2008, 3, 3));
    // The third of March holds just invoice 43, with a single payment of method 0, so the last row
    // of the file is that sale.
    EXPECT_TRUE(exportRow("Export Product Sold", "cash.csv").last().endsWith(",Cash"));
}

// Tests the reader above on its own, without a window. The read-back test below relies on its ok
// flag, so it has to be shown to refuse bad text as well as to accept good text.
TEST(CsvReader, FollowsTheStandard) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<QStringList> records;
    };
    // The first two cases are well formed. The other four break one rule each: a quote inside a
    // plain field, a quote left open, text after a closing quote, and a lone carriage return.
    // Their records are compared too, since the reader returns what it could collect.
    const Case cases[] = {
        {"a,b\r\nc,\n", true, {{"a", "b"}, {"c", ""}}},
        {"\"x,\"\"y\"\"\r\nz\",1\n", true, {{"x,\"y\"\r\nz", "1"}}},
        {"12\" long,b\n", false, {{"12\" long", "b"}}},
        {"\"open,b\nc\n", false, {{"open,b\nc\n"}}},
        {"\"a\"b,c\n", false, {{"ab", "c"}}},
        {"a\rb\n", false, {{"a\rb"}}},
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ(readCsv(QString::fromUtf8(c.text), &ok), c.records) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

// Sends awkward text through all seven exports and reads the files back field by field. A quoting
// mistake would show as a false ok, a wrong number of records or fields, or changed text.
TEST_F(ExportTest, EveryExportReadsBackThroughAStandardReader) {
    // Stored text and what a reader gets back from the file: commas and line ends cleaned as
    // always, quotes and carriage returns whole.
    struct Value {
        QString stored, readBack;
    };
    // In the value with CRLF just the line feed is replaced, by two blanks. The carriage return
    // stays, and the reader accepts it solely because the field is quoted. The values of one and
    // two quotes check that quotes are doubled even when there is no other text.
    const Value values[] = {
        {"\"Classic\" tee, 12\" long", "\"Classic\" tee  12\" long"},
        {"\"", "\""},
        {"\"\"", "\"\""},
        {"Storgatan 1\r\nGöteborg", "Storgatan 1\r  Göteborg"},
        {"Crème brûlée\nÅre", "Crème brûlée  Åre"},
        {"Ελληνικά «Α», Кириллица", "Ελληνικά «Α»  Кириллица"},
        {"متجر \"الشارع\"", "متجر \"الشارع\""},
        {"Plain", "Plain"},
    };
    const int n = static_cast<int>(std::size(values));
    // Each value gets a customer, a product, an invoice, a payment and an item under the same
    // number. So each export must give one record per value, in the same order, and record i can
    // be checked against values[i - 1].
    for (int i = 1; i <= n; ++i) {
        const QString& v = values[i - 1].stored;
        customer(i, v, v, "", v);
        product(i, v, v);
        invoice({.id = i, .created = "2008-03-01 10:00:00", .total = 1, .customer = i});
        payment(i, 0, 1);
        item(i, i, v, v, 1, 1, 0);
    }
    setPeriod(QDate(2008, 3, 1), QDate(2008, 3, 1));
    // Quotes and a comma in the settings, so that the headings go through the same cleaning and
    // quoting as the rows.
    Prefs::Pref_TaxName = "\"VAT\"";
    Prefs::Pref_Tax2Name = "Moms, 25%";
    Prefs::Pref_NewColorName = "Colour \"shade\"";

    // Each export: its file, a header field that the settings gave, and the columns that hold
    // the stored text (the customer's name twice over in the extended sales record).
    struct Export {
        const char* row;
        int headerColumn;
        const char* headerText;
        std::vector<int> textColumns;
        // Stays -1 for an export without a column that joins first and last name.
        int nameColumn = -1;
    };
    // Columns are counted from 0. In the customer export 1, 2 and 5 are first name, last name and
    // address. Sales Record (1) has none of the stored texts, so for it the heading and the field
    // counts are what is checked.
    const Export exports[] = {
        {"Export Customer Information", 1, "First Name", {1, 2, 5}},
        {"Export Product Collection", 4, "Description", {3, 4}},
        {"Export Sales Record (1)", 0, "Invoice Number", {}},
        {"Export Sales Record (1.1)", 7, "\"VAT\"", {}, 12},
        {"Export Sales Record (2)", 5, "Description", {4, 5}},
        {"Export Sales Record (2.1)", 5, "Moms  25%", {7, 8}},
        {"Export Product Sold", 4, "Colour \"shade\"", {2, 3}},
    };
    for (const Export& e : exports) {
        select(e.row);
        // The same file name is used for all exports, so each one must replace what the one before
        // it wrote. Leftover records would break the count below.
        platform::FileDialogSeam::queueAnswer(target("read.csv"));
        window().PushButtonExport_Action();
        QFile file(target("read.csv"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << e.row;
        bool ok = false;
        const std::vector<QStringList> records = readCsv(QString::fromUtf8(file.readAll()), &ok);
        EXPECT_TRUE(ok) << e.row;
        // Eight values and the heading make nine records. A line break that got through unquoted
        // would give more. The test stops here because the records are indexed below.
        ASSERT_EQ(records.size(), static_cast<size_t>(n + 1)) << e.row;
        EXPECT_EQ(records[0][e.headerColumn], e.headerText) << e.row;
        for (int i = 1; i <= n; ++i) {
            // Record 0 is the heading, so the data starts at 1.
            const QStringList& r = records[i];
            EXPECT_EQ(r.size(), records[0].size()) << e.row << " record " << i;
            for (int column : e.textColumns)
                EXPECT_EQ(r.value(column), values[i - 1].readBack) << e.row << " record " << i << " column " << column;
            // First and last name were stored with the same text, so the joined name is that text
            // twice with a blank between: Plain Plain.
            if (e.nameColumn >= 0) {
                EXPECT_EQ(r.value(e.nameColumn), values[i - 1].readBack + " " + values[i - 1].readBack)
                    << e.row << " record " << i;
            }
        }
    }
}

TEST_F(ExportTest, CancelWritesNothingAndFailuresKeepTheOldFile) {
    seedSales();
    select("Export Sales Record (2)");
    platform::MessageBoxSeam::clearShown();
    // The cancelled dialog must give no message at all, neither of success nor of failure. The row
    // stays selected for the two attempts that follow.
    window().PushButtonExport_Action(); // no answer queued: the dialog is cancelled
    EXPECT_TRUE(shown().isEmpty());

    // A target nobody may write (the system's own read-only files): a message, no "Export Done".
    if (QFileInfo("/proc/version").exists()) {
        // The content is read before and after the attempt to show that it was left alone. On a
        // system without this file the whole block is skipped.
        const QStringList before = fileLines("/proc/version");
        platform::FileDialogSeam::queueAnswer("/proc/version");
        window().PushButtonExport_Action();
        // The messages were cleared before the cancelled attempt, which added none, so the one
        // found here belongs to this export.
        ASSERT_EQ(shown().size(), 1);
        EXPECT_TRUE(shown()[0].contains("could not be")) << shown()[0].toStdString();
        EXPECT_EQ(fileLines("/proc/version"), before);
    }
    // A folder that is not there.
    platform::MessageBoxSeam::clearShown();
    // The temporary folder has no such subfolder, and the export is expected to report that and
    // not to create it.
    platform::FileDialogSeam::queueAnswer(target("no/such/folder.csv"));
    window().PushButtonExport_Action();
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown()[0].contains("could not be created"));
}

TEST_F(ExportTest, CloseDuringAnExportStopsItAndKeepsTheOldFile) {
    seedSales();
    const QString path = target("old.csv");
    {
        // The inner block closes the file before the export starts, so the old text is on disk and
        // the test holds no handle on it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old\n");
    }
    select("Export Sales Record (2)");
    platform::MessageBoxSeam::clearShown();
    platform::FileDialogSeam::queueAnswer(path);
    // A QPointer turns null when its object is deleted, which is how the last check can tell that
    // the window is gone without touching freed memory.
    QPointer<WindowReport> w = &window();
    // Close is pressed while the export runs (the first time it lets events through).
    QTimer::singleShot(0, w, [w] { w->PushButtonExit_Action(); });
    w->PushButtonExport_Action();
    // A stopped export says nothing: neither Export Done nor an error.
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(fileLines(path), QStringList{"old"});
    // The folder must hold nothing but the old file, so no partly written file may be left beside
    // it.
    EXPECT_EQ(QDir(out_->path()).entryList(QDir::Files), QStringList{"old.csv"});
    // Objects given to deleteLater go when their DeferredDelete event is delivered. No event loop
    // runs in the test at this point, so it delivers those events itself before looking at the
    // pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << "the window closes once the export has stopped";
}

TEST_F(ExportTest, ExportWithNoRowSelectedDoesNothing) {
    // The answer is queued although no dialog is expected. If one opened after all, it would get a
    // usable path, and the checks below would notice the dialog or the file.
    platform::FileDialogSeam::queueAnswer(target("x.csv"));
    window().PushButtonExport_Action();
    EXPECT_FALSE(QFile::exists(target("x.csv")));
    EXPECT_TRUE(platform::FileDialogSeam::shown().isEmpty());
}

} // namespace
