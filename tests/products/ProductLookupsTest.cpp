// The product form's lookup values, renameable labels, margin toggle, picture and Others tab on
// the real database, the small dialogs driven with real keys and clicks.
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QUrl>

#include "ProductWindowFixture.h"
#include "setup/RealInput.h"
#include "platform/FileDialog.h"
#include "platform/ImageWell.h"
#include "platform/Picture.h"
#include "products/WindowProductCustomizeFieldEditor.h"
#include "products/WindowProductInfoEdit.h"

namespace {

// Types the text into a small dialog's field and presses a key there.
void typeAndPress(QWidget* window, const QString& text, int key) {
    // The failing assertion leaves just this helper, not the driver lambda that called it. A
    // dialog of another type is thus reported here, and the caller runs on with nothing typed and
    // no key pressed.
    auto* dialog = qobject_cast<SmallEntryDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->EditField1()->lineEdit(), text);
    QTest::keyClick(dialog->EditField1()->lineEdit(), static_cast<Qt::Key>(key));
}

// The cast is unchecked, so the widget handed in must really be a platform::Window, as the dialogs
// given to the modal drivers are.
QWidget* part(QWidget* window, const char* name) {
    return static_cast<platform::Window*>(window)->controlWidget(name);
}

} // namespace

// Each test starts with product 1 in the database and a window not yet shown. A test shows the
// window itself, so it can change settings or insert rows before the form reads them.
class ProductLookupsTest : public ProductWindowTest {
  protected:
    // The base set-up has to come first, since the product is added through what it prepares. The
    // price of 15 and cost of 10 give the percentages checked in the margin test, and the colour
    // "NA" is what the combo shows until another is chosen.
    void SetUp() override {
        ProductWindowTest::SetUp();
        addProduct({1, "TS-RED", "Red shirt", "NA", "M", 15, "Default", "Default", "", false, false, 10});
    }
    // The margin mode is a static setting that outlives the window. Resetting it here keeps a test
    // that stops halfway through its toggles from handing the markup mode to the next one.
    void TearDown() override {
        Prefs::marginCalculationType = 0;
        platform::FileDialogSeam::deactivate();
        ProductWindowTest::TearDown();
    }
    // Presses the "+" label of that index with the mouse.
    void pressPlus(int index) {
        // The modal driver has to be set before this call: the dialog opens and is dealt with
        // during the click, so callers read what the driver captured as soon as this returns.
        QTest::mouseClick(win().controlWidget("cmdAddProductValue", index), Qt::LeftButton);
        flushDeletes();
    }
    QString dir() { return folder(); }
};

// Runs the same steps for the seven "+" labels: type a padded value, confirm it, then look at the
// table, the combo, the editing flag and the label. The rows tie each label index to its combo and
// table, so a mix-up between two lists shows under that table's trace.
TEST_F(ProductLookupsTest, EachPlusLabelAddsToItsTableAndCombo) {
    // Set before the window is shown, so the dialog for index 4 is headed "Brand" while 5 and 6
    // keep the default "Custom Field".
    Prefs::Pref_ProductCustomizeField1 = "Brand";
    win().show();
    show(1);
    struct Case {
        int index;
        const char* combo;
        const char* table;
        QString caption;
    };
    const Case cases[] = {{0, "ComboBoxFamily", "Family", "Family"},
                          {1, "ComboBoxCategory", "ProductCategory", "Category"},
                          {2, "ComboBoxColor", "Color", "Color"},
                          {3, "ComboBoxSize", "Size", "Size"},
                          {4, "ComboBoxCustomize1", "CustomizeField1", "Brand"},
                          {5, "ComboBoxCustomize2", "CustomizeField2", "Custom Field"},
                          {6, "ComboBoxCustomize5", "CustomizeField5", "Custom Field"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The round before left the flag true; without this reset the check further down would
        // pass even if adding a value no longer marked the product as edited.
        win().isEditing = false;
        QString caption;
        QPoint at;
        // Caption and position are read before the typing, because Return accepts the value and
        // closes the dialog.
        platform::ModalSeam::setDriver([&](QWidget* w) {
            caption = static_cast<WindowProductInfoEdit*>(w)->StaticText1()->text();
            at = w->pos();
            typeAndPress(w, " Navy ", Qt::Key_Return);
        });
        pressPlus(c.index);
        EXPECT_EQ(caption, c.caption);
        // Stored as a name is: trimmed.
        EXPECT_EQ(count(QString("select count(*) from %1 where item = 'Navy'").arg(c.table)), 1);
        // The new local already hides the fixture's method of the same name within its own
        // initialiser, so this-> is needed to reach the method.
        auto* combo = this->combo(c.combo);
        // The new value goes to the end of the combo, not into sorted place, and becomes the
        // selected one.
        EXPECT_EQ(combo->list(combo->listCount() - 1), "Navy");
        EXPECT_EQ(combo->listIndex(), combo->listCount() - 1);
        EXPECT_TRUE(win().isEditing);
        auto* plus = win().control<platform::StaticText>("cmdAddProductValue", c.index);
        EXPECT_TRUE(plus->bold());
        // Beside the label as the user sees it.
        EXPECT_EQ(at, plus->mapToGlobal(QPoint(10, 0)));
    }
}

// Drives the colour dialog twice: once with "Blue" against the stored "BLUE", left through the
// exit label, and once with "Teal", left by Escape. Both must leave the table as it was and the
// product unedited.
TEST_F(ProductLookupsTest, AValueThereInAnotherLetterCaseIsRefusedAndCancelChangesNothing) {
    exec("insert into Color values ('BLUE')");
    win().show();
    show(1);
    // Taken after the product is shown, so it already counts the "BLUE" inserted above.
    const int rowsBefore = combo("ComboBoxColor")->listCount();
    bool stayedOpen = false;
    QString kept;
    platform::ModalSeam::setDriver([&](QWidget* w) {
        typeAndPress(w, "Blue", Qt::Key_Return);
        // State and text are read between the refused Return and the click on cmdExit, the one
        // moment that shows the dialog stayed open with its text.
        stayedOpen = w->isVisible();
        kept = static_cast<WindowProductInfoEdit*>(w)->EditField1()->text();
        QTest::mouseClick(part(w, "cmdExit"), Qt::LeftButton);
    });
    pressPlus(2);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(kept, "Blue");
    // Comparing in upper case counts "BLUE" and a wrongly added "Blue" alike, so 1 means that no
    // second spelling got in.
    EXPECT_EQ(count("select count(*) from Color where upper(item) = 'BLUE'"), 1);
    EXPECT_EQ(combo("ComboBoxColor")->listCount(), rowsBefore);
    EXPECT_FALSE(win().isEditing);
    EXPECT_FALSE(win().newItemValueAdded);

    // Escape stores nothing either, and the next opening starts with an empty field.
    QString startText = "x";
    platform::ModalSeam::setDriver([&](QWidget* w) {
        // The variable starts as "x", so finding it empty afterwards proves both that the driver
        // ran and that the refused "Blue" was not carried over.
        startText = static_cast<WindowProductInfoEdit*>(w)->EditField1()->text();
        typeAndPress(w, "Teal", Qt::Key_Escape);
    });
    pressPlus(2);
    EXPECT_EQ(startText, "");
    EXPECT_EQ(count("select count(*) from Color where item = 'Teal'"), 0);
    EXPECT_FALSE(win().isEditing);
}

// A value of blanks is refused as Save's offer of a list's value skips it: a beep, the dialog
// stays open with it, and neither the table, the combo nor the product changes; by the "+" label,
// Return and Enter alike.
TEST_F(ProductLookupsTest, ABlankValueIsRefusedWithABeepByEveryConfirm) {
    win().show();
    show(1);
    struct Case {
        QString typed;
        int confirm; // a key, or 0 for the "+" label
    };
    // Besides nothing and plain spaces, the values hold a no-break space, an ideographic space and
    // an em space, so a test for the ordinary space alone would let two of them through. Return
    // and Enter are different key codes in Qt and each gets a case.
    const Case cases[] = {{"", Qt::Key_Return},
                          {"   ", Qt::Key_Return},
                          {"   ", 0},
                          {QString::fromUtf8("\u00a0\u3000"), Qt::Key_Enter},
                          {QString::fromUtf8(" \u2003 "), 0}};
    // Both counts are taken once, before the loop. A blank stored in one round would therefore
    // fail that round and the following ones too.
    const int colours = count("select count(*) from Color");
    const int rowsBefore = combo("ComboBoxColor")->listCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " " + std::to_string(c.confirm));
        // Starts at -1 so that a driver that never ran cannot pass for a count of beeps.
        int beeps = -1;
        bool stayedOpen = false;
        QString kept;
        platform::ModalSeam::setDriver([&](QWidget* w) {
            auto* dialog = static_cast<WindowProductInfoEdit*>(w);
            realinput::type(dialog->EditField1()->lineEdit(), c.typed);
            // The seam's count keeps running from round to round, so the beeps of one confirm are
            // the difference. Reading it after the typing leaves out any beep the typing itself
            // might cause.
            const int before = platform::MessageBoxSeam::beeps();
            if (c.confirm)
                QTest::keyClick(dialog->EditField1()->lineEdit(), static_cast<Qt::Key>(c.confirm));
            else
                QTest::mouseClick(part(w, "cmdAdd"), Qt::LeftButton);
            beeps = platform::MessageBoxSeam::beeps() - before;
            stayedOpen = w->isVisible();
            kept = dialog->EditField1()->text();
            // A refused value leaves the dialog open, so the driver has to close it itself once
            // the results are read.
            QTest::mouseClick(part(w, "cmdExit"), Qt::LeftButton);
        });
        pressPlus(2);
        EXPECT_EQ(beeps, 1);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(kept, c.typed);
        EXPECT_EQ(count("select count(*) from Color"), colours);
        EXPECT_EQ(combo("ComboBoxColor")->listCount(), rowsBefore);
        EXPECT_EQ(combo("ComboBoxColor")->currentText(), "NA");
        EXPECT_FALSE(win().isEditing);
        EXPECT_FALSE(win().newItemValueAdded);
    }
}

// A value typed with real keys that differs from a stored one only in the case of a letter
// outside A-Z is the same value: refused, and the dialog stays open with it.
TEST_F(ProductLookupsTest, ALetterOfAnyAlphabetInAnotherCaseIsTheSameValue) {
    // The stored spellings hold letters outside ASCII. SQLite's own upper and lower change ASCII
    // letters only by default, so finding "GRÖN" equal to "Grön" takes a comparison that knows
    // Unicode case.
    exec("insert into Color values ('Grön')");
    exec("insert into Size values ('Ö')");
    exec("insert into Family values ('Σταύρου')");
    win().show();
    show(1);
    struct Case {
        int plus; // the plus label of the list
        const char* table;
        const char* typed;
        bool added;
    };
    // The order matters little, as each row is counted on its own: "GRÖN" folds to the stored
    // "Grön" and is refused, while "gron" differs by the mark and becomes a new row of Color.
    const Case cases[] = {
        {2, "Color", "GRÖN", false},
        {2, "Color", "gron", true}, // a letter with a mark is another letter
        {3, "Size", "ö", false},
        {0, "Family", "ΣΤΑΎΡΟΥ", false},
    };
    for (const Case& c : cases) {
        // Counted inside the loop, because the accepted "gron" changes the size of Color.
        const int before = count(QStringLiteral("select count(*) from %1").arg(c.table));
        bool stayedOpen = false;
        platform::ModalSeam::setDriver([&](QWidget* w) {
            auto* dialog = qobject_cast<SmallEntryDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            realinput::type(dialog->EditField1()->lineEdit(), QString::fromUtf8(c.typed));
            QTest::keyClick(dialog->EditField1()->lineEdit(), Qt::Key_Return);
            stayedOpen = w->isVisible();
            // An accepted value has already closed the dialog with Return; just a refused one
            // still needs the exit label.
            if (stayedOpen)
                QTest::mouseClick(part(w, "cmdExit"), Qt::LeftButton);
        });
        pressPlus(c.plus);
        EXPECT_EQ(stayedOpen, !c.added) << c.typed;
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(c.table)), before + (c.added ? 1 : 0))
            << c.typed;
    }
}

// Renames seven labels in turn and follows each name to its three homes: the CompanyPreference
// column, the static setting and the caption on the form.
TEST_F(ProductLookupsTest, RenamingALabelStoresColumnSettingAndCaptions) {
    win().show();
    struct Case {
        const char* caption;
        const char* column;
        QString* global;
    };
    // The column numbers do not follow the labels' names: colour is column 3 and size is column 4,
    // while the fifth custom field is column 5. The pointers let the loop read the static setting
    // that belongs to each column.
    const Case cases[] = {
        {"StaticTextProductInfoCustomize1", "productCustomizedField1", &Prefs::Pref_ProductCustomizeField1},
        {"StaticTextProductInfoCustomize2", "productCustomizedField2", &Prefs::Pref_ProductCustomizeField2},
        {"StaticTextProductInfoColor", "productCustomizedField3", &Prefs::Pref_NewColorName},
        {"StaticTextProductInfoSize", "productCustomizedField4", &Prefs::Pref_NewSizeName},
        {"StaticTextProductInfoCustomize5", "productCustomizedField5", &Prefs::Pref_ProductCustomizeField5},
        {"StaticTextProductInfoProductCode", "productCustomizedField6", &Prefs::Pref_NewProductCodeName},
        {"StaticTextProductInfoDescription", "productCustomizedField7", &Prefs::Pref_NewDescriptionName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The name carries two apostrophes, which would break an SQL text built without escaping,
        // and outer blanks, which must survive, unlike those of a list value. Holding the column's
        // name makes it different in each round, so a name stored in the wrong column is noticed.
        const QString name = QString(" Kid's %1' ").arg(c.column);
        QString field;
        platform::ModalSeam::setDriver([&](QWidget* w) {
            field = static_cast<WindowProductCustomizeFieldEditor*>(w)->fieldName;
            typeAndPress(w, name, Qt::Key_Return);
        });
        // Pressed on the caption, released anywhere: the editor opens all the same.
        QWidget* caption = ctl(c.caption);
        QTest::mousePress(caption, Qt::LeftButton);
        QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(-50, -50));
        flushDeletes();
        EXPECT_EQ(field, c.column);
        // Comparing with a one-item list also checks that CompanyPreference still has a single row
        // after the update.
        EXPECT_EQ(rows(QString("select %1 from CompanyPreference").arg(c.column)), QStringList{name});
        EXPECT_EQ(*c.global, name);
        EXPECT_EQ(label(c.caption), name);
    }
    // This second caption of the first custom field follows the rename at once.
    EXPECT_EQ(label("StaticTextCustomizeField"), Prefs::Pref_ProductCustomizeField1);
    // The Others tab's other captions and the list headings wait for the next opening.
    EXPECT_EQ(label("StaticTextCustomizeField2"), "Custom Field");
}

TEST_F(ProductLookupsTest, SaveRefusesABlankNameAndCancelOrAFailedUpdateKeepTheLabel) {
    win().show();
    // A copy, since the setting itself changes as soon as a name is accepted.
    const QString before = Prefs::Pref_NewColorName;
    // Every road into the label runs one test: a name blank once trimmed is refused with a beep
    // and the editor stays open; any other name is stored as typed.
    enum Road { SaveLabel, Return, Enter };
    struct Case {
        const char* road;
        Road how;
        QString typed;
        bool stored;
    };
    // The accepted names come last and are each compared exactly, so " Färg " must keep its outer
    // blanks: trimming decides whether a name is blank but does not alter what is stored.
    const Case cases[] = {
        {"Save, blanks", SaveLabel, "   ", false},
        {"Return, blanks", Return, "   ", false},
        {"Enter, blanks", Enter, "   ", false},
        {"Return, nothing", Return, "", false},
        {"Enter, a no-break and an ideographic space", Enter, QString(QChar(0x00A0)) + QChar(0x3000), false},
        {"Return, Swedish", Return, QString::fromUtf8(" Färg "), true},
        {"Enter, Cyrillic", Enter, QString::fromUtf8("Цвет"), true},
        {"Save, Arabic", SaveLabel, QString::fromUtf8("لون"), true},
    };
    // Holds the last accepted name. It stays at the starting name through the five refusals, then
    // takes each accepted name, and ends as the Arabic one, which the failed update below must
    // leave in place.
    QString stored = before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        int beeps = 0;
        bool openAfter = false;
        platform::ModalSeam::setDriver([&](QWidget* w) {
            const int b = platform::MessageBoxSeam::beeps();
            QLineEdit* editor = static_cast<SmallEntryDialog*>(w)->EditField1()->lineEdit();
            realinput::type(editor, c.typed);
            if (c.how == SaveLabel)
                QTest::mouseClick(part(w, "cmdSave"), Qt::LeftButton);
            else
                QTest::keyClick(editor, c.how == Return ? Qt::Key_Return : Qt::Key_Enter);
            beeps = platform::MessageBoxSeam::beeps() - b;
            openAfter = w->isVisible();
            if (openAfter)
                QTest::mouseClick(part(w, "cmdExit"), Qt::LeftButton);
        });
        // Calls the label's handler directly; the test above covers opening the editor with the
        // mouse.
        win().StaticTextProductInfoColor_MouseUp(0, 0);
        flushDeletes();
        if (c.stored)
            stored = c.typed;
        EXPECT_EQ(beeps, c.stored ? 0 : 1);
        EXPECT_EQ(openAfter, !c.stored);
        EXPECT_EQ(Prefs::Pref_NewColorName, stored);
        // The column is checked after refusals too, so the database and the setting must agree
        // from the first round on.
        EXPECT_EQ(rows("select productCustomizedField3 from CompanyPreference"), QStringList{stored});
        EXPECT_EQ(label("StaticTextProductInfoColor"), stored);
    }

    // A failed update is reported and changes neither the setting nor the label.
    exec("create trigger lockPrefs before update on CompanyPreference begin select raise(abort, 'locked'); "
         "end");
    bool openAfterFailure = false;
    // The first Return runs into the trigger and leaves the editor open. The second call types
    // nothing and serves to close it with Escape.
    platform::ModalSeam::setDriver([&](QWidget* w) {
        typeAndPress(w, "Shade", Qt::Key_Return);
        openAfterFailure = w->isVisible();
        typeAndPress(w, "", Qt::Key_Escape);
    });
    // Cleared so that the single message expected below can come from this failed update alone.
    platform::MessageBoxSeam::clearShown();
    win().StaticTextProductInfoColor_MouseUp(0, 0);
    flushDeletes();
    EXPECT_TRUE(openAfterFailure);
    ASSERT_EQ(shown().size(), 1);
    // Just the prefix is compared, as the rest of the message is the database's own wording.
    EXPECT_TRUE(shown().first().startsWith("Database Error: ")) << shown().first().toStdString();
    EXPECT_EQ(Prefs::Pref_NewColorName, stored);
    EXPECT_EQ(label("StaticTextProductInfoColor"), stored);
}

// With a price of 15 and a cost of 10 the profit is 5: as gross margin that is 5 / 15 = 33.33%, as
// markup 5 / 10 = 50.00%. A click on the caption and a press on the value both switch the mode,
// and neither counts as an edit.
TEST_F(ProductLookupsTest, MarginToggleSwitchesCaptionAndValue) {
    win().show();
    show(1);
    EXPECT_EQ(label("StaticTextProfit"), "33.33%");
    QTest::mouseClick(ctl("StaticTextProductInfoProfitMargin"), Qt::LeftButton);
    EXPECT_EQ(label("StaticTextProductInfoProfitMargin"), "Markup Percent");
    EXPECT_EQ(label("StaticTextProfit"), "50.00%");
    win().StaticTextProfit_MouseDown(0, 0);
    EXPECT_EQ(label("StaticTextProductInfoProfitMargin"), "Gross Margin %");
    EXPECT_EQ(label("StaticTextProfit"), "33.33%");
    EXPECT_FALSE(win().isEditing);
    field("textCost")->setText("0");
    // Two rounds take in both modes, markup first and then gross margin. A cost of 0 would divide
    // by zero as markup and come to 100% as gross margin, yet the form shows 0.00% for both.
    for (int i = 0; i < 2; ++i) {
        win().StaticTextProfit_MouseDown(0, 0);
        EXPECT_EQ(label("StaticTextProfit"), "0.00%");
    }
}

// Takes pictures through the file dialog and by drop, and checks the size in the well and, for the
// dialog, in the database. The sizes fit a box of 300 by 270 with the proportions kept.
TEST_F(ProductLookupsTest, PicturesAreScaledShownAndStoredAndANonPictureIsRefused) {
    platform::FileDialogSeam::activate();
    win().show();
    show(1);
    auto* well = win().control<platform::ImageWell>("ImageWellProductImage");
    // Writes a plain red picture of the given size to the test's folder and returns its path; the
    // name's ending decides the file format.
    const auto file = [this](const QString& name, int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString path = dir() + "/" + name;
        picture.save(path);
        return path;
    };
    // 600 x 400 is limited by the width, 300 / 600 = 0.5, giving 300 x 200. 400 x 600 is limited
    // by the height, 270 / 600 = 0.45, giving 180 x 270.
    const struct {
        int width, height, shownWidth, shownHeight;
    } cases[] = {{600, 400, 300, 200}, {400, 600, 180, 270}};
    for (const auto& c : cases) {
        // The answer has to be queued before the click, as the dialog takes it while opening. Both
        // rounds write the same file name, so the second also shows that the file is read afresh.
        platform::FileDialogSeam::queueAnswer(file("p.png", c.width, c.height));
        win().isEditing = false;
        QTest::mouseClick(ctl("cmdAddProductImage"), Qt::LeftButton);
        EXPECT_EQ(well->image().size(), QSize(c.shownWidth, c.shownHeight));
        EXPECT_TRUE(win().isEditing);
        win().cmdConfirm_Action();
        // Reads the saved bytes back as a picture: the product keeps the scaled size, not that of
        // the file chosen.
        auto rs = db().sqlSelect("select Image from Product where ID = 1");
        EXPECT_EQ(platform::pictureFromBytes(rs->field("Image").blobValue()).size(),
                  QSize(c.shownWidth, c.shownHeight));
        // Loads the saved product again. After the last round this leaves the 180 x 270 picture in
        // the well, which the refusals below must not disturb.
        show(1);
    }
    EXPECT_EQ(platform::FileDialogSeam::shown().first(), "Open your product's picture file");

    // A file that is no picture: the message, and the picture stays.
    QFile text(dir() + "/notes.jpg");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just text");
    // Closing writes the buffered text to disk before the window reads the file.
    text.close();
    // The ending says picture but the content does not, so the refusal has to come from reading
    // the file. This answer serves one opening; the later call with nothing queued counts as a
    // cancel.
    platform::FileDialogSeam::queueAnswer(text.fileName());
    win().isEditing = false;
    win().cmdAddProductImage_MouseDown(0, 0);
    EXPECT_EQ(shown().last(), "The selected file is not a picture file.");
    EXPECT_EQ(well->image().size(), QSize(180, 270));
    EXPECT_FALSE(win().isEditing);
    // Cancelling the file dialog changes nothing.
    win().cmdAddProductImage_MouseDown(0, 0);
    EXPECT_FALSE(win().isEditing);

    // Drops: the well takes pictures and picture files only; an unreadable one is ignored.
    QMimeData textFile, pictureFile, unreadable, picture;
    textFile.setUrls({QUrl::fromLocalFile(dir() + "/notes.txt")});
    // The ending is in capitals, so accepting this file means the letter case of an ending is
    // ignored.
    pictureFile.setUrls({QUrl::fromLocalFile(file("wide.JPG", 900, 300))});
    unreadable.setUrls({QUrl::fromLocalFile(text.fileName())});
    QImage dropped(200, 800, QImage::Format_RGB32);
    dropped.fill(Qt::green);
    picture.setImageData(dropped);
    EXPECT_FALSE(well->acceptsDrop(&textFile));
    EXPECT_TRUE(well->acceptsDrop(&pictureFile));
    EXPECT_TRUE(well->acceptsDrop(&picture));
    // Added after the first check, so the same object is refused with the text file's address
    // alone and accepted once it also carries a picture.
    textFile.setImageData(dropped);
    EXPECT_TRUE(well->acceptsDrop(&textFile)) << "the picture it carries counts";
    platform::DragItem item;
    // The item holds a plain pointer to these local objects, so they must live until the last
    // drop; the one item is pointed at each in turn.
    item.mime = &unreadable;
    win().ImageWellProductImage_DropObject(item, 0);
    EXPECT_EQ(well->image().size(), QSize(180, 270));
    EXPECT_FALSE(win().isEditing);
    item.mime = &pictureFile;
    win().ImageWellProductImage_DropObject(item, 0);
    // 900 x 300 is limited by the width: a third of each side gives 300 x 100.
    EXPECT_EQ(well->image().size(), QSize(300, 100));
    EXPECT_TRUE(win().isEditing);
    item.mime = &picture;
    win().ImageWellProductImage_DropObject(item, 0);
    // 200 x 800 is limited by the height: 200 x 270 / 800 is 67.5, and the width comes out as 67.
    EXPECT_EQ(well->image().size(), QSize(67, 270));
}

TEST_F(ProductLookupsTest, OthersTabListsTheirRadioButtonsAndDelete) {
    // The order of these inserts matters, because the marks in the list count by age: the first
    // "XL" stays plain, the second is "another spelling", "xl" is number 2 and "XL " with its
    // trailing blank is number 3.
    exec("insert into Size values ('XL')");
    exec("insert into Size values ('XL')");
    exec("insert into Size values ('xl')");
    exec("insert into Size values ('XL ')");
    exec("insert into ProductCategory values ('Tröjor')");
    exec("insert into ProductCategory values ('Byxor')");
    win().show();
    show(1);
    win().setTabValue(4);
    EXPECT_TRUE(ticked("RadioButtonFamily"));
    // Delete with no row selected does nothing.
    win().cmdDeleteFieldValue_Action();
    EXPECT_EQ(count("select count(*) from Family"), 1);

    // A press in the size list ticks its radio button and selects the row under the mouse. An
    // older file's spellings of one name are each listed, the later ones marked by age, and Delete
    // takes the one row pressed, also beside another of the same text.
    auto* sizes = list("ListboxSize");
    EXPECT_EQ(column(0, "ListboxSize"),
              (QStringList{"L", "M", "NA", "S", "XL", "XL (another spelling)", "XL  (another spelling 3)",
                           "xl (another spelling 2)"}));
    // Row 6 is the "XL " with the trailing blank. Clicking the middle of its cell takes the path a
    // user's press takes.
    const QRect blank = sizes->view()->visualRect(sizes->view()->model()->index(6, 0));
    QTest::mouseClick(sizes->view()->viewport(), Qt::LeftButton, {}, blank.center());
    QTest::mouseClick(static_cast<QAbstractButton*>(ctl("cmdDeleteFieldValue")), Qt::LeftButton);
    // SQLite's like ignores the case of ASCII letters, so the pattern finds "XL" and "xl" alike,
    // and rowid gives them in the order they were inserted.
    EXPECT_EQ(rows("select item from Size where item like 'x%' order by rowid"), (QStringList{"XL", "XL", "xl"}));
    // Worked out anew, since the deletion has changed the list.
    const QRect xl = sizes->view()->visualRect(sizes->view()->model()->index(4, 0));
    QTest::mouseClick(sizes->view()->viewport(), Qt::LeftButton, {}, xl.center());
    EXPECT_TRUE(ticked("RadioButtonSize"));
    EXPECT_FALSE(ticked("RadioButtonFamily"));
    EXPECT_EQ(sizes->listIndex(), 4);
    QTest::mouseClick(static_cast<QAbstractButton*>(ctl("cmdDeleteFieldValue")), Qt::LeftButton);
    EXPECT_EQ(rows("select item from Size where item like 'x%' order by rowid"), (QStringList{"XL", "xl"}));
    // With one "XL" gone, "xl" is the first other spelling left, so its mark loses the number 2.
    const QStringList sizesLeft{"L", "M", "NA", "S", "XL", "xl (another spelling)"};
    EXPECT_EQ(column(0, "ListboxSize"), sizesLeft);

    // A row reached by the keys in another list ticks that list's radio button: Delete works on
    // the row the keys highlighted, not on the size list's.
    auto* categories = list("ListboxCategory");
    const QStringList before = column(0, "ListboxCategory");
    ASSERT_GE(before.size(), 2);
    categories->view()->setFocus();
    QTest::keyClick(categories->view(), Qt::Key_Down);
    QTest::keyClick(categories->view(), Qt::Key_Down);
    // The row is read back instead of assumed, so the test does not depend on where two presses of
    // Down end up. The check that follows guards the use of it as an index.
    const int picked = categories->listIndex();
    ASSERT_GE(picked, 0);
    EXPECT_TRUE(ticked("RadioButtonCategory"));
    QTest::mouseClick(static_cast<QAbstractButton*>(ctl("cmdDeleteFieldValue")), Qt::LeftButton);
    // The expected list is the old one without the picked row, which also shows that the remaining
    // rows keep their order.
    QStringList left = before;
    left.removeAt(picked);
    EXPECT_EQ(column(0, "ListboxCategory"), left);
    EXPECT_EQ(column(0, "ListboxSize"), sizesLeft);

    // A radio button ticked directly makes Delete work on its list's selected row.
    tick("RadioButtonColor", true);
    list("ListboxColor")->setListIndex(0);
    win().cmdDeleteFieldValue_Action();
    // Color held a single row, so deleting the selected one empties both table and list.
    EXPECT_EQ(count("select count(*) from Color"), 0);
    EXPECT_EQ(list("ListboxColor")->rowCount(), 0);
    // The product keeps its colour.
    EXPECT_EQ(rows("select Color from Product where ID = 1"), QStringList{"NA"});

    // Rows by turns white and light blue, the selected one grey.
    sizes->setListIndex(3);
    // Lets the handler paint one cell into a small image and returns the colour near its corner.
    // The handler must also return true, and the painter is ended before the pixel is read, so
    // that the drawing is complete.
    const auto paint = [&](int row) {
        QImage cell(20, 20, QImage::Format_RGB32);
        QPainter g(&cell);
        EXPECT_TRUE(win().ListboxSize_CellBackgroundPaint(g, row, 0));
        g.end();
        return QColor(cell.pixel(1, 1));
    };
    EXPECT_EQ(paint(0), QColor(255, 255, 255));
    EXPECT_EQ(paint(1), QColor(238, 244, 254));
    EXPECT_EQ(paint(2), QColor(255, 255, 255));
    // Row 3 would be light blue by its turn, as row 1 is; the grey shows that selection wins over
    // the striping.
    EXPECT_EQ(paint(3), QColor(200, 200, 200));
}
