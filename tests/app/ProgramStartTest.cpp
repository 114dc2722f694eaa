// The real program started as a process on an existing file, many times side by side: Qt's main
// thread is the program's main thread at every start, and every start reaches its login page
// and quits.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "app/Schema.h"
#include "support/ChildProcess.h"

namespace {

// Starts the program on the folder; the process is read once it has ended.
std::unique_ptr<QProcess> startProgram(const QString& folder) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(TILLVIK_TEST_PROGRAM, {folder});
    return process;
}

TEST(ProgramStartTest, EveryStartOnAnExistingFileKeepsQtOnTheMainThreadAndQuits) {
    constexpr int Starts = 50;
    constexpr int SideBySide = 10; // a batch's starts load the machine for each other
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());

    // The first start makes the file; every later start opens it, each on a copy of its own.
    const QString first = root.filePath("first");
    auto made = startProgram(first);
    ASSERT_TRUE(finishedInTime(*made, 120000));
    ASSERT_EQ(made->exitCode(), 0) << made->readAll().toStdString();
    const QString file = QDir(first).filePath(Schema::DatabaseFile);
    ASSERT_TRUE(QFile::exists(file));

    int quitCleanly = 0;
    QStringList warnings;
    for (int batch = 0; batch < Starts / SideBySide; ++batch) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (int i = 0; i < SideBySide; ++i) {
            const QString folder = root.filePath(QString("start-%1-%2").arg(batch).arg(i));
            ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath("Data/DB")));
            ASSERT_TRUE(QFile::copy(file, QDir(folder).filePath(Schema::DatabaseFile)));
            running.push_back(startProgram(folder));
        }
        for (auto& process : running) {
            const bool ended = finishedInTime(*process, 120000);
            const QString output = QString::fromLocal8Bit(process->readAll());
            if (ended && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0)
                ++quitCleanly;
            if (output.contains("main() thread") || output.contains("QObject"))
                warnings << output;
        }
    }
    EXPECT_EQ(quitCleanly, Starts);
    EXPECT_EQ(warnings, QStringList());
}

} // namespace
