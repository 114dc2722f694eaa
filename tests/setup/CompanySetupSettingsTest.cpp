// The company setup's settings: every control filled from its column and saved back, tax
// rates, page size and the coded radio groups, the custom invoice start number, the tab
// position across a restart, the register after a save, a save forced to fail, and loading
// the percentages, the font indicator, the page size repair and the logo.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "common/ModUtil.h"
#include "model/Invoice.h"
#include "model/InvoiceItem.h"
#include "model/ModDatabase.h"
#include "platform/PageGraphics.h"
#include "platform/Picture.h"
#include "printing/ModPrinting.h"
#include "setup/CompanySetupFixture.h"
#include "support/PrintedForm.h"

namespace {

// Ties a control's name to the table and column behind it, so the seeding, the check of the opened
// window, the typing and the check after Save can run over one list. The names are plain strings,
// so the compiler cannot catch a misspelt one.
struct Column {
    const char* control;
    const char* table;
    const char* column;
};

const char* const Info = "CompanyInfo";
const char* const Pref = "CompanyPreference";

// The text columns and their edit fields.
const Column kTexts[] = {
    {"EditFieldName", Info, "Name"},
    {"EditFieldPhone", Info, "Phone"},
    {"EditFieldFax", Info, "Fax"},
    {"EditFieldEmail", Info, "Email"},
    {"EditFieldWeb", Info, "Web"},
    {"EditFieldAddress", Info, "Address"},
    {"EditFieldCurrencySign", Pref, "CurrencySign"},
    {"EditFieldFinePrint", Pref, "fineprintReceipt"},
    {"EditFieldTaxCustomPaymentMethod", Pref, "CustomPaymentMethod"},
    {"EditFieldTaxCustomPaymentMethod2", Pref, "CustomPaymentMethod2"},
    {"EditFieldTax", Pref, "TaxName"},
    {"EditFieldTax2", Pref, "Tax2Name"},
    {"efCustomInvoiceName", Pref, "CustomInvoiceName"},
    {"efCustomShippmentTypeName", Pref, "CustomInvoiceShippmentName"},
};

// The flag columns and their check boxes.
const Column kChecks[] = {
    {"CheckBoxLoginRequire", Pref, "LoginEverySale"},
    {"CheckBoxAutoPrintReceipt", Pref, "AutoPrintReceipt"},
    {"CheckBoxTaxOption", Pref, "TaxOption1"},
    {"CheckBoxEnableSecondaryTax", Pref, "UseTax2"},
    {"cbPrintCompanyLogo", Pref, "PrintCompanyLogo"},
    {"cbPrintColor", Pref, "printColor"},
    {"cbPrintProductSize", Pref, "printSize"},
    {"cbShowColorColumn", Pref, "showColorColumn"},
    {"cbShowSizeColumn", Pref, "showSizeColumn"},
    {"cbFullScreenMode", Pref, "fullScreen"},
    {"cbManageQuitProgram", Pref, "managerQuitProgram"},
    {"cbUSBCashDrawer", Pref, "useCashDrawer"},
    {"cbAutoConfirmPayment", Pref, "AutoConfirmPayment"},
    {"cbDisableReprintMsg", Pref, "disableReprintMsg"},
    {"cbCashlessPaymentEditable", Pref, "cashlessPaymentEditable"},
    {"cbSearchDescription", Pref, "textSearchDescriptionEnabled"},
    {"cbSearchCode", Pref, "textSearchCodeEnabled"},
    {"cbSearchFamily", Pref, "textSearchFamilyEnabled"},
    {"cbSearchCategory", Pref, "textSearchCategoryEnabled"},
    {"cbSearchColor", Pref, "textSearchColorEnabled"},
    {"cbSearchSize", Pref, "textSearchSizeEnabled"},
    {"cbSearchCustomField1", Pref, "textSearchCustomField1Enabled"},
    {"cbSearchCustomField2", Pref, "textSearchCustomField2Enabled"},
    {"cbSearchCustomField3", Pref, "textSearchCustomField3Enabled"},
    {"cbClearScreenAfterCheckout", Pref, "ClearScreenAfterCheckOut"},
    {"cbShowPrintDialog", Pref, "ShowPrintDialog"},
    {"cbPrintDiscount", Pref, "ShowDiscountValue"},
    {"cbRoundInvoiceTotal", Pref, "roundInvoiceTotal"},
    {"cbHideDecimal", Pref, "hideDecimal"},
    {"cbPrintProductCode", Pref, "printProductCode"},
    {"cbPrintUnitPrice", Pref, "printUnitPrice"},
    {"cbPrintQuantity", Pref, "printQuantity"},
    {"cbRemindCustomerAttachment", Pref, "remindCustomerAttachment"},
    {"cbUseCustomInvoiceID", Pref, "useCustomInvoiceID"},
};

// The flag columns shown by a pair of radios: the one for true, then its partner.
struct Choice {
    // This radio is expected on when the column is true and offRadio when it is false; the test
    // checks both, so a pair with both radios on, or neither, fails.
    const char* onRadio;
    const char* offRadio;
    // There is no table here because the loops read and write these columns in CompanyPreference.
    const char* column;
};
const Choice kChoices[] = {
    {"rbPrintRowHeightLoose", "rbPrintRowHeightTight", "printRowHeightLoose"},
    {"rbBarcodeSetting2", "rdBarcodeSetting1", "DontShowProductWindowForBarcode"},
    {"rbShortcutSettingAddProduct", "rdShortcutSettingShowProductInfoWindow",
     "DontShowProductWindowForShortcut"},
    {"rbSearchSettingAddProduct", "rdSearchSettingShowProductInfoWindow", "DontShowProductWindowForSearch"},
    {"rbSearchAuto", "rbSearchOnEnter", "autoSearchStart"},
    {"radioDBBehaviorProductMarkAsDeleted", "radioDBBehaviorProductDeleteTheRecord",
     "dbBehavior_ProductDelete_MarkDelete"},
};

// Unlike the two groups below, the page size is stored as text ("A4", "A5", "RECEIPT"), so a
// position in this list carries no code.
const QStringList kPageRadios = {"RadioButtonA4", "RadioButtonA5", "RadioButtonReceipt"};
// The position in the list is the code stored in InvoiceType: 0 Invoice, 1 Ticket, 2 Custom. The
// tests index the list with that code, so reordering it breaks them.
const QStringList kInvoiceTypeRadios = {"RadioButtonInvoiceTypeInvoice", "RadioButtonInvoiceTypeTicket",
                                        "RadioButtonInvoiceTypeCustom"};
// The position is the stored InvoiceShippmentType code, 0 to 2, and must stay in step with it just
// as above.
const QStringList kShipmentRadios = {"rbInvoiceShippmentTypeShipTo", "rbInvoiceShippmentTypeSoldTo",
                                     "rbInvoiceShippmentTypeCustom"};

// Makes a plain one-colour picture of a given size. The logo tests compare sizes and not pixels,
// so the colour has no influence on them.
QImage picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    return image;
}

// Adds two shorthands to the company setup fixture, whose store() and stored() work on the
// database, while open(), save() and closeWindow() drive the window. A test seeds rows first and
// opens afterwards, since the controls are filled on opening.
class CompanySettingsTest : public CompanySetupTest {
  protected:
    // The selected radios of a group, by name.
    QStringList selected(const QStringList& radios) {
        // Collects the whole set of radios that are on, not just the first. Comparing it with a
        // one-name list therefore also fails when two radios are on at once, and an empty result
        // means no choice.
        QStringList out;
        for (const QString& name : radios)
            if (radio(name)->value())
                out << name;
        return out;
    }
    // Reads a CompanyPreference column as a number; for the tax columns that is the stored
    // multiplier, such as 1.075, and not the percentage.
    double storedDouble(const char* column) { return stored(Pref, column).toDouble(); }
};

// Two passes with opposite values: each control shows its seeded column, and Save writes the
// control's new value back into the same column.
TEST_F(CompanySettingsTest, EveryControlShowsItsColumnAndSaveWritesItBack) {
    // A control stuck at one value could pass with one seed but not with both. The second pass
    // seeds its own values over what the first one saved, so it does not build on the first pass's
    // results.
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag ? "flags seeded on" : "flags seeded off");
        // The mark differs between passes, so text left from the first cannot pass for the
        // second's. With the column name added, as in "a-Phone 'q'", two fields that swapped
        // columns are noticed too, and the apostrophes must survive the trip through the database.
        const QString mark = flag ? "a" : "b";
        for (const Column& c : kTexts)
            store(c.table, c.column, mark + "-" + c.column + " 'q'");
        store(Pref, "InvoicePrefix", mark + "'");
        for (const Column& c : kChecks)
            store(c.table, c.column, flag);
        for (const Choice& c : kChoices)
            store(Pref, c.column, flag);
        // Tax rates are stored as multipliers, 1 plus the percentage over 100: 1.075 is 7.5 %, 1.0
        // is no tax, and 0.9 is -10 %.
        store(Pref, "TaxRate", flag ? 1.075 : 1.0);
        store(Pref, "Tax2Rate", flag ? 1.0825 : 0.9);
        store(Pref, "printMargin", flag ? 12 : 0);
        store(Pref, "InvoiceFontSizeAdjustment", flag ? 7 : -2); // 7: an earlier version's, past the steps
        store(Pref, "pageSize", flag ? "A5" : "RECEIPT");
        store(Pref, "InvoiceType", flag ? 1 : 2);
        store(Pref, "InvoiceShippmentType", flag ? 2 : 0);
        // The next custom invoice number is not a preference column, so it is seeded through its
        // own setter.
        ModDatabase::setCustomInvoiceID(flag ? 1001 : 7);

        open();
        for (const Column& c : kTexts)
            EXPECT_EQ(field(c.control)->text(), mark + "-" + c.column + " 'q'") << c.control;
        EXPECT_EQ(field("EditFieldInvoicePrefix")->text(), mark + "'");
        for (const Column& c : kChecks)
            EXPECT_EQ(box(c.control)->value(), flag) << c.control;
        for (const Choice& c : kChoices) {
            EXPECT_EQ(radio(c.onRadio)->value(), flag) << c.onRadio;
            EXPECT_EQ(radio(c.offRadio)->value(), !flag) << c.offRadio;
        }
        // The field shows (multiplier - 1) * 100, so 1.0825 gives "8.25" and 0.9 gives "-10". The
        // exact text matters: a plain subtraction such as 1.075 - 1 leaves binary noise that must
        // not reach the field.
        EXPECT_EQ(field("EditFieldTaxRate")->text(), flag ? "7.5" : "0");
        EXPECT_EQ(field("EditFieldTaxRate2")->text(), flag ? "8.25" : "-10");
        EXPECT_EQ(field("efCustomInvoiceMargin")->text(), flag ? "12" : "0");
        // The seeded 7 lies above the highest step and is shown as 2, while -2 is shown as it is.
        // The word beside it follows the sign.
        EXPECT_EQ(label("stFontSizeAdjustment")->text(), flag ? "2" : "-2");
        EXPECT_EQ(label("stFontIndicator")->text(), flag ? "bigger" : "smaller");
        EXPECT_EQ(selected(kPageRadios), QStringList{flag ? "RadioButtonA5" : "RadioButtonReceipt"});
        EXPECT_EQ(selected(kInvoiceTypeRadios), QStringList{kInvoiceTypeRadios[flag ? 1 : 2]});
        EXPECT_EQ(selected(kShipmentRadios), QStringList{kShipmentRadios[flag ? 2 : 0]});
        EXPECT_EQ(field("EditFieldInvoiceStartNumber")->text(), flag ? "1001" : "7")
            << "the counter, whether or not custom numbers are on";
        // Nothing has been saved yet in this pass, so these globals must already match the seeded
        // row once the window is open.
        EXPECT_EQ(Prefs::Pref_InvoiceType, flag ? 1 : 2);
        EXPECT_EQ(Prefs::Pref_ShippmentType, flag ? 2 : 0);
        EXPECT_EQ(Prefs::Pref_dbBehavior_ProductDelete_MarkDelete, flag);

        // The opposite value in every control, then Save.
        const QString typed = flag ? "x" : "y";
        for (const Column& c : kTexts)
            field(c.control)->setText(typed + "-" + c.column);
        field("EditFieldInvoicePrefix")->setText(typed + "P");
        for (const Column& c : kChecks)
            box(c.control)->setValue(!flag);
        // Turns on the partner of the radio now selected instead of turning that one off, as a
        // user would. With flag true, offRadio is set and the column must be saved as false.
        for (const Choice& c : kChoices)
            radio(flag ? c.offRadio : c.onRadio)->setValue(true);
        field("EditFieldTaxRate")->setText(flag ? "5" : "12.5");
        // The "2,25" has a decimal comma and must be stored as 1.0225, the same as "2.25" would
        // be.
        field("EditFieldTaxRate2")->setText(flag ? "0" : "2,25");
        field("efCustomInvoiceMargin")->setText(flag ? "30" : "4");
        // The font step is held in a label, not an edit field; Save takes the number from its
        // text, so the test sets the text directly.
        label("stFontSizeAdjustment")->setText(flag ? "-1" : "2");
        radio(flag ? "RadioButtonA4" : "RadioButtonA5")->setValue(true);
        radio(kInvoiceTypeRadios[flag ? 0 : 1])->setValue(true);
        radio(kShipmentRadios[flag ? 1 : 2])->setValue(true);
        // Both passes type 5000, but the first has just unticked cbUseCustomInvoiceID, so there
        // the number must be ignored and the counter stay at 1001.
        field("EditFieldInvoiceStartNumber")->setText("5000");
        // A refused or failed save would make the column checks below meaningless, so the test
        // stops here if the message differs.
        ASSERT_EQ(save(), QStringList{"Company Saved"});

        for (const Column& c : kTexts)
            EXPECT_EQ(stored(c.table, c.column).toString(), typed + "-" + c.column) << c.column;
        EXPECT_EQ(stored(Pref, "InvoicePrefix").toString(), typed + "P");
        for (const Column& c : kChecks)
            EXPECT_EQ(stored(c.table, c.column).toBool(), !flag) << c.column;
        for (const Choice& c : kChoices)
            EXPECT_EQ(stored(Pref, c.column).toBool(), !flag) << c.column;
        // The typed percentage goes back to a multiplier: "5" becomes 1 + 5 / 100 = 1.05, "12.5"
        // becomes 1.125, and "0" becomes 1.0.
        EXPECT_DOUBLE_EQ(storedDouble("TaxRate"), flag ? 1.05 : 1.125);
        EXPECT_DOUBLE_EQ(storedDouble("Tax2Rate"), flag ? 1.0 : 1.0225);
        EXPECT_EQ(stored(Pref, "printMargin").toInt(), flag ? 30 : 4);
        EXPECT_EQ(stored(Pref, "InvoiceFontSizeAdjustment").toInt(), flag ? -1 : 2);
        EXPECT_EQ(stored(Pref, "pageSize").toString(), flag ? "A4" : "A5");
        EXPECT_EQ(stored(Pref, "InvoiceType").toInt(), flag ? 0 : 1);
        EXPECT_EQ(stored(Pref, "InvoiceShippmentType").toInt(), flag ? 1 : 2);
        // The second pass ticks custom numbers on: the typed start number becomes the counter.
        EXPECT_EQ(ModDatabase::getCustomInvoiceID(), flag ? 1001 : 5000);
        EXPECT_EQ(stored(Pref, "drawerDeviceName").toString(), "usbserial") << "no control writes it";
        // The reload took the saved row.
        EXPECT_EQ(Prefs::CompanyName, typed + "-Name");
        // The register reads its settings from globals, so a save has to refresh them as well as
        // the rows.
        EXPECT_EQ(Prefs::Pref_UseCashdrawer, !flag);
        // The next pass needs a newly opened window to show the rows it seeds.
        closeWindow();
    }
}

TEST_F(CompanySettingsTest, TaxRatesAreTypedPercentages) {
    // One typed primary rate and its outcome. A stored value of 0 can stand for a refusal because
    // an accepted rate of no tax is stored as 1.0, not 0.
    struct Case {
        const char* typed;
        double stored; // 0: refused
        // The default starts with a quotation mark, which tells the loop to put the typed text in
        // front of it. A refusal that starts with a space is appended to the field's name as it
        // is.
        const char* refusal = "\" is not a number.";
    };
    // An empty field counts as 0 %, and a trailing percent sign is allowed, but other trailing
    // text is not. A number out of range gets the range message, except that huge ones such as
    // 1e26 and 1e999 are reported as not being numbers.
    const Case cases[] = {
        {"7.5", 1.075},
        {"7,5", 1.075},
        {"7.5 %", 1.075},
        {"", 1.0},
        {"150", 2.5},
        {"abc", 0},
        {"7.5x", 0},
        {"nan", 0},
        {"-5", 0, " must be between 0 and 1,000."},
        {"1000.5", 0, " must be between 0 and 1,000."},
        {"1e26", 0},
        {"1e999", 0},
    };
    open();
    for (const Case& c : cases) {
        // Puts back a rate that none of the cases produces. After a refusal 1.2 must still be
        // there, and after an accepted case it must be gone, so an earlier case's result cannot
        // hide a mistake.
        store(Pref, "TaxRate", 1.2);
        field("EditFieldTaxRate")->setText(c.typed);
        // The name changes with the case, so finding it in CompanyInfo shows that a refused rate
        // still let other fields be written.
        field("EditFieldName")->setText(QString("Shop ") + c.typed);
        const QStringList shown = save();
        if (c.stored == 0) {
            // For "abc" this builds "Primary tax rate" + " \"abc\" is not a number."; for "-5" it
            // is "Primary tax rate" + " must be between 0 and 1,000.".
            const QString refusal = QString(c.refusal).startsWith('"') ? QString(" \"") + c.typed + c.refusal
                                                                       : QString(c.refusal);
            EXPECT_EQ(shown, QStringList{"Primary tax rate" + refusal});
            EXPECT_DOUBLE_EQ(storedDouble("TaxRate"), 1.2) << c.typed;
            EXPECT_NE(stored(Info, "Name").toString(), QString("Shop ") + c.typed) << "nothing is saved";
        } else {
            EXPECT_EQ(shown, QStringList{"Company Saved"}) << c.typed;
            EXPECT_DOUBLE_EQ(storedDouble("TaxRate"), c.stored) << c.typed;
        }
    }
    // The last case left a refused text in the primary field. It has to be valid again, or its
    // message would come instead of the one for the secondary rate.
    field("EditFieldTaxRate")->setText("8");
    field("EditFieldTaxRate2")->setText("two");
    EXPECT_EQ(save(), QStringList{"Secondary tax rate \"two\" is not a number."});
    // An empty secondary rate is accepted as the primary one is, which lets the save get as far as
    // the margin.
    field("EditFieldTaxRate2")->setText("");
    field("efCustomInvoiceMargin")->setText("wide");
    EXPECT_EQ(save(), QStringList{"Margin \"wide\" is not a number."});
    // One past the nine-digit limit. Such a number gets this wider range message, while a smaller
    // one such as 1000 is told about the limit of 60 points.
    field("efCustomInvoiceMargin")->setText("1000000000");
    EXPECT_EQ(save(), QStringList{"Margin must be between -999,999,999 and 999,999,999."});
    // Still the value set by the last case: the valid 8 % was typed in three saves that were
    // refused for another field, and none of them stored it.
    EXPECT_DOUBLE_EQ(storedDouble("TaxRate"), 1.2);
}

TEST_F(CompanySettingsTest, RadioGroupsWithoutAChoice) {
    // Codes outside the groups select nothing, and a save keeps them.
    store(Pref, "InvoiceType", 3);
    store(Pref, "InvoiceShippmentType", -1);
    store(Pref, "pageSize", "Letter");
    // Set to a size other than the "Letter" in the row, so that it shows whether opening
    // overwrites the global.
    Prefs::Pref_PageSize = "A5";
    open();
    EXPECT_TRUE(selected(kInvoiceTypeRadios).isEmpty());
    EXPECT_TRUE(selected(kShipmentRadios).isEmpty());
    EXPECT_TRUE(selected(kPageRadios).isEmpty());
    EXPECT_EQ(Prefs::Pref_InvoiceType, 3);
    EXPECT_EQ(Prefs::Pref_ShippmentType, -1);
    EXPECT_EQ(Prefs::Pref_PageSize, "A5") << "an unknown size leaves the global alone";
    EXPECT_EQ(stored(Pref, "pageSize").toString(), "Letter") << "and is not repaired";
    // With no radio on, the groups behave differently: the two coded columns keep their numbers, 3
    // and -1, while the page size is overwritten with empty text.
    ASSERT_EQ(save(), QStringList{"Company Saved"});
    EXPECT_EQ(stored(Pref, "InvoiceType").toInt(), 3);
    EXPECT_EQ(stored(Pref, "InvoiceShippmentType").toInt(), -1);
    EXPECT_EQ(stored(Pref, "pageSize").toString(), "") << "no size chosen stores empty text";
    closeWindow();

    // The next opening repairs the empty size to A4.
    open();
    EXPECT_EQ(selected(kPageRadios), QStringList{"RadioButtonA4"});
    EXPECT_EQ(Prefs::Pref_PageSize, "A4");
    EXPECT_EQ(stored(Pref, "pageSize").toString(), "A4");
    closeWindow();

    // The mixed-case spelling must still find its radio. Opening leaves the global as the row has
    // it, and the next save turns the row into capitals.
    store(Pref, "pageSize", "Receipt");
    open();
    EXPECT_EQ(selected(kPageRadios), QStringList{"RadioButtonReceipt"});
    EXPECT_EQ(Prefs::Pref_PageSize, "Receipt");
    radio("RadioButtonReceipt")->setValue(true);
    ASSERT_EQ(save(), QStringList{"Company Saved"});
    EXPECT_EQ(stored(Pref, "pageSize").toString(), "RECEIPT") << "stored in capitals";
}

TEST_F(CompanySettingsTest, CustomInvoiceStartNumber) {
    // One attempt to set the start number. The text in what serves twice: it labels a failure, and
    // it is typed as the company name to show whether the save went through.
    struct Case {
        const char* what;
        int highestInvoice; // 0: no invoice
        bool ticked;
        const char* typed;
        bool accepted;
    };
    // A ticked number must be above the highest invoice ID: with 40 present, 40 is refused and 41
    // is taken. Unticked, even 3 passes, because the number is not used.
    const Case cases[] = {
        {"no invoices, 1", 0, true, "1", true},
        {"no invoices, empty", 0, true, "", false},
        {"equal to the highest", 40, true, "40", false},
        {"one above the highest", 40, true, "41", true},
        {"not ticked", 40, false, "3", true},
    };
    // Raised before each save, so the position in the window differs from the one stored by an
    // earlier case.
    int tab = 0;
    for (const Case& c : cases) {
        // Earlier cases' invoices must go, since the highest ID in the table decides what is
        // accepted.
        db().sqlExecute("delete from Invoice");
        if (c.highestInvoice > 0)
            db().sqlExecute("insert into Invoice (ID) values (?)", {c.highestInvoice});
        db().commit();
        // A counter value that no case types, so an unwanted change to it shows.
        ModDatabase::setCustomInvoiceID(900);
        store(Pref, "useCustomInvoiceID", false);
        open();
        box("cbUseCustomInvoiceID")->setValue(c.ticked);
        field("EditFieldInvoiceStartNumber")->setText(c.typed);
        field("EditFieldName")->setText(c.what);
        tabs()->setValue(++tab); // a tab no earlier case stored
        const QStringList shown = save();
        EXPECT_EQ(shown, QStringList{c.accepted ? "Company Saved" : "Invalid Invoice Start Number"})
            << c.what;
        // The counter moves only when the save is accepted and the box is ticked: "41" ticked
        // gives 41, while "3" unticked leaves 900.
        const int counter = c.accepted && c.ticked ? QString(c.typed).toInt() : 900;
        EXPECT_EQ(ModDatabase::getCustomInvoiceID(), counter) << c.what;
        // Compares two yes-or-no answers: the name must be stored after an accepted save and must
        // not be after a refused one. This works because each case has a different name.
        EXPECT_EQ(stored(Info, "Name").toString() == c.what, c.accepted) << c.what;
        // The same test for the tab. The second case is refused on tab 2 while the first case's 1
        // is stored, so the two must differ.
        EXPECT_EQ(stored("PosSetting", "CompanySettingTabPosition").toInt() == tabs()->value(), c.accepted)
            << "a refused number writes no register setting either: " << c.what;
        closeWindow();
    }
}

TEST_F(CompanySettingsTest, TabPositionSurvivesARestart) {
    open();
    EXPECT_EQ(tabs()->value(), 0);
    tabs()->setValue(6);
    closeWindow();
    open();
    EXPECT_EQ(tabs()->value(), 6) << "kept for the run without a save";
    // The position outlives closing the window without this, but a restart reads it from the
    // database, where the save puts it.
    ASSERT_EQ(save(), QStringList{"Company Saved"});
    closeWindow();
    ASSERT_TRUE(restartApp());
    EXPECT_EQ(Prefs::Pref_CompanySettingTabPosition, 6);
    open();
    EXPECT_EQ(tabs()->value(), 6);

    // Opening on the Language tab lists the printed words at once.
    tabs()->setValue(9);
    closeWindow();
    open();
    EXPECT_EQ(tabs()->value(), 9);
    // The list must be filled on opening, since no tab change happens here that could fill it
    // later.
    EXPECT_EQ(words()->rowCount(), 17);
}

TEST_F(CompanySettingsTest, OpenedFromTheRegisterAndSavedTheRegisterUsesTheNewSettingsAtOnce) {
    loginRoot();
    // The second tax line starts out hidden, which gives the later check that it appears its
    // meaning.
    EXPECT_TRUE(pos().controlWidget("StaticTextTax2Name")->isHidden());
    bool flagWhileOpen = false;
    // The register opens the setup as a modal window, so the call below does not return until it
    // closes. The driver must be installed beforehand and does its work while the window is up.
    platform::ModalSeam::setDriver([&](QWidget* window) {
        auto* setup = qobject_cast<WindowCompanySetup*>(window);
        ASSERT_NE(setup, nullptr);
        // Has to be sampled in here, because the register clears the flag again by the time its
        // handler returns.
        flagWhileOpen = pos().isCompanyWindowOpening;
        EXPECT_EQ(setup->windowTitle(), "Company setup");
        EXPECT_EQ(setup->control<platform::StaticText>("StaticTextCompanyName")->text(), "Company");
        setup->control<platform::EditField>("EditFieldTax")->setText("VAT");
        setup->control<platform::EditField>("EditFieldTax2")->setText("Levy");
        setup->control<platform::EditField>("EditFieldTaxRate")->setText("20");
        setup->control<platform::CheckBox>("CheckBoxEnableSecondaryTax")->setValue(true);
        // A real click on Save.
        QTest::mouseClick(setup->control<platform::PushButton>("PushButtonSave"), Qt::LeftButton);
        // Save leaves the window open; without this the modal call would not come back.
        setup->PushButtonCancel_Action();
    });
    pos().cmdCompanySetup_MouseUp(0, 0);
    EXPECT_TRUE(flagWhileOpen);
    EXPECT_FALSE(pos().isCompanyWindowOpening);
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"Company Saved"});
    // Read right after the window closes, with no restart or new login, so the register itself
    // must have taken over the new names.
    EXPECT_EQ(pos().control<platform::StaticText>("StaticTextTaxName")->text(), "VAT");
    EXPECT_EQ(pos().control<platform::StaticText>("StaticTextTax2Name")->text(), "Levy");
    EXPECT_FALSE(pos().controlWidget("StaticTextTax2Name")->isHidden());
    EXPECT_DOUBLE_EQ(Prefs::Pref_TaxRate, 1.2);
}

TEST_F(CompanySettingsTest, ASaveForcedToFailChangesNoRowAndNoGlobal) {
    // The table whose update is made to fail, and the text the database raises, which must reach
    // the user.
    struct Case {
        const char* table;
        const char* message;
    };
    // These are the tables a save writes to. Blocking them one at a time makes the save fail at
    // different points, so rows written before the failure have to be rolled back too.
    const Case cases[] = {
        {"CompanyPreference", "preferences locked"},
        {"CompanyInfo", "company locked"},
        {"PosSetting", "register settings locked"},
        {"InvoiceNumber", "counter locked"},
    };
    // The highest invoice is 3, so the start number 50 typed below passes its check and the save
    // gets as far as the database.
    db().sqlExecute("insert into Invoice (ID) values (3)");
    db().commit();
    ModDatabase::setCustomInvoiceID(10);
    for (const Case& c : cases) {
        // The trigger aborts an update of the table. SQLite reports this as error 19, a constraint
        // failure, together with the given message.
        db().sqlExecute(
            QString("create trigger fail_save before update on %1 begin select raise(abort, '%2'); end")
                .arg(c.table, c.message));
        db().commit();
        // Brings the globals in line with the rows, so that the values noted below are a fair
        // measure of what the failed save changed.
        app().loadVariables();
        const QStringList companyBefore = rows("select * from CompanyInfo");
        const QStringList prefsBefore = rows("select * from CompanyPreference");
        const QStringList posBefore = rows("select * from PosSetting");
        const QString nameBefore = Prefs::CompanyName;
        const double rateBefore = Prefs::Pref_TaxRate;
        const int typeBefore = Prefs::Pref_InvoiceType;

        open();
        // The edits reach every blocked table: the name goes to CompanyInfo, the rate, type and
        // tick to CompanyPreference, the tab to PosSetting, and the number 50 to the counter.
        field("EditFieldName")->setText("Renamed");
        field("EditFieldTaxRate")->setText("19");
        radio("RadioButtonInvoiceTypeCustom")->setValue(true);
        box("cbUseCustomInvoiceID")->setValue(true);
        field("EditFieldInvoiceStartNumber")->setText("50");
        tabs()->setValue(4);
        EXPECT_EQ(save(), QStringList{QString("Database Error: 19\n\n") + c.message}) << c.table;
        EXPECT_EQ(rows("select * from CompanyInfo"), companyBefore) << c.table;
        EXPECT_EQ(rows("select * from CompanyPreference"), prefsBefore) << c.table;
        EXPECT_EQ(rows("select * from PosSetting"), posBefore) << c.table;
        EXPECT_EQ(ModDatabase::getCustomInvoiceID(), 10) << c.table;
        EXPECT_EQ(Prefs::CompanyName, nameBefore);
        EXPECT_DOUBLE_EQ(Prefs::Pref_TaxRate, rateBefore);
        EXPECT_EQ(Prefs::Pref_InvoiceType, typeBefore);
        closeWindow();
        // The next case creates a trigger of the same name, which would fail while this one
        // exists.
        db().sqlExecute("drop trigger fail_save");
        db().commit();
    }
    // Nothing of the failed saves waits for a later commit.
    ModDatabase::addUserEvent(0, QString());
    // The event above is written and committed on the same database, so a leftover "Renamed" would
    // have been made permanent with it and would show here.
    EXPECT_EQ(stored(Info, "Name").toString(), "Company Name");
}

TEST_F(CompanySettingsTest, LogoThumbnailsAndTheStoredLogo) {
    struct Case {
        QSize picture;
        QSize thumbnail;
    };
    // The thumbnail fits a box of 160 by 150 and keeps its proportions: 400 x 200 shrinks by 0.4
    // to 160 x 80, 200 x 400 by 0.375 to 75 x 150, and 300 x 300 by 0.5 to 150 x 150.
    const Case cases[] = {{{400, 200}, {160, 80}}, {{200, 400}, {75, 150}}, {{300, 300}, {150, 150}}};
    for (const Case& c : cases) {
        store(Info, "Logo", platform::pictureToJpeg(picture(c.picture.width(), c.picture.height())));
        open();
        EXPECT_EQ(w().control<platform::ImageWell>("ImageWellLogo")->image().size(), c.thumbnail);
        EXPECT_TRUE(box("cbPrintCompanyLogo")->isEnabled());
        closeWindow();
    }
    // Showing the stored logos must leave no temporary picture behind in the system's folder.
    EXPECT_TRUE(QDir::temp().entryList({"Temp_Image.jpg"}).isEmpty());

    // A picked logo is stored with Save; no logo clears the stored one.
    store(Info, "Logo", QByteArray());
    // The row was changed behind the program's back, so the global logo is reloaded to match
    // before the window opens.
    app().loadVariables();
    open();
    EXPECT_FALSE(box("cbPrintCompanyLogo")->isEnabled());
    EXPECT_FALSE(w().control<platform::ImageWell>("ImageWellLogo")->hasImage());
    const QString file = QDir(folder()).filePath("logo.png");
    ASSERT_TRUE(picture(320, 100).save(file));
    // The answer must be waiting before the click, which opens the file dialog and takes it.
    platform::FileDialogSeam::queueAnswer(file);
    w().StaticText1_MouseDown(0, 0);
    EXPECT_TRUE(box("cbPrintCompanyLogo")->isEnabled());
    EXPECT_FALSE(box("cbPrintCompanyLogo")->value()) << "enabled, not ticked";
    // The picked picture is in the global at full size before any save; the thumbnail is for
    // display.
    EXPECT_EQ(Prefs::CompanyLogo.size(), QSize(320, 100));
    ASSERT_EQ(save(), QStringList{"Company Saved"});
    EXPECT_EQ(platform::pictureFromBytes(stored(Info, "Logo").toByteArray()).size(), QSize(320, 100));
    // A logo that cannot be written as JPEG (too wide for it) leaves the stored one, and says so.
    Prefs::CompanyLogo = picture(70000, 1);
    // JPEG keeps the width in 16 bits, so 70000 is past its maximum of 65535. The warning comes
    // first, and the rest of the save still goes through.
    EXPECT_EQ(save(), (QStringList{"The company logo could not be stored; the logo stored before is kept.",
                                   "Company Saved"}));
    EXPECT_EQ(platform::pictureFromBytes(stored(Info, "Logo").toByteArray()).size(), QSize(320, 100));
    EXPECT_EQ(Prefs::CompanyLogo.size(), QSize(320, 100)) << "the reload takes the stored logo";
    // An empty global logo is how removal is expressed: Save then clears the stored bytes, unlike
    // the failed conversion above, which keeps them.
    Prefs::CompanyLogo = QImage();
    ASSERT_EQ(save(), QStringList{"Company Saved"});
    EXPECT_TRUE(stored(Info, "Logo").toByteArray().isEmpty());
    EXPECT_TRUE(Prefs::CompanyLogo.isNull());
}

TEST_F(CompanySettingsTest, FallbackLogoFileWhenNoneIsStored) {
    ASSERT_TRUE(picture(300, 100).save(QDir(folder()).filePath("Data/Image/Logo.jpg")));
    store(Pref, "PrintCompanyLogo", true);
    open();
    // The width sets the scale: 300 x 100 shrinks by 160 / 300, and the height of 53.3 becomes 53.
    EXPECT_EQ(w().control<platform::ImageWell>("ImageWellLogo")->image().size(), QSize(160, 53));
    EXPECT_FALSE(box("cbPrintCompanyLogo")->isEnabled()) << "the file is not the company's logo";
    // The tick still follows its column although the box is disabled.
    EXPECT_TRUE(box("cbPrintCompanyLogo")->value());
    ASSERT_EQ(save(), QStringList{"Company Saved"});
    EXPECT_TRUE(stored(Info, "Logo").toByteArray().isEmpty()) << "the file is never stored";
}

TEST_F(CompanySettingsTest, ProductFieldNamesCaptionTheSearchBoxes) {
    // The captions are taken from these globals on opening, so they are set first. "COLOR" in
    // capitals is shown as "Color", and a field without a new name, such as Family, keeps its
    // caption.
    Prefs::Pref_NewColorName = "COLOR";
    Prefs::Pref_NewSizeName = "Fit";
    Prefs::Pref_ProductCustomizeField1 = "Season";
    open();
    EXPECT_EQ(box("cbSearchColor")->caption(), "Color");
    EXPECT_EQ(box("cbSearchSize")->caption(), "Fit");
    EXPECT_EQ(box("cbSearchCustomField1")->caption(), "Season");
    EXPECT_EQ(box("cbSearchFamily")->caption(), "Family");
}

} // namespace

// The print margin typed by keys: a margin that would leave a page invoice on A5 paper too little
// room for its columns, or that is no whole number of points, is refused on Save, with a message
// and nothing stored; one it takes is stored, and the invoice printed with it on A4 keeps every
// word whole and apart: the unit price clear of the colour, the size whole, the headings and
// "Created" printed.
TEST_F(CompanySettingsTest, TheMarginTypedByKeysIsBoundAndAnInvoicePrintsWholeWithIt) {
    // A known margin that differs from what is typed below, so a refused save can be seen to leave
    // it alone.
    store(Pref, "printMargin", 2);
    open();
    QLineEdit* margin = field("efCustomInvoiceMargin")->lineEdit();
    // Replaces the text by key presses, selecting and deleting the old one first, so the field
    // handles the input as it would a user's, which setText() would bypass.
    const auto type = [&](const char* text) {
        margin->setFocus();
        QTest::keyClick(margin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(margin, Qt::Key_Backspace);
        QTest::keyClicks(margin, text);
    };
    // A fraction is refused, in either decimal convention, rather than rounded without a word.
    const std::pair<const char*, const char*> refusals[] = {
        {"61", "Margin must be between 0 and 60 points."},
        {"-5", "Margin must be between 0 and 60 points."},
        {"1000", "Margin must be between 0 and 60 points."},
        {"30.5", "Margin \"30.5\" is not a whole number of points."},
        {"30,5", "Margin \"30,5\" is not a whole number of points."},
    };
    for (const auto& [refused, message] : refusals) {
        type(refused);
        EXPECT_EQ(save(), QStringList{message}) << refused;
        EXPECT_EQ(stored(Pref, "printMargin").toInt(), 2) << refused;
        EXPECT_EQ(margin->text(), refused) << "the typed text stays to be mended";
    }
    type("40");
    ASSERT_EQ(save(), QStringList{"Company Saved"});
    EXPECT_EQ(stored(Pref, "printMargin").toInt(), 40);
    // Printing takes the margin from this global, so the invoice below is worth checking only if
    // the save has refreshed it.
    ASSERT_EQ(Prefs::Pref_PrintMargin, 40);

    // An invoice with the columns of colour and size, its unit price of five digits.
    Prefs::Pref_PageSize = "A4";
    Prefs::Pref_PrintProductColor = Prefs::Pref_PrintProductSize = true;
    Prefs::Pref_PrintUnitPrice = Prefs::Pref_PrintQuantity = Prefs::Pref_PrintProductCode = true;
    // A print dialog would wait for an answer that nobody gives here.
    Prefs::Pref_ShowPrintDialog = false;
    db().sqlExecute("insert into Product (ID, Description, Color, Size, sizeColorMatrixEnabled) values "
                    "(71, 'Jacka', ?, 'XL / 54', 0)",
                    {QString::fromUtf8("Mörkblå/Ljusblå")});
    db().commit();
    Invoice inv;
    inv.InvoiceType = 0;
    // The sums agree with the single line below: 2 x 12345.5 = 24691.
    inv.InvoiceSubTotal = inv.InvoiceTotal = inv.PaymentAmount = 24691;
    inv.CreationDate = "2026-03-05 14:30:00";
    inv.UserID = 1;
    ASSERT_TRUE(ModDatabase::addInvoice(inv, 900));
    InvoiceItem item;
    item.InvoiceID = 900;
    item.ProductID = 71;
    item.ProductCode = "JK-5512";
    item.ProductDescription = QString::fromUtf8("Vinterjacka med avtagbar huva och fleecefoder");
    item.qty = 2;
    item.SellingPrice = 12345.5;
    item.LineTotal = 24691;
    item.discountString = "0";
    ASSERT_TRUE(ModDatabase::addInvoiceItem(item));
    // The folder and the PDF in it are deleted when the test ends, which is why a copy is made
    // below if one is wanted.
    QTemporaryDir out;
    platform::PrintSeam::sendToPdf(out.path());
    ModPrinting::printStoredInvoice(0, 900, 0);
    // The list is fetched before the seam is switched off.
    const QStringList files = platform::PrintSeam::pdfFiles();
    platform::PrintSeam::deactivate();
    ASSERT_EQ(files.size(), 1);
    // Kept for a look when the test run names a folder for them.
    if (const QString keep = qEnvironmentVariable("TILLVIK_TEST_ARTIFACTS");
        !keep.isEmpty() && QDir().mkpath(keep))
        QFile::copy(files[0], QDir(keep).filePath("setup-margin-40-invoice.pdf"));
    // Formatted by the same function the printing code offers, so the expected text follows its
    // number format instead of repeating it here.
    const QString price = ModPrinting::amountText(12345.5);
    EXPECT_EQ(
        printedFormFaults(files[0], {price, ModPrinting::amountText(24691), "XL", "54",
                                     QString::fromUtf8("Mörkblå/Ljusblå"), "Unit Price", "Size", "Created"}),
        QStringList{});
}
