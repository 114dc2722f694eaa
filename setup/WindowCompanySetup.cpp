// The company setup window's opening, tab change, Save and Close, and the filling and reading
// of its data controls through the one list of settings.
#include "setup/WindowCompanySetup.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <cmath>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "common/ModLang.h"
#include "common/ModUtil.h"
#include "model/ModDatabase.h"
#include "platform/CheckBox.h"
#include "platform/EditField.h"
#include "platform/FormBuilder.h"
#include "platform/ImageWell.h"
#include "platform/MessageBox.h"
#include "platform/NumberFormat.h"
#include "platform/Picture.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "register/PosWindow.h"
#include "setup/CompanySettings.h"

namespace Prefs = ModAppProperties;
using CompanySettings::Kind;

namespace {

// Index of the last tab, counted from 0. Event_Open also uses it as the upper bound for a stored
// position, so adding or moving tabs means changing both uses together.
constexpr int kLanguageTab = 9;
constexpr int kLogoThumbnail = 3;

// A caption that keeps the localised default while the shop has not renamed the field.
QString fieldCaption(const QString& shopName, const QString& defaultName, const QString& localised) {
    // The comparison ignores case: a stored "color" still counts as the default "Color" and shows
    // the localised word, while "Shade" is shown as it stands.
    return shopName.compare(defaultName, Qt::CaseInsensitive) == 0 ? localised : shopName;
}

// Selects the radio of that place in the group, or none for a place outside it.
void selectInGroup(const platform::Window& w, const QStringList& radios, int place) {
    // Writes to the whole group, not just to the chosen radio, so a place of -1 or one past the
    // end sets each radio found to false. Names without a control on the window are passed over.
    for (int i = 0; i < radios.size(); ++i)
        if (auto* rb = w.control<platform::RadioButton>(radios[i]))
            rb->setValue(i == place);
}

// The place of the selected radio of the group; -1 when none is selected.
int selectedInGroup(const platform::Window& w, const QStringList& radios) {
    for (int i = 0; i < radios.size(); ++i)
        if (auto* rb = w.control<platform::RadioButton>(radios[i]); rb && rb->value())
            return i;
    // Callers must test for -1 before using the result as an index; saveCompany does so for the
    // page size and the coded groups.
    return -1;
}

// A whole number typed by the user: blanks allowed around it, a fraction rounded, empty text 0.
std::optional<int> wholeNumber(const QString& text, QString* message = nullptr) {
    // The field name "Margin" is fixed here for the message. The font size case in saveCompany
    // also comes through this function, but it passes no message pointer and falls back to 0, so
    // that name is not shown for it.
    const std::optional<double> n = ModUtil::readNumber(
        text,
        {.name = "Margin", .kind = ModUtil::NumberKind::Count, .negativeAllowed = true, .emptyIsZero = true},
        message);
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

} // namespace

// Qt sends a show event each time the window is shown again, so opened_ limits the setup to the
// first one. Without it a later show would refill the controls and overwrite edits not yet saved.
void WindowCompanySetup::showEvent(QShowEvent* e) {
    BackOfficeWindow::showEvent(e);
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
}

void WindowCompanySetup::changeEvent(QEvent* e) {
    BackOfficeWindow::changeEvent(e);
    // Qt reports ActivationChange both when the window gains and when it loses activation; the
    // isActiveWindow test lets just the gain through.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void WindowCompanySetup::Event_Open() {
    MenuBarMac::showUnlessFullScreen(this);
    // Tolerates a label that is not on the window. The controls fetched directly below, and those
    // in the caption helper, are used without such a test and must exist.
    const auto setText = [this](const char* name, const QString& text) {
        if (auto* t = control<platform::StaticText>(name))
            t->setText(text);
    };
    setText("StaticTextCompanyName", ModLang::L_Company());
    setText("StaticTextPhone", ModLang::L_Phone());
    setText("StaticTextWeb", ModLang::L_Web());
    setText("StaticTextEmail", ModLang::L_Email());
    setText("StaticTextFax", ModLang::L_Fax());
    setText("StaticTextAddress", ModLang::L_Address());
    setText("StaticTextCurrencySign", ModLang::L_CurrencySign());
    control<platform::CheckBox>("CheckBoxLoginRequire")->setCaption(ModLang::L_RequireLoginForEverySale());
    control<platform::PushButton>("PushButtonSave")->setCaption(ModLang::L_Save());
    control<platform::PushButton>("PushButtonCancel")->setCaption(ModLang::L_Close());
    setWindowTitle(ModLang::L_CompanySetup());

    const auto caption = [this](const char* name, const QString& text) {
        control<platform::CheckBox>(name)->setCaption(text);
    };
    caption("cbSearchCustomField1", Prefs::Pref_ProductCustomizeField1);
    caption("cbSearchCustomField2", Prefs::Pref_ProductCustomizeField2);
    caption("cbSearchCustomField3", Prefs::Pref_ProductCustomizeField5);
    caption("cbSearchColor", fieldCaption(Prefs::Pref_NewColorName, "Color", ModLang::L_Color()));
    caption("cbSearchSize", fieldCaption(Prefs::Pref_NewSizeName, "Size", ModLang::L_Size()));
    caption("cbSearchCode",
            fieldCaption(Prefs::Pref_NewProductCodeName, "Product Code", ModLang::L_ProductCode()));
    caption("cbSearchDescription",
            fieldCaption(Prefs::Pref_NewDescriptionName, "Description", ModLang::L_Description()));

    // The register window may not exist, hence the test. PushButtonCancel_Action sets the flag
    // back to false.
    if (PosWindow* pos = PosWindow::instance())
        pos->isCompanyWindowOpening = true;
    // A stored position outside the ten tabs opens on the first.
    const int tab = Prefs::Pref_CompanySettingTabPosition;
    // Positions 0 to 9 are taken as stored; a stored 12 or -1 opens tab 0.
    control<platform::TabPanel>("TabPanelPreferencePane")
        ->setValue(tab >= 0 && tab <= kLanguageTab ? tab : 0);
    fillCompanyfields();
}

void WindowCompanySetup::Event_Activate() {
    MenuBarMac::showUnlessFullScreen(this);
}

// Loads the language data each time that tab is chosen rather than when the window opens, and
// notes the position that Event_Open reads next time.
void WindowCompanySetup::TabPanelPreferencePane_Change() {
    const int tab = control<platform::TabPanel>("TabPanelPreferencePane")->value();
    if (tab == kLanguageTab)
        loadLanguage(QString());
    // Stored with the register's settings, at the next Save or when the register closes.
    Prefs::Pref_CompanySettingTabPosition = tab;
}

// Checks the invoice start number before anything else, so a bad one stops the save before any
// setting is read. Messages for the other fields come from saveCompany itself, which is why a
// false result just returns here.
void WindowCompanySetup::PushButtonSave_Action() {
    std::optional<int> start;
    // With the box unticked, start stays empty and saveCompany passes on a request without a
    // custom start number.
    if (control<platform::CheckBox>("cbUseCustomInvoiceID")->value()) {
        const int highest = ModDatabase::getMaxTableID("Invoice");
        // The field takes nine digits at most, so the number fits.
        const qint64 n =
            control<platform::EditField>("EditFieldInvoiceStartNumber")->text().trimmed().toLongLong();
        // The new number must lie above the highest invoice already stored: with 120 as the
        // highest, 120 is refused and 121 accepted. Text that is no number converts to 0 and is
        // refused by the first test.
        if (n <= 0 || n <= highest) {
            platform::msgBox("Invalid Invoice Start Number");
            return;
        }
        start = static_cast<int>(n);
    }
    if (!saveCompany(start))
        return;
    // Has to follow the successful save, so that what the application loads already includes the
    // new settings.
    if (App* app = App::instance())
        app->loadVariables();
    platform::msgBox("Company Saved");
}

void WindowCompanySetup::PushButtonCancel_Action() {
    if (PosWindow* pos = PosWindow::instance())
        pos->isCompanyWindowOpening = false;
    close();
}

// Walks the settings list, turns each control into a column and value pair, and hands all pairs to
// CompanySettings::save in one request. Nothing is written until the loop ends, so a refused rate
// or margin leaves the database as it was, including the settings read before it.
bool WindowCompanySetup::saveCompany(std::optional<int> customInvoiceStart) {
    App* app = App::instance();
    if (!app || !app->posDB)
        return false;
    CompanySettings::SaveRequest request;
    request.customInvoiceStart = customInvoiceStart;
    bool logoKept = false;
    for (const CompanySettings::Setting& s : CompanySettings::settings()) {
        // Two target rows exist: settings of CompanyInfo go to one, and those of any other table
        // name go to the preferences.
        auto& row = QString(s.table) == "CompanyInfo" ? request.companyInfo : request.preferences;
        QVariant value;
        switch (s.kind) {
        case Kind::Text:
            value = control<platform::EditField>(s.control)->text();
            break;
        case Kind::Check:
            value = control<platform::CheckBox>(s.control)->value();
            break;
        case Kind::Choice:
            value = control<platform::RadioButton>(s.control)->value();
            break;
        case Kind::Rate: {
            const QString text = control<platform::EditField>(s.control)->text();
            // An empty rate is no tax; anything else must read as a rate.
            const std::optional<double> rate = ModUtil::readNumberOrSay(
                text, {.name = QString(s.column == QStringLiteral("TaxRate") ? "Primary" : "Secondary") +
                               " tax rate",
                       .kind = ModUtil::NumberKind::Rate,
                       .emptyIsZero = true});
            if (!rate)
                return false;
            // Stored as a multiplier, not a percentage: 8.25 becomes 1.0825, and an empty field
            // becomes 1.0. fillCompanyfields turns it back with percentText.
            value = *rate / 100.0 + 1.0;
            break;
        }
        case Kind::Whole: {
            const QString text = control<platform::EditField>(s.control)->text();
            QString message;
            const std::optional<int> n = wholeNumber(text, &message);
            if (!n) {
                platform::msgBox(message);
                return false;
            }
            // The margin is kept and printed in whole points: a fraction is refused, not rounded
            // without a word.
            if (const double typed = ModUtil::MoneyToDouble(text); typed != std::floor(typed)) {
                platform::msgBox("Margin \"" + text.trimmed().left(40) + "\" is not a whole number of points.");
                return false;
            }
            // A wider margin leaves a page invoice on A5 paper too little room for its columns.
            if (s.column == QStringLiteral("printMargin") && (*n < 0 || *n > Prefs::kPrintMarginLargest)) {
                platform::msgBox(
                    QString("Margin must be between 0 and %1 points.").arg(Prefs::kPrintMarginLargest));
                return false;
            }
            value = *n;
            break;
        }
        case Kind::FontSize:
            // The size is read back from the label that displays it, not from an edit field; a
            // label that does not read as a number is stored as 0.
            value = wholeNumber(control<platform::StaticText>(s.control)->text()).value_or(0);
            break;
        case Kind::PageSize: {
            const int place = selectedInGroup(*this, s.radios);
            // The radio's place is used as the index into pageSizes(), so the radios and that list
            // must keep the same order.
            value = place < 0 ? QString() : CompanySettings::pageSizes().at(place);
            break;
        }
        case Kind::CodedGroup: {
            // No choice keeps the code in use, also one outside the group.
            const int place = selectedInGroup(*this, s.radios);
            // fillCompanyfields put the stored code into this preference. A stored 7 in a group of
            // three radios selects none, and Save then writes 7 back instead of -1.
            const int current = s.column == QStringLiteral("InvoiceType") ? Prefs::Pref_InvoiceType
                                                                          : Prefs::Pref_ShippmentType;
            value = place < 0 ? current : place;
            break;
        }
        case Kind::Logo: {
            // No logo clears the stored one; a logo that cannot be encoded leaves it alone.
            const QByteArray bytes = platform::pictureToJpeg(Prefs::CompanyLogo);
            if (!Prefs::CompanyLogo.isNull() && bytes.isEmpty()) {
                logoKept = true;
                // Continues the loop over the settings, skipping the append below, so the logo
                // column is not part of the request at all.
                continue;
            }
            value = bytes;
            break;
        }
        }
        row.append({QString(s.column), value});
    }
    if (!CompanySettings::save(*app->posDB, request)) {
        app->DisplayDatabaseError(false);
        return false;
    }
    // Said after the save has succeeded, since the other settings are stored even when the logo is
    // not.
    if (logoKept)
        platform::msgBox("The company logo could not be stored; the logo stored before is kept.");
    return true;
}

// Reads the two settings tables and sends each column to its control through the same list that
// saveCompany uses. The two switches mirror each other: a new Kind, or a changed stored form,
// needs handling in both.
void WindowCompanySetup::fillCompanyfields() {
    App* app = App::instance();
    if (!app || !app->posDB)
        return;
    platform::Database& db = *app->posDB;
    const auto fill = [this](const CompanySettings::Setting& s, const platform::RecordSet& rs) {
        const platform::DatabaseField f = rs.field(s.column);
        switch (s.kind) {
        case Kind::Text:
            control<platform::EditField>(s.control)->setText(f.stringValue());
            break;
        case Kind::Check:
            control<platform::CheckBox>(s.control)->setValue(f.booleanValue());
            break;
        case Kind::Choice:
            control<platform::RadioButton>(s.control)->setValue(f.booleanValue());
            // The first radio of the group is the counterpart of s.control and shows the opposite
            // value. saveCompany reads s.control alone.
            control<platform::RadioButton>(s.radios.front())->setValue(!f.booleanValue());
            break;
        case Kind::Rate:
            control<platform::EditField>(s.control)->setText(CompanySettings::percentText(f.doubleValue()));
            break;
        case Kind::Whole:
            control<platform::EditField>(s.control)->setText(QString::number(f.integerValue()));
            break;
        case Kind::FontSize:
            // A value out of the steps offered, stored by an earlier version, shows as the nearest.
            showFontSize(f.integerValue());
            break;
        case Kind::PageSize: {
            // An empty size is repaired to A4 below; one the window does not know selects none.
            const QString stored = f.stringValue();
            // An empty size selects place 0, which matches the A4 repair below as long as A4 comes
            // first in the list. Lower-case text such as "a4" is found too, because it is raised
            // to capitals first.
            const int place = stored.isEmpty() ? 0 : CompanySettings::pageSizes().indexOf(stored.toUpper());
            selectInGroup(*this, s.radios, place);
            if (!stored.isEmpty() && place >= 0)
                Prefs::Pref_PageSize = stored;
            break;
        }
        case Kind::CodedGroup: {
            const int code = f.integerValue();
            (s.column == QStringLiteral("InvoiceType") ? Prefs::Pref_InvoiceType
                                                       : Prefs::Pref_ShippmentType) = code;
            selectInGroup(*this, s.radios, code);
            break;
        }
        case Kind::Logo: {
            const QByteArray bytes = f.blobValue();
            QImage picture;
            if (!bytes.isEmpty()) {
                picture = platform::pictureFromBytes(bytes);
                // Enabled here for a stored logo; the fallback picture does not enable the box.
                control<platform::CheckBox>("cbPrintCompanyLogo")->setEnabled(true);
            } else if (App* a = App::instance()) {
                // The fallback is put in the image well but not in Prefs::CompanyLogo, so a later
                // Save does not store it as the shop's logo.
                const QString fallback = QDir(a->appFolder()).filePath("Data/Image/Logo.jpg");
                if (QFileInfo::exists(fallback))
                    picture = platform::pictureFromFile(fallback);
            }
            // With neither stored bytes nor a readable fallback, the image well is left as it is.
            if (!bytes.isEmpty() || !picture.isNull())
                control<platform::ImageWell>("ImageWellLogo")
                    ->setImage(ModUtil::GetThumbnailForProduct(picture, kLogoThumbnail));
            break;
        }
        }
    };

    for (const char* table : {"CompanyInfo", "CompanyPreference"}) {
        // The first row of each table supplies the values. If the query fails or the table is
        // empty, its controls keep what they show.
        auto rs = db.sqlSelect(QStringLiteral("Select * from ") + table);
        if (!rs || rs->eof())
            continue;
        for (const CompanySettings::Setting& s : CompanySettings::settings())
            if (QString(s.table) == table)
                fill(s, *rs);
        // These two values are filled apart from the settings loop. The invoice start number also
        // travels apart on the way back, as customInvoiceStart in the save request.
        if (QString(table) == "CompanyPreference") {
            Prefs::Pref_dbBehavior_ProductDelete_MarkDelete =
                rs->field("dbBehavior_ProductDelete_MarkDelete").booleanValue();
            control<platform::EditField>("EditFieldInvoiceStartNumber")
                ->setText(QString::number(ModDatabase::getCustomInvoiceID()));
        }
    }

    // A missing page size is repaired to A4, in the window and in the row.
    auto size = db.sqlSelect("Select pageSize from CompanyPreference");
    if (!size || size->eof() || size->field("pageSize").stringValue().isEmpty()) {
        Prefs::Pref_PageSize = QStringLiteral("A4");
        platform::Database::SaveScope scope(db);
        // The update has no condition and so covers each row of the table. When the table has no
        // row it changes nothing, and A4 then holds just in the preference set above.
        db.sqlExecute("update CompanyPreference set pageSize = 'A4'");
        scope.finish();
    }
}
