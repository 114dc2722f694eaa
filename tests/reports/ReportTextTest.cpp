// Every text report's whole text on one small shop of non-ASCII names (Swedish, French, Greek,
// Cyrillic, Arabic, a character outside the BMP), negative and very large amounts, and an empty
// period, compared with the text kept in tests/reports/texts/. A report whose text changes shows
// the first line that differs.
//
// TILLVIK_WRITE_REPORT_TEXTS=1 writes the texts instead of comparing them (for a deliberate change
// of a report's text, to be read over before it is committed), under a locale whose short date is
// not the SQL date, so that only the shop's days become markers.
#include <algorithm>
#include <functional>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include "ReportFixture.h"
#include "platform/CheckBox.h"
#include "platform/RadioButton.h"

namespace {

struct Case {
    const char* name;
    void (WindowReport::*report)();
    bool combine;
};

// Every report over the shop's month, the stock reports per cost and combined.
const Case kEveryReport[] = {
    {"sales", &WindowReport::viewSalesReport, false},
    {"employees", &WindowReport::viewEmployeeReport, false},
    {"tax", &WindowReport::viewTax, false},
    {"refund", &WindowReport::viewRefundReport, false},
    {"outstanding", &WindowReport::viewOutstandingInvoiceReport, false},
    {"product-sold-1", &WindowReport::viewProductSold, false},
    {"product-sold-1.1", &WindowReport::viewProductSold4, false},
    {"product-sold-2", &WindowReport::viewVarnholtReport, false},
    {"product-sold-3", &WindowReport::viewProductSold3, false},
    {"percent-of-sales", &WindowReport::viewPercentOfSales, false},
    {"consignment", &WindowReport::viewConsignmentSalesReport, false},
    {"purchase-orders", &WindowReport::viewMonthlyPurchase, false},
    {"inventory-creation", &WindowReport::viewInventory, false},
    {"stock-per-cost", &WindowReport::viewStock_1, false},
    {"stock-combined", &WindowReport::viewStock_1, true},
    {"stock-by-cell-per-cost", &WindowReport::viewStock_2, false},
    {"stock-by-cell-combined", &WindowReport::viewStock_2, true},
    {"count-sheet", &WindowReport::viewCountSheet_1, false},
    {"count-sheet-by-cell", &WindowReport::viewCountSheet_2, false},
    {"watch-list", &WindowReport::viewInventoryWatchList, false},
    {"product-collection", &WindowReport::viewProductionCollection, false},
};

class ReportTextTest : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        Prefs::CompanyName = "Åhléns Östra";
        Prefs::Pref_CurrencySign = "kr ";
        Prefs::Pref_NewProductCodeName = "Kod";
        Prefs::Pref_NewDescriptionName = "Beskrivning";
        Prefs::Pref_NewColorName = "Färg";
        Prefs::Pref_NewSizeName = "Storlek";
        Prefs::Pref_ProductCustomizeField1 = "Fält1";
        Prefs::Pref_ProductCustomizeField5 = "Fält5";
        Prefs::Pref_HideDecimal = false;
        Prefs::Pref_TaxOption1 = false;
        Prefs::Pref_TaxRate = 1.25;
        Prefs::Pref_UseTax2 = false;
        makeShop();
        setPeriod(QDate(2008, 3, 1), QDate(2008, 3, 31));
        for (const char* box : {"CheckBoxOptionFamily", "CheckBoxOptionCategory", "CheckBoxOptionCustomizeField",
                                "CheckBoxOptionCustomizeField5", "CheckBoxOptionSupplier"})
            tick(box, true);
        tick("CheckBoxOptionStockCount", false);
        tick("CheckBoxOptionStockCombineItem", false);
        window().control<platform::RadioButton>("rbSortByCode")->setValue(true);
    }

    void tick(const char* box, bool on) { window().control<platform::CheckBox>(box)->setValue(on); }

    struct Prod {
        int id;
        QString code, description, family, category, color, size;
        double cost, price;
        bool matrix = false, consignment = false, watched = false, discontinued = false, deleted = false;
        int level = 0;
    };
    void add(const Prod& p) {
        exec("insert into Product (ID, ProductCode, Description, Family, ProductCategory, Color, Size, Cost, "
             "SellingPrice, Discontinued, MarkDelete, customizeField1, customizeField5, InventoryWatchList, "
             "InventoryWatchListLevel, sizeColorMatrixEnabled, TaxExempt1, TaxExempt2, isConsignment, "
             "consignerShare) values (?,?,?,?,?,?,?,?,?,?,?,'Ä1','Ö5',?,?,?,?,0,?,35)",
             {p.id, p.code, p.description, p.family, p.category, p.color, p.size, p.cost, p.price,
              p.discontinued ? 1 : 0, p.deleted ? 1 : 0, p.watched ? 1 : 0, p.level, p.matrix ? 1 : 0,
              p.id % 2, p.consignment ? 1 : 0});
    }
    void layer(int id, int product, int original, int balance, double cost, const QString& supplier,
               const QString& created) {
        exec("insert into Inventory (ID, ProductID, OriginalQty, Balance, SupplierName, Cost, CreationDate) "
             "values (?,?,?,?,?,?,?)",
             {id, product, original, balance, supplier, cost, created});
    }
    void cells(int product, const QStringList& colors, const QStringList& sizes, const QList<int>& data) {
        const int profile = count("select coalesce(max(id), 0) + 1 from MatrixProfile");
        exec("insert into MatrixProfile (id, ProductID, ProfileName) values (?,?,'p')", {profile, product});
        QList<int> sizeIDs, colorIDs;
        for (int i = 0; i < sizes.size(); ++i) {
            sizeIDs << count("select coalesce(max(id), 0) + 1 from MatrixSize");
            exec("insert into MatrixSize (id, ProfileID, Position, Size) values (?,?,?,?)",
                 {sizeIDs.last(), profile, i, sizes[i]});
        }
        for (const QString& c : colors) {
            colorIDs << count("select coalesce(max(id), 0) + 1 from MatrixColor");
            exec("insert into MatrixColor (id, ProfileID, Color) values (?,?,?)", {colorIDs.last(), profile, c});
        }
        for (int c = 0; c < colors.size(); ++c)
            for (int s = 0; s < sizes.size(); ++s)
                exec("insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values "
                     "((select coalesce(max(id), 0) + 1 from MatrixData),?,?,?,?)",
                     {profile, sizeIDs[s], colorIDs[c], data[c * sizes.size() + s]});
    }

    void makeShop() {
        const QString greek = "Ελληνικό παρθένο ελαιόλαδο σε φιάλη ενός λίτρου με αντλία και καπάκι";
        const QString scarf = "Halsduk 🧣 av ull, stickad för hand i Jämtland av 🐑-ull från fjällen";
        add({1, "SMÖR-1", "Smörgåsbord napkins", "Kök", "Servetter", "Röd", "XL", 2.25, 12.5});
        add({2, "ΕΛ-2", greek, "Τρόφιμα", "Λάδι", "Πράσινο", "1λ", 987654.32, 1234567890.99});
        add({3, "КИР-3", "Кириллица: чай чёрный", "Чай", "Чёрный", "Синий", "100г", 1.5, -5});
        add({4, "AR-4", "زيت زيتون بكر ممتاز", "زيت", "طعام", "أحمر", "كبير", 3, 7.95, false, true});
        add({5, "🧣-5", scarf, "Kläder", "Halsdukar", "Grå", "One", 40, 99.99, false, false, true, false, false, 50});
        add({6, "CRÈME-6", "Crème brûlée à la vanille de Madagascar, lot de deux ramequins", "Dessert", "Sucré",
             "Blanc", "", 0.5, 0.01, true});
        add({7, "ÄRT-7", "Ärtsoppa", "Mat", "Soppor", "Gul", "S", 1, 2, false, false, true, false, false, 10});
        add({8, "GONE-8", "Removed", "Mat", "Soppor", "", "", 1, 1, false, false, false, false, true});
        add({9, "OLD-9", "Discontinued ä", "Mat", "Soppor", "", "", 1, 1, false, false, false, true});
        layer(1, 1, 5, 3, 2.25, "Åhléns Grossist AB med ett mycket långt namn", "2008-03-01 00:00:00");
        layer(2, 1, 4, 4, 3.10, "Bolt", "2008-03-31 23:59:59");
        layer(3, 2, 1000000, 1000000, 987654.32, "Ελαιώνας", "2008-03-15 12:00:00");
        layer(4, 3, 2, -2, 1.5, "Чайная компания", "2008-02-29 23:59:59");
        layer(5, 3, 7, 7, -1.25, "Чайная компания", "2008-03-02 08:00:00");
        layer(6, 4, 10, 6, 3, "مورد", "2008-03-03 09:00:00");
        layer(7, 5, 12, 12, 40, "Ull & Co", "2008-04-01 00:00:00");
        layer(8, 6, 9, 9, 0.5, "Pâtisserie Émile", "2008-03-04 10:00:00");
        layer(9, 7, 2, 2, 1, "Bolt", "2008-03-05 10:00:00");
        layer(10, 8, 5, 5, 1, "Bolt", "2008-03-05 10:00:00");
        layer(11, 9, 5, 5, 1, "Bolt", "2008-03-05 10:00:00");
        cells(6, {"Röd", "Blå"}, {"S", "M", "L"}, {2, 0, 3, -1, 4, 1});

        exec("insert into User (ID, FirstName, LastName, Login, AccessLevel, deleted) values "
             "(2, 'Åsa', 'Öberg-Ångström med långt efternamn', 'asa', 1, 0), "
             "(3, 'Σοφία', 'Παπαδοπούλου', 'sofia', 1, 0)");
        customer(1, "Jöns", "Jönsson", "jons@exempel.se");
        customer(2, "Фёдор", "Достоевский", "fedor@example.ru");

        invoice({.id = 1, .created = "2008-03-01 00:00:00", .subTotal = 20, .tax1 = 5, .total = 25, .margin = 12.5,
                 .paymentType = 0, .paid = 25, .customer = 1, .user = 2});
        item(1, 1, "SMÖR-1", "Smörgåsbord napkins", 2, 20, 12.5, 0, 12.5, 4.5);
        invoice({.id = 2, .created = "2008-03-01 13:45:10", .subTotal = 1234567890.99, .tax1 = 308641972.75,
                 .total = 1543209863.74, .margin = 246913578.67, .paid = 1543209863.74, .customer = 2, .user = 3,
                 .card = "4111111111111111", .approval = "ÅÄÖ123"});
        item(2, 2, "ΕΛ-2", "Ελληνικό παρθένο ελαιόλαδο σε φιάλη ενός λίτρου", 1, 1234567890.99, 246913578.67, 0,
             1234567890.99, 987654.32);
        payment(2, 1, 1543209863.74 - 100);
        payment(2, 0, 100);
        invoice({.id = 3, .created = "2008-03-02 09:00:00", .type = 6, .subTotal = -10, .tax1 = -2.5, .total = -12.5,
                 .margin = -7.5, .paid = -12.5, .user = 2});
        item(3, 3, "КИР-3", "Кириллица: чай чёрный", 2, -10, -7.5, 0, -5, 1.5);
        payment(3, 7, -12.5);
        invoice({.id = 4, .created = "2008-03-02 10:30:00", .subTotal = 7.95, .tax1 = 1.99, .total = 9.94,
                 .margin = 4.95, .paymentType = 1, .paid = 9.94, .customer = 1, .user = 1, .card = "5555"});
        item(4, 4, "AR-4", "زيت زيتون بكر ممتاز", 1, 7.95, 4.95, 0, 7.95, 3);
        exec("insert into InventoryMovement (ID, InventoryID, ProductID, MovementType, MovementDate, qty) "
             "values (1, 6, 4, 2, '2008-03-02 10:30:00', -1)");
        invoice({.id = 5, .created = "2008-03-03 11:00:00", .subTotal = 0.02, .total = 0.03, .margin = 0.01,
                 .paid = 0.03, .user = 3});
        item(5, 6, "CRÈME-6", "Crème brûlée à la vanille de Madagascar, lot de deux ramequins", 2, 0.02, 0.01, 0,
             0.01, 0.5);
        exec("update InvoiceItem set sizeColorMatrixEnabled = 1, sizeColorMatrixX = 1, sizeColorMatrixY = 2 "
             "where InvoiceID = 5");
        invoice({.id = 6, .created = "2008-03-04 12:00:00", .type = 3, .subTotal = -20, .total = -25,
                 .margin = -12.5, .paymentType = 0, .paid = -25, .customer = 1, .user = 2});
        item(6, 1, "SMÖR-1", "Smörgåsbord napkins", -2, -20, -12.5, 3, 12.5, 4.5);
        item(6, 3, "КИР-3", "Кириллица: чай чёрный", -1, -5, 0, 5, -5, 1.5);
        invoice({.id = 7, .created = "2008-03-05 15:00:00", .type = 5, .subTotal = 99.99, .tax1 = 25, .total = 124.99,
                 .margin = 59.99, .paymentType = 6, .paid = 50, .customer = 2, .user = 3});
        item(7, 5, "🧣-5", "Halsduk 🧣 av ull, stickad för hand i Jämtland", 1, 99.99, 59.99, 0, 99.99, 40);
        payment(7, 0, 20);
        payment(7, 2, 30);
        invoice({.id = 8, .created = "2008-03-31 23:59:59", .subTotal = 2, .total = 2.5, .margin = 1,
                 .paymentType = 0, .paid = 2.5, .user = 2});
        item(8, 7, "ÄRT-7", "Ärtsoppa", 1, 2, 1, 0, 2, 1);
        item(8, 7, "ÄRT-7", "Ärtsoppa (gratis)", 1, 0, -1, 0, 0, 1);

        exec("insert into PO (ID, creationDate, supplierName, status) values "
             "(1, '2008-03-01 00:00:00', 'Åhléns Grossist AB med ett mycket långt namn', 0), "
             "(2, '2008-03-31 23:59:59', 'Ελαιώνας', 1), (3, '2008-04-01 00:00:00', 'Bolt', 0)");
        exec("insert into POItem (poID, productCode, productDescription, price, quantity, deliveredQty, status) "
             "values (1, 'ΕΛ-2', ?, 99999999.99, 10, 7, 0), (1, 'КИР-3', 'Кириллица', -3.5, 4, 4, 1), "
             "(1, '🧣-5', 'Halsduk 🧣', 40, 2, null, 2), (2, 'SMÖR-1', 'Smörgåsbord', 2.25, 3, 3, 4), "
             "(3, 'AR-4', 'زيت', 3, 1, 1, 0)",
             {greek});
    }

    // The locale's forms of the shop's days and times, each with the marker that stands for it in
    // the kept texts ("<yyyy-MM-dd HH:mm:ss>", "<yyyy-MM-dd>"), so the kept texts read alike under
    // any locale.
    QList<std::pair<QString, QString>> stampForms() {
        const QString timeFormat = QLocale::system().timeFormat(QLocale::ShortFormat);
        QList<std::pair<QString, QString>> forms;
        for (const char* stamp :
             {"2008-03-01 00:00:00", "2008-03-01 13:45:10", "2008-03-02 09:00:00", "2008-03-02 10:30:00",
              "2008-03-03 11:00:00", "2008-03-04 12:00:00", "2008-03-05 15:00:00", "2008-03-31 23:59:59",
              "2008-03-15 12:00:00", "2008-03-04 10:00:00", "2008-03-05 10:00:00", "2008-03-02 08:00:00",
              "2008-03-03 09:00:00"}) {
            const QDateTime t = QDateTime::fromString(stamp, "yyyy-MM-dd HH:mm:ss");
            const QString day = window().dateToString(t);
            forms.append({day + " " + t.time().toString(timeFormat),
                          QString("<%1 %2>").arg(t.toString("yyyy-MM-dd"), t.toString("HH:mm:ss"))});
            forms.append({day, QString("<%1>").arg(t.toString("yyyy-MM-dd"))});
        }
        return forms;
    }

    // One pattern for every form, the longest first where several start at one place.
    QRegularExpression formPattern(QList<std::pair<QString, QString>>& forms, const QString& after = {}) {
        std::stable_sort(forms.begin(), forms.end(),
                         [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        QStringList alternatives;
        for (const auto& [form, marker] : forms)
            alternatives.append(QRegularExpression::escape(form));
        return QRegularExpression("(" + alternatives.join('|') + ")" + after);
    }

    // The text with every match of the pattern replaced, in one pass, so that nothing replaced is
    // matched again.
    static QString replaced(const QString& text, const QRegularExpression& pattern,
                            const std::function<QString(const QRegularExpressionMatch&)>& by) {
        QString result;
        qsizetype done = 0;
        for (const QRegularExpressionMatch& m : pattern.globalMatch(text)) {
            result += text.mid(done, m.capturedStart() - done) + by(m);
            done = m.capturedEnd();
        }
        return result + text.mid(done);
    }

    // The view's text with the locale's forms replaced by their markers (for writing the kept
    // texts).
    QString normalisedText() {
        QList<std::pair<QString, QString>> forms = stampForms();
        return replaced(viewText(), formPattern(forms), [&](const QRegularExpressionMatch& m) {
            return std::find_if(forms.begin(), forms.end(),
                                [&](const auto& f) { return f.first == m.captured(1); })
                ->second;
        });
    }

    // A kept text with its markers in the locale's forms. A locale whose short date is the SQL date
    // reads like other text of the report, so the view is compared with this rather than with a
    // marked view.
    QString expandedText(QString kept) {
        for (const auto& [form, marker] : stampForms())
            kept.replace(marker, form);
        return kept;
    }

    // The text with one space after each of the locale's forms where it has any: a column pads a
    // day to its width, which a form longer or shorter than the kept text's fills differently.
    QString spacedAfterForms(const QString& text) {
        QList<std::pair<QString, QString>> forms = stampForms();
        return replaced(text, formPattern(forms, " +"),
                        [](const QRegularExpressionMatch& m) { return m.captured(1) + " "; });
    }

    // Runs every report and compares each view with its kept text.
    void expectEveryReportAsKept() {
        for (const Case& c : kEveryReport) {
            SCOPED_TRACE(c.name);
            tick("CheckBoxOptionStockCombineItem", c.combine);
            (window().*c.report)();
            expectText(c.name);
        }
    }

    // Compares the view with the kept text of this name (or writes it).
    void expectText(const QString& name) {
        const QString path = QDir(REPORT_TEXTS_DIR).filePath(name + ".txt");
        QFile file(path);
        if (qEnvironmentVariableIsSet("TILLVIK_WRITE_REPORT_TEXTS")) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
            file.write(normalisedText().toUtf8());
            return;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QStringList expected =
            spacedAfterForms(expandedText(QString::fromUtf8(file.readAll()))).split('\n');
        const QStringList lines = spacedAfterForms(viewText()).split('\n');
        for (qsizetype i = 0; i < std::min(expected.size(), lines.size()); ++i)
            ASSERT_EQ(lines[i], expected[i]) << name.toStdString() << ", line " << i + 1;
        EXPECT_EQ(lines.size(), expected.size()) << name.toStdString();
    }
};

// Every report over the shop's month reads as kept.
TEST_F(ReportTextTest, EveryReportReadsAsKept) {
    expectEveryReportAsKept();
}

// A report that reads its rows a group at a time writes the same text wherever a group ends:
// within an order's items, a product's sold lines or cells, a user's ranking, after a line of a
// matrix product whose matrix the next group needs.
TEST_F(ReportTextTest, EveryReportReadsAsKeptInGroupsOfFewRows) {
    struct Restore {
        int rows = WindowReport::rowsPerGroup();
        ~Restore() { WindowReport::rowsPerGroup() = rows; }
    } restore;
    for (const int rows : {1, 2}) {
        SCOPED_TRACE("groups of " + std::to_string(rows));
        WindowReport::rowsPerGroup() = rows;
        expectEveryReportAsKept();
    }
}

// The period reports over a month without sales, orders or receipts.
TEST_F(ReportTextTest, EmptyPeriodsReadAsKept) {
    setPeriod(QDate(1999, 1, 1), QDate(1999, 1, 31));
    const Case cases[] = {
        {"empty-sales", &WindowReport::viewSalesReport, false},
        {"empty-employees", &WindowReport::viewEmployeeReport, false},
        {"empty-tax", &WindowReport::viewTax, false},
        {"empty-outstanding", &WindowReport::viewOutstandingInvoiceReport, false},
        {"empty-product-sold-2", &WindowReport::viewVarnholtReport, false},
        {"empty-purchase-orders", &WindowReport::viewMonthlyPurchase, false},
        {"empty-inventory-creation", &WindowReport::viewInventory, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (window().*c.report)();
        expectText(c.name);
    }
}

} // namespace
