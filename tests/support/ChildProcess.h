// Waiting for a process a test has started (a child test run, a command-line tool): one that
// overruns its wait is ended, killed and waited for, and the test fails, so a hung child never
// outlives its test nor passes for one that finished with nothing to say.
#pragma once

#include <QProcess>
#include <gtest/gtest.h>

// True when the process ended by itself within ms milliseconds. Otherwise it is ended and the
// test gets a failure that names it.
inline bool finishedInTime(QProcess& process, int ms) {
    if (process.waitForFinished(ms))
        return true;
    if (process.state() == QProcess::NotRunning) {
        ADD_FAILURE() << process.program().toStdString() << " could not be run: " << process.errorString().toStdString();
        return false;
    }
    process.kill();
    process.waitForFinished(-1);
    ADD_FAILURE() << process.program().toStdString() << " did not finish within " << ms / 1000 << " s and was ended";
    return false;
}
