// Tillvik's entry point: the file types, the application object with its menu bar, the register
// as the default window, and the program's start-up on the first turn of the event loop.
#include <QApplication>
#include <QTimer>

#include "app/App.h"
#include "common/FileTypes.h"
#include "common/MenuBarMac.h"
#include "register/PosWindow.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    FileTypes::_Initialize();
    // Data/ lives beside the executable, so a copied executable carries its own data along.
    App app(QCoreApplication::applicationDirPath());
    MenuBarMac::instance();

    PosWindow::instance()->show();

    // The shutdown runs once, however the program ends (a closed register, the quit command).
    QObject::connect(&qapp, &QCoreApplication::aboutToQuit, &app, [&app] { app.Event_Close(); });
    QTimer::singleShot(0, &app, [&app] {
        // A failed start has already asked the event loop to end.
        app.Event_Open();
        // The register's own opening reads the database and the settings loaded just now.
        if (!app.quitRequested())
            PosWindow::instance()->Event_Open();
    });
    const int rc = QApplication::exec();
    PosWindow::destroyInstance();
    MenuBarMac::destroyInstance();
    return rc;
}
