// List, menu and picture helpers on the real database: list boxes, combo boxes and pop-up menus
// filled from look-up tables, a menu row selected by text, and product thumbnails.
#include <QImage>
#include <gtest/gtest.h>

#include "common/ModUtil.h"
#include "platform/ComboBox.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/StaticText.h"
#include "support/AppFixture.h"

namespace {

// Reads the rows from top to bottom, so a comparison covers their order as well as their texts.
// The tests pass combo boxes through the same PopupMenu reference.
QStringList rowTexts(const platform::PopupMenu& box) {
    QStringList out;
    for (int i = 0; i < box.listCount(); ++i)
        out << box.list(i);
    return out;
}

class ModUtilListsTest : public AppFixture {
  protected:
    // The tables are emptied first, so the rows are exactly those listed here. The insert order of
    // the colours matters too: the test of several spellings expects the row ids 1 to 4 for Red,
    // Blue, O'Green and Amber.
    void SetUp() override {
        AppFixture::SetUp();
        db().sqlExecute("delete from Color");
        for (const char* c : {"Red", "Blue", "O'Green", "Amber"})
            db().sqlExecute("insert into Color (item) values (?)", {c});
        db().sqlExecute("delete from SupplierInfo");
        // Insert order (Alpha, Zed, Mid), ID order (Zed, Mid, Alpha) and name order (Alpha, Mid,
        // Zed) all differ, so a list sorted by the wrong one cannot pass by chance.
        const std::pair<int, const char*> suppliers[] = {{3, "Alpha"}, {1, "Zed"}, {2, "Mid"}};
        for (const auto& [id, name] : suppliers)
            db().sqlExecute("insert into SupplierInfo (ID, SupplierName) values (?, ?)", {id, name});
        db().commit();
    }
};

TEST_F(ModUtilListsTest, PopulateListBoxShowsEveryField) {
    platform::ListBox list;
    platform::StaticText label;
    // A row left from before must be gone after filling; if it stayed, the row count below would
    // be 4.
    list.addRow("stale");
    auto rs = db().sqlSelect("select ID, SupplierName, 'x' as a, 7 as b from SupplierInfo order by ID");
    ASSERT_TRUE(rs);
    ModUtil::PopulateListBox(&list, &label, rs.get());
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(label.text(), "3 Items");
    const char* expected[3][4] = {{"1", "Zed", "x", "7"}, {"2", "Mid", "x", "7"}, {"3", "Alpha", "x", "7"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(list.cell(r, c), expected[r][c]) << r << "," << c;

    // A null record set is accepted and empties the list that held three rows. A statement that
    // finds no rows, tried next, gives the same label.
    ModUtil::PopulateListBox(&list, &label, nullptr);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(label.text(), "0 Items");
    auto empty = db().sqlSelect("select * from SupplierInfo where ID = 99");
    ModUtil::PopulateListBox(&list, &label, empty.get());
    EXPECT_EQ(label.text(), "0 Items");
}

TEST_F(ModUtilListsTest, FillersListLookupTables) {
    platform::ComboBox combo;
    platform::PopupMenu popup;
    platform::ListBox list;
    // The filler has to replace the rows and not add to them, or "stale" would show up in the
    // comparison.
    combo.addRow("stale");
    ModUtil::fillComboBoxItem(&combo, "Color", "item");
    EXPECT_EQ(rowTexts(combo), QStringList({"Amber", "Blue", "O'Green", "Red"}));
    ModUtil::fillComboBoxItemOrderByID(&popup, "SupplierInfo", "SupplierName");
    EXPECT_EQ(rowTexts(popup), QStringList({"Zed", "Mid", "Alpha"}));
    ModUtil::fillListBoxItem(&list, "Color", "item");
    ASSERT_EQ(list.rowCount(), 4);
    EXPECT_EQ(list.cell(0, 0), "Amber");
    EXPECT_EQ(list.cell(3, 0), "Red");

    // A failed statement, or a name that is not a plain table or column name, leaves the
    // control empty.
    ModUtil::fillComboBoxItem(&combo, "NoSuchTable", "item");
    // The combo still held four colours from the first fill, so 0 shows that a failed statement
    // also clears what was there.
    EXPECT_EQ(combo.listCount(), 0);
    ModUtil::fillComboBoxItem(&combo, "Color; drop table Color", "item");
    EXPECT_EQ(combo.listCount(), 0);
    // The four colours are still in the table, so the "drop table" inside the name was never run.
    EXPECT_EQ(count("select count(*) from Color"), 4);
    ModUtil::fillListBoxItem(&list, "Color", "item desc, item");
    EXPECT_EQ(list.rowCount(), 0);
}

// An older file may hold one name in several spellings (letter case, blanks at the ends, an accent
// composed or combining): a combo offers it once, as the list keeps it (its oldest row) in the
// stored form, and a list box shows each row, only the later ones marked and numbered by age, with
// the row and its stored text in the row's tag.
TEST_F(ModUtilListsTest, ANameInSeveralSpellingsIsOfferedOnceAndListedMarked) {
    // These four become rows 5 to 8. With Red (row 1) they make two names: rows 1, 5 and 7 are
    // one, rows 6 and 8 the other.
    for (const QString& c : {QString("red "), QString("Caf\u00e9 "), QString("RED"), QString("Cafe\u0301")})
        db().sqlExecute("insert into Color (item) values (?)", {c});
    db().commit();
    platform::ComboBox combo;
    ModUtil::fillComboBoxItem(&combo, "Color", "item");
    // Eight rows give five entries. Row 6 is the oldest of its name and is offered without the
    // blank at its end.
    EXPECT_EQ(rowTexts(combo), QStringList({"Amber", "Blue", QString("Caf\u00e9"), "O'Green", "Red"}));
    platform::ListBox list;
    ModUtil::fillListBoxItem(&list, "Color", "item");
    QStringList shown, tags;
    for (int r = 0; r < list.rowCount(); ++r) {
        shown << list.cell(r, 0);
        const auto row = list.cellTag(r, 0).value<ModUtil::ListedRow>();
        tags << QString::number(row.rowid) + ":" + row.stored;
    }
    // Row 1 is the oldest red and stays unmarked, row 5 gets the plain mark and row 7 the mark
    // with a 2. The rows are sorted by text and not by age, so "RED" stands above "Red". The blank
    // stored at the end of "red " is kept, hence two blanks before its mark.
    EXPECT_EQ(shown, QStringList({"Amber", "Blue", QString("Cafe\u0301 (another spelling)"), QString("Caf\u00e9 "),
                                  "O'Green", "RED (another spelling 2)", "Red", "red  (another spelling)"}));
    // The tag carries the text exactly as stored, without the mark, so the row can be found again
    // even though the cell shows something longer.
    EXPECT_EQ(tags, QStringList({"4:Amber", "2:Blue", QString("8:Cafe\u0301"), QString("6:Caf\u00e9 "), "3:O'Green",
                                 "7:RED", "1:Red", "5:red "}));
}

TEST(ModUtilLists, RevealPopupMenuItemSelectsTheFirstMatch) {
    platform::PopupMenu menu;
    for (const char* t : {"Contains", "Is Exactly", "Less Than", "Is Exactly"})
        menu.addRow(t);
    // Starting at row 0 makes the move visible. "Is Exactly" stands at rows 1 and 3, and the first
    // of them is taken.
    menu.setListIndex(0);
    ModUtil::RevealPopupMenuItem(&menu, "Is Exactly");
    EXPECT_EQ(menu.listIndex(), 1);
    ModUtil::RevealPopupMenuItem(&menu, "Greater Than");
    // A text that no row has leaves the selection where it was, here at 1, and does not clear it.
    EXPECT_EQ(menu.listIndex(), 1);
    platform::ComboBox combo;
    combo.addRow("NA");
    combo.addRow("Default", 7);
    ModUtil::RevealPopupMenuItem(&combo, "Default");
    EXPECT_EQ(combo.listIndex(), 1);
    EXPECT_EQ(combo.rowTag(1), QVariant(7));
    EXPECT_EQ(combo.text(), "Default");
}

TEST(ModUtilLists, ThumbnailsKeepTheAspectRatio) {
    struct Case {
        QSize source;
        int size;
        QSize expected;
    };
    // The longer fit decides and the other side follows: 600 x 400 at size 2 becomes 300 wide and
    // 400 * 300 / 600 = 200 high, while 400 x 600 is held to 270 high and 400 * 270 / 600 = 180
    // wide. Fractions are dropped (93.33 gives 93), but a side never falls to 0: 2000 x 1 at size
    // 5 would be 0.06 high and stays at 1.
    const Case cases[] = {{{600, 400}, 2, {300, 200}}, {{600, 400}, 4, {140, 93}},
                          {{400, 600}, 2, {180, 270}}, {{500, 500}, 3, {150, 150}},
                          {{100, 90}, 1, {96, 86}},    {{600, 400}, 5, {120, 80}},
                          {{2000, 1}, 5, {120, 1}}};
    for (const Case& c : cases) {
        QImage src(c.source, QImage::Format_RGB32);
        src.fill(QColor("#CC3300"));
        const QImage thumb = ModUtil::GetThumbnailForProduct(src, c.size);
        EXPECT_EQ(thumb.size(), c.expected)
            << c.source.width() << "x" << c.source.height() << " size " << c.size;
        EXPECT_EQ(thumb.depth(), 32);
        // One flat colour must come through the scaling unchanged, so the middle pixel is enough
        // to show that the picture was really drawn.
        EXPECT_EQ(thumb.pixelColor(thumb.width() / 2, thumb.height() / 2), QColor("#CC3300"));
        EXPECT_EQ(src.size(), c.source);
    }
    for (int size : {1, 2, 3, 4, 5})
        EXPECT_TRUE(ModUtil::GetThumbnailForProduct(QImage(), size).isNull());
    // The sizes run from 1 to 5. Another number gives a null image even for a good source, so a
    // caller has to check for null.
    EXPECT_TRUE(ModUtil::GetThumbnailForProduct(QImage(10, 10, QImage::Format_RGB32), 6).isNull());
}

} // namespace
