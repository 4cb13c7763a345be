#pragma once

#include <QHash>
#include <QString>

#include "app/screens/screen_registry.h"

namespace app {

// The payment screens and helpers under their registered names.
class PaymentScreens {
public:
    // "PaymentHelper.handlePurchase".
    static void registerOpeners(QHash<QString, ScreenRegistry::Opener>& table);
};

}  // namespace app
