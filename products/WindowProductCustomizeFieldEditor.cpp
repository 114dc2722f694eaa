// The field label editor: the column's global, the bound update and its failure report.
#include "products/WindowProductCustomizeFieldEditor.h"

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/Database.h"
#include "platform/EditField.h"
#include "platform/MessageBox.h"
#include "platform/StaticText.h"

namespace Prefs = ModAppProperties;

namespace {
// The global that shows each column's name; null for any other column.
QString* globalOf(const QString& column) {
    static const std::pair<const char*, QString*> columns[] = {
        {"productCustomizedField1", &Prefs::Pref_ProductCustomizeField1},
        {"productCustomizedField2", &Prefs::Pref_ProductCustomizeField2},
        {"productCustomizedField3", &Prefs::Pref_NewColorName},
        {"productCustomizedField4", &Prefs::Pref_NewSizeName},
        {"productCustomizedField5", &Prefs::Pref_ProductCustomizeField5},
        {"productCustomizedField6", &Prefs::Pref_NewProductCodeName},
        {"productCustomizedField7", &Prefs::Pref_NewDescriptionName},
    };
    for (const auto& [name, global] : columns)
        if (column == QLatin1String(name))
            return global;
    return nullptr;
}
} // namespace

WindowProductCustomizeFieldEditor::WindowProductCustomizeFieldEditor()
    : SmallEntryDialog("WindowProductCustomizeFieldEditor", 253, "cmdSave", "Save", 206, 40, 40, 233) {
    setAttribute(Qt::WA_DeleteOnClose);
    StaticText1()->setText("Field Name");
}

void WindowProductCustomizeFieldEditor::setFieldName(const QString& column) {
    fieldName = column;
}

void WindowProductCustomizeFieldEditor::saveItem() {
    QString* global = globalOf(fieldName);
    if (!global)
        return;
    const QString text = EditField1()->text();
    // Return, Enter and "Save" all come here: a label no one could read is never stored.
    if (ModUtil::refuseBlank(text))
        return;
    platform::Database& db = *App::instance()->posDB;
    int code = 0;
    QString message;
    bool stored = false;
    {
        // The column comes from the fixed list above; the text is bound.
        platform::Database::SaveScope scope(db);
        db.sqlExecute("update CompanyPreference set " + fieldName + " = ?", {text});
        if (db.error()) {
            code = db.errorCode();
            message = db.errorMessage();
        } else {
            stored = scope.finish();
        }
    }
    if (!stored) {
        platform::msgBox("Database Error: " + QString::number(code) + "\n\n" + message);
        return;
    }
    *global = text;
    close();
}

bool WindowProductCustomizeFieldEditor::actionMouseDown() {
    saveItem();
    return false;
}
