// The printed-words editor: the list in its order, the search on Return only (typed keys), a
// row reached by a click, keys or a search, saving with Enable and Disable, a word with a quote, a literal
// "%" search, a failed save, and the rows' painting.
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QTest>

#include "model/ModDatabase.h"
#include "setup/CompanySetupFixture.h"
#include "setup/RealInput.h"
#include "support/ListKeyWalk.h"

namespace {

class CompanyLanguageTest : public CompanySetupTest {
  protected:
    void SetUp() override {
        CompanySetupTest::SetUp();
        open();
        tabs()->setValue(9);
    }
    // Column 0 (the word IDs) of every listed row.
    QStringList ids() {
        QStringList out;
        for (int row = 0; row < words()->rowCount(); ++row)
            out << words()->cell(row, 0);
        return out;
    }
    QStringList row(int r) {
        QStringList out;
        for (int c = 0; c < 5; ++c)
            out << words()->cell(r, c);
        return out;
    }
    int rowOf(int id) { return static_cast<int>(ids().indexOf(QString::number(id))); }
    // Types the text into the search field key by key, then presses Return when asked.
    void search(const QString& text, bool pressReturn = true) {
        auto* editor = field("efSearchLanguage")->lineEdit();
        editor->clear();
        QTest::keyClicks(editor, text);
        if (pressReturn)
            QTest::keyClick(editor, Qt::Key_Return);
    }
    void pick(int id) { words()->setListIndex(rowOf(id)); }
    const QStringList kAll = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8", "9",
                              "10", "11", "12", "13", "14", "16", "17", "15"};
};

TEST_F(CompanyLanguageTest, ListsEveryWordInOrderAndSearchesOnReturnOnly) {
    EXPECT_EQ(ids(), kAll);
    EXPECT_EQ(label("stListCount")->text(), "17 Items");
    EXPECT_EQ(row(rowOf(3)),
              (QStringList{"3", "Invoice Change", "The word 'Change' on the invoice", "Change", "false"}));

    search("total", false);
    EXPECT_EQ(ids(), kAll) << "typing alone does not filter";
    QTest::keyClick(field("efSearchLanguage")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(ids(), (QStringList{"1", "2", "14"}));
    EXPECT_EQ(label("stListCount")->text(), "3 Items");

    search("no such word");
    EXPECT_TRUE(ids().isEmpty());
    EXPECT_EQ(label("stListCount")->text(), "3 Items") << "the count of the last list stays";

    search("");
    EXPECT_EQ(ids(), kAll);

    // Back on the tab the full list returns, whatever the search field holds.
    search("memo");
    tabs()->setValue(0);
    tabs()->setValue(9);
    EXPECT_EQ(ids(), kAll);
}

TEST_F(CompanyLanguageTest, ARowClickPicksTheWordAndSaveStoresItWithItsFlag) {
    pick(3);
    EXPECT_EQ(w().selectedLanguageID, 3);
    EXPECT_EQ(field("efLanguageLabel")->text(), "Change");
    EXPECT_TRUE(radio("rbLanguageDisable")->value());
    EXPECT_FALSE(radio("rbLanguageEnable")->value());

    struct Case {
        const char* word;
        bool enable;
    };
    const Case cases[] = {{"Rendu", true}, {"l'addition", true}, {"Change", false}, {"", true}};
    for (const Case& c : cases) {
        field("efLanguageLabel")->setText(c.word);
        radio(c.enable ? "rbLanguageEnable" : "rbLanguageDisable")->setValue(true);
        w().pbSaveLanguage_Action();
        EXPECT_EQ(ModDatabase::getLanguage(3), c.word);
        EXPECT_EQ(ModDatabase::getLanguageUse(3), c.enable) << c.word;
        EXPECT_EQ(words()->cell(rowOf(3), 3), c.word) << "the row shows it at once";
        EXPECT_EQ(words()->cell(rowOf(3), 4), c.enable ? "true" : "false");
    }
    EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty());
    // The words of the other rows are untouched.
    EXPECT_EQ(rows("select ID from Language where use = 1"), QStringList{"3"});
    EXPECT_EQ(ModDatabase::getLanguage(4), "Balance");
    EXPECT_FALSE(ModDatabase::getLanguageUse(4));

    // After a reload the list shows the stored words with the word in the form selected, and a
    // click on another row picks it.
    tabs()->setValue(0);
    tabs()->setValue(9);
    EXPECT_EQ(words()->cell(rowOf(3), 3), "") << "the list shows the stored word";
    EXPECT_EQ(words()->listIndex(), rowOf(3));
    pick(17);
    EXPECT_EQ(field("efLanguageLabel")->text(), "Memo");
}

// Save writes the word to the row the list shows selected, however that row was reached: by a
// click, the arrow keys, Home, End or a search, each loading the row's word as a click does.
TEST_F(CompanyLanguageTest, SaveWritesTheRowTheListShowsHoweverItWasReached) {
    enum Step { ClickSubtotal, ClickChange, Down, Up, Home, End, SearchMemo, SearchTotal };
    struct Case {
        const char* road;
        std::vector<Step> steps;
        int id;           // the row shown and saved
        const char* word; // its word, in the field before typing
    };
    const Case cases[] = {
        {"a click", {ClickSubtotal, ClickChange}, 3, "Change"},
        {"Down after a click", {ClickSubtotal, Down}, 2, "Total"},
        {"Down twice", {ClickSubtotal, Down, Down}, 3, "Change"},
        {"Up", {ClickChange, Up}, 2, "Total"},
        {"End", {ClickSubtotal, End}, 15, "Refund"},
        {"Home", {ClickChange, Home}, 1, "Subtotal"},
        {"a search without the word in the form", {ClickSubtotal, SearchMemo}, 17, "Memo"},
        {"a search listing the word in the form", {ClickSubtotal, Down, SearchTotal}, 2, "Total"},
    };
    const QStringList seeded = rows("select v from Language order by ID");
    QTableView* view = words()->view();
    const auto click = [&](int id) {
        const QRect cell = view->visualRect(view->model()->index(rowOf(id), 1));
        realinput::click(view->viewport(), cell.center());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        for (int id = 1; id <= seeded.size(); ++id)
            db().sqlExecute("update Language set v = ?, use = 0 where ID = ?", {seeded[id - 1], id});
        db().commit();
        search("");
        for (Step step : c.steps) {
            switch (step) {
            case ClickSubtotal:
                click(1);
                break;
            case ClickChange:
                click(3);
                break;
            case Down:
                QTest::keyClick(view, Qt::Key_Down);
                break;
            case Up:
                QTest::keyClick(view, Qt::Key_Up);
                break;
            case Home:
                QTest::keyClick(view, Qt::Key_Home);
                break;
            case End:
                QTest::keyClick(view, Qt::Key_End);
                break;
            case SearchMemo:
                search("memo");
                break;
            case SearchTotal:
                search("total");
                break;
            }
        }
        ASSERT_GE(words()->listIndex(), 0);
        EXPECT_EQ(words()->cell(words()->listIndex(), 0), QString::number(c.id)) << "the row shown";
        const QRect shownRow = view->visualRect(view->model()->index(words()->listIndex(), 1));
        EXPECT_TRUE(view->viewport()->rect().contains(shownRow)) << "the row shown is scrolled into view";
        EXPECT_EQ(field("efLanguageLabel")->text(), QString(c.word)) << "the field shows the row's word";
        EXPECT_TRUE(radio("rbLanguageDisable")->value());

        auto* editor = field("efLanguageLabel")->lineEdit();
        editor->clear();
        QTest::keyClicks(editor, "SUBX");
        realinput::click(w().controlWidget("rbLanguageEnable"));
        realinput::click(w().controlWidget("pbSaveLanguage"));
        EXPECT_EQ(rows("select ID from Language where v = 'SUBX' and use = 1"),
                  QStringList{QString::number(c.id)});
        EXPECT_EQ(words()->cell(rowOf(c.id), 3), "SUBX");
        EXPECT_EQ(count("select count(*) from Language where use = 1"), 1);
    }

    // With no row listed there is no row to write: Save beeps and stores nothing.
    search("no such word");
    field("efLanguageLabel")->setText("Lost");
    const int beeps = platform::MessageBoxSeam::beeps();
    realinput::click(w().controlWidget("pbSaveLanguage"));
    EXPECT_EQ(platform::MessageBoxSeam::beeps() - beeps, 1);
    EXPECT_EQ(count("select count(*) from Language where v = 'Lost'"), 0);
}

// Walked with real keys after a click, the list keeps the focus, so each key moves it on; the
// field shows every row reached, and a letter typed in the list lands in no field.
TEST_F(CompanyLanguageTest, TheListKeepsTheFocusThroughItsKeys) {
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    search("");
    QTableView* view = words()->view();
    realinput::click(view->viewport(), view->visualRect(view->model()->index(0, 1)).center());
    const auto reached = [&](int row, const char* how) {
        EXPECT_EQ(words()->listIndex(), row) << how;
        EXPECT_EQ(field("efLanguageLabel")->text(), words()->cell(row, 3)) << how;
    };
    reached(0, "a click");
    EXPECT_TRUE(view->hasFocus());
    walkListKeys(view, words()->rowCount() - 1, reached);
}

TEST_F(CompanyLanguageTest, SearchTextIsLiteral) {
    pick(5);
    field("efLanguageLabel")->setText("50% off");
    w().pbSaveLanguage_Action();
    pick(6);
    field("efLanguageLabel")->setText("it's_new");
    w().pbSaveLanguage_Action();

    search("%");
    EXPECT_EQ(ids(), QStringList{"5"});
    search("_");
    EXPECT_EQ(ids(), QStringList{"6"});
    search("it's");
    EXPECT_EQ(ids(), QStringList{"6"});
    EXPECT_EQ(rows("select count(*) from Language"), QStringList{"17"});
}

// Printed words in the shop's own language are found by their letters in any case.
TEST_F(CompanyLanguageTest, WordsOfAnyAlphabetAreFoundInAnyLetterCase) {
    const std::pair<int, const char*> stored[] = {{5, "Växel"}, {6, "Σύνολο"}, {7, "Сдача"}};
    for (const auto& [id, word] : stored) {
        pick(id);
        field("efLanguageLabel")->setText(QString::fromUtf8(word));
        w().pbSaveLanguage_Action();
    }
    const std::pair<const char*, QStringList> cases[] = {
        {"VÄXEL", {"5"}},
        {"ΣΎΝΟΛΟ", {"6"}},
        {"сДАЧА", {"7"}},
        {"vaxel", {}},
    };
    for (const auto& [typed, expected] : cases) {
        auto* editor = field("efSearchLanguage")->lineEdit();
        editor->clear();
        realinput::type(editor, QString::fromUtf8(typed));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(ids(), expected) << typed;
    }
}

TEST_F(CompanyLanguageTest, AFailedSaveIsReportedAndNotShownAsSaved) {
    db().sqlExecute(
        "create trigger lock_words before update on Language begin select raise(abort, 'words locked'); end");
    db().commit();
    pick(3);
    field("efLanguageLabel")->setText("Rendu");
    radio("rbLanguageEnable")->setValue(true);
    w().pbSaveLanguage_Action();
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"Database Error: 19\n\nwords locked"});
    EXPECT_EQ(words()->cell(rowOf(3), 3), "Change");
    EXPECT_EQ(words()->cell(rowOf(3), 4), "false");
    EXPECT_EQ(ModDatabase::getLanguage(3), "Change");
}

TEST_F(CompanyLanguageTest, RowsArePaintedInStripesWithTheFlagAsAWord) {
    pick(2);
    QImage image(60, 40, QImage::Format_RGB32);
    QPainter g(&image);
    const auto background = [&](int r) {
        image.fill(Qt::black);
        EXPECT_TRUE(w().ListboxLanguage_CellBackgroundPaint(g, r, 4));
        return image.pixelColor(5, 5);
    };
    EXPECT_EQ(background(0), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(background(2), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(background(1), QColor(200, 200, 200)) << "the selected row";
    EXPECT_EQ(background(3), QColor(0xEE, 0xF4, 0xFE));
    EXPECT_FALSE(w().ListboxLanguage_CellTextPaint(g, 0, 3, 0, 20));
    EXPECT_TRUE(w().ListboxLanguage_CellTextPaint(g, 0, 4, 0, 20));
}

} // namespace
