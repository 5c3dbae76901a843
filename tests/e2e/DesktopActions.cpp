// What a player does to the game's windows through the desktop, for a desktop that has no input
// of its own (a headless Weston has no seat, so no panel, key or title bar can be used): a Qt
// plugin that the end-to-end scripts load into the game (QT_QPA_GENERIC_PLUGINS) and talk to
// over a local socket. Each action goes the way the desktop's own would reach the game: a close
// as the compositor's close request arrives (QPlatformWindow::close), a minimise as the request
// a window's minimise button sends.
//
// One command a line, one answer a line:
//   minimise <title>   the window with that title asks to be minimised   -> "ok"
//   close <title>      the compositor asks the window to close          -> "ok"
//   windows            "<title>|<shown>|<exposed>|<minimised>;..." as Qt sees them
// A title no window has gets "no window <title>".
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWindow>

namespace {

QWindow* WindowTitled(const QString& title)
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->title() == title && window->isVisible()) return window;
    return nullptr;
}

QString Windows()
{
    QStringList all;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible()) continue;
        all << QStringLiteral("%1|%2|%3|%4")
                   .arg(window->title())
                   .arg(window->isVisible())
                   .arg(window->isExposed())
                   .arg(bool(window->windowStates() & Qt::WindowMinimized));
    }
    return all.join(QLatin1Char(';'));
}

QString Run(const QString& line)
{
    if (line == QLatin1String("windows")) return Windows();
    const QString verb = line.section(QLatin1Char(' '), 0, 0);
    const QString title = line.section(QLatin1Char(' '), 1);
    QWindow* window = WindowTitled(title);
    if (!window) return QStringLiteral("no window ") + title;
    if (verb == QLatin1String("minimise")) {
        window->showMinimized();
    } else if (verb == QLatin1String("close")) {
        window->close();
    } else {
        return QStringLiteral("unknown command ") + verb;
    }
    return QStringLiteral("ok");
}

class DesktopActions : public QObject {
  public:
    // No parent: Qt deletes the objects of generic plugins itself, when the application goes.
    explicit DesktopActions(const QString& socketPath)
    {
        QLocalServer::removeServer(socketPath);
        connect(&server, &QLocalServer::newConnection, this, &DesktopActions::Accept);
        if (!server.listen(socketPath))
            qWarning("desktop actions: cannot listen on %s", qPrintable(socketPath));
    }

  private:
    QLocalServer server;

    void Accept()
    {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                while (socket->canReadLine()) {
                    const QString line = QString::fromUtf8(socket->readLine()).trimmed();
                    socket->write(Run(line).toUtf8() + '\n');
                    socket->flush();
                }
            });
        }
    }
};

} // namespace

class DesktopActionsPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "DesktopActions.json")
  public:
    // Qt hands over what follows the plugin's key: QT_QPA_GENERIC_PLUGINS=desktop-actions:<path>.
    QObject* create(const QString& key, const QString& socketPath) override
    {
        if (key.compare(QLatin1String("desktop-actions"), Qt::CaseInsensitive) != 0) return nullptr;
        return new DesktopActions(socketPath);
    }
};

#include "DesktopActions.moc"
