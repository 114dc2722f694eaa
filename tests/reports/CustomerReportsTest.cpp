// The customer list, a customer's purchased items and the event log: filters, sorts and cuts.
#include <QTest>

#include "ReportFixture.h"
#include "support/LocalSettings.h"
#include "platform/ComboBox.h"
#include "platform/RadioButton.h"

namespace {


// Stores customers, invoices, users and events, runs one of the window's report views and compares
// the text it produces line by line. Rows go in through the helpers, filters are set in the
// window's controls, and viewLines then gives the lines of the latest view; changing a filter
// needs another view call before the lines are read. Reports are columns of fixed width, so the
// expected lines are built from padded cells and their spaces count. The first fixture serves the
// two customer reports, the second the event log with its user and event filters.
class CustomerReportsTest : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The reports print these preferences, the company in the heading and the two names as
        // column titles, so the expected lines depend on them.
        Prefs::CompanyName = "Shop";
        Prefs::Pref_NewProductCodeName = "Code";
        Prefs::Pref_NewDescriptionName = "Description";
        Prefs::Pref_InvoicePrefix = "";
    }
    void choose(const char* radio) { window().control<platform::RadioButton>(radio)->setValue(true); }
    // The last argument makes leftJustified cut as well as fill: a text longer than w loses its
    // end, so a cell is w characters wide either way.
    static QString pad(const QString& s, int w) { return s.leftJustified(w, ' ', true); }
};

TEST_F(CustomerReportsTest, CustomerListSortsCutsAndSplitsTheAddress) {
    // 70 characters with the line end, so it needs two pieces: the first 55 end in the middle of
    // "Extra", and "xtra Words Here" is left for the second.
    const QString longAddress = "12 Long Road, Flat 4\nSpringfield North District 99999 Extra Words Here";
    customer(1, "Ann", "Lee", "ann@example.com", "1 Main St");
    customer(2, "Bob", "Adams", "bob@example.com", longAddress);
    // Stored with the last argument true; this customer must not appear, and the line count below
    // leaves no room for one.
    customer(3, "Old", "Gone", "", "", true);
    window().viewCustomerInfo();
    const QStringList l = viewLines();
    const QString rule(142, '-');
    ASSERT_EQ(l.size(), 9 + 2 * 5 + 1);
    EXPECT_EQ(l[0], "Customer Infomation");
    EXPECT_EQ(l[3], "Print Date : 2008-03-30 14:30:05");
    EXPECT_EQ(l[5], pad("ID", 7) + pad("Name", 35) + pad("Email", 43) + pad("Phone", 35) + pad("ID Number", 20));
    EXPECT_EQ(l[7], pad("", 7) + pad("Company", 100));
    EXPECT_EQ(l[8], rule);
    // "Last Name" is chosen when the window opens: Adams before Lee.
    EXPECT_EQ(l[9], pad("2", 7) + pad("Bob Adams", 35) + pad("bob@example.com", 43) + pad("555-0100", 35) +
                        pad("X1", 20));
    // The address in two pieces of 55 characters; its line end becomes ", " after the cut.
    EXPECT_EQ(l[10], pad("", 7) + pad("2007-01-01", 35) + pad("2012-01-01", 43) +
                         (pad(longAddress.left(55), 57)).replace("\n", ", "));
    EXPECT_EQ(l[11], pad("", 7) + pad("Acme", 78) + pad(longAddress.mid(55, 55), 57));
    // Ann's third line, 14 + 2. It ends after the company cell, without the 57 spaces an empty
    // second piece would take.
    EXPECT_EQ(l[16], pad("", 7) + pad("Acme", 78)); // a short address has no second piece
    EXPECT_EQ(l.last(), rule);
    // Choosing another order does not change the text already made, so the view is run again. Ann
    // has ID 1 and now comes first.
    choose("RadioButtonCustomerOptionID");
    window().viewCustomerInfo();
    EXPECT_TRUE(viewLines()[9].startsWith(pad("1", 7) + "Ann Lee"));
    EXPECT_EQ(window().viewFontSize, 10);
}

TEST_F(CustomerReportsTest, PurchasedItemsCountOnlySoldLinesOfPaidSales) {
    customer(5, "Cara", "Diaz", "cara@example.com", "1 Road\nTown");
    const QString longDescription = QString("Beta ") + QString(70, 'x'); // 75 characters
    // Customer 5 has five invoices, and only 201 and 202 may count. 203 and 204 fall out by what
    // they are, 205 by its date.
    invoice({.id = 201, .created = "2008-03-10 09:00:00", .total = 35.5, .customer = 5});
    item(201, 1, "A-1", "Alpha", 2, 20, 5);
    item(201, 2, "B-2", longDescription, 1, 15.5, 3);
    // The last second of the period's last day still belongs to it, while invoice 205, one second
    // later at midnight, does not.
    invoice({.id = 202, .created = "2008-03-11 23:59:59", .type = 6, .total = 30, .customer = 5});
    item(202, 1, "A-1", "Alpha", 3, 30, 9);
    invoice({.id = 203, .created = "2008-03-10 12:00:00", .type = 1, .total = 100, .customer = 5});
    item(203, 1, "A-1", "Alpha", 10, 100, 9);
    invoice({.id = 204, .created = "2008-03-10 13:00:00", .type = 3, .total = 10, .customer = 5});
    // The only line here stored with a closing 3, on an invoice of type 3; it must add nothing to
    // the count of A-1.
    item(204, 1, "A-1", "Alpha", 1, 10, 1, 3);
    invoice({.id = 205, .created = "2008-03-12 00:00:00", .total = 10, .customer = 5});
    item(205, 1, "A-1", "Alpha", 1, 10, 1);
    setPeriod(QDate(2008, 3, 10), QDate(2008, 3, 11));
    window().control<platform::EditField>("EditFieldCustomerID")->setText("5");
    window().viewCustomerPurchasedItem();
    const QStringList l = viewLines();
    const QString rule(142, '-');
    // The whole report is compared, blank lines and trailing spaces included. A-1 adds up to 2 + 3
    // = 5 pieces and 20 + 30 = 50.00, so an item's amount is that of its whole line and is not
    // multiplied by the count. The description of 75 characters is cut at 70 in the summary,
    // leaving "xxxxx", and at 48 in the detail, leaving 27; the rest goes on a line of its own
    // with the number columns blank.
    const QStringList expected{
        "Customer Purchased Item",
        "",
        "Company    : Shop",
        "Print Date : 2008-03-30 14:30:05",
        "Period     : 2008-03-10 to 2008-03-11",
        "",
        "Customer Name : Cara Diaz",
        "Phone         : 555-0100",
        "Email         : cara@example.com",
        "Address       : 1 Road, Town",
        "",
        "",
        "Summary",
        "",
        pad("Code", 25) + pad("Description", 77) + QString("Count").rightJustified(20) +
            QString("Amount").rightJustified(20),
        rule,
        pad("A-1", 25) + pad("Alpha", 77) + QString("5").rightJustified(20) + QString("50.00").rightJustified(20),
        "",
        pad("B-2", 25) + pad(longDescription.left(70), 77) + QString("1").rightJustified(20) +
            QString("15.50").rightJustified(20),
        pad("", 25) + pad("xxxxx", 77) + QString(40, ' '),
        "",
        rule,
        "",
        "",
        "Detail",
        "",
        pad("Date", 25) + pad("Invoice", 25) + pad("Description", 52) + QString("Count").rightJustified(20) +
            QString("Amount").rightJustified(20),
        rule,
        pad("2008-03-10 09:00:00", 25) + pad("0000201", 25) + pad("Alpha", 52) + QString("2").rightJustified(20) +
            QString("20.00").rightJustified(20),
        "",
        pad("2008-03-10 09:00:00", 25) + pad("0000201", 25) + pad(longDescription.left(48), 52) +
            QString("1").rightJustified(20) + QString("15.50").rightJustified(20),
        pad("", 50) + pad(longDescription.mid(48, 48), 52) + QString(40, ' '),
        "",
        pad("2008-03-11 23:59:59", 25) + pad("0000202", 25) + pad("Alpha", 52) + QString("3").rightJustified(20) +
            QString("30.00").rightJustified(20),
        "",
        rule,
    };
    EXPECT_EQ(l, expected);
    choose("RadioButtonCustomerPurchasedSortDesc");
    window().viewCustomerPurchasedItem();
    EXPECT_TRUE(viewLines()[16].startsWith(pad("A-1", 25) + "Alpha")); // "Alpha" before "Beta x..."
}

TEST_F(CustomerReportsTest, PurchasedItemsAskForACustomerID) {
    window().control<platform::EditField>("EditFieldCustomerID")->setText("");
    // Earlier messages are dropped, so the last check speaks of this view alone.
    platform::MessageBoxSeam::clearShown();
    window().viewCustomerPurchasedItem();
    const QStringList l = viewLines();
    // The six heading lines and then the request, on the line where the customer's name would
    // stand. It is part of the report text, and no message box may open.
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l[6], "Please enter a Customer ID.");
    EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty());
}

// Holds one day of events, stored in the order of their times, plus one just past the day. They
// cover the kinds of user the report must tell apart: living, deleted, user 0 who is nobody, and
// ID 99, which has no row in User.
class EventLogTest : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        Prefs::CompanyName = "Shop";
        // With the last name this makes 38 characters, more than the 30 of the user column, so the
        // tests can see the name cut.
        const QString longFirst = "Maximilian-Alexander";
        addUser(2, "Ann", "Lee", 0);
        addUser(3, longFirst, "Featherstonehaugh", 0);
        addUser(4, "Del", "Gone", 1);
        event(0, "2008-03-05 08:00:00", 11, "");
        event(2, "2008-03-05 09:00:00", 0, "");
        event(3, "2008-03-05 10:00:00", 3, "Widget, blue");
        // The type picks the event's name in the report: 20 comes out as "Create Invoice", 3 as
        // "Add Product", 0 as "Login" and 1 as "Logout". The text goes into the data column as it
        // is.
        event(2, "2008-03-05 11:00:00", 20, "0000101");
        event(4, "2008-03-05 12:00:00", 1, "");
        event(99, "2008-03-05 13:00:00", 0, "nobody");
        event(0, "2008-03-05 13:30:00", 9, ""); // a logout's drawer, as older versions stored it
        event(0, "2008-03-05 23:59:59", 12, "");
        // Midnight of the next day. The period below is the 5th alone, so eight of these nine
        // events may be listed.
        event(2, "2008-03-06 00:00:00", 0, "next day");
        setPeriod(QDate(2008, 3, 5), QDate(2008, 3, 5));
    }
    void addUser(int id, const QString& first, const QString& last, int deleted) {
        // The login is made from the ID, u5 for user 5; rows of the filter that share a name show
        // it to tell them apart.
        exec("insert into User (ID, FirstName, LastName, Login, AccessLevel, deleted) values (?,?,?,?,1,?)",
             {id, first, last, "u" + QString::number(id), deleted});
    }
    void event(int user, const QString& when, int type, const QString& text) {
        // The next ID is the highest one plus 1; coalesce turns the null of an empty table into 0,
        // so the first event gets 1.
        exec("insert into UserEvent (id, UserID, EventDate, EventType, Event) values "
             "((select coalesce(max(id), 0) + 1 from UserEvent),?,?,?,?)",
             {user, when, type, text});
    }
    // The rows of the user filter.
    QStringList userRows() {
        auto* users = window().control<platform::ComboBox>("cbEventUser");
        QStringList names;
        for (int i = 0; i < users->listCount(); ++i)
            names << users->list(i);
        return names;
    }
    // The event lines: user, event and data columns (the date column follows the locale).
    QStringList eventLines(const QString& user, const QString& eventName) {
        // Sets both filters as text, the way a typed name arrives. This replaces a row chosen in
        // the list before, so a test of a chosen row must not come through here.
        window().control<platform::ComboBox>("cbEventUser")->setText(user);
        window().control<platform::ComboBox>("cbEvent")->setText(eventName);
        window().viewUserEvent();
        const QStringList l = viewLines();
        // The events stand between two rules of 150 dashes. With no events nothing lies between
        // them, the loop does not run and the answer is an empty list.
        const int first = l.indexOf(QString(150, '-')) + 1;
        const int last = l.lastIndexOf(QString(150, '-'));
        QStringList out;
        for (int i = first; i < last; ++i) {
            // Drops the 22 characters of the date column, so the user cell begins at 0 and the
            // event cell at 30.
            QString cells = l[i].mid(22);
            // Only the spaces at the end go. Those in front must stay, because 30 of them are the
            // empty user cell of an event without a user.
            while (cells.endsWith(' '))
                cells.chop(1);
            out << cells;
        }
        return out;
    }
};

TEST_F(EventLogTest, FilterListsHoldTheEventsAndEveryUserOnce) {
    auto* events = window().control<platform::ComboBox>("cbEvent");
    // "ALL" and twelve event names.
    ASSERT_EQ(events->listCount(), 13);
    EXPECT_EQ(events->list(0), "ALL");
    EXPECT_EQ(events->list(7), "Update selling price");
    EXPECT_EQ(events->list(12), "Starting Tillvik");
    EXPECT_EQ(events->currentText(), "ALL");
    // Deleted users come after the living ones, marked as such: Del Gone has ID 4 and still stands
    // last.
    EXPECT_EQ(userRows(), (QStringList{"ALL", "Root access", "Ann Lee", "Maximilian-Alexander Featherstonehaugh",
                                       "Del Gone (deleted)"}));
}

TEST_F(EventLogTest, FiltersByUserAndEvent) {
    const QString longUser = "Maximilian-Alexander Featherstonehaugh";
    // 29 characters and not 30, so that a space is left between a cut name and the event beside
    // it.
    const QString cutUser = longUser.left(29);
    const QString nobody(30, ' ');
    // Every stored event of the day once: those of nobody (start, quit, a drawer opening stored
    // without a user) and of a user whose row is gone with an empty user cell.
    EXPECT_EQ(eventLines("ALL", "ALL"),
              (QStringList{nobody + "Starting Tillvik",
                           "Ann Lee                       Login",
                           cutUser + " Add Product                   Widget, blue",
                           "Ann Lee                       Create Invoice                0000101",
                           "Del Gone (deleted)            Logout",
                           nobody + "Login                         nobody",
                           nobody + "Open Drawer (Auto)",
                           nobody + "Quitting Tillvik"}));
    EXPECT_EQ(eventLines("ALL", "Create Invoice"), QStringList{"Ann Lee                       Create Invoice"
                                                               "                0000101"});
    EXPECT_EQ(eventLines("ALL", "Starting Tillvik"), QStringList{nobody + "Starting Tillvik"});
    EXPECT_EQ(eventLines("ALL", "Quitting Tillvik"), QStringList{nobody + "Quitting Tillvik"});
    EXPECT_EQ(eventLines("ALL", "Open Drawer (Auto)"), QStringList{nobody + "Open Drawer (Auto)"});
    // Both logins match, the one of the missing user 99 too, and the logout does not.
    EXPECT_EQ(eventLines("ALL", "Login"),
              (QStringList{"Ann Lee                       Login", nobody + "Login                         nobody"}));
    // A user's filter lists that user's events only, never those of nobody.
    EXPECT_EQ(eventLines("Ann Lee", "ALL"), (QStringList{"Ann Lee                       Login",
                                                         "Ann Lee                       Create Invoice"
                                                         "                0000101"}));
    // A long name still matches its events, though its column shows it cut.
    EXPECT_EQ(eventLines(longUser, "ALL").size(), 1);
    // A name typed in another letter case is the same event or user, in any alphabet.
    addUser(5, "Νίκος", "Åström", 0);
    event(5, "2008-03-05 14:00:00", 21, "0000102");
    const QString nikos = QString("Νίκος Åström").leftJustified(30);
    // Spaces around a typed name are ignored, but the name must match as a whole: "logins" finds
    // nothing. The Greek name is stored with a final sigma (ς) and typed once with the ordinary
    // one (σ). Lower-casing leaves these two different, so the comparison has to fold case.
    const struct {
        const char* user;
        const char* event;
        QStringList lines;
    } typed[] = {
        {"ALL",
         "login",
         {"Ann Lee                       Login", nobody + "Login                         nobody"}},
        {"all",
         "LOGIN",
         {"Ann Lee                       Login", nobody + "Login                         nobody"}},
        {"ann lee",
         " create INVOICE ",
         {"Ann Lee                       Create Invoice                0000101"}},
        {"ALL", "starting tillvik", {nobody + "Starting Tillvik"}},
        {"ΝΊΚΟΣ ÅSTRÖM", "void invoice", {nikos + "Void Invoice                  0000102"}},
        {"νίκοσ åström", "ALL", {nikos + "Void Invoice                  0000102"}},
        {"ALL", "logins", {}},
    };
    for (const auto& c : typed)
        EXPECT_EQ(eventLines(c.user, c.event), c.lines) << c.user << " / " << c.event;
    // Unknown names list nothing (not the "Login" events), quotes included.
    EXPECT_TRUE(eventLines("ALL", "No such event").isEmpty());
    EXPECT_TRUE(eventLines("ALL", "Login' or '1'='1").isEmpty());
    EXPECT_TRUE(eventLines("Nobody Here", "ALL").isEmpty());
    EXPECT_TRUE(eventLines("", "ALL").isEmpty());
    // The report of the last eventLines call, which listed nothing, so its 15 lines are the
    // heading and the rules alone.
    const QStringList l = viewLines();
    EXPECT_EQ(l[4], "Date : 2008-03-05 to 2008-03-05");
    // The columns begin at 0, 22, 52 and 82; eventLines relies on the first width when it cuts off
    // the date.
    EXPECT_EQ(l[7], QString("Event Date").leftJustified(22) + QString("User").leftJustified(30) +
                        QString("Event").leftJustified(30) + QString("Data").leftJustified(60));
    EXPECT_EQ(l.size(), 15);
    EXPECT_EQ(window().viewFontSize, 8);
    EXPECT_EQ(window().printFontSize, 8);
}

// Two users of one name (in other letter cases) and a deleted one of that name: each is listed
// once, told apart by login and "deleted", and a row chosen with the keys lists that user's
// events only, by the ID the row keeps.
TEST_F(EventLogTest, SameNamedUsersAreToldApartAndChosenByTheirRow) {
    addUser(5, "Anna", "Berg", 0);
    addUser(6, "ANNA", "BERG", 0);
    // The space at the end of the last name does not make it another name: the row shows "Anna
    // Berg" and needs the login like the other two.
    addUser(7, "Anna", "Berg ", 1);
    // The texts say whose event it is, in small letters. No event from SetUp contains "anna", so a
    // search for it finds these five and nothing else.
    event(5, "2008-03-05 14:00:00", 0, "anna1 in");
    event(6, "2008-03-05 14:10:00", 0, "anna2 in");
    event(7, "2008-03-05 14:20:00", 3, "anna0 product");
    event(5, "2008-03-05 14:30:00", 1, "anna1 out");
    event(6, "2008-03-05 14:40:00", 1, "anna2 out");
    // Fills the filter again, now that the new users are stored.
    window().fillEventUser();
    // Living users come first and deleted ones after them, each group by ID. The login is added
    // only where a name is shared, so Del Gone shows none.
    EXPECT_EQ(userRows(), (QStringList{"ALL", "Root access", "Ann Lee", "Maximilian-Alexander Featherstonehaugh",
                                       "Anna Berg (u5)", "ANNA BERG (u6)", "Del Gone (deleted)",
                                       "Anna Berg (u7, deleted)"}));
    auto* users = window().control<platform::ComboBox>("cbEventUser");

    const QString a1 = QString("Anna Berg (u5)").leftJustified(30);
    const QString a2 = QString("ANNA BERG (u6)").leftJustified(30);
    const QString a0 = QString("Anna Berg (u7, deleted)").leftJustified(30);
    const QStringList anna1{a1 + "Login                         anna1 in",
                            a1 + "Logout                        anna1 out"};
    const QStringList anna2{a2 + "Login                         anna2 in",
                            a2 + "Logout                        anna2 out"};
    const QStringList anna0{a0 + "Add Product                   anna0 product"};

    // Chosen from the list with the keys: the second "Anna Berg" row is user 6 alone.
    window().show();
    users->setFocus();
    // From "ALL" at row 0, five steps down pass Root access, Ann Lee, the long name and user 5,
    // and stop at user 6 in row 5.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(users, Qt::Key_Down);
    ASSERT_EQ(users->currentText(), "ANNA BERG (u6)");
    window().control<platform::ComboBox>("cbEvent")->setText("ALL");
    window().viewUserEvent();
    QStringList shown;
    // The lines are picked out here and not with eventLines, which would set the user filter as
    // text and so lose the row just chosen.
    for (const QString& l : viewLines())
        if (l.contains("anna"))
            shown << l.mid(22).trimmed();
    EXPECT_EQ(shown, anna2);
    QTest::keyClick(users, Qt::Key_Up);
    window().viewUserEvent();
    // One row up is user 5, whose name differs from that of user 6 only in its letters' case;
    // matching by name would bring in the events of both.
    EXPECT_TRUE(viewText().contains("anna1 in") && !viewText().contains("anna2"));

    const auto annaLines = [&](const char* user) {
        QStringList out;
        for (const QString& l : eventLines(user, "ALL"))
            if (l.contains("anna"))
                out << l;
        return out;
    };
    // Typed, a row's text in any case is that row's user; the bare name is each user of it, told
    // apart line by line; under "ALL" too.
    const struct {
        const char* user;
        QStringList lines;
    } typed[] = {
        {"anna berg (U5)", anna1},
        {" anna berg (u7, DELETED) ", anna0},
        {"anna berg", {anna1[0], anna2[0], anna0[0], anna1[1], anna2[1]}},
        {"ALL", {anna1[0], anna2[0], anna0[0], anna1[1], anna2[1]}},
        {"Anna Berg (u8)", {}},
    };
    for (const auto& c : typed)
        EXPECT_EQ(annaLines(c.user), c.lines) << c.user;
}

TEST_F(EventLogTest, DatesKeepTheirStoredTimeAndVisibleSeparatorsInEveryLocale) {
    // 02:30 on 29 March 2026 does not exist in Stockholm: clocks go from 02:00 to 03:00.
    ScopedTimeZone zone("Europe/Stockholm");
    // The time is stored as text. Turning it into a local time in this zone would move it to
    // another hour, and the check for "2:30" would fail.
    event(2, "2026-03-29 02:30:00", 0, "skipped hour");
    setPeriod(QDate(2026, 3, 29), QDate(2026, 3, 29));
    struct Case {
        const char* locale;
        const char* date;
    };
    // Day and month have two digits and the year four in each of these locales; only the order and
    // the separator change. The Arabic ones are expected with the digits 0 to 9.
    const Case cases[] = {{"en_US", "03/29/2026"}, {"sv_SE", "2026-03-29"}, {"fr_FR", "29/03/2026"},
                          {"ar", "29/03/2026"},    {"ar_EG", "29/03/2026"}, {"ar_SA", "29/03/2026"}};
    for (const Case& c : cases) {
        // Made anew in each round, so a locale holds for its own round only.
        ScopedLocale locale{QLocale(c.locale)};
        EXPECT_EQ(window().dateToString(QDateTime(QDate(2026, 3, 29), QTime(10, 0))), c.date) << c.locale;
        window().control<platform::ComboBox>("cbEventUser")->setText("ALL");
        window().control<platform::ComboBox>("cbEvent")->setText("ALL");
        window().viewUserEvent();
        QString line;
        // The line is found by its data, since the date looks different in each locale. If it is
        // missing, line stays empty and the check on its start fails.
        for (const QString& l : viewLines())
            if (l.contains("skipped hour"))
                line = l;
        EXPECT_TRUE(line.startsWith(QString(c.date) + " ")) << c.locale << ": " << line.toStdString();
        // Without the leading zero the search fits "02:30" as well as "2:30" with a day-half mark
        // after it.
        EXPECT_TRUE(line.left(22).contains("2:30")) << c.locale << ": " << line.toStdString();
        // The user cell must begin at exactly 22, so a locale's longer or shorter date may not
        // push the columns.
        EXPECT_EQ(line.mid(22, 8), "Ann Lee ") << c.locale << ": the columns stay in place";
        // Arabic date formats can carry direction marks such as U+200F. They show nothing but
        // count as a character of the cell, and they can change the order in which the parts of a
        // date are drawn.
        for (const QChar ch : viewText())
            EXPECT_NE(ch.category(), QChar::Other_Format) << c.locale << ": an invisible mark U+" << std::hex
                                                          << static_cast<int>(ch.unicode());
    }
}

} // namespace
