// Loading the settings globals from a fresh database and from one changed by SQL, with the
// register window and product window adjustments checked on the real windows.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QMainWindow>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/ModAppProperties.h"
#include "platform/FullScreen.h"
#include "platform/ListBox.h"
#include "platform/Picture.h"
#include "platform/PseudoTerminal.h"
#include "platform/SerialPort.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "products/ProductWindow.h"
#include "register/PosWindow.h"
#include "support/AppFixture.h"

namespace {

using namespace ModAppProperties;

// Drives the loader from the database side: a test changes rows through SQL, loads the settings
// again, then compares the ModAppProperties globals and the widgets of the real register and
// product windows with what was stored. The globals and both windows are reached through shared
// access points, so the effects of one load stay in place for the next one within a test.
class SettingsTest : public AppFixture {
  protected:
    // The product window and the settings globals do not belong to the fixture object, so they are
    // dropped here; otherwise values loaded by one test could carry over into the next.
    void TearDown() override {
        AppFixture::TearDown();
        ProductWindow::destroyInstance();
        ModAppProperties::reset();
    }
    // Changes the settings by SQL and loads them again.
    void reload(const QString& sql, const QVariantList& params = {}) {
        // An empty statement skips the update and only loads again, which the cash drawer test
        // uses to repeat a load with unchanged tables.
        if (!sql.isEmpty())
            db().sqlExecute(sql, params);
        // A failed assertion returns from this helper only, not from the calling test: the commit
        // and the load are skipped, and the test goes on with the globals as they were.
        ASSERT_FALSE(db().error()) << db().errorMessage().toStdString();
        db().commit();
        app().loadVariables();
    }
    PosWindow* pos() { return PosWindow::instance(); }
    // An unknown name records a failure and yields an empty widget owned by the fixture, so
    // chained calls such as isHidden() never go through a null pointer.
    QWidget* reg(const char* name) {
        QWidget* w = pos()->controlWidget(name);
        EXPECT_NE(w, nullptr) << name;
        return w ? w : &missing_;
    }
    // A control that is not found gives "<missing>", so the comparison fails with a readable value
    // instead of crashing.
    QString regText(const char* name) {
        auto* t = pos()->control<platform::StaticText>(name);
        return t ? t->text() : QString("<missing>");
    }
    QString searchWidths() {
        auto* list = pos()->control<platform::ListBox>("ListBoxSearch");
        return list ? list->columnWidths() : QString("<missing>");
    }
    QWidget missing_;
};

// Runs no reload, so the expected values must already be in place when the body starts.
TEST_F(SettingsTest, FreshDatabase) {
    EXPECT_EQ(Pref_CurrencySign, "$");
    // The rates are price multipliers: 1.0 adds no tax, 1.0725 adds 7.25 percent.
    EXPECT_EQ(Pref_TaxRate, 1.0);
    EXPECT_EQ(Pref_Tax2Rate, 1.0);
    EXPECT_EQ(Pref_TaxName, "Tax");
    EXPECT_EQ(Pref_Tax2Name, "Tax2");
    EXPECT_FALSE(Pref_UseTax2);
    EXPECT_FALSE(Pref_TaxOption1);
    EXPECT_EQ(Pref_PageSize, "A4");
    EXPECT_EQ(Pref_CustomPaymentMethod, "Paypal");
    EXPECT_EQ(Pref_CustomPaymentMethod2, "");
    EXPECT_EQ(Pref_InvoicePrefix, "I");
    EXPECT_TRUE(Pref_ShowPOManagementWarning);
    EXPECT_EQ(Pref_PrintMargin, 2);
    EXPECT_FALSE(Pref_FullScreen);
    EXPECT_EQ(Pref_ScreenWidth, 1024);
    EXPECT_EQ(Pref_ScreenHeight, 750);
    EXPECT_EQ(Pref_drawerDeviceName, "usbserial");
    EXPECT_FALSE(Pref_UseCashdrawer);
    EXPECT_FALSE(cashDrawerStatus);
    EXPECT_EQ(Pref_ShortcutBasketIndex, 0);
    EXPECT_EQ(CompanyName, "Company Name");
    EXPECT_TRUE(CompanyLogo.isNull());
    // Not fed by any table.
    EXPECT_EQ(UserID, 0);
    EXPECT_EQ(marginCalculationType, 0);

    // The register: windowed at the stored size, resizable, with its menu bar.
    pos()->layout()->activate();
    EXPECT_EQ(pos()->centralWidget()->size(), QSize(1024, 750)); // the form below the menu bar
    EXPECT_TRUE(platform::isResizable(pos()));
    EXPECT_FALSE(platform::isFullScreen(pos()));
    EXPECT_TRUE(platform::menuBarVisible(pos()));
    // The button text follows the window mode: "5" while windowed, "6" in full screen, as
    // FullScreenAndBack checks.
    EXPECT_EQ(regText("cmdGoFullScreen"), "5");
    EXPECT_EQ(regText("StaticTextTaxName"), "Tax");
    EXPECT_EQ(regText("StaticTextTax2Name"), "Tax2");
    EXPECT_TRUE(reg("StaticTextTax2Name")->isHidden());
    EXPECT_TRUE(reg("StaticText2Tax")->isHidden());
    EXPECT_FALSE(reg("EditFieldPaymentTotal")->isEnabled());
    // The fourth and fifth entries are the color and size columns; both are 0 here because neither
    // is shown by default.
    EXPECT_EQ(searchWidths(), "0,60,,0,0,50");
    // The product window exists, hidden, with its menu bar and taxed-price labels shown.
    ASSERT_TRUE(ProductWindow::exists());
    EXPECT_FALSE(ProductWindow::instance()->isVisible());
    EXPECT_TRUE(platform::menuBarVisible(ProductWindow::instance()));
    // isHidden() tells whether the label itself was hidden. isVisible() would be false for any
    // child here, since the window around it is not shown.
    EXPECT_FALSE(ProductWindow::instance()->StaticTextTaxedPrice->isHidden());
    EXPECT_FALSE(ProductWindow::instance()->StaticTextProductInfoTaxedPrice->isHidden());
}

TEST_F(SettingsTest, TaxRatesKeepFourDecimals) {
    // Pairs of stored and loaded rate. 1.06789 becomes 1.0679, and 1.00005, halfway between two
    // steps, goes up to 1.0001. Rounding to two decimals would turn 1.0725 into 1.07 and lose a
    // quarter percent.
    const std::pair<double, double> cases[] = {
        {1.0725, 1.0725}, {1.06789, 1.0679}, {1.0, 1.0}, {1.00005, 1.0001}};
    for (const auto& [stored, loaded] : cases) {
        reload("update CompanyPreference set TaxRate = ?, Tax2Rate = ?", {stored, stored});
        EXPECT_DOUBLE_EQ(Pref_TaxRate, loaded) << stored;
        EXPECT_DOUBLE_EQ(Pref_Tax2Rate, loaded) << stored;
    }
    // A rate never set, zero or negative means no tax: never a price multiplied by 0.
    for (const QVariant& missing : {QVariant(), QVariant(0.0), QVariant(-1.05)}) {
        // The default QVariant is bound as SQL NULL, which covers the rate that was never set.
        reload("update CompanyPreference set TaxRate = ?, Tax2Rate = ?", {missing, missing});
        EXPECT_DOUBLE_EQ(Pref_TaxRate, 1.0) << missing.toString().toStdString();
        EXPECT_DOUBLE_EQ(Pref_Tax2Rate, 1.0) << missing.toString().toStdString();
    }
    // A currency sign holding a period does not disturb the rounding.
    reload("update CompanyPreference set CurrencySign = '.', TaxRate = 1.0725");
    EXPECT_DOUBLE_EQ(Pref_TaxRate, 1.0725);
}

TEST_F(SettingsTest, ChangedTablesLoadEveryKind) {
    reload("update PosSetting set ShortcutPanelIndex = 3, ShowSearchFilter = 1, DiscountPreset1 = 5, "
           "DiscountPreset6 = 12.5, ShowDiscountButton = 1, CompanySettingTabPosition = 2");
    // Column and global have different names: ShortcutPanelIndex feeds Pref_ShortcutBasketIndex.
    EXPECT_EQ(Pref_ShortcutBasketIndex, 3);
    EXPECT_TRUE(Pref_ShowSearchFilter);
    EXPECT_DOUBLE_EQ(Pref_DiscountPreset_1, 5);
    EXPECT_DOUBLE_EQ(Pref_DiscountPreset_6, 12.5);
    EXPECT_TRUE(Pref_ShowDiscountButton);
    EXPECT_EQ(Pref_CompanySettingTabPosition, 2);

    // The name is bound as a parameter, so its apostrophes need no escaping in the SQL text.
    reload("update CompanyInfo set Name = ?, Address = ?, Email = ?, Phone = ?, Web = ?",
           {"O'Brien's Deli", "1 Main St", "shop@example.org", "555-0100", "example.org"});
    EXPECT_EQ(CompanyName, "O'Brien's Deli");
    EXPECT_EQ(CompanyAddress, "1 Main St");
    EXPECT_EQ(CompanyWeb, "example.org");

    reload("update CompanyPreference set pageSize = 'RECEIPT', CustomPaymentMethod2 = 'Cheque', "
           "InvoicePrefix = '', hideDecimal = 1, productCustomizedField5 = 'Vintage', "
           "textSearchCustomField3Enabled = 1, TaxName = 'VAT', cashlessPaymentEditable = 1");
    EXPECT_EQ(Pref_PageSize, "RECEIPT");
    EXPECT_EQ(Pref_CustomPaymentMethod2, "Cheque");
    // An empty prefix is a valid setting and stays empty, unlike an empty page size, which falls
    // back to A4 below.
    EXPECT_EQ(Pref_InvoicePrefix, "");
    EXPECT_TRUE(Pref_HideDecimal);
    EXPECT_EQ(Pref_ProductCustomizeField5, "Vintage");
    // The numbers differ on the two sides: the column textSearchCustomField3Enabled fills the
    // global numbered 5.
    EXPECT_TRUE(Pref_TextSearchCustomizedField5Enabled);
    EXPECT_EQ(regText("StaticTextTaxName"), "VAT");
    // cashlessPaymentEditable = 1 enables this field, which is disabled in a fresh database.
    EXPECT_TRUE(reg("EditFieldPaymentTotal")->isEnabled());

    reload("update CompanyPreference set pageSize = ''");
    EXPECT_EQ(Pref_PageSize, "A4");

    // A font size adjustment past the steps offered, stored by an earlier version, reads as the
    // nearest step.
    for (const auto& [stored, read] : {std::pair{9, 2}, std::pair{-6, -2}, std::pair{1, 1}}) {
        // Values are limited to -2 through 2: 9 reads as 2, -6 as -2, and 1 passes unchanged.
        reload("update CompanyPreference set InvoiceFontSizeAdjustment = ?", {stored});
        EXPECT_EQ(Pref_InvoiceFontSizeAdjustment, read) << stored;
    }
    // So does a print margin past those Company Setup takes.
    for (const auto& [stored, read] : {std::pair{400, 60}, std::pair{-30, 0}, std::pair{25, 25}}) {
        // The limits are 0 and 60, so 400 reads as 60 and -30 as 0, while 25 is kept.
        reload("update CompanyPreference set printMargin = ?", {stored});
        EXPECT_EQ(Pref_PrintMargin, read) << stored;
    }
}

TEST_F(SettingsTest, LogoDecodedInMemory) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor("#336699"));
    const QString leftover = QDir::temp().filePath("Temp_Image.jpg");
    // Removed first, so that finding the file after the load could only mean the load wrote it.
    QFile::remove(leftover);
    reload("update CompanyInfo set Logo = ?", {platform::pictureToJpeg(logo)});
    ASSERT_FALSE(CompanyLogo.isNull());
    // Only the size is compared, since JPEG is lossy and the fill color may not come back exactly.
    EXPECT_EQ(CompanyLogo.size(), QSize(40, 20));
    EXPECT_FALSE(QFile::exists(leftover));

    // A valid logo is loaded at this point, so bytes that cannot be decoded must clear it, not
    // leave the old picture in place.
    reload("update CompanyInfo set Logo = ?", {QByteArray("not a picture")});
    EXPECT_TRUE(CompanyLogo.isNull());
    reload("update CompanyInfo set Logo = NULL");
    EXPECT_TRUE(CompanyLogo.isNull());
}

TEST_F(SettingsTest, SearchColumnsAndHeadings) {
    struct Case {
        bool color, size;
        const char* widths;
    };
    // Each flag switches its own entry between 50 and 0, color the fourth and size the fifth; the
    // other widths stay the same in all four cases.
    const Case cases[] = {{true, true, "0,60,,50,50,50"},
                          {true, false, "0,60,,50,0,50"},
                          {false, true, "0,60,,0,50,50"},
                          {false, false, "0,60,,0,0,50"}};
    for (const Case& c : cases) {
        reload("update CompanyPreference set showColorColumn = ?, showSizeColumn = ?", {c.color, c.size});
        EXPECT_EQ(searchWidths(), c.widths);
        QWidget* desc = reg("stSearchDesc");
        QWidget* color = reg("stSearchColorHeader");
        QWidget* size = reg("stSearchSizeHeader");
        EXPECT_EQ(!color->isHidden(), c.color);
        EXPECT_EQ(!size->isHidden(), c.size);
        // With both columns shown, the color heading starts at the right edge of the description:
        // a description at 100 that is 200 wide puts it at 300. In the other three cases it has
        // the same x as the size heading.
        EXPECT_EQ(color->x(), c.color && c.size ? desc->x() + desc->width() : size->x()) << c.widths;
    }
}

TEST_F(SettingsTest, TaxLabelsFollowTheSettings) {
    reload("update CompanyPreference set UseTax2 = 1, Tax2Name = 'PST'");
    EXPECT_FALSE(reg("StaticTextTax2Name")->isHidden());
    EXPECT_FALSE(reg("StaticText2Tax")->isHidden());
    EXPECT_EQ(regText("StaticTextTax2Name"), "PST");
    // Switching back matters as much as switching on: the load has to set both states, or labels
    // shown once would stay on screen.
    reload("update CompanyPreference set UseTax2 = 0");
    EXPECT_TRUE(reg("StaticTextTax2Name")->isHidden());
    EXPECT_TRUE(reg("StaticText2Tax")->isHidden());

    // TaxOption1 = 1 hides both taxed-price labels, and 0 has to bring them back.
    reload("update CompanyPreference set TaxOption1 = 1");
    EXPECT_TRUE(ProductWindow::instance()->StaticTextTaxedPrice->isHidden());
    EXPECT_TRUE(ProductWindow::instance()->StaticTextProductInfoTaxedPrice->isHidden());
    reload("update CompanyPreference set TaxOption1 = 0");
    EXPECT_FALSE(ProductWindow::instance()->StaticTextTaxedPrice->isHidden());
    EXPECT_FALSE(ProductWindow::instance()->StaticTextProductInfoTaxedPrice->isHidden());
}

// The product window is made anew after every close: each new one takes the loaded settings, not
// only the one a load made.
TEST_F(SettingsTest, AProductWindowMadeAfterTheLoadFollowsTheSettings) {
    for (const bool taxIncluded : {true, false}) {
        SCOPED_TRACE(taxIncluded);
        reload(QString("update CompanyPreference set TaxOption1 = %1").arg(taxIncluded ? 1 : 0));
        // Destroying the window after the load makes instance() build one that this load never
        // touched, so its labels can only be right if the new window applies the settings itself.
        ProductWindow::destroyInstance();
        ProductWindow* w = ProductWindow::instance();
        EXPECT_EQ(w->StaticTextTaxedPrice->isHidden(), taxIncluded);
        EXPECT_EQ(w->StaticTextProductInfoTaxedPrice->isHidden(), taxIncluded);
    }
}

TEST_F(SettingsTest, FullScreenAndBack) {
    reload("update CompanyPreference set fullScreen = 1");
    EXPECT_TRUE(Pref_FullScreen);
    EXPECT_EQ(regText("cmdGoFullScreen"), "6");
    EXPECT_TRUE(platform::isFullScreen(pos()));
    EXPECT_FALSE(platform::isResizable(pos()));
    EXPECT_FALSE(platform::menuBarVisible(pos()));

    // The size changes in the same update that leaves full screen, so the window must take the
    // newly stored 1280 by 800 and not return to its earlier 1024 by 750.
    reload("update CompanyPreference set fullScreen = 0, screenWidth = 1280, screenHeight = 800");
    EXPECT_EQ(regText("cmdGoFullScreen"), "5");
    EXPECT_FALSE(platform::isFullScreen(pos()));
    EXPECT_TRUE(platform::isResizable(pos()));
    EXPECT_TRUE(platform::menuBarVisible(pos()));
    // Applies pending layout changes at once; without it the central widget could still report its
    // old size.
    pos()->layout()->activate();
    EXPECT_EQ(pos()->centralWidget()->size(), QSize(1280, 800));
}

TEST_F(SettingsTest, AMissingTableOrColumnKeepsOrDefaults) {
    // 4 differs from the fresh value 0, so the check after the drop can tell a kept value from a
    // reset one.
    reload("update PosSetting set ShortcutPanelIndex = 4");
    reload("drop table PosSetting");
    EXPECT_EQ(Pref_ShortcutBasketIndex, 4);

    // A preference table without the three late columns.
    auto cols = db().sqlSelect("pragma table_info(CompanyPreference)");
    ASSERT_TRUE(cols);
    QStringList keep;
    for (; !cols->eof(); cols->moveNext()) {
        const QString name = cols->field("name").stringValue();
        if (name != "pageSize" && name != "CustomPaymentMethod" && name != "CustomPaymentMethod2")
            keep << name;
    }
    // Run directly and not through reload(), because a load at this point would find no
    // CompanyPreference table. The rename frees the name for the reduced copy.
    db().sqlExecute("alter table CompanyPreference rename to OldPreference");
    // Create table as select copies the rows too, so the settings row survives with fewer columns.
    reload("create table CompanyPreference as select " + keep.join(',') + " from OldPreference");
    EXPECT_EQ(Pref_PageSize, "A4");
    // This was "Paypal" in the fresh database: a missing column resets its global, whereas a
    // missing table above left the loaded value alone.
    EXPECT_EQ(Pref_CustomPaymentMethod, "");
    EXPECT_EQ(Pref_CustomPaymentMethod2, "");
    EXPECT_EQ(Pref_CurrencySign, "$");
}

TEST_F(SettingsTest, CashDrawerPortOpenedOncePerRun) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    // Extra ports are registered on the class, not on an object, so they are cleared here and
    // again at the end to keep them from other tests.
    platform::SerialPort::clearExtraPorts();
    // The configured port is missing: the drawer stays closed, and the next load tries again.
    reload("update CompanyPreference set useCashDrawer = 1, drawerDeviceName = 'DrawerTest'");
    EXPECT_FALSE(cashDrawerStatus);
    // Gives the configured device name a real port to open, the slave side of the pseudo terminal.
    platform::SerialPort::addExtraPort("DrawerTest", pty.slavePath());
    reload("");
    EXPECT_TRUE(cashDrawerStatus);
    auto* drawer = pos()->control<platform::SerialPortControl>("SerialCashDrawer");
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(drawer->port().isOpen());
    // While the drawer counts as open, a later load does not open the port again.
    drawer->port().close();
    // The port was closed behind the loader's back while cashDrawerStatus stayed true. A load that
    // ignored the flag would open it again, and the next check would see that.
    reload("");
    EXPECT_FALSE(drawer->port().isOpen());
    EXPECT_TRUE(cashDrawerStatus);
    platform::SerialPort::clearExtraPorts();
}

} // namespace
