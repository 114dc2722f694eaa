// The printed-words editor on the Language tab: the list of words, its search on Return, the
// row that picks a word (clicked or reached by keys), and saving a word with its flag.
#include <QPainter>

#include "app/App.h"
#include "common/ModUtil.h"
#include "model/ModDatabase.h"
#include "platform/Database.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/RadioButton.h"
#include "platform/StaticText.h"
#include "setup/CompanySettings.h"
#include "setup/WindowCompanySetup.h"

namespace {
constexpr int kIdColumn = 0;
constexpr int kWordColumn = 3;
constexpr int kUseColumn = 4;

// The flag cell reads "true" or "false", whatever form the database gives the flag in.
QString flagText(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}
bool flagOn(const QString& cell) {
    return cell.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
} // namespace

void WindowCompanySetup::loadLanguage(const QString& filter) {
    App* app = App::instance();
    auto* list = control<platform::ListBox>("ListboxLanguage");
    if (!app || !app->posDB || !list)
        return;
    auto rows = CompanySettings::languageRows(*app->posDB, filter);
    list->deleteAllRows();
    // No match leaves the count of the last list standing.
    if (!rows || rows->recordCount() == 0)
        return;
    ModUtil::PopulateListBox(list, control<platform::StaticText>("stListCount"), rows.get());
    rows->moveFirst();
    for (int row = 0; row < list->rowCount() && !rows->eof(); ++row, rows->moveNext())
        list->setCell(row, kUseColumn, flagText(rows->field("use").booleanValue()));
    // The list shows the word being edited where it is listed, and keeps what was typed for it;
    // otherwise the first word listed is picked as a click picks it. Save writes the row shown.
    int shown = 0;
    for (int row = 0; row < list->rowCount(); ++row)
        if (languageIDAt(row) == selectedLanguageID)
            shown = row;
    list->setListIndex(shown);
}

int WindowCompanySetup::languageIDAt(int row) const {
    auto* list = control<platform::ListBox>("ListboxLanguage");
    return static_cast<int>(list->cell(row, kIdColumn).toDouble());
}

void WindowCompanySetup::showLanguageRow(int row) {
    auto* list = control<platform::ListBox>("ListboxLanguage");
    selectedLanguageID = languageIDAt(row);
    control<platform::EditField>("efLanguageLabel")->setText(list->cell(row, kWordColumn));
    const bool on = flagOn(list->cell(row, kUseColumn));
    control<platform::RadioButton>("rbLanguageEnable")->setValue(on);
    control<platform::RadioButton>("rbLanguageDisable")->setValue(!on);
}

bool WindowCompanySetup::ListboxLanguage_CellBackgroundPaint(QPainter& g, int row, int column) {
    auto* list = control<platform::ListBox>("ListboxLanguage");
    QColor color = row % 2 == 0 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xEE, 0xF4, 0xFE);
    if (list->selected(row))
        color = QColor(200, 200, 200);
    g.fillRect(0, 0, list->columnWidth(column), list->defaultRowHeight(), color);
    return true;
}

bool WindowCompanySetup::ListboxLanguage_CellTextPaint(QPainter& g, int row, int column, int, int y) {
    g.setPen(QColor(50, 50, 50));
    if (column != kUseColumn)
        return false;
    auto* list = control<platform::ListBox>("ListboxLanguage");
    const QString text =
        flagOn(list->cell(row, column)) ? QStringLiteral("Enable") : QStringLiteral("Disable");
    const int x = list->cellSize(column).width() - g.fontMetrics().horizontalAdvance(text) - 6;
    g.drawText(x, y, text);
    return true;
}

void WindowCompanySetup::ListboxLanguage_RowChosen(int row) {
    // A row reached by a click, the arrow keys, Home, End or Page keys is the word in the form;
    // the row already in the form (reselected after a reload) keeps what was typed for it.
    if (languageIDAt(row) != selectedLanguageID)
        showLanguageRow(row);
}

bool WindowCompanySetup::efSearchLanguage_KeyDown(const QString& key) {
    if (key == QStringLiteral("\r") || key == QString(QChar(3)))
        loadLanguage(control<platform::EditField>("efSearchLanguage")->text());
    return false;
}

void WindowCompanySetup::pbSaveLanguage_Action() {
    // The word goes to the row the list shows selected; with none shown (a search that found
    // nothing) there is no row to write.
    auto* list = control<platform::ListBox>("ListboxLanguage");
    const int row = list->listIndex();
    if (row < 0) {
        platform::beep();
        return;
    }
    selectedLanguageID = languageIDAt(row);
    const QString word = control<platform::EditField>("efLanguageLabel")->text();
    const bool on = control<platform::RadioButton>("rbLanguageEnable")->value();
    if (!ModDatabase::updateLanguage(selectedLanguageID, word, on)) {
        if (App* app = App::instance())
            app->DisplayDatabaseError(false);
        return;
    }
    list->setCell(row, kWordColumn, word);
    list->setCell(row, kUseColumn, flagText(on));
}
