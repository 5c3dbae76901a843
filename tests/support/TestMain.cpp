// GoogleTest's main with a QApplication around it, for the tests that make windows, and a
// check that no test leaves process-wide state behind for the next one in the same process.
#include "RulesSupport.h"
#include "sound/AudioThread.h"

#include <QAccessible>
#include <QApplication>
#include <QString>
#include <QWidget>
#include <cstring>
#include <gtest/gtest.h>

using namespace clickmonger;

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform cannot raise windows and says so every time; that is no news.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QStringLiteral("does not support raise()"))) return;
    defaultHandler(type, context, message);
}

// What a test could change for every test after it in a suite's process, beyond what the rule
// suites check: the windows, the input held, the application's settings.
struct WindowState {
    QStringList windows;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    bool quitOnLastWindowClosed = true;
    bool screenReader = false;

    static WindowState Now()
    {
        // Windows the game closed by itself go with the events that delete them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowState s;
        for (const QWidget* window : QApplication::topLevelWidgets())
            s.windows << QString::fromLatin1(window->metaObject()->className()) + QLatin1Char(' ') +
                             window->objectName();
        s.buttons = QGuiApplication::mouseButtons();
        s.modifiers = QGuiApplication::keyboardModifiers();
        s.quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
        s.screenReader = QAccessible::isActive();
        return s;
    }
};

// Fails the test that leaves windows or input behind, rather than a later test that trips over
// them; CoreStateLeakCheck looks after the rest.
class WindowStateLeakCheck : public ::testing::EmptyTestEventListener {
    WindowState before;

    void OnTestStart(const ::testing::TestInfo&) override { before = WindowState::Now(); }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const WindowState after = WindowState::Now();
        EXPECT_EQ(after.windows, before.windows) << "windows left for the next test";
        EXPECT_EQ(after.buttons, before.buttons) << "a mouse button left held";
        EXPECT_EQ(after.modifiers, before.modifiers) << "a modifier key left held";
        EXPECT_EQ(after.quitOnLastWindowClosed, before.quitOnLastWindowClosed)
            << "quitting on the last closed window changed";
        EXPECT_EQ(after.screenReader, before.screenReader) << "a screen reader left listening";
    }
};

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
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new clickmonger::test::CoreStateLeakCheck);
    listeners.Append(new WindowStateLeakCheck);
    return RUN_ALL_TESTS();
}
