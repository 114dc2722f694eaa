// Tests of the user setup window on the real database: the list and its search, loading, New,
// Cancel and Close, saving new and changed users, duplicate logins, deleting, the access rules,
// and that a user saved here logs in at the register.
#include <QMap>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ModAppProperties.h"
#include "app/Secrets.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/PopupMenu.h"
#include "register/PosWindow.h"
#include "setup/RealInput.h"
#include "setup/Screenshot.h"
#include "setup/WindowUser.h"
#include "support/AppFixture.h"
#include "support/PasteRoads.h"

namespace {

namespace Prefs = ModAppProperties;

// The fixture signs root in and opens the window before a test body runs. Tests put users into the
// database with addUser, drive the window through its controls and handlers, and read the outcome
// back with plain SQL, so a wrong value in the window cannot hide a wrong value in the table.
class WindowUserTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // count hands back the single integer a query yields, so it fetches an ID as readily as a
        // number of rows.
        rootID = count("select ID from User where Login = 'root'");
        actAs(rootID, 2);
    }
    void TearDown() override {
        // The window is one shared instance. It goes before the base fixture is torn down, and the
        // next test then builds a new one instead of inheriting a loaded user or a half-filled
        // form.
        WindowUser::destroyInstance();
        AppFixture::TearDown();
    }

    // Logs the user in as far as the window is concerned, and opens the window.
    void actAs(int id, int level) {
        // These are process-wide settings, so a test that logs out or logs in at the register
        // changes them for the window too and must call actAs again to get its actor back.
        Prefs::isPosLogin = true;
        Prefs::UserID = id;
        Prefs::UserLevel = level;
        // Qt sends no show event to a window that is already visible, so it is hidden first to
        // make this a real opening. Tests call actAs after addUser for the same reason: the
        // opening reads the list anew, and users inserted behind the window's back appear in it.
        window().hide();
        window().show();
    }

    WindowUser& window() { return *WindowUser::instance(); }
    // The pointer is dereferenced unchecked, so the name must belong to an existing control of
    // exactly this type. The same holds for list and levels below.
    platform::EditField& field(const char* name) { return *window().control<platform::EditField>(name); }
    platform::ListBox& list() { return *window().control<platform::ListBox>("ListBoxUser"); }
    platform::PopupMenu& levels() { return *window().control<platform::PopupMenu>("PopupMenuAccessLevel"); }
    // True needs both the group box and the Save button enabled. A false result therefore proves
    // just that at least one of them is greyed.
    bool formEnabled() {
        return window().controlWidget("GroupBox1")->isEnabled() &&
               window().controlWidget("PushButtonSave")->isEnabled();
    }

    // Inserts straight into the table, past the window's own checks, which is how tests get
    // deleted users and logins the window would refuse. The password is "pw-" plus the login, so
    // "dn" has "pw-dn". The open window does not list the user until actAs or updateUserList runs.
    int addUser(const QString& login, int level, int deleted = 0, const QString& first = "Ann",
                const QString& last = "Lee") {
        // The maximum covers deleted users as well, so an ID is not handed out twice.
        const int id = count("select max(ID) from User") + 1;
        db().sqlExecute(
            "insert into User (ID, Version, FirstName, LastName, Login, Pwd, AccessLevel, deleted) "
            "values (?, 1, ?, ?, ?, ?, ?, ?)",
            {id, first, last, login, Secrets::passwordHash("pw-" + login), level, deleted});
        db().commit();
        return id;
    }
    // Column 1 holds the full name and column 0 the ID. The names are sorted here, so expected
    // lists are written in sorted order and say nothing about the order on screen.
    QStringList listed() {
        QStringList out;
        for (int r = 0; r < list().rowCount(); ++r)
            out << list().cell(r, 1);
        out.sort();
        return out;
    }
    // Finds the row by ID, not by position, then selects it and calls the double-click handler
    // directly. The user must be in the list at that moment, so a search that filters it out makes
    // this fail.
    void load(int id) {
        for (int r = 0; r < list().rowCount(); ++r)
            if (list().cell(r, 0).toInt() == id) {
                list().setListIndex(r);
                window().ListBoxUser_DoubleClick();
                return;
            }
        // FAIL leaves this helper but not the test that called it. The test is marked as failed
        // and still runs on with whatever the form held before.
        FAIL() << "user " << id << " is not listed";
    }
    // Phone, email and access level are left as they are; after New the level is the first entry,
    // 0.
    void fill(const QString& first, const QString& last, const QString& login, const QString& pwd) {
        field("EditFieldFirstName").setText(first);
        field("EditFieldLastName").setText(last);
        field("EditFieldLogin").setText(login);
        field("EditFieldPwd").setText(pwd);
    }
    // The tests below pin the three types: 6 for a new user, 7 for a changed one, 8 for a deleted
    // one. UserID is the user who acted, while the event text names the user acted upon.
    QStringList events() {
        return rows("select EventType, UserID, Event from UserEvent where EventType in (6,7,8)");
    }

    // ID of the built-in root user, read anew for each test; the tests use it as the default
    // actor.
    int rootID = 0;
};

TEST_F(WindowUserTest, OpeningListsLiveUsersAndTheSearchFindsByEitherName) {
    addUser("ol", 0, 0, "Olive", "O'Neil");
    addUser("dn", 0, 0, "Dana", "Grant");
    addUser("gone", 0, 1, "Anna", "Gone");
    addUser("pc", 0, 0, "100%", "Sure");
    addUser("us", 0, 0, "A_B", "Line");
    // The window was opened in SetUp, before these users existed, so it is opened again to list
    // them.
    actAs(rootID, 2);
    EXPECT_EQ(listed(), (QStringList{"100% Sure", "A_B Line", "Dana Grant", "Olive O'Neil", "Root access"}));
    EXPECT_FALSE(formEnabled());

    const std::pair<QString, QStringList> cases[] = {
        {"an", {"Dana Grant"}},    // either name, any letter case; the deleted Anna never
        {"o'n", {"Olive O'Neil"}}, // a quote is just a character
        {"%", {"100% Sure"}},      // LIKE's wildcards are taken literally
        {"_", {"A_B Line"}},
        {"dana gr", {"Dana Grant"}},                           // every word must match
        {QString::fromUtf8(" DANA\u00A0gr "), {"Dana Grant"}}, // a no-break space parts words too
        {"dana olive", {}},
        {"", {"100% Sure", "A_B Line", "Dana Grant", "Olive O'Neil", "Root access"}},
    };
    // Setting the text is enough to run the search. The cases share one window, so a search has to
    // start from all live users and not from the last result: "an" leaves Dana alone, and "o'n"
    // right after it must still find Olive.
    for (const auto& [text, expected] : cases) {
        field("EditFieldFind").setText(text);
        EXPECT_EQ(listed(), expected) << text.toStdString();
    }
}

TEST_F(WindowUserTest, TypedNamesAreFoundInAnyLetterCaseOfAnyAlphabet) {
    addUser("as", 0, 0, "Åsa", "Öberg");
    addUser("el", 0, 0, "Éloïse", "Dupré");
    addUser("ir", 0, 0, "Ирина", "Петрова");
    addUser("en", 0, 0, "Ελένη", "Σταύρου");
    addUser("fa", 0, 0, "فاطمة", "الزهراء");
    actAs(rootID, 2);
    // Letter case is ignored but accents count: "ÅSA" finds Åsa, while "oberg" does not find
    // Öberg. The words may also come in either order, as "öBERG åsa" shows.
    const std::pair<const char*, QStringList> cases[] = {
        {"ÅSA", {"Åsa Öberg"}},
        {"öBERG åsa", {"Åsa Öberg"}},
        {"ÉLOÏSE", {"Éloïse Dupré"}},
        {"петрова", {"Ирина Петрова"}},
        {"ΣΤΑΎΡΟΥ", {"Ελένη Σταύρου"}},
        {"فاطمة", {"فاطمة الزهراء"}},
        {"oberg", {}},
    };
    for (const auto& [typed, expected] : cases) {
        // The field is emptied first, or the typed text would join that of the case before. The
        // text then goes in through the editor as typing, not through setText, so the road a user
        // takes is the one tested.
        field("EditFieldFind").setText(QString());
        field("EditFieldFind").setFocus();
        realinput::type(field("EditFieldFind").editor(), QString::fromUtf8(typed));
        EXPECT_EQ(listed(), expected) << typed;
    }
}

TEST_F(WindowUserTest, TypingSearchesAndADoubleClickLoadsWithoutTheHash) {
    const int id = addUser("dn", 1, 0, "Dana", "Grant");
    actAs(rootID, 2);
    field("EditFieldFind").setFocus();
    realinput::type(field("EditFieldFind").editor(), "gra");
    // An assertion that stops the test, because the steps below use row 0 and would mean nothing
    // if the search had found no one or several.
    ASSERT_EQ(list().rowCount(), 1);
    list().setListIndex(0);
    QTableView* view = list().view();
    // visualRect answers in the coordinates of the viewport, so the double-click has to be sent to
    // the viewport and not to the view.
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    realinput::doubleClick(view->viewport(), cell.center());
    EXPECT_EQ(window().selectedUserID, id);
    EXPECT_EQ(field("EditFieldFirstName").text(), "Dana");
    EXPECT_EQ(field("EditFieldLogin").text(), "dn");
    EXPECT_EQ(field("EditFieldPwd").text(), "") << "the stored hash never enters the form";
    EXPECT_TRUE(field("EditFieldPwd").password()) << "typing is masked";
    // The stored hash is kept beside the form in thisPwd while the password field stays empty,
    // which lets an empty field on Save mean that the password is unchanged.
    EXPECT_EQ(window().thisPwd, rows("select Pwd from User where ID = ?", {id}).value(0));
    EXPECT_TRUE(Secrets::passwordMatches("pw-dn", window().thisPwd));
    EXPECT_EQ(levels().listIndex(), 1);
    EXPECT_TRUE(formEnabled());
    // isSaving is true while a new user is being entered. Loading an existing user leaves it
    // false, and so does a finished save.
    EXPECT_FALSE(window().isSaving);
}

TEST_F(WindowUserTest, NewCancelAndClose) {
    const int id = addUser("dn", 1);
    actAs(rootID, 2);
    load(id);
    window().PushButtonNew_Action();
    // selectedUserID has three kinds of value: -1 for a new user not yet stored, 0 when no user is
    // chosen, and otherwise the ID of the loaded user.
    EXPECT_EQ(window().selectedUserID, -1);
    EXPECT_TRUE(window().isSaving);
    EXPECT_TRUE(formEnabled());
    EXPECT_EQ(field("EditFieldFirstName").text(), "");
    EXPECT_EQ(levels().listIndex(), 0);

    field("EditFieldFirstName").setText("Half typed");
    window().PushButtonQuit1_Action();
    EXPECT_FALSE(formEnabled());
    EXPECT_EQ(field("EditFieldFirstName").text(), "Half typed") << "Cancel keeps the contents";
    // Root and Dana; the half-typed user was not stored.
    EXPECT_EQ(count("select count(*) from User"), 2);

    // The flag is set by hand, as though the register were opening this window, to show that Close
    // clears it.
    PosWindow::instance()->isUserWindowOpening = true;
    window().PushButtonQuit_Action();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(PosWindow::instance()->isUserWindowOpening);
    window().show();
    EXPECT_EQ(field("EditFieldFirstName").text(), "") << "each opening starts afresh";
    EXPECT_EQ(window().selectedUserID, 0);
}

TEST_F(WindowUserTest, NewUserIsStoredWithItsHashAboveDeletedIDs) {
    addUser("old", 0, 1); // deleted, with the highest ID
    window().PushButtonNew_Action();
    fill("Mia", "Berg", "mia", "s3cret");
    field("EditFieldPhone").setText("");
    levels().setListIndex(1);
    window().PushButtonSave_Action();

    // The deleted user "old" holds rootID + 1, so the new one must get rootID + 2. An ID reckoned
    // from live users alone would collide with the deleted row.
    const int newID = rootID + 2;
    EXPECT_EQ(rows("select ID, Version, FirstName, LastName, Phone, Email, Login, AccessLevel, deleted "
                   "from User where Login = 'mia'"),
              QStringList{QString("%1|1|Mia|Berg|||mia|1|0").arg(newID)});
    const QString stored = rows("select Pwd from User where Login = 'mia'").value(0);
    EXPECT_TRUE(Secrets::isCurrentPasswordHash(stored));
    EXPECT_TRUE(Secrets::passwordMatches("s3cret", stored));
    // The event carries the ID of root, who did the saving, and not that of Mia.
    EXPECT_EQ(events(), QStringList{QString("6|%1|Name:Mia Berg").arg(rootID)});
    EXPECT_FALSE(formEnabled());
    EXPECT_FALSE(window().isSaving);
    EXPECT_EQ(field("EditFieldFirstName").text(), "Mia") << "the saved values stay, greyed";
    EXPECT_TRUE(listed().contains("Mia Berg"));
}

TEST_F(WindowUserTest, ChangedUserKeepsOrReplacesItsPassword) {
    const int id = addUser("dn", 0, 0, "Dana", "Grant");
    actAs(rootID, 2);
    load(id);
    // The hash is noted before the save, so that the comparison shows the very same string kept
    // and not merely a new hash of the same password.
    const QString before = rows("select Pwd from User where ID = ?", {id}).value(0);
    field("EditFieldLastName").setText("Grantham");
    window().PushButtonSave_Action();
    EXPECT_EQ(rows("select LastName, Pwd, Version from User where ID = ?", {id}),
              QStringList{"Grantham|" + before + "|1"})
        << "an empty password field keeps the password";

    // A finished save greys the form, so the user is loaded again before the second change.
    load(id);
    field("EditFieldPwd").setText("new pass");
    window().PushButtonSave_Action();
    const QString changed = rows("select Pwd from User where ID = ?", {id}).value(0);
    EXPECT_TRUE(Secrets::passwordMatches("new pass", changed));
    EXPECT_FALSE(Secrets::passwordMatches("pw-dn", changed));
    EXPECT_EQ(window().thisPwd, changed);
    EXPECT_EQ(events(), (QStringList{QString("7|%1|Name:Dana Grantham").arg(rootID),
                                     QString("7|%1|Name:Dana Grantham").arg(rootID)}));
    // Still root and Dana: both saves changed the row in place and added none.
    EXPECT_EQ(count("select count(*) from User"), 2)
        << "New, then a double-click, then Save changes that user";
}

// No two users share a login's key: another case, a blank at an end, a no-break space, the
// Turkish I's, the built-in root and deleted users included. A field of blanks is an empty one.
TEST_F(WindowUserTest, RequiredFieldsAndDuplicateLogins) {
    addUser("taken", 0);
    addUser("gone", 0, 1);
    // Ordinary lower-casing turns "IŞIK" into a word with dotted i's, which differs from this
    // dotless one. The duplicate check must treat both kinds of i as one letter to catch the pair.
    addUser(QString::fromUtf8("ışık"), 0);
    const int other = addUser("other", 0);
    actAs(rootID, 2);
    window().PushButtonNew_Action();
    // One row of input with its expected reaction. A missing field beeps without a message, a
    // duplicate login shows a message without a beep, and a row with neither must be stored.
    struct Case {
        QString first, last, login, pwd;
        QStringList messages;
        int beeps;
    };
    const Case cases[] = {
        {"", "B", "x", "p", {}, 1},
        {"A", "", "x", "p", {}, 1},
        {"A", "B", "", "p", {}, 1},
        {"A", "B", "x", "", {}, 1}, // a new user needs a password
        {" \t", "B", "x", "p", {}, 1},
        {"A", "B", QString::fromUtf8("\u00A0\u200B "), "p", {}, 1},
        {"A", "B", "taken", "p", {"Login Duplicated"}, 0},
        {"A", "B", "gone", "p", {"Login Duplicated"}, 0}, // deleted users still hold their login
        {"A", "B", "TAKEN", "p", {"Login Duplicated"}, 0},
        {"A", "B", QString::fromUtf8(" taken\u00A0"), "p", {"Login Duplicated"}, 0},
        {"A", "B", "Root", "p", {"Login Duplicated"}, 0},
        {"A", "B", QString::fromUtf8("IŞIK"), "p", {"Login Duplicated"}, 0},
        {"A", "B", "x' or '1'='1", "p", {}, 0}, // a quote is part of the login
    };
    for (const Case& c : cases) {
        // New starts every pass from an emptied form for a new user, whether the pass before was
        // refused or stored. activate then restarts the record of messages and beeps, so the
        // counts below belong to this pass alone.
        window().PushButtonNew_Action();
        platform::MessageBoxSeam::activate();
        fill(c.first, c.last, c.login, c.pwd);
        const int before = count("select count(*) from User");
        window().PushButtonSave_Action();
        EXPECT_EQ(platform::MessageBoxSeam::shown(), c.messages) << c.login.toStdString();
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), c.beeps) << c.login.toStdString();
        // The number of users grows by 1 exactly when there was neither message nor beep. In this
        // table that is the last row, whose quotes must be stored as text.
        EXPECT_EQ(count("select count(*) from User") - before, c.messages.isEmpty() && c.beeps == 0 ? 1 : 0)
            << c.login.toStdString();
    }
    // Stored as every name is: trimmed, with plain blanks, composed.
    window().PushButtonNew_Action();
    fill(QString::fromUtf8(" Mia\u00A0Lo "), QString::fromUtf8("Be\u200Brg\t"),
         QString::fromUtf8(" mia\u3000b\u0301 "), "p");
    window().PushButtonSave_Action();
    EXPECT_EQ(rows("select FirstName || '|' || LastName || '|' || Login from User where ID = (select max(ID) "
                   "from User)"),
              QStringList{QString::fromUtf8("Mia Lo|Berg|mia b\u0301")});
    EXPECT_EQ(field("EditFieldLogin").text(), QString::fromUtf8("mia b\u0301"))
        << "the form shows what was stored";
    // A loaded user keeps its own login, and may not take another's.
    load(other);
    // Saved without a change: the duplicate check must leave out the user being saved, or nobody
    // could be saved under the login they already have.
    window().PushButtonSave_Action();
    EXPECT_FALSE(formEnabled()) << "saved";
    load(other);
    platform::MessageBoxSeam::activate();
    field("EditFieldLogin").setText("Taken ");
    window().PushButtonSave_Action();
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"Login Duplicated"});
    EXPECT_TRUE(formEnabled()) << "left for a correction";
    // An older file's twin logins: each user may still be saved under the login it has.
    const int twin = addUser("other ", 0);
    // The refused login is still in the form, so Cancel gives that edit up before the list is read
    // again to take in the twin.
    window().PushButtonQuit1_Action();
    window().updateUserList(QString());
    load(twin);
    platform::MessageBoxSeam::activate();
    field("EditFieldPhone").setText("555-1");
    window().PushButtonSave_Action();
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{});
    // The login is trimmed on the way in, so it now equals the other user's exactly. The save is
    // still accepted, since the key of this user's login did not change.
    EXPECT_EQ(rows("select Phone || '|' || Login from User where ID = ?", {twin}),
              QStringList{"555-1|other"});
}

TEST_F(WindowUserTest, AFailedEventUndoesTheSaveWithOneMessage) {
    const int id = addUser("dn", 0, 0, "Dana", "Grant");
    actAs(rootID, 2);
    // The trigger makes any insert into UserEvent fail while the User table stays writable. A save
    // writes to both, so this shows that the user row does not survive without its event.
    db().sqlExecute("create trigger no_events before insert on UserEvent "
                    "begin select raise(abort, 'events locked'); end");
    db().commit();
    for (const bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "new user" : "changed user");
        if (adding) {
            window().PushButtonNew_Action();
            fill("Mia", "Berg", "mia", "s3cret");
        } else {
            load(id);
            field("EditFieldLastName").setText("Grantham");
        }
        // One line per table: the number of users with their last names, then the number of events
        // with the highest ID. An added user, a changed last name or a stray event would each
        // alter the snapshot.
        const QStringList before = rows("select count(*), group_concat(LastName) from User union all "
                                        "select count(*), max(ID) from UserEvent");
        platform::MessageBoxSeam::activate();
        window().PushButtonSave_Action();
        EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"Database Error: 19\n\nevents locked"});
        EXPECT_EQ(rows("select count(*), group_concat(LastName) from User union all "
                       "select count(*), max(ID) from UserEvent"),
                  before);
        EXPECT_TRUE(formEnabled()) << "the input stays for another attempt";
    }
}

TEST_F(WindowUserTest, DeleteRules) {
    const int id = addUser("dn", 0, 0, "Dana", "Grant");
    actAs(rootID, 2);
    window().PushButtonDelete_Action();
    EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty()) << "nothing loaded, nothing asked";

    load(rootID);
    window().PushButtonDelete_Action();
    EXPECT_EQ(platform::MessageBoxSeam::shown(),
              QStringList{"You cannot delete an user who is currently logged in"});

    platform::MessageBoxSeam::activate();
    load(id);
    // One queued answer serves one question. The second Delete below has none queued and goes
    // through, so an unqueued question counts as confirmed.
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    window().PushButtonDelete_Action();
    EXPECT_EQ(count("select deleted from User where ID = ?", {id}), 0);

    window().PushButtonDelete_Action();
    EXPECT_EQ(platform::MessageBoxSeam::shown().last(),
              "Are you sure you want to delete the user \"Dana Grant\" (login \"dn\")?");
    EXPECT_EQ(count("select deleted from User where ID = ?", {id}), 1);
    EXPECT_EQ(events(), QStringList{QString("8|%1|Name:Dana Grant").arg(rootID)});
    EXPECT_EQ(listed(), QStringList{"Root access"});
    EXPECT_EQ(field("EditFieldFirstName").text(), "");
    EXPECT_FALSE(formEnabled()) << "idle after a deletion";
    EXPECT_EQ(window().selectedUserID, 0);
}

// Delete acts on the user the form holds, whatever row the highlight was moved to by the keys:
// the list shows that user's row again and the question names that user.
// A row reached by keys is the user the form holds: Delete names and deletes the user highlighted,
// and what was typed for the user left is dropped.
TEST_F(WindowUserTest, DeleteNamesAndDeletesTheUserTheFormHolds) {
    const int ann = addUser("ann", 0, 0, "Ann", "Berg");
    const int bo = addUser("bo", 0, 0, "Bo", "Ström");
    const int vera = addUser("vera", 0, 0, "Вера", "Лебедева");
    actAs(rootID, 2);
    platform::MessageBoxSeam::activate();
    const QMap<int, QString> questions{
        {ann, "Are you sure you want to delete the user \"Ann Berg\" (login \"ann\")?"},
        {bo, "Are you sure you want to delete the user \"Bo Ström\" (login \"bo\")?"},
        {vera, "Are you sure you want to delete the user \"Вера Лебедева\" (login \"vera\")?"}};
    window().activateWindow();
    // Key presses and focus checks need an active window, so the test stops here if the window
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    struct Case {
        const char* road;
        int loaded;
        std::vector<Qt::Key> keys; // pressed in the list after loading
    };
    const Case cases[] = {
        {"the highlight moved down", ann, {Qt::Key_Down}},
        {"the highlight moved home and to the end", bo, {Qt::Key_Home, Qt::Key_End}},
        {"the highlight left alone", vera, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        load(c.loaded);
        // Typed over the first name but not saved. Where no key is pressed the form keeps this
        // text, yet the question must still give the stored name, "Вера Лебедева" for the last
        // case.
        field("EditFieldFirstName").setText("Typed over");
        list().view()->setFocus();
        for (Qt::Key key : c.keys)
            QTest::keyClick(list().view(), key);
        // A letter pressed in the list must neither move the focus nor reach the form that the
        // arrow keys have just filled.
        QTest::keyClick(list().view(), Qt::Key_X);
        EXPECT_TRUE(list().view()->hasFocus()) << "the focus stays in the list";
        EXPECT_FALSE(field("EditFieldFirstName").text().endsWith("x")) << "a letter lands in no field";
        // Read from the list after the keys, so the expectations do not depend on the order of the
        // rows. Should the highlight land on root, questions has no entry for it, and the
        // comparison with an empty string fails.
        const int highlighted = list().cell(list().listIndex(), 0).toInt();
        if (!c.keys.empty()) {
            EXPECT_NE(highlighted, c.loaded) << "the keys moved the highlight";
            EXPECT_EQ(window().selectedUserID, highlighted) << "and loaded the user reached";
            EXPECT_NE(field("EditFieldFirstName").text(), "Typed over");
        }
        platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
        window().PushButtonDelete_Action();
        EXPECT_EQ(platform::MessageBoxSeam::shown().last(), questions.value(highlighted));
        EXPECT_EQ(list().cell(list().listIndex(), 0).toInt(), highlighted) << "the list shows the row asked about";
        EXPECT_EQ(count("select count(*) from User where deleted = 1"), 0) << "No deletes nothing";

        window().PushButtonDelete_Action();
        EXPECT_EQ(rows("select ID from User where deleted = 1"), QStringList{QString::number(highlighted)})
            << "the user highlighted is deleted, no other";
        EXPECT_EQ(list().listIndex(), -1) << "no row stays highlighted beside the emptied form";
        // Brings the deleted user back, so that the next pass starts with all of them and its
        // check for deleted IDs finds one row again.
        db().sqlExecute("update User set deleted = 0");
        db().commit();
        window().updateUserList(QString());
    }
    // One event for each of the three confirmed deletions; the three answered with No leave none.
    EXPECT_EQ(events().size(), 3);
}

// After Cancel, New or a deletion no road stores the form over a stored user: the greyed or
// emptied form is refused, and the users stay as stored.
TEST_F(WindowUserTest, NoRoadStoresACancelledOrEmptiedForm) {
    const int dana = addUser("dn", 0, 0, "Dana", "Grant");
    const int ann = addUser("ann", 0, 0, "Ann", "Berg");
    actAs(rootID, 2);
    // Every user but Ann, whom the Delete road deletes itself.
    const QString sql = "select FirstName, LastName, Login, Pwd, deleted from User where ID <> ? order by ID";
    enum Road { Cancel, DeleteOther, New };
    const std::pair<const char*, Road> cases[] = {{"Cancel", Cancel}, {"Delete", DeleteOther}, {"New", New}};
    platform::MessageBoxSeam::activate();
    for (const auto& [what, road] : cases) {
        SCOPED_TRACE(what);
        db().sqlExecute("update User set deleted = 0");
        db().commit();
        window().updateUserList(QString());
        // Taken before anything is typed, so it holds the stored names. Ann's ID is bound on all
        // three roads, which keeps one query valid for the whole table.
        const QStringList before = rows(sql, {ann});
        load(road == DeleteOther ? ann : dana);
        field("EditFieldFirstName").setText("Changed");
        switch (road) {
        case Cancel:
            window().PushButtonQuit1_Action();
            break;
        case DeleteOther:
            window().PushButtonDelete_Action();
            break;
        case New:
            window().PushButtonNew_Action();
            break;
        }
        // activate ran once before the loop, so beeps add up over the passes and the difference
        // counts those of this Save.
        const int beeps = platform::MessageBoxSeam::beeps();
        window().PushButtonSave_Action();
        EXPECT_EQ(platform::MessageBoxSeam::beeps() - beeps, 1) << "refused with a beep";
        EXPECT_EQ(rows(sql, {ann}), before);
    }
}

TEST_F(WindowUserTest, ScreenshotOfALoadedUser) {
    const int id = addUser("dn", 1, 0, "Dana", "Grant");
    addUser("ol", 0, 0, "Olive", "O'Neil");
    actAs(rootID, 2);
    load(id);
    const QImage image = screenshot::grab(window(), "user-window");
    // The designed size is the content's, under the menu bar.
    EXPECT_EQ(window().centralWidget()->size(), QSize(679, 446));
    // The grabbed image is in device pixels and the window size in logical ones, hence the factor:
    // at a ratio of 2 the image is twice as wide and twice as high.
    EXPECT_EQ(image.size(), window().size() * image.devicePixelRatio());
}

// userAccess is static and works from IDs and levels alone, so this test needs neither the fixture
// nor a database.
TEST(WindowUserAccess, LevelsOverSelfRootAndOthers) {
    constexpr int Self = 10, Root = 1, Other = 20;
    struct Case {
        const char* name;
        int actorLevel, target, targetLevel;
        WindowUser::Access expected;
    };
    // The expected values are edit, changeLevel, remove and highestLevel. Nobody may change their
    // own level or remove themselves, a target of -1 is a new user, and the highest level to grant
    // is 1 even for an actor of level 2, so a second root cannot be made here.
    const Case cases[] = {
        {"manager, new user", 1, -1, 0, {true, true, false, 1}},
        {"manager, self", 1, Self, 1, {true, false, false, 1}},
        {"manager, root", 1, Root, 2, {false, false, false, 1}},
        {"manager, other manager", 1, Other, 1, {true, true, true, 1}},
        {"manager, sales", 1, Other, 0, {true, true, true, 1}},
        {"root, self", 2, Self, 2, {true, false, false, 1}},
        {"root, another level 2", 2, Other, 2, {true, false, true, 1}},
        {"root, manager", 2, Other, 1, {true, true, true, 1}},
        {"sales, new user", 0, -1, 0, {false, false, false, 0}},
        {"sales, self", 0, Self, 0, {false, false, false, 0}},
        {"sales, other sales", 0, Other, 0, {false, false, false, 0}},
    };
    for (const Case& c : cases) {
        const WindowUser::Access a = WindowUser::userAccess(Self, c.actorLevel, c.target, c.targetLevel);
        EXPECT_EQ(a.edit, c.expected.edit) << c.name;
        EXPECT_EQ(a.changeLevel, c.expected.changeLevel) << c.name;
        EXPECT_EQ(a.remove, c.expected.remove) << c.name;
        EXPECT_EQ(a.highestLevel, c.expected.highestLevel) << c.name;
    }
}

TEST_F(WindowUserTest, AccessRulesHoldInTheForm) {
    const int manager = addUser("boss", 1, 0, "Bo", "Ss");
    actAs(manager, 1);
    // Own account: fields yes, level no.
    load(manager);
    EXPECT_TRUE(formEnabled());
    EXPECT_FALSE(levels().isEnabled());
    field("EditFieldPhone").setText("555");
    window().PushButtonSave_Action();
    // The level list was greyed during the save, and the stored level must come through unchanged.
    EXPECT_EQ(count("select AccessLevel from User where ID = ?", {manager}), 1);

    // Root: shown greyed, never changed or deleted by a manager.
    load(rootID);
    EXPECT_FALSE(formEnabled());
    EXPECT_EQ(levels().listIndex(), -1) << "the list offers no root level";
    const QString rootHash = rows("select Pwd from User where ID = ?", {rootID}).value(0);
    // setText works on a greyed field and the handler is called directly, so this passes by the
    // disabled controls. It shows that Save checks the access rules itself and does not rely on
    // the button being greyed.
    field("EditFieldPwd").setText("hijack");
    window().PushButtonSave_Action();
    EXPECT_EQ(platform::MessageBoxSeam::shown().last(),
              "You cannot change a user whose access level is above your own");
    window().PushButtonDelete_Action();
    EXPECT_EQ(rows("select Pwd, AccessLevel, deleted from User where ID = ?", {rootID}),
              QStringList{rootHash + "|2|0"});

    // Root edits itself and stays level 2.
    actAs(rootID, 2);
    load(rootID);
    EXPECT_TRUE(formEnabled());
    EXPECT_FALSE(levels().isEnabled());
    field("EditFieldPwd").setText("new root");
    window().PushButtonSave_Action();
    // The list has no entry for level 2, so the save must keep the stored level instead of taking
    // one from the list's selection.
    EXPECT_EQ(count("select AccessLevel from User where ID = ?", {rootID}), 2);
    EXPECT_TRUE(
        Secrets::passwordMatches("new root", rows("select Pwd from User where ID = ?", {rootID}).value(0)));
    EXPECT_EQ(levels().listCount(), 2) << "Sales and Shop Manager only";
}

TEST_F(WindowUserTest, AUserSavedHereLogsInAtTheRegister) {
    window().PushButtonNew_Action();
    // The password has letters outside ASCII and a blank, so both windows must treat such text
    // alike for the hash to match.
    fill("Kim", "Ito", "kim", "päss wörd");
    window().PushButtonSave_Action();
    Prefs::isPosLogin = false;
    Prefs::UserID = 0;

    PosWindow& pos = *PosWindow::instance();
    pos.control<platform::EditField>("EditFieldLogin")->setText("kim");
    pos.control<platform::EditField>("EditFieldPwd")->setText("päss wörd");
    // The release is sent only if the press was accepted, so a refused press leaves the user
    // logged out and the checks below fail.
    if (pos.cmdLogin_MouseDown(0, 0))
        pos.cmdLogin_MouseUp(0, 0);
    EXPECT_TRUE(Prefs::isPosLogin);
    EXPECT_EQ(Prefs::UserName, "Kim Ito");
    EXPECT_EQ(Prefs::UserLevel, 0);
}

// A login copied with its line end is stored as the one line the field shows, by every road of
// a paste, and logs in at the register, whose login field takes the same paste the same way.
TEST_F(WindowUserTest, APastedLoginIsStoredAsOneLineAndLogsIn) {
    using pasteroads::Road;
    // Line ends at the close of the text are dropped, whether they are CR LF, LF or the Unicode
    // paragraph separator U+2029. A tab inside it becomes a blank, so "li\tsa" is stored as "li
    // sa".
    const struct {
        Road road;
        const char* pasted;
        const char* login;
    } cases[] = {
        {Road::CtrlV, "kim\r\n", "kim"},
        {Road::FieldMenu, "åsa\n", "åsa"},
        {Road::EditMenu, "Пётр\u2029", "Пётр"},
        {Road::ShiftInsert, "li\tsa\r\n\r\n", "li sa"},
    };
    PosWindow& pos = *PosWindow::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        // The pass before ended with a level 0 user logged in at the register, who may not add
        // users, so root takes over again.
        actAs(rootID, 2);
        QApplication::setActiveWindow(&window());
        window().PushButtonNew_Action();
        fill("Kim", "Ito", QString(), "päss wörd");
        QWidget* login = field("EditFieldLogin").editor();
        // The click puts the cursor into the login field, where the paste is then made.
        QTest::mouseClick(login, Qt::LeftButton);
        pasteroads::pasteBy(c.road, login, login, QString::fromUtf8(c.pasted));
        EXPECT_EQ(field("EditFieldLogin").text(), QString::fromUtf8(c.login));
        window().PushButtonSave_Action();
        // New users get the highest ID, so this reads the login just saved.
        EXPECT_EQ(rows("select Login from User where ID = (select max(ID) from User)"),
                  QStringList{QString::fromUtf8(c.login)});

        Prefs::isPosLogin = false;
        Prefs::UserID = 0;
        auto* posLogin = pos.control<platform::EditField>("EditFieldLogin");
        // Emptied first, or the paste would be added to the login of the pass before.
        posLogin->setText(QString());
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keyClick(posLogin->editor(), Qt::Key_V, Qt::ControlModifier);
        pos.control<platform::EditField>("EditFieldPwd")->setText("päss wörd");
        if (pos.cmdLogin_MouseDown(0, 0))
            pos.cmdLogin_MouseUp(0, 0);
        EXPECT_TRUE(Prefs::isPosLogin);
        EXPECT_EQ(Prefs::UserLogin, QString::fromUtf8(c.login));
    }
}

} // namespace
