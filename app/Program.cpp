// The program's run on an application folder, shared by the executable's main and by the
// benchmark that times a whole process from its start to its quit.
#include "app/Program.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/App.h"
#include "common/FileTypes.h"
#include "common/MenuBarMac.h"
#include "platform/DeferredIconStyle.h"
#include "platform/ProcessMemory.h"
#include "register/PosWindow.h"

namespace {
// What a start takes from the heap before its login page is up (the two windows' controls, the
// fonts, the window's image), mapped at once; see prepareStartHeap.
constexpr std::size_t kStartHeapBytes = 8 << 20;
} // namespace

QString programFolder() {
    const QFileInfo executable(QStringLiteral("/proc/self/exe"));
    const QString path = executable.canonicalFilePath();
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

int runProgram(int& argc, char** argv, const QString& folder, const std::function<void()>& whenStarted) {
    // The key derivation and the password hash need neither a window nor the Qt application:
    // they start first and run while the libraries load and the windows are built. The heap the
    // windows take is mapped meanwhile.
    App::OpeningJobs opening;
    if (!folder.isEmpty())
        opening = App::startOpening(folder);
    platform::prepareStartHeap(kStartHeapBytes);
    QApplication qapp(argc, argv);
    // The style Qt chose, with the menu bar's seldom shown icon read when first shown: reading it
    // at the bar's making loads every picture-format plugin.
    QApplication::setStyle(new platform::DeferredIconStyle(QApplication::style()->name()));

    FileTypes::_Initialize();
    App app(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder);
    if (!folder.isEmpty())
        app.adoptOpening(std::move(opening));
    app.beginOpening();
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
        if (whenStarted)
            QTimer::singleShot(0, &app, whenStarted);
    });
    const int rc = QApplication::exec();
    // The file is closed when the event loop ends (the line below only makes sure) and the
    // windows are off the screen. Taking the windows and the Qt application apart would only
    // hand back memory the system takes back at the process's end anyway, so the process ends
    // here, unless text this program copied is still on the clipboard: the Qt application's
    // end is what passes it on to the desktop's clipboard keeper.
    app.Event_Close();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard() && !clipboard->ownsSelection()) {
        std::fflush(nullptr);
        std::_Exit(rc);
    }
    PosWindow::destroyInstance();
    MenuBarMac::destroyInstance();
    return rc;
}
