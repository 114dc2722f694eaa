// A started application on a temporary folder: the real encrypted database with its full schema,
// for benchmarks that measure the program's own operations.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "app/App.h"
#include "platform/MessageBox.h"
#include "register/PosWindow.h"

struct StartedApp {
    QTemporaryDir dir;
    std::unique_ptr<App> app;

    StartedApp() {
        platform::MessageBoxSeam::activate();
        app = std::make_unique<App>(dir.path());
        app->Event_Open();
    }
    ~StartedApp() {
        app->Event_Close();
        PosWindow::destroyInstance();
        app.reset();
    }
    StartedApp(const StartedApp&) = delete;
    StartedApp& operator=(const StartedApp&) = delete;
    platform::Database& db() { return *app->posDB; }
};
