// The register's product search: scores, the top-two rule, filters, barcodes, literal matching
// of typed text, the search field's keys and the delayed search.
#include <QPainter>

#include "platform/ImageWell.h"
#include "platform/Timer.h"
#include "register/PosSaleFixture.h"

namespace {

// Products are stocked through fixture helpers, a search is run, and the result rows, the flags on
// the register and, where it matters, the sale lines are read back. Two search paths are covered:
// the scored search, reached through the helper, typed keys, Return or the delay timer, and the
// filtered query, reached by calling updateProductSearchList directly. Both read the same search
// field and fill the same result list, so what one step leaves there is the starting state of the
// next. Rows changed by raw SQL are committed before the search or paint that must see them.
class PosSearchTest : public PosSaleTest {};

TEST_F(PosSearchTest, WordsScoreByFieldAndTheWholeTextEarnsTheBonus) {
    // The values are positional: ID, description, price, barcode, code, family, colour, size. A
    // skipped field needs an empty string, or the later values land in the wrong column.
    addProduct({1, "RED SHIRT", 5, "", "C1"});
    addProduct({2, "BLUE SHIRT", 5, "", "C2", "SHIRTS"});
    addProduct({3, "SHIRT RED", 5});
    addProduct({4, "TROUSERS"});
    // "red shirt": 1 and 3 hold both words (3 + 5), 1 also the whole text (+50); 2 holds
    // SHIRT in its description (5) and family (10).
    search("red shirt");
    // Product 1 scores 3 + 5 + 50 = 58, product 2 scores 5 + 10 = 15 and product 3 scores 8. The
    // lead of 43 is too small for the leader to stand alone, although the text has 9 characters.
    EXPECT_EQ(listedIDs(), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(pos().isSearchedProduct);
    EXPECT_EQ(label("StaticText32"), "3 Items");

    // Every rule off but the ones that always apply: only the bonus scores.
    Prefs::Pref_TextSearchDescriptionEnabled = Prefs::Pref_TextSearchFamilyEnabled = false;
    Prefs::Pref_TextSearchCodeEnabled = Prefs::Pref_TextSearchColorEnabled =
        Prefs::Pref_TextSearchSizeEnabled = false;
    search("shirt");
    // The three descriptions contain the whole text "shirt", so the bonus alone is enough to list
    // them.
    EXPECT_EQ(listedIDs(), (QStringList{"1", "2", "3"}));
    // TROUSERS and RED each occur in some description, but no description holds the whole text.
    // With the word rules off there is no bonus and so no row.
    search("trousers red");
    EXPECT_TRUE(listedIDs().isEmpty());
}

TEST_F(PosSearchTest, ALongTextWithAClearLeaderListsOnlyTheLeader) {
    struct Case {
        const char* text;
        const char* runnerUp; // the leader's description is the text itself
        QStringList listed;
    };
    // The leader scores both words and the bonus (word lengths + 50), the runner-up its words.
    const Case cases[] = {
        {"ABCD EFG", "EFG ABCD", {"1", "2"}}, // lead of exactly 50
        {"ABCD EFG", "EFG ABC", {"1"}},       // lead 54, 8 characters
        {"ABC EF", "EF XYZ", {"1", "2"}},     // lead 53, but only 6 characters
    };
    for (const Case& c : cases) {
        // Both tables are emptied before each case because IDs 1 and 2 are used again. Rows left
        // from the case before would otherwise mix into the scores.
        db().sqlExecute("delete from Product");
        db().sqlExecute("delete from SearchTable");
        db().commit();
        addProduct({1, c.text});
        addProduct({2, c.runnerUp});
        search(c.text);
        EXPECT_EQ(listedIDs(), c.listed) << c.text << " / " << c.runnerUp;
    }
    // An exact barcode gives 100.
    db().sqlExecute("delete from Product");
    db().sqlExecute("delete from SearchTable");
    db().commit();
    addProduct({1, "PLAIN", 5, "4006381333931"});
    addProduct({2, "LABEL 4006381333931"});
    search("4006381333931");
    // 1: barcode 100; 2: description 13 + bonus 50 = 63; lead 37: both listed.
    EXPECT_EQ(listedIDs(), (QStringList{"1", "2"}));
    EXPECT_TRUE(pos().isBarcodeProduct);
    // The digits must leave the description as well as enter the family. Had they stayed, product
    // 2 would score 63 + 18 = 81, a lead of only 19, and both would still be listed. The 18 is the
    // 13 characters plus 5, just as SHIRT earned 5 + 5 = 10 as a family.
    db().sqlExecute("update Product set Description = 'LABEL' where ID = 2");
    db().sqlExecute("update Product set Family = '4006381333931' where ID = 2");
    db().commit();
    // 2: family 18 only; lead 82 with 13 characters: the leader alone.
    search("4006381333931");
    EXPECT_EQ(listedIDs(), QStringList{"1"});
}

TEST_F(PosSearchTest, BarcodeOfOneLiveProductMarksTheSearchAsABarcode) {
    addProduct({1, "ONE", 5, "111222333"});
    addProduct({2, "TWIN A", 5, "777"});
    addProduct({3, "TWIN B", 5, "777"});
    addProduct({4, "GONE", 5, "888", "", "", "", "", 4, Deleted});
    addProduct({5, "LIVE", 5, "888"});
    search("111222333");
    EXPECT_TRUE(pos().isBarcodeProduct);
    EXPECT_EQ(listedIDs(), QStringList{"1"});
    // The digits 777 stand in no field but the barcode, so the empty list shows that a barcode
    // shared by two live products earns no score at all.
    search("777");
    EXPECT_FALSE(pos().isBarcodeProduct) << "two live products share it";
    EXPECT_TRUE(listedIDs().isEmpty());
    search("888");
    EXPECT_TRUE(pos().isBarcodeProduct) << "one live, one deleted";
    EXPECT_EQ(listedIDs(), QStringList{"5"}) << "the deleted one is never listed";
}

TEST_F(PosSearchTest, FiltersNarrowTheListAndHiddenProductsNeverShow) {
    addProduct({1, "SHIRT", 5, "", "", "", "DARK RED", "M"});
    addProduct({2, "SHIRT", 5, "", "", "", "RED", "L"});
    addProduct({3, "SHIRT", 5, "", "", "", "BLUE", "M"});
    addProduct({4, "SHIRT", 5, "", "", "", "RED", "M", 4, Discontinued});
    // The filter accepts its word anywhere in the colour, so DARK RED passes. Product 4 matches
    // word and colour but is discontinued and stays out.
    search("shirt c=red");
    EXPECT_EQ(listedIDs(), (QStringList{"1", "2"}));
    // A filter can be written with a colon as well as an equals sign, and filters on different
    // fields must both hold: only product 1 is both red and size M.
    search("shirt c=red s:m");
    EXPECT_EQ(listedIDs(), QStringList{"1"});
    search("shirt c=red c=blue");
    EXPECT_EQ(listedIDs(), QStringList{"3"}) << "a later filter replaces the earlier";
    search("shirt c=");
    EXPECT_EQ(listedIDs(), (QStringList{"1", "2", "3"})) << "an empty value filters nothing";
    // The colour rule scores colours that begin with the word only.
    search("red");
    EXPECT_EQ(listedIDs(), QStringList{"2"});
}

TEST_F(PosSearchTest, FlagsWrittenAsTextHideAndAFailedSearchKeepsTheList) {
    addProduct({1, "SHIRT"});
    addProduct({2, "SHIRT"});
    addProduct({3, "SHIRT"});
    // Flags another program wrote as text read as they always did: "true" or a number.
    db().sqlExecute("update Product set Discontinued = 'true' where ID = 2");
    db().sqlExecute("update Product set MarkDelete = ' 1' where ID = 3");
    db().commit();
    search("shirt");
    // This one-row list is the baseline for the failed search below, so the test stops here if it
    // is wrong.
    ASSERT_EQ(listedIDs(), QStringList{"1"});
    // A search whose statement fails changes neither the rows nor the count.
    db().sqlExecute("drop table SearchTable");
    db().commit();
    search("shirt");
    // The flag is reset even though the old row and its count stay, so a listed row does not prove
    // that the last search succeeded.
    EXPECT_FALSE(pos().isSearchedProduct);
    EXPECT_EQ(listedIDs(), QStringList{"1"});
    EXPECT_EQ(label("StaticText32"), "1 Items");
}

TEST_F(PosSearchTest, BlankTextOrHintRunsNoQuery) {
    addProduct({1, "SHIRT"});
    search("shirt");
    ASSERT_EQ(results().rowCount(), 1);
    // The order matters: a row must already be listed, or leaving the list alone could not be told
    // from clearing it. The hint keeps the row, while the blank text that follows removes it.
    search("Type here to search");
    EXPECT_EQ(results().rowCount(), 1) << "the hint leaves the rows";
    search("   ");
    EXPECT_EQ(results().rowCount(), 0);
    search("  shirt   ");
    EXPECT_EQ(listedIDs(), QStringList{"1"}) << "empty words are dropped";
}

TEST_F(PosSearchTest, TypedQuotesAndPatternCharactersMatchOnlyLiterally) {
    addProduct({1, "O'NEIL CAP"});
    addProduct({2, "100% COTTON"});
    addProduct({3, "A_B TAG"});
    addProduct({4, "PLAIN"});
    addProduct({5, "' OR 1=1 -- MUG"});
    struct Case {
        const char* text;
        QStringList listed;
    };
    // The text "' or 1=1 --" also finds its quote in product 1, yet only 5 is listed. Product 5
    // scores 1 + 2 + 3 + 2 + 50 = 58 against 1, a lead of 57 with 11 characters, so the leader
    // stands alone.
    const Case cases[] = {
        {"'", {"1", "5"}}, {"%", {"2"}}, {"_", {"3"}}, {"' or 1=1 --", {"5"}}, {"o'neil", {"1"}},
    };
    for (const Case& c : cases) {
        search(c.text);
        EXPECT_EQ(listedIDs(), c.listed) << c.text;
    }
    EXPECT_EQ(count("select count(*) from Product"), 5) << "nothing typed ran as SQL";
}

TEST_F(PosSearchTest, ReturnSellsASingleHitAndABarcodeSaleClearsTheSearch) {
    addProduct({1, "WIDGET", 2.5, "5012345678900"});
    addLayer(1, 3, 1.0);
    // No separate search is made first: Return itself has to look up the typed barcode and then
    // sell the single hit.
    typeAndReturn("5012345678900");
    ASSERT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(line(0), "1||WIDGET|1|2.50|0.00|2.50");
    EXPECT_EQ(rl().getDiscountType(0), 0);
    EXPECT_EQ(rl().getDiscountPerItem(0), "1");
    // After a barcode sale the text, the rows and the barcode flag are all reset, so the next scan
    // does not start from the last one.
    EXPECT_EQ(searchField().text(), "");
    EXPECT_EQ(results().rowCount(), 0);
    EXPECT_FALSE(pos().isBarcodeProduct);
    EXPECT_EQ(holds(), QStringList{"1|1"});
    EXPECT_EQ(label("StaticTextTotal"), "2.50");
}

TEST_F(PosSearchTest, ReturnWithSeveralHitsSelectsTheFirstAndEscapeClearsOrMovesOn) {
    addProduct({1, "CUP RED"});
    addProduct({2, "CUP BLUE"});
    typeAndReturn("cup");
    EXPECT_EQ(lines().rowCount(), 0);
    EXPECT_EQ(results().listIndex(), 0);
    // Character 27 is Escape. With two rows listed it must keep the text; with one row, as below,
    // it empties it.
    EXPECT_TRUE(pos().EditFieldSearchTerm_KeyDown(QString(QChar(27))));
    EXPECT_EQ(searchField().text(), "cup") << "several rows: the text stays";
    // This text gives one row through the top-two rule: CUP RED scores 3 + 3 + 50 = 56, CUP BLUE
    // scores 3, and a lead of 53 with 7 characters is enough.
    search("cup red");
    ASSERT_EQ(results().rowCount(), 1);
    EXPECT_TRUE(pos().EditFieldSearchTerm_KeyDown(QString(QChar(27))));
    EXPECT_EQ(searchField().text(), "");
    EXPECT_EQ(results().rowCount(), 0) << "emptying the text clears the list";
}

TEST_F(PosSearchTest, DelayedSearchRunsOnceAfterTypingAndOnlyWithTheSetting) {
    addProduct({1, "SHIRT"});
    auto* timer = pos().control<platform::Timer>("TimerStartSearch");
    // Real key presses are used because typing is what starts the timer. The setting is read at
    // each key, so turning it on takes effect with the next letter.
    keyClicks(searchField().editor(), "shi");
    EXPECT_FALSE(timer->running()) << "setting off";
    Prefs::Pref_AutoSearchStart = true;
    keyClicks(searchField().editor(), "r");
    EXPECT_TRUE(timer->running());
    EXPECT_EQ(timer->period(), 800);
    // The action is run by hand, so the test does not wait out the period. The field holds "shir"
    // by now, which is enough to find SHIRT.
    timer->runAction();
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(listedIDs(), QStringList{"1"});
    EXPECT_EQ(lines().rowCount(), 0) << "the delayed search never sells";
    // Return, unlike the timer, sells the single hit, so the sale goes from no lines to one.
    returnKey(searchField().editor());
    EXPECT_FALSE(timer->running()) << "Return takes over a pending search";
    EXPECT_EQ(lines().rowCount(), 1);
}

TEST_F(PosSearchTest, BadgesShowFreeStockAndRefreshAfterAHold) {
    addProduct({1, "SHIRT"});
    const int layer = addLayer(1, 1, 1.0);
    search("shirt");
    QImage image(60, 20, QImage::Format_RGB32);
    // The image is filled with white before each paint, so the sampled pixel shows this paint's
    // badge and not the one before.
    const auto badge = [&] {
        image.fill(Qt::white);
        QPainter g(&image);
        pos().ListBoxSearch_CellTextPaint(g, 0, 5, 0, 15);
        return image.pixelColor(3, 10).name();
    };
    EXPECT_EQ(badge(), "#b1d564");
    // The hold takes the layer's only item. No search follows, so the second colour shows that
    // painting picks up the new stock without the list being rebuilt.
    db().sqlExecute("update Inventory set itemOnHold = 1 where ID = ?", {layer});
    db().commit();
    EXPECT_EQ(badge(), "#ec7a41");
}

} // namespace

namespace {

TEST_F(PosSearchTest, FilteredQueryIgnoresBlanksAndTakesFilterWords) {
    addProduct({1, "RED SHIRT", 5, "", "RED SHIRT 01", "", "BLUE"});
    addProduct({2, "RED SHIRT", 5, "", "X2", "", "GREEN"});
    addProduct({3, "REDSHIRT", 5, "", "X3", "", "BLUE", "", 4, Discontinued});
    addProduct({4, "O'BRIEN SHIRT"});
    // The field is set and the query called directly, which leaves the scoring and the top-two
    // rule out of these results.
    const auto query = [&](const QString& text) {
        searchField().setText(text);
        pos().updateProductSearchList();
        return listedIDs();
    };
    EXPECT_EQ(query("red shirt c=blue"), QStringList{"1"});
    EXPECT_EQ(query("red shirt"), (QStringList{"1", "2"}));
    EXPECT_EQ(query("c=blue s=m"), QStringList{}) << "filter words alone find nothing";
    EXPECT_EQ(query("o'brien"), QStringList{"4"});
    // No description here holds a percent sign, so taking it literally gives nothing. As a
    // wildcard it would match every live product.
    EXPECT_EQ(query("%"), QStringList{});
    // The query is run again because the "%" search in between emptied the list, and the product
    // at hand is set by a search with one hit.
    query("o'brien");
    EXPECT_EQ(pos().searchedProduct->id, 4) << "a single hit is the product at hand";
}

TEST_F(PosSearchTest, SelectingAResultShowsItsCustomFieldAndRowsAreStriped) {
    addProduct({1, "CUP A"});
    addProduct({2, "CUP B"});
    db().sqlExecute("update Product set customizeField2 = 'Shelf 4' where ID = 2");
    db().commit();
    search("cup");
    results().setListIndex(1);
    // The handler is called directly, so the checks do not depend on the list box raising its
    // change event.
    pos().ListBoxSearch_Change();
    EXPECT_EQ(label("stSearchCustomField2"), "Shelf 4");
    EXPECT_EQ(pos().searchedProduct->id, 2);
    QImage image(40, 20, QImage::Format_RGB32);
    // The image is not cleared between calls, so every paint must cover the sampled pixel itself.
    // Ending the painter first makes sure the drawing is finished before the pixel is read.
    const auto background = [&](int row) {
        QPainter g(&image);
        pos().ListBoxSearch_CellBackgroundPaint(g, row, 1);
        g.end();
        return image.pixelColor(5, 5).name();
    };
    EXPECT_EQ(background(0), "#ffffff");
    EXPECT_EQ(background(1), "#ffd714") << "the selected row";
    // Only two rows are listed, yet row 3 is painted too: the stripe depends on the row number,
    // not on there being a product. Row 1 is odd as well, but the selection colour wins over its
    // stripe.
    EXPECT_EQ(background(3), "#eef4fe");
}

} // namespace

namespace {

// Typed with real keys, a word finds its product in any letter case of any alphabet: in the
// description, a colour, a size or a barcode, and through the colour and size filters.
TEST_F(PosSearchTest, TypedWordsFindProductsInAnyLetterCaseOfAnyAlphabet) {
    addProduct({1, "Jönköping matches"});
    addProduct({2, "Smörgåsbord napkins"});
    addProduct({3, "éclair"});
    addProduct({4, "Σοκολάτα γάλακτος"});
    addProduct({5, "Шоколад тёмный"});
    addProduct({6, "قهوة عربية"});
    addProduct({7, "Mug", 10, "ÅB-12"});
    // Products 8 and 9 share their size and differ in colour, so a size filter keeps both and a
    // colour filter only one. The blank inside their codes is there for the filtered query further
    // down.
    addProduct({8, "Tee", 10, "", "Tä 8", "", "Grön", "Ö"});
    addProduct({9, "Tee", 10, "", "Tä 9", "", "Vit", "Ö"});
    // One family written composed and, as text pasted from a PDF comes, decomposed.
    addProduct({10, "Café au lait", 10, "", "", "Café"});
    addProduct({11, "Cafe\u0301 noir", 10, "", "", "Cafe\u0301"});
    // The dotted capital İ folds to an i followed by a combining dot, which is not the plain i
    // stored here. Ordinary case folding alone would therefore miss this product.
    addProduct({12, "Simit", 10});
    struct Case {
        const char* typed;
        QStringList listed;
    };
    const Case cases[] = {
        {"Jö", {"1"}},
        {"smörg", {"2"}},
        {"ÉCLAIR", {"3"}},
        {"ΣΟΚΟΛΆΤΑ", {"4"}},
        {"ΓΆΛΑΚΤΟΣ", {"4"}}, // typed capital sigma, stored final sigma
        {"ШОКОЛАД ТЁМНЫЙ", {"5"}},
        {"قهوة", {"6"}},
        {"åb-12", {"7"}}, // the barcode rule
        {"GRÖN", {"8"}},  // the colour rule: a colour that begins with the word
        {"tee C=GRÖN", {"8"}},
        {"tee S:ö", {"8", "9"}},
        {"smorg", {}}, // a letter with a mark is another letter
        {"café", {"10", "11"}},
        {"CAFE\u0301", {"10", "11"}},
        {"cafe", {}},
        {"SİMİT", {"12"}}, // what a Turkish keyboard's capitals type
    };
    for (const Case& c : cases) {
        platform::EditField& field = searchField();
        // The field is emptied first because key clicks add to the text already there.
        field.setText(QString());
        keyClicks(field.editor(), QString::fromUtf8(c.typed));
        // The text must have arrived unchanged before the search runs, so that a wrong list points
        // to the matching and not to the typing.
        ASSERT_EQ(field.text(), QString::fromUtf8(c.typed));
        pos().searchProduct();
        EXPECT_EQ(listedIDs(), c.listed) << c.typed;
    }
    search("åb-12");
    EXPECT_TRUE(pos().isBarcodeProduct) << "a barcode typed in another case is still the barcode";
    // The filtered query: blanks ignored, the code or every word in the description, filters.
    const auto query = [&](const char* text) {
        searchField().setText(QString::fromUtf8(text));
        pos().updateProductSearchList();
        return listedIDs();
    };
    // "TÄ8" finds the code "Tä 8" only once the blank is dropped and the case folded. The next
    // query fits the code of product 9, but its colour is Vit, so the filter leaves nothing.
    EXPECT_EQ(query("TÄ8 C=GRÖN"), QStringList{"8"});
    EXPECT_EQ(query("TÄ9 C=GRÖN"), QStringList{});
    EXPECT_EQ(query("SMÖRGÅSBORDNAPKINS"), QStringList{"2"});
    // The words are fragments given in reverse order, and one starts in the middle of a stored
    // word: each has only to occur somewhere in the description.
    EXPECT_EQ(query("ЁМНЫ шокол"), QStringList{"5"});
}

} // namespace
