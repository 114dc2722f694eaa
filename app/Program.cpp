// The program's run on an application folder, shared by the executable's main and by the
// benchmark that times a whole process from its start to its quit.
#include "app/Program.h"

#include <QApplication>
#include <QTimer>

#include "app/App.h"
#include "common/FileTypes.h"
#include "common/MenuBarMac.h"
#include "products/ProductWindow.h"
#include "register/PosWindow.h"
#include "register/WindowConfirmation.h"

int runProgram(int& argc, char** argv, const QString& folder, const std::function<void()>& whenStarted) {
    // The Qt application comes first: the thread that makes it is Qt's main thread, the one
    // every window, file and timer of the program belongs to.
    QApplication qapp(argc, argv);
    FileTypes::_Initialize();
    App app(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder);
    MenuBarMac::instance();
    PosWindow::instance()->show();

    // The shutdown runs once, however the program ends (a closed register, the quit command).
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &app, [&app] { app.Event_Close(); });
    QTimer::singleShot(0, &app, [&app, whenStarted] {
        // A failed start has already asked the event loop to end.
        app.Event_Open();
        // The register's own opening reads the database and the settings loaded just now.
        if (app.quitRequested())
            return;
        PosWindow::instance()->Event_Open();
        // Called here, not posted: the caller's hook is in place before the login page is
        // first drawn.
        if (whenStarted)
            whenStarted();
    });
    const int rc = QApplication::exec();
    // Only makes sure: the file is closed when the event loop ends.
    app.Event_Close();
    ProductWindow::destroyInstance();
    PosWindow::destroyInstance();
    // The register's question dialog stays made between questions.
    WindowConfirmation::destroyInstance();
    MenuBarMac::destroyInstance();
    return rc;
}
