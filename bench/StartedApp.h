// A started application on a temporary folder: the real encrypted database with its full schema,
// for benchmarks that measure the program's own operations.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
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

// What the program's event loop does between two actions of a person (two sales at a till):
// posted events delivered and the objects let go with deleteLater deleted, a window's layout
// animations among them. The benchmarks run no event loop: without this, each round left its
// objects behind for the next, and every dialog shown took longer than the one before.
inline void idleBetweenActions() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main of a benchmark program: the offscreen application (made here, so it goes before
// Qt's own globals), message boxes answered without showing, then the benchmarks; windUp runs
// after them (windows the benchmarks left open).
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& windUp = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    platform::MessageBoxSeam::activate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (windUp)
        windUp();
    benchmark::Shutdown();
    return 0;
}

// The main of a benchmark program whose benchmarks share one shop: an offscreen application,
// the shop made once before the runs (its making time on stderr) and removed after them;
// windUp runs after the benchmarks, before the shop goes (windows the benchmarks left open).
template <class Shop>
int runWithShop(int argc, char** argv, std::unique_ptr<Shop>& shop, const std::function<void()>& windUp = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    platform::MessageBoxSeam::activate();
    benchmark::Initialize(&argc, argv);
    QElapsedTimer made;
    made.start();
    shop = std::make_unique<Shop>();
    fprintf(stderr, "shop made in %lld ms\n", static_cast<long long>(made.elapsed()));
    benchmark::RunSpecifiedBenchmarks();
    if (windUp)
        windUp();
    shop.reset();
    benchmark::Shutdown();
    return 0;
}
