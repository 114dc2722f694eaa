// The application object: start-up, shutdown and the services every subsystem uses.
#include "app/App.h"

#include "model/InventoryManager.h"

namespace {
App* g_app = nullptr;
}

App::App(const QString& appFolder, QObject* parent) : QObject(parent), appFolder_(appFolder) { g_app = this; }

App::~App() {
    if (g_app == this)
        g_app = nullptr;
}

App* App::instance() { return g_app; }

void App::Event_Open() {}
void App::Event_Close() {}
void App::DisplayDatabaseError(bool) {}
void App::CreateNewTable() {}
void App::setupPOSWindow() {}
void App::CreateDatabaseFile() {}
void App::quitApplication() { quitRequested_ = true; }
int App::getDBVersion() { return 0; }

QString App::StringToHex(const QByteArray& data, const QString& separator) {
    QStringList parts;
    for (unsigned char b : data)
        parts << QString("%1").arg(b, 2, 16, QChar('0')).toUpper();
    return parts.join(separator);
}
