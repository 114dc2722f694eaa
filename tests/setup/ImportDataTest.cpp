// Tests of what an import stores, column by column with each value's stored type, for rows in
// several alphabets and with numbers at their limits.
#include <gtest/gtest.h>

#include "app/ModAppProperties.h"
#include "platform/Clock.h"
#include "setup/ImportData.h"
#include "support/AppFixture.h"

namespace {

class ImportDataTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ModAppProperties::UserID = 7;
    }

    // Every column of every row of a table, in rowid order, each as the engine quotes it, so a
    // number stored as text or a blob stored as NULL shows.
    QStringList storedRows(const QString& table, const QString& where = "1") {
        QStringList quoted;
        auto columns = db().sqlSelect("PRAGMA table_info(" + table + ")");
        for (; columns && !columns->eof(); columns->moveNext())
            quoted << "quote(\"" + columns->field("name").stringValue() + "\")";
        return rows("select " + quoted.join(" || '|' || ") + " from " + table + " where " + where +
                    " order by rowid");
    }
};

// The clock's moment in UTC, so it reads alike in every zone: as local time it would not exist
// where the clocks skip that hour (Stockholm on that night).
const QDateTime kMoment(QDate(2026, 3, 29), QTime(2, 30, 5), Qt::UTC);

TEST_F(ImportDataTest, ProductsStoreEveryColumnOfProductSearchRowLayerAndMovement) {
    platform::FixedClock clock(kMoment);
    const std::vector<QStringList> lines = {
        {"Kläder",
         "Ylle",
         "7310000000017",
         "SÅ-1",
         "Halsduk, ull – röd",
         "Röd",
         "Stor",
         "å",
         "ä",
         "ö",
         "99999999.99",
         "1,234.50",
         "Åhléns",
         "999999",
         "Y",
         "100%",
         "Y",
         "0",
         "N",
         "99999999.99",
         "Y",
         "0",
         "Y",
         "N",
         "Y",
         "N"},
        {"Ρούχα", "Κασκόλ",   "0",   "ΕΛ-2", "Μάλλινο κασκόλ", "Μπλε", "", "",  "", "", "0.01",
         "0",     "Αθηνά ΑΕ", "2.5", "y",    "12,5",           "",     "", "Y", "", "", "100",
         "",      "Y",        "",    "Y"},
        {"ملابس", "", "", "", "وشاح صوف", "", "", "", "", "", "", "", "", "-999999"},
        {"Кофты", "", "7310000000017", "dup", "Шарф", "", "", "", "", "", "1", "1", "Åhléns", "1"},
        {"Left", "out", "", "", "", "", "", "", "", "", "", "", "Never", "1"},
        {"Kläder", "YLLE", "", "FR-3", "Écharpe", "RÖD", "Stor", "å", "Ä", "ö", "12", "24", "ÅHLÉNS", "1"},
    };

    const ImportData::Outcome out = ImportData::importProducts(lines, {4});
    EXPECT_TRUE(out.ok) << out.errorMessage.toStdString();
    EXPECT_EQ(out.imported, 4);
    EXPECT_EQ(out.skipped, 2) << "the repeated barcode and the row left out";

    // ID, version, Barcode, ProductCode, Description, Cost, SellingPrice, Image, Color, Size, Family,
    // ProductCategory, AllowMarkUp, AllowMarkDown, Discountable, Inventoried, Discontinued, MarkDelete,
    // UserID, MaxMarkDownValue, MaxMarkUpValue, MaxDiscountRate, TaxExempt1, TaxExempt2, isConsignment,
    // consignerShare, customizeField1, 2 and 5, then the columns an import leaves at their defaults.
    EXPECT_EQ(storedRows("Product"),
              (QStringList{"1|1|'7310000000017'|'SÅ-1'|'Halsduk, ull – "
                           "röd'|99999999.99|1234.5|X''|'Röd'|'Stor'|'Kläder'|'Ylle'|"
                           "0|1|1|1|0|0|NULL|0.0|99999999.99|100.0|1|0|1|0.0|'å'|'ä'|'ö'|0|0|0",
                           "2|1|''|'ΕΛ-2'|'Μάλλινο κασκόλ'|0.01|0.0|X''|'Μπλε'|''|'Ρούχα'|'Κασκόλ'|"
                           "1|0|0|0|1|0|NULL|0.0|0.0|12.5|0|1|0|100.0|''|''|''|0|0|0",
                           "3|1|''|''|'وشاح صوف'|0.0|0.0|X''|''|''|'ملابس'|''|"
                           "0|0|0|0|0|0|NULL|0.0|0.0|0.0|0|0|0|0.0|''|''|''|0|0|0",
                           "4|1|''|'FR-3'|'Écharpe'|12.0|24.0|X''|'RÖD'|'Stor'|'Kläder'|'YLLE'|"
                           "0|0|0|0|0|0|NULL|0.0|0.0|0.0|0|0|0|0.0|'å'|'Ä'|'ö'|0|0|0"}));
    EXPECT_EQ(storedRows("SearchTable"), (QStringList{"1|0", "2|0", "3|0", "4|0"}));
    EXPECT_EQ(storedRows("Inventory"),
              (QStringList{"1|1|999999|999999|2|'Åhléns'|99999999.99|'2026-03-29 02:30:05'|7|0|0|0|0",
                           "2|2|3|3|3|'Αθηνά ΑΕ'|0.01|'2026-03-29 02:30:05'|7|0|0|0|0",
                           "3|4|1|1|2|'Åhléns'|12.0|'2026-03-29 02:30:05'|7|0|0|0|0"}));
    EXPECT_EQ(storedRows("InventoryMovement"),
              (QStringList{"1|1|1|1|'2026-03-29 02:30:05'|999999|999999|99999999.99|0.0|7|0|0|0|0|0",
                           "2|2|2|1|'2026-03-29 02:30:05'|3|3|0.01|0.0|7|0|0|0|0|0",
                           "3|3|4|1|'2026-03-29 02:30:05'|1|1|12.0|0.0|7|0|0|0|0|0"}))
        << "a receipt names no sale";
    EXPECT_EQ(storedRows("SupplierInfo", "ID > 1"),
              (QStringList{"2|'Åhléns'|''|''|''|''|''|''|''|'2026-03-29 02:30:05'|0",
                           "3|'Αθηνά ΑΕ'|''|''|''|''|''|''|''|'2026-03-29 02:30:05'|0",
                           "4|''|''|''|''|''|''|''|''|'2026-03-29 02:30:05'|0"}))
        << "created once each, a name in any letter case one supplier; none for a skipped row";
    // After each list's seed row: new values once, compared in any letter case.
    EXPECT_EQ(rows("select item from Family order by rowid"),
              (QStringList{"Default", "Kläder", "Ρούχα", "ملابس"}));
    EXPECT_EQ(rows("select item from ProductCategory order by rowid"),
              (QStringList{"Default", "Ylle", "Κασκόλ", ""}));
    EXPECT_EQ(rows("select item from Color order by rowid"), (QStringList{"NA", "Röd", "Μπλε", ""}));
    EXPECT_EQ(rows("select item from CustomizeField2 order by rowid"), (QStringList{"ä", ""}));
}

TEST_F(ImportDataTest, NewIDsFollowTheHighestInUse) {
    // A movement names a product and a layer above the highest rows of their own tables.
    db().sqlExecute("insert into Product (ID, Barcode) values (20, 'A')");
    db().sqlExecute("insert into Inventory (ID, ProductID) values (9, 20)");
    db().sqlExecute("insert into InventoryMovement (ID, InventoryID, ProductID) values (40, 12, 30)");
    db().sqlExecute("insert into Customers (ID) values (5)");
    db().sqlExecute("insert into SearchCustomerTable values (8, 0)");
    db().commit();
    QStringList cells(26);
    cells[13] = "2";
    EXPECT_EQ(ImportData::importProducts({cells, cells}).imported, 2);
    EXPECT_EQ(rows("select p.ID, i.ID, m.ID from Product p join Inventory i on i.ProductID = p.ID "
                   "join InventoryMovement m on m.InventoryID = i.ID order by p.ID"),
              (QStringList{"31|13|41", "32|14|42"}));
    EXPECT_EQ(ImportData::importCustomers({{"Åsa"}}).imported, 1);
    EXPECT_EQ(rows("select ID, FirstName from Customers where ID > 5"), QStringList{"9|Åsa"});
}

TEST_F(ImportDataTest, CustomersStoreEveryColumnAndSearchRow) {
    platform::FixedClock clock(kMoment);
    const std::vector<QStringList> lines = {
        {"Åsa", "Öberg", "asa@exempel.se", "+46 70-123 45 67", "ÅÄÖ-1", "2020-01-01", "2030-12-31",
         "Storgatan 1, 111 22 Stockholm, Sverige"},
        {"Γιώργος", "Παπαδόπουλος", "", "", "", "", "", "Οδός Αθηνάς 5"},
        {"محمد", "العربي"},
        {"", "", "", "", "", "", "", ""},
    };
    const ImportData::Outcome out = ImportData::importCustomers(lines);
    EXPECT_TRUE(out.ok) << out.errorMessage.toStdString();
    EXPECT_EQ(out.imported, 4);
    // FirstName, LastName, Address, Email, Company, Phone, Fax, City, State, PostalCode, ID, CreationDate,
    // MarkDelete, credit, idNumber, issuedDate, expiresDate, note.
    EXPECT_EQ(
        storedRows("Customers"),
        (QStringList{
            "'Åsa'|'Öberg'|'Storgatan 1,\n 111 22 Stockholm,\n Sverige'|'asa@exempel.se'|NULL|"
            "'+46 70-123 45 67'|NULL|NULL|NULL|NULL|1|'2026-03-29 02:30:05'|0|0.0|'ÅÄÖ-1'|"
            "'2020-01-01'|'2030-12-31'|''",
            "'Γιώργος'|'Παπαδόπουλος'|'Οδός Αθηνάς 5'|''|NULL|''|NULL|NULL|NULL|NULL|2|"
            "'2026-03-29 02:30:05'|0|0.0|''|''|''|''",
            "'محمد'|'العربي'|''|''|NULL|''|NULL|NULL|NULL|NULL|3|'2026-03-29 02:30:05'|0|0.0|''|''|''|''",
            "''|''|''|''|NULL|''|NULL|NULL|NULL|NULL|4|'2026-03-29 02:30:05'|0|0.0|''|''|''|''"}));
    EXPECT_EQ(storedRows("SearchCustomerTable"), (QStringList{"1|0", "2|0", "3|0", "4|0"}));
}

} // namespace
