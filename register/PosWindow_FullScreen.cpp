// Full screen and the clock: the manager's glyph switches the register between full screen and
// its windowed size and stores the mode; the clock shows the date and time in full screen.
#include <QDateTime>
#include <QLocale>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "platform/MessageBox.h"
#include "platform/StaticText.h"
#include "register/PosWindow_Behaviour.h"
#include "platform/Clock.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

bool PosWindow::cmdGoFullScreen_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdGoFullScreen_MouseEnter() {
    setTextColor(*this, "cmdGoFullScreen", 0x545454);
}

void PosWindow::cmdGoFullScreen_MouseExit() {
    setTextColor(*this, "cmdGoFullScreen", 0x626464);
}

void PosWindow::cmdGoFullScreen_MouseUp(int, int) {
    auto* glyph = control<platform::StaticText>("cmdGoFullScreen");
    if (!glyph || !Prefs::isPosLogin || Prefs::UserLevel < 1 || isPaymentBoxOn) {
        platform::beep();
        return;
    }
    // The mode changes before the window does, so the resize that follows already knows it.
    if (glyph->text() == "6") {
        Prefs::Pref_FullScreen = false;
        glyph->setText("5");
    } else if (glyph->text() == "5") {
        Prefs::Pref_FullScreen = true;
        glyph->setText("6");
    }
    applyScreenMode(*this, Prefs::Pref_FullScreen);

    App* app = App::instance();
    if (!app || !app->posDB || !app->posDB->isConnected())
        return;
    if (auto rs = app->posDB->sqlSelect("Select * from CompanyPreference"); rs && !rs->eof()) {
        rs->edit();
        rs->setField("fullScreen", Prefs::Pref_FullScreen);
        rs->update();
    }
}

void PosWindow::TimerClock_Action() {
    auto* clock = control<platform::StaticText>("stClock");
    if (!clock)
        return;
    if (!Prefs::Pref_FullScreen) {
        clock->setText(QString());
        return;
    }
    const QDateTime now = platform::currentDateTime();
    const QLocale locale;
    clock->setText(locale.toString(now.date(), QLocale::LongFormat) + " " +
                   locale.toString(now.time(), QLocale::ShortFormat));
}
