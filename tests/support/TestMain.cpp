// Shared main of the test executables: one offscreen Qt application for the whole run, on a
// 1920x1080 screen (the offscreen platform's own is 800x600, smaller than the register), with
// only the fonts the project installs, so that text is measured alike on every machine.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + TILLVIK_TEST_SCREEN);
    if (qgetenv("FONTCONFIG_FILE").isEmpty())
        qputenv("FONTCONFIG_FILE", TILLVIK_TEST_FONTS);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
