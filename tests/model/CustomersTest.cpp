// Tests of the customer record: loading every column, a failed load changing nothing, and the
// store credit rising and falling in the database, pending until the next commit.
#include <gtest/gtest.h>

#include <cmath>

#include "model/CustomersClass.h"
#include "support/AppFixture.h"

namespace {

// Runs CustomersClass against the fixture's database. A test inserts rows with addCustomer, loads
// one with loadCustomer, changes its credit with incrementCredit and reads the column back with
// storedCredit. The object and the row are checked separately, because incrementCredit writes to
// the row and leaves the credit member as it was loaded. addCustomer commits its insert, so a
// later rollback in a test undoes only the credit change.
class CustomersTest : public AppFixture {
  protected:
    void addCustomer(int id, const QVariant& credit, const QVariant& company, const QVariant& email) {
        db().sqlExecute(
            "insert into Customers (ID, FirstName, LastName, Address, Email, Company, Phone, MarkDelete, "
            "credit) values (?, 'Ann', 'O''Neil', '1 Main St', ?, ?, '555-0101', 1, ?)",
            {id, email, company, credit});
        // A fatal assertion ends only this helper: a refused insert skips the commit, but the
        // calling test runs on.
        ASSERT_FALSE(db().error()) << db().errorMessage().toStdString();
        db().commit();
    }

    double storedCredit(int id) {
        auto rs = db().sqlSelect("select credit from Customers where ID = ?", {id});
        // -1 marks a failed query or a missing row; no test here expects a credit of -1.
        return rs && !rs->eof() ? rs->field("credit").doubleValue() : -1;
    }
};

TEST_F(CustomersTest, LoadsEveryColumnItKeeps) {
    addCustomer(3, 12.5, "Acme", "ann@example.com");
    CustomersClass c;
    ASSERT_TRUE(c.loadCustomer(3));
    EXPECT_EQ(c.id, 3);
    EXPECT_EQ(c.firstName, "Ann");
    EXPECT_EQ(c.lastName, "O'Neil");
    EXPECT_EQ(c.address, "1 Main St");
    EXPECT_EQ(c.email, "ann@example.com");
    EXPECT_EQ(c.company, "Acme");
    EXPECT_EQ(c.phone, "555-0101");
    EXPECT_TRUE(c.MarkDelete);
    EXPECT_EQ(c.credit, 12.5);
}

TEST_F(CustomersTest, NullColumnsLoadAsEmptyValues) {
    addCustomer(1, QVariant(), QVariant(), QVariant());
    CustomersClass c;
    // Stale values are set first, so the test shows that NULL columns overwrite them instead of
    // being skipped.
    c.company = "old";
    c.credit = 4;
    ASSERT_TRUE(c.loadCustomer(1));
    EXPECT_EQ(c.company, "");
    EXPECT_EQ(c.email, "");
    EXPECT_EQ(c.credit, 0);
}

TEST_F(CustomersTest, FailedLoadLeavesTheRecordAsItWas) {
    addCustomer(3, 12.5, "Acme", "ann@example.com");
    CustomersClass c;
    ASSERT_TRUE(c.loadCustomer(3));
    for (int missing : {0, 4, -1}) {
        EXPECT_FALSE(c.loadCustomer(missing));
        EXPECT_EQ(c.id, 3);
        EXPECT_EQ(c.firstName, "Ann");
        EXPECT_EQ(c.credit, 12.5);
    }
}

TEST_F(CustomersTest, CreditRisesAndFallsInTheDatabaseOnly) {
    struct Case {
        double amount;
        // The stored credit after this step, running on from 20: 20 + 7.25 = 27.25, then 27.25 -
        // 12.5 = 14.75. Adding 1e-4 rounds away, while 0.006 rounds up to a cent and turns -5.25
        // into -5.24.
        double after;
    };
    // Spending more than is held leaves the credit below zero; the credit is kept in cents.
    const std::vector<Case> cases = {
        {7.25, 27.25}, {-12.5, 14.75}, {0, 14.75}, {-20, -5.25}, {1e-4, -5.25}, {0.006, -5.24}};
    addCustomer(3, 20.0, "Acme", "");
    CustomersClass c;
    ASSERT_TRUE(c.loadCustomer(3));
    for (const Case& k : cases) {
        EXPECT_TRUE(c.incrementCredit(k.amount));
        EXPECT_NEAR(storedCredit(3), k.after, 1e-9) << "after adding " << k.amount;
    }
    EXPECT_EQ(c.credit, 20.0);
}

// A credit spent in parts comes to exactly 0, and a credit that drifted below a cent before
// credits were kept in cents is read as its cents and spent to exactly 0 as well.
TEST_F(CustomersTest, CreditIsKeptInCentsAndSpentToExactlyZero) {
    const struct {
        double stored;
        std::vector<double> spent;
        double read;
    } cases[] = {
        {1234.56, {1134.5, 100.06}, 1234.56},
        {0.3, {0.1, 0.1, 0.1}, 0.3},
        {80.0599999999999, {80.06}, 80.06},
        {-5.6843418860808e-14, {}, 0.0},
        {100.06000000000006, {1.01, 99.05}, 100.06},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        addCustomer(5, c.stored, "", "");
        CustomersClass customer;
        ASSERT_TRUE(customer.loadCustomer(5));
        EXPECT_EQ(customer.credit, c.read);
        // -0.0 compares equal to 0.0, so the sign needs its own check; the tiny negative case
        // would otherwise pass as minus zero.
        EXPECT_FALSE(std::signbit(customer.credit));
        for (double amount : c.spent)
            EXPECT_TRUE(customer.incrementCredit(-amount));
        // The case that spends nothing leaves its drifted value in the row, so only the others
        // must end at 0.
        if (!c.spent.empty()) {
            EXPECT_EQ(storedCredit(5), 0.0);
            EXPECT_FALSE(std::signbit(storedCredit(5)));
        }
        // Every case inserts ID 5 anew, so this row has to go first.
        db().sqlExecute("delete from Customers where ID = 5");
        db().commit();
    }
}

TEST_F(CustomersTest, CreditChangeWaitsForTheNextCommit) {
    addCustomer(3, 20.0, "Acme", "");
    addCustomer(4, 1.0, "Acme", "");
    CustomersClass c;
    ASSERT_TRUE(c.loadCustomer(3));
    c.incrementCredit(5);
    db().rollback();
    EXPECT_EQ(storedCredit(3), 20.0);
    c.incrementCredit(5);
    db().commit();
    // Nothing may be pending after the commit, so this second rollback must leave 25: the first 5
    // was undone, the second kept.
    db().rollback();
    EXPECT_EQ(storedCredit(3), 25.0);
    EXPECT_EQ(storedCredit(4), 1.0);
}

TEST_F(CustomersTest, CreditOfACustomerWithoutAnyIsNotLost) {
    addCustomer(2, QVariant(), "", "");
    CustomersClass c;
    ASSERT_TRUE(c.loadCustomer(2));
    // In SQL, NULL + 8.5 is NULL, so a plain addition would lose the amount; a missing credit has
    // to count as 0.
    EXPECT_TRUE(c.incrementCredit(8.5));
    EXPECT_EQ(storedCredit(2), 8.5);
}

} // namespace
