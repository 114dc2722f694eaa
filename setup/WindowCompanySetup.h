// The company setup and preferences window, opened modally from the register by a manager: the
// company block (data and logo) over ten preference tabs, the printed-words editor, the drawer
// test and the clearing of whole data areas. Each opening is a new window filled from the
// database; Save stores everything in one transaction and reloads the settings globals.
#pragma once

#include <optional>

#include "platform/OneInstance.h"
#include "setup/BackOfficeWindow.h"

class QPainter;

namespace platform {
class FormBuilder;
struct DragItem;
} // namespace platform

class WindowCompanySetup : public BackOfficeWindow, public platform::OneInstance<WindowCompanySetup> {
    Q_OBJECT
  public:
    explicit WindowCompanySetup(QWidget* parent = nullptr);

    // The ID of the printed word in the Language form: the row the list shows selected, kept
    // while a search lists it not (0 before any row was picked).
    int selectedLanguageID = 0;

    platform::FormBuilder& form() const { return *form_; }

    // ---- opening, saving and closing ----
    void Event_Open();
    void Event_Activate();
    void TabPanelPreferencePane_Change();
    void PushButtonSave_Action();
    void PushButtonCancel_Action();

    // Stores the company data and preferences, with the custom invoice counter when one is
    // given, in one transaction. False after telling the user why (a field that is not a
    // number, or the database error after the rollback).
    bool saveCompany(std::optional<int> customInvoiceStart = std::nullopt);
    // Fills every data control from the settings rows and the custom invoice counter.
    void fillCompanyfields();

    // ---- printed words ----
    void loadLanguage(const QString& filter);
    bool ListboxLanguage_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListboxLanguage_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    void ListboxLanguage_RowChosen(int row);
    bool efSearchLanguage_KeyDown(const QString& key);
    void pbSaveLanguage_Action();

    // ---- clearing data areas ----
    void PushButton1_Action();

    // ---- tab handlers ----
    void pbFontBigger_Action();
    void pbFontSmaller_Action();
    bool EditFieldTaxRate_KeyDown(const QString& key);
    bool EditFieldTaxRate2_KeyDown(const QString& key);
    void pbCashDrawerOpen_Action();
    bool cbUseCustomInvoiceID_MouseDown(int x, int y);

    // ---- company logo ----
    void ImageWellLogo_Open();
    void ImageWellLogo_DropObject(platform::DragItem& item, int action);
    bool StaticText1_MouseDown(int x, int y);
    void StaticText1_MouseEnter();
    void StaticText1_MouseExit();

  protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void CreateControls();
    void buildCompanyBlock();
    void buildGeneralTab();
    void buildPaymentTab();
    void buildPrintTab();
    void buildTaxTab();
    void buildDatabaseTab();
    void buildChoiceTabs();
    void buildTextSearchTab();
    void buildLanguageTab();
    // The printed word's ID in a row of the Language list.
    int languageIDAt(int row) const;
    // Puts a row of the Language list into the form: its ID, word and flag.
    void showLanguageRow(int row);
    // Steps the font size adjustment by delta and names its direction.
    void stepFontSize(int delta);
    // Shows the font size adjustment, brought within the steps offered, and offers the steps on.
    void showFontSize(int adjustment);

    QWidget* surface_ = nullptr;
    platform::FormBuilder* form_ = nullptr;
    bool opened_ = false;
};
