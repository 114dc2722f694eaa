// Tillvik's entry point: the application object on the executable's own folder.
#include <QApplication>

#include "app/App.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    App app(QCoreApplication::applicationDirPath());
    app.Event_Open();
    if (app.quitRequested())
        return 0;
    const int rc = QApplication::exec();
    app.Event_Close();
    return rc;
}
