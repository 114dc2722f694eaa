// A started application on a temporary folder: the real encrypted database with its full schema,
// for benchmarks that measure the program's own operations.
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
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

// The main of a benchmark program: the offscreen application (made here, so it goes before
// Qt's own globals), message boxes answered without showing, then the benchmarks.
inline int runBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    platform::MessageBoxSeam::activate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The main of a benchmark program whose benchmarks share one shop: an offscreen application,
// the shop made once before the runs and removed after them.
template <class Shop> int runWithShop(int argc, char** argv, std::unique_ptr<Shop>& shop) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    platform::MessageBoxSeam::activate();
    benchmark::Initialize(&argc, argv);
    shop = std::make_unique<Shop>();
    benchmark::RunSpecifiedBenchmarks();
    shop.reset();
    benchmark::Shutdown();
    return 0;
}
