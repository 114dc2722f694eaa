// The register's login and logout on the real database: the selling page, the user's globals,
// the user events, the top bar by access level, refused logins and the first-login note.
#include <QApplication>
#include <QTest>

#include "common/ccShadowButton.h"
#include "platform/FormBuilder.h"
#include "platform/KeyDerivation.h"
#include "platform/ListBox.h"
#include "platform/StaticText.h"
#include "register/PosWindowBehaviourFixture.h"

namespace {

// Listed in screen order from left to right. kManagerLefts and kSalesLefts are matched to these
// names by position, so a button added, removed or moved here needs the same change in both lists.
const QStringList kTopBar = {"cmdProduct", "cmdSupplier",  "cmdPO",   "cmdCompanySetup",
                             "cmdReport",  "cmdUserSetup", "cmdSave", "cmdFindInvoice",
                             "cmdRefund",  "cmdCustomer"};

class PosLoginTest : public PosBehaviourTest {
  protected:
    // A widget's own x() counts from its parent, so the edges of controls with different parents
    // could not be compared; the form is asked instead.
    int left(const QString& name) { return pos().form().windowRect(ctl(name)).x(); }
    // Left edge of each top-bar button, or -1 for a hidden one.
    QList<int> topBarLefts() {
        // A hidden widget keeps its geometry, so its edge would say nothing about whether it
        // shows. With -1 in its place, one comparison of lists checks both which buttons show and
        // where they stand.
        QList<int> out;
        for (const QString& name : kTopBar)
            out << (ctl(name)->isHidden() ? -1 : left(name));
        return out;
    }
    void expectBadgeOnHoldButton() {
        // The badge's right edge must stand 5 pixels beyond that of cmdSave. As cmdSave goes from
        // 558 in the manager's bar to 18 in the sales bar, the badge has to move 540 pixels with
        // it, which is why this is checked after logins of both levels.
        EXPECT_EQ(left("rrOnHoldItems"),
                  left("cmdSave") + ctl("cmdSave")->width() - ctl("rrOnHoldItems")->width() + 5);
    }
};

// Ten places 90 pixels apart, from 18 to 18 + 9 * 90 = 828. In the sales layout the first six
// buttons are hidden and the last four close up to the left, so cmdSave, seventh in the list, goes
// from 558 to 18.
const QList<int> kManagerLefts = {18, 108, 198, 288, 378, 468, 558, 648, 738, 828};
const QList<int> kSalesLefts = {-1, -1, -1, -1, -1, -1, 18, 108, 198, 288};

TEST_F(PosLoginTest, RootWithTheRootPasswordReachesTheSellingPage) {
    // Page 0 is the login page and page 1 the selling page. Starting anywhere else would make the
    // checks below meaningless, so a failure here ends the test.
    ASSERT_EQ(page(), 0);
    EXPECT_EQ(topBarLefts(), kSalesLefts) << "before any login";
    loginRoot();
    EXPECT_EQ(page(), 1);
    EXPECT_TRUE(Prefs::isPosLogin);
    EXPECT_TRUE(pos().hasLoggedIn);
    EXPECT_EQ(Prefs::UserID, 1);
    EXPECT_EQ(Prefs::UserLogin, "root");
    EXPECT_EQ(Prefs::UserName, "Root access");
    EXPECT_EQ(Prefs::UserLevel, 2);
    // Event 0 is the login row, counted here for user 1, who is root.
    EXPECT_EQ(events(0, 1), 1);
    // A login that succeeds empties both fields; a refused one leaves the password standing, as
    // the next test checks.
    EXPECT_EQ(fieldText("EditFieldLogin"), "");
    EXPECT_EQ(fieldText("EditFieldPwd"), "");
    // Hidden and enabled are separate states of a widget and a logout has to reverse both, so both
    // are checked here and again after the logout.
    EXPECT_FALSE(ctl("RoundRectangleProductSearch")->isHidden());
    EXPECT_TRUE(ctl("RoundRectangleProductSearch")->isEnabled());
    if (auto* label = pos().control<platform::StaticText>("StaticTextLoginUserName")) {
        EXPECT_EQ(label->text(), "Tillvik | login: Root access");
    }
    EXPECT_EQ(topBarLefts(), kManagerLefts);
    expectBadgeOnHoldButton();
}

TEST_F(PosLoginTest, RefusedLoginsStayOnTheLoginPage) {
    // Name, password and level would all do, so the deleted flag alone can be what refuses her.
    addUser("ann", "secret", 1, /*deleted=*/1);
    struct Case {
        const char* what;
        QString name;
        QString password;
    };
    // The blank at the end counts in a password, though it is ignored in a login name. The two
    // names with a quote would match a row, or cut off the rest of the condition, if the typed
    // name were pasted into the SQL text.
    const Case cases[] = {
        {"wrong password", "root", Secrets::rootPassword() + "x"},
        {"password with a blank at its end", "root", Secrets::rootPassword() + " "},
        {"another login", "roo", Secrets::rootPassword()},
        {"blanks only", "  ", Secrets::rootPassword()},
        {"quote in the name", "' or 1=1 --", "anything"},
        {"quote ending the statement", "root' --", "anything"},
        {"deleted user", "ann", "secret"},
    };
    for (const Case& c : cases) {
        // The beep count runs on through the cases, so each case compares with the count just
        // before it: exactly one more beep for each refusal.
        const int beeps = platform::MessageBoxSeam::beeps();
        login(c.name, c.password);
        EXPECT_EQ(page(), 0) << c.what;
        EXPECT_FALSE(Prefs::isPosLogin) << c.what;
        EXPECT_EQ(Prefs::UserID, 0) << c.what;
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1) << c.what;
        EXPECT_EQ(fieldText("EditFieldPwd"), c.password) << c.what << ": the password is kept";
        // The whole name is selected, so the next key typed replaces it. It is also kept as typed:
        // for the blanks-only case the selection is still two blanks.
        EXPECT_EQ(pos().control<platform::EditField>("EditFieldLogin")->selText(), c.name) << c.what;
    }
    // No user id is given, so a login row written for anybody by one of the seven refusals would
    // show.
    EXPECT_EQ(events(0), 0);
    EXPECT_FALSE(pos().hasLoggedIn);
}

// A login is found by its name key: typed with blanks at its ends, in another case, decomposed,
// with a no-break or zero-width space, or with the Turkish I's, it reaches its one account and no
// other, with that account's own password only.
TEST_F(PosLoginTest, ALoginTypedAnotherWayReachesItsOneAccountOnly) {
    // The four accounts share one password, so the name key alone decides which is reached. "anna"
    // and "anna b" are both there to show that a blank inside a name counts while blanks at its
    // ends do not.
    const int anna = addUser("anna", "pw", 0);
    const int annaB = addUser("anna b", "pw", 0);
    const int cafe = addUser(QString::fromUtf8("café"), "pw", 0);
    const int isik = addUser(QString::fromUtf8("ışık"), "pw", 0);
    struct Case {
        QString typed;
        int id;
    };
    const Case cases[] = {
        {"anna", anna},
        {" Anna", anna},
        {"anna ", anna},
        {QString::fromUtf8("ANNA\u00A0"), anna},
        {QString::fromUtf8("an\u200Bna"), anna},
        {"Anna  B", annaB},
        {QString::fromUtf8("anna\u00A0b"), annaB},
        {QString::fromUtf8("Cafe\u0301"), cafe},
        {QString::fromUtf8("CAFÉ "), cafe},
        {QString::fromUtf8("IŞIK"), isik},
        {QString::fromUtf8("Işık"), isik},
        {QString::fromUtf8("İŞİK"), isik},
        {"annab", 0},
        {"cafe", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        login(c.typed, "pw");
        EXPECT_EQ(Prefs::UserID, c.id);
        EXPECT_EQ(Prefs::isPosLogin, c.id != 0);
        // A logout puts UserID back to 0; without it the attempt with "PW" would start with the
        // user still logged in.
        if (Prefs::isPosLogin)
            pos().logout();
        // The same letters in another case: the folding done for names must not reach the
        // password.
        login(c.typed, "PW");
        EXPECT_FALSE(Prefs::isPosLogin) << "the password stays exact";
    }
    // Typed as a cashier types it.
    pos().show();
    // Qt has a focus widget only while one of the program's windows is active, and the key presses
    // below are sent to that widget.
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    // The last refused attempt left its text in the fields, and typed keys would be mixed with it.
    pos().control<platform::EditField>("EditFieldLogin")->setText(QString());
    pos().control<platform::EditField>("EditFieldPwd")->setText(QString());
    // Keys go to the inner editor, which is the widget that takes the keyboard, not to the control
    // around it.
    QWidget* field = pos().control<platform::EditField>("EditFieldLogin")->editor();
    field->setFocus();
    QTest::keyClicks(field, " ANNA ");
    QTest::keyClick(field, Qt::Key_Return);
    // The focus widget is asked for again after Return, so the password lands in its field only if
    // Return moved the focus there.
    QTest::keyClicks(QApplication::focusWidget(), "pw");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Prefs::UserID, anna);
    // The global holds the login as stored, not " ANNA " as typed.
    EXPECT_EQ(Prefs::UserLogin, "anna");
}

// An older file may hold logins of one key: each logs in by its own password, and where the
// passwords are alike the login typed exactly as stored comes first, then the oldest user.
TEST_F(PosLoginTest, AnOlderFilesLoginsOfOneKeyEachLogIn) {
    // Three logins of one key, added from oldest to newest. "bo" and "BO" share a password, so for
    // those two the password cannot decide.
    const int bo = addUser("bo", "one", 0);
    const int boBlank = addUser("bo ", "two", 0);
    const int boCapital = addUser("BO", "one", 0);
    struct Case {
        QString typed, password;
        int id;
    };
    // "Bo" with "one" fits bo and BO, neither typed exactly, so the older bo wins. "bo " with
    // "one" is spelled exactly like the second user, whose password is "two", so it goes to bo.
    // "bo" with "two" fits the second user only.
    const Case cases[] = {
        {"bo", "one", bo},      {"BO", "one", boCapital}, {"Bo", "one", bo},
        {"bo", "two", boBlank}, {"bo ", "one", bo},       {"bo ", "two", boBlank},
    };
    for (const Case& c : cases) {
        login(c.typed, c.password);
        EXPECT_EQ(Prefs::UserID, c.id) << c.typed.toStdString() << " " << c.password.toStdString();
        pos().logout();
    }
}

// A password hash of an earlier kind: the 8-hex digest of older files, or a salted hash made at
// fewer rounds than today's.
struct OlderHash {
    // Becomes part of the test's name, where GoogleTest takes letters, digits and underscores.
    const char* name;
    QString (*make)(const QString& password);
};

// Builds the stored form by hand: the scheme, the rounds, the 16-byte salt and the 32-byte key in
// hex, joined by "$". The text carries its own round count, which is how it can be told from one
// made today.
QString pbkdf2At100000Rounds(const QString& password) {
    const QByteArray salt = "an-older-salt-16";
    const QByteArray key = platform::pbkdf2(platform::KdfHash::Sha256, password.toUtf8(), salt, 100000, 32);
    return "pbkdf2-sha256$100000$" + QString::fromLatin1(salt.toHex()) + "$" + QString::fromLatin1(key.toHex());
}

// Takes the login fixture as it is and adds the parameter, so one test body runs for each older
// form.
class OlderHashLoginTest : public PosLoginTest, public ::testing::WithParamInterface<OlderHash> {};

// A user whose password is stored in an older form logs in with the password as it was, and from
// then on it is stored in today's form; a wrong password is refused in either form and changes
// nothing.
TEST_P(OlderHashLoginTest, LogsInAndIsRewrittenInTheCurrentForm) {
    // The password "x" is never used to log in: the update below puts the older hash in its place.
    const int asa = addUser("åsa", "x", 0);
    const QString older = GetParam().make("Hemlig-Ö1");
    // If the older text already passed as current, the rewriting checked below would prove
    // nothing.
    ASSERT_FALSE(Secrets::isCurrentPasswordHash(older));
    db().sqlExecute("update User set Pwd = ? where ID = ?", {older, asa});
    db().commit();
    // Reads the row anew at each call, so the hash before and after an attempt can be compared.
    const auto stored = [&] { return rows("select Pwd from User where ID = ?", {asa}).value(0); };
    // The order matters: the third attempt succeeds and rewrites the hash, so the last three run
    // against the current form.
    const struct {
        const char* what;
        const char* password;
        bool in;
    } attempts[] = {
        {"wrong password, older form", "hemlig-ö1", false},
        {"empty password, older form", "", false},
        {"right password, older form", "Hemlig-Ö1", true},
        {"wrong password, current form", "Hemlig-Ö2", false},
        {"the older hash typed as the password", "", false},
        {"right password, current form", "Hemlig-Ö1", true},
    };
    for (const auto& a : attempts) {
        const QString before = stored();
        // The older hash differs with the parameter and cannot stand in the table, so this attempt
        // is recognised by how its label begins. Relabelling it would turn it into an empty
        // password.
        const QString typed = QString(a.what).startsWith("the older hash") ? older : QString(a.password);
        login("åsa", typed);
        EXPECT_EQ(Prefs::isPosLogin, a.in) << a.what;
        EXPECT_EQ(Prefs::UserID, a.in ? asa : 0) << a.what;
        if (a.in) {
            EXPECT_TRUE(Secrets::isCurrentPasswordHash(stored())) << a.what;
            EXPECT_TRUE(stored().startsWith("pbkdf2-sha256$600000$")) << a.what;
            // The new hash is made from the password as typed, so it must still accept that same
            // password.
            EXPECT_TRUE(Secrets::passwordMatches("Hemlig-Ö1", stored())) << a.what;
            pos().logout();
        } else {
            EXPECT_EQ(stored(), before) << a.what;
        }
    }
    // Two of the six attempts get in, and each writes one login row.
    EXPECT_EQ(events(0, asa), 2);
}

INSTANTIATE_TEST_SUITE_P(OlderForms, OlderHashLoginTest,
                         ::testing::Values(OlderHash{"Md5Digest", Secrets::legacyPasswordHash},
                                           OlderHash{"Pbkdf2At100000Rounds", pbkdf2At100000Rounds}),
                         [](const ::testing::TestParamInfo<OlderHash>& older) { return std::string(older.param.name); });

TEST_F(PosLoginTest, TopBarFollowsTheAccessLevel) {
    addUser("sam", "pw0", 0, 0, "Sam", "");
    login("sam", "pw0");
    ASSERT_TRUE(Prefs::isPosLogin);
    EXPECT_EQ(Prefs::UserLevel, 0);
    EXPECT_EQ(Prefs::UserName, "Sam ") << "an empty last name leaves the blank";
    EXPECT_EQ(topBarLefts(), kSalesLefts);
    expectBadgeOnHoldButton();
    // The logout button is not in kTopBar, so the list of edges does not cover it.
    EXPECT_FALSE(ctl("cmdLogout")->isHidden());

    // Going from sales to manager and back shows that the bar is laid out anew in both directions.
    pos().logout();
    loginRoot();
    EXPECT_EQ(topBarLefts(), kManagerLefts);
    pos().logout();
    EXPECT_EQ(topBarLefts(), kSalesLefts) << "after a logout the level is -1";
}

TEST_F(PosLoginTest, LogoutLogsEventOneAndReturnsToTheLoginPage) {
    const int ann = addUser("ann", "pw", 1);
    login("ann", "pw");
    ASSERT_EQ(Prefs::UserID, ann);
    pos().logout();
    // The row has to be written before UserID goes back to 0, or the logout would belong to
    // nobody.
    EXPECT_EQ(events(1, ann), 1) << "the logout row carries the departing user";
    EXPECT_EQ(events(0, ann), 1);
    EXPECT_EQ(page(), 0);
    EXPECT_FALSE(Prefs::isPosLogin);
    EXPECT_EQ(Prefs::UserID, 0);
    EXPECT_EQ(Prefs::UserLogin, "");
    EXPECT_EQ(Prefs::UserName, "");
    // Not 0, which is the level of a real sales user.
    EXPECT_EQ(Prefs::UserLevel, -1);
    EXPECT_TRUE(ctl("RoundRectangleProductSearch")->isHidden());
    EXPECT_FALSE(ctl("RoundRectangleProductSearch")->isEnabled());
    EXPECT_FALSE(ctl("RoundRectangleProductShortCut")->isEnabled());
    // Stays true after the logout. The close rule needs it to tell "logged out" from "nobody has
    // logged in yet", as the level is -1 in neither of the sales or manager states.
    EXPECT_TRUE(pos().hasLoggedIn);
}

TEST_F(PosLoginTest, LogoutButtonAnsweredNoKeepsTheSaleAndTheUser) {
    loginRoot();
    auto* lines = pos().control<platform::ListBox>("ListBoxLine");
    lines->addRow(QStringList{"1", "A-1", "Widget", "1", "2.00"});
    // The answer is queued before the press, since the question comes up while the button's
    // handler runs.
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    // The release is sent only when the press was accepted, as for a real click.
    if (pos().cmdLogout_MouseDown(0, 0))
        pos().cmdLogout_MouseUp(0, 0);
    EXPECT_TRUE(Prefs::isPosLogin);
    EXPECT_EQ(Prefs::UserID, 1);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(events(1), 0);
}

TEST_F(PosLoginTest, ReturnMovesToThePasswordAndLogsIn) {
    pos().control<platform::EditField>("EditFieldLogin")->setText("root");
    pos().control<platform::EditField>("EditFieldPwd")->setText(Secrets::rootPassword());
    // The key handlers return false for a plain key and for Return alike, so the result does not
    // tell what they did; the login state does.
    EXPECT_FALSE(pos().EditFieldLogin_KeyDown("a"));
    EXPECT_FALSE(pos().EditFieldPwd_KeyDown("a"));
    EXPECT_FALSE(Prefs::isPosLogin) << "other keys only edit";
    EXPECT_FALSE(pos().EditFieldLogin_KeyDown(QString(QChar(13))));
    // Return selects the password already there, so typing would replace it.
    EXPECT_EQ(pos().control<platform::EditField>("EditFieldPwd")->selText(), Secrets::rootPassword());
    // Character 3 must log in from the password field, just as character 13 moved on from the
    // login field.
    EXPECT_FALSE(pos().EditFieldPwd_KeyDown(QString(QChar(3))));
    EXPECT_TRUE(Prefs::isPosLogin);
}

TEST_F(PosLoginTest, TypedLoginByTabWorksAgainAfterALogout) {
    pos().show();
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    // The first keys go to whatever has the focus, so the window itself must have put it in the
    // login field, at the start and after the logout. An ASSERT in a lambda leaves only the
    // lambda; the check after each call is what stops the test.
    auto typeLogin = [&] {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, "root");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), Secrets::rootPassword());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    typeLogin();
    ASSERT_TRUE(Prefs::isPosLogin) << "the first login of the day";
    if (pos().cmdLogout_MouseDown(0, 0))
        pos().cmdLogout_MouseUp(0, 0);
    ASSERT_FALSE(Prefs::isPosLogin);
    typeLogin();
    EXPECT_TRUE(Prefs::isPosLogin) << "login name, Tab, password, Return after the logout";
    EXPECT_EQ(eventsAfterStart(), (QList<int>{0, 1, 0}));
    // Tab and Shift+Tab stay within the two login fields while the login page shows.
    pos().logout();
    QWidget* login = pos().control<platform::EditField>("EditFieldLogin")->editor();
    QWidget* password = pos().control<platform::EditField>("EditFieldPwd")->editor();
    EXPECT_EQ(QApplication::focusWidget(), login);
    QTest::keyClick(login, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), password);
    QTest::keyClick(password, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), login);
    // Qt reports Shift+Tab as the Backtab key with Shift. Going back from the first field wraps
    // round to the password.
    QTest::keyClick(login, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), password);
}

// Of the three logouts tried, one finds a user. The button press before the login and the second
// call after it must add no row, which leaves one login and one logout.
TEST_F(PosLoginTest, LogoutOnTheLoginPageLogsNothing) {
    if (pos().cmdLogout_MouseDown(0, 0))
        pos().cmdLogout_MouseUp(0, 0);
    loginRoot();
    pos().logout();
    pos().logout();
    EXPECT_EQ(eventsAfterStart(), (QList<int>{0, 1}));
}

TEST_F(PosLoginTest, FirstLoginNoteOnlyWhileRootIsTheOnlyUserWithItsPassword) {
    // The note is decided when the window opens, so the handler runs again for each state.
    // isHidden() is asked because isVisible() would also be false while the window itself is not
    // shown.
    auto noteShown = [this] {
        pos().Event_Open();
        return !ctl("StaticTextLoginNote")->isHidden();
    };
    EXPECT_TRUE(noteShown()) << "a new database";
    // The start's reset of the root password stored (as before any password is read); from then
    // on the stored hash tells.
    app().storeRootPassword();
    EXPECT_TRUE(noteShown()) << "the reset stored";
    db().sqlExecute("update User set Pwd = ? where Login = 'root'", {Secrets::passwordHash("changed")});
    db().commit();
    EXPECT_FALSE(noteShown()) << "root's password changed";
    db().sqlExecute("update User set Pwd = ? where Login = 'root'",
                    {Secrets::passwordHash(Secrets::rootPassword())});
    db().commit();
    // The note must be back before the user is added, so that her row alone can be what takes it
    // away.
    ASSERT_TRUE(noteShown());
    addUser("ann", "pw", 0, /*deleted=*/1);
    EXPECT_FALSE(noteShown()) << "any other user row, even a deleted one";
    auto* note = pos().control<platform::StaticText>("StaticTextLoginNote");
    EXPECT_FALSE(note->text().contains(Secrets::rootPassword())) << "the note never shows the password";
}

} // namespace
