#include "spoken_description.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

namespace window {

namespace {

// Where Qt's AT-SPI bridge keeps its objects, and the name of its connection to the bus.
constexpr QLatin1StringView kObjectPathPrefix("/org/a11y/atspi/accessible/");
constexpr QLatin1StringView kRootPath("/org/a11y/atspi/accessible/root");
constexpr QLatin1StringView kBridgeConnection("a11y");

void sendDescriptionChange(QWidget* widget, const QString& description)
{
    const QDBusConnection bus(kBridgeConnection);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!bus.isConnected() || iface == nullptr) {
        return;
    }
    // As the bridge sends its own: the property's name, two numbers unused here, the new value,
    // and the application's root object.
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(kRootPath);
    application.endStructure();
    QDBusMessage notice =
        QDBusMessage::createSignal(kObjectPathPrefix + QString::number(QAccessible::uniqueId(iface)),
                                   QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    notice << QStringLiteral("accessible-description") << 0 << 0 << QVariant::fromValue(QDBusVariant(description))
           << QVariant::fromValue(application);
    bus.send(notice);
}

}  // namespace

void setSpokenDescription(QWidget* widget, const QString& description)
{
    // Told again when it stays the same: a second copy is confirmed as the first.
    widget->setAccessibleDescription(description);
    if (QAccessible::isActive()) {
        sendDescriptionChange(widget, description);
    }
}

}  // namespace window
