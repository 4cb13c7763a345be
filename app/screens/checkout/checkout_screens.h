#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace app {

// The checkout's entries of the screen registry.
class CheckoutScreens {
public:
    using Factory = std::function<QWidget*(const QVariantMap& args)>;
    CheckoutScreens() = delete;

    // "CommonPayment": "model" (a CommonPaymentModel, or its fields as a map), "storeNotes" (the
    // delivery address as a JSON object's text, or a map), "isFree".
    static void registerInto(QHash<QString, Factory>& table);
};

}  // namespace app
