// Tests of the supplier record: new IDs, loads by ID and by name, updates, deletes and the
// same-name tests, all pending until the next commit.
#include <gtest/gtest.h>

#include "model/Supplier.h"
#include "support/AppFixture.h"

namespace {

class SupplierTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The start-up may have brought names over from the older supplier list.
        db().sqlExecute("delete from SupplierInfo");
        db().commit();
    }
};

TEST_F(SupplierTest, CreateGivesTheNextIdAndLoadsTheRow) {
    Supplier a, b, c;
    ASSERT_TRUE(a.createSupplier("Unnamed Supplier"));
    ASSERT_TRUE(b.createSupplier("Unnamed Supplier"));
    EXPECT_EQ(a.ID, 1);
    EXPECT_EQ(b.ID, 2);
    EXPECT_EQ(b.SupplierName, "Unnamed Supplier");
    EXPECT_EQ(b.Address, "");
    EXPECT_EQ(count("select count(*) from SupplierInfo where deleted = 0 and CreationDate <> ''"), 2);

    // Deleting the highest ID hands that ID to the next supplier; lower gaps stay.
    ASSERT_TRUE(a.deleteSupplier());
    ASSERT_TRUE(b.deleteSupplier());
    ASSERT_TRUE(c.createSupplier("Next"));
    EXPECT_EQ(c.ID, 1);
    ASSERT_TRUE(a.createSupplier("Later"));
    EXPECT_EQ(a.ID, 2);
}

TEST_F(SupplierTest, UpdateWritesTheTextsAndLoadByIdReadsThemBack) {
    Supplier s;
    ASSERT_TRUE(s.createSupplier("Nordic Wool"));
    s.SupplierName = "Nordic Wool AB";
    s.Address = "Harbour St 1";
    s.TaxNumber = "SE-123";
    s.ContactPersonFirstName = "Eva Berg";
    s.ContactPersonLastName = "Berg";
    s.ContactNumber1 = "555-1000";
    s.ContactNumber2 = "555-2000";
    s.EmailAddress = "eva@example.com";
    ASSERT_TRUE(s.updateFields());

    Supplier loaded;
    ASSERT_TRUE(loaded.loadSupplierByID(s.ID));
    EXPECT_EQ(loaded.ID, s.ID);
    EXPECT_EQ(loaded.SupplierName, "Nordic Wool AB");
    EXPECT_EQ(loaded.Address, "Harbour St 1");
    EXPECT_EQ(loaded.TaxNumber, "SE-123");
    EXPECT_EQ(loaded.ContactPersonFirstName, "Eva Berg");
    EXPECT_EQ(loaded.ContactPersonLastName, "Berg");
    EXPECT_EQ(loaded.ContactNumber1, "555-1000");
    EXPECT_EQ(loaded.ContactNumber2, "555-2000");
    EXPECT_EQ(loaded.EmailAddress, "eva@example.com");
}

TEST_F(SupplierTest, UpdateOfASupplierWithoutRowWritesNothing) {
    Supplier s;
    s.SupplierName = "Ghost";
    EXPECT_FALSE(s.updateFields());
    EXPECT_EQ(count("select count(*) from SupplierInfo"), 0);
}

// The name as stored (trimmed and composed) in its own letter case.
TEST_F(SupplierTest, FindsByExactNameOnly) {
    Supplier created;
    ASSERT_TRUE(created.createSupplier("O'Hara & Sons"));
    ASSERT_TRUE(created.createSupplier("Acme"));
    struct Case {
        const char* name;
        int id; // 0: not found
    };
    const std::vector<Case> cases = {
        {"O'Hara & Sons", 1}, {"Acme", 2}, {"acme", 0}, {"Acme ", 2}, {"' or '1'='1", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Supplier s;
        s.ID = 77;
        EXPECT_EQ(s.loadSupplierBySupplierName(c.name), c.id != 0);
        EXPECT_EQ(s.ID, c.id ? c.id : 77);
        Supplier probe;
        probe.SupplierName = c.name;
        EXPECT_EQ(probe.hasSameSupplierName(), c.id != 0);
    }
    // The stored supplier counts as having its own name.
    EXPECT_TRUE(created.hasSameSupplierName());
}

// A file from before names had to differ: two suppliers of one name in two letter cases, or with
// a blank at its end.
TEST_F(SupplierTest, ANameIsOneSuppliersInAnyLetterCase) {
    db().sqlExecute("insert into SupplierInfo (ID, SupplierName, ContactNumber1) values (1, 'Acme', '111'), "
                    "(2, 'ÅKERLUND', ''), (3, 'ACME', ' 222\n'), (4, 'Unnamed Supplier', ''), (5, 'Åkerlund ', '')");
    db().commit();
    struct Taken {
        int self;
        const char* name;
        bool taken;
    };
    for (const Taken& c : std::vector<Taken>{{1, "acme", true},          // the other Acme has it
                                             {2, "åkerlund", true},      // 5 has it, with a blank
                                             {0, "Åkerlund", true},      // a new supplier: any row counts
                                             {0, "åKERLUND ", true},
                                             {0, "A\u030Akerlund", true}, // written decomposed
                                             {4, "unnamed supplier ", false}, // its own
                                             {0, "Åkerlunds", false},
                                             {0, "x' or '1'='1", false}}) {
        SCOPED_TRACE(c.name);
        Supplier s;
        s.ID = c.self;
        EXPECT_EQ(s.nameTakenByAnother(c.name), std::optional<bool>(c.taken));
    }

    struct Found {
        const char* name;
        int id; // 0: none
    };
    for (const Found& c : std::vector<Found>{{"ACME", 3}, {"aCmE", 1}, {"Acme", 1}, {"åkerlund", 2}, {"Nobody", 0}}) {
        SCOPED_TRACE(c.name);
        Supplier s;
        EXPECT_EQ(s.loadSupplierBySameName(c.name), c.id != 0);
        EXPECT_EQ(s.ID, c.id);
    }

    EXPECT_EQ(Supplier::freeName("Unnamed Supplier"), "Unnamed Supplier 2");
    db().sqlExecute("insert into SupplierInfo (ID, SupplierName) values (6, 'UNNAMED SUPPLIER 2')");
    EXPECT_EQ(Supplier::freeName("unnamed supplier"), "unnamed supplier 3");
    EXPECT_EQ(Supplier::freeName("Zeta"), "Zeta");

    // The pick box tells the shared names apart by phone and number; a name of its own stands bare.
    QStringList listed;
    for (const Supplier::Listed& l : Supplier::pickList())
        listed << QString::number(l.id) + "|" + l.text;
    EXPECT_EQ(listed, (QStringList{"1|Acme (111, #1)", "2|ÅKERLUND (#2)", "3|ACME (222, #3)", "4|Unnamed Supplier",
                                   "5|Åkerlund  (#5)", "6|UNNAMED SUPPLIER 2"}));
}

TEST_F(SupplierTest, DeleteRemovesTheRowAndKeepsTheTexts) {
    Supplier s;
    ASSERT_TRUE(s.createSupplier("Acme"));
    s.Address = "Somewhere";
    ASSERT_TRUE(s.deleteSupplier());
    EXPECT_EQ(s.ID, 0);
    EXPECT_EQ(s.SupplierName, "Acme");
    EXPECT_EQ(s.Address, "Somewhere");
    EXPECT_EQ(count("select count(*) from SupplierInfo"), 0);
}

TEST_F(SupplierTest, FailedLoadByIdLeavesTheObjectAsItWas) {
    Supplier s;
    ASSERT_TRUE(s.createSupplier("Acme"));
    s.Address = "edited";
    EXPECT_FALSE(s.loadSupplierByID(42));
    EXPECT_EQ(s.ID, 1);
    EXPECT_EQ(s.Address, "edited");
}

TEST_F(SupplierTest, WritesWaitForTheNextCommit) {
    Supplier s;
    ASSERT_TRUE(s.createSupplier("Acme"));
    db().rollback();
    EXPECT_EQ(count("select count(*) from SupplierInfo"), 0);
    ASSERT_TRUE(s.createSupplier("Acme"));
    db().commit();
    s.Address = "uncommitted";
    ASSERT_TRUE(s.updateFields());
    db().rollback();
    Supplier loaded;
    ASSERT_TRUE(loaded.loadSupplierBySupplierName("Acme"));
    EXPECT_EQ(loaded.Address, "");
}

} // namespace
