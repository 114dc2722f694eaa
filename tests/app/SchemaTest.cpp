// The database layout: a new file's tables, columns, indexes and seed rows, and an older file
// brought up to date with its rows kept, on the real encrypted file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include "app/Schema.h"
#include "app/Secrets.h"
#include "platform/MessageBox.h"
#include "support/AppFixture.h"

namespace {

// One expected table, with its column names in a single space-separated string. The new-file test
// compares that string as it stands, so the order of names counts there; the older-file test
// splits it at the spaces and sorts it, so only the set of names counts.
struct TableColumns {
    const char* table;
    const char* columns;
};

// The layout of a file after its first start, column names in order.
const TableColumns kLayout[] = {
    {"Invoice",
     "ID Version CreationDate InvoiceType InvoiceSubTotal TaxApplied Tax2Applied TaxReceived "
     "Tax2Received InvoiceTotal PaymentType CreditCardNumber ApprovalCode PaymentAmount ChangeAmount "
     "UserID ReturnTotal Margin CustomerID memo DiscountType DiscountValue DiscountPresetValue PricesWithTax "
     "TotalRounded TaxExempt"},
    {"InvoiceItem",
     "ID Version InvoiceID InvoiceItemType ProductID SellingPrice discountString discountValue qty "
     "LineTotal UserID ProductCode ProductDescription CreationDate Margin SupplierCostSum "
     "sizeColorMatrixEnabled sizeColorMatrixX sizeColorMatrixY TaxExempt1 TaxExempt2 SaleItemID"},
    {"Payment", "ID InvoiceID PaymentType PaymentAmount"},
    {"InvoiceRelation", "ID OriginalInvoiceID PreviousInvoiceID NewInvoiceID"},
    {"InvoiceNumber", "ID InvoiceID"},
    {"Product",
     "ID version Barcode ProductCode Description Cost SellingPrice Image Color Size Family "
     "ProductCategory AllowMarkUp AllowMarkDown Discountable Inventoried Discontinued MarkDelete UserID "
     "MaxMarkDownValue MaxMarkUpValue MaxDiscountRate TaxExempt1 TaxExempt2 isConsignment "
     "consignerShare customizeField1 customizeField2 customizeField5 InventoryWatchList "
     "InventoryWatchListLevel sizeColorMatrixEnabled"},
    {"Inventory",
     "ID ProductID OriginalQty Balance SupplierID SupplierName Cost CreationDate UserID itemOnHold "
     "sizeColorMatrixEnabled sizeColorMatrixX sizeColorMatrixY"},
    {"InventoryMovement",
     "ID InventoryID ProductID MovementType MovementDate qty balance Cost SellingPrice UserID "
     "sizeColorMatrixEnabled sizeColorMatrixX sizeColorMatrixY SaleInvoiceID SaleItemID"},
    {"MatrixProfile", "id ProductID ProfileName"},
    {"MatrixSize", "id ProfileID Position Size"},
    {"MatrixColor", "id ProfileID Color"},
    {"MatrixData", "id ProfileID SizeID ColorID Data"},
    {"SearchTable", "id weight"},
    {"ProductShortCut", "ID ProductID"},
    {"ProductShortCutListView", "ID ProductID"},
    {"Color", "item"},
    {"Size", "item"},
    {"Family", "item"},
    {"ProductCategory", "item"},
    {"CustomizeField1", "item"},
    {"CustomizeField2", "item"},
    {"CustomizeField5", "item"},
    {"Customers", "FirstName LastName Address Email Company Phone Fax City State PostalCode ID CreationDate "
                  "MarkDelete credit idNumber issuedDate expiresDate note"},
    {"SearchCustomerTable", "id weight"},
    {"User",
     "ID Version FirstName LastName Phone Email DOB creationDate staffID Login Pwd isLogin AccessLevel "
     "photo deleted"},
    {"UserEvent", "id UserID EventDate EventType Event"},
    {"SupplierInfo", "ID SupplierName Address ContactPersonFirstName ContactPersonLastName ContactNumber1 "
                     "ContactNumber2 EmailAddress TaxNumber CreationDate deleted"},
    {"Supplier", "item"},
    {"PO", "ID creationDate supplierID supplierName userID total paymentTerms deliveryDate shippingTerms "
           "condition status"},
    {"POItem", "ID poID productID productDescription productCode productColor productSize price quantity "
               "deliveredQty status sizeColorMatrixEnabled sizeColorMatrixX sizeColorMatrixY"},
    {"CompanyInfo", "Name Phone Fax Email Web Address Logo version"},
    {"CompanyPreference",
     "CurrencySign TaxRate Tax2Rate LoginEverySale AutoPrintReceipt AutoConfirmPayment fineprintReceipt "
     "pageSize "
     "CustomPaymentMethod TaxName Tax2Name TaxOption1 InvoiceType UseTax2 POManagementWarning "
     "CustomInvoiceName "
     "PrintCompanyLogo InvoiceShippmentType CustomInvoiceShippmentName CustomPaymentMethod2 "
     "InvoiceFontSizeAdjustment InvoicePrefix DontShowProductWindowForBarcode "
     "DontShowProductWindowForShortcut "
     "DontShowProductWindowForSearch printRowHeightLoose printColor printSize showColorColumn showSizeColumn "
     "printMargin fullScreen screenWidth screenHeight managerQuitProgram useCashDrawer drawerDeviceName "
     "disableReprintMsg cashlessPaymentEditable textSearchDescriptionEnabled textSearchCodeEnabled "
     "textSearchCategoryEnabled textSearchFamilyEnabled textSearchColorEnabled textSearchSizeEnabled "
     "autoSearchStart productCustomizedField1 invoiceStartNumber roundInvoiceTotal hideDecimal "
     "productCustomizedField2 productCustomizedField3 productCustomizedField4 productCustomizedField5 "
     "productCustomizedField6 productCustomizedField7 textSearchCustomField1Enabled "
     "textSearchCustomField2Enabled textSearchCustomField3Enabled ClearScreenAfterCheckOut ShowPrintDialog "
     "ShowDiscountValue printProductCode printUnitPrice printQuantity remindCustomerAttachment "
     "dbBehavior_ProductDelete_MarkDelete useCustomInvoiceID"},
    {"PosSetting",
     "ShortcutPanelIndex ShowSearchFilter DiscountPreset1 DiscountPreset2 DiscountPreset3 "
     "DiscountPreset4 DiscountPreset5 DiscountPreset6 ShowDiscountButton CompanySettingTabPosition"},
    {"ReportSetting", "ReportName FromDate ToDate customerID printFontSizeAdjustment includeRefundItem "
                      "includeFreeProduct CombineItem StockCountLevel CheckStockCountLevel"},
    {"Language", "ID name desc v use position"},
    {"ProductModification",
     "ID ModDate ModUserID ModType Version ProductID Barcode ProductCode Description Cost SellingPrice Image "
     "Color "
     "Size Family ProductCategory AllowMarkUp AllowMarkDown Discountable Inventoried Discontinued MarkDelete "
     "MaxMarkDownValue MaxMarkUpValue MaxDiscountRate TaxExempt1 TaxExempt2 isConsignment consignerShare "
     "customizeField1"},
    {"Orders", "DateOrdered DateShipped PurchaseOrder ShipMethod Total SubTotal TotalTax TaxRate OrderNumber "
               "CustomerID"},
    {"LineItems", "ID Price Quantity ProductName LineTotal PartNumber OrderNumber"},
};

// One entry holds an index name, its table and its one column, separated by single spaces;
// NewFileHasEveryIndexOnItsColumn splits on those spaces and reads the parts by position. The 29
// entries match the 29 that the counts in these tests add to the lookup indexes, so an index added
// here needs those numbers raised too.
const char* const kIndexes[] = {
    "MatrixProfileIndex_1 MatrixProfile ProductID",
    "MatrixProfileIndex_2 MatrixProfile ProfileName",
    "MatrixSizeIndex_1 MatrixSize ProfileID",
    "MatrixColorIndex_1 MatrixColor ProfileID",
    "MatrixDataIndex_1 MatrixData ProfileID",
    "UserEventIndex_1 UserEvent id",
    "UserEventIndex_2 UserEvent EventDate",
    "SearchTableIndex SearchTable id",
    "SearchCustomerTableIndex SearchCustomerTable id",
    "InvoiceRelationIndex_1 InvoiceRelation OriginalInvoiceID",
    "InvoiceRelationIndex_2 InvoiceRelation PreviousInvoiceID",
    "InvoiceRelationIndex_3 InvoiceRelation NewInvoiceID",
    "InvoiceIndex_1 Invoice CreationDate",
    "InvoiceItemIndex_1 InvoiceItem CreationDate",
    "InvoiceItemIndex_2 InvoiceItem InvoiceID",
    "PaymentIndex_1 Payment InvoiceID",
    "POIndex_1 PO creationDate",
    "POItemIndex_1 POItem poID",
    "ProductIndex_1 Product ProductCode",
    "ProductIndex_2 Product Description",
    "ProductIndex_3 Product Barcode",
    "ProductIndex_4 Product Family",
    "ProductIndex_5 Product ProductCategory",
    "ProductIndex_6 Product Color",
    "ProductIndex_7 Product Size",
    "InventoryIndex_1 Inventory ProductID",
    "InventoryIndex_2 Inventory CreationDate",
    "InventoryMovementIndex_1 InventoryMovement ProductID",
    "SupplierInfoIndex SupplierInfo SupplierName",
};

// The settings row of a new file after its first start, as text.
const char* const kNewPreferences[][2] = {
    {"CurrencySign", "$"},
    {"TaxRate", "1"},
    {"Tax2Rate", "1"},
    {"LoginEverySale", "0"},
    {"AutoPrintReceipt", "1"},
    {"AutoConfirmPayment", "1"},
    {"fineprintReceipt", ""},
    {"pageSize", "A4"},
    {"CustomPaymentMethod", "Paypal"},
    {"TaxName", "Tax"},
    {"Tax2Name", "Tax2"},
    {"TaxOption1", "0"},
    {"InvoiceType", "0"},
    {"UseTax2", "0"},
    {"POManagementWarning", "1"},
    {"CustomInvoiceName", ""},
    {"PrintCompanyLogo", "0"},
    {"InvoiceShippmentType", "0"},
    {"CustomInvoiceShippmentName", ""},
    {"CustomPaymentMethod2", ""},
    {"InvoiceFontSizeAdjustment", "0"},
    {"InvoicePrefix", "I"},
    {"DontShowProductWindowForBarcode", "1"},
    {"DontShowProductWindowForShortcut", "1"},
    {"DontShowProductWindowForSearch", "0"},
    {"printRowHeightLoose", "1"},
    {"printColor", "0"},
    {"printSize", "0"},
    {"showColorColumn", "0"},
    {"showSizeColumn", "0"},
    {"printMargin", "2"},
    {"fullScreen", "0"},
    {"screenWidth", "1024"},
    {"screenHeight", "750"},
    {"managerQuitProgram", "0"},
    {"useCashDrawer", "0"},
    {"drawerDeviceName", "usbserial"},
    {"disableReprintMsg", "1"},
    {"cashlessPaymentEditable", "0"},
    {"textSearchDescriptionEnabled", "1"},
    {"textSearchCodeEnabled", "1"},
    {"textSearchCategoryEnabled", "1"},
    {"textSearchFamilyEnabled", "1"},
    {"textSearchColorEnabled", "1"},
    {"textSearchSizeEnabled", "1"},
    {"autoSearchStart", "1"},
    {"productCustomizedField1", "Custom Field"},
    {"invoiceStartNumber", "1"},
    {"roundInvoiceTotal", "0"},
    {"hideDecimal", "0"},
    {"productCustomizedField2", "Custom Field"},
    {"productCustomizedField3", "Color"},
    {"productCustomizedField4", "Size"},
    {"productCustomizedField5", "Custom Field"},
    {"productCustomizedField6", "Product Code"},
    {"productCustomizedField7", "Description"},
    {"textSearchCustomField1Enabled", "0"},
    {"textSearchCustomField2Enabled", "0"},
    {"textSearchCustomField3Enabled", "0"},
    {"ClearScreenAfterCheckOut", "1"},
    {"ShowPrintDialog", "1"},
    {"ShowDiscountValue", "0"},
    {"printProductCode", "1"},
    {"printUnitPrice", "1"},
    {"printQuantity", "1"},
    {"remindCustomerAttachment", "0"},
    {"dbBehavior_ProductDelete_MarkDelete", "1"},
    {"useCustomInvoiceID", "0"},
};

QStringList columnsOf(platform::Database& db, const QString& table) {
    QStringList out;
    auto rs = db.sqlSelect("PRAGMA table_info(\"" + table + "\")");
    // The test of rs ends the loop at once when the select gave no record set.
    for (; rs && !rs->eof(); rs->moveNext())
        out << rs->field("name").stringValue();
    return out;
}

// The root password as this start stored it: the setting's password, salted.
QString rootHash() {
    // Storing comes first, so the row read next holds the password of the current setting whatever
    // the file held before.
    App::instance()->storeRootPassword();
    const QStringList stored = rowsOf(*App::instance()->posDB, "select Pwd from User where Login = 'root'");
    // EXPECT is used because gtest's ASSERT macros return without a value and can't stand in a
    // function that returns a string. When the row is missing, value(0) gives an empty string, so
    // the lines below still run and the test is marked failed.
    EXPECT_EQ(stored.size(), 1);
    // A salted value can't be foretold as text, so the stored one is checked against the password
    // here and then handed to the caller as the expected cell.
    EXPECT_TRUE(Secrets::passwordMatches(Secrets::rootPassword(), stored.value(0)));
    return stored.value(0);
}

// Starts on a fresh file: startInSetUp is not overridden here, unlike in the two fixtures below,
// whose tests build an older file before they start the program.
class SchemaTest : public AppFixture {
  protected:
    // Position of a column in its table, as the index information gives it.
    QString columnIndex(const QString& table, const QString& column) {
        // A column that is not in the table gives "-1", which matches no real column position, so
        // the index comparison fails. For CreationDate of Invoice the result is "2", since ID and
        // Version stand before it.
        return QString::number(columnsOf(db(), table).indexOf(column));
    }
};

// The two checks work as a pair: the loop finds a table of kLayout that is missing or has other
// columns, and the count of 38, the number of entries in kLayout, finds a table that the list
// doesn't know.
TEST_F(SchemaTest, NewFileHasEveryTableWithItsColumnsInOrder) {
    EXPECT_EQ(app().getDBVersion(), 3218);
    EXPECT_EQ(count("select count(*) from sqlite_master where type = 'table'"), 38);
    for (const TableColumns& t : kLayout)
        EXPECT_EQ(columnsOf(db(), t.table).join(' '), QString(t.columns)) << t.table;
}

// SQLite also lists the indexes it makes by itself for unique constraints and for primary keys
// that are not the rowid. One such constraint added to a table would raise the total and fail the
// first check, although no index statement had changed.
TEST_F(SchemaTest, NewFileHasEveryIndexOnItsColumn) {
    // The layout's 29, and the program's own lookup indexes.
    EXPECT_EQ(count("select count(*) from sqlite_master where type = 'index'"),
              29 + Schema::lookupIndexStatements().size());
    // An underscore is a wildcard in LIKE, so it is escaped to match only names that really begin
    // with "IDRef_". Four lookup indexes have other names: the three checked by name below, and
    // SaleMovementIndex, which the query plan test needs. A further lookup index without the
    // prefix changes the 4.
    EXPECT_EQ(count("select count(*) from sqlite_master where type = 'index' and name like 'IDRef\\_%' escape '\\'"),
              Schema::lookupIndexStatements().size() - 4);
    EXPECT_EQ(count("select count(*) from sqlite_master where type = 'index' and name = 'HeldStockIndex'"), 1);
    EXPECT_EQ(count("select count(*) from sqlite_master where type = 'index' and name = 'HeldInvoiceIndex'"), 1);
    EXPECT_EQ(count("select count(*) from sqlite_master where type = 'index' and name = 'UnsetCreditIndex'"), 1);
    // The total above can't tell a wrong index from a right one, so the entries are checked one by
    // one for their table and their column.
    for (const char* entry : kIndexes) {
        const QStringList parts = QString(entry).split(' ');
        EXPECT_EQ(
            rows("select tbl_name from sqlite_master where type = 'index' and name = '" + parts[0] + "'"),
            QStringList{parts[1]})
            << entry;
        // index_info gives one row for an indexed column: its rank in the index, its position in
        // the table and its name. InvoiceIndex_1 therefore reads "0|2|CreationDate". Rows are
        // joined with a semicolon, so an index over a second column gives a longer text and fails.
        EXPECT_EQ(rows("PRAGMA index_info(" + parts[0] + ")").join(';'),
                  "0|" + columnIndex(parts[1], parts[2]) + "|" + parts[2])
            << entry;
    }
}

// Reads that run at every sale, new ID or start and would otherwise scan a table that grows with
// the shop's history find their rows through an index.
TEST_F(SchemaTest, ReadsAtEverySaleUseTheirIndexInsteadOfAScan) {
    // A statement paired with the name of the index that its query plan has to mention.
    struct Case {
        const char* sql;
        const char* index;
    };
    // The wording of these statements matters. SQLite uses an index on an expression only when the
    // query writes the same expression, and a partial index only when the query's conditions imply
    // the index's own, so a reworded query can fall back to a scan while its result stays the
    // same.
    const Case cases[] = {
        {"select count(*) as num from Invoice where InvoiceType = 4", "HeldInvoiceIndex"},
        {"select * from (select cast(ProductID as integer) from ProductModification "
         "order by cast(ProductID as integer) desc limit 1)",
         "IDRef_ProductModification_ProductID"},
        {"update customers set credit = 0 where credit is null", "UnsetCreditIndex"},
        // A void or refund reads the movements of one sale.
        {"select m.ID from InventoryMovement m where m.SaleInvoiceID > 0 and m.SaleInvoiceID = 7",
         "SaleMovementIndex"},
        // A new invoice ID stays above every sale the movements still name.
        {"select * from (select SaleInvoiceID from InventoryMovement where SaleInvoiceID > 0 "
         "order by SaleInvoiceID desc limit 1)",
         "SaleMovementIndex"},
    };
    for (const Case& c : cases) {
        // EXPLAIN QUERY PLAN describes the statement without running it, so the update among the
        // cases changes no customer. A plan can have several rows; they are joined so that the
        // index is found in whichever step uses it.
        const QString plan = rows(QString("explain query plan ") + c.sql).join(" / ");
        EXPECT_TRUE(plan.contains(c.index)) << c.sql << " -> " << plan.toStdString();
    }
}

// Types are compared with their case, so "Varchar" and "varchar" differ. The default is the SQL
// text of the declaration: '' in quotes is a default of empty text, while an empty expectation
// means that no default was declared.
TEST_F(SchemaTest, DeclaredTypesAndDefaultsAreKeptAsWritten) {
    // table, column, declared type, default, key
    const char* const cases[][5] = {
        {"Customers", "ID", "integer", "", "1"},
        {"Customers", "note", "varchar", "''", "0"},
        {"MatrixSize", "Size", "Varchar", "'Size'", "0"},
        {"InvoiceItem", "SupplierCostSum", "double", "", "0"},
        {"InvoiceItem", "sizeColorMatrixX", "Integer", "0", "0"},
        {"User", "isLogin", "Boolean", "", "0"},
        {"ProductShortCut", "ID", "Integer", "", "1"},
        {"Product", "customizeField2", "varchar", "'Default'", "0"},
        {"CompanyPreference", "dbBehavior_ProductDelete_MarkDelete", "boolean", "1", "0"},
        {"Language", "desc", "varchar", "", "0"},
        {"ReportSetting", "FromDate", "datetime", "", "0"},
        {"User", "DOB", "date", "", "0"},
        {"Product", "Image", "binary", "", "0"},
    };
    for (const auto& c : cases) {
        auto rs = db().sqlSelect(QString("PRAGMA table_info(%1)").arg(c[0]));
        ASSERT_TRUE(rs) << c[0];
        // Stops either on the wanted column or at the end of the rows. The assertion after it
        // tells the two apart, so a missing column is reported by name before a field is read.
        while (!rs->eof() && rs->field("name").stringValue() != c[1])
            rs->moveNext();
        ASSERT_FALSE(rs->eof()) << c[0] << "." << c[1];
        EXPECT_EQ(rs->field("type").stringValue(), QString(c[2])) << c[0] << "." << c[1];
        EXPECT_EQ(rs->field("dflt_value").stringValue(), QString(c[3])) << c[0] << "." << c[1];
        EXPECT_EQ(rs->field("pk").stringValue(), QString(c[4])) << c[0] << "." << c[1];
    }
}

// A row is compared as its fields joined with "|", so an empty field shows as two bars in a row,
// as the phone does in "Company Name||3218". Pwd is left out of the User row because its salted
// text can't be written down as a constant.
TEST_F(SchemaTest, NewFileHasItsSeedRows) {
    // The last Language case sorts by ID inside the subquery so that group_concat sees the rows in
    // that order. Positions follow the IDs up to 14; then IDs 15, 16 and 17 have positions 17, 15
    // and 16, which gives the tail "14,17,15,16".
    const struct {
        const char* sql;
        QStringList rows;
    } cases[] = {
        {"select ID, Version, FirstName, LastName, Login, AccessLevel, deleted, isLogin from User",
         {"1|1|Root|access|root|2|0|0"}},
        {"select * from PosSetting", {"0|0|0|0|0|0|0|0|0|0", "0|0|0|0|0|0|0|0|0|0"}},
        {"select ID, SupplierName, deleted from SupplierInfo", {"1|Default|0"}},
        {"select * from InvoiceNumber", {"1|1"}},
        {"select item from Color", {"NA"}},
        {"select item from Size", {"NA", "S", "M", "L"}},
        {"select item from Family", {"Default"}},
        {"select item from ProductCategory", {"Default"}},
        {"select item from CustomizeField1", {"Default"}},
        {"select item from CustomizeField2", {}},
        {"select item from CustomizeField5", {}},
        {"select item from Supplier", {"Default"}},
        {"select Name, Phone, version from CompanyInfo", {"Company Name||3218"}},
        {"select * from ReportSetting", {"Default|2008-01-01 00:00:00|2008-01-01 23:59:59|1|0|1|1|1|5|1"}},
        {"select count(*), min(ID), max(ID), sum(ProductID) from ProductShortCut", {"60|1|60|0"}},
        {"select * from Language where ID in (1, 15, 16, 17) order by ID",
         {"1|Invoice Subtotal|The word 'Subtotal' on the invoice|Subtotal|0|1",
          "15|Invoice Refund|The word 'Refund' on the refund invoice|Refund|0|17",
          "16|Invoice Help by|The word 'Help by' on the invoice|Help By|0|15",
          "17|Invoice Memo|The word 'Memo' on the invoice|Memo|0|16"}},
        {"select count(*), sum(use), group_concat(position) from (select * from Language order by ID)",
         {"17|0|1,2,3,4,5,6,7,8,9,10,11,12,13,14,17,15,16"}},
        {"select count(*) from Product", {"0"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows(c.sql), c.rows) << c.sql;
    EXPECT_EQ(rows("select Pwd from User"), QStringList{rootHash()});
}

// The values are read by column name, so the order of kNewPreferences doesn't matter here, but its
// length does.
TEST_F(SchemaTest, NewFileHasTheDefaultSettings) {
    auto rs = db().sqlSelect("select * from CompanyPreference");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->recordCount(), 1);
    // The number of fields has to equal the number of expected settings. Without this a new column
    // with no entry in the list would go unnoticed, because the loop below looks only at the names
    // it knows. It is an ASSERT, so a mismatch ends the test before the values are compared.
    ASSERT_EQ(rs->fieldCount(), static_cast<int>(std::size(kNewPreferences)));
    for (const auto& [column, value] : kNewPreferences)
        EXPECT_EQ(rs->field(column).value().toString(), QString(value)) << column;
}

TEST_F(SchemaTest, StatementListsHaveEveryPiece) {
    // A new file: 34 tables, all 29 indexes and 74 seed rows, nothing else.
    QMap<QString, int> kinds;
    // The first two words name the kind of statement, so "insert into Color ..." counts under
    // "insert into" whatever its case. The whole map is compared afterwards, so a statement of a
    // fourth kind adds a key and fails even when the three counts are right.
    for (const QString& s : Schema::creationStatements("HASH"))
        ++kinds[s.section(' ', 0, 1).toLower()];
    // These are the creation statements alone. A file that has been through its first start holds
    // 38 tables, so four of them come from the rest of the start and not from this list.
    EXPECT_EQ(kinds, (QMap<QString, int>{{"create table", 34}, {"create index", 29}, {"insert into", 74}}));

    const auto& steps = Schema::upgradeSteps();
    // An ASSERT, because the lines below take the first and last step and read fixed positions up
    // to 4, which a shorter list would not have.
    ASSERT_EQ(steps.size(), 46u);
    EXPECT_EQ(steps.front().mark, 107);
    EXPECT_EQ(steps.back().mark, Schema::CurrentVersion);
    EXPECT_EQ(steps[0].statements.size(), 10);
    EXPECT_EQ(steps[2].statements.size(), 16);
    // The fourth step carries the same 16 statements as the third. A change to one of the two
    // lists has to be made in the other as well.
    EXPECT_EQ(steps[3].statements, steps[2].statements);
    EXPECT_EQ(steps[4].action, Schema::StepAction::SupplierMigration);
}

// Builds a file of the earliest layout: the creation tables without every table and column that
// an upgrade step adds, holding a few rows of a shop that has been running for a while.
void buildOlderFile(const QString& path, const QByteArray& key) {
    // What the upgrade steps add is worked out from their own statements, so a new step changes
    // the older file without an edit here. Tables and indexes are kept by name, and added columns
    // by name under their table.
    QSet<QString> createdBySteps, indexedBySteps;
    QHash<QString, QSet<QString>> addedBySteps;
    // Only the keywords are matched without regard to case. The captured names are later looked up
    // exactly as written, so a step has to spell a table or column as the creation statement does;
    // otherwise the column stays in the older file and the step finds it already there.
    const QRegularExpression alter("^alter table (\\w+) add (\\w+)",
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression create("^create table (\\w+)", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression index("^create index (\\w+) on (\\w+)",
                                   QRegularExpression::CaseInsensitiveOption);
    for (const auto& step : Schema::upgradeSteps()) {
        for (const QString& s : step.statements) {
            if (const auto m = alter.match(s); m.hasMatch())
                addedBySteps[m.captured(1)].insert(m.captured(2));
            if (const auto m = create.match(s); m.hasMatch())
                createdBySteps.insert(m.captured(1));
            if (const auto m = index.match(s); m.hasMatch())
                indexedBySteps.insert(m.captured(1));
        }
    }
    // SQLite creates a missing database file but not a missing folder.
    QDir().mkpath(QFileInfo(path).path());
    platform::Database old;
    old.setDatabaseFile(path);
    // The path and the key are set before the file is created, because the key decides how its
    // content is written. The older-file test passes an empty key for its plain variant.
    old.setEncryptionKey(key);
    // A failed ASSERT leaves only this function and not the test that called it, so the caller
    // goes on with whatever file exists by then; the failure is recorded all the same.
    ASSERT_TRUE(old.createDatabaseFile());
    for (const QString& table : Schema::creationTables()) {
        // A table that a step creates is left out whole, so that the step's own statement has
        // something to do.
        if (createdBySteps.contains(table))
            continue;
        const QString statement = Schema::createTableStatement(table);
        // Everything between the first parenthesis and the last character is the column list. In
        // "create table T (a int, b text)" the parenthesis is at 15 and the length is 30, so
        // mid(16, 13) gives "a int, b text".
        const int open = statement.indexOf('(');
        QStringList kept;
        // Columns are split at a comma with a space, and the first word of a piece is the column's
        // name. A creation statement therefore may not end in a semicolon, nor have a comma and a
        // space inside one column's definition.
        for (const QString& column : statement.mid(open + 1, statement.size() - open - 2).split(", "))
            if (!addedBySteps.value(table).contains(column.section(' ', 0, 0)))
                kept << column;
        old.sqlExecute("create table " + table + " (" + kept.join(", ") + ")");
        ASSERT_FALSE(old.error()) << table.toStdString() << old.errorMessage().toStdString();
    }
    // Of the creation statements only the indexes are run here, since the tables were built above
    // in their reduced form. An index is passed over when a step creates it or when its table does
    // not exist yet in the older layout.
    for (const QString& s : Schema::creationStatements(QString())) {
        const auto m = index.match(s);
        if (m.hasMatch() && !indexedBySteps.contains(m.captured(1)) &&
            !createdBySteps.contains(m.captured(2)))
            old.sqlExecute(s);
    }
    // The CompanyPreference row names no columns, so it fits only while exactly five columns
    // remain after the steps' columns are taken out. SQLite refuses a different number of values,
    // and the check in the loop then reports the row.
    for (const char* row : {
             "insert into CompanyInfo (Name, Phone) values ('Old Shop', '555-0100')",
             "insert into CompanyPreference values ('EUR', 1.25, 0, 1, 'Thanks')",
             "insert into ReportSetting (ReportName, FromDate, ToDate) values ('Sales', '2009-01-01 "
             "00:00:00', "
             "'2009-01-01 23:59:59')",
             "insert into Product (ID, Description, SellingPrice) values (7, 'Widget', 9.5)",
             "insert into Inventory (ID, ProductID, OriginalQty, Balance) values (1, 7, 10, 5)",
             "insert into User (ID, Login, Pwd, AccessLevel) values (1, 'root', 'OLDHASH1', 2)",
             "insert into User (ID, Login, Pwd, AccessLevel) values (2, 'anna', '12345678', 1)",
             "insert into Supplier values ('Acme')",
             "insert into Invoice (ID, InvoiceTotal) values (100, 12.5)",
         }) {
        old.sqlExecute(row);
        ASSERT_FALSE(old.error()) << row << " " << old.errorMessage().toStdString();
    }
    // The rows have to be in the file before this function returns, because the callers then start
    // the program on it or read its bytes.
    old.commit();
}

// The parameter says whether the older file is encrypted before the upgrade: false starts from a
// plain file, true from one that already has the program's key.
class OlderFileTest : public AppFixture, public ::testing::WithParamInterface<bool> {
  protected:
    // The fixture must not start the program by itself, as that would make a new file where the
    // test needs to put the older one. The test calls startApp() once the file is built.
    bool startInSetUp() const override { return false; }
};

TEST_P(OlderFileTest, IsBroughtToTheCurrentLayoutWithItsRowsKept) {
    const bool encrypted = GetParam();
    buildOlderFile(databasePath(), encrypted ? Secrets::dbKey() : QByteArray());
    ASSERT_TRUE(startApp()) << platform::MessageBoxSeam::shown().join(" | ").toStdString();
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList());
    EXPECT_EQ(app().getDBVersion(), 3218);
    // A second connection without a key has to be refused in both variants. For the plain file
    // this shows that the start encrypted it, for the encrypted one that it stayed so.
    platform::Database keyless;
    keyless.setDatabaseFile(databasePath());
    EXPECT_FALSE(keyless.connect()) << "a plain file is encrypted in place";

    EXPECT_EQ(count("select count(*) from sqlite_master where type = 'table'"), 38);
    EXPECT_EQ(count("select count(*) from sqlite_master where type = 'index'"),
              29 + Schema::lookupIndexStatements().size());
    // ALTER TABLE puts an added column at the end, so an upgraded table can hold the same columns
    // as a new one in another order. Both lists are sorted to compare the names alone.
    for (const TableColumns& t : kLayout) {
        QStringList have = columnsOf(db(), t.table), want = QString(t.columns).split(' ');
        have.sort();
        want.sort();
        EXPECT_EQ(have, want) << t.table;
    }
    // Tables the upgrade made keep the order of the statements that built them.
    EXPECT_EQ(
        columnsOf(db(), "POItem").join(' '),
        "ID poID productID productDescription productCode price quantity status productColor deliveredQty "
        "productSize sizeColorMatrixEnabled sizeColorMatrixX sizeColorMatrixY");
    // This picks Customers by its place in kLayout, counted from 0. A table inserted before it in
    // the list moves it, and the number has to follow.
    EXPECT_EQ(columnsOf(db(), "Customers").join(' '), QString(kLayout[22].columns));

    // Settings added by the upgrade differ in places from those of a new file: CustomPaymentMethod
    // is Check and not Paypal, AutoConfirmPayment is 0 and not 1, and 48 shortcuts start at ID 13
    // where a new file has 60 from 1. The password of root is replaced, while anna's stays as it
    // was. rootHash() runs while the array is built, before the loop reads the User rows.
    const struct {
        const char* sql;
        QStringList rows;
    } cases[] = {
        {"select Name, Phone, version from CompanyInfo", {"Old Shop|555-0100|3218"}},
        {"select CurrencySign, TaxRate, fineprintReceipt, pageSize, CustomPaymentMethod, AutoConfirmPayment, "
         "showColorColumn, DontShowProductWindowForBarcode, productCustomizedField3, useCustomInvoiceID "
         "from CompanyPreference",
         {"EUR|1.25|Thanks|A4|Check|0|1|0|Color|0"}},
        {"select ReportName, customerID, includeRefundItem, CombineItem from ReportSetting", {"Sales|1|1|1"}},
        {"select ID, Description, SellingPrice, customizeField1, customizeField2, InventoryWatchList from "
         "Product",
         {"7|Widget|9.5|Default|Default|0"}},
        {"select ID, Balance, itemOnHold, sizeColorMatrixEnabled from Inventory", {"1|5|0|0"}},
        {"select ID, Login, Pwd, deleted from User order by ID",
         {"1|root|" + rootHash() + "|0", "2|anna|12345678|0"}},
        {"select ID, InvoiceTotal, CustomerID, Tax2Applied, memo, DiscountPresetValue from Invoice",
         {"100|12.5|0|1||0"}},
        {"select SupplierName from SupplierInfo", {"Acme"}},
        {"select * from PosSetting", {"0|0|0|0|0|0|0|0|0|0"}},
        {"select count(*), min(ID) from ProductShortCut", {"48|13"}},
        {"select count(*) from Language", {"17"}},
        {"select * from InvoiceNumber", {"1|1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows(c.sql), c.rows) << c.sql;
}

// A small filesystem of its own mounted on a folder for as long as it lives: a disk that can
// really be filled. Mounting needs root.
class SmallDisk {
  public:
    // The folder has to exist before something can be mounted on it. The mount hides what the
    // folder held, so files meant for the small disk are written after this. A failed mount, as
    // without root, only leaves mounted_ false, and the caller decides what to do.
    explicit SmallDisk(const QString& folder) : folder_(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        mounted_ = ::mount("tillvik-small-disk", folder_.constData(), "tmpfs", 0, "size=4m") == 0;
    }
    // MNT_DETACH takes the mount out of the folder tree even while a file on it is still open,
    // where a plain unmount would fail as busy. The content goes with it, since tmpfs keeps its
    // files in memory.
    ~SmallDisk() {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Takes every free byte with a file of its own.
    void fill() {
        const int fd = ::open((folder_ + "/filler").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray block(4096, 'x');
        // Blocks of 4096 bytes are written until a write fails, then the size is halved to use up
        // what is left: 4096, 2048 and so on to 1, and the failure at 1 makes it 0 and ends the
        // loop. Every failed write shrinks the size, so a lasting error can't keep it running.
        for (qsizetype size = block.size(); size > 0;)
            if (::write(fd, block.constData(), static_cast<size_t>(size)) <= 0)
                size /= 2;
        ::close(fd);
    }
    // The space comes back at once because fill() has closed the file; a deleted file that is
    // still open would keep its bytes.
    void makeRoom() { QFile::remove(QString::fromLocal8Bit(folder_ + "/filler")); }

  private:
    QByteArray folder_;
    // Stays false unless this object's own mount succeeded, so the destructor never detaches
    // something else mounted on the same folder.
    bool mounted_ = false;
};

class FullDiskTest : public AppFixture {
  protected:
    // The small disk has to be mounted, given the older file and filled before the program starts,
    // so the test starts it itself.
    bool startInSetUp() const override { return false; }
};

// An older file opened on a full disk: the upgrade stops at its first write, says why, and the
// file is left as it was, byte for byte; the next start with room brings it up to date.
TEST_F(FullDiskTest, UpgradeOnAFullDiskNamesTheDiskAndChangesNothing) {
    // Mounted on the folder of the database before the file is built, so the file lies on the
    // small disk. It is declared before the other locals and so is destroyed after them.
    SmallDisk disk(QFileInfo(databasePath()).path());
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small filesystem needs root";
    buildOlderFile(databasePath(), Secrets::dbKey());
    QFile file(databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is kept as it stands before the failed start, to be compared later; the disk
    // is filled only after the older file is complete.
    const QByteArray before = file.readAll();
    file.close();
    disk.fill();

    EXPECT_FALSE(startApp());
    EXPECT_EQ(
        platform::MessageBoxSeam::shown(),
        QStringList{"Database Error\n\nThe database file Data/DB/data_200801.kbx could not be brought up "
                    "to date (database or disk is full). Tillvik ends here."});
    // The program is stopped before the file is read again, so the comparison sees what it leaves
    // behind after closing.
    stopApp();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    // The folder may hold only the database and the filler. A journal or a working copy left by
    // the broken upgrade would show up here as a third name.
    EXPECT_EQ(QDir(QFileInfo(databasePath()).path()).entryList(QDir::Files),
              (QStringList{"data_200801.kbx", "filler"}));

    disk.makeRoom();
    // The message of the failed start is dropped, so that the empty list expected below speaks for
    // the second start alone.
    platform::MessageBoxSeam::clearShown();
    ASSERT_TRUE(startApp());
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList());
    EXPECT_EQ(app().getDBVersion(), Schema::CurrentVersion);
    EXPECT_EQ(rows("select Name, Phone from CompanyInfo"), QStringList{"Old Shop|555-0100"});
    EXPECT_EQ(rows("select SupplierName from SupplierInfo"), QStringList{"Acme"});
    // Stopped inside the test, while the small disk is still mounted; the disk goes away when this
    // function ends, before the fixture is torn down.
    stopApp();
}

// Gives the two variants readable test names instead of the numbers 0 and 1. Google Test needs
// such names to be unique within the suite and free of spaces and punctuation.
std::string keyName(const ::testing::TestParamInfo<bool>& param) {
    return param.param ? "Encrypted" : "Plain";
}

// Runs the older-file test twice, first on a plain file and then on an encrypted one. A TEST_P
// that is not instantiated like this has no cases to run.
INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, OlderFileTest, ::testing::Values(false, true), keyName);

} // namespace
