// Tests of the data-access helpers on the real encrypted database of a started application:
// new IDs, invoice rows and the counter, the save scope, product helpers, lookup lists, search
// weights, the user event log, names by ID and the printed words.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

#include "app/ModAppProperties.h"
#include "app/Secrets.h"
#include "model/Invoice.h"
#include "model/InventoryManager.h"
#include "model/InvoiceItem.h"
#include "model/ModDatabase.h"
#include "platform/MessageBox.h"
#include "support/AppFixture.h"

namespace {

using platform::MessageBoxSeam::shown;

class ModDatabaseTest : public AppFixture {
  protected:
    void insertProduct(int id, const QString& barcode, bool inventoried = false, bool exempt1 = false,
                       bool exempt2 = false) {
        platform::DatabaseRecord r;
        r.integerColumn("ID", id);
        r.column("Barcode", barcode);
        r.column("ProductCode", "P" + QString::number(id));
        r.blobColumn("Image", QByteArray("\xFF\xD8 jpeg bytes"));
        r.booleanColumn("Inventoried", inventoried);
        r.booleanColumn("TaxExempt1", exempt1);
        r.booleanColumn("TaxExempt2", exempt2);
        ASSERT_TRUE(db().insertRecord("Product", r)) << db().errorMessage().toStdString();
        db().commit();
    }
    void exec(const QString& sql, const QVariantList& params = {}) {
        db().sqlExecute(sql, params);
        ASSERT_FALSE(db().error()) << sql.toStdString() << ": " << db().errorMessage().toStdString();
        db().commit();
    }
    // Every named column of the first row of a select holds the expected value.
    void expectRow(const QString& sql, const std::vector<std::pair<QString, QVariant>>& columns) {
        auto rs = db().sqlSelect(sql);
        ASSERT_TRUE(rs && !rs->eof()) << sql.toStdString();
        for (const auto& [name, want] : columns)
            EXPECT_EQ(want.toString(), rs->field(name).value().toString())
                << sql.toStdString() << ": " << name.toStdString();
    }
    QString text(const QString& sql, const QVariantList& params = {}) {
        auto rs = db().sqlSelect(sql, params);
        return rs && !rs->eof() ? rs->idxField(1).stringValue() : QString("<none>");
    }
    // Makes the engine refuse new sale lines whose code is "REFUSED", as a full disk or a
    // broken constraint would.
    void refuseLinesCoded(const QString& code) {
        exec("create trigger refuse_line before insert on InvoiceItem when new.ProductCode = '" + code +
             "' begin select raise(abort, 'line refused'); end");
    }
};

// ---------------------------------------------------------------- new IDs

TEST_F(ModDatabaseTest, NewIdsAreTheHighestIdPlusOneAndUnknownTablesGiveZero) {
    EXPECT_EQ(0, ModDatabase::getMaxTableID("Payment"));
    ASSERT_TRUE(ModDatabase::addInvoicePayment(1, 0, 5.0));
    ASSERT_TRUE(ModDatabase::addInvoicePayment(1, 1, 6.0));
    EXPECT_EQ(2, ModDatabase::getMaxTableID("Payment"));
    exec("delete from Payment where ID = 2");
    EXPECT_EQ(1, ModDatabase::getMaxTableID("Payment")); // nothing refers to payments

    // The key column is found whatever its letter case ("id" in UserEvent).
    EXPECT_EQ(count("select max(id) from UserEvent"), ModDatabase::getMaxTableID("UserEvent"));

    for (const char* bad : {"NoSuchTable", "Payment; delete from Payment", "Payment where 1=1 --", ""}) {
        EXPECT_EQ(0, ModDatabase::getMaxTableID(bad)) << bad;
    }
    EXPECT_EQ(1, count("select count(*) from Payment"));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(ModDatabaseTest, RemovedRowsIdIsNotHandedOutWhileOtherTablesReferToIt) {
    struct Case {
        const char* table;    // whose new ID is asked for
        const char* referrer; // a row of this table still names ID 9
    };
    const std::vector<Case> cases{
        {"Product", "insert into Inventory (ID, ProductID, Balance) values (1, 9, 3)"},
        {"Product", "insert into InventoryMovement (ID, ProductID) values (1, 9)"},
        {"Product", "insert into MatrixProfile (id, ProductID, ProfileName) values (1, 9, '')"},
        {"Product", "insert into SearchTable values (9, 0)"},
        {"Product", "insert into InvoiceItem (ID, ProductID) values (1, 9)"},
        {"Product", "insert into POItem (ID, poID, productID) values (1, 1, 9)"},
        {"Product", "update ProductShortCut set ProductID = 9 where ID = 1"},
        {"Product", "insert into ProductShortCutListView values (1, 9)"},
        {"Product", "insert into ProductModification (ID, ProductID) values (1, '9')"},
        {"Customers", "insert into Invoice (ID, CustomerID) values (1, 9)"},
        {"Customers", "insert into SearchCustomerTable values (9, 0)"},
        {"Invoice", "insert into Payment values (1, 9, 0, 1.0)"},
        {"Invoice", "insert into InvoiceRelation values (1, 9, 9, 9)"},
        {"Invoice", "insert into InventoryMovement (ID, SaleInvoiceID) values (1, 9)"},
        {"SupplierInfo", "insert into PO (ID, supplierID) values (1, 9)"},
        {"PO", "insert into POItem (ID, poID, productID) values (1, 9, 0)"},
        {"Inventory", "insert into InventoryMovement (ID, InventoryID) values (1, 9)"},
        {"MatrixProfile",
         "insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (1, 9, 1, 1, 0)"},
        {"MatrixSize",
         "insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (1, 1, 9, 1, 0)"},
        {"MatrixColor",
         "insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (1, 1, 1, 9, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " / " + c.referrer);
        platform::Database::SaveScope scope(db());
        exec(c.referrer);
        EXPECT_EQ(9, ModDatabase::getMaxTableID(c.table));
        db().rollback(); // each case starts from the fresh file
    }

    // The product itself: removed, its stock layer stays, and the next product gets 10.
    insertProduct(8, "b8");
    insertProduct(9, "b9");
    exec("insert into Inventory (ID, ProductID, Balance) values (1, 9, 3)");
    ASSERT_TRUE(ModDatabase::deleteProduct(9));
    EXPECT_EQ(0, count("select count(*) from Product where ID = 9"));
    EXPECT_EQ(9, ModDatabase::getMaxTableID("Product"));
}

// Sold lines are read only from the rows added since the last new ID; what was read must still
// follow new lines, rolled-back lines and removed lines.
TEST_F(ModDatabaseTest, SoldLinesKeepCountingForNewProductIdsAcrossAppendsRollbacksAndRemovals) {
    insertProduct(3, "b3");
    EXPECT_EQ(3, ModDatabase::getMaxTableID("Product"));
    exec("insert into InvoiceItem (ID, ProductID) values (1, 50)");
    EXPECT_EQ(50, ModDatabase::getMaxTableID("Product"));

    db().sqlExecute("insert into InvoiceItem (ID, ProductID) values (2, 70)"); // not committed
    EXPECT_EQ(70, ModDatabase::getMaxTableID("Product"));
    db().rollback();
    exec("insert into InvoiceItem (ID, ProductID) values (2, 90)"); // the same key, another product
    EXPECT_EQ(90, ModDatabase::getMaxTableID("Product"));

    exec("delete from InvoiceItem");
    exec("insert into InvoiceItem (ID, ProductID) values (1, 20)");
    EXPECT_EQ(20, ModDatabase::getMaxTableID("Product"));
}

// ---------------------------------------------------------------- invoice rows

// Every column that names another table's ID must keep that ID from being handed out again
// after its row is removed, so getMaxTableID must know it, or it is listed here with the reason
// it does not need to.
TEST_F(ModDatabaseTest, EveryColumnNamingAnotherTablesIdIsCountedForNewIds) {
    // Column name (without "ID") to the table whose IDs it holds.
    const QHash<QString, QString> named{
        {"product", "Product"},        {"customer", "Customers"},   {"invoice", "Invoice"},
        {"originalinvoice", "Invoice"}, {"previousinvoice", "Invoice"}, {"newinvoice", "Invoice"},
        {"saleinvoice", "Invoice"},
        {"user", "User"},              {"moduser", "User"},          {"supplier", "SupplierInfo"}, {"po", "PO"},
        {"inventory", "Inventory"},    {"profile", "MatrixProfile"}, {"size", "MatrixSize"},
        {"color", "MatrixColor"},      {"invoiceitem", "InvoiceItem"}, {"payment", "Payment"}};
    // Columns whose names end in "ID" without naming a row of another table.
    const QStringList ignored{
        "InvoiceNumber.InvoiceID",               // the next custom invoice number, a counter
        "CompanyPreference.useCustomInvoiceID", // a setting's on/off flag
        "User.staffID",                          // the shop's own staff number, free text
        // The customer report's last choice, seeded as "1" in a new file: counting it would give
        // the first customer ID 2.
        "ReportSetting.customerID",
        // A sale line's own ID, which the engine numbers: the lines of a sale that took stock are
        // never removed (only a held or outstanding sale's lines are, when it is resumed), so no
        // line named by a movement or a refund's line is numbered again.
        "InventoryMovement.SaleItemID",
        "InvoiceItem.SaleItemID",
    };
    QStringList missing;
    QStringList unknown;
    for (const QString& table : rows("select name from sqlite_master where type = 'table' order by name")) {
        auto info = db().sqlSelect("PRAGMA table_info(\"" + table + "\")");
        for (; info && !info->eof(); info->moveNext()) {
            const QString column = info->field("name").stringValue();
            if (!column.endsWith("id", Qt::CaseInsensitive) || column.compare("id", Qt::CaseInsensitive) == 0)
                continue;
            const QString where = table + "." + column;
            if (ignored.contains(where, Qt::CaseInsensitive))
                continue;
            const QString target = named.value(column.left(column.size() - 2).toLower());
            if (target.isEmpty()) {
                unknown << where;
                continue;
            }
            if (target.compare(table, Qt::CaseInsensitive) == 0)
                continue;
            bool counted = false;
            for (const QString& r : ModDatabase::getMaxTableIDReferrers(target))
                counted = counted || r.compare(where, Qt::CaseInsensitive) == 0;
            if (!counted)
                missing << where + " -> " + target;
        }
    }
    EXPECT_EQ(missing, QStringList{});
    EXPECT_EQ(unknown, QStringList{}) << "name the table these columns refer to, or list them as ignored";
}

TEST_F(ModDatabaseTest, InvoiceLinePaymentAndRelationRowsAreWrittenColumnByColumn) {
    Invoice inv;
    inv.ID = 777; // not used: the ID argument is
    inv.Version = 1;
    inv.CreationDate = "2026-12-14 09:30:05";
    inv.InvoiceType = 6;
    inv.InvoiceTotal = 113.5;
    inv.TaxApplied = 7.25;
    inv.Tax2Applied = 1.5;
    inv.InvoiceSubTotal = 104.75;
    inv.PaymentType = 6;
    inv.CreditCardNumber = "4111";
    inv.ApprovalCode = "A'1";
    inv.PaymentAmount = 120;
    inv.ChangeAmount = 6.5;
    inv.UserID = 3;
    inv.ReturnTotal = 0.25;
    inv.Margin = 40.125;
    inv.CustomerID = 12;
    inv.TaxReceived = 7;
    inv.Tax2Received = 1;
    inv.Memo = "gift; don't wrap";
    inv.DiscountValue = 10;
    inv.DiscountType = 1;
    inv.DiscountPresetValue = 5;
    ASSERT_TRUE(ModDatabase::addInvoice(inv, 41));

    expectRow("select * from Invoice where ID = 41", {{"Version", 1},
                                                      {"CreationDate", "2026-12-14 09:30:05"},
                                                      {"InvoiceType", 6},
                                                      {"InvoiceTotal", 113.5},
                                                      {"TaxApplied", 7.25},
                                                      {"Tax2Applied", 1.5},
                                                      {"InvoiceSubTotal", 104.75},
                                                      {"PaymentType", 6},
                                                      {"CreditCardNumber", "4111"},
                                                      {"ApprovalCode", "A'1"},
                                                      {"PaymentAmount", 120},
                                                      {"ChangeAmount", 6.5},
                                                      {"UserID", 3},
                                                      {"ReturnTotal", 0.25},
                                                      {"Margin", 40.125},
                                                      {"CustomerID", 12},
                                                      {"TaxReceived", 7},
                                                      {"Tax2Received", 1},
                                                      {"memo", "gift; don't wrap"},
                                                      {"DiscountValue", 10},
                                                      {"DiscountType", 1},
                                                      {"DiscountPresetValue", 5}});

    InvoiceItem item;
    item.ID = 555;
    item.Version = 1;
    item.InvoiceID = 41;
    item.InvoiceItemType = 0;
    item.ProductID = 8;
    item.SellingPrice = 19.99;
    item.discountString = "10%";
    item.discountValue = 3.0;
    item.qty = 1.5;
    item.LineTotal = 26.99;
    item.UserID = 3;
    item.ProductCode = "TEE-'S'";
    item.ProductDescription = "Tee (Red/S)";
    item.Margin = platform::Currency(12.3456);
    item.SupplierCostSum = 14.5;
    item.CreationDate = inv.CreationDate;
    item.sizeColorEnabled = true;
    item.scMatrixX = 1;
    item.scMatrixY = 2;
    ASSERT_TRUE(ModDatabase::addInvoiceItem(item));
    item.qty = 2;
    item.sizeColorEnabled = false;
    ASSERT_TRUE(ModDatabase::addInvoiceItem(item));
    EXPECT_EQ(555, item.ID); // the record keeps its own ID

    expectRow("select * from InvoiceItem where ID = 1", {{"InvoiceID", 41},
                                                         {"InvoiceItemType", 0},
                                                         {"ProductID", 8},
                                                         {"SellingPrice", 19.99},
                                                         {"discountString", "10%"},
                                                         {"discountValue", 3.0},
                                                         {"qty", 1.5},
                                                         {"LineTotal", 26.99},
                                                         {"UserID", 3},
                                                         {"ProductCode", "TEE-'S'"},
                                                         {"ProductDescription", "Tee (Red/S)"},
                                                         {"Margin", 12.3456},
                                                         {"SupplierCostSum", 14.5},
                                                         {"CreationDate", "2026-12-14 09:30:05"},
                                                         {"sizeColorMatrixEnabled", 1},
                                                         {"sizeColorMatrixX", 1},
                                                         {"sizeColorMatrixY", 2}});
    expectRow("select * from InvoiceItem where ID = 2", {{"qty", 2}, {"sizeColorMatrixEnabled", 0}});
    EXPECT_EQ(2, count("select count(*) from InvoiceItem"));

    EXPECT_DOUBLE_EQ(0.0, ModDatabase::getPaymentSumByInvoiceID(41));
    ASSERT_TRUE(ModDatabase::addInvoicePayment(41, 0, 100.10));
    ASSERT_TRUE(ModDatabase::addInvoicePayment(41, 7, 19.90));
    ASSERT_TRUE(ModDatabase::addInvoicePayment(42, 0, 1000));
    EXPECT_DOUBLE_EQ(120.0, ModDatabase::getPaymentSumByInvoiceID(41));
    EXPECT_EQ(7, count("select PaymentType from Payment where ID = 2"));

    ASSERT_TRUE(ModDatabase::addInvoiceRelation(30, 35, 41));
    ASSERT_TRUE(ModDatabase::addInvoiceRelation(41, 41, 41));
    EXPECT_EQ("2:41:41:41",
              text("select ID || ':' || OriginalInvoiceID || ':' || PreviousInvoiceID || ':' || "
                   "NewInvoiceID from InvoiceRelation order by ID desc"));
    EXPECT_EQ(35, count("select PreviousInvoiceID from InvoiceRelation where ID = 1"));
    EXPECT_TRUE(shown().isEmpty());

    // Rows that the helpers committed survive a restart of the application.
    ASSERT_TRUE(restartApp());
    EXPECT_EQ(2, count("select count(*) from InvoiceItem"));
    EXPECT_DOUBLE_EQ(120.0, ModDatabase::getPaymentSumByInvoiceID(41));
}

// The engine numbers new lines, payments, relations and stock movements one past the highest ID,
// gaps and all; a new invoice number follows referring tables dropped or made since the last.
TEST_F(ModDatabaseTest, NewRowsFollowTheHighestIdAndInvoiceNumbersFollowTablesMadeOrDroppedSince) {
    exec("insert into Payment values (50, 1, 0, 1.0)");
    exec("insert into InvoiceItem (ID, InvoiceID) values (70, 1)");
    exec("insert into InventoryMovement (ID, ProductID) values (90, 1)");
    exec("insert into InvoiceRelation values (30, 1, 1, 1)");
    InvoiceItem item;
    item.InvoiceID = 1;
    ASSERT_TRUE(ModDatabase::addInvoiceItem(item));
    ASSERT_TRUE(ModDatabase::addInvoicePayment(1, 0, 2.0));
    ASSERT_TRUE(ModDatabase::addInvoiceRelation(2, 2, 2));
    ASSERT_TRUE(app().im->saveInventoryMovement(1, 1, 2, -1, 0, 1.0, 2.0, false, 0, 0));
    db().commit();
    EXPECT_EQ(rows("select max(ID) from InvoiceItem union all select max(ID) from Payment union all "
                   "select max(ID) from InvoiceRelation union all select max(ID) from InventoryMovement"),
              (QStringList{"71", "51", "31", "91"}));

    exec("insert into Invoice (ID) values (3)");
    EXPECT_EQ(3, ModDatabase::getMaxTableID("Invoice"));
    exec("insert into Payment values (60, 9, 0, 1.0)");
    EXPECT_EQ(9, ModDatabase::getMaxTableID("Invoice"));
    exec("drop table Payment");
    EXPECT_EQ(3, ModDatabase::getMaxTableID("Invoice")) << "a dropped table is no longer asked";
    exec("create table Payment (ID integer NOT NULL PRIMARY KEY, InvoiceID integer, PaymentType integer, "
         "PaymentAmount double)");
    exec("insert into Payment values (1, 12, 0, 1.0)");
    EXPECT_EQ(12, ModDatabase::getMaxTableID("Invoice")) << "a table made since is asked";
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(ModDatabaseTest, CustomCounterGetsIncrementsAndSets) {
    EXPECT_EQ(1, ModDatabase::getCustomInvoiceID());
    EXPECT_TRUE(ModDatabase::incrementCustomInvoiceID());
    EXPECT_EQ(2, ModDatabase::getCustomInvoiceID());
    EXPECT_TRUE(ModDatabase::setCustomInvoiceID(500));
    EXPECT_EQ(500, ModDatabase::getCustomInvoiceID());

    // Numbering used up to 500 and then switched off: the next invoice takes 501.
    ASSERT_TRUE(ModDatabase::addInvoice(Invoice(), 500));
    EXPECT_EQ(501, ModDatabase::getMaxTableID("Invoice") + 1);

    // A counter that cannot be written is reported, not taken as done.
    exec("drop table InvoiceNumber");
    EXPECT_EQ(0, ModDatabase::getCustomInvoiceID());
    EXPECT_FALSE(ModDatabase::incrementCustomInvoiceID());
    EXPECT_FALSE(ModDatabase::setCustomInvoiceID(7));
}

TEST_F(ModDatabaseTest, RefusedInvoiceShowsTheErrorRollsBackAndLeavesTheCounter) {
    ASSERT_TRUE(ModDatabase::addInvoice(Invoice(), 1));
    db().sqlExecute("update InvoiceNumber set invoiceid = 99"); // pending, not committed

    EXPECT_FALSE(ModDatabase::addInvoice(Invoice(), 1));
    ASSERT_EQ(1, shown().size());
    EXPECT_TRUE(shown().first().startsWith("Database Error: 19\n\n")) << shown().first().toStdString();
    EXPECT_EQ(1, ModDatabase::getCustomInvoiceID()); // the pending change went with the rollback
    EXPECT_EQ(1, count("select count(*) from Invoice"));
}

TEST_F(ModDatabaseTest, SaveScopeRollsBackEveryRowOfASaleWhoseLastInsertFails) {
    refuseLinesCoded("REFUSED");
    const int counter = ModDatabase::getCustomInvoiceID();
    bool allInserted = true;
    {
        platform::Database::SaveScope scope(db());
        allInserted &= ModDatabase::addInvoiceRelation(counter, counter, counter);
        Invoice inv;
        inv.InvoiceTotal = 20;
        allInserted &= ModDatabase::addInvoice(inv, counter);
        allInserted &= ModDatabase::incrementCustomInvoiceID();
        allInserted &= ModDatabase::addInvoicePayment(counter, 0, 20);
        InvoiceItem line;
        line.InvoiceID = counter;
        line.ProductCode = "OK";
        allInserted &= ModDatabase::addInvoiceItem(line);
        ModDatabase::addUserEvent(20, "invoice");
        line.ProductCode = "REFUSED";
        EXPECT_FALSE(ModDatabase::addInvoiceItem(line));
        EXPECT_FALSE(scope.finish());
    }
    EXPECT_TRUE(allInserted);
    for (const char* table : {"Invoice", "InvoiceRelation", "Payment", "InvoiceItem"})
        EXPECT_EQ(0, count(QString("select count(*) from %1").arg(table))) << table;
    EXPECT_EQ(0, count("select count(*) from UserEvent where EventType = 20"));
    EXPECT_EQ(counter, ModDatabase::getCustomInvoiceID());
    ASSERT_EQ(1, shown().size());
    EXPECT_TRUE(shown().first().contains("line refused"));

    // Without the failing line the same save is stored whole.
    {
        platform::Database::SaveScope scope(db());
        ModDatabase::addInvoiceRelation(counter, counter, counter);
        ModDatabase::addInvoice(Invoice(), counter);
        ModDatabase::addInvoiceItem(InvoiceItem());
        EXPECT_TRUE(scope.finish());
    }
    ASSERT_TRUE(restartApp());
    EXPECT_EQ(1, count("select count(*) from Invoice"));
    EXPECT_EQ(1, count("select count(*) from InvoiceItem"));
}

// The event log reports its own failure; the counter, flag and printed-word helpers answer false
// and keep the error state for their caller's one message. Neither commits anything.
TEST_F(ModDatabaseTest, HelpersWhoseOwnStatementFailsCommitNothingAndReportOnce) {
    struct Case {
        const char* what;
        const char* trigger; // makes the helper's own statement fail
        std::function<bool()> call;
        int boxes; // messages the helper shows itself
    };
    const Case cases[] = {
        {"user event", "before insert on UserEvent",
         [] {
             ModDatabase::addUserEvent(20, "x");
             return false;
         },
         1},
        {"counter increment", "before update on InvoiceNumber", [] { return ModDatabase::incrementCustomInvoiceID(); }, 0},
        {"counter set", "before update on InvoiceNumber", [] { return ModDatabase::setCustomInvoiceID(9); }, 0},
        {"product mark", "before update on Product", [] { return ModDatabase::setProductMarkDelete(1); }, 0},
        {"printed word", "before update on Language", [] { return ModDatabase::updateLanguage(1, "x", true); }, 0},
    };
    insertProduct(1, "111");
    for (const Case& c : cases) {
        platform::MessageBoxSeam::clearShown();
        exec(QString("create trigger refuse %1 begin select raise(abort, 'refused'); end").arg(c.trigger));
        db().sqlExecute("update PosSetting set ShowSearchFilter = 1"); // unrelated work, pending
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(shown().size(), c.boxes) << c.what;
        if (c.boxes == 0) {
            EXPECT_TRUE(db().error()) << c.what << ": the error is kept for the caller's message";
        }
        platform::Database other;
        other.setDatabaseFile(databasePath());
        other.setEncryptionKey(Secrets::dbKey());
        ASSERT_TRUE(other.connect());
        auto rs = other.sqlSelect("select ShowSearchFilter from PosSetting");
        EXPECT_EQ(rs->field("ShowSearchFilter").integerValue(), 0) << c.what << ": nothing was committed";
        other.close();
        db().rollback();
        exec("drop trigger refuse");
    }
    EXPECT_EQ(0, count("select count(*) from UserEvent where EventType = 20"));
    EXPECT_TRUE(ModDatabase::incrementCustomInvoiceID()) << "helpers work again without the trigger";
}

// ---------------------------------------------------------------- product helpers

TEST_F(ModDatabaseTest, DeletingAProductMarksItOrRemovesOnlyItsRow) {
    insertProduct(1, "111");
    insertProduct(2, "222");
    exec("insert into Inventory (ID, ProductID, Balance) values (1, 2, 4)");
    exec("insert into InventoryMovement (ID, InventoryID, ProductID) values (1, 1, 2)");
    exec("insert into InvoiceItem (ID, InvoiceID, ProductID) values (1, 1, 2)");

    exec("update Product set Image = x'FFD8FF' where ID = 1");
    EXPECT_TRUE(ModDatabase::processDeleteProduct(1, true));
    // The mark keeps the picture.
    EXPECT_EQ("1:3", text("select MarkDelete || ':' || length(Image) from Product where ID = 1"));
    EXPECT_TRUE(ModDatabase::isProductBarcode("111")); // a marked product keeps its barcode

    EXPECT_TRUE(ModDatabase::processDeleteProduct(2, false));
    EXPECT_EQ(0, count("select count(*) from Product where ID = 2"));
    EXPECT_FALSE(ModDatabase::isProductBarcode("222"));
    for (const char* table : {"Inventory", "InventoryMovement", "InvoiceItem"})
        EXPECT_EQ(1, count(QString("select count(*) from %1 where ProductID = 2").arg(table))) << table;

    EXPECT_TRUE(ModDatabase::deleteProduct(99)); // no row: nothing changes
    EXPECT_EQ(1, count("select count(*) from Product"));
}

TEST_F(ModDatabaseTest, ProductFlagsBarcodesAndShortcutTiles) {
    insertProduct(1, "ABC-1", true, false, true);
    insertProduct(2, "O'Neil", false, true, false);
    struct Case {
        int id;
        bool inventoried, exempt1, exempt2;
    };
    for (const Case& c :
         std::vector<Case>{{1, true, false, true}, {2, false, true, false}, {3, false, false, false}}) {
        EXPECT_EQ(c.inventoried, ModDatabase::isInventoriedProduct(c.id)) << c.id;
        EXPECT_EQ(c.exempt1, ModDatabase::isProductTax1Exempted(c.id)) << c.id;
        EXPECT_EQ(c.exempt2, ModDatabase::isProductTax2Exempted(c.id)) << c.id;
    }
    struct Barcode {
        const char* code;
        bool used;
    };
    // A scan compares by the name key, so a barcode is held in any case, with blanks at its ends.
    for (const Barcode& b : std::vector<Barcode>{
             {"ABC-1", true}, {"abc-1", true}, {"O'Neil", true}, {"o'NEIL", true}, {"' or '1'='1", false},
             {"", false}, {"ABC-1 ", true}, {"\tabc-1", true}})
        EXPECT_EQ(b.used, ModDatabase::isProductBarcode(b.code)) << b.code;

    ModDatabase::setProductShortCutProductID(3, 2);
    EXPECT_EQ(2, count("select ProductID from ProductShortCut where ID = 3"));
    EXPECT_EQ(0, count("select ProductID from ProductShortCut where ID = 4"));
}

TEST_F(ModDatabaseTest, LookupValuesAreAddedOnceByTheirNameKey) {
    struct Case {
        const char* table;
        QString value;
        bool added;
    };
    const std::vector<Case> cases{
        {"Color", "NA", false}, // seeded
        {"Color", "na", false}, // differs only in case
        {"Color", "NA ", false}, // a trailing blank is the same value
        {"Color", "Blue", true},
        {"Color", "BLUE", false},
        {"Size", "", false}, // a blank is no value
        {"Size", " \u00A0", false},
        {"Family", " Cafe\u0301 ", true}, // stored trimmed and composed
        {"Family", "CAFÉ", false},
        {"Family", "κούπας", true},
        {"Family", "ΚΟΎΠΑΣ", false}, // the final sigma folds as the capital
        {"Family", "SİMİT", true},
        {"Family", "simit", false}, // the Turkish dotted capital folds to i
        {"Family", "sımıt", false}, // so does the dotless ı: the Turkish I's are one letter
        {"Family", "Red\u00A0Wine", true},
        {"Family", "red  \u200Bwine", false}, // inner spaces read as one blank, invisible ones as none
        {"Family", "O'Brien", true},
        {"Family", "o'brien", false},
        {"ProductCategory", "Été", true},
        {"ProductCategory", "Été", false}, // the same text is found again
        {"CustomizeField1", "x", true},
        {"CustomizeField2", "x", true},
        {"CustomizeField5", "x", true},
        {"CustomizeField5", "X", false},
        // Letters outside A-Z: "Ö" and "ö" are one value as "B" and "b" are.
        {"Color", "Grön", true},
        {"Color", "GRÖN", false},
        {"Color", "Gron", true}, // a letter with a mark is another letter
        {"Size", "ö", true},
        {"Size", "Ö", false},
        {"Family", "Σταύρου", true},
        {"Family", "ΣΤΑΎΡΟΥ", false},
        {"ProductCategory", "ÉTÉ", false},
        {"CustomizeField1", "Сладости", true},
        {"CustomizeField1", "СЛАДОСТИ", false},
        {"CustomizeField2", "قهوة", true},
        {"CustomizeField2", "قهوة", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.added, ModDatabase::addTableItem(c.table, "item", c.value))
            << c.table << " " << c.value.toStdString();
    EXPECT_EQ("Blue", text("select item from Color where upper(item) = 'BLUE'"));
    EXPECT_EQ(0, count("select count(*) from Size where trim(item) = ''"));
    EXPECT_EQ(1, count("select count(*) from Family where item = ?", {QString::fromUtf8("Café")}));
    EXPECT_EQ(2, count("select count(*) from ProductCategory"));
    EXPECT_EQ(1, count("select count(*) from Family where item like 'Σ%'"));

    // Names that are not a lookup list never reach the SQL text.
    EXPECT_FALSE(ModDatabase::addTableItem("Product", "item", "x"));
    EXPECT_FALSE(ModDatabase::addTableItem("Color", "item) = 'x' or upper(item", "x"));
    EXPECT_FALSE(ModDatabase::deleteTableItem("Color; drop table Size", "item", "x"));
    EXPECT_TRUE(shown().isEmpty());

    // A delete takes every row with exactly the text and leaves other letter cases.
    exec("insert into Family values ('O''Brien')");
    exec("insert into Family values ('O''BRIEN')");
    EXPECT_TRUE(ModDatabase::deleteTableItem("Family", "item", "O'Brien"));
    EXPECT_EQ(0, count("select count(*) from Family where item = 'O''Brien'"));
    EXPECT_EQ(1, count("select count(*) from Family where item = 'O''BRIEN'"));
    EXPECT_TRUE(ModDatabase::deleteTableItem("Supplier", "item", "Default"));
    EXPECT_EQ(0, count("select count(*) from Supplier"));

    // A row deleted by its rowid goes alone, also beside a twin of the same bytes, and only while
    // it still holds the text it was listed with.
    exec("insert into Family values ('Blue'), ('Blue')");
    const int later = count("select max(rowid) from Family where item = 'Blue'");
    EXPECT_TRUE(ModDatabase::deleteTableRow("Family", later, "Blue"));
    EXPECT_EQ(1, count("select count(*) from Family where item = 'Blue'"));
    const int kept = count("select rowid from Family where item = 'Blue'");
    EXPECT_TRUE(ModDatabase::deleteTableRow("Family", kept, "blue"));
    EXPECT_EQ(1, count("select count(*) from Family where item = 'Blue'"));
    EXPECT_FALSE(ModDatabase::deleteTableRow("Family; drop table Size", kept, "Blue"));
}

// The spelling a list keeps for a value typed in any letter case: the oldest listed row in the
// stored form, also in an older file that holds two; a value no list holds, or a name that is no
// list, stays as typed.
TEST_F(ModDatabaseTest, AListedValueIsSpelledAsItsOldestRow) {
    exec("insert into Family values ('Cups')");
    exec("insert into Family values ('cups')");
    exec("insert into ProductCategory values ('ÄPPLEN')");
    exec("insert into CustomizeField1 values ('κούπα')");
    exec("insert into Size values (?)", {QString("Cafe\u0301 ")});
    const struct {
        const char* table;
        QString value;
        QString listed;
    } cases[] = {
        {"Family", "CUPS", "Cups"},
        {"Family", "cups", "Cups"},
        {"ProductCategory", "äpplen", "ÄPPLEN"},
        {"CustomizeField1", "ΚΟΎΠΑ", "κούπα"},
        {"Color", "Grön", "Grön"},
        {"Product", "cups", "cups"},
        {"Family", "Cups'; drop table Family", "Cups'; drop table Family"},
        {"Family", " CUPS\t", "Cups"},
        {"Color", "Gro\u0308n ", "Grön"},
        // An older file's list may keep a blank or a decomposed accent: a store takes it as a name
        // is stored, trimmed and composed.
        {"Size", "CAFÉ", "Café"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModDatabase::listedSpelling(c.table, c.value), c.listed)
            << c.table << " " << c.value.toStdString();
    EXPECT_EQ(3, count("select count(*) from Family"));
}

// ---------------------------------------------------------------- search tables

TEST_F(ModDatabaseTest, SearchRowsStartAtZeroAndWeightsAddUpOncePerId) {
    struct Table {
        void (*insert)(int);
        void (*add)(std::unique_ptr<platform::RecordSet>, int);
        const char* name;
    };
    const std::vector<Table> tables{
        {ModDatabase::insertSearchTable, ModDatabase::updateSearchWeight, "SearchTable"},
        {ModDatabase::insertCustomerSearchTable, ModDatabase::updateSearchCustomerWeight,
         "SearchCustomerTable"}};
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        for (int id : {3, 7, 8})
            t.insert(id);
        const QString weight = QString("select weight from %1 where id = %2").arg(t.name);
        EXPECT_EQ(0, count(weight.arg(3)));

        exec("create temp table hits (id integer)");
        exec("insert into hits values (3), (7), (3), (42)");
        t.add(db().sqlSelect("select id from hits"), 5);
        t.add(db().sqlSelect("select id, 'ignored' as other from hits where id = 7"), 2);
        t.add(db().sqlSelect("select id from hits where id = 0"), 100); // no rows
        t.add(db().sqlSelect("select id from NoSuchTable"), 100);       // failed select
        EXPECT_EQ(5, count(weight.arg(3)));
        EXPECT_EQ(7, count(weight.arg(7)));
        EXPECT_EQ(0, count(weight.arg(8)));
        EXPECT_EQ(-1, count(weight.arg(42))); // no row: never weighted
        exec("drop table hits");
    }
    auto rs = db().sqlSelect("select id from SearchTable");
    ModDatabase::updateSearchWeight(rs.get(), 1);
    EXPECT_TRUE(rs->eof()); // walked to its end and closed
    EXPECT_EQ(0, rs->recordCount());
    EXPECT_EQ(6, count("select weight from SearchTable where id = 3"));
}

// ---------------------------------------------------------------- events, names, printed words

TEST_F(ModDatabaseTest, EventsCarryTheLoggedInUserTheTimeAndTheTextUnchanged) {
    const int first = ModDatabase::getMaxTableID("UserEvent");
    EXPECT_EQ(0, count("select UserID from UserEvent where EventType = 11")); // start-up, nobody logged in

    ModAppProperties::UserID = 7;
    ModDatabase::addUserEvent(0, "");
    ModDatabase::addUserEvent(40, "credit of O'Hara; 12.50");
    ModAppProperties::UserID = 0;
    ModDatabase::addUserEvent(1, "after logout");

    auto rs = db().sqlSelect("select * from UserEvent where id > ? order by id", {first});
    ASSERT_TRUE(rs);
    ASSERT_EQ(3, rs->recordCount());
    const QRegularExpression sqlDate("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$");
    struct Want {
        int userID, type;
        QString text;
    };
    const std::vector<Want> want{{7, 0, ""}, {7, 40, "credit of O'Hara; 12.50"}, {0, 1, "after logout"}};
    for (int i = 0; i < 3; ++i, rs->moveNext()) {
        EXPECT_EQ(first + 1 + i, rs->field("id").integerValue());
        EXPECT_EQ(want[i].userID, rs->field("UserID").integerValue());
        EXPECT_EQ(want[i].type, rs->field("EventType").integerValue());
        EXPECT_EQ(want[i].text, rs->field("Event").stringValue());
        EXPECT_TRUE(sqlDate.match(rs->field("EventDate").stringValue()).hasMatch())
            << rs->field("EventDate").stringValue().toStdString();
    }
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(ModDatabaseTest, NamesByIdAndTheirNotFoundTexts) {
    exec("insert into User (ID, FirstName, LastName, deleted) values (50, 'Ann', 'Lee', 0)");
    exec("insert into User (ID, FirstName, LastName, deleted) values (51, 'Bo', '', 1)");
    exec("insert into Customers (ID, FirstName, LastName, MarkDelete) values (60, 'Cy', 'O''Dell', 1)");
    EXPECT_EQ("Ann Lee", ModDatabase::getUserNameByID(50));
    EXPECT_EQ("Bo ", ModDatabase::getUserNameByID(51));
    EXPECT_EQ("User Not Found", ModDatabase::getUserNameByID(999));
    EXPECT_EQ("Cy O'Dell", ModDatabase::getCustomerNameByID(60));
    EXPECT_EQ("Not Found", ModDatabase::getCustomerNameByID(999));
}

TEST_F(ModDatabaseTest, PrintedWordsAreReadAndSavedWithTheirInUseFlag) {
    EXPECT_FALSE(ModDatabase::getLanguageUse(2));
    ModDatabase::updateLanguage(2, "Summe's", true);
    ModDatabase::updateLanguage(3, "", true);
    EXPECT_EQ("Summe's", ModDatabase::getLanguage(2));
    EXPECT_TRUE(ModDatabase::getLanguageUse(2));
    EXPECT_EQ("", ModDatabase::getLanguage(3));
    EXPECT_TRUE(ModDatabase::getLanguageUse(3));
    ModDatabase::updateLanguage(2, "Total", false);
    EXPECT_FALSE(ModDatabase::getLanguageUse(2));
    EXPECT_EQ("Total", ModDatabase::getLanguage(2));

    const int rows = count("select count(*) from Language");
    ModDatabase::updateLanguage(99, "x', use = 1 where 1 = 1 --", true);
    EXPECT_EQ(rows, count("select count(*) from Language"));
    EXPECT_EQ("", ModDatabase::getLanguage(99));
    EXPECT_FALSE(ModDatabase::getLanguageUse(99));
    EXPECT_EQ(0, count("select count(*) from Language where v like 'x%'"));
    EXPECT_TRUE(shown().isEmpty());
}

} // namespace
