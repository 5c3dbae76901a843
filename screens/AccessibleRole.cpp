// A window's role for screen readers, carried by the window itself and read by one factory.
#include "screens/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

namespace clickmonger {

namespace {

const char* const RoleProperty = "accessibleRole";

// Asked before Qt's own factory for every object a screen reader meets; any window without a
// role of ours is left to Qt.
QAccessibleInterface* WindowInItsRole(const QString&, QObject* object)
{
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid() || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), role.value<QAccessible::Role>());
}

} // namespace

void SetAccessibleRole(QWidget* window, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(WindowInItsRole);
        return true;
    }();
    Q_UNUSED(installed);
    window->setProperty(RoleProperty, QVariant::fromValue(role));
}

void DescribeByText(QWidget* window, QLabel* text)
{
    // The label is the window's: Qt tells a reader so of a label with a buddy.
    text->setBuddy(window);
    window->setAccessibleDescription(text->text());
}

QWidget* MakeNotification(QWidget* window)
{
    auto* notification = new QWidget(window);
    notification->setObjectName(QStringLiteral("notification"));
    SetAccessibleRole(notification, QAccessible::Notification);
    notification->setGeometry(0, 0, 0, 0);
    notification->hide();
    return notification;
}

void Notify(QWidget* notification, const QString& text)
{
    // Shown anew for each text, also one the same as the last; not while the window is away.
    notification->hide();
    notification->setAccessibleDescription(text);
    if (notification->parentWidget()->isVisible()) notification->show();
}

} // namespace clickmonger
