// A window's role for screen readers, carried by the window itself and read by one factory.
#include "screens/AccessibleRole.h"

#include <QAccessibleWidget>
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

} // namespace clickmonger
