// Character tests need a QApplication (pictures, queued sound events). They
// run headless, silent and without pauses unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    // Bubbles and the entrance finish at once.
    if (qEnvironmentVariableIsEmpty("CORVALE_TIME_SCALE")) qputenv("CORVALE_TIME_SCALE", "0");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
