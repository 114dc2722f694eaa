// The small handlers of the setup tabs: the invoice font size steps, the tax-rate key filter,
// the cash drawer test, the custom invoice number hint, clearing data areas and the company
// logo (its "+" link and the image well).
#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/ModDatabase.h"
#include "platform/CheckBox.h"
#include "platform/ControlEvents.h"
#include "platform/FileDialog.h"
#include "platform/ImageWell.h"
#include "platform/MessageBox.h"
#include "platform/NumberFormat.h"
#include "platform/Picture.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "register/PosWindow_Behaviour.h"
#include "setup/CompanySettings.h"
#include "setup/WindowCompanySetup.h"

namespace Prefs = ModAppProperties;

namespace {
constexpr int kLogoThumbnail = 3;
constexpr int EventOpenDrawerManual = 2;

} // namespace

// ---- font size adjustment ----

void WindowCompanySetup::showFontSize(int adjustment) {
    const int n = Prefs::offeredFontSizeAdjustment(adjustment);
    control<platform::StaticText>("stFontSizeAdjustment")->setText(platform::formatNumber(n, "-##0"));
    control<platform::StaticText>("stFontIndicator")->setText(CompanySettings::fontIndicator(n));
    // Only the steps at which every printed form fits its paper are offered.
    control<platform::PushButton>("pbFontBigger")->setEnabled(n < Prefs::kInvoiceFontSizeLargest);
    control<platform::PushButton>("pbFontSmaller")->setEnabled(n > Prefs::kInvoiceFontSizeSmallest);
}

void WindowCompanySetup::stepFontSize(int delta) {
    auto* size = control<platform::StaticText>("stFontSizeAdjustment");
    showFontSize(static_cast<int>(platform::numericValue(size->text())) + delta);
}

void WindowCompanySetup::pbFontBigger_Action() {
    stepFontSize(1);
}

void WindowCompanySetup::pbFontSmaller_Action() {
    stepFontSize(-1);
}

// ---- tax rate keys ----

bool WindowCompanySetup::EditFieldTaxRate_KeyDown(const QString& key) {
    const char16_t code = key.isEmpty() ? 0 : key[0].unicode();
    // Return and Enter pass, and Tab, which moves on to the next field rather than typing.
    const bool passes = code == 13 || code == 3 || code == 9;
    return !passes && ModUtil::refuseNonCurrencyKey(key);
}

bool WindowCompanySetup::EditFieldTaxRate2_KeyDown(const QString& key) {
    return EditFieldTaxRate_KeyDown(key);
}

// ---- cash drawer test ----

void WindowCompanySetup::pbCashDrawerOpen_Action() {
    // The test follows the box as the form shows it: a manager ticks the box and tries the
    // drawer before saving. Nothing is saved by the test.
    if (!control<platform::CheckBox>("cbUSBCashDrawer")->value())
        return;
    PosWindow* pos = PosWindow::instance();
    if (!Prefs::cashDrawerStatus)
        Prefs::cashDrawerStatus = pos->initCashDrawerSerial();
    // Only a command that went out to the drawer's own port counts as an opening.
    if (posbehaviour::writeDrawerCommand(*pos))
        ModDatabase::addUserEventOnItsOwn(EventOpenDrawerManual, QString());
    else
        platform::msgBox(posbehaviour::drawerConnectionMessage());
}

// ---- custom invoice number hint ----

bool WindowCompanySetup::cbUseCustomInvoiceID_MouseDown(int, int) {
    if (!control<platform::CheckBox>("cbUseCustomInvoiceID")->value())
        control<platform::StaticText>("stInvoiceIDWarning")
            ->setText("Min Invoice No. :" + QString::number(ModDatabase::getMaxTableID("Invoice")));
    return false;
}

// ---- clearing data areas ----

void WindowCompanySetup::PushButton1_Action() {
    using CompanySettings::Area;
    const std::pair<const char*, Area> boxes[] = {{"cbClearSalesRecord", Area::Sales},
                                                  {"cbClearPO", Area::PurchaseOrders},
                                                  {"cbClearProduct", Area::Products},
                                                  {"cbClearInventory", Area::Stock}};
    QList<Area> areas;
    for (const auto& [name, area] : boxes)
        if (control<platform::CheckBox>(name)->value())
            areas << area;
    if (areas.isEmpty())
        return;
    if (platform::msgBox("Are you sure you want to clear the selected area from the database?", 36,
                         QString()) != platform::MsgYes)
        return;
    App* app = App::instance();
    if (!app || !app->posDB)
        return;
    if (!CompanySettings::clearAreas(*app->posDB, areas)) {
        app->DisplayDatabaseError(false);
        return;
    }
    platform::msgBox("Database cleared.");
}

// ---- company logo ----

void WindowCompanySetup::ImageWellLogo_Open() {
    control<platform::ImageWell>("ImageWellLogo")->setAcceptDrops(true);
}

void WindowCompanySetup::ImageWellLogo_DropObject(platform::DragItem& item, int) {
    QImage picture;
    if (const QStringList files = item.files(); !files.isEmpty())
        picture = platform::pictureFromFile(files.front());
    else if (item.hasPicture())
        picture = item.picture();
    else
        return;
    // Only shown: the logo in use stays the one picked with the "+" link.
    control<platform::ImageWell>("ImageWellLogo")
        ->setImage(ModUtil::GetThumbnailForProduct(picture, kLogoThumbnail));
}

bool WindowCompanySetup::StaticText1_MouseDown(int, int) {
    const QImage picture = platform::choosePictureFile("Open your product's picture file", this);
    if (picture.isNull())
        return false;
    Prefs::CompanyLogo = picture;
    control<platform::ImageWell>("ImageWellLogo")
        ->setImage(ModUtil::GetThumbnailForProduct(picture, kLogoThumbnail));
    control<platform::CheckBox>("cbPrintCompanyLogo")->setEnabled(true);
    return false;
}

void WindowCompanySetup::StaticText1_MouseEnter() {
    control<platform::StaticText>("StaticText1")->setUnderline(true);
}

void WindowCompanySetup::StaticText1_MouseExit() {
    control<platform::StaticText>("StaticText1")->setUnderline(false);
}
