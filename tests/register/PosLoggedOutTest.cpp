// Nobody logged in rings up nothing: after a logout every road that would begin, change, pay or
// store a sale (Start Over, the shortcut list, a tile, the search, a scan, Check Out, Pay, the
// discount panel and its presets) beeps, sells nothing, stores nothing and leaves the login page up.
#include "platform/PagePanel.h"
#include "register/PosCheckoutFixture.h"
#include "register/WindowDiscountEdit.h"

namespace {

// Sets up a register in which a sale could succeed: a stocked mug offered by a tile, the shortcut
// list, its code and its barcode. A road that sells nothing is therefore stopped by the logout and
// not by missing goods. The modal driver answers dialogs itself, so a road that wrongly opens one
// ends in a failed check instead of a wait.
class PosLoggedOutTest : public PosCheckoutTest {
  protected:
    void SetUp() override {
        PosCheckoutTest::SetUp();
        addProduct({4, "BLUE MUG", 10.0, "4006381333931", "MUG", {}, {}, {}, 4.0, Inventoried});
        // Nine units at a cost of 4.00, so stock is there to be put on hold if a road gets
        // through.
        addLayer(4, 9, 4.0);
        // A tile and the shortcut list each offer the mug.
        db().sqlExecute("update ProductShortCut set ProductID = 4 where ID = 1");
        db().commit();
        pos().loadProductShortCut();
        pos().isSearchedProduct = true;
        pos().addShortCutList(4);
        platform::ModalSeam::setDriver([this](QWidget* w) {
            // The name is noted before the dialog is answered, because confirming may close it.
            opened << w->metaObject()->className();
            confirm(w);
        });
    }
    int amountPage() { return pos().control<platform::PagePanel>("PagePanelAmount")->value(); }

    // Class names of the dialogs opened since the loop last cleared the list.
    QStringList opened;
};

TEST_F(PosLoggedOutTest, NoRoadSellsPaysOrStoresWhileNobodyIsLoggedIn) {
    pos().show();
    // Without this row the double-click and Return roads would have nothing to sell and would
    // prove nothing.
    ASSERT_EQ(pos().control<platform::ListBox>("ListBoxShortcutList")->rowCount(), 1);
    QTest::mouseClick(ctl("cmdLogout"), Qt::LeftButton);
    ASSERT_FALSE(Prefs::isPosLogin);
    ASSERT_EQ(page(), 0);

    auto* preset = pos().control<platform::StaticText>("cmdInvoiceDiscount1", 0);
    auto* empty = pos().control<platform::StaticText>("cmdInvoiceDiscount1", 1);
    auto& shortcutList = *pos().control<platform::ListBox>("ListBoxShortcutList");
    // The roads run in order on one register, so search text, list selection and preset captions
    // set by one are still there for the next.
    const struct Road {
        const char* what;
        std::function<void()> take;
    } roads[] = {
        {"Start Over clicked", [&] { QTest::mouseClick(ctl("cmdStartOver"), Qt::LeftButton); }},
        {"Start Over", [&] { pos().startOver(); }},
        {"a double-click in the shortcut list",
         [&] {
             pos().setShortcutPanel(5);
             shortcutList.setListIndex(0);
             pos().ListBoxShortcutList_DoubleClick();
         }},
        {"Return in the shortcut list", [&] { pos().ListBoxShortcutList_KeyDown("\r"); }},
        {"a tile", [&] { pos().ImageWellProductShortCut_MouseDown(ctl("ImageWellProductShortCut", 0), 0, 0); }},
        {"Return in the search", [&] {
             searchField().setText("mug");
             pos().EditFieldSearchTerm_KeyDown("\r");
         }},
        {"a scan", [&] {
             searchField().setText("4006381333931");
             pos().EditFieldSearchTerm_KeyDown("\r");
         }},
        {"the delayed search", [&] {
             searchField().setText("mug");
             pos().TimerStartSearch_Action();
         }},
        {"a result row double-clicked", [&] {
             pos().searchProduct();
             results().setListIndex(0);
             pos().ListBoxSearch_DoubleClick();
         }},
        {"Check Out", [&] { checkOutButton(); }},
        {"Pay", [&] { pay(); }},
        {"the discount panel", [&] {
             // The release is sent only when the press was accepted, so a refusal may come from
             // either handler.
             if (pos().cmdDiscount_MouseDown(0, 0))
                 pos().cmdDiscount_MouseUp(0, 0);
         }},
        {"a preset", [&] {
             Prefs::Pref_DiscountPreset_1 = 15;
             preset->setText("15%");
             pos().cmdInvoiceDiscount1_MouseUp(preset, 0, 0);
         }},
        {"an empty preset", [&] {
             empty->setText("Empty");
             pos().cmdInvoiceDiscount1_MouseUp(empty, 0, 0);
         }},
        {"the invoice discount typed", [&] {
             pos().control<platform::EditField>("EditFieldDiscount")->setText("5");
             pos().EditFieldDiscount_KeyDown("\r");
         }},
        {"the tax exemption", [&] { pos().stTaxExempt_MouseDown(0, 0); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        // The beep counter runs on across roads, so each road is measured against its own starting
        // value.
        const int beeps = platform::MessageBoxSeam::beeps();
        opened.clear();
        road.take();
        EXPECT_EQ(lines().rowCount(), 0) << "nothing is sold";
        EXPECT_EQ(count("select count(*) from Invoice"), 0) << "nothing is stored";
        // A line rung up puts its units on hold before anything is stored, so this catches a sale
        // begun and then dropped.
        EXPECT_EQ(count("select count(*) from Inventory where itemOnHold <> 0"), 0);
        EXPECT_EQ(page(), 0) << "the login page stays";
        EXPECT_FALSE(ctl("RoundRectangleProductShortCut")->isEnabled());
        EXPECT_FALSE(pos().isPaymentBoxOn);
        EXPECT_NE(amountPage(), 2) << "the discount panel stays closed";
        EXPECT_FALSE(pos().isTaxExempt);
        EXPECT_EQ(opened, QStringList()) << "no dialog opens";
        const QString what = road.what;
        // Matched by label: the prefix covers both Start Over entries. Renaming a road in the
        // table changes whether its beep is checked. For these three a beep is neither required
        // nor forbidden.
        const bool quiet = what.startsWith("Start Over") || what == "the delayed search";
        if (!quiet) {
            // More than one beep is accepted, since a road may call several handlers.
            EXPECT_GT(platform::MessageBoxSeam::beeps(), beeps) << "refused aloud";
        }
    }

    // Logged in again, the same tile sells.
    loginRoot();
    ASSERT_EQ(page(), 1);
    // The counter-check: the tile refused above now adds one line, so the refusals came from the
    // missing login.
    pos().ImageWellProductShortCut_MouseDown(ctl("ImageWellProductShortCut", 0), 0, 0);
    EXPECT_EQ(lines().rowCount(), 1);
    pos().hide();
}

} // namespace
