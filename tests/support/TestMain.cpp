// GoogleTest's main with a QApplication around it, for the tests that make windows.
#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // Listing the tests at build time needs no window system.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
