#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace app {

// The store's entries of the screen registry.
class StoreScreens {
public:
    using Factory = std::function<QWidget*(const QVariantMap& args)>;
    StoreScreens() = delete;

    // "Store": "title", "showAppBar". "StoreCard": "product" (StoreData or SearchProductModel).
    // "ProductInfo": "product". "ProductInfoById": "id" (or "productId"). "ProductForm":
    // "product", "quantity", "color", "size", "amount". "BookOrderForm": "course", "paymentModel".
    static void registerInto(QHash<QString, Factory>& table);
};

}  // namespace app
