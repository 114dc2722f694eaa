// The register window's opening: product field labels, the first-login note, the search list's
// columns, captions, discount presets, the version, the sale objects and the first layout.
#include <QCoreApplication>
#include <QStringList>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModLang.h"
#include "model/Product.h"
#include "model/RegisterLine.h"
#include "platform/ListBox.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "register/PosWindow_Behaviour.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

namespace {

// The shop's label while it still equals the column default is shown in the user's language.
QString fieldLabel(const QString& setting, const QString& columnDefault, const QString& localised) {
    return setting == columnDefault ? localised : setting;
}

// A discount preset's caption: the number without trailing zeros and "%", or "Empty".
QString presetCaption(double preset) {
    return preset > 0 ? QString::number(preset, 'g', 15) + "%" : QStringLiteral("Empty");
}

// The application's version as major.minor.revision; a version of the application object
// without a revision counts it as 0.
QString versionText() {
    QStringList parts = QCoreApplication::applicationVersion().split('.', Qt::SkipEmptyParts);
    if (parts.isEmpty() && App::instance())
        parts = QString::number(App::instance()->AppVersion, 'f', 1).split('.');
    QStringList numbers;
    for (int i = 0; i < 3; ++i)
        numbers << QString::number(i < parts.size() ? parts[i].toInt() : 0);
    return numbers.join('.');
}

int countOf(platform::Database& db, const QString& sql, const QVariantList& params = {}) {
    auto rs = db.sqlSelect(sql, params);
    return rs && !rs->eof() ? rs->field("num").integerValue() : -1;
}

} // namespace

void PosWindow::Event_Open() {
    platform::Database* db =
        App::instance() && App::instance()->posDB ? App::instance()->posDB.get() : nullptr;

    // 1. The renameable product field labels.
    if (db) {
        if (auto rs = db->sqlSelect("Select * from CompanyPreference"); rs && !rs->eof())
            Prefs::setProductFieldNames(*rs);
    }

    // 2. The first-login note: only while root still has the installation's root password
    // and no other user exists.
    showControl(*this, "StaticTextLoginNote", false);
    if (db) {
        if (App::instance()->rootHasDefaultPassword())
            showControl(*this, "StaticTextLoginNote", true);
        if (countOf(*db, "Select count(*) as num from User where login <> 'root'") > 0)
            showControl(*this, "StaticTextLoginNote", false);
    }

    // 3. The search list's colour and size columns.
    const QString colorWidth = Prefs::Pref_ShowColorColumn ? "50" : "0";
    const QString sizeWidth = Prefs::Pref_ShowSizeColumn ? "50" : "0";
    if (!Prefs::Pref_ShowColorColumn)
        showControl(*this, "stSearchColorHeader", false);
    if (!Prefs::Pref_ShowSizeColumn)
        showControl(*this, "stSearchSizeHeader", false);
    if (QWidget* colorHeader = controlWidget("stSearchColorHeader")) {
        if (Prefs::Pref_ShowColorColumn && Prefs::Pref_ShowSizeColumn) {
            if (QWidget* desc = controlWidget("stSearchDesc"))
                setWindowLeft(*this, colorHeader, windowLeft(*this, desc) + desc->width());
        } else if (QWidget* sizeHeader = controlWidget("stSearchSizeHeader")) {
            setWindowLeft(*this, colorHeader, windowLeft(*this, sizeHeader));
        }
    }
    if (auto* search = control<platform::ListBox>("ListBoxSearch"))
        search->setColumnWidths("0,60,," + colorWidth + "," + sizeWidth + ",50");

    // 4. Captions from localisable texts and settings.
    const std::pair<const char*, QString> captions[] = {
        {"StaticTextAmountPanelSubtotal", ModLang::L_Subtotal()},
        {"StaticTextAmountPanelTotal", ModLang::L_Total()},
        {"StaticTextRefundPanelRefund", ModLang::L_Refund()},
        {"StaticTextRefundPanelTotal", ModLang::L_Total()},
        {"StaticTextTaxName", Prefs::Pref_TaxName},
        {"StaticTextTax2Name", Prefs::Pref_Tax2Name},
        {"StaticTextRefundPanelTax", ModLang::L_Tax()},
        {"StaticTextServicePanelInvoice", ModLang::L_Invoice()},
        {"StaticTextServicePanelType", ModLang::L_Type()},
        {"StaticTextServicePanelDate", ModLang::L_Date()},
        {"StaticTextServicePanelUser", "Staff"},
        {"StaticTextPaymentChangeLabel", ModLang::L_Change()},
        {"stInvoiceProductCode",
         fieldLabel(Prefs::Pref_NewProductCodeName, "Product Code", ModLang::L_ProductCode())},
        {"stInvoiceDescription",
         fieldLabel(Prefs::Pref_NewDescriptionName, "Description", ModLang::L_Description())},
        {"stInvoiceQty", ModLang::L_Qty()},
        {"stInvoiceDisc", ModLang::L_Disc()},
        {"stInvoiceTotal", ModLang::L_Total()},
        {"stSearchProductCode",
         fieldLabel(Prefs::Pref_NewProductCodeName, "Product Code", ModLang::L_Code())},
        {"stSearchDesc", fieldLabel(Prefs::Pref_NewDescriptionName, "Description", ModLang::L_Desc())},
        {"stSearchColorHeader", fieldLabel(Prefs::Pref_NewColorName, "Color", ModLang::L_Color())},
        {"stSearchSizeHeader", fieldLabel(Prefs::Pref_NewSizeName, "Size", ModLang::L_Size())},
        {"stSearchInventoy", ModLang::L_Inventory()},
    };
    for (const auto& [name, text] : captions)
        setControlText(*this, name, text);

    // 5. The six discount preset buttons.
    const double presets[] = {Prefs::Pref_DiscountPreset_1, Prefs::Pref_DiscountPreset_2,
                              Prefs::Pref_DiscountPreset_3, Prefs::Pref_DiscountPreset_4,
                              Prefs::Pref_DiscountPreset_5, Prefs::Pref_DiscountPreset_6};
    for (int i = 0; i < 6; ++i)
        if (auto* preset = control<platform::StaticText>("cmdInvoiceDiscount1", i))
            preset->setText(presetCaption(presets[i]));

    // 6. The shadow buttons' looks.
    styleButtons(*this);

    // 7. Cleared labels.
    setControlText(*this, "stSearchCustomField2", QString());
    showControl(*this, "stSearchCustomField2", true);
    setControlText(*this, "stInvoiceItemCount", QString());
    setControlText(*this, "stInvoiceCustomer", QString());

    // 8. The version on the login page.
    setControlText(*this, "StaticTextPosVer", "Tillvik | " + versionText());

    // 9. The delayed search waits for typing.
    if (auto* timer = control<platform::Timer>("TimerStartSearch"))
        timer->setMode(platform::Timer::ModeOff);

    // 10. The payment page shows its tiles and customer labels only when used.
    for (const char* name :
         {"RoundRectangleCash", "RoundRectangleVisa", "RoundRectangleMaster", "RoundRectangleAmex",
          "RoundRectangleDiscover", "RoundRectangleCustom", "RoundRectangleCustom2",
          "RoundRectangleCustomerCredit", "stPayment_Customer_Credit", "stPayment_Customer_Credit_Label",
          "stPayment_Customer_Name", "stPayment_Customer_Name_Label"})
        showControl(*this, name, false);

    // 11. The discount button and its toggle glyph.
    if (auto* toggle = control<platform::StaticText>("stShowDiscount")) {
        toggle->setTextFont("Webdings");
        toggle->setTextSize(20);
        toggle->setText(Prefs::Pref_ShowDiscountButton ? "4" : "3");
    }
    showControl(*this, "cmdDiscount", Prefs::Pref_ShowDiscountButton);

    // 12. The sale objects for the rest of the run.
    rl = std::make_shared<RegisterLine>();
    rl->setListBox(control<platform::ListBox>("ListBoxLine"));
    searchedProduct = std::make_shared<Product>();
    sellingProduct = std::make_shared<Product>();
    selectedProduct = std::make_shared<Product>();

    // 13.-17. Shortcuts, the held-invoice badge, the layout and the top bar.
    loadProductShortCut();
    setShortcutPanel(Prefs::Pref_ShortcutBasketIndex);
    // The held-invoice badge shows only once a held invoice exists.
    showControl(*this, "rrOnHoldItems", false);
    updateInvoiceOnHoldLabel();
    closeLoginTabChain(*this);
    isProductWindowOpening = false;
    resizeContent();
    setIconSpace();
}
