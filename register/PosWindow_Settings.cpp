// Saving the register's own settings (shortcut page, search filter, discount presets, discount
// button, company setup tab, full screen) into the settings tables.
#include "app/App.h"
#include "app/ModAppProperties.h"
#include "register/PosWindow.h"

namespace Prefs = ModAppProperties;

bool PosWindow::savePOSSetting() {
    App* app = App::instance();
    if (!app || !app->posDB || !app->posDB->isConnected())
        return false;
    platform::Database& db = *app->posDB;
    // The rows are written without a commit: the next commit on the connection (at the
    // latest the quit event's) makes them durable.
    if (auto rs = db.sqlSelect("select * from PosSetting"); rs && !rs->eof()) {
        rs->edit();
        rs->setField("ShortcutPanelIndex", Prefs::Pref_ShortcutBasketIndex);
        rs->setField("ShowSearchFilter", Prefs::Pref_ShowSearchFilter);
        rs->setField("DiscountPreset1", Prefs::Pref_DiscountPreset_1);
        rs->setField("DiscountPreset2", Prefs::Pref_DiscountPreset_2);
        rs->setField("DiscountPreset3", Prefs::Pref_DiscountPreset_3);
        rs->setField("DiscountPreset4", Prefs::Pref_DiscountPreset_4);
        rs->setField("DiscountPreset5", Prefs::Pref_DiscountPreset_5);
        rs->setField("DiscountPreset6", Prefs::Pref_DiscountPreset_6);
        rs->setField("ShowDiscountButton", Prefs::Pref_ShowDiscountButton);
        rs->setField("CompanySettingTabPosition", Prefs::Pref_CompanySettingTabPosition);
        if (!rs->update())
            return false;
    }
    if (auto rs = db.sqlSelect("select * from CompanyPreference"); rs && !rs->eof()) {
        rs->edit();
        rs->setField("fullScreen", Prefs::Pref_FullScreen);
        return rs->update();
    }
    return true;
}
