// GoogleTest's main with a QApplication around it, for the tests that make windows.
#include "sound/AudioThread.h"

#include <QApplication>
#include <QString>
#include <cstring>
#include <gtest/gtest.h>

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform cannot raise windows and says so every time; that is no news.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QStringLiteral("does not support raise()"))) return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    defaultHandler = qInstallMessageHandler(QuietMessages);
    // Listing the tests at build time needs no window system.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    ::testing::InitGoogleTest(&argc, argv);
    if (listing) return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    SetAudioModuleDirectory(QStringLiteral(CLICKMONGER_BUILD_DIR));
    return RUN_ALL_TESTS();
}
