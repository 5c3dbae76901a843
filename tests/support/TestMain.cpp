// GoogleTest's main with a QApplication around it, for the tests that make windows, and a
// check that no test leaves process-wide state behind for the next one in the same process.
#include "sound/AudioThread.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QProcessEnvironment>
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

QtMessageHandler CurrentMessageHandler()
{
    const QtMessageHandler current = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(current);
    return current;
}

// What a test could change for every test after it in a suite's process. Each suite runs as
// one process, so a leak here makes results depend on the order of the tests.
struct ProcessState {
    QStringList windows;
    QString folder;
    QStringList filesInFolder;
    QStringList environment;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    bool quitOnLastWindowClosed = true;
    bool screenReader = false;
    QtMessageHandler messageHandler = nullptr;

    static ProcessState Now()
    {
        // Windows the game closed by itself go with the events that delete them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProcessState s;
        for (const QWidget* window : QApplication::topLevelWidgets())
            s.windows << QString::fromLatin1(window->metaObject()->className()) + QLatin1Char(' ') +
                             window->objectName();
        s.folder = QDir::currentPath();
        s.filesInFolder = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        s.environment = QProcessEnvironment::systemEnvironment().toStringList();
        s.environment.sort();
        s.buttons = QGuiApplication::mouseButtons();
        s.modifiers = QGuiApplication::keyboardModifiers();
        s.quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
        s.screenReader = QAccessible::isActive();
        s.messageHandler = CurrentMessageHandler();
        return s;
    }
};

// Fails the test that leaves something behind, rather than a later test that trips over it.
class StateLeakCheck : public ::testing::EmptyTestEventListener {
    ProcessState before;

    void OnTestStart(const ::testing::TestInfo&) override { before = ProcessState::Now(); }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const ProcessState after = ProcessState::Now();
        EXPECT_EQ(after.windows, before.windows) << "windows left for the next test";
        EXPECT_EQ(after.folder, before.folder) << "the working directory changed";
        EXPECT_EQ(after.filesInFolder, before.filesInFolder) << "files left in the working folder";
        EXPECT_EQ(after.environment, before.environment) << "the environment changed";
        EXPECT_EQ(after.buttons, before.buttons) << "a mouse button left held";
        EXPECT_EQ(after.modifiers, before.modifiers) << "a modifier key left held";
        EXPECT_EQ(after.quitOnLastWindowClosed, before.quitOnLastWindowClosed)
            << "quitting on the last closed window changed";
        EXPECT_EQ(after.screenReader, before.screenReader) << "a screen reader left listening";
        EXPECT_TRUE(after.messageHandler == before.messageHandler)
            << "a message handler left installed";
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
    ::testing::UnitTest::GetInstance()->listeners().Append(new StateLeakCheck);
    return RUN_ALL_TESTS();
}
