#include <gtest/gtest.h>

#include <QGuiApplication>
#include <vector>

// Card drawing needs fonts, so a GUI application; never a screen.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    args.insert(args.begin() + 1, {platform, offscreen});
    int qtArgc = static_cast<int>(args.size());
    QGuiApplication app(qtArgc, args.data());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
