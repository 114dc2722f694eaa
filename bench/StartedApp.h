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

#include "Smoke.h"
#include "app/App.h"
#include "app/ModAppProperties.h"
#include "app/Secrets.h"
#include "platform/EditField.h"
#include "platform/MessageBox.h"
#include "register/PosWindow.h"

// Logs in at the register's login page as a cashier does, as root with its password (the
// register rings up nothing while nobody is logged in). False, with a message on stderr, when
// the login was refused.
inline bool logInAtRegister() {
    PosWindow& w = *PosWindow::instance();
    w.control<platform::EditField>("EditFieldLogin")->setText("root");
    w.control<platform::EditField>("EditFieldPwd")->setText(Secrets::rootPassword());
    if (w.cmdLogin_MouseDown(0, 0))
        w.cmdLogin_MouseUp(0, 0);
    if (!ModAppProperties::isPosLogin)
        fprintf(stderr, "the register refused the login\n");
    return ModAppProperties::isPosLogin;
}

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

// The display the command line asks for (console or JSON), counting the benchmarks that ended
// in an error, so that a program whose benchmark failed ends with a failure status.
class FailureCountingReporter : public benchmark::BenchmarkReporter {
  public:
    FailureCountingReporter() : shown_(benchmark::CreateDefaultDisplayReporter()) {}
    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            failed_ += run.error_occurred ? 1 : 0;
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }
    int failed() const { return failed_; }

  private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    int failed_ = 0;
};

// Runs the benchmarks the command line names; 1 when one of them failed.
inline int runSpecified() {
    FailureCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.failed() > 0)
        fprintf(stderr, "%d benchmark runs failed\n", reporter.failed());
    return reporter.failed() > 0 ? 1 : 0;
}

// The main of a benchmark program: the offscreen application (made here, so it goes before
// Qt's own globals), message boxes answered without showing, then the benchmarks; windUp runs
// after them (windows the benchmarks left open). The status is 1 when a benchmark failed.
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& windUp = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    platform::MessageBoxSeam::activate();
    benchmark::Initialize(&argc, argv);
    const int status = runSpecified();
    if (windUp)
        windUp();
    benchmark::Shutdown();
    return status;
}

// The main of a benchmark program whose benchmarks share one shop: an offscreen application,
// the shop made once before the runs (its making time on stderr) and removed after them;
// windUp runs after the benchmarks, before the shop goes (windows the benchmarks left open).
// The status is 1 when a benchmark failed.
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
    const int status = runSpecified();
    if (windUp)
        windUp();
    shop.reset();
    benchmark::Shutdown();
    return status;
}
